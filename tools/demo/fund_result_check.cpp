// The fund's accounting report (FP-II) shows as its patrimonial result the
// fund's contributions less its benefits (tc217_annexes.cpp posts its
// variations): in every month the patrimonial result (CONDIA 491101, the
// credits less the debits, which FP-II reads of the whole diary) is what
// the fund collected of its contributions to the RPPS (revenue 1210.29...,
// the servants' and its own, and the employer's intra-budget 7210.29...)
// less what it committed of its benefits (3.1.90.01, .03, .05, .09),
// annulments and reversals with their signs.

#include <QSqlQuery>

#include <map>

#include "demo.h"
#include "law_books.h"
#include "law_checks.h"
#include "pension.h"

namespace demo {

namespace {

// Per month, the first column's amounts in cents.
std::map<int, qint64> perMonth(Demo& d, const QString& sql)
{
    std::map<int, qint64> r;
    for (QSqlQuery q = d.select(sql); q.next();)
        r[q.value(0).toInt()] += qRound64(q.value(1).toDouble() * 100);
    return r;
}

}  // namespace

QString checkFundResult(Demo& d)
{
    const Entity* fundo = fundEntity(d);
    if (!fundo)
        return {};
    const std::map<int, qint64> resultado = perMonth(d, QStringLiteral(
        "SELECT EXTRACT(MONTH FROM DATAE), SUM(COALESCE(CREDI, 0) - COALESCE(DEBIT, 0)) FROM CONDIA "
        "WHERE BALCO = '491101' AND %1 GROUP BY 1").arg(inTheYear(d, "DATAE")));
    const std::map<int, qint64> contribuicoes = perMonth(d, QStringLiteral(
        "SELECT EXTRACT(MONTH FROM E.DTLAN), SUM(E.VAREC) FROM RECEIT E INNER JOIN RECDIS R ON R.FICHA = E.FICHA "
        "WHERE R.EMPRESA = %1 AND COALESCE(R.EXTRA, 'N') = 'N' AND (R.CODRE STARTING WITH '1210.29' "
        "OR R.CODRE STARTING WITH '7210.29') AND %2 GROUP BY 1").arg(fundo->empresa).arg(inTheYear(d, "E.DTLAN")));
    const std::map<int, qint64> beneficios = perMonth(d, QStringLiteral(
        "SELECT EXTRACT(MONTH FROM P.DATAE), SUM(P.VADEM) FROM DESPES P INNER JOIN DESDIS S ON S.FICHA = P.FICHA "
        "WHERE S.EMPRESA = %1 AND S.EXTRA = 'N' AND (S.CATEC STARTING WITH '3.1.90.01' OR S.CATEC STARTING WITH "
        "'3.1.90.03' OR S.CATEC STARTING WITH '3.1.90.05' OR S.CATEC STARTING WITH '3.1.90.09') AND %2 GROUP BY 1")
                                                            .arg(fundo->empresa).arg(inTheYear(d, "P.DATAE")));
    const auto de = [](const std::map<int, qint64>& m, int mes) { return m.count(mes) ? m.at(mes) : 0; };
    for (int mes = 1; mes <= 12; ++mes) {
        const qint64 esperado = de(contribuicoes, mes) - de(beneficios, mes);
        if (de(resultado, mes) != esperado)
            return QStringLiteral("o resultado patrimonial de %1/%2 é %3; as contribuições (%4) menos os benefícios (%5) "
                                  "do fundo dão %6")
                .arg(mes, 2, 10, QChar('0'))
                .arg(d.year)
                .arg(inReais(de(resultado, mes) / 100.0), inReais(de(contribuicoes, mes) / 100.0),
                     inReais(de(beneficios, mes) / 100.0), inReais(esperado / 100.0));
    }
    return {};
}

}  // namespace demo
