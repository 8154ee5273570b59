#pragma once
// The kind of financial document of a payment ("1" other, "2" cheque,
// "3" debit, "4" cash, "5" PIX) as the payment-item files send it, computed
// in their queries from the document kind's description and the paying
// account's detail line.

#include <QString>

namespace sagres {

// The SQL expression of the kind, first match wins: "2" when the upper-cased
// `DESCR` of the document kind (alias `tipo`) contains "CHEQUE", "3" when it
// contains "DEBIT", "4" when the detail line's `BALCO_TCE` (alias `detalhe`)
// begins with "1111101", "5" when `DESCR` contains "PIX", "1" otherwise.
QString SqlTipoDocFinanceiro(const QString& tipo, const QString& detalhe);

} // namespace sagres
