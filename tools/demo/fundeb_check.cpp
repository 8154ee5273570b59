// The FUNDEB's money, as its law asks (law_limits.h):
// - of the year's revenue of the fund's source (its transfers, 17...), at
//   least 70 % committed on the pay of the education staff (natures 3.1 of
//   its sheets), and at most 10 % left uncommitted at the year's end;
// - what its payments withhold for the pension regimes stays in its account
//   until it is paid over from there: up to each month, what was withheld
//   into its account is paid over from it by the end of the next month
//   (December's withholdings in the next exercise).
// No decree takes its sheets' credit to another source: decree_check.cpp
// holds that of every bound source.

#include <QSqlQuery>

#include <algorithm>
#include <map>

#include "demo.h"
#include "law_books.h"
#include "law_checks.h"
#include "law_limits.h"

namespace demo {

namespace {

// The source group of the FUNDEB's money (budget.cpp).
const QString kFundebSource = QStringLiteral("101");

QString fundebLimits(Demo& d)
{
    const double receita = sumOf(d, QStringLiteral("SELECT SUM(E.VAREC) FROM RECEIT E INNER JOIN RECDIS F ON F.FICHA = E.FICHA "
                                                   "WHERE F.EXTRA = 'N' AND F.VINGRUPO = '%1' AND F.CODRE STARTING WITH '17' "
                                                   "AND %2")
                                        .arg(kFundebSource, inTheYear(d, "E.DTLAN")));
    const QString empenhos = QStringLiteral("SELECT SUM(P.VADEM) FROM DESPES P INNER JOIN DESDIS S ON S.FICHA = P.FICHA "
                                            "WHERE S.EXTRA = 'N' AND S.VINGRUPO = '%1' AND %2 %3")
                                 .arg(kFundebSource, inTheYear(d, "P.DATAE"));
    const double folha = sumOf(d, empenhos.arg(QStringLiteral("AND S.CATEC STARTING WITH '3.1'")));
    const double aplicado = sumOf(d, empenhos.arg(QString()));
    const QString quem = QStringLiteral("o FUNDEB de %1").arg(d.year);
    if (QString falha = breaks(kFundebPayroll, quem, folha, receita); !falha.isEmpty())
        return falha;
    return breaks(kFundebCarriedOver, quem, std::max(0.0, receita - aplicado), receita);
}

// Per month, what an account received of withholdings on extra-budgetary
// sheets and what it paid of them.
QString fundebWithholdings(Demo& d, const BankAccount& conta)
{
    std::map<int, double> retido, pago;
    for (QSqlQuery q = d.select(QStringLiteral(
             "SELECT EXTRACT(MONTH FROM E.DTLAN), SUM(E.VAREC) FROM RECEIT E INNER JOIN RECDIS F ON F.FICHA = E.FICHA "
             "WHERE F.EXTRA = 'S' AND E.PKEMP IS NOT NULL AND E.CONTA = '%1' AND %2 GROUP BY 1")
                                    .arg(conta.conta, inTheYear(d, "E.DTLAN")));
         q.next();)
        retido[q.value(0).toInt()] += q.value(1).toDouble();
    for (QSqlQuery q = d.select(QStringLiteral(
             "SELECT EXTRACT(MONTH FROM R.DTLAN), SUM(R.VALOR) FROM RATEIO_PAGAMENTO R "
             "INNER JOIN DESPES P ON P.PKEMP = R.PKEMP INNER JOIN DESDIS S ON S.FICHA = P.FICHA "
             "WHERE S.EXTRA = 'S' AND R.ORDPG IS NOT NULL AND R.CONTA = '%1' AND %2 AND %3 GROUP BY 1")
                                    .arg(conta.conta, inTheYear(d, "R.DTLAN"), inTheYear(d, "P.DATAE")));
         q.next();)
        pago[q.value(0).toInt()] += q.value(1).toDouble();
    double retidos = 0, pagos = pago[1];
    for (int mes = 1; mes <= 11; ++mes) {
        retidos += retido[mes];
        pagos += pago[mes + 1];
        if (retidos > pagos + 0.005)
            return QStringLiteral("a conta %1 do FUNDEB recebeu até o mês %2 %3 de retenções e pagou delas %4 até o mês "
                                  "seguinte; o resto foi pago por outra conta ou não foi pago")
                .arg(conta.conta)
                .arg(mes)
                .arg(inReais(retidos), inReais(pagos));
    }
    return {};
}

}  // namespace

QString checkFundeb(Demo& d)
{
    if (QString falha = fundebLimits(d); !falha.isEmpty())
        return falha;
    for (const BankAccount& a : d.accounts)
        if (a.vingrupo == kFundebSource)
            if (QString falha = fundebWithholdings(d, a); !falha.isEmpty())
                return falha;
    return {};
}

}  // namespace demo
