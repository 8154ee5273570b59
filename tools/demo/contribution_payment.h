#pragma once
// A contribution paid over in one go: committed, liquidated and paid by
// bank order on the same day, and, when it goes to the fund, collected by
// the fund that day into its account. The employer contributions
// (employer_contribution.cpp) and the own regime's withholdings paid over
// (staff_contribution.cpp) are made so.

#include <QDate>
#include <QString>

namespace demo {

class Demo;
struct RevenueSheet;

struct Contribution {
    int empresa;                 // who pays
    int ficha;                   // the sheet it is committed on
    QString natureza;            // of a budget sheet ("3.1.90.13"); empty for an extra-budgetary one
    int codif;                   // the creditor
    QString credor;              // its name, on the order
    QDate data;
    double valor;
    QString historico;           // of the commitment and the order (50 characters or more)
    QString documento;           // of the liquidation
    const RevenueSheet* receita = nullptr;  // the fund's revenue sheet that collects it, if any
    QString historicoReceita;
    QString conta = {};          // the account it is paid from; empty: the payer's main account
};
// The commitment of a contribution names the source of the account it is
// paid from (Demo::sourceOfAccount).

void payContribution(Demo& d, const Contribution& c);

}  // namespace demo
