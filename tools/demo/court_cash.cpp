// The cash of the court's diary (CONDIA_TCE): the chart's cash accounts
// (111111906 the banks, 111110100 the treasury, as each account of DESCON
// names in BALCO_TCE, with the account's bank domicile) move with every
// collection and every payment, as the cash book (ORDCAI) does, so that the
// monthly trial balances (CONPLA_TCE_MES) hold the cash the cash book
// holds, entity by entity, month by month and account by account:
// - the balances carried in (IE 1, on 1 January), against the results of
//   the previous exercises;
// - each collection of budget revenue (IE 10), against the patrimonial
//   variation of its kind (a tax, a contribution, a transfer, the interest
//   on deposits ...), each deduction that forms the FUNDEB against the
//   transfers granted, an annulment refunded on the other side;
// - each withholding (extra-budgetary revenue, IE 10), against the
//   consignment the entity then owes;
// - each payment (IE 12) as its apportionment row records it, gross of what
//   was withheld (the withholding brought that back), against the suppliers
//   (a budget or carried-over commitment) or the consignment it pays over
//   (an extra-budgetary one); a reversal is a negative row, on the other
//   side;
// - each transfer between the entities (IE 13): out of the granting
//   entity's account against the transfers granted, into the receiving
//   one's against those received (the council's return among them);
// - each movement between an entity's own accounts (IE 14: the income tax
//   withheld into a source's account sent on to the main account, the cash
//   the treasury draws from the bank), from one account to the other.

#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "court_diary.h"
#include "demo.h"

namespace demo {

namespace {

// A bank or cash account as the court's diary names it.
struct CourtCashAccount {
    int empresa = 0;
    double saldoInicial = 0;
    QString balco;      // the chart's cash account (DESCON.BALCO_TCE)
    CourtDetail x;      // its domicile, source and number
};

// The number and its check digit of "1234-5" or "12.345-6".
std::pair<QString, QString> numberAndDigit(const QString& texto)
{
    const QString numero = Demo::digits(texto.section(QLatin1Char('-'), 0, 0));
    return {numero, Demo::digits(texto.section(QLatin1Char('-'), 1))};
}

std::map<QString, CourtCashAccount> courtCashAccounts(Demo& d)
{
    std::map<QString, CourtCashAccount> contas;
    for (QSqlQuery q = d.select(QStringLiteral(
             "SELECT C.CONTA, C.EMPRESA, C.BALCO_TCE, C.BANCO, C.AGENCIA, "
             "(SELECT FIRST 1 X.FONRO FROM DESCON_DETALHE X WHERE X.CONTA = C.CONTA ORDER BY X.CONTAD), "
             "C.SALDOINICIAL FROM DESCON C"));
         q.next();) {
        const QString conta = q.value(0).toString();
        CourtCashAccount& c = contas[conta];
        c.empresa = q.value(1).toInt();
        c.balco = q.value(2).toString();
        c.x.conta = conta;
        c.x.fonro = q.value(5);
        c.saldoInicial = q.value(6).toDouble();
        if (q.value(3).toString() == QLatin1String("000"))
            continue;   // the treasury's cash has no bank domicile
        const auto [agencia, dvAgencia] = numberAndDigit(q.value(4).toString());
        const auto [numero, dvConta] = numberAndDigit(conta);
        c.x.banco = q.value(3);
        c.x.agencia = agencia;
        c.x.dvAgencia = dvAgencia;
        c.x.contaXml = numero;
        c.x.dvConta = dvConta;
    }
    return contas;
}

// The patrimonial variation a collection of budget revenue is posted
// against, by the first digits of its code; the deductions (9...) that form
// the FUNDEB are a transfer granted.
struct RevenueVariation {
    const char* prefixo;
    const char* balco;
};
constexpr RevenueVariation kRevenueVariations[] = {
    {"9", "352000000"},    {"111", "411000000"}, {"112", "412000000"}, {"121", "421000000"},
    {"721", "421000000"},  {"1321", "445000000"}, {"17", "452000000"}, {"24", "452000000"},
};
constexpr const char* kOtherVariations = "499000000";

QString revenueVariation(const QString& codre)
{
    const QString digitos = Demo::digits(codre);
    for (const RevenueVariation& v : kRevenueVariations)
        if (digitos.startsWith(QLatin1String(v.prefixo)))
            return QString::fromLatin1(v.balco);
    return QString::fromLatin1(kOtherVariations);
}

// The consignment an extra-budgetary sheet of the suite's chart (its BALCO)
// owes on the court's chart.
QString consignment(const QString& balco)
{
    if (balco == QLatin1String("321801"))
        return QStringLiteral("218810101");
    if (balco == QLatin1String("321802"))
        return QStringLiteral("218810102");
    return QStringLiteral("218810199");
}

class CourtCash {
public:
    explicit CourtCash(Demo& d) : d(d), m_contas(courtCashAccounts(d)) {}

    void openingBalances();
    void collections();
    void payments();
    void transfers();
    void movementsBetweenAccounts();

private:
    CourtSide cash(const QString& conta) const
    {
        const auto it = m_contas.find(conta);
        return it == m_contas.end() ? CourtSide{} : CourtSide{it->second.balco, it->second.x};
    }
    int entityOf(const QString& conta) const
    {
        const auto it = m_contas.find(conta);
        return it == m_contas.end() ? 0 : it->second.empresa;
    }

    Demo& d;
    const std::map<QString, CourtCashAccount> m_contas;
    // Per account and day, what the transfers between the entities moved,
    // in cents (movementsBetweenAccounts leaves it out of the cash book's
    // movements between accounts).
    std::map<std::pair<QString, QDate>, qint64> m_transferido;
};

qint64 toCourtCents(double valor)
{
    return qRound64(valor * 100);
}

void CourtCash::openingBalances()
{
    for (const auto& [conta, c] : m_contas)
        if (toCourtCents(c.saldoInicial) != 0)
            courtEntry(d, c.empresa, d.firstDay(), 1, cash(conta), {"237110100"}, c.saldoInicial);
}

void CourtCash::collections()
{
    for (QSqlQuery q = d.select(QStringLiteral(
             "SELECT E.CONTA, E.DTLAN, E.VAREC, COALESCE(R.EXTRA, 'N'), R.CODRE, R.BALCO, R.FONRO FROM RECEIT E "
             "INNER JOIN RECDIS R ON R.FICHA = E.FICHA WHERE E.VAREC <> 0 AND %1 ORDER BY E.NLANC")
                                    .arg(QStringLiteral("EXTRACT(YEAR FROM E.DTLAN) = %1").arg(d.year)));
         q.next();) {
        const QString conta = q.value(0).toString();
        const bool extra = q.value(3).toString() == QLatin1String("S");
        const CourtSide contrapartida{extra ? consignment(q.value(5).toString()) : revenueVariation(q.value(4).toString()),
                                      {.fonro = q.value(6)}};
        courtEntry(d, entityOf(conta), q.value(1).toDate(), 10, cash(conta), contrapartida, q.value(2).toDouble());
    }
}

void CourtCash::payments()
{
    for (QSqlQuery q = d.select(QStringLiteral(
             "SELECT R.CONTA, R.DTLAN, R.VALOR, COALESCE(D.EXTRA, 'N'), D.BALCO, D.FONRO FROM RATEIO_PAGAMENTO R "
             "INNER JOIN DESPES P ON P.PKEMP = R.PKEMP INNER JOIN DESDIS D ON D.FICHA = P.FICHA "
             "WHERE R.ORDPG IS NOT NULL AND R.CHEQN IS DISTINCT FROM 'DESCONTO' AND R.VALOR <> 0 "
             "AND EXTRACT(YEAR FROM R.DTLAN) = %1 ORDER BY R.ID")
                                    .arg(d.year));
         q.next();) {
        const QString conta = q.value(0).toString(), balco = q.value(4).toString();
        const bool consignacao = q.value(3).toString() == QLatin1String("S") && !balco.startsWith(QLatin1String("3211"));
        const CourtSide credor{consignacao ? consignment(balco) : QStringLiteral("213110100"), {.fonro = q.value(5)}};
        courtEntry(d, entityOf(conta), q.value(1).toDate(), 12, credor, cash(conta), q.value(2).toDouble());
    }
}

void CourtCash::transfers()
{
    for (QSqlQuery q = d.select(QStringLiteral("SELECT ENTIDADEORIGEM, ENTIDADEDESTINO, CONTAORIGEM, CONTADESTINO, "
                                               "DTLAN, VALOR FROM TRANSFENTIDADE ORDER BY ID"));
         q.next();) {
        const QString origem = q.value(2).toString(), destino = q.value(3).toString();
        const QDate data = q.value(4).toDate();
        const double valor = q.value(5).toDouble();
        courtEntry(d, q.value(0).toInt(), data, 13, {"351000000"}, cash(origem), valor);
        courtEntry(d, q.value(1).toInt(), data, 13, cash(destino), {"451000000"}, valor);
        m_transferido[{origem, data}] -= toCourtCents(valor);
        m_transferido[{destino, data}] += toCourtCents(valor);
    }
}

// The cash book's movements between accounts (ORDCAI.NTRANSF) other than
// the transfers between the entities: per entity and day, what left some of
// its accounts went into others; each amount is posted from the account it
// left to the account it went into. What does not net to zero within an
// entity and a day is no movement between its accounts: the build stops.
void CourtCash::movementsBetweenAccounts()
{
    std::map<std::pair<int, QDate>, std::map<QString, qint64>> porDia;
    for (QSqlQuery q = d.select(QStringLiteral(
             "SELECT CONTA, DTLAN, SUM(COALESCE(CREDI, 0) - COALESCE(DEBIT, 0)) FROM ORDCAI "
             "WHERE NTRANSF IS NOT NULL AND EXTRACT(YEAR FROM DTLAN) = %1 GROUP BY CONTA, DTLAN")
                                    .arg(d.year));
         q.next();) {
        const QString conta = q.value(0).toString();
        const QDate data = q.value(1).toDate();
        const auto transferido = m_transferido.find({conta, data});
        porDia[{entityOf(conta), data}][conta] =
            toCourtCents(q.value(2).toDouble()) - (transferido == m_transferido.end() ? 0 : transferido->second);
    }
    for (auto& [chave, contas] : porDia) {
        const auto& [empresa, data] = chave;
        for (auto entrada = contas.begin(); entrada != contas.end(); ++entrada)
            for (auto saida = contas.begin(); entrada->second > 0 && saida != contas.end(); ++saida) {
                const qint64 valor = std::min(entrada->second, -saida->second);
                if (valor <= 0)
                    continue;
                courtEntry(d, empresa, data, 14, cash(entrada->first), cash(saida->first), valor / 100.0);
                entrada->second -= valor;
                saida->second += valor;
            }
        for (const auto& [conta, resto] : contas)
            if (resto != 0) {
                d.fail(QStringLiteral("a conta %1 movimenta %2 em %3 sem contrapartida em outra conta da entidade %4")
                           .arg(conta)
                           .arg(resto / 100.0, 0, 'f', 2)
                           .arg(data.toString(QStringLiteral("dd/MM/yyyy")))
                           .arg(empresa));
                return;
            }
    }
}

}  // namespace

void postCourtCash(Demo& d)
{
    CourtCash caixa(d);
    caixa.openingBalances();
    caixa.collections();
    caixa.payments();
    caixa.transfers();
    caixa.movementsBetweenAccounts();
}

}  // namespace demo
