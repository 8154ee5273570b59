#include <algorithm>
#include <map>

#include "calendar.h"
#include "demo.h"
#include "payments.h"
#include "pension.h"
#include "steps.h"

namespace demo {

namespace {

const char* const kModalidades[] = {"PREGÃO ELETRÔNICO", "DISPENSA DE LICITAÇÃO", "INEXIGIBILIDADE",
                                    "CONCORRÊNCIA", "TOMADA DE PREÇOS", "CONVITE"};

QString description(const QString& natureza)
{
    if (natureza.startsWith("3.1.90.01") || natureza.startsWith("3.1.90.03"))
        return QStringLiteral("Pagamento de aposentadorias e pensões dos servidores inativos do mês");
    if (natureza.startsWith("3.1"))
        return QStringLiteral("Folha de pagamento dos servidores - vencimentos e vantagens");
    if (natureza.startsWith("3.3.90.30"))
        return QStringLiteral("Aquisição de material de consumo: expediente, limpeza e gêneros alimentícios");
    if (natureza.startsWith("3.3.90.32"))
        return QStringLiteral("Aquisição de cestas básicas para distribuição gratuita às famílias");
    if (natureza.startsWith("3.3.90.36"))
        return QStringLiteral("Serviços prestados por pessoa física: manutenção e conservação");
    if (natureza.startsWith("3.3.90.39"))
        return QStringLiteral("Serviços de terceiros - pessoa jurídica: locação, energia e informática");
    if (natureza.startsWith("4.4.90.51"))
        return QStringLiteral("Execução de obra: ampliação de escola e pavimentação em paralelepípedo");
    if (natureza.startsWith("4.4.90.52"))
        return QStringLiteral("Aquisição de equipamentos e material permanente para as secretarias");
    return QStringLiteral("Amortização de parcelamento de dívida previdenciária com o INSS");
}

class Expenses {
public:
    explicit Expenses(Demo& d) : d(d) {}

    void commitments();
    void carriedOver();
    void extraBudgetary();

private:
    // What the year commits of an allocation other than pay, and in how
    // many commitments.
    struct Plan { double resta; int vezes; };
    Plan planOf(const Sheet& s);
    void commitOnSheet(const Sheet& s, int month, Plan& plano);
    // Inserts a commitment; a reinforcement or reversal names the
    // commitment it changes (`original`) and keeps its number.
    struct Made { int pkemp; int nempg; QDate data; };
    Made commit(const Sheet& s, const Supplier& f, const QDate& data, double valor, const QString& tpem,
                int ficha, const QString& restoAno, const Made* original = nullptr);
    void liquidateAndPay(const Made& empenho, const Sheet& s, const Supplier& f, double total, const QDate& from,
                         bool liquidatedBefore);
    // Returns the date of the payment that stands.
    QDate pay(const Payment& p, const Supplier& f, const QString& natureza);
    void pay(const Sheet& s, int month, PayrollWithholding& folha);
    const Supplier& supplierFor(const Sheet& s);

    Demo& d;
    InssRetido m_inssRetido;
};

// The company whose service contracts the carried-over withholdings come of.
constexpr int kServiceCompany = 7;

// The first of `sheets` for services of companies (3.3.90.39); null when none.
const Sheet* serviceSheet(const QList<Sheet>& sheets)
{
    for (const Sheet& s : sheets)
        if (s.natureza.startsWith(QLatin1String("3.3.90.39")))
            return &s;
    return nullptr;
}

const Supplier& Expenses::supplierFor(const Sheet& s)
{
    if (s.pessoal())
        return d.suppliers.at(0);
    if (s.natureza.startsWith("4.6"))
        return d.suppliers.at(12);
    if (s.natureza.startsWith("3.3.90.36"))
        return d.suppliers.at(d.between(8, 10));
    return d.suppliers.at(d.chance(90) ? d.between(1, 7) : d.between(11, 13));
}

Expenses::Made Expenses::commit(const Sheet& s, const Supplier& f, const QDate& data, double valor,
                                const QString& tpem, int ficha, const QString& restoAno, const Made* original)
{
    const int pkemp = d.next("PKEMP");
    const int nempg = original ? original->nempg : d.next(restoAno.isEmpty() ? "NEMPG" : "NEMPG_RESTO");
    const QStringList parts = s.natureza.split('.');
    const bool obra = s.natureza.startsWith("4.4.90.51");
    const QString licit = s.pessoal() ? QString() : QString::fromUtf8(kModalidades[d.between(0, 5)]);
    const QString anoProc = QString::number(data.year()).right(2);
    d.insert("DESPES",
             {{"PKEMP", pkemp}, {"NEMPG", nempg}, {"FICHA", ficha}, {"CODIF", f.codif}, {"DATAE", data},
              {"VADEM", valor}, {"TPEM", tpem}, {"CATEGORIA", parts.value(0)}, {"GRUPO", parts.value(1)},
              {"MODALIDADE", parts.value(2)}, {"ELEMENTO", parts.value(3)},
              {"DESDOBRO", s.pessoal() ? "03" : "00"}, {"LICIT", licit},
              {"PROCLIC", licit.isEmpty() ? QVariant() : QVariant(QStringLiteral("%1/%2").arg(d.between(1, 60)).arg(anoProc))},
              {"PRODU", description(s.natureza)}, {"CODOBRA", obra ? QVariant(d.between(1, 2)) : QVariant()},
              {"CODLO_ANT", restoAno.isEmpty() ? QVariant() : QVariant(s.codlo)},
              {"CFPRO_ANT", restoAno.isEmpty() ? QVariant()
                                               : QVariant(QStringLiteral("%1.%2.%3.%4").arg(s.funcao, s.subfuncao, s.programa, s.projativ))},
              {"CATEC_ANT", restoAno.isEmpty() ? QVariant() : QVariant(s.natureza + ".00")},
              {"ANO_RESTO", restoAno.isEmpty() ? QVariant() : QVariant(restoAno)},
              {"VINGRUPO", s.vingrupo}, {"VINCODIGO", "000"}, {"CATEC", s.natureza + ".00"},
              {"PKEMPA", original ? QVariant(original->pkemp) : QVariant()},
              {"REFORCO", original && valor > 0 ? QVariant("S") : QVariant()},
              {"SUBEM", 1}, {"CONTRATO", obra ? QVariant(QStringLiteral("%1/%2").arg(d.between(1, 40), 4, 10, QChar('0')).arg(anoProc)) : QVariant()}});
    return {pkemp, nempg, data};
}

// Instalments of a commitment made on sheet `s`: liquidated some days after
// `from` and paid some days later, now and then not by the year's end; or,
// for processed carried-over commitments, liquidated in the previous
// December and paid in the month of `from`; from the account of the sheet's
// source; now and then a liquidation reversal.
void Expenses::liquidateAndPay(const Made& empenho, const Sheet& s, const Supplier& f, double total,
                               const QDate& from, bool liquidatedBefore)
{
    const int pkemp = empenho.pkemp;
    const int empresa = s.empresa;
    const QString& natureza = s.natureza;
    const int parcelas = (natureza.startsWith("3.1") || total < 5000) ? 1 : d.between(1, 2);
    double restante = total;
    int numsub = 0;
    for (int i = 0; i < parcelas && restante > 0.01; ++i) {
        const double valor = i + 1 == parcelas ? restante : std::round(restante * 50) / 100;
        restante = std::round((restante - valor) * 100) / 100;
        const QDate dia = liquidatedBefore ? QDate(d.year - 1, 12, d.between(1, 28))
                                           : from.addDays(d.between(0, 12) + i * 20);
        if (dia > d.lastDay())
            break;
        // Liquidated on a working day of its month (in the previous
        // exercise too), so that the payment after it (the year's end's too)
        // can fall on a bank day.
        const QDate liquidacao = bankDayIn(dia);
        const int instalment = ++numsub;
        double aPagar = valor;
        // The day from which the instalment's liquidation stands as it is
        // paid: a reversal comes before any payment of it.
        QDate liquidado = liquidacao;
        QDate pagamento = (liquidatedBefore ? d.day(from.month(), d.between(2, 20)) : liquidacao.addDays(d.between(1, 10)));
        if (d.chance(5)) {
            const double estorno = std::round(valor * 10) / 100;
            const QDate data = bankDayFrom(liquidatedBefore ? d.day(1, 10) : liquidacao.addDays(1));
            if (data <= d.lastDay()) {
                d.insert("DESSUB", {{"PKEMP", pkemp}, {"NUMSUB", ++numsub}, {"NUMSUBA", instalment},
                                    {"DOC", QStringLiteral("EST %1").arg(pkemp)}, {"VADEM", -estorno}, {"DATAE", data}});
                aPagar = std::round((valor - estorno) * 100) / 100;
                liquidado = data;
            }
        }
        if (pagamento < liquidado)
            pagamento = liquidado;
        pagamento = bankDayFrom(pagamento);   // the banks' day
        const bool paga = pagamento <= d.lastDay() && (liquidatedBefore || d.chance(92));
        // The instalment is paid on the day of the payment that stands.
        const QString documento = QStringLiteral("NF %1").arg(d.between(100, 99999));
        const QDate pago = paga ? pay({pkemp, empenho.nempg, instalment, empresa, f.codif, pagamento, aPagar,
                                       d.sourceAccount(empresa, s.vingrupo).conta, liquidado},
                                      f, natureza)
                                : QDate();
        d.insert("DESSUB", {{"PKEMP", pkemp}, {"NUMSUB", instalment}, {"DOC", documento}, {"VADEM", valor},
                            {"DATAE", liquidacao}, {"VAPAG", paga ? QVariant(aPagar) : QVariant()},
                            {"DTPAG", paga ? QVariant(pago) : QVariant()}});
    }
}

QDate Expenses::pay(const Payment& p, const Supplier& f, const QString& natureza)
{
    return payInstalment(d, p, f, natureza, description(natureza), m_inssRetido);
}

// The month's pay of a personnel allocation (the payroll, the fund's
// benefits): committed on the month's first bank day for what the month
// owes (a twelfth of the year's allocation, 95 % to 100 % of it: pension.h's
// kPayrollMostShare), liquidated in full after the month's first days (when
// the FUNDEB's shares are in) and paid before the 20th, when the employer
// contribution
// on it is paid (employer_contribution.cpp); the payroll's payments
// withhold each regime's rate of the month's payroll (`folha`).
void Expenses::pay(const Sheet& s, int month, PayrollWithholding& folha)
{
    const Supplier& f = d.suppliers.at(0);
    const QDate data = bankDayFrom(d.day(month, month == 1 ? 2 : 1));
    const double valor = cents(s.dotacao / 12 * d.between(95, int(kPayrollMostShare * 100)) / 100);
    const Made empenho = commit(s, f, data, valor, QStringLiteral("ES"), s.ficha, QString());
    const QDate liquidacao = bankDayFrom(data.addDays(d.between(5, 8)));
    const QDate pagamento = bankDayFrom(liquidacao.addDays(d.between(1, 3)));
    Payment p{empenho.pkemp, empenho.nempg, 1, s.empresa, f.codif, pagamento, valor,
              d.payrollAccount(s.empresa, s.vingrupo).conta, liquidacao};
    if (s.natureza.startsWith(kNaturezaFolha))
        p.retencoesDaFolha = folha.next(valor);
    const QDate pago = payInstalment(d, p, f, s.natureza, description(s.natureza), m_inssRetido);
    d.insert("DESSUB", {{"PKEMP", empenho.pkemp}, {"NUMSUB", 1}, {"DOC", QStringLiteral("FOLHA %1/%2").arg(month, 2, 10, QChar('0')).arg(d.year)},
                        {"VADEM", valor}, {"DATAE", liquidacao}, {"VAPAG", valor}, {"DTPAG", pago}});
}

// The year's commitments of an allocation other than pay come near its
// credit, as an office executes its budget: the allocation (a special
// credit's amount) less what the previous exercise leaves to the next on it
// (year_end.cpp makes those), times a share drawn once from 93 % to 104 %,
// so that a few allocations need a supplementary credit (supplementary_credits.cpp);
// spread over the months its credit stands, `scale` commitments a month.
Expenses::Plan Expenses::planOf(const Sheet& s)
{
    double aDeixar = 0;
    for (const CarriedOver& c : d.carriedForward)
        if (madeOn(c, s))
            aDeixar += c.valor;
    const int primeiro = s.desde.isValid() ? s.desde.month() : 1;
    return {cents((s.dotacao - aDeixar) * d.between(93, 104) / 100.0), (13 - primeiro) * d.scale};
}

// The month's commitments of allocation `s`: each what is left to commit
// over the commitments left, give or take a fifth (the last what is left),
// on a working day from its credit's opening, now and then reinforced or
// partly annulled; liquidated and paid (liquidateAndPay).
void Expenses::commitOnSheet(const Sheet& s, int month, Plan& plano)
{
    if (s.desde.isValid() && month < s.desde.month())
        return;
    for (int i = 0; i < d.scale && plano.vezes > 0; ++i) {
        const double valor = plano.vezes == 1 ? plano.resta : cents(plano.resta / plano.vezes * d.between(80, 120) / 100.0);
        --plano.vezes;
        plano.resta = cents(plano.resta - valor);
        if (valor < 0.01)
            continue;
        const Supplier& f = supplierFor(s);
        // Committed on a working day, as every act of the books.
        QDate data = d.randomDay(month, 1, 20);
        if (s.desde.isValid() && data < s.desde)
            data = s.desde;
        data = bankDayIn(data);
        const QString tpem = s.natureza.startsWith("4.4.90.51") ? QStringLiteral("GL") : QStringLiteral("OR");
        const Made empenho = commit(s, f, data, valor, tpem, s.ficha, QString());
        double total = valor;
        if (month < 12 && d.chance(8)) {
            const double reforco = d.amount(200, valor / 4 + 201);
            commit(s, f, bankDayIn(data.addDays(3)), reforco, tpem, s.ficha, QString(), &empenho);
            total += reforco;
        }
        if (d.chance(10)) {
            const double anulacao = std::round(total * d.between(5, 30)) / 100;
            commit(s, f, bankDayIn(data.addDays(5)), -anulacao, tpem, s.ficha, QString(), &empenho);
            total = std::round((total - anulacao) * 100) / 100;
        }
        // Most commitments are liquidated in full; some stay open.
        const double liquidar = d.chance(92) ? total : std::round(total * 70) / 100;
        liquidateAndPay(empenho, s, f, liquidar, data.addDays(5), false);
    }
}

void Expenses::commitments()
{
    std::map<int, Plan> planos;
    for (const Sheet& s : d.sheets)
        if (!s.pessoal() && !s.reserva())
            planos[s.ficha] = planOf(s);
    for (int month = 1; month <= 12; ++month) {
        for (const Entity& e : d.entities) {
            // Each personnel allocation gets the month's pay; the others
            // their month's commitments.
            PayrollWithholding folha(e.tipo);
            for (const Sheet& s : d.sheets)
                if (s.empresa == e.empresa && s.pessoal())
                    pay(s, month, folha);
            for (const Sheet& s : d.sheets)
                if (s.empresa == e.empresa && !s.pessoal() && !s.reserva())
                    commitOnSheet(s, month, planos[s.ficha]);
        }
    }
}

// Commitments of the previous exercise still payable: processed ones
// (liquidated in the previous year) and not processed ones, on the
// carried-over sheets (BALCO 3211...), paid during the first months.
void Expenses::carriedOver()
{
    int ficha = 900;
    for (const Entity& e : d.entities) {
        if (e.tipo == 8)
            continue;
        QList<Sheet> own;
        for (const Sheet& s : d.sheets)
            if (s.empresa == e.empresa && !s.reserva() && !s.pessoal())
                own.append(s);
        for (const bool processado : {true, false}) {
            ++ficha;
            const Sheet& modelo = own.first();
            d.insert("DESDIS", {{"FICHA", ficha}, {"EMPRESA", e.empresa}, {"CODLO", modelo.codlo},
                                {"PODER", modelo.codlo.left(2)}, {"ORGAO", modelo.codlo.mid(2, 3)},
                                {"UNIDADE", modelo.codlo.mid(5, 2)}, {"FUNCAO", modelo.funcao},
                                {"SUBFUNCAO", modelo.subfuncao}, {"PROGRAMA", modelo.programa},
                                {"PROJATIV", modelo.projativ}, {"EXTRA", "S"},
                                {"BALCO", processado ? "321101" : "321102"}, {"RPROC", processado ? "S" : "N"},
                                {"COD_TCE", processado ? "632100000" : "631100000"}, {"EXP_TCE", "N"},
                                {"FONRO", modelo.fonro}, {"VINGRUPO", modelo.vingrupo}, {"VINCODIGO", "000"},
                                {"DOTAC", 0.0}, {"CATEC", modelo.natureza + ".00"}});
            for (int i = 0; i < 3 * d.scale; ++i) {
                // The first processed one is a company's service contract,
                // paid in January with the service tax and the income tax
                // withheld (the court's carried-over withholding file has
                // them); the others are drawn.
                const bool contrato = processado && i == 0 && serviceSheet(own);
                const Sheet& s = contrato ? *serviceSheet(own) : d.pick(own);
                const Supplier& f = contrato ? d.suppliers.at(kServiceCompany) : supplierFor(s);
                // Made on a working day of September to November, liquidated in December.
                const QDate data = bankDayIn(QDate(d.year - 1, d.between(9, 11), d.between(1, 28)));
                const double valor = d.amount(1500, 30000);
                const Made empenho = commit(s, f, data, valor, QStringLiteral("OR"), ficha, QString::number(d.year - 1));
                liquidateAndPay(empenho, s, f, valor, d.day(contrato ? 1 : d.between(1, 4), 2), processado);
            }
        }
    }
}

// The INSS withheld in a month is paid to the INSS the next month through
// the extra-budgetary sheet of each entity, from the account that holds it
// (the FUNDEB's payroll's from the FUNDEB's account).
void Expenses::extraBudgetary()
{
    int ficha = 800;
    const Supplier& inss = d.suppliers.at(12);
    for (const auto& [empresa, contas] : m_inssRetido) {
        ++ficha;
        const RevenueSheet* receita = d.revenueRole(empresa, "INSS");
        QSqlQuery q = d.select(QStringLiteral("SELECT FICHA_EXTRA FROM RECDIS WHERE FICHA = %1").arg(receita->ficha));
        const int fichaExtra = q.next() ? q.value(0).toInt() : 0;
        d.insert("DESDIS", {{"FICHA", ficha}, {"EMPRESA", empresa}, {"EXTRA", "S"}, {"BALCO", "321801"},
                            {"COD_TCE", "20000069"}, {"EXP_TCE", "S"}, {"FICHA_EXTRA", fichaExtra},
                            {"FONRO", "15000000"}, {"VINGRUPO", "001"}, {"VINCODIGO", "000"},
                            {"FONTE_STN", Demo::fonteStn(QStringLiteral("15000000"))}, {"DOTAC", 0.0}});
        for (const auto& [conta, meses] : contas)
        for (const auto& [month, valor] : meses) {
            // December's is held to the next exercise in the previous one
            // (carried_over.cpp); the exercise pays it on its last bank day.
            if ((month == 12 && d.previousExercise) || valor <= 0)
                continue;
            const QDate data = month == 12 ? bankDayUntil(d.lastDay()) : bankDayFrom(d.day(month + 1, 15));
            const int pkemp = d.next("PKEMP");
            const int nempg = d.next("NEMPG");
            const double total = std::round(valor * 100) / 100;
            d.insert("DESPES", {{"PKEMP", pkemp}, {"NEMPG", nempg}, {"FICHA", ficha}, {"CODIF", inss.codif}, {"DATAE", data},
                                {"VADEM", total}, {"TPEM", "EX"}, {"PRODU", QStringLiteral("Recolhimento ao INSS das contribuições retidas no mês anterior")},
                                {"VINGRUPO", d.sourceOfAccount(conta)}, {"VINCODIGO", "000"}, {"SUBEM", 1}});
            const QDate pago = pay({pkemp, nempg, 1, empresa, inss.codif, data, total, conta, data},
                                   inss, QStringLiteral("EXTRA"));
            d.insert("DESSUB", {{"PKEMP", pkemp}, {"NUMSUB", 1}, {"DOC", QStringLiteral("GPS %1").arg(month)}, {"VADEM", total},
                                {"DATAE", data}, {"VAPAG", total}, {"DTPAG", pago}});
        }
    }
}

}  // namespace

void buildExpenses(Demo& d)
{
    Expenses expenses(d);
    expenses.carriedOver();
    expenses.commitments();
    expenses.extraBudgetary();
}

}  // namespace demo
