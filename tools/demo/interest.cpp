// The interest the banks pay on the municipality's deposits (`rendimentos`,
// after `caixa`, once every movement of the accounts is in): each bank
// account of the town hall and of the fund earns, at what a bank pays a
// public entity's investments in the year (a fixed-income fund of a public
// bank, below the year's basic rate: law_limits.h), on the balance it holds
// at the end of each day; the month's interest is credited to that account
// on the month's last bank day and collected there on the interest revenue
// (1321.00.1.1) of the account's entity and source, so the FUNDEB's, the
// SUS's and the FNAS's money earns for its source. The cash and the
// council's movement account earn nothing (the council spends each twelfth
// within its month). Each interest sheet forecasts the year's rate on what
// the accounts of its source opened the year with, as a budget office
// reckons it. Nothing is drawn.

#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <map>

#include "account_balances.h"
#include "calendar.h"
#include "demo.h"
#include "law_books.h"
#include "steps.h"

namespace demo {

namespace {

// What a bank pays a year on a public entity's deposits.
struct InterestRate {
    int ano;
    double taxa;
};
constexpr InterestRate kInterestRates[] = {{2023, 0.115}, {2024, 0.095}};

double interestRateOf(int ano)
{
    for (const InterestRate& r : kInterestRates)
        if (r.ano == ano)
            return r.taxa;
    return -1;
}

// An account that earns: its key, entity and source group (DESCON.VINGRUPO).
struct ContaRemunerada {
    QString conta;
    int empresa;
    QString vingrupo;
};

QList<ContaRemunerada> earningAccounts(Demo& d)
{
    QList<ContaRemunerada> r;
    for (QSqlQuery q = d.select(QStringLiteral("SELECT CONTA, EMPRESA, VINGRUPO FROM DESCON ORDER BY PK_DESCON")); q.next();) {
        const QString conta = q.value(0).toString();
        const int empresa = q.value(1).toInt();
        bool caixa = false;
        for (const BankAccount& a : d.accounts)
            caixa = caixa || (a.conta == conta && a.caixa);
        if (!caixa && d.entity(empresa).tipo != 2)
            r.append({conta, empresa, q.value(2).toString().trimmed()});
    }
    return r;
}

// The interest sheet of an entity's source group.
RevenueSheet* interestSheet(Demo& d, int empresa, const QString& vingrupo)
{
    for (RevenueSheet& r : d.revenueSheets)
        if (r.empresa == empresa && r.papel == QLatin1String("RENDIMENTOS") && r.vingrupo == vingrupo)
            return &r;
    return nullptr;
}

// Each sheet's forecast: the year's rate on what its source's accounts
// opened the year with, to the thousand.
void forecastInterest(Demo& d, const QList<ContaRemunerada>& contas, double taxa)
{
    std::map<int, double> aberto;   // interest sheet -> opening balances
    for (const ContaRemunerada& c : contas)
        if (const RevenueSheet* r = interestSheet(d, c.empresa, c.vingrupo))
            aberto[r->ficha] += sumOf(d, QStringLiteral("SELECT SALDOINICIAL FROM DESCON WHERE CONTA = '%1'").arg(c.conta));
    for (RevenueSheet& r : d.revenueSheets) {
        if (r.papel != QLatin1String("RENDIMENTOS"))
            continue;
        r.previsao = std::round(aberto[r.ficha] * taxa / 1000) * 1000;
        d.update("RECDIS", {{"TOTOR", r.previsao}}, {{"FICHA", r.ficha}});
    }
}

// Credits account `c`, month by month, with the interest of its balances:
// each day's balance (when above zero) earns the day's share of the year's
// rate; the month's interest, to the cent, goes in on its last bank day and
// earns from then on.
void creditInterest(Demo& d, const ContaRemunerada& c, const RevenueSheet& receita, double taxa)
{
    const double diaria = std::pow(1 + taxa, 1.0 / d.firstDay().daysInYear()) - 1;
    std::map<QDate, qint64> saldos = endOfDayBalances(d, c.conta);
    for (int mes = 1; mes <= 12; ++mes) {
        double juros = 0;
        for (QDate dia = d.day(mes, 1); dia.month() == mes && dia.year() == d.year; dia = dia.addDays(1))
            juros += std::max<qint64>(0, saldos[dia]) * diaria;
        const qint64 centavos = qRound64(std::floor(juros));
        if (centavos <= 0)
            continue;
        const QDate credito = bankDayUntil(d.day(mes, 31));
        const double valor = centavos / 100.0;
        d.insert("RECEIT", {{"NLANC", 0}, {"FICHA", receita.ficha}, {"DTLAN", credito}, {"DTREC", credito},
                            {"VAREC", valor}, {"CONTA", c.conta},
                            {"HISTO", QStringLiteral("Rendimento de aplicação financeira da conta %1 em %2/%3")
                                          .arg(c.conta)
                                          .arg(mes, 2, 10, QLatin1Char('0'))
                                          .arg(d.year)}});
        d.revenueBankMovement(c.conta, credito, valor, QStringLiteral("Rendimento de aplicação financeira"));
        for (auto it = saldos.lower_bound(credito); it != saldos.end(); ++it)
            it->second += centavos;
    }
}

}  // namespace

void buildInterest(Demo& d)
{
    const double taxa = interestRateOf(d.year);
    if (taxa < 0) {
        d.fail(QStringLiteral("não há taxa de rendimento das aplicações para %1").arg(d.year));
        return;
    }
    const QList<ContaRemunerada> contas = earningAccounts(d);
    forecastInterest(d, contas, taxa);
    for (const ContaRemunerada& c : contas) {
        const RevenueSheet* receita = interestSheet(d, c.empresa, c.vingrupo);
        if (!receita) {
            d.fail(QStringLiteral("a conta %1 não tem ficha de receita de rendimentos da sua fonte %2")
                       .arg(c.conta, c.vingrupo));
            return;
        }
        creditInterest(d, c, *receita, taxa);
    }
}

}  // namespace demo
