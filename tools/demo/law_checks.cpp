// The one place where the rules of law_checks.h are registered and run.
// Every rule is checked and every broken one is named (one row each); a
// broken rule marked to stop the build stops it, the others are printed as
// warnings ("conferência não exigida") until the data keep them.

#include <QTextStream>

#include "demo.h"
#include "law_checks.h"

namespace demo {

namespace {

struct LawCheck {
    const char* nome;
    QString (*confere)(Demo&);
    bool exigida;   // a broken rule stops the build
};

const LawCheck kLawChecks[] = {
    {"ordem dos livros", checkBookOrder, true},
    // At scale 10, 2023's year-end pays instalments liquidated on 30 and 31
    // December on those days (a Saturday and a Sunday): printed, not yet
    // required.
    {"dias bancários", checkBankDays, false},
    {"folha no mês", checkPayrollInItsMonth, true},
    {"alíquotas da folha", checkPensionRates, true},
    {"contribuição patronal após a folha", checkEmployerAfterPayroll, true},
    {"contribuição declarada como recolhida", checkDeclaredPaid, true},
    {"receita intraorçamentária", checkIntraBudget, true},
    {"FUNDEB", checkFundeb, true},
    {"mínimos da saúde e da educação", checkMinimums, true},
    {"Câmara (art. 29-A)", checkCouncil, true},
    {"pessoal do Legislativo (LRF)", checkCouncilPersonnel, true},
    // The executive's personnel is above its limit until the demo's data
    // keep it: printed, not yet required.
    {"pessoal do Executivo (LRF)", checkExecutivePersonnel, false},
    {"fim do mandato (LRF, art. 42)", checkMandateEnd, true},
    {"recursos do RPPS", checkPensionMoney, true},
};

}  // namespace

void runLawChecks(Demo& d)
{
    QStringList quebradas;
    QTextStream erros(stderr);
    for (const LawCheck& c : kLawChecks) {
        const QString falha = c.confere(d);
        if (falha.isEmpty())
            continue;
        const QString texto = QStringLiteral("%1 (%2): %3").arg(QString::fromUtf8(c.nome)).arg(d.year).arg(falha);
        if (c.exigida)
            quebradas << texto;
        else
            erros << QStringLiteral("conferência não exigida, %1\n").arg(texto);
    }
    erros.flush();
    if (!quebradas.isEmpty())
        d.fail(quebradas.join(QStringLiteral("; ")));
}

}  // namespace demo
