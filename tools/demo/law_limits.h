#pragma once
// The limits of public-finance law that the demo's exercise keeps, as a
// fraction of each one's base (law_checks.h lists the checks that read
// them; each check works out its base as the program's own annexes do).

#include <QString>

namespace demo {

struct LawLimit {
    const char* regra;   // how a broken limit is named, in Portuguese
    bool minimo;         // at least the fraction; else at most
    double fracao;
};

// FUNDEB: at least 70 % of the year's revenue on the pay of the education
// staff, at most 10 % left for the next exercise.
inline constexpr LawLimit kFundebPayroll{"FUNDEB na remuneração dos profissionais da educação (Lei 14.113/2020, art. 26)",
                                         true, 0.70};
inline constexpr LawLimit kFundebCarriedOver{"FUNDEB não aplicado no exercício (Lei 14.113/2020, art. 25, § 3º)", false,
                                             0.10};
// What the FUNDEB's accounts hold at the year's end beyond what they owe
// (its commitments unpaid, the withholdings they hold): the year's receipts
// left unused, at most 10 % of them, spent by the next year's April.
inline constexpr LawLimit kFundebLeftover{"saldo do FUNDEB além do que deve no fim do exercício (Lei 14.113/2020, "
                                          "art. 25, § 3º)",
                                          false, 0.10};
// The day by which what a year left of the FUNDEB is committed in the next:
// the end of its first four months.
inline constexpr int kFundebLeftoverMonth = 4;
// The share of each transfer of taxes (the FPM's) deducted to form the
// FUNDEB, month by month on what the month collected of it net of its
// annulments (CF, art. 212-A, II; Lei 14.113/2020, art. 3º).
inline constexpr double kFundebDeduction = 0.20;
// The minimums of own-source revenue of taxes and transfers of taxes.
inline constexpr LawLimit kHealthMinimum{"saúde com recursos próprios (LC 141/2012, art. 7º)", true, 0.15};
inline constexpr LawLimit kEducationMinimum{"manutenção e desenvolvimento do ensino (CF, art. 212)", true, 0.25};
// The council: what the town hall passes it, on the previous year's tax
// revenue and transfers (a municipality of up to 100 000 inhabitants), and
// its payroll on what it receives.
inline constexpr LawLimit kCouncilTransfers{"repasse à Câmara (CF, art. 29-A, I)", false, 0.07};
// The council's budget (its allocations with their amendments, the
// employer contribution among them) on the same base: it cannot spend more
// than the town hall may pass it.
inline constexpr LawLimit kCouncilBudget{"dotações da Câmara (CF, art. 29-A, I)", false, 0.07};
inline constexpr LawLimit kCouncilPayroll{"folha da Câmara (CF, art. 29-A, § 1º)", false, 0.70};
// The pension fund's spending other than its benefits (its administration)
// on the own regime's contribution base of the year: the most the
// administration fee of a fund of its size may be (Portaria MTP 1.467/2022,
// art. 84), whose base (the previous year's pay, retirement benefits and
// pensions) is larger.
inline constexpr LawLimit kPensionAdministration{"despesas de administração do RPPS (Portaria MTP 1.467/2022, art. 84)",
                                                 false, 0.036};
// Personnel expense on the current net revenue (LRF, art. 20, III).
inline constexpr LawLimit kCouncilPersonnel{"despesa com pessoal do Legislativo (LRF, art. 20, III, a)", false, 0.06};
inline constexpr LawLimit kExecutivePersonnel{"despesa com pessoal do Executivo (LRF, art. 20, III, b)", false, 0.54};

// The basic rate of each year (the Selic accumulated in it): the most a
// bank pays on deposits, so the most the accounts of the municipality earn
// in the year on the balance they hold (interest.cpp pays less).
struct BasicRate {
    int ano;
    double taxa;
};
inline constexpr BasicRate kSelic[] = {{2023, 0.1304}, {2024, 0.1088}};
// The year's basic rate; negative for a year the table does not hold.
double selicOf(int ano);

// What breaks `limite` when `quem` spends or keeps `valor` of `base`:
// empty when the limit is kept.
QString breaks(const LawLimit& limite, const QString& quem, double valor, double base);

}  // namespace demo
