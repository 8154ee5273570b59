// The employer contributions of each entity with staff: each month, on the
// share of the payroll it committed for the month that belongs to each
// regime (pension.h), it commits, liquidates and pays on the 20th the
// regime's employer rate of it: to the INSS on its allocation 3.1.90.13,
// to the fund on its allocation 3.1.91.13 (the fund collects it the same
// day on its intra-budget revenue 7210.29.01 into its account). What is committed and
// paid is what the entity declares (contribution_declarations.cpp).
// Everything is read from the books; nothing is drawn.

#include <QSqlQuery>

#include "calendar.h"
#include "contribution_payment.h"
#include "demo.h"
#include "pension.h"
#include "steps.h"

namespace demo {

namespace {

const QString kHistoricoGeral =
    QStringLiteral("Contribuição patronal ao regime geral de previdência (INSS) sobre a folha do mês");
const QString kHistoricoProprio =
    QStringLiteral("Contribuição patronal ao regime próprio de previdência sobre a folha do mês");

// The entity's allocation of the employer contribution of nature `natureza`.
int allocation(Demo& d, int empresa, const char* natureza)
{
    QSqlQuery q = d.select(QStringLiteral("SELECT FIRST 1 FICHA FROM DESDIS WHERE EMPRESA = %1 AND EXTRA = 'N' "
                                          "AND CATEC = '%2.00' ORDER BY FICHA")
                               .arg(empresa)
                               .arg(QLatin1String(natureza)));
    return q.next() ? q.value(0).toInt() : 0;
}

// The creditor of a regime's employer contribution: the INSS, or the fund,
// which collects it.
struct Creditor {
    int codif;
    QString nome;
    const RevenueSheet* receita;
};

Creditor creditorOf(Demo& d, const Regime& regime)
{
    if (regime.codigo == kRegimeGeral) {
        const Supplier& inss = d.suppliers.at(12);
        return {inss.codif, inss.nome, nullptr};
    }
    const Entity* fundo = fundEntity(d);
    if (!fundo)
        return {0, {}, nullptr};
    return {entitySupplier(fundo->empresa), fundo->nome, d.revenueRole(fundo->empresa, QStringLiteral("PATRONAL"))};
}

void payRegime(Demo& d, const Entity& e, const Regime& regime, const std::map<int, PensionMonth>& meses)
{
    const int ficha = allocation(d, e.empresa, regime.natureza);
    const Creditor credor = creditorOf(d, regime);
    if (!ficha || !credor.codif || (regime.codigo == kRegimeProprio && !credor.receita)) {
        d.fail(QStringLiteral("a ficha %1 da entidade %2 ou o credor da contribuição patronal não existe")
                   .arg(QLatin1String(regime.natureza))
                   .arg(e.empresa));
        return;
    }
    const bool geral = regime.codigo == kRegimeGeral;
    for (const auto& [mes, livro] : meses) {
        const double valor = cents(splitPayroll(e.tipo, livro.folha).of(regime.codigo) * regime.patronal);
        if (valor <= 0)
            continue;
        const QDate data = bankDayFrom(d.day(mes, 20));
        const QString competencia = data.toString(QStringLiteral("MM/yyyy"));
        payContribution(d, {e.empresa, ficha, QString::fromLatin1(regime.natureza), credor.codif, credor.nome, data,
                            valor, geral ? kHistoricoGeral : kHistoricoProprio,
                            QStringLiteral("FOLHA %1").arg(competencia), credor.receita,
                            QStringLiteral("Contribuição patronal da %1 - %2").arg(e.sigla, competencia)});
    }
}

}  // namespace

void buildEmployerContribution(Demo& d)
{
    const PensionBooks livros = readPensionBooks(d);
    for (const Entity& e : d.entities) {
        const auto meses = livros.find(e.empresa);
        if (!staffOf(e.tipo) || meses == livros.end())
            continue;
        for (const Regime& regime : kRegimes)
            if (regimeShare(e.tipo, regime.codigo) > 0)
                payRegime(d, e, regime, meses->second);
    }
}

}  // namespace demo
