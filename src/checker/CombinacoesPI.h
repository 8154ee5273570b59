#pragma once
// Piauí (PI) SAGRES auxiliary tables: which fund-source groups a complement
// allows, and which application groups a fund-source group allows. A
// refusal leaves a message naming the allowed partners.

#include <QList>
#include <QString>

#include "checker/ListaCodigos.h"

namespace checker {

// How a row's list text is read.
enum class Parceiros {
    Lista,       // the numbers of the text are the allowed partners
    Recusados,   // the numbers of the text are the refused partners
    Qualquer,    // any partner, no message
};

struct LinhaCombinacao {
    int de;
    int ate;
    const char* chaves;     // complements or source groups, values and ranges
    const char* texto;      // the list text as the message shows it
    Parceiros parceiros = Parceiros::Lista;
    const char* tambem = nullptr;   // partners allowed besides the text's
};

const QList<LinhaCombinacao>& combinacoesComplementoPI();
const QList<LinhaCombinacao>& combinacoesVingrupoPI();

// The numbers a row's list text names.
QList<qint64> numerosDoTexto(const char* texto);

// Both empty MSG first and fill it on a refusal. Raise
// platform::ConversionError for a group, complement or year that must be
// compared and is not a whole number (after trimming).
bool validaComplFonteSagresPI(const QString& mexer, const QString& FONGRUPO, const QString& FONRO, QString& MSG);
bool validaVingrupoSagresPI(const QString& mexer, const QString& FONGRUPO, const QString& VINGRUPO, QString& MSG);

} // namespace checker
