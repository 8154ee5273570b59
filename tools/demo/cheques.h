#pragma once
// The cheques the books issued (RATEIO_PAGAMENTO, document kind "01"):
// what the bank reconciliation's outstanding cheques are made of
// (reconciliation.cpp) and matched against (reconciliation_check.cpp).

#include <QDate>
#include <QList>
#include <QString>

namespace demo {

class Demo;

// A cheque of a payment that stands: its order, account, number, the day
// it was issued and what the bank pays on it (the order's net debit in the
// cash book).
struct IssuedCheque {
    int ordpg;
    QString conta, numero;
    QDate emissao;
    double valor;
};

// The cheques whose payment stands, in the order they were issued: a
// reversal names the cheque it reverses (neither stands), the payment made
// again has a cheque of its own. Read at once, matched in memory.
QList<IssuedCheque> chequesThatStand(Demo& d);

}  // namespace demo
