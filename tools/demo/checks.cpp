// The rules the books keep, checked once every row is in (both exercises,
// every scale); the first one broken stops the build, naming its row:
// - a payment reversal gives the bank back what its payment took (the net
//   of its withholdings, given back with it), the payment made again
//   withholds and moves as the first did, and every withholding is dated as
//   a payment of its instalment that stands;
// - every transfer between entities (TRANSFENTIDADE) moves both entities'
//   accounts on its day by its amount, and a reversal reverses a transfer
//   made before it between the same accounts;
// - the money of a source kept in an account of its own (the FUNDEB's) is
//   collected and paid there and nowhere else;
// - the rules of law and of bookkeeping of law_checks.h.
// Each rule reads its tables once and matches them in memory: the schema's
// indexes are off while the rows go in.

#include <QSqlQuery>

#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "demo.h"
#include "law_checks.h"
#include "steps.h"

namespace demo {

namespace {

// An amount read from the tables in whole cents (pension.h's `cents`
// rounds reais to the cent).
qint64 inCents(const QVariant& valor)
{
    return qRound64(valor.toDouble() * 100);
}

QString reais(qint64 centavos)
{
    return QString::number(centavos / 100.0, 'f', 2);
}

QString data(const QDate& dia)
{
    return dia.toString(QStringLiteral("dd/MM/yyyy"));
}

// One apportionment row of a payment order.
struct Rateio {
    int ordpg;
    QDate data;
    qint64 valor, desconto;
};

// What one payment order holds: its rows' amounts and withholdings and the
// bank movement behind it (credits less debits).
struct Ordem {
    qint64 valor = 0, desconto = 0, movimento = 0;
};

using Parcela = std::pair<int, int>;   // PKEMP, NUMSUB

class Reversals {
public:
    explicit Reversals(Demo& d) : d(d) {}

    void check()
    {
        read();
        for (const auto& [parcela, linhas] : m_parcelas) {
            for (std::size_t i = 0; i < linhas.size() && !d.failed(); ++i)
                if (linhas[i].valor < 0)
                    reversal(parcela, linhas, i);
        }
        if (!d.failed())
            withholdings();
    }

private:
    void read()
    {
        for (QSqlQuery q = d.select(QStringLiteral(
                 "SELECT PKEMP, NUMSUB, ORDPG, DTLAN, VALOR, COALESCE(DESCO, 0) FROM RATEIO_PAGAMENTO "
                 "WHERE PKEMP IS NOT NULL AND ORDPG IS NOT NULL ORDER BY PKEMP, NUMSUB, DTLAN, ID"));
             q.next();) {
            const Rateio r{q.value(2).toInt(), q.value(3).toDate(), inCents(q.value(4)), inCents(q.value(5))};
            m_parcelas[{q.value(0).toInt(), q.value(1).toInt()}].push_back(r);
            Ordem& o = m_ordens[r.ordpg];
            o.valor += r.valor;
            o.desconto += r.desconto;
        }
        for (QSqlQuery q = d.select(QStringLiteral("SELECT CHEQORD, SUM(COALESCE(CREDI, 0) - COALESCE(DEBIT, 0)) "
                                                   "FROM ORDCAI WHERE CHEQORD IS NOT NULL GROUP BY CHEQORD"));
             q.next();)
            m_ordens[q.value(0).toInt()].movimento += inCents(q.value(1));
    }

    // The reversal `linhas[i]`: the payment it reverses is the last one of
    // the instalment before it, the payment made again the next one after.
    void reversal(const Parcela& parcela, const std::vector<Rateio>& linhas, std::size_t i)
    {
        const Rateio& estorno = linhas[i];
        const Ordem& e = m_ordens[estorno.ordpg];
        const Rateio* pagamento = i > 0 && linhas[i - 1].valor > 0 ? &linhas[i - 1] : nullptr;
        if (!pagamento) {
            d.fail(QStringLiteral("o estorno de pagamento OP %1 (empenho %2, parcela %3) não segue um pagamento da parcela")
                       .arg(estorno.ordpg).arg(parcela.first).arg(parcela.second));
            return;
        }
        const Ordem& p = m_ordens[pagamento->ordpg];
        if (e.movimento != -p.movimento || e.valor != -p.valor || e.desconto != -p.desconto) {
            d.fail(QStringLiteral("o estorno de pagamento OP %1 devolve %2 ao banco (valor %3, retenções %4), mas o "
                                  "pagamento OP %5 que ele estorna tirou %6 (valor %7, retenções %8)")
                       .arg(estorno.ordpg).arg(reais(e.movimento), reais(e.valor), reais(e.desconto))
                       .arg(pagamento->ordpg).arg(reais(-p.movimento), reais(p.valor), reais(p.desconto)));
            return;
        }
        if (i + 1 < linhas.size() && linhas[i + 1].valor > 0) {
            const Ordem& deNovo = m_ordens[linhas[i + 1].ordpg];
            if (deNovo.movimento != p.movimento || deNovo.desconto != p.desconto)
                d.fail(QStringLiteral("o pagamento OP %1, feito de novo após o estorno OP %2, tira %3 do banco com "
                                      "retenções de %4; o primeiro, OP %5, tirou %6 com %7")
                           .arg(linhas[i + 1].ordpg).arg(estorno.ordpg)
                           .arg(reais(-deNovo.movimento), reais(deNovo.desconto))
                           .arg(pagamento->ordpg).arg(reais(-p.movimento), reais(p.desconto)));
        }
    }

    // The days of the payments of each instalment that stand: each reversal
    // takes away the last payment before it.
    std::map<Parcela, std::set<QDate>> standingDays() const
    {
        std::map<Parcela, std::set<QDate>> dias;
        for (const auto& [parcela, linhas] : m_parcelas) {
            std::vector<QDate> pagos;
            for (const Rateio& r : linhas) {
                if (r.valor > 0)
                    pagos.push_back(r.data);
                else if (r.valor < 0 && !pagos.empty())
                    pagos.pop_back();
            }
            dias[parcela].insert(pagos.begin(), pagos.end());
        }
        return dias;
    }

    void withholdings()
    {
        const std::map<Parcela, std::set<QDate>> dias = standingDays();
        for (QSqlQuery q = d.select(QStringLiteral("SELECT NLANC, PKEMP, NUMSUB, DTLAN FROM RECEIT "
                                                   "WHERE PKEMP IS NOT NULL AND VAREC <> 0"));
             q.next();) {
            const Parcela parcela{q.value(1).toInt(), q.value(2).toString().trimmed().isEmpty() ? 1 : q.value(2).toInt()};
            const auto it = dias.find(parcela);
            if (it == dias.end() || !it->second.count(q.value(3).toDate())) {
                d.fail(QStringLiteral("a retenção %1 (empenho %2, parcela %3) é de %4, dia em que nenhum pagamento "
                                      "da parcela fica de pé")
                           .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                data(q.value(3).toDate())));
                return;
            }
        }
    }

    Demo& d;
    std::map<Parcela, std::vector<Rateio>> m_parcelas;
    std::map<int, Ordem> m_ordens;
};

// Every transfer's two bank movements, matched against the movements
// between accounts of the cash book (each movement used once).
void checkTransfers(Demo& d)
{
    using Movimento = std::tuple<QString, QDate, qint64>;   // account, day, credit less debit
    std::map<Movimento, int> livres;
    for (QSqlQuery q = d.select(QStringLiteral(
             "SELECT CONTA, DTLAN, COALESCE(CREDI, 0) - COALESCE(DEBIT, 0) FROM ORDCAI WHERE CHEQORD IS NULL "
             "AND (NOME STARTING WITH 'Transfer' OR NOME STARTING WITH 'Devolu')"));
         q.next();)
        ++livres[{q.value(0).toString(), q.value(1).toDate(), inCents(q.value(2))}];
    std::map<std::tuple<QString, QString, qint64>, std::vector<QDate>> feitas;
    for (QSqlQuery q = d.select(QStringLiteral("SELECT ID, CONTAORIGEM, CONTADESTINO, DTLAN, VALOR FROM TRANSFENTIDADE "
                                               "ORDER BY DTLAN, ID"));
         q.next();) {
        const QString id = q.value(0).toString(), origem = q.value(1).toString(), destino = q.value(2).toString();
        const QDate dia = q.value(3).toDate();
        const qint64 valor = inCents(q.value(4));
        for (const Movimento& m : {Movimento{origem, dia, -valor}, Movimento{destino, dia, valor}}) {
            if (livres[m]-- <= 0) {
                d.fail(QStringLiteral("a transferência %1 de %2 (%3 para %4) não tem o movimento de %5 na conta %6 "
                                      "nesse dia")
                           .arg(id, data(dia), origem, destino, reais(std::get<2>(m)), std::get<0>(m)));
                return;
            }
        }
        std::vector<QDate>& anteriores = feitas[{origem, destino, valor < 0 ? -valor : valor}];
        if (valor > 0) {
            anteriores.push_back(dia);
        } else if (anteriores.empty()) {
            d.fail(QStringLiteral("o estorno de transferência %1 de %2 (%3 para %4, %5) não estorna transferência "
                                  "alguma feita antes")
                       .arg(id, data(dia), origem, destino, reais(valor)));
            return;
        } else {
            anteriores.pop_back();
        }
    }
}

// The accounts kept for one source's money: its revenue (not the
// deductions, not the withholdings of its payments) is collected there and
// its expenses are paid from there, and no other revenue or expense moves
// them; each such account collects and pays something.
void checkSourceAccounts(Demo& d)
{
    for (const BankAccount& a : d.accounts) {
        if (a.vingrupo.isEmpty())
            continue;
        // Of the source but elsewhere, or elsewhere's but there.
        const QString fora = QStringLiteral("((%1 = '%2' AND %3 IS DISTINCT FROM '%4') "
                                            "OR (%1 IS DISTINCT FROM '%2' AND %3 = '%4'))");
        QSqlQuery q = d.select(QStringLiteral(
            "SELECT FIRST 1 E.NLANC, E.CONTA, R.VINGRUPO FROM RECEIT E INNER JOIN RECDIS R ON R.FICHA = E.FICHA "
            "WHERE R.EMPRESA = %1 AND R.EXTRA = 'N' AND E.PKEMP IS NULL AND E.FICHADEDUZ IS NULL AND %2 "
            "ORDER BY E.NLANC")
                                   .arg(a.empresa)
                                   .arg(fora.arg(QStringLiteral("R.VINGRUPO"), a.vingrupo, QStringLiteral("E.CONTA"), a.conta)));
        if (q.next()) {
            d.fail(QStringLiteral("a receita %1 (fonte %2) foi arrecadada na conta %3; a receita da fonte %4 é "
                                  "arrecadada na conta %5, e só ela")
                       .arg(q.value(0).toString(), q.value(2).toString(), q.value(1).toString(), a.vingrupo, a.conta));
            return;
        }
        q = d.select(QStringLiteral(
            "SELECT FIRST 1 R.ORDPG, R.PKEMP, R.CONTA, P.VINGRUPO FROM RATEIO_PAGAMENTO R "
            "INNER JOIN DESPES P ON P.PKEMP = R.PKEMP INNER JOIN DESDIS D ON D.FICHA = P.FICHA "
            "WHERE D.EMPRESA = %1 AND %2 ORDER BY R.ID")
                         .arg(a.empresa)
                         .arg(fora.arg(QStringLiteral("P.VINGRUPO"), a.vingrupo, QStringLiteral("R.CONTA"), a.conta)));
        if (q.next()) {
            d.fail(QStringLiteral("a OP %1 (empenho %2, fonte %3) paga pela conta %4; a despesa da fonte %5 é paga "
                                  "pela conta %6, e só ela")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(3).toString(), q.value(2).toString(),
                            a.vingrupo, a.conta));
            return;
        }
        q = d.select(QStringLiteral("SELECT (SELECT COUNT(*) FROM RECEIT WHERE CONTA = '%1' AND PKEMP IS NULL "
                                    "AND VAREC > 0), (SELECT COUNT(*) FROM RATEIO_PAGAMENTO WHERE CONTA = '%1' "
                                    "AND VALOR > 0) FROM RDB$DATABASE")
                         .arg(a.conta));
        if (!q.next() || q.value(0).toInt() == 0 || q.value(1).toInt() == 0) {
            d.fail(QStringLiteral("a conta %1 da fonte %2 não arrecada ou não paga").arg(a.conta, a.vingrupo));
            return;
        }
    }
}

}  // namespace

void buildChecks(Demo& d)
{
    Reversals(d).check();
    if (!d.failed())
        checkTransfers(d);
    if (!d.failed())
        checkSourceAccounts(d);
    if (!d.failed())
        runLawChecks(d);
}

}  // namespace demo
