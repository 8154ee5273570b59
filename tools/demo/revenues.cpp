#include <algorithm>
#include <cmath>

#include "calendar.h"
#include "demo.h"
#include "law_limits.h"
#include "payments.h"
#include "pension.h"
#include "steps.h"

namespace demo {

namespace {

// Revenue codes: classification levels (names only) and the codes that
// receive sheets.
struct CodeRow { const char* codre; const char* nome; const char* codTce; };
const CodeRow kCodes[] = {
    {"1000.00.00.00", "Receitas Correntes", nullptr},
    {"1100.00.00.00", "Impostos, Taxas e Contribuições de Melhoria", nullptr},
    {"1110.00.00.00", "Impostos", nullptr},
    {"1112.00.00.00", "Impostos sobre o Patrimônio e a Renda", nullptr},
    {"1112.50.01.00", "IPTU - Principal", "111250010"},
    {"1113.00.00.00", "Impostos sobre a Renda e Proventos de Qualquer Natureza", nullptr},
    {"1113.03.11.00", "Imposto sobre a Renda Retido na Fonte - Trabalho - Principal", "111303110"},
    {"1114.00.00.00", "Impostos sobre a Produção e a Circulação", nullptr},
    {"1114.51.11.00", "Imposto sobre Serviços de Qualquer Natureza - Principal", "111451110"},
    {"1200.00.00.00", "Contribuições", nullptr},
    {"1210.29.07.00", "Contribuição do Servidor Ativo ao RPPS", "121029070"},
    {"1300.00.00.00", "Receita Patrimonial", nullptr},
    {"1321.00.11.00", "Remuneração de Depósitos Bancários", "132100110"},
    {"1700.00.00.00", "Transferências Correntes", nullptr},
    {"1710.00.00.00", "Transferências da União", nullptr},
    {"1721.01.02.00", "Cota-Parte do Fundo de Participação dos Municípios", "172101020"},
    {"1724.01.00.00", "Transferências do FUNDEB", "172401000"},
    {"1713.50.00.00", "Transferências do SUS - Atenção Primária", "171350000"},
    {"1718.04.00.00", "Transferências de Recursos do FNAS", "171804000"},
    // Intra-budget: what an entity of the municipality's budget receives
    // from another (the town hall's employer contribution to the fund, an
    // expense of modality 91), apart from the current revenue, so that the
    // consolidated revenue and the current net revenue count it once.
    {"7000.00.00.00", "Receitas Correntes Intraorçamentárias", nullptr},
    {"7200.00.00.00", "Contribuições - Intraorçamentárias", nullptr},
    {"7210.00.00.00", "Contribuições Sociais - Intraorçamentárias", nullptr},
    {"7210.29.00.00", "Contribuição para o RPPS - Intraorçamentária", nullptr},
    {"7210.29.01.00", "Contribuição Patronal ao RPPS - Intraorçamentária", "721029010"},
    {"9000.00.00.00", "Deduções da Receita Corrente", nullptr},
    {"9510.17.21.01", "Dedução para o FUNDEB - FPM", "951017210"},
    // Intermediate levels of the codes above and of the annexes' own codes,
    // so every level of the revenue trial balance has its title.
    {"1112.50.00.00", "Imposto sobre a Propriedade Predial e Territorial Urbana", nullptr},
    {"1113.03.00.00", "Imposto sobre a Renda - Retido na Fonte", nullptr},
    {"1114.51.00.00", "Imposto sobre Serviços de Qualquer Natureza - ISSQN", nullptr},
    {"1321.00.00.00", "Remuneração de Depósitos Bancários", nullptr},
    {"1713.00.00.00", "Transferências de Recursos do Sistema Único de Saúde - SUS", nullptr},
    {"1718.00.00.00", "Transferências da União - Específicas de Municípios", nullptr},
    {"1718.03.00.00", "Transferências de Recursos do Sistema Único de Saúde - SUS", nullptr},
    {"1720.00.00.00", "Transferências Intergovernamentais", nullptr},
    {"1721.00.00.00", "Transferências da União", nullptr},
    {"1721.01.00.00", "Participação na Receita da União", nullptr},
    {"1724.00.00.00", "Transferências Multigovernamentais", nullptr},
    {"1750.00.00.00", "Transferências Multigovernamentais", nullptr},
    {"1758.00.00.00", "Transferências Multigovernamentais Específicas de Municípios", nullptr},
    {"1758.01.00.00", "Transferências de Recursos do FUNDEB", nullptr},
    {"9500.00.00.00", "Deduções da Receita para a Formação do FUNDEB", nullptr},
    {"9510.00.00.00", "Deduções da Receita Corrente para a Formação do FUNDEB", nullptr},
    {"9510.17.00.00", "Transferências Correntes", nullptr},
    {"9510.17.21.00", "Transferências da União", nullptr},
};

// Sheets: code, entity, extra, forecast (at scale 1), role, source. The
// budget is what a town of this size collects: its taxes, the transfers of
// the Union and the State, the FUNDEB's and the SUS's, the fund's
// contributions; the reserve of contingency takes what the forecasts leave
// of the allocations (balanceBudget, budget.cpp). The fund's employer
// contribution ("PATRONAL") is what the town hall's allocation for it pays
// (employer_contribution.cpp), its servants' contributions ("RPPS") what the
// town hall withholds for it and pays over (staff_contribution.cpp), the
// income tax ("IRRF", the classification's 1113.03.1.1, the municipality's
// revenue: CF art. 158, I) what the payroll's payments of each entity with
// staff withhold: each forecast from the payroll (forecastOf). The ISS (the
// classification's 1114.51.1.1) is what the town's service providers pay
// each month and what the town hall's payments withhold. The interest on
// deposits ("RENDIMENTOS", 1321.00.1.1) is collected, and forecast, by the
// source whose money earns it, in that source's accounts (interest.cpp).
struct RevenueSheetRow { const char* codre; int empresa; bool extra; double previsao; const char* papel; const char* fonro; };
const RevenueSheetRow kRevenueSheets[] = {
    {"1112.50.01.00", 1, false, 420000, "", "15000000"},
    {"1114.51.11.00", 1, false, 800000, "ISS", "15000000"},
    {"1113.03.11.00", 1, false, 0, "IRRF", "15000000"},
    {"1321.00.11.00", 1, false, 0, "RENDIMENTOS", "15000000"},
    {"1721.01.02.00", 1, false, 14200000, "FPM", "15000000"},
    {"1724.01.00.00", 1, false, 7900000, "", "15400000"},
    {"1713.50.00.00", 1, false, 4100000, "", "16000000"},
    {"9510.17.21.01", 1, false, -2840000, "DEDUCAO", "15400000"},
    {"1210.29.07.00", 3, false, 0, "RPPS", "18000000"},
    {"1321.00.11.00", 3, false, 0, "RENDIMENTOS", "18000000"},
    // Extra-budgetary: social-security withholdings held for the INSS.
    {"2188.01.01.00", 1, true, 0, "INSS", "15000000"},
    {"2188.01.01.00", 2, true, 0, "INSS", "15000000"},
    {"7210.29.01.00", 3, false, 0, "PATRONAL", "18000000"},
    // The income tax the fund withholds from the benefits it pays.
    {"1113.03.11.00", 3, false, 230000, "IRRF", "15000000"},
    // The FNAS's transfers, fund to fund, which pay the social assistance's
    // allocations (source 104).
    {"1718.04.00.00", 1, false, 600000, "FNAS", "16600000"},
    // The income tax the council withholds from its payroll.
    {"1113.03.11.00", 2, false, 0, "IRRF", "15000000"},
    // The interest of the money kept apart: the FUNDEB's, the SUS's, the FNAS's.
    {"1321.00.11.00", 1, false, 0, "RENDIMENTOS", "15400000"},
    {"1321.00.11.00", 1, false, 0, "RENDIMENTOS", "16000000"},
    {"1321.00.11.00", 1, false, 0, "RENDIMENTOS", "16600000"},
};

// The forecast of a sheet: the fund's contributions ("RPPS" its servants',
// "PATRONAL" the employer's) what the payroll of the entities whose staff
// belong to its regime gives it (pension.h); the income tax of an entity
// with staff what its payroll's payments withhold of the most the payroll
// commits, rounded up to the thousand (the fund's, withheld from the
// benefits, the table's); the interest none yet (interest.cpp forecasts it
// once the accounts are open); the others the table's.
double forecastOf(const Demo& d, const RevenueSheetRow& s)
{
    const bool patronal = QLatin1String(s.papel) == QLatin1String("PATRONAL");
    if (QLatin1String(s.papel) == QLatin1String("IRRF") && staffOf(d.entity(s.empresa).tipo))
        return std::ceil(payrollMost(s.empresa) * kIrrfDaFolha / 1000) * 1000 * d.scale;
    if (!patronal && QLatin1String(s.papel) != QLatin1String("RPPS"))
        return s.previsao * d.scale;
    double total = 0;
    for (const Entity& e : d.entities)
        total += contributionForecast(e.empresa, e.tipo, kRegimeProprio, patronal);
    return total * d.scale;
}

void buildCodes(Demo& d)
{
    for (const CodeRow& c : kCodes)
        d.insert("RECTAB", {{"CODRE", c.codre}, {"NOMRE", QString::fromUtf8(c.nome)},
                            {"COD_TCE", c.codTce ? QVariant(c.codTce) : QVariant()}, {"VALIDO", "S"},
                            {"CODRE_ORIGEM", c.codTce ? QVariant(QString::fromLatin1(c.codTce) + "00") : QVariant()},
                            {"CODRENUMERO", Demo::digits(QString::fromLatin1(c.codre))}});
    d.insert("RECTAB", {{"CODRE", "2188.01.01.00"}, {"NOMRE", QStringLiteral("INSS Retido de Terceiros")},
                        {"VALIDO", "S"}, {"CODRENUMERO", "2188010100"}});
}

void buildRevenueSheets(Demo& d)
{
    int ficha = 0;
    int extra = 0;
    for (const RevenueSheetRow& s : kRevenueSheets) {
        ++ficha;
        const QString papel = QString::fromLatin1(s.papel);
        const double previsao = forecastOf(d, s);
        const QString fonro = QString::fromLatin1(s.fonro);
        const QString vingrupo = fonro == "15400000" ? "101" : fonro == "16000000" ? "102"
                               : fonro == "18000000" ? "103" : fonro == "16600000" ? "104" : "001";
        const RevenueSheet sheet{ficha, s.empresa, s.codre, s.extra, previsao, papel, vingrupo};
        d.revenueSheets.append(sheet);
        QVariant fichaExtra;
        if (s.extra) {
            ++extra;
            fichaExtra = extra;
            // Each extra account continues the same account of the previous
            // exercise (EXTRA_ANT). Planted finding: the first extra account
            // has no STN source.
            d.insert("EXTRA", {{"EXTRA", extra}, {"EMPRESA", s.empresa}, {"BALCO_TCE", "218810101"},
                               {"BALCO", "321801"}, {"FONRO", s.fonro}, {"VINGRUPO", "001"}, {"VINCODIGO", "000"},
                               {"FONINDUSO", "1"}, {"FONGRUPO", QString(s.fonro) == "15000000" ? "1" : "2"},
                               {"FONCODIGO", QString(s.fonro).left(3)}, {"EXTRA_ANT", extra},
                               {"FONTE_STN", extra == 1 ? QVariant() : QVariant(Demo::fonteStn(QString::fromLatin1(s.fonro)))}});
        }
        d.insert("RECDIS", {{"FICHA", ficha}, {"EMPRESA", s.empresa}, {"CODRE", s.codre}, {"EXTRA", s.extra ? "S" : "N"},
                            {"BALCO", s.extra ? QVariant("321801") : QVariant()},
                            {"COD_TCE", s.extra ? QVariant("10000069") : QVariant()},
                            {"EXP_TCE", s.extra ? "S" : "N"}, {"FICHA_EXTRA", fichaExtra}, {"FONRO", s.fonro},
                            {"VINGRUPO", vingrupo},
                            {"VINCODIGO", "000"}, {"TIPO", s.empresa == 3 ? "PR" : "OD"}, {"TOTOR", sheet.previsao},
                            {"FONGRUPO", QString(s.fonro) == "15000000" ? "1" : "2"}, {"FONCODIGO", QString(s.fonro).left(3)},
                            {"FONINDUSO", "1"}, {"FONTE_STN", Demo::fonteStn(QString::fromLatin1(s.fonro))},
                            {"PREV", sheet.papel == "RPPS" ? "S" : "N"},
                            {"INSS", sheet.papel == "INSS" ? "S" : "N"}, {"IRRF", sheet.papel == "IRRF" ? "S" : "N"},
                            {"ISSQN", sheet.papel == "ISS" ? "S" : "N"}});
        if (!s.extra)
            // Planted finding: the first sheet's variation control differs
            // between the budget and the accounts.
            d.insert("RECORC", {{"FICHA", ficha}, {"CODRE", s.codre}, {"FONRO", s.fonro}, {"FONINDUSO", "1"},
                                {"FONCODIGO", QString(s.fonro).left(3)}, {"FONTE_STN", Demo::fonteStn(QString::fromLatin1(s.fonro))},
                                {"CONTR_VARIACAO", ficha == 1 ? QVariant("S") : QVariant()}});
    }
    // The FUNDEB deduction of the FPM (its share of the forecast).
    const RevenueSheet* fpm = d.revenueRole(1, "FPM");
    d.insert("RECORC_DEDUCOES", {{"FICHA", fpm->ficha}, {"CODRE_REF", "9510.17.21.01.00"}, {"CODRE", "1721.01.02.00"},
                                 {"COD_TCE", "951017210"}, {"VALOR", fpm->previsao * kFundebDeduction}});
}

// The month's share of sheet `r` in one entry on the month's first bank day
// from day `dia`, into the account that collects it: a twelfth of the
// forecast (the rest in December). It draws nothing, so the other
// collections draw what they drew without it.
void collectTwelfth(Demo& d, const RevenueSheet& r, int month, int dia)
{
    const double parcela = std::round(r.previsao / 12 * 100) / 100;
    const double valor = month == 12 ? std::round((r.previsao - 11 * parcela) * 100) / 100 : parcela;
    const QString conta = d.collectingAccount(r).conta;
    const QDate data = bankDayFrom(d.day(month, dia));
    d.insert("RECEIT", {{"NLANC", 0}, {"FICHA", r.ficha}, {"DTLAN", data}, {"DTREC", data}, {"VAREC", valor},
                        {"HISTO", QStringLiteral("Arrecadação de %1").arg(r.codre)}, {"CONTA", conta}});
    d.revenueBankMovement(conta, data, valor, QStringLiteral("Receita arrecadada"));
}

// The sheets collected a twelfth a month (collectTwelfth), on their day:
// the FNAS's transfers, fund to fund, into the social assistance's own
// account; the ISS the town's service providers pay by the 10th (what the
// town hall's payments withhold comes with them, expenses.cpp).
struct TwelfthRow { const char* papel; int dia; };
const TwelfthRow kTwelfths[] = {{"FNAS", 2}, {"ISS", 10}};

const TwelfthRow* twelfthOf(const RevenueSheet& r)
{
    for (const TwelfthRow& t : kTwelfths)
        if (r.papel == QLatin1String(t.papel))
            return &t;
    return nullptr;
}

// The FUNDEB's deduction of one revenue sheet in one month, entry by entry
// (a collection, an annulment negative): what the month has deducted after
// each entry is its share of what the month collected so far net of its
// annulments, to the cent; an annulment gives back its part.
class FundebDeduction {
public:
    // What the entry of `valor` deducts (negative: gives back).
    double next(double valor)
    {
        m_receita = cents(m_receita + valor);
        const double devido = cents(m_receita * kFundebDeduction);
        const double deduz = cents(devido - m_deduzido);
        m_deduzido = devido;
        return deduz;
    }

private:
    double m_receita = 0, m_deduzido = 0;
};

// The share of each FPM entry the FPM's account keeps: what the payroll it
// pays (the town hall's of its general money, payrollAccount) asks of the
// FPM's forecast net of its deduction, rounded up to the 5 %. The treasury
// moves the rest to the movement account the day the entry arrives, which
// pays the other expenses of the general money.
double fpmKept(const Demo& d, const RevenueSheet& fpm)
{
    const QString conta = d.collectingAccount(fpm).conta;
    double folha = 0;
    for (const Sheet& s : d.sheets)
        if (s.empresa == fpm.empresa && s.natureza == kNaturezaFolha && d.payrollAccount(s.empresa, s.vingrupo).conta == conta)
            folha += s.dotacao * kPayrollMostShare;
    const double liquido = fpm.previsao * (1 - kFundebDeduction);
    return liquido > 0 ? std::min(1.0, std::ceil(folha / liquido * 20) / 20) : 1.0;
}

// Moves `valor` from account `de` to account `para` of the same entity on
// `data`: both bank movements.
void moveBetweenAccounts(Demo& d, const QString& de, const QString& para, const QDate& data, double valor)
{
    d.insert("ORDCAI", {{"REG", 0}, {"CONTA", de}, {"DTLAN", data}, {"CREDI", 0.0}, {"DEBIT", valor}, {"CONTAD", 1},
                        {"NOME", QStringLiteral("Transferência para a conta %1").arg(para)}});
    d.insert("ORDCAI", {{"REG", 0}, {"CONTA", para}, {"DTLAN", data}, {"CREDI", valor}, {"DEBIT", 0.0}, {"CONTAD", 1},
                        {"NOME", QStringLiteral("Transferência da conta %1").arg(de)}});
}

// Monthly collections of every budget sheet (positive, now and then an
// annulment refunded), the FUNDEB deduction of the FPM's entries, and the
// movement in the entity's bank account: the FPM arrives there net of the
// deduction, as the Treasury credits it (an annulment refunded net of the
// deduction given back), and what its account does not keep of it goes on
// to the movement account (fpmKept); the FUNDEB's, the SUS's and the FNAS's
// revenue in their own accounts.
void buildCollections(Demo& d)
{
    const RevenueSheet* deducao = d.revenueRole(1, "DEDUCAO");
    const double guardado = fpmKept(d, *d.revenueRole(1, "FPM"));
    for (int month = 1; month <= 12; ++month) {
        for (const RevenueSheet& r : d.revenueSheets) {
            // Withholdings come with the payments (expenses.cpp), the
            // fund's contributions with the town hall's payments to it.
            // The interest comes with the balances (interest.cpp).
            if (r.extra || r.papel == "DEDUCAO" || r.papel == "IRRF" || r.papel == "PATRONAL" || r.papel == "RPPS"
                || r.papel == "RENDIMENTOS")
                continue;
            if (const TwelfthRow* t = twelfthOf(r)) {
                collectTwelfth(d, r, month, t->dia);
                continue;
            }
            FundebDeduction fundeb;
            // One entry of the sheet (a collection, or an annulment refunded
            // with a negative `valor`) on `data` into `conta`, with its
            // deduction.
            const auto entry = [&](const QDate& data, double valor, const QString& conta, const QString& historico) {
                d.insert("RECEIT", {{"NLANC", 0}, {"FICHA", r.ficha}, {"DTLAN", data}, {"DTREC", data}, {"VAREC", valor},
                                    {"HISTO", historico}, {"CONTA", conta}});
                const double deduzido = r.papel == "FPM" ? fundeb.next(valor) : 0.0;
                d.revenueBankMovement(conta, data, cents(valor - deduzido), valor < 0 ? historico
                                                                                     : QStringLiteral("Receita arrecadada"));
                if (r.papel != "FPM")
                    return;
                d.insert("RECEIT", {{"NLANC", 0}, {"FICHA", deducao->ficha}, {"FICHADEDUZ", r.ficha}, {"DTLAN", data},
                                    {"DTREC", data}, {"VAREC", -deduzido},
                                    {"HISTO", deduzido < 0 ? QStringLiteral("Estorno da dedução para formação do FUNDEB")
                                                           : QStringLiteral("Dedução para formação do FUNDEB")},
                                    {"CONTA", conta}});
                if (valor > 0)
                    moveBetweenAccounts(d, conta, d.mainAccount(r.empresa).conta, data,
                                        cents((valor - deduzido) * (1 - guardado)));
            };
            const int entries = r.papel == "FPM" ? 3 : d.between(1, 2) * d.scale;
            const double parcela = r.previsao / 12.0 / entries;
            for (int i = 0; i < entries; ++i) {
                // The shares of a source with an account of its own (the
                // FUNDEB's, the SUS's) come in the month's first days, before
                // the payroll they pay (expenses.cpp).
                const BankAccount& conta = d.collectingAccount(r);
                const QDate data = bankDayIn(!conta.vingrupo.isEmpty() ? d.randomDay(month, 2, 5)
                                                                       : d.randomDay(month, 2 + i * 9, 9 + i * 9));
                const double valor = std::round(parcela * (0.9 + d.between(0, 20) / 100.0) * 100) / 100;
                entry(data, valor, conta.conta, QStringLiteral("Arrecadação de %1").arg(r.codre));
            }
            if (d.chance(8)) {
                const QDate data = bankDayIn(d.randomDay(month, 20, 28));
                const double anulado = d.amount(50, 900);
                entry(data, -anulado, d.collectingAccount(r).conta, QStringLiteral("Anulação de receita - restituição"));
            }
        }
    }
}

}  // namespace

void buildRevenues(Demo& d)
{
    buildCodes(d);
    buildRevenueSheets(d);
    buildCollections(d);
}

}  // namespace demo
