#pragma once
// What the law's checks (law_checks.h) read of the books, worked out as the
// program's annexes work it out, so that a check and the annex it stands
// for give the same figure: the current net revenue as the RCL annex
// (uDm_RCL), the personnel expense as the DTP annex (uDm_Anexo10), the
// revenue of taxes and transfers of taxes (the base of the council's limit
// and of the minimums). Amounts in reais, the exercise's twelve months.

#include <QString>

#include "calendar.h"

namespace demo {

class Demo;
struct Entity;

// The first column of the first row of `sql`; 0 when null or no row.
double sumOf(Demo& d, const QString& sql);

// An amount as the checks print it ("1234.56").
QString inReais(double valor);

// A date as the checks print it ("31/12/2024").
QString dayText(const class QDate& dia);

// The rows of `sql` dated on a day the banks are closed, or the offices
// with `fechado` officesClosedBecause (calendar.h): the first of them,
// "<linha> é de <dia>, <why the day is closed>", and how many they are,
// "(<n> <quais>)"; empty when there are none. Each row of `sql`: its date,
// how many rows it stands for, and the key or keys `linha` names it by
// ("%1", "%2"; a null second key when `linha` has only "%1").
QString rowsOnClosedDays(Demo& d, const char* sql, const char* linha, const char* quais,
                         QString (*fechado)(const QDate&) = closedBecause);

// The entity of type `tipo` (pension.h's kFundType, 1 town hall, 2 council);
// null when there is none.
const Entity* entityOfKind(const Demo& d, int tipo);

// "EXTRACT(YEAR FROM <coluna>) = <exercise>".
QString inTheYear(const Demo& d, const char* coluna);

// The current net revenue of the exercise's twelve months (the annex's
// revenue lines less its deductions, the FUNDEB's the smaller of what it
// returned and what was deducted for it, month by month).
double currentNetRevenue(Demo& d);

// The annex's intra-budget deduction ("Receita Transf Intrag Adm Dir/Ind e
// Fund"): revenue 171... of type 'TI'.
double netRevenueIntraDeduction(Demo& d);

// The personnel expense of the entities listed ("1, 3"): the commitments of
// the year on natures 3.1 less the annex's deductions (the fund's benefits
// of its own resources, sheets of type 'PR').
double personnelExpense(Demo& d, const QString& empresas);

// What entity `empresa` owes at the end of the exercise: its commitments
// (budget and extra-budgetary, the carried-over ones too) less what was
// paid of them, and the withholdings of the year on its extra-budgetary
// revenue sheets, which an extra-budgetary commitment pays over.
double owedAtYearEnd(Demo& d, int empresa);

// The cash of entity `empresa` at the end of the exercise: what its bank
// and cash accounts hold (the sum of their movements, the balances carried
// in among them).
double cashAtYearEnd(Demo& d, int empresa);

// The revenue of taxes and of the transfers of taxes collected in the
// exercise (gross of the FUNDEB's deduction): `tributos` the codes' prefix
// of the tax revenue ("111" the taxes, "11" every tax revenue).
double taxRevenue(Demo& d, const char* tributos);

// The same of the previous exercise, read from its database; the first
// exercise of the installation has none and answers its own.
double previousTaxRevenue(Demo& d, const char* tributos);

}  // namespace demo
