// The one place where the rules of law_checks.h are registered and run.
// Every rule is checked and every broken one is named (one row each); any
// broken rule stops the build.

#include "demo.h"
#include "law_checks.h"

namespace demo {

namespace {

// One registered rule: `nome` labels its failure, and `confere` runs it, returning the broken row
// or an empty string.
struct LawCheck {
    const char* nome;
    QString (*confere)(Demo&);
};

// runLawChecks runs exactly the entries listed here, in this order, so a check declared in
// law_checks.h but absent here never runs.
const LawCheck kLawChecks[] = {
    {"ordem dos livros", checkBookOrder},
    {"dias bancários", checkBankDays},
    {"lançamentos de caixa do diário em dias bancários", checkCashDiaryDays},
    {"empenhos e liquidações em dias úteis", checkWorkingDays},
    {"folha no mês", checkPayrollInItsMonth},
    {"alíquotas da folha", checkPensionRates},
    {"contribuição patronal após a folha", checkEmployerAfterPayroll},
    {"contribuição declarada como recolhida", checkDeclaredPaid},
    {"receita intraorçamentária", checkIntraBudget},
    {"FUNDEB", checkFundeb},
    {"dedução para o FUNDEB", checkFundebDeduction},
    {"sobra do FUNDEB empenhada até abril", checkFundebLeftoverSpent},
    {"saldo do FUNDEB no fim do exercício", checkFundebYearEnd},
    {"mínimos da saúde e da educação", checkMinimums},
    {"Câmara (art. 29-A)", checkCouncil},
    {"sobra dos duodécimos da Câmara (art. 168, § 2º)", checkCouncilReturn},
    {"pessoal do Legislativo (LRF)", checkCouncilPersonnel},
    {"pessoal do Executivo (LRF)", checkExecutivePersonnel},
    {"fim do mandato (LRF, art. 42)", checkMandateEnd},
    {"recursos do RPPS", checkPensionMoney},
    {"taxa de administração do RPPS", checkPensionAdministration},
    {"conciliação bancária dos livros", checkReconciliation},
    {"caixa do PCASP igual ao livro caixa", checkCourtCash},
    {"resultado patrimonial do RPPS", checkFundResult},
    {"tipos das retenções", checkWithholdingKinds},
    {"rendimentos das aplicações", checkInterest},
    {"dotações da Câmara (art. 29-A)", checkCouncilBudget},
    {"decretos só onde os empenhos pedem", checkDecreesWhereNeeded},
    {"decretos dentro da fonte", checkDecreesWithinSource},
    {"decretos em dias úteis", checkDecreesOnWorkingDays},
    {"estornos de pagamento nomeiam o pagamento", checkPaymentReversalNames},
};

}  // namespace

void runLawChecks(Demo& d)
{
    QStringList quebradas;
    // Every check runs even after an earlier one fails, so a single build reports all broken
    // rules, each as "<nome> (<year>): <falha>".
    for (const LawCheck& c : kLawChecks)
        if (const QString falha = c.confere(d); !falha.isEmpty())
            quebradas << QStringLiteral("%1 (%2): %3").arg(QString::fromUtf8(c.nome)).arg(d.year).arg(falha);
    // All failures go to one d.fail call joined by "; "; nothing is failed when every check
    // returns empty.
    if (!quebradas.isEmpty())
        d.fail(quebradas.join(QStringLiteral("; ")));
}

}  // namespace demo
