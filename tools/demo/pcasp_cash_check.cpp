// The court's books hold the cash the cash book holds (court_cash.cpp):
// at the end of every month
// - each entity's balance of each cash account of the court's chart (1111...)
//   in its monthly trial balance (CONPLA_TCE_MES), which the court's checker
//   and the SAGRES accounting balances read, is what the entity's bank and
//   cash accounts of that code (DESCON.BALCO_TCE) hold in the cash book
//   (ORDCAI);
// - each bank or cash account's balance in the court's diary (CONDIA_TCE,
//   by the account its entries name) is its balance in the cash book.

#include <QSqlQuery>

#include <map>
#include <set>

#include "demo.h"
#include "law_books.h"
#include "law_checks.h"

namespace demo {

namespace {

// Per key (an entity and a court account, or a bank account) and month,
// the movement of the month in cents.
using MonthlyMovements = std::map<QString, std::map<int, qint64>>;

MonthlyMovements monthly(Demo& d, const QString& sql)
{
    MonthlyMovements r;
    for (QSqlQuery q = d.select(sql); q.next();)
        r[q.value(0).toString()][q.value(1).toInt()] += qRound64(q.value(2).toDouble() * 100);
    return r;
}

// The first key and month whose balance at the month's end differs:
// "<key>|<month>|<books' balance>|<cash book's balance>"; empty when none.
QString firstDifference(const MonthlyMovements& livros, const MonthlyMovements& caixa)
{
    std::set<QString> chaves;
    for (const auto& m : {&livros, &caixa})
        for (const auto& [chave, meses] : *m)
            chaves.insert(chave);
    for (const QString& chave : chaves) {
        qint64 saldoLivros = 0, saldoCaixa = 0;
        for (int mes = 1; mes <= 12; ++mes) {
            const auto l = livros.find(chave), c = caixa.find(chave);
            if (l != livros.end() && l->second.count(mes))
                saldoLivros += l->second.at(mes);
            if (c != caixa.end() && c->second.count(mes))
                saldoCaixa += c->second.at(mes);
            if (saldoLivros != saldoCaixa)
                return QStringLiteral("%1|%2|%3|%4").arg(chave).arg(mes).arg(saldoLivros).arg(saldoCaixa);
        }
    }
    return {};
}

QString described(const QString& diferenca, const char* texto, int ano)
{
    const QStringList p = diferenca.split(QLatin1Char('|'));
    return QString::fromUtf8(texto).arg(p.value(0), QStringLiteral("%1/%2").arg(p.value(1).toInt(), 2, 10, QChar('0')).arg(ano),
                                        inReais(p.value(2).toLongLong() / 100.0), inReais(p.value(3).toLongLong() / 100.0));
}

}  // namespace

QString checkCourtCash(Demo& d)
{
    const QString ano = inTheYear(d, "O.DTLAN");
    // The trial balances hold balances: each month's movement is its closing
    // balance less the previous month's.
    MonthlyMovements balancete;
    for (const auto& [chave, saldos] : monthly(d, QStringLiteral(
             "SELECT UG || ' ' || BALCO, CAST(MES AS INTEGER), SALDO_FINAL FROM CONPLA_TCE_MES "
             "WHERE BALCO STARTING WITH '1111' AND MES BETWEEN '01' AND '12'"))) {
        qint64 anterior = 0;
        for (const auto& [mes, saldo] : saldos) {
            balancete[chave][mes] = saldo - anterior;
            anterior = saldo;
        }
    }
    const MonthlyMovements porEntidade = monthly(d, QStringLiteral(
        "SELECT C.EMPRESA || ' ' || C.BALCO_TCE, EXTRACT(MONTH FROM O.DTLAN), SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)) "
        "FROM ORDCAI O INNER JOIN DESCON C ON C.CONTA = O.CONTA WHERE %1 GROUP BY 1, 2").arg(ano));
    if (const QString f = firstDifference(balancete, porEntidade); !f.isEmpty())
        return described(f, "o balancete (entidade e conta %1) de %2 tem %3 em caixa; o livro caixa, %4", d.year);

    const MonthlyMovements diario = monthly(d, QStringLiteral(
        "SELECT COALESCE(CONTA, '(sem conta)'), EXTRACT(MONTH FROM DATAE), SUM(COALESCE(DEBIT, 0) - COALESCE(CREDI, 0)) "
        "FROM CONDIA_TCE WHERE BALCO STARTING WITH '1111' AND %1 GROUP BY 1, 2").arg(inTheYear(d, "DATAE")));
    const MonthlyMovements porConta = monthly(d, QStringLiteral(
        "SELECT O.CONTA, EXTRACT(MONTH FROM O.DTLAN), SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)) "
        "FROM ORDCAI O WHERE %1 GROUP BY 1, 2").arg(ano));
    if (const QString f = firstDifference(diario, porConta); !f.isEmpty())
        return described(f, "o diário do Tribunal tem na conta %1 em %2 o saldo %3; o livro caixa, %4", d.year);
    return {};
}

}  // namespace demo
