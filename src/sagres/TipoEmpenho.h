#pragma once
// The commitment kind the court wants ("1" ordinary, "2" estimated, "3"
// global) from the commitment's `TPEM`. The commitment files and the
// carried-over commitment files use different tables, so each passes its own.

#include <QList>
#include <QString>

namespace sagres {

struct CodigoTipoEmpenho {
    const char* tpem;
    const char* tipo;
};
using TabelaTiposEmpenho = QList<CodigoTipoEmpenho>;

inline const TabelaTiposEmpenho kTiposEmpenhos = {
    {"OR", "1"}, {"AD", "1"}, {"ES", "2"}, {"RD", "2"}, {"GL", "3"},
};
inline const TabelaTiposEmpenho kTiposRestos = {
    {"EX", "1"}, {"OR", "1"}, {"AD", "1"}, {"ES", "2"}, {"RD", "2"}, {"GL", "3"},
};

// The kind of the trimmed `tpem`; empty (a blank field) when the table has none.
QString TipoEmpenho(const QString& tpem, const TabelaTiposEmpenho& tabela);

} // namespace sagres
