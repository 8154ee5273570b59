#pragma once
// What the conta-corrente catalogue tests share: asking a state's catalogue
// with a marker that shows when it left the result alone, the answers as item
// lists, and the select-list texts the answers are made of.

#include <QString>
#include <QStringList>
#include <QVariant>

#include "pcasp/uPCASPContaCorrente.h"
#include "pcasp/uPCASPContaCorrenteLinhas.h"

// The result a catalogue leaves alone when it has no answer.
inline const QString kSemResposta = QStringLiteral("(sem resposta)");

// The financial-surplus indicator as the texts select it, and with the alias
// that closes it in the "S" texts of some states.
inline const QString kIsf = QStringLiteral("COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)");
inline const QString kIsfComAlias = kIsf + QStringLiteral(" AS ISF");
inline const QString kCdcatec =
    QStringLiteral("CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, '00') AS CDCATEC");

// The catalogue's answer for a state, exercise, type and mode ("A", "S", "G").
inline QVariant pede(const char* uf, const char* ano, int tipo, const char* modo,
                     const QVariant& antes = kSemResposta)
{
    return pcasp::ContaCorrente(QString::fromLatin1(uf), QString::fromLatin1(ano), tipo, QString::fromLatin1(modo),
                                antes);
}

inline bool responde(const char* uf, const char* ano, int tipo, const char* modo)
{
    return pede(uf, ano, tipo, modo) != QVariant(kSemResposta);
}

// How many types from -2 to `ultimoTipo` get an answer.
inline int respondidos(const char* uf, const char* ano, const char* modo, int ultimoTipo = 40)
{
    int n = 0;
    for (int tipo = -2; tipo <= ultimoTipo; ++tipo)
        n += responde(uf, ano, tipo, modo);
    return n;
}

// The items of a text answer.
inline QStringList itens(const char* uf, const char* ano, int tipo, const char* modo)
{
    return pcasp::contacorrente::Divide(pede(uf, ano, tipo, modo).toString());
}

// "CONDIA_TCE.A, CONDIA_TCE.B" from "A, B".
inline QStringList colunas(const QString& nomes)
{
    QStringList r;
    for (const QString& n : pcasp::contacorrente::Divide(nomes))
        r << "CONDIA_TCE." + n;
    return r;
}
