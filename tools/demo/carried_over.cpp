#include <cmath>
#include <map>

#include "calendar.h"
#include "contribution_payment.h"
#include "demo.h"
#include "payments.h"
#include "steps.h"

namespace demo {

namespace {

// A service contract of the previous exercise that was never liquidated
// there: part of it is cancelled in March, the rest is liquidated in April
// and paid in cash from the treasury (drawn from the bank that day), with
// the service tax withheld.
struct CarriedOverContract {
    double valor = 0;
    double cancelado = 0;
};

const Sheet* contractSheet(Demo& d, int empresa)
{
    const Sheet* escolhida = nullptr;
    for (const Sheet& s : d.sheets) {
        if (s.empresa != empresa || s.pessoal() || s.reserva())
            continue;
        if (s.natureza.startsWith("3.3.90.39"))
            return &s;
        if (!escolhida)
            escolhida = &s;
    }
    return escolhida;
}

int unprocessedSheet(Demo& d, int empresa)
{
    QSqlQuery q = d.select(QStringLiteral("SELECT FIRST 1 FICHA FROM DESDIS WHERE EMPRESA = %1 AND BALCO = '321102' "
                                          "ORDER BY FICHA")
                               .arg(empresa));
    return q.next() ? q.value(0).toInt() : 0;
}

const BankAccount* cashAccount(Demo& d, int empresa)
{
    for (const BankAccount& a : d.accounts)
        if (a.empresa == empresa && a.caixa)
            return &a;
    return nullptr;
}

}  // namespace

// Reversals and cash payments of carried-over commitments (the carried-over
// commitments themselves come with the expenses step).
void buildCarriedOver(Demo& d)
{
    for (const Entity& e : d.entities) {
        const Sheet* modelo = contractSheet(d, e.empresa);
        const int ficha = unprocessedSheet(d, e.empresa);
        const BankAccount* caixa = cashAccount(d, e.empresa);
        if (!modelo || !ficha || !caixa)
            continue;
        const Supplier& f = d.suppliers.at(d.between(1, 7));
        const QStringList parts = modelo->natureza.split('.');
        CarriedOverContract c;
        c.valor = d.amount(6000, 18000);
        c.cancelado = std::round(c.valor * 25) / 100;

        const int pkemp = d.next("PKEMP");
        const int nempg = d.next("NEMPG_RESTO");
        const QString cfpro = QStringLiteral("%1.%2.%3.%4").arg(modelo->funcao, modelo->subfuncao, modelo->programa,
                                                                modelo->projativ);
        const QString produ = QStringLiteral("Serviços de manutenção da rede de iluminação pública - contrato do exercício anterior");
        auto despes = [&](int pk, int numero, const QDate& data, double valor, const QVariant& original,
                          const QString& historico) {
            d.insert("DESPES",
                     {{"PKEMP", pk}, {"NEMPG", numero}, {"FICHA", ficha}, {"CODIF", f.codif}, {"DATAE", data},
                      {"VADEM", valor}, {"TPEM", "OR"}, {"CATEGORIA", parts.value(0)}, {"GRUPO", parts.value(1)},
                      {"MODALIDADE", parts.value(2)}, {"ELEMENTO", parts.value(3)}, {"DESDOBRO", "00"},
                      {"LICIT", QStringLiteral("PREGÃO ELETRÔNICO")},
                      {"PROCLIC", QStringLiteral("%1/%2").arg(d.between(1, 60)).arg(QString::number(d.year - 1).right(2))},
                      {"PRODU", historico}, {"CODLO_ANT", modelo->codlo}, {"CFPRO_ANT", cfpro},
                      {"CATEC_ANT", modelo->natureza + ".00"}, {"ANO_RESTO", QString::number(d.year - 1)},
                      {"VINGRUPO", modelo->vingrupo}, {"VINCODIGO", "000"}, {"CATEC", modelo->natureza + ".00"},
                      {"PKEMPA", original}, {"SUBEM", 1}});
        };
        // Each act on a working day.
        despes(pkemp, nempg, bankDayIn(QDate(d.year - 1, 11, d.between(1, 28))), c.valor, QVariant(), produ);

        // March: part of the balance is cancelled.
        despes(d.next("PKEMP"), d.next("NEMPG"), bankDayIn(d.day(3, d.between(4, 20))), -c.cancelado, QVariant(pkemp),
               QStringLiteral("Cancelamento parcial de restos a pagar não processados por redução do contrato"));

        // April: the rest is liquidated and paid in cash, with the service tax withheld.
        const double resto = std::round((c.valor - c.cancelado) * 100) / 100;
        const QDate liquidacao = bankDayIn(d.day(4, d.between(2, 10)));
        const QDate pagamento = bankDayFrom(liquidacao.addDays(d.between(1, 8)));
        const RevenueSheet* iss = d.revenueRole(e.empresa, "ISS");
        const double retido = iss ? std::round(resto * 5) / 100 : 0;
        d.insert("DESSUB", {{"PKEMP", pkemp}, {"NUMSUB", 1}, {"DOC", QStringLiteral("NF %1").arg(d.between(100, 99999))},
                            {"VADEM", resto}, {"DATAE", liquidacao}, {"VAPAG", resto}, {"DTPAG", pagamento}});
        const int ordpg = d.next("ORDPG");
        d.insert("ORDPAG", {{"ORDPG", ordpg}, {"ORDPGSEQ", ordpg}, {"EMPRESA", e.empresa}, {"COMP", "S"},
                            {"DTPAG", pagamento}, {"CODIF", f.codif}, {"PRODU", produ}});
        if (iss) {
            d.insert("DESCSUB", {{"ID", 0}, {"PKEMP", pkemp}, {"NUMSUB", "1"}, {"FICHA", iss->ficha}, {"VALOR", retido},
                                 {"COMP", "S"}});
            d.insert("RECEIT", {{"NLANC", 0}, {"FICHA", iss->ficha}, {"PKEMP", pkemp}, {"NUMSUB", "1"},
                                {"DTLAN", pagamento}, {"DTREC", pagamento}, {"VAREC", retido},
                                {"HISTO", QStringLiteral("Retenção ISS do empenho %1").arg(nempg)}, {"CONTA", caixa->conta}});
        }
        d.insert("RATEIO_PAGAMENTO", {{"ID", 0}, {"ORDPG", ordpg}, {"ITEM", 1}, {"PKEMP", pkemp}, {"NEMPG", nempg},
                                      {"NUMSUB", 1}, {"DTLAN", pagamento}, {"VALOR", resto}, {"DESCO", retido},
                                      {"ANULA", 0.0}, {"CONTA", caixa->conta}, {"CONTAD", 1},
                                      {"CHEQN", QStringLiteral("DINHEIRO")}, {"TIPODOCFINAN", "05"},
                                      {"EMPRESA", e.empresa}});
        // The treasury draws the cash from the entity's bank account first.
        const double liquido = std::round((resto - retido) * 100) / 100;
        d.insert("ORDCAI", {{"REG", 0}, {"CONTA", d.mainAccount(e.empresa).conta}, {"DTLAN", pagamento},
                            {"CREDI", 0.0}, {"DEBIT", liquido}, {"CONTAD", 1},
                            {"NOME", QStringLiteral("Transferência para o caixa")}});
        d.insert("ORDCAI", {{"REG", 0}, {"CONTA", caixa->conta}, {"DTLAN", pagamento}, {"CREDI", liquido},
                            {"DEBIT", 0.0}, {"CONTAD", 1}, {"NOME", QStringLiteral("Transferência do banco")}});
        d.insert("ORDCAI", {{"REG", 0}, {"CONTA", caixa->conta}, {"DTLAN", pagamento}, {"CREDI", 0.0},
                            {"DEBIT", liquido}, {"CONTAD", 1}, {"CHEQORD", ordpg},
                            {"NOME", QStringLiteral("Pagamento OP %1 - %2").arg(ordpg).arg(f.nome.left(60))}});
    }
}

}  // namespace demo

namespace demo {

namespace {

// The INSS withheld in December, held when an exercise closes (after its
// closing payments, year_end.cpp), is committed on the year's last working
// day on the entity's withholding sheet (BALCO 321801) and paid
// in January of the next exercise, which carries the commitments over. In
// the previous exercise the council's is split: two commitments of fixed
// keys and amounts (the exercise, read by the consistency check beside the
// previous one, names the second) and the rest; the town hall's and the
// council's rest take the next keys.
constexpr int kCouncil = 2;
constexpr int kFixedKeys[] = {900001, 900002};
constexpr double kFixedValues[] = {1834.27, 962.40};
constexpr int kTownHallKey = 900003;
constexpr int kCouncilRestKey = 900004;
// Planted finding: the commitment carried over from 900002 is registered on
// the town hall's sheet 801, not on the council's sheet that continues the
// previous one's extra account.
constexpr int kMisregisteredKey = 900002;
constexpr int kMisregisteredSheet = 801;

const QString kHistorico = QStringLiteral("Recolhimento ao INSS das contribuições retidas em dezembro");

// Per entity, the INSS withheld in the exercise and not yet paid to it.
std::map<int, double> heldAtYearEnd(Demo& d)
{
    std::map<int, double> retido;
    for (QSqlQuery q = d.select(QStringLiteral("SELECT R.EMPRESA, SUM(E.VAREC) FROM RECEIT E INNER JOIN RECDIS R "
                                               "ON R.FICHA = E.FICHA WHERE R.EXTRA = 'S' AND R.BALCO = '321801' "
                                               "GROUP BY R.EMPRESA"));
         q.next();)
        retido[q.value(0).toInt()] += q.value(1).toDouble();
    for (QSqlQuery q = d.select(QStringLiteral("SELECT D.EMPRESA, SUM(R.VALOR) FROM RATEIO_PAGAMENTO R "
                                               "INNER JOIN DESPES P ON P.PKEMP = R.PKEMP INNER JOIN DESDIS D "
                                               "ON D.FICHA = P.FICHA WHERE D.EXTRA = 'S' AND D.BALCO = '321801' "
                                               "GROUP BY D.EMPRESA"));
         q.next();)
        retido[q.value(0).toInt()] -= q.value(1).toDouble();
    for (auto& [empresa, valor] : retido)
        valor = std::round(valor * 100) / 100;
    return retido;
}

// The previous exercise: December's withholdings committed and left unpaid.
void unpaidExtra(Demo& d, const Supplier& inss)
{
    auto commit = [&](int pkemp, int empresa, double valor) {
        d.insert("DESPES", {{"PKEMP", pkemp}, {"NEMPG", pkemp - 900000 + 90000}, {"FICHA", d.withholdingSheet(empresa)},
                            {"CODIF", inss.codif}, {"DATAE", lastWorkingDay(d.year)}, {"VADEM", valor},
                            {"VAPAG", 0.0}, {"ANULA", 0.0}, {"TPEM", "EX"}, {"PRODU", kHistorico},
                            {"VINGRUPO", "001"}, {"VINCODIGO", "000"}, {"SUBEM", 0}});
    };
    const std::map<int, double> retido = heldAtYearEnd(d);
    double fixos = 0;
    for (int i = 0; i < 2; ++i) {
        commit(kFixedKeys[i], kCouncil, kFixedValues[i]);
        fixos += kFixedValues[i];
    }
    const auto prefeitura = retido.find(1), camara = retido.find(kCouncil);
    const double resto = std::round(((camara == retido.end() ? 0.0 : camara->second) - fixos) * 100) / 100;
    if (prefeitura == retido.end() || resto < 0) {
        d.fail(QStringLiteral("o INSS retido em dezembro não cobre os empenhos de chave fixa"));
        return;
    }
    commit(kTownHallKey, 1, prefeitura->second);
    if (resto > 0)
        commit(kCouncilRestKey, kCouncil, resto);
}

// The payment of a carried-over commitment on 15 January, from the main
// account of its sheet's entity, by bank order.
void payInJanuary(Demo& d, int pkemp, int nempg, int empresa, const Supplier& inss, double valor)
{
    const QDate data = bankDayFrom(d.day(1, 15));
    const QString conta = d.mainAccount(empresa).conta;
    const int ordpg = d.next("ORDPG");
    d.insert("ORDPAG", {{"ORDPG", ordpg}, {"ORDPGSEQ", ordpg}, {"EMPRESA", empresa}, {"COMP", "S"}, {"DTPAG", data},
                        {"CODIF", inss.codif}, {"PRODU", kHistorico}});
    d.insert("RATEIO_PAGAMENTO", {{"ID", 0}, {"ORDPG", ordpg}, {"ITEM", 1}, {"PKEMP", pkemp}, {"NEMPG", nempg},
                                  {"NUMSUB", 1}, {"DTLAN", data}, {"VALOR", valor}, {"DESCO", 0.0}, {"ANULA", 0.0},
                                  {"CONTA", conta}, {"CONTAD", 1}, {"CHEQN", QStringLiteral("OB%1").arg(ordpg)},
                                  {"TIPODOCFINAN", "02"}, {"EMPRESA", empresa}});
    d.insert("ORDCAI", {{"REG", 0}, {"CONTA", conta}, {"DTLAN", data}, {"CREDI", 0.0}, {"DEBIT", valor}, {"CONTAD", 1},
                        {"CHEQORD", ordpg}, {"NOME", QStringLiteral("Pagamento OP %1 - %2").arg(ordpg).arg(inss.nome.left(60))}});
    d.insert("DESSUB", {{"PKEMP", pkemp}, {"NUMSUB", 1}, {"DOC", QStringLiteral("GPS 12/%1").arg(d.year - 1)},
                        {"VADEM", valor}, {"DATAE", data}, {"VAPAG", valor}, {"DTPAG", data}});
}

// The exercise: the commitments the previous one left unpaid, carried over
// (each naming its previous row in PKEMPE) and paid in January.
void carriedExtra(Demo& d, const Supplier& inss)
{
    for (const UnpaidExtra& u : d.previousUnpaid) {
        const int ficha = u.pkemp == kMisregisteredKey ? kMisregisteredSheet : u.ficha;
        QSqlQuery q = d.select(QStringLiteral("SELECT EMPRESA FROM DESDIS WHERE FICHA = %1").arg(ficha));
        if (!q.next()) {
            d.fail(QStringLiteral("a ficha %1 não existe no exercício").arg(ficha));
            return;
        }
        const int empresa = q.value(0).toInt();
        const int pkemp = d.next("PKEMP"), nempg = d.next("NEMPG");
        d.insert("DESPES", {{"PKEMP", pkemp}, {"NEMPG", nempg}, {"FICHA", ficha}, {"CODIF", inss.codif},
                            {"DATAE", u.data}, {"VADEM", u.valor}, {"TPEM", "EX"}, {"PKEMPE", u.pkemp},
                            {"PRODU", kHistorico}, {"VINGRUPO", "001"}, {"VINCODIGO", "000"}, {"SUBEM", 0}});
        payInJanuary(d, pkemp, nempg, empresa, inss, u.valor);
    }
}

}  // namespace

void buildCarriedOverExtra(Demo& d)
{
    const Supplier& inss = d.suppliers.at(12);
    if (d.previousExercise)
        unpaidExtra(d, inss);
    else
        carriedExtra(d, inss);
}

}  // namespace demo

namespace demo {

namespace {

// An instalment of a processed carried-over commitment left to pay.
struct CarriedOverDue {
    int pkemp, nempg, numsub, empresa, codif;
    QDate liquidacao;
    double valor;
    QString vingrupo, natureza, historico;
};

// The instalments liquidated in the previous exercise on the processed
// carried-over sheets (BALCO 321101) and not paid, less their reversals,
// oldest first; read at once, matched in memory.
QList<CarriedOverDue> carriedOverDues(Demo& d)
{
    const QString inicio = d.firstDay().toString(Qt::ISODate);
    std::map<std::pair<int, int>, double> estornos;
    for (QSqlQuery q = d.select(QStringLiteral("SELECT PKEMP, NUMSUBA, SUM(VADEM) FROM DESSUB WHERE NUMSUBA IS NOT NULL "
                                               "GROUP BY PKEMP, NUMSUBA"));
         q.next();)
        estornos[{q.value(0).toInt(), q.value(1).toInt()}] = q.value(2).toDouble();
    QList<CarriedOverDue> devidos;
    for (QSqlQuery q = d.select(QStringLiteral(
             "SELECT P.PKEMP, P.NEMPG, S.NUMSUB, D.EMPRESA, P.CODIF, S.DATAE, S.VADEM, P.VINGRUPO, D.CATEC, %1 "
             "FROM DESSUB S INNER JOIN DESPES P ON P.PKEMP = S.PKEMP INNER JOIN DESDIS D ON D.FICHA = P.FICHA "
             "WHERE D.BALCO = '321101' AND S.NUMSUBA IS NULL AND S.VAPAG IS NULL AND S.VADEM > 0 "
             "AND S.DATAE < '%2' ORDER BY S.DATAE, P.PKEMP, S.NUMSUB")
                                    .arg(RowWriter::blobAsText(QStringLiteral("P.PRODU")), inicio));
         q.next();) {
        const int pkemp = q.value(0).toInt(), numsub = q.value(2).toInt();
        const double valor = std::round((q.value(6).toDouble() + estornos[{pkemp, numsub}]) * 100) / 100;
        if (valor > 0)
            devidos.append({pkemp, q.value(1).toInt(), numsub, q.value(3).toInt(), q.value(4).toInt(),
                            q.value(5).toDate(), valor, q.value(7).toString(), q.value(8).toString(),
                            q.value(9).toString()});
    }
    return devidos;
}

const Supplier& supplierOf(const Demo& d, int codif)
{
    for (const Supplier& f : d.suppliers)
        if (f.codif == codif)
            return f;
    return d.suppliers.first();
}

}  // namespace

// What the exercise owes since the previous one is paid before what falls
// due in it (payments in the order of their dues): each instalment of a
// processed carried-over commitment that no earlier step paid is paid on
// the year's first bank day from the account of its source, the oldest
// liquidation first; the INSS withheld from these payments is paid over
// with January's, on 15 February (or the next bank day).
void buildCarriedOverDues(Demo& d)
{
    const QDate dia = bankDayFrom(d.day(1, 2));
    InssRetido inss;
    for (const CarriedOverDue& c : carriedOverDues(d)) {
        const QDate pago = payInstalment(d, {c.pkemp, c.nempg, c.numsub, c.empresa, c.codif, dia, c.valor,
                                             d.sourceAccount(c.empresa, c.vingrupo).conta, c.liquidacao},
                                         supplierOf(d, c.codif), c.natureza, c.historico, inss);
        d.update("DESSUB", {{"VAPAG", c.valor}, {"DTPAG", pago}}, {{"PKEMP", c.pkemp}, {"NUMSUB", c.numsub}});
    }
    const Supplier& previdencia = d.suppliers.at(12);
    for (const auto& [empresa, contas] : inss)
        for (const auto& [conta, meses] : contas)
            for (const auto& [mes, valor] : meses)
                payContribution(d, {empresa, d.withholdingSheet(empresa), QString(), previdencia.codif, previdencia.nome,
                                    bankDayFrom(d.day(mes + 1, 15)), std::round(valor * 100) / 100,
                                    QStringLiteral("Recolhimento ao INSS das contribuições retidas dos restos a pagar "
                                                   "processados pagos no mês anterior"),
                                    QStringLiteral("GPS %1").arg(mes), nullptr, QString(), conta});
}

}  // namespace demo
