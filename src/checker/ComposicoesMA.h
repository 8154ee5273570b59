#pragma once
// Maranhão (MA) 2018 to 2020: the valid compositions of a fund source's
// four parts (use identifier . group . code . detail).

#include <QString>
#include <QStringList>

namespace checker {

struct DefinicaoComposicoes {
    int de;          // first exercise of the list
    int ate;
    int quantidade;
    const char* notacao;   // "PREFIX PREFIX: DETAIL DETAIL-DETAIL; ..."
};

const QList<DefinicaoComposicoes>& definicoesComposicoes();
// The compositions of a definition, ascending.
QStringList leComposicoes(const DefinicaoComposicoes& definicao);

// The list of the state and exercise: empty but for MA from 2018.
// platform::ConversionError for an MA exercise that is not a number.
QStringList composicoes(const QString& uf, const QString& mexer);
// The compositions as display text: each followed by two blanks, five on a
// line (lines begin with a carriage return), only those holding `Desdobro`
// when it is not empty.
QString composicaoValidaString(const QString& uf, const QString& mexer, const QString& Desdobro);
// Pads the four parts in place (MA 2018 to 2020) and tells whether they form
// a listed composition; true for any other state or exercise.
bool composicaoValida(const QString& uf, const QString& mexer, QString& Foniduso, QString& FONGRUPO,
                      QString& Foncodigo, QString& FONRO);

} // namespace checker
