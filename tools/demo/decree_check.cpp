// The decrees that amend the budget (DESALD under a CADDECRETO), as the
// budget law allows them:
// - only where the commitments need them: a supplement opens credit that
//   the allocation's commitments to the year's end would pass without it
//   (its lowest balance from the decree's day on, the supplement left out,
//   is below zero), and an annulment leaves the allocation the credit its
//   commitments to the year's end take without any later supplement; no
//   allocation is both reduced and supplemented in the exercise;
// - within their source: no decree takes a bound source's credit (the
//   FUNDEB's, the health's, the FNAS's, the fund's: any source group but
//   the ordinary resources, 001) to another source, so what it annuls of a
//   bound source's allocations it opens again on that source's; a credit
//   of the financial surplus (IE 3) is of the surplus of the allocation's
//   own source or of the ordinary resources' (the balances the accounts of
//   that source carried in less the commitments of it carried over), while
//   the ordinary resources may cover any source;
// - on working days: every decree and every amendment is dated on a day
//   the offices open (calendar.h).

#include <QSqlQuery>

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

#include "demo.h"
#include "law_books.h"
#include "law_checks.h"

namespace demo {

namespace {

const QString kOrdinaryResources = QStringLiteral("001");

// One amendment of an allocation.
struct Alteracao {
    QString decreto;
    QDate dia;
    qint64 valor;   // cents
};

// An allocation's credit through the year: its amendments, and its balance
// (initial amount, amendments and commitments up to the day) at the end of
// each day something moved it, with the lowest balance from that day on.
struct CreditoDaFicha {
    qint64 inicial = 0;
    std::vector<Alteracao> alteracoes;
    std::map<QDate, qint64> movimentos;
    std::map<QDate, qint64> suplementos;   // the amendments that add, by day
    std::vector<std::pair<QDate, qint64>> menorDaqui;

    void fecha()
    {
        qint64 saldo = inicial;
        for (const auto& [dia, movimento] : movimentos)
            menorDaqui.emplace_back(dia, saldo += movimento);
        for (std::size_t i = menorDaqui.size(); i-- > 1;)
            menorDaqui[i - 1].second = std::min(menorDaqui[i - 1].second, menorDaqui[i].second);
    }
    // The lowest balance from `dia` to the year's end.
    qint64 menorDesde(const QDate& dia) const
    {
        const auto it = std::lower_bound(menorDaqui.begin(), menorDaqui.end(), dia,
                                         [](const std::pair<QDate, qint64>& p, const QDate& d) { return p.first < d; });
        return it == menorDaqui.end() ? 0 : it->second;
    }
    // The lowest balance from `dia` to the year's end, the supplements
    // dated after it left out.
    qint64 menorSemSuplementosDepois(const QDate& dia) const
    {
        qint64 saldo = inicial, menor = std::numeric_limits<qint64>::max();
        for (const auto& [quando, movimento] : movimentos) {
            saldo += movimento;
            if (const auto s = suplementos.find(quando); s != suplementos.end() && quando > dia)
                saldo -= s->second;
            if (quando >= dia)
                menor = std::min(menor, saldo);
        }
        return menor == std::numeric_limits<qint64>::max() ? saldo : menor;
    }
    bool reduzidaESuplementada() const
    {
        const auto reduz = [](const Alteracao& a) { return a.valor < 0; };
        return std::any_of(alteracoes.begin(), alteracoes.end(), reduz) && !suplementos.empty();
    }
};

qint64 centsOf(const QVariant& valor)
{
    return qRound64(valor.toDouble() * 100);
}

std::map<int, CreditoDaFicha> readCredits(Demo& d)
{
    std::map<int, CreditoDaFicha> fichas;
    for (QSqlQuery q = d.select(QStringLiteral("SELECT FICHA, COALESCE(DOTAC, 0) FROM DESDIS WHERE EXTRA = 'N'")); q.next();)
        fichas[q.value(0).toInt()].inicial = centsOf(q.value(1));
    for (QSqlQuery q = d.select(QStringLiteral("SELECT A.FICHA, A.DECRETO, A.DTLAN, A.VALOR FROM DESALD A "
                                               "INNER JOIN DESDIS S ON S.FICHA = A.FICHA WHERE S.EXTRA = 'N' "
                                               "ORDER BY A.DTLAN, A.NLANC"));
         q.next();) {
        CreditoDaFicha& f = fichas[q.value(0).toInt()];
        f.alteracoes.push_back({q.value(1).toString().trimmed(), q.value(2).toDate(), centsOf(q.value(3))});
        f.movimentos[q.value(2).toDate()] += centsOf(q.value(3));
        if (centsOf(q.value(3)) > 0)
            f.suplementos[q.value(2).toDate()] += centsOf(q.value(3));
    }
    for (QSqlQuery q = d.select(QStringLiteral("SELECT P.FICHA, P.DATAE, SUM(P.VADEM) FROM DESPES P "
                                               "INNER JOIN DESDIS S ON S.FICHA = P.FICHA WHERE S.EXTRA = 'N' "
                                               "GROUP BY P.FICHA, P.DATAE"));
         q.next();)
        fichas[q.value(0).toInt()].movimentos[q.value(1).toDate()] -= centsOf(q.value(2));
    for (auto& [ficha, f] : fichas)
        f.fecha();
    return fichas;
}

// An amount in cents as the checks print it.
QString fromCents(qint64 centavos)
{
    return inReais(centavos / 100.0);
}

// The financial surplus (IE 3) of a source: its credits against what its
// accounts carried in less its carried-over commitments, per entity.
QString surplusOfItsSource(Demo& d)
{
    using Fonte = std::pair<int, QString>;
    std::map<Fonte, qint64> superavit, aberto;
    const QString primeiro = d.firstDay().toString(Qt::ISODate);
    for (QSqlQuery q = d.select(QStringLiteral("SELECT EMPRESA, VINGRUPO, SUM(SALDOINICIAL) FROM DESCON GROUP BY 1, 2"));
         q.next();)
        superavit[{q.value(0).toInt(), q.value(1).toString().trimmed()}] += centsOf(q.value(2));
    for (QSqlQuery q = d.select(QStringLiteral("SELECT S.EMPRESA, S.VINGRUPO, SUM(P.VADEM) FROM DESPES P INNER JOIN DESDIS S "
                                               "ON S.FICHA = P.FICHA WHERE S.EXTRA = 'S' AND P.DATAE < '%1' GROUP BY 1, 2")
                                    .arg(primeiro));
         q.next();)
        superavit[{q.value(0).toInt(), q.value(1).toString().trimmed()}] -= centsOf(q.value(2));
    for (QSqlQuery q = d.select(QStringLiteral("SELECT S.EMPRESA, S.VINGRUPO, SUM(A.VALOR) FROM DESALD A INNER JOIN DESDIS S "
                                               "ON S.FICHA = A.FICHA WHERE S.EXTRA = 'N' AND A.IE = '3' GROUP BY 1, 2"));
         q.next();)
        aberto[{q.value(0).toInt(), q.value(1).toString().trimmed()}] += centsOf(q.value(2));
    std::map<int, qint64> doLivre;   // per entity, what the ordinary resources' surplus covers
    for (const auto& [fonte, valor] : aberto)
        doLivre[fonte.first] += fonte.second == kOrdinaryResources ? valor
                                                                   : std::max<qint64>(0, valor - superavit[fonte]);
    for (const auto& [empresa, valor] : doLivre)
        if (valor > superavit[{empresa, kOrdinaryResources}])
            return QStringLiteral("a entidade %1 abre por superávit financeiro %2 de crédito que o superávit da fonte "
                                  "da ficha não tem, e o dos recursos ordinários é de %3")
                .arg(empresa)
                .arg(fromCents(valor), fromCents(superavit[{empresa, kOrdinaryResources}]));
    return {};
}

}  // namespace

QString checkDecreesWhereNeeded(Demo& d)
{
    for (const auto& [ficha, f] : readCredits(d)) {
        if (f.reduzidaESuplementada())
            return QStringLiteral("a ficha %1 tem crédito anulado e suplementado no exercício").arg(ficha);
        for (const Alteracao& a : f.alteracoes) {
            const qint64 menor = a.valor > 0 ? f.menorDesde(a.dia) : f.menorSemSuplementosDepois(a.dia);
            if (a.valor > 0 && menor - a.valor >= 0)
                return QStringLiteral("o decreto %1 suplementa a ficha %2 com %3 em %4, mas os empenhos dela até o fim "
                                      "do ano cabem no crédito sem ele (sobrariam %5)")
                    .arg(a.decreto)
                    .arg(ficha)
                    .arg(fromCents(a.valor), dayText(a.dia), fromCents(menor - a.valor));
            if (a.valor < 0 && menor < 0)
                return QStringLiteral("o decreto %1 anula %2 do crédito da ficha %3 em %4, e os empenhos dela passam o "
                                      "crédito que fica (faltam %5)")
                    .arg(a.decreto, fromCents(-a.valor))
                    .arg(ficha)
                    .arg(dayText(a.dia), fromCents(-menor));
        }
    }
    return {};
}

QString checkDecreesWithinSource(Demo& d)
{
    QSqlQuery q = d.select(QStringLiteral("SELECT FIRST 1 A.DECRETO, S.VINGRUPO, SUM(A.VALOR) FROM DESALD A "
                                          "INNER JOIN DESDIS S ON S.FICHA = A.FICHA WHERE S.EXTRA = 'N' "
                                          "AND S.VINGRUPO <> '%1' GROUP BY 1, 2 HAVING SUM(A.VALOR) < -0.005 ORDER BY 1, 2")
                               .arg(kOrdinaryResources));
    if (q.next())
        return QStringLiteral("o decreto %1 anula %2 do crédito da fonte %3, vinculada, para abrir crédito de outra fonte")
            .arg(q.value(0).toString().trimmed(), inReais(-q.value(2).toDouble()), q.value(1).toString().trimmed());
    return surplusOfItsSource(d);
}

QString checkDecreesOnWorkingDays(Demo& d)
{
    if (QString falta = rowsOnClosedDays(d, "SELECT DTLAN, COUNT(*), MIN(DECRETO), NULL FROM CADDECRETO "
                                            "GROUP BY DTLAN ORDER BY DTLAN",
                                         "o decreto %1", "decretos em dias sem expediente");
        !falta.isEmpty())
        return falta;
    return rowsOnClosedDays(d, "SELECT DTLAN, COUNT(*), MIN(DECRETO), NULL FROM DESALD GROUP BY DTLAN ORDER BY DTLAN",
                            "a alteração orçamentária do decreto %1", "alterações em dias sem expediente");
}

}  // namespace demo
