#pragma once
// The pension regimes of the municipality's staff and what the books hold
// of them. The town hall's staff belong partly to the general regime (the
// INSS: commissioned and temporary posts) and partly to the municipality's
// own (the fund: the effective servants); the council's all to the general
// one; the fund has no staff (it pays benefits). Each payment of a payroll
// withholds each regime's contribution on that regime's share of it; each
// month the employer pays its own contribution on that share of the
// payroll it committed (employer_contribution.cpp), the town hall pays over
// to the fund what it withheld for it (staff_contribution.cpp), and each
// entity with staff declares the month (contribution_declarations.cpp).

#include <QString>

#include <map>
#include <vector>

namespace demo {

class Demo;
struct Entity;

// The entity type of the pension fund (TABEMPRESA.TIPO), which collects the
// own regime's contributions.
constexpr int kFundType = 8;

// The account of the liability for the own regime's withholdings until
// they are paid over to the fund (DESDIS.BALCO, RECDIS.BALCO, EXTRA.BALCO).
inline const QString kOwnRegimeWithheldAccount = QStringLiteral("321802");

// The nature of the payroll's allocations (the base of the contributions).
inline const QString kNaturezaFolha = QStringLiteral("3.1.90.11");

// The natures of the fund's benefits (retirements, pensions, other
// benefits); whatever else the fund spends is its administration.
inline constexpr const char* kNaturezasDeBeneficio[] = {"3.1.90.01", "3.1.90.03", "3.1.90.05"};
// Whether nature `natureza` ("3.1.90.01", "3.1.90.01.00") is a benefit's.
bool isBenefit(const QString& natureza);
// The SQL condition that column `coluna` (a nature, CATEC) is a benefit's.
QString benefitCondition(const char* coluna);

// The regime codes of the declarations (MORVA_CPP, MORVA_CPS: TPREGIME).
constexpr int kRegimeGeral = 1;    // "RGPS": the INSS
constexpr int kRegimeProprio = 2;  // "RPPS": the fund

// One regime: the insured person's rate, withheld from the payroll's
// payments on the paying entity's revenue sheet of role `papel`, and the
// employer's rate, committed on its allocation of nature `natureza`.
struct Regime {
    int codigo;
    const char* sigla;       // DESCREGIME
    const char* papel;
    double segurado;
    double patronal;
    const char* natureza;
};
inline constexpr Regime kRegimes[] = {
    {kRegimeGeral, "RGPS", "INSS", 0.09, 0.21, "3.1.90.13"},
    {kRegimeProprio, "RPPS", "RPPS", 0.14, 0.1411, "3.1.91.13"},
};

// The share of the payroll of an entity type whose staff belong to the
// general regime; the rest belong to the own regime. A type not listed has
// no staff and declares no contribution.
struct Staff {
    int tipo;
    double geral;
};
inline constexpr Staff kStaff[] = {{1, 0.40}, {2, 1.0}};

// The staff of entity type `tipo`; null when it has none.
const Staff* staffOf(int tipo);

// The share of regime `regime` in the payroll of entity type `tipo` (0
// without staff).
double regimeShare(int tipo, int regime);

// What a payroll payment of an entity of type `tipo` withholds for the
// regimes: per revenue role, the rate on the payment.
std::vector<std::pair<QString, double>> payrollWithholdings(int tipo);

// The payroll of a month split between the regimes: the general regime's
// share rounded to the cent, the own regime's the rest.
struct Bases {
    double geral = 0, proprio = 0;
    double of(int regime) const { return regime == kRegimeGeral ? geral : proprio; }
};
Bases splitPayroll(int tipo, double folha);

// The regimes' withholdings of the payments of one month's payroll of an
// entity of type `tipo`, in the order they are made: each payment withholds
// for each regime its rate on the regime's share of the payroll paid so far
// less what the earlier payments withheld, so that the month's payments,
// which pay the whole payroll committed for it, withhold each regime's rate
// of its share of it to the cent (what the month declares).
class PayrollWithholding {
public:
    explicit PayrollWithholding(int tipo) : m_tipo(tipo) {}
    // What a payment of `valor` withholds, per revenue role.
    std::vector<std::pair<QString, double>> next(double valor);

private:
    int m_tipo;
    double m_pago = 0;
    Bases m_antes;
};

// The allocations of an entity's payroll (nature 3.1.90.11) at scale 1
// (budget.cpp).
double payrollAllocation(int empresa);

// The most of its allocation a payroll commits in the year: each month a
// twelfth of it, 95 % to 100 % of the twelfth (expenses.cpp).
inline constexpr double kPayrollMostShare = 1.0;

// The most the year's payroll of entity `empresa` commits at scale 1
// (kPayrollMostShare of its allocations).
double payrollMost(int empresa);

// What the year's payroll of entity `empresa` (of type `tipo`) gives one
// regime at scale 1, the employer's contribution (`patronal`) or the
// insured persons': the rate on the regime's share of the most the payroll
// commits (payrollMost), rounded up to the thousand. The employer contributions' allocations and
// the fund's revenue forecasts of them.
double contributionForecast(int empresa, int tipo, int regime, bool patronal);

// The pension fund; null when there is none.
const Entity* fundEntity(const Demo& d);

// What an entity's books hold for one month: the payroll committed for it
// (the commitments of nature 3.1.90.11 made in the month, each with its
// reinforcements and annulments, whenever made); per regime, what the
// payroll's payments that stand in the month withheld (a payment reversed
// with its withholdings counts for nothing); the employer contribution
// committed (dated in the month) and paid (its payments in the month); what
// was paid over of the withholdings (to the fund: the own regime's); of
// the fund, what it collected of the contributions to it, by the role of
// the revenue sheet ("RPPS" its servants', "PATRONAL" the employer's).
struct PensionMonth {
    double folha = 0;
    std::map<int, double> retido, patronalEmpenhado, patronalPago, repassado;
    std::map<QString, double> arrecadado;
};
// Per entity, per month (1 to 12).
using PensionBooks = std::map<int, std::map<int, PensionMonth>>;
PensionBooks readPensionBooks(Demo& d);

// `valor` to the cent, a half cent away from zero.
double cents(double valor);

}  // namespace demo
