#pragma once
// The kind of financial document of a payment ("1" other, "2" cheque,
// "3" debit, "4" cash, "5" PIX) as the payment-item files send it, computed
// in their queries from the document kind's description and the paying
// account's detail line.

#include <QString>
#include <QStringList>

namespace platform {
class Connection;
}

namespace sagres {

// The codes of TIPO_DOC_FINANCEIRO by the word their description carries,
// read once per run.
struct TiposDocFinanceiro {
    QStringList cheque;   // "2"
    QStringList debito;   // "3"
    QStringList pix;      // "5" (when the account is not the cash account)
};

// The class of one description, first match wins, the description
// upper-cased: "2" when it contains "CHEQUE", "3" when it contains "DEBIT",
// "5" when it contains "PIX", empty otherwise (the kind then depends on the
// paying account).
QString ClasseTipoDocFinanceiro(const QString& descr);

// Every row of TIPO_DOC_FINANCEIRO sorted by ClasseTipoDocFinanceiro.
TiposDocFinanceiro LeTiposDocFinanceiro(platform::Connection& conexao);

// The SQL expression of the kind, first match wins: "2" for the cheque codes
// of the document kind (alias `tipo`), "3" for the debit codes, "4" when the
// detail line's `BALCO_TCE` (alias `detalhe`) begins with "1111101", "5" for
// the PIX codes, "1" otherwise.
QString SqlTipoDocFinanceiro(const TiposDocFinanceiro& tipos, const QString& tipo, const QString& detalhe);

} // namespace sagres
