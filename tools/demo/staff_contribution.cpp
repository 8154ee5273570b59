// The own regime's contributions of the staff: what each entity with staff
// in it withholds from its payroll's payments for the fund is an
// extra-budgetary revenue of its own (a consignment, 2188.01.03, on the
// liability 321802 until paid over; court codes 10000074 and 20000074,
// "Previdência Própria (Demais)"), registered before the payments withhold
// on it (`consignacoes`). On the last day of each month the entity pays
// over to the fund what it withheld in the month, from the sheet of that
// liability (811 on), and the fund collects it that day on its revenue
// 1210.29.07 into its account (`repasse_rpps`), so nothing is held at the
// month's end. Nothing is drawn.

#include <QSqlQuery>

#include "calendar.h"
#include "contribution_payment.h"
#include "demo.h"
#include "pension.h"
#include "steps.h"

namespace demo {

namespace {

const QString kCodigo = QStringLiteral("2188.01.03.00");
const QString kFonte = QStringLiteral("15000000");
constexpr int kFirstPayOverSheet = 811;

const QString kHistorico =
    QStringLiteral("Repasse ao fundo de previdência das contribuições dos servidores retidas na folha do mês");

// The entities whose staff belong in part to the own regime.
QList<Entity> withOwnRegimeStaff(const Demo& d)
{
    QList<Entity> r;
    for (const Entity& e : d.entities)
        if (regimeShare(e.tipo, kRegimeProprio) > 0)
            r.append(e);
    return r;
}

int nextKey(Demo& d, const QString& sql)
{
    QSqlQuery q = d.select(sql);
    return q.next() ? q.value(0).toInt() + 1 : 1;
}

// The entity's consignment: its extra account, its revenue sheet (role
// "RPPS") and the sheet it is paid over from.
void registerConsignment(Demo& d, const Entity& e, int paySheet)
{
    const int extra = nextKey(d, QStringLiteral("SELECT MAX(EXTRA) FROM EXTRA"));
    const int ficha = nextKey(d, QStringLiteral("SELECT MAX(FICHA) FROM RECDIS"));
    const QString fonteStn = Demo::fonteStn(kFonte);
    d.insert("EXTRA", {{"EXTRA", extra}, {"EMPRESA", e.empresa}, {"BALCO_TCE", "218810103"},
                       {"BALCO", kOwnRegimeWithheldAccount}, {"FONRO", kFonte}, {"VINGRUPO", "001"},
                       {"VINCODIGO", "000"}, {"FONINDUSO", "1"}, {"FONGRUPO", "1"}, {"FONCODIGO", kFonte.left(3)},
                       {"EXTRA_ANT", extra}, {"FONTE_STN", fonteStn}});
    d.insert("RECDIS", {{"FICHA", ficha}, {"EMPRESA", e.empresa}, {"CODRE", kCodigo}, {"EXTRA", "S"},
                        {"BALCO", kOwnRegimeWithheldAccount}, {"COD_TCE", "10000074"}, {"EXP_TCE", "S"},
                        {"FICHA_EXTRA", extra}, {"FONRO", kFonte}, {"VINGRUPO", "001"}, {"VINCODIGO", "000"},
                        {"TIPO", "OD"}, {"TOTOR", 0.0}, {"FONGRUPO", "1"}, {"FONCODIGO", kFonte.left(3)},
                        {"FONINDUSO", "1"}, {"FONTE_STN", fonteStn}, {"PREV", "S"}, {"INSS", "N"}, {"IRRF", "N"},
                        {"ISSQN", "N"}});
    d.revenueSheets.append({ficha, e.empresa, kCodigo, true, 0.0, QStringLiteral("RPPS"), QStringLiteral("001")});
    d.insert("DESDIS", {{"FICHA", paySheet}, {"EMPRESA", e.empresa}, {"EXTRA", "S"},
                        {"BALCO", kOwnRegimeWithheldAccount}, {"COD_TCE", "20000074"}, {"EXP_TCE", "S"},
                        {"FICHA_EXTRA", extra}, {"FONRO", kFonte}, {"VINGRUPO", "001"}, {"VINCODIGO", "000"},
                        {"FONTE_STN", fonteStn}, {"DOTAC", 0.0}});
}

// What the sheet `ficha` received in each month of the exercise, by the
// account that holds it (the account of the payment that withheld it: the
// FUNDEB's payroll's withholdings stay in the FUNDEB's account, and are paid
// over from there).
std::map<std::pair<int, QString>, double> withheldByMonth(Demo& d, int ficha)
{
    std::map<std::pair<int, QString>, double> r;
    for (QSqlQuery q = d.select(QStringLiteral("SELECT EXTRACT(MONTH FROM DTLAN), CONTA, SUM(VAREC) FROM RECEIT "
                                               "WHERE FICHA = %1 AND EXTRACT(YEAR FROM DTLAN) = %2 GROUP BY 1, 2")
                                    .arg(ficha)
                                    .arg(d.year));
         q.next();)
        r[{q.value(0).toInt(), q.value(1).toString()}] = cents(q.value(2).toDouble());
    return r;
}

}  // namespace

void buildConsignments(Demo& d)
{
    d.insert("RECTAB", {{"CODRE", kCodigo}, {"NOMRE", QStringLiteral("Contribuição ao RPPS Retida dos Servidores")},
                        {"VALIDO", "S"}, {"CODRENUMERO", Demo::digits(kCodigo)}});
    int ficha = kFirstPayOverSheet;
    for (const Entity& e : withOwnRegimeStaff(d))
        registerConsignment(d, e, ficha++);
}

void buildOwnRegimePayOver(Demo& d)
{
    const Entity* fundo = fundEntity(d);
    const RevenueSheet* receita = fundo ? d.revenueRole(fundo->empresa, QStringLiteral("RPPS")) : nullptr;
    if (!receita) {
        d.fail(QStringLiteral("a receita do fundo para as contribuições dos servidores não existe"));
        return;
    }
    int ficha = kFirstPayOverSheet;
    for (const Entity& e : withOwnRegimeStaff(d)) {
        const RevenueSheet* consignacao = d.revenueRole(e.empresa, QStringLiteral("RPPS"));
        const int folha = ficha++;
        if (!consignacao)
            continue;
        for (const auto& [chave, valor] : withheldByMonth(d, consignacao->ficha)) {
            const auto& [mes, conta] = chave;
            if (valor <= 0)
                continue;
            const QDate data = bankDayUntil(d.day(mes, 31));
            const QString competencia = data.toString(QStringLiteral("MM/yyyy"));
            payContribution(d, {e.empresa, folha, QString(), entitySupplier(fundo->empresa), fundo->nome, data, valor,
                                kHistorico, QStringLiteral("GUIA RPPS %1").arg(competencia), receita,
                                QStringLiteral("Contribuição dos servidores repassada por %1 - %2")
                                    .arg(e.sigla, competencia),
                                conta});
        }
    }
}

}  // namespace demo
