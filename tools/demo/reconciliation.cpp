// The bank reconciliation at each month's end (CONCILIACAO, read through
// CONCILIA and sent to the court in ConciliacaoBancaria.txt) is of the
// books: its items are what the bank statement and the cash book (ORDCAI)
// show apart at the month's end.
// - A cheque the books issued on or before the month's end that the bank
//   cleared after it (group 1, "cheque emitido e não compensado"): the
//   payee deposits a cheque some days after it is issued, and the bank
//   clears it on a bank day; an item for every cheque of a payment that
//   stands (its number, account, day and the net the bank pays on it)
//   cleared in a later month.
// - A bank fee the bank charged on the month's last bank day and the books
//   booked only in the next month (group 3, "tarifa bancária não
//   contabilizada"), settled on the day the books booked it: the fees of an
//   account of an entity's general movement are committed by estimate for
//   the year on its bank-service allocation, and each is liquidated and
//   paid by debit in that account on the day it is booked. December has
//   none: an exercise closes with every fee in its books.
// Every item arises and is settled on a bank day (calendar.h). Run once
// every payment is made and before the "caixa" step, which funds the
// accounts the fees draw on.

#include <cmath>
#include <map>

#include "banking.h"
#include "calendar.h"
#include "cheques.h"
#include "demo.h"
#include "payments.h"
#include "steps.h"

namespace demo {

namespace {

// A fee the bank charged on `cobrada` and the books booked on `lancada`.
struct BankFee {
    QDate cobrada, lancada;
    double valor;
};

// The allocation that pays the bank fees of entity `empresa`: its bank
// services (3.3.90.39) of the money its main account holds.
const Sheet* bankServiceSheet(const Demo& d, int empresa)
{
    for (const Sheet& s : d.sheets)
        if (s.empresa == empresa && s.natureza.startsWith(QLatin1String("3.3.90.39")) &&
            d.sourceAccount(empresa, s.vingrupo).conta == d.mainAccount(empresa).conta)
            return &s;
    return nullptr;
}

// The fees each account of an entity's general movement is charged: now
// and then a month's fee, charged on its last bank day and booked in the
// next month's first days (none in December).
std::map<QString, QList<BankFee>> drawFees(Demo& d)
{
    std::map<QString, QList<BankFee>> tarifas;
    for (int month = 1; month <= 11; ++month)
        for (const BankAccount& a : d.accounts) {
            if (a.caixa || !a.vingrupo.isEmpty() || !d.chance(40))
                continue;
            const QDate cobrada = bankDayUntil(d.day(month, 31));
            const QDate lancada = bankDayFrom(d.day(month + 1, d.between(2, 6)));
            tarifas[a.conta].append({cobrada, lancada, d.amount(10, 90)});
        }
    return tarifas;
}

// The year's fees of account `a`: one commitment by estimate on the first
// working day, an instalment liquidated and paid by debit in the account on
// the day each fee is booked, and the fee's reconciliation item.
void bookFees(Demo& d, const BankAccount& a, const QList<BankFee>& tarifas)
{
    const Sheet* s = bankServiceSheet(d, a.empresa);
    const Supplier banco = bankSupplier(a.banco);
    if (!s || !banco.codif) {
        d.fail(QStringLiteral("a conta %1 não tem dotação de serviços bancários nem banco fornecedor").arg(a.conta));
        return;
    }
    double total = 0;
    for (const BankFee& t : tarifas)
        total += t.valor;
    const int pkemp = d.next("PKEMP"), nempg = d.next("NEMPG");
    const QStringList partes = s->natureza.split('.');
    const QString historico =
        QStringLiteral("Tarifas bancárias do exercício da conta %1: manutenção de conta e emissão de extratos").arg(a.conta);
    d.insert("DESPES", {{"PKEMP", pkemp}, {"NEMPG", nempg}, {"FICHA", s->ficha}, {"CODIF", banco.codif},
                        {"DATAE", workingDayFrom(d.day(1, 2))}, {"VADEM", std::round(total * 100) / 100},
                        {"TPEM", "ES"}, {"CATEGORIA", partes.value(0)}, {"GRUPO", partes.value(1)},
                        {"MODALIDADE", partes.value(2)}, {"ELEMENTO", partes.value(3)}, {"DESDOBRO", "00"},
                        {"LICIT", QStringLiteral("INEXIGIBILIDADE")},
                        {"PROCLIC", QStringLiteral("1/%1").arg(QString::number(d.year).right(2))}, {"PRODU", historico},
                        {"VINGRUPO", s->vingrupo}, {"VINCODIGO", "000"}, {"CATEC", s->natureza + ".00"}, {"SUBEM", 1}});
    int numsub = 0;
    for (const BankFee& t : tarifas) {
        const Payment p{pkemp, nempg, ++numsub, a.empresa, banco.codif, t.lancada, t.valor, a.conta, t.lancada};
        insertPaymentOrder(d, p, banco.nome, historico,
                           {d.next("ORDPG"), t.lancada, t.valor, 0.0, QStringLiteral("02"), QString(), QVariant()});
        d.insert("DESSUB", {{"PKEMP", pkemp}, {"NUMSUB", numsub},
                            {"DOC", QStringLiteral("TARIFA %1").arg(t.cobrada.toString(QStringLiteral("MM/yyyy")))},
                            {"VADEM", t.valor}, {"DATAE", t.lancada}, {"VAPAG", t.valor}, {"DTPAG", t.lancada}});
        d.insert("CONCILIACAO", {{"ID", 0}, {"CONTA", a.conta}, {"GRUPO", 3},
                                 {"NOME", QStringLiteral("Tarifa bancária não contabilizada")}, {"DTLAN", t.cobrada},
                                 {"CHEQN", "TARIFA"}, {"CREDI", 0.0}, {"DEBIT", t.valor}, {"DTBAIXA", t.lancada}});
    }
}

// Each cheque is cleared some days after it is issued; one cleared after
// its month's end is an item of that month's reconciliation.
void outstandingCheques(Demo& d)
{
    for (const IssuedCheque& c : chequesThatStand(d)) {
        const QDate compensado = bankDayFrom(c.emissao.addDays(d.between(1, 10)));
        if (compensado.year() == c.emissao.year() && compensado.month() == c.emissao.month())
            continue;
        d.insert("CONCILIACAO", {{"ID", 0}, {"CONTA", c.conta}, {"GRUPO", 1},
                                 {"NOME", QStringLiteral("Cheque emitido e não compensado")}, {"DTLAN", c.emissao},
                                 {"CHEQN", c.numero}, {"CREDI", 0.0}, {"DEBIT", std::round(c.valor * 100) / 100},
                                 {"DTBAIXA", compensado}});
    }
}

}  // namespace

void buildReconciliation(Demo& d)
{
    for (const auto& [conta, tarifas] : drawFees(d))
        for (const BankAccount& a : d.accounts)
            if (a.conta == conta)
                bookFees(d, a, tarifas);
    outstandingCheques(d);
}

}  // namespace demo
