// The town hall's employer contribution to its own pension regime: each
// month it commits, liquidates and pays on the 20th, on its allocation
// 3.1.91.13, what it declares for the month (MORVA_CPP, regime 2, both
// payrolls: the file ContribuicaoPrevidenciariaPatronal.txt), by bank order
// to the fund, which collects it the same day on its revenue 1210.29.01 into
// its account. Nothing is drawn.

#include <QSqlQuery>

#include <cmath>

#include "demo.h"
#include "payments.h"
#include "steps.h"

namespace demo {

namespace {

constexpr int kRegimeProprio = 2;

const QString kHistoricoPatronal =
    QStringLiteral("Contribuição patronal ao regime próprio de previdência sobre a folha do mês");

// What the town hall declares as its employer contribution to the fund for
// `month`, in cents.
double declaredContribution(Demo& d, int month)
{
    QSqlQuery q = d.select(QStringLiteral("SELECT COALESCE(SUM(VLRECOLHIDO), 0) FROM MORVA_CPP WHERE EMPRESA = 1 "
                                          "AND TPREGIME = %1 AND MES = '%2'")
                               .arg(kRegimeProprio)
                               .arg(month, 2, 10, QLatin1Char('0')));
    return q.next() ? std::round(q.value(0).toDouble() * 100) / 100 : 0.0;
}

int employerContributionSheet(Demo& d)
{
    QSqlQuery q = d.select(QStringLiteral("SELECT FIRST 1 FICHA FROM DESDIS WHERE EMPRESA = 1 AND EXTRA = 'N' "
                                          "AND CATEC = '3.1.91.13.00' ORDER BY FICHA"));
    return q.next() ? q.value(0).toInt() : 0;
}

void payToTheFund(Demo& d, int ficha, const RevenueSheet& receita, const QDate& data, double valor)
{
    const int fundo = receita.empresa;
    const int codif = entitySupplier(fundo);
    const QString contaPrefeitura = d.mainAccount(1).conta;
    const QString contaFundo = d.mainAccount(fundo).conta;
    const int pkemp = d.next("PKEMP"), nempg = d.next("NEMPG"), ordpg = d.next("ORDPG");
    d.insert("DESPES", {{"PKEMP", pkemp}, {"NEMPG", nempg}, {"FICHA", ficha}, {"CODIF", codif}, {"DATAE", data},
                        {"VADEM", valor}, {"TPEM", "OR"}, {"CATEGORIA", "3"}, {"GRUPO", "1"}, {"MODALIDADE", "91"},
                        {"ELEMENTO", "13"}, {"DESDOBRO", "00"}, {"PRODU", kHistoricoPatronal}, {"VINGRUPO", "001"},
                        {"VINCODIGO", "000"}, {"CATEC", "3.1.91.13.00"}, {"SUBEM", 1}});
    d.insert("DESSUB", {{"PKEMP", pkemp}, {"NUMSUB", 1}, {"DOC", QStringLiteral("FOLHA %1").arg(data.toString("MM/yyyy"))},
                        {"VADEM", valor}, {"DATAE", data}, {"VAPAG", valor}, {"DTPAG", data}});
    const Payment pagamento{pkemp, nempg, 1, 1, codif, data, valor, contaPrefeitura, data};
    PaymentOrder ordem;
    ordem.ordpg = ordpg;
    ordem.data = data;
    ordem.valor = valor;
    insertPaymentOrder(d, pagamento, d.entity(fundo).nome, kHistoricoPatronal, ordem);
    d.insert("RECEIT", {{"NLANC", 0}, {"FICHA", receita.ficha}, {"DTLAN", data}, {"DTREC", data}, {"VAREC", valor},
                        {"HISTO", QStringLiteral("Contribuição patronal da Prefeitura - %1").arg(data.toString("MM/yyyy"))},
                        {"CONTA", contaFundo}});
    d.revenueBankMovement(contaFundo, data, valor, QStringLiteral("Receita arrecadada"));
}

}  // namespace

void buildEmployerContribution(Demo& d)
{
    const int ficha = employerContributionSheet(d);
    const RevenueSheet* receita = d.revenueRole(3, QStringLiteral("PATRONAL"));
    if (!ficha || !receita) {
        d.fail(QStringLiteral("a ficha da contribuição patronal ou a receita do fundo não existe"));
        return;
    }
    for (int month = 1; month <= 12; ++month) {
        const double valor = declaredContribution(d, month);
        if (valor > 0)
            payToTheFund(d, ficha, *receita, d.day(month, 20), valor);
    }
}

}  // namespace demo
