#pragma once
// The steps that fill a yearly database, in order. Each lives in the source
// file of its area.

namespace demo {

class Demo;

void buildEntities(Demo& d);        // entities.cpp: installation row, entities, settings
void buildBudget(Demo& d);          // budget.cpp: units, programmes, actions, sources, allocations, amendments
void buildRegistrations(Demo& d);   // registrations.cpp: agents, managers, orderers, technician, suppliers, debt
void buildEntitySuppliers(Demo& d);  // entity_suppliers.cpp: the entities as suppliers
void buildBanking(Demo& d);         // banking.cpp: banks, accounts, document kinds
void buildBudgetUpdates(Demo& d);   // budget_updates.cpp: registrations made in March
void buildRevenues(Demo& d);        // revenues.cpp: revenue codes, sheets, collections, deductions
void buildExpenses(Demo& d);        // expenses.cpp: commitments, liquidations, payments, withholdings, carried-over
void buildCarriedOver(Demo& d);     // carried_over.cpp: reversals and cash payments of carried-over commitments
void buildTransfers(Demo& d);       // banking.cpp: the days of the transfers between entities
void buildReversals(Demo& d);       // reversals.cpp: payment and liquidation reversals
void buildAccounting(Demo& d);      // accounting.cpp: court chart, diary, monthly trial balances
void buildOtherFundedDebt(Demo& d); // other_debt.cpp: other funded debt
void buildCop(Demo& d);             // cop.cpp: organs, expense categories, monthly forecasts, accounts inserted in the year, the suite's diary
void buildReportsNames(Demo& d);    // reports_names.cpp: TABPODER, TABORGAO, TABCATEC, TABACAO
void buildReportsDiary(Demo& d);    // reports_diary.cpp: CONDIA of the annexes, CHEQORD, TABFUNCAO, TABGRUPO
void buildCashAnnexes(Demo& d);     // cash_annexes.cpp: an order of three commitments, organs
void buildCreditOrders(Demo& d);    // cash_annexes.cpp: credit orders of the collections, transfer numbers
void buildCashAnnexTitles(Demo& d); // cash_annexes.cpp: account titles on the diary
void buildPaymentOrders(Demo& d);   // payment_orders.cpp: the commitments of each payment order
void buildReversedInstalments(Demo& d); // reversals.cpp: each instalment whose payment was reversed named by it
void buildRelationships(Demo& d);   // relationships.cpp: revenue and expense codes related and to relate
void buildLc101(Demo& d);           // lc101.cpp: link classes and revenue types of the LC 101 tables, a typed amount
void buildLicon(Demo& d);           // licon.cpp: modalities, products, tenders of each kind, contracts
void buildRestosMovements(Demo& d);  // tc217_annexes.cpp: the fund's carried-over commitments, SUS custeio and Fundeb 40 % sheets and movements
void buildRestosAnnexes(Demo& d);   // tc217_annexes.cpp: sub-functions, fund lines, annex XVI sources, sheet kinds, the fund's variations
void buildRegionalTables(Demo& d);  // regional_tables.cpp: address complements of suppliers
void buildCarriedOverExtra(Demo& d); // carried_over.cpp: December's withholdings committed, carried over and paid in January
void buildCarriedOverDues(Demo& d);  // carried_over.cpp: processed carried-over commitments paid first of the year's dues
void buildYearEnd(Demo& d);          // year_end.cpp: the previous exercise settles what it owes and makes what the exercise carries over
void buildConsignments(Demo& d);     // staff_contribution.cpp: the sheets of the own regime's withholdings
void buildEmployerContribution(Demo& d); // employer_contribution.cpp: the employer contributions to the INSS and the fund
void buildOwnRegimePayOver(Demo& d); // staff_contribution.cpp: the own regime's withholdings paid over to the fund
void buildContributionDeclarations(Demo& d); // contribution_declarations.cpp: MORVA_CPP, MORVA_CPS from the books
void checkContributionDeclarations(Demo& d); // contribution_check.cpp: the declarations against the books
void buildReconciliation(Demo& d);   // reconciliation.cpp: bank fees booked, outstanding cheques, the reconciliation items
void buildFundebSurplus(Demo& d);    // fundeb_surplus.cpp: the FUNDEB's leftover of the previous exercise spent by April
void buildCash(Demo& d);             // banking.cpp: the balances carried in, the transfers that fund the council and the fund, their returns
void buildInterest(Demo& d);         // interest.cpp: the interest of each account's balances, its forecast
void balanceBudget(Demo& d);         // budget.cpp: the reserve of contingency, what the forecasts leave
void buildSupplementaryCredits(Demo& d); // supplementary_credits.cpp: credits opened as the commitments need them
void buildBookOrder(Demo& d);        // book_order.cpp: the cash book and the diary numbered in date order
void buildChecks(Demo& d);           // checks.cpp: the rules the books keep, checked once every row is in

struct Step {
    const char* name;
    void (*build)(Demo&);
};

inline constexpr Step kDemoSteps[] = {
    {"entidades", buildEntities},         {"orcamento", buildBudget},
    {"cadastros", buildRegistrations},    {"entidades_fornecedores", buildEntitySuppliers},
    {"bancos", buildBanking},             {"alteracoes", buildBudgetUpdates},
    {"receitas", buildRevenues},          {"consignacoes", buildConsignments},
    {"despesas", buildExpenses},
    {"restos", buildCarriedOver},
    {"transferencias", buildTransfers},   {"estornos", buildReversals},
    {"divida", buildOtherFundedDebt},
    {"anexos_caixa", buildCashAnnexes},
    {"anexos_tc217_movimentos", buildRestosMovements},
    {"restos_processados", buildCarriedOverDues},
    {"encerramento", buildYearEnd},
    {"restos_extra", buildCarriedOverExtra},
    {"contribuicao_patronal", buildEmployerContribution},
    {"repasse_rpps", buildOwnRegimePayOver},
    {"declaracoes_contribuicao", buildContributionDeclarations},
    {"conciliacao", buildReconciliation},
    {"sobra_fundeb", buildFundebSurplus},
    {"caixa", buildCash},
    {"rendimentos", buildInterest},
    {"reserva", balanceBudget},
    {"ordens_credito", buildCreditOrders},
    {"creditos", buildSupplementaryCredits},
    {"contabilidade", buildAccounting},
    {"estornos_parcelas", buildReversedInstalments},
    {"ordens", buildPaymentOrders},
    {"cop", buildCop},
    {"diario_anexos", buildReportsDiary}, {"nomes_anexos", buildReportsNames},
    {"anexos_caixa_titulos", buildCashAnnexTitles},
    {"relacionamentos", buildRelationships},
    {"lc101", buildLc101},
    {"licon", buildLicon},
    {"anexos_tc217", buildRestosAnnexes},
    {"tabelas_regionais", buildRegionalTables},
    {"ordem_dos_livros", buildBookOrder},
    {"conferencias", buildChecks},
    {"conferencia_contribuicoes", checkContributionDeclarations},
};

}  // namespace demo
