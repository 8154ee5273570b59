#pragma once
// The withholding kind the court wants ("1" the service tax, "2" the income
// tax withheld, "5" any other withholding), from the revenue code of the
// withholding's sheet (`RECDIS.CODRE`, written with its dots:
// "1114.51.11.00"). Each classification of the revenue in force since
// before 2018 names these taxes under its own codes, and a database keeps
// the codes of the year it was made in:
// - the service tax (ISS): 1113.05 before 2018, 1118.02.3 (1.1.1.8.02.3.x)
//   from 2018 to 2021, 1114.51 from 2022 on;
// - the income tax withheld: 1112.04 before 2018, 1113.03 from 2018 on.
// The withholding files ("Retencao.txt", "RetencaoRestos.txt") and the
// yearly expense sheet's withholding accounts read the same table.

#include <QString>

namespace sagres {

// The beginning of a code (as written, with its dots) and the kind it gives.
struct CodigoTipoRetencao {
    const char* prefixo;
    const char* tipo;
};
inline constexpr CodigoTipoRetencao kTiposRetencao[] = {
    {"1113.05", "1"}, {"1112.04", "2"},   // before 2018
    {"1118.02.3", "1"},                   // the ISS from 2018 to 2021
    {"1114.51", "1"},                     // the ISS from 2022 on
    {"1113.03", "2"},                     // the income tax from 2018 on
};
// The kind of a code the table does not hold (an empty code too).
inline constexpr const char* kOutraRetencao = "5";

// The kind of revenue code `codre`.
QString TipoRetencao(const QString& codre);

// The SQL expression that gives the kind of the code in column `coluna`,
// as TipoRetencao does.
QString SqlTipoRetencao(const QString& coluna);

// The SQL condition that the code in column `coluna` is one of the table's
// (a withholding of the service tax or of the income tax).
QString SqlCodigoDeRetencao(const QString& coluna);

} // namespace sagres
