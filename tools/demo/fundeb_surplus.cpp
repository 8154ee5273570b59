// What the previous exercise left of the FUNDEB is spent in the first four
// months, as its law asks (Lei 14.113/2020, art. 25, § 3º: at most 10 % of
// the year's receipts may be left, used in the next year's first four
// months through an additional credit): on the first working day of April
// a decree opens, on the allocation of the FUNDEB's resources of previous
// exercises (budget.cpp), a supplementary credit of the FUNDEB's financial
// surplus (IE 3): what its accounts carry in less the FUNDEB's commitments
// the exercise carries over (their source, DESPES.VINGRUPO); the same day
// it is committed, liquidated on a working day of mid-April and paid from
// the FUNDEB's account on the first bank day from then on that leaves no
// later day of the account below zero. Runs before the `caixa` step, which
// opens the accounts and checks their days, and before `creditos`, which
// counts this credit among the surplus used. Nothing is drawn.

#include <algorithm>
#include <climits>
#include <map>

#include "account_balances.h"
#include "banking.h"
#include "calendar.h"
#include "demo.h"
#include "law_books.h"
#include "payments.h"
#include "steps.h"

namespace demo {

namespace {

const QString kFundeb = QStringLiteral("101");
// The school supplier that sells the material (registrations.cpp).
constexpr int kPapelaria = 2;

qint64 centsOfReais(double valor)
{
    return qRound64(valor * 100);
}

// What the previous exercise left of the FUNDEB, in cents: the balances
// its accounts open the exercise with less its commitments carried over.
qint64 fundebLeftover(Demo& d)
{
    qint64 saldo = 0;
    for (const BankAccount& a : d.accounts)
        if (a.vingrupo == kFundeb)
            saldo += centsOfReais(openingBalance(d, a.conta));
    const double devido = sumOf(d, QStringLiteral("SELECT SUM(VADEM) FROM DESPES WHERE VINGRUPO = '%1' AND DATAE < '%2'")
                                       .arg(kFundeb, d.firstDay().toString(Qt::ISODate)));
    return saldo - centsOfReais(devido);
}

// The first bank day from `desde` on which account `conta`, opening on
// `abertura` cents, can pay `valor` cents without ending that day or a later
// one below zero; null when there is none in the exercise.
QDate dayItCanPay(Demo& d, const QString& conta, qint64 abertura, qint64 valor, const QDate& desde)
{
    const std::map<QDate, qint64> saldos = endOfDayBalances(d, conta);
    // Walking back from the year's end, the lowest balance from each day on.
    qint64 menor = LLONG_MAX;
    QDate escolhido;
    for (auto it = saldos.rbegin(); it != saldos.rend() && it->first >= desde; ++it) {
        menor = std::min(menor, abertura + it->second);
        if (bankDay(it->first) && menor >= valor)
            escolhido = it->first;
    }
    return escolhido;
}

}  // namespace

void buildFundebSurplus(Demo& d)
{
    const qint64 sobra = fundebLeftover(d);
    if (sobra <= 0 || !d.fundebSurplusSheet)
        return;
    const double valor = sobra / 100.0;
    const Sheet& base = d.sheetOf(kFundeb, QStringLiteral("3.3.90.30"));
    const BankAccount& conta = d.sourceAccount(base.empresa, kFundeb);
    const QDate data = workingDayFrom(d.day(4, 1));
    const QDate liquidacao = workingDayIn(d.day(4, 15));
    const QDate pagamento = dayItCanPay(d, conta.conta, centsOfReais(openingBalance(d, conta.conta)), sobra, liquidacao);
    if (!pagamento.isValid()) {
        d.fail(QStringLiteral("a conta %1 do FUNDEB não tem como pagar %2 da sobra do exercício anterior a partir de %3")
                   .arg(conta.conta, inReais(valor), dayText(liquidacao)));
        return;
    }

    const QString decreto = QStringLiteral("020/%1").arg(d.year);
    d.insert("CADDECRETO", {{"DECRETO", decreto}, {"DTLAN", data}});
    d.insert("DESALD", {{"NLANC", 0}, {"FICHA", d.fundebSurplusSheet}, {"DTLAN", data}, {"DECRETO", decreto},
                        {"IE", "3"}, {"VALOR", valor}});

    const Supplier& f = d.suppliers.at(kPapelaria);
    const QString historico = QStringLiteral("Aquisição de material didático e pedagógico para as escolas da rede "
                                             "municipal com o saldo do FUNDEB de %1")
                                  .arg(d.year - 1);
    const QStringList partes = base.natureza.split('.');
    const int pkemp = d.next("PKEMP"), nempg = d.next("NEMPG");
    d.insert("DESPES", {{"PKEMP", pkemp}, {"NEMPG", nempg}, {"FICHA", d.fundebSurplusSheet}, {"CODIF", f.codif},
                        {"DATAE", data}, {"VADEM", valor}, {"TPEM", "OR"}, {"CATEGORIA", partes.value(0)},
                        {"GRUPO", partes.value(1)}, {"MODALIDADE", partes.value(2)}, {"ELEMENTO", partes.value(3)},
                        {"DESDOBRO", "00"}, {"LICIT", QStringLiteral("PREGÃO ELETRÔNICO")},
                        {"PROCLIC", QStringLiteral("12/%1").arg(QString::number(d.year).right(2))},
                        {"PRODU", historico}, {"VINGRUPO", kFundeb}, {"VINCODIGO", "000"},
                        {"CATEC", base.natureza + QStringLiteral(".00")}, {"SUBEM", 1}});
    d.insert("DESSUB", {{"PKEMP", pkemp}, {"NUMSUB", 1}, {"DOC", QStringLiteral("NF %1").arg(pkemp)}, {"VADEM", valor},
                        {"DATAE", liquidacao}, {"VAPAG", valor}, {"DTPAG", pagamento}});
    PaymentOrder ordem;
    ordem.ordpg = d.next("ORDPG");
    ordem.data = pagamento;
    ordem.valor = valor;
    insertPaymentOrder(d, {pkemp, nempg, 1, base.empresa, f.codif, pagamento, valor, conta.conta, liquidacao}, f.nome,
                       historico, ordem);
}

}  // namespace demo
