#pragma once
// The payment of one liquidated instalment, as every step that pays a
// budget or extra-budgetary commitment makes it: the payment order, the
// withholdings its supplier and nature call for, the apportionment row(s)
// and the bank debit net of what was withheld.

#include <QDate>
#include <QString>
#include <QVariant>

#include <map>
#include <utility>
#include <vector>

#include "demo.h"

namespace demo {

// The income tax withheld from each payment of a payroll or of the fund's
// benefits (supplier 1).
inline constexpr double kIrrfDaFolha = 0.075;

// One instalment to pay: what was liquidated (less its reversals) and what
// is withheld; no payment of it is dated before its liquidation stands
// (`liquidacao`: the day it was liquidated, or the day of its reversal when
// part of it was reversed), itself on or after the commitment.
struct Payment {
    int pkemp, nempg, numsub, empresa, codif;
    QDate data;
    double valor;
    QString conta;
    QDate liquidacao;
    // Of a payroll payment, what it withholds for the pension regimes, per
    // revenue role (PayrollWithholding, pension.h); empty: each regime's
    // rate on its share of the payment.
    std::vector<std::pair<QString, double>> retencoesDaFolha = {};
};

// The INSS withheld, per entity, account of the payment (which holds it
// until it is paid over) and month of the payment.
using InssRetido = std::map<int, std::map<QString, std::map<int, double>>>;

// One order paying (or, with a negative `valor`, reversing the payment of)
// instalment `p`: the order, its apportionment row and the bank movement,
// net of `desconto` (what was withheld from it; on a reversal negative, the
// withholdings given back with it, so that the bank gets back what the
// payment took). Nothing is drawn.
struct PaymentOrder {
    int ordpg;
    QDate data;
    double valor;
    double desconto = 0.0;
    QString tipo = QStringLiteral("02");   // TIPO_DOC_FINANCEIRO
    QString cheque;                        // empty: "OB<order>"
    QVariant pix;                          // the supplier's key of a PIX payment
};
void insertPaymentOrder(Demo& d, const Payment& p, const QString& fornecedor, const QString& historico,
                        const PaymentOrder& o);

// Pays `p` of supplier `f` (the withholdings follow the supplier and the
// commitment's nature, `natureza`; "EXTRA" for an extra-budgetary one),
// the order described by `historico`; adds the INSS withheld to `inss`.
// Now and then the payment is made, reversed and made again in the same
// month, each payment withholding alike and the reversal giving back what
// it took; the withholdings are dated as the payment that stands. Returns
// the date of the payment that stands, which is the order's.
QDate payInstalment(Demo& d, const Payment& p, const Supplier& f, const QString& natureza, const QString& historico,
                    InssRetido& inss);

}  // namespace demo
