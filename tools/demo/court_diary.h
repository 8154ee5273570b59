#pragma once
// The court's diary (CONDIA_TCE): each entry a debit and a credit of one
// amount on accounts of the court's chart (accounting.cpp), with the
// current-account details each side's account asks for.

#include <QDate>
#include <QString>
#include <QVariant>

namespace demo {

class Demo;

// Current-account details of one side of an entry: of a budget line, a
// revenue, a supplier, or of a bank account (its bank domicile, and the
// account itself in CONTA).
struct CourtDetail {
    QVariant fornecedor{}, codlo{}, funcao{}, subfuncao{}, catec{}, fonro{}, codre{};
    QVariant banco{}, agencia{}, dvAgencia{}, contaXml{}, dvConta{}, conta{};
};

struct CourtSide {
    QString balco;
    CourtDetail x = {};
};

// One entry of entity `ug` (a negative amount swaps the sides).
void courtEntry(Demo& d, int ug, const QDate& data, int ie, CourtSide debito, CourtSide credito, double valor);

// The diary's cash (court_cash.cpp): the balances carried in, every
// collection, payment and movement between accounts, on the cash account
// of the chart each bank or cash account names, so that the court's cash
// is the cash book's (ORDCAI) every day.
void postCourtCash(Demo& d);

}  // namespace demo
