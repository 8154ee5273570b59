/*
 * Reads from the database, per entity and month, what the books hold of the payroll and its
 * pension contributions, and holds the regime arithmetic shared by the checks. Each reader runs
 * one grouped query through readByMonth and adds its rows to its own field of the PensionMonth of
 * that entity and month. readPensionBooks runs every reader and then rounds each sum to the cent.
 * Regime shares come from kStaff and rates from kRegimes; splitPayroll rounds the general share
 * and leaves the own regime the rest, and PayrollWithholding keeps the amount paid so far so that
 * a month's payments withhold the month's rate to the cent.
 */
#include "pension.h"

#include <QSqlQuery>

#include <cmath>

#include "demo.h"

namespace demo {

namespace {

// The sum of `valor` by entity, month and key (each query selects them in
// that order), the exercise's months only.
template <typename Add>
void readByMonth(Demo& d, const QString& sql, Add add)
{
    // Columns are read by position: entity, month, a key that only some readers use, and the
    // summed value; the year filter lives in each query.
    for (QSqlQuery q = d.select(sql); q.next();)
        add(q.value(0).toInt(), q.value(1).toInt(), q.value(2), q.value(3).toDouble());
}

QString ano(const Demo& d)
{
    return QString::number(d.year);
}

// Payroll committed: each commitment with its reinforcements and annulments
// (PKEMPA), in the month of the commitment.
void readPayroll(Demo& d, PensionBooks& livros)
{
    // A reinforcement or annulment whose PKEMPA finds its commitment is dated by that commitment,
    // so it lands in the commitment's month; a row with no match uses its own date.
    readByMonth(d,
                QStringLiteral("SELECT D.EMPRESA, EXTRACT(MONTH FROM COALESCE(O.DATAE, P.DATAE)), 0, SUM(P.VADEM) "
                               "FROM DESPES P INNER JOIN DESDIS D ON D.FICHA = P.FICHA "
                               "LEFT JOIN DESPES O ON O.PKEMP = P.PKEMPA WHERE D.EXTRA = 'N' "
                               "AND D.CATEC STARTING WITH '%1' AND EXTRACT(YEAR FROM COALESCE(O.DATAE, P.DATAE)) = %2 "
                               "GROUP BY 1, 2")
                    .arg(kNaturezaFolha, ano(d)),
                [&](int empresa, int mes, const QVariant&, double valor) { livros[empresa][mes].folha += valor; });
}

// The payroll's withholdings for each regime, by the month of their entry
// (the payment's); a reversed one is a negative entry of the same month.
void readWithholdings(Demo& d, PensionBooks& livros)
{
    // Only revenue sheets whose role is a regime's and whose entity has staff are mapped;
    // withholdings on any other sheet are dropped by the lookup below.
    std::map<int, int> regimeDaFicha;
    for (const RevenueSheet& r : d.revenueSheets)
        for (const Regime& regime : kRegimes)
            if (r.papel == QLatin1String(regime.papel) && staffOf(d.entity(r.empresa).tipo))
                regimeDaFicha[r.ficha] = regime.codigo;
    // A reversal is a negative VAREC in the same group, so the SUM already nets it out of the
    // month.
    readByMonth(d,
                QStringLiteral("SELECT D.EMPRESA, EXTRACT(MONTH FROM E.DTLAN), E.FICHA, SUM(E.VAREC) FROM RECEIT E "
                               "INNER JOIN DESPES P ON P.PKEMP = E.PKEMP INNER JOIN DESDIS D ON D.FICHA = P.FICHA "
                               "WHERE D.EXTRA = 'N' AND D.CATEC STARTING WITH '%1' AND EXTRACT(YEAR FROM E.DTLAN) = %2 "
                               "GROUP BY 1, 2, 3")
                    .arg(kNaturezaFolha, ano(d)),
                [&](int empresa, int mes, const QVariant& ficha, double valor) {
                    const auto regime = regimeDaFicha.find(ficha.toInt());
                    if (regime != regimeDaFicha.end())
                        livros[empresa][mes].retido[regime->second] += valor;
                });
}

// The employer contributions: committed by the date of the commitment, paid
// by the date of the payment.
void readEmployerContributions(Demo& d, PensionBooks& livros)
{
    std::map<QString, int> regimeDaNatureza;
    QStringList naturezas;
    for (const Regime& regime : kRegimes) {
        // Keys carry the ".00" suffix so they equal the CATEC values that the IN list matches.
        regimeDaNatureza[QLatin1String(regime.natureza) + QStringLiteral(".00")] = regime.codigo;
        naturezas << QStringLiteral("'%1.00'").arg(QLatin1String(regime.natureza));
    }
    const QString filtro = QStringLiteral("D.EXTRA = 'N' AND D.CATEC IN (%1)").arg(naturezas.join(", "));
    readByMonth(d,
                QStringLiteral("SELECT D.EMPRESA, EXTRACT(MONTH FROM P.DATAE), D.CATEC, SUM(P.VADEM) FROM DESPES P "
                               "INNER JOIN DESDIS D ON D.FICHA = P.FICHA WHERE %1 AND EXTRACT(YEAR FROM P.DATAE) = %2 "
                               "GROUP BY 1, 2, 3")
                    .arg(filtro, ano(d)),
                [&](int empresa, int mes, const QVariant& catec, double valor) {
                    // The CATEC is trimmed so that a padded value still finds its key.
                    livros[empresa][mes].patronalEmpenhado[regimeDaNatureza[catec.toString().trimmed()]] += valor;
                });
    readByMonth(d,
                QStringLiteral("SELECT D.EMPRESA, EXTRACT(MONTH FROM R.DTLAN), D.CATEC, SUM(R.VALOR) "
                               "FROM RATEIO_PAGAMENTO R INNER JOIN DESPES P ON P.PKEMP = R.PKEMP "
                               "INNER JOIN DESDIS D ON D.FICHA = P.FICHA WHERE %1 AND EXTRACT(YEAR FROM R.DTLAN) = %2 "
                               "GROUP BY 1, 2, 3")
                    .arg(filtro, ano(d)),
                [&](int empresa, int mes, const QVariant& catec, double valor) {
                    livros[empresa][mes].patronalPago[regimeDaNatureza[catec.toString().trimmed()]] += valor;
                });
}

// The own regime's withholdings paid over to the fund (the payments of the
// sheets of their liability).
void readPaidOver(Demo& d, PensionBooks& livros)
{
    // Every payment from the own regime's liability sheets counts as paid over to the fund, under
    // kRegimeProprio.
    readByMonth(d,
                QStringLiteral("SELECT D.EMPRESA, EXTRACT(MONTH FROM R.DTLAN), 0, SUM(R.VALOR) FROM RATEIO_PAGAMENTO R "
                               "INNER JOIN DESPES P ON P.PKEMP = R.PKEMP INNER JOIN DESDIS D ON D.FICHA = P.FICHA "
                               "WHERE D.EXTRA = 'S' AND D.BALCO = '%1' AND EXTRACT(YEAR FROM R.DTLAN) = %2 GROUP BY 1, 2")
                    .arg(kOwnRegimeWithheldAccount, ano(d)),
                [&](int empresa, int mes, const QVariant&, double valor) {
                    livros[empresa][mes].repassado[kRegimeProprio] += valor;
                });
}

// What the fund collected of the contributions to it, by revenue role.
void readFundCollections(Demo& d, PensionBooks& livros)
{
    std::map<int, QString> papelDaFicha;
    for (const RevenueSheet& r : d.revenueSheets)
        if (d.entity(r.empresa).tipo == kFundType && (r.papel == "RPPS" || r.papel == "PATRONAL"))
            papelDaFicha[r.ficha] = r.papel;
    QStringList fichas;
    for (const auto& [ficha, papel] : papelDaFicha)
        fichas << QString::number(ficha);
    // With no matching sheet there is nothing to collect, and the query never gets an empty IN
    // list.
    if (fichas.isEmpty())
        return;
    readByMonth(d,
                QStringLiteral("SELECT R.EMPRESA, EXTRACT(MONTH FROM E.DTLAN), E.FICHA, SUM(E.VAREC) FROM RECEIT E "
                               "INNER JOIN RECDIS R ON R.FICHA = E.FICHA WHERE E.FICHA IN (%1) "
                               "AND EXTRACT(YEAR FROM E.DTLAN) = %2 GROUP BY 1, 2, 3")
                    .arg(fichas.join(", "), ano(d)),
                [&](int empresa, int mes, const QVariant& ficha, double valor) {
                    // The key is the sheet's role ("RPPS" or "PATRONAL"), not the regime code.
                    livros[empresa][mes].arrecadado[papelDaFicha[ficha.toInt()]] += valor;
                });
}

}  // namespace

double cents(double valor)
{
    // A rate of an amount can be a half cent whose binary form falls a hair
    // short of it (540.350,00 x 14,11 % = 76.243,385): a half cent goes away
    // from zero, as the declarations round it. Amounts are whole cents and
    // rates have four decimals, so nothing else lies that near a half.
    const double centavos = valor * 100;
    const double abaixo = std::floor(centavos);
    // Example: 76243.385 × 100 can come out as 7624338.4999…; floor gives 7624338, the gap to a
    // half is under 5e-5, so the result is 7624339, i.e. 76243.39. For −76243.385, floor gives
    // −7624339, which is kept, i.e. −76243.39.
    if (std::abs(centavos - abaixo - 0.5) < 5e-5)
        return (centavos >= 0 ? abaixo + 1 : abaixo) / 100;
    return std::round(centavos) / 100;
}

bool isBenefit(const QString& natureza)
{
    for (const char* b : kNaturezasDeBeneficio)
        if (natureza.startsWith(QLatin1String(b)))
            return true;
    return false;
}

QString benefitCondition(const char* coluna)
{
    QStringList partes;
    for (const char* b : kNaturezasDeBeneficio)
        partes << QStringLiteral("%1 STARTING WITH '%2'").arg(QLatin1String(coluna), QLatin1String(b));
    // The parentheses let callers negate the whole OR with NOT.
    return QLatin1Char('(') + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

const Staff* staffOf(int tipo)
{
    for (const Staff& s : kStaff)
        if (s.tipo == tipo)
            return &s;
    return nullptr;
}

double regimeShare(int tipo, int regime)
{
    const Staff* s = staffOf(tipo);
    if (!s)
        return 0.0;
    // The own regime takes whatever the general one does not: type 1 gives 0.40 and 0.60, type 2
    // gives 1.0 and 0.
    return regime == kRegimeGeral ? s->geral : 1.0 - s->geral;
}

double contributionForecast(int empresa, int tipo, int regime, bool patronal)
{
    double aliquota = 0;
    // An unknown regime code leaves the rate at 0 and the forecast at 0.
    for (const Regime& r : kRegimes)
        if (r.codigo == regime)
            aliquota = patronal ? r.patronal : r.segurado;
    // Example: payrollMost 1,000,000, type 1, own regime, employer: 1,000,000 × 0.60 × 0.1411 =
    // 84,660, rounded up to 85,000.
    return std::ceil(payrollMost(empresa) * regimeShare(tipo, regime) * aliquota / 1000) * 1000;
}

double payrollMost(int empresa)
{
    return payrollAllocation(empresa) * kPayrollMostShare;
}

std::vector<std::pair<QString, double>> payrollWithholdings(int tipo)
{
    std::vector<std::pair<QString, double>> r;
    for (const Regime& regime : kRegimes)
        if (const double share = regimeShare(tipo, regime.codigo); share > 0)
            r.emplace_back(QString::fromLatin1(regime.papel), regime.segurado * share);
    return r;
}

Bases splitPayroll(int tipo, double folha)
{
    Bases b;
    // Example: type 1 and 1000.05 give a general base of 400.02 and an own base of 600.03. A type
    // without staff gives 0 to both.
    b.geral = cents(folha * regimeShare(tipo, kRegimeGeral));
    b.proprio = staffOf(tipo) ? cents(folha - b.geral) : 0.0;
    return b;
}

std::vector<std::pair<QString, double>> PayrollWithholding::next(double valor)
{
    // Rounding the running total keeps the bases on whole cents.
    m_pago = cents(m_pago + valor);
    const Bases agora = splitPayroll(m_tipo, m_pago);
    std::vector<std::pair<QString, double>> r;
    for (const Regime& regime : kRegimes)
        if (regimeShare(m_tipo, regime.codigo) > 0)
            r.emplace_back(QString::fromLatin1(regime.papel),
                           cents(cents(agora.of(regime.codigo) * regime.segurado)
                                 - cents(m_antes.of(regime.codigo) * regime.segurado)));
    // The next payment subtracts from this split, so next must be called once per payment, in the
    // order the payments are made.
    m_antes = agora;
    return r;
}

const Entity* fundEntity(const Demo& d)
{
    // The first entity of the fund type is returned when more than one has it.
    for (const Entity& e : d.entities)
        if (e.tipo == kFundType)
            return &e;
    return nullptr;
}

PensionBooks readPensionBooks(Demo& d)
{
    PensionBooks livros;
    readPayroll(d, livros);
    readWithholdings(d, livros);
    readEmployerContributions(d, livros);
    readPaidOver(d, livros);
    readFundCollections(d, livros);
    // The readers fill separate fields, so their order does not matter. Rounding runs once, on the
    // monthly totals and not on each row.
    for (auto& [empresa, meses] : livros)
        for (auto& [mes, m] : meses) {
            m.folha = cents(m.folha);
            for (auto* valores : {&m.retido, &m.patronalEmpenhado, &m.patronalPago, &m.repassado})
                for (auto& [regime, valor] : *valores)
                    valor = cents(valor);
            for (auto& [papel, valor] : m.arrecadado)
                valor = cents(valor);
        }
    return livros;
}

}  // namespace demo
