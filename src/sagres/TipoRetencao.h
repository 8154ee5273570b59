#pragma once
// The withholding kind the court wants ("1" the service tax, "2" the income
// tax withheld, "5" any other withholding), from the revenue code of the
// withholding's sheet (`RECDIS.CODRE`, written with its dots:
// "1114.51.11.00"). Both classifications of the revenue name these taxes:
// before 2018 the service tax was 1113.05 and the income tax withheld
// 1112.04; from 2018 on they are 1114.51 and 1113.03, under which a current
// database files them. The withholding files ("Retencao.txt",
// "RetencaoRestos.txt") and the yearly expense sheet's withholding accounts
// read the same table.

#include <QString>

namespace sagres {

// The first seven characters of a code and the kind they give.
struct CodigoTipoRetencao {
    const char* prefixo;
    const char* tipo;
};
inline constexpr CodigoTipoRetencao kTiposRetencao[] = {
    {"1113.05", "1"}, {"1112.04", "2"},   // before 2018
    {"1114.51", "1"}, {"1113.03", "2"},   // from 2018 on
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
