#pragma once
// The rules of law and of bookkeeping that the demo's exercise keeps, each
// a check of the builder run once every row is in (`conferencias`, both
// exercises, every scale). A check returns what breaks its rule, naming
// the row (the first one found); empty when the rule is kept.

#include <QString>

namespace demo {

class Demo;

QString checkBookOrder(Demo& d);          // book_order_check.cpp: cash book and diary in date order
QString checkBankDays(Demo& d);           // bank_days_check.cpp: no payment, bank movement or reconciliation item on a day banks are closed
QString checkCashDiaryDays(Demo& d);      // bank_days_check.cpp: no diary entry of the cash and bank accounts on a day banks are closed
QString checkWorkingDays(Demo& d);        // working_days_check.cpp: commitments and liquidations on working days
QString checkPayrollInItsMonth(Demo& d);  // pay_in_month_check.cpp: pay and benefits liquidated and paid in their month
QString checkPensionRates(Demo& d);       // pension_law_check.cpp: a declaration is one payroll's at its rates
QString checkEmployerAfterPayroll(Demo& d);  // pension_law_check.cpp: the employer share paid after the payroll
QString checkDeclaredPaid(Demo& d);       // pension_law_check.cpp: what is declared paid was paid
QString checkIntraBudget(Demo& d);        // intra_budget_check.cpp: the employer contribution to the fund counted once
QString checkFundeb(Demo& d);             // fundeb_check.cpp: FUNDEB's 70 % and 10 %, withholdings, credits
QString checkFundebDeduction(Demo& d);    // fundeb_deduction_check.cpp: each month's deduction 20 % of its revenue
QString checkFundebLeftoverSpent(Demo& d); // fundeb_surplus_check.cpp: the previous year's FUNDEB leftover committed by April
QString checkFundebYearEnd(Demo& d);      // fundeb_surplus_check.cpp: the year closes the FUNDEB within 10 % beyond what it owes
QString checkMinimums(Demo& d);           // minimums_check.cpp: health 15 %, education 25 %
QString checkCouncil(Demo& d);            // council_check.cpp: CF art. 29-A
QString checkCouncilReturn(Demo& d);      // council_return_check.cpp: CF art. 168, § 2º, what it does not owe given back
QString checkCouncilPersonnel(Demo& d);   // personnel_check.cpp: LRF art. 20, the council's limit
QString checkExecutivePersonnel(Demo& d); // personnel_check.cpp: LRF art. 20, the executive's limit
QString checkMandateEnd(Demo& d);         // personnel_check.cpp: LRF art. 42 at the end of the mandate
QString checkPensionMoney(Demo& d);       // pension_money_check.cpp: the fund's money for its benefits only
QString checkPensionAdministration(Demo& d);  // pension_admin_check.cpp: the fund's administration within its fee
QString checkReconciliation(Demo& d);     // reconciliation_check.cpp: the bank reconciliation's items are of the books
QString checkCourtCash(Demo& d);          // pcasp_cash_check.cpp: the court's books hold the cash book's cash
QString checkFundResult(Demo& d);         // fund_result_check.cpp: FP-II's result is contributions less benefits
QString checkWithholdingKinds(Demo& d);   // withholding_check.cpp: the court's withholding kinds are the taxes the codes name
QString checkInterest(Demo& d);           // interest_check.cpp: interest at most the year's basic rate, in its source
QString checkCouncilBudget(Demo& d);      // council_check.cpp: CF art. 29-A, the council's allocations
QString checkDecreesWhereNeeded(Demo& d); // decree_check.cpp: credit added only where the commitments need it
QString checkDecreesWithinSource(Demo& d);  // decree_check.cpp: no bound source's credit to another source
QString checkDecreesOnWorkingDays(Demo& d); // decree_check.cpp: decrees and amendments on working days
QString checkPaymentReversalNames(Demo& d); // reversal_names_check.cpp: every payment reversal names the payment it reverses

// Runs every registered check (law_checks.cpp); a broken rule stops the
// build, naming its row.
void runLawChecks(Demo& d);

}  // namespace demo
