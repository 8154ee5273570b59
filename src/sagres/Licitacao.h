#pragma once
// The tender (licitação) of a commitment: its process number as the court
// wants it (number and year in nine digits) and its modality code, taken
// from the free text `LICIT`. The commitment files and the carried-over
// commitment files use different tables, so each passes its own.

#include <QList>
#include <QString>

namespace sagres {

// Which first characters of a two-digit year belong to which century.
struct SeculosLicitacao {
    QString anos2000;   // "012": "23" -> 2023
    QString anos1900;   // "9": "98" -> 1998
};

inline const SeculosLicitacao kSeculosEmpenhos = {QStringLiteral("012"), QStringLiteral("9")};
inline const SeculosLicitacao kSeculosRestos = {QStringLiteral("01"), QStringLiteral("9")};

// The tender number from `NUMLIC` ("15/23", "15/2023", "123"):
// - empty stays empty;
// - without "/": left-padded with zeros to 9;
// - with "/": the last five characters of the part before the first "/"
//   followed by the year, left-padded with zeros to 9. A four-digit year is
//   used as it is; a shorter one gets "20" or "19" in front by its first
//   character (table); any other year leaves the number alone.
QString NumeroLicitacao(const QString& numlic, const SeculosLicitacao& seculos);

// A text sought in `LICIT` (case-sensitive) and the modality it gives.
struct TextoModalidade {
    const char* texto;
    const char* modalidade;
};
using TabelaModalidades = QList<TextoModalidade>;

inline const TabelaModalidades kModalidadesEmpenhos = {
    {"PREG", "0"}, {"CONCORR", "1"}, {"TOMADA", "2"}, {"CONVITE", "3"}, {"CONCURSO", "4"}, {"LEIL", "5"},
};
inline const TabelaModalidades kModalidadesRestos = {
    {"PREG", "0"}, {"CONCORR", "1"}, {"TOMADA", "2"}, {"CONVITE", "3"}, {"CONCURSO", "4"}, {"LEIL", "5"},
    {"DISPENSA", "6"}, {"INEXI", "8"},
};

// The modality of the first table text that `licit` contains; "9" when none.
QString ModalidadeLicitacao(const QString& licit, const TabelaModalidades& tabela);

} // namespace sagres
