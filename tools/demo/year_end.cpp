// The closing of an exercise followed by another (the demo's previous
// exercise): what the next exercise carries over is all it leaves to pay,
// so that its carried-over liabilities close on what the next one opens
// with. In its last days the town hall
// - pays every instalment liquidated and not yet paid, on 27 December (or
//   on the day of its liquidation when later), the INSS withheld from these
//   payments held with the rest of December's (carried_over.cpp commits it
//   on the last working day, after this step, and the next exercise pays it);
// - on its last working day annuls what its commitments of the year have
//   not liquidated; of the commitments carried over into it, cancels what a
//   non-processed one has not liquidated and liquidates again and pays what
//   a reversal left of a processed one;
// - then makes the commitments the next exercise carries over as that one
//   records them (number, budget sheet, supplier, date, amount; a processed
//   one liquidated on its days), left to pay; the diary inscribes them on
//   31 December (reports_diary.cpp).
// The next exercise's commitments are read from its database, filled up to
// them before this exercise (installation.cpp); this exercise's own numbers
// follow theirs.

#include "year_end.h"

#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <map>

#include "calendar.h"
#include "payments.h"
#include "steps.h"

namespace demo {

namespace {

double toCents(double valor)
{
    return std::round(valor * 100) / 100;
}

// A commitment of the exercise (budget) or carried into it (BALCO 3211...)
// and what it has left: to pay of what was liquidated, to liquidate of
// what was committed.
struct OpenCommitment {
    int pkemp, nempg, empresa, codif;
    QString balco;          // empty for a budget commitment
    QString natureza, historico;
    double aPagar, aLiquidar;
    QString vingrupo;       // its source group, whose account pays it
};

class YearEnd {
public:
    explicit YearEnd(Demo& d)
        : d(d), m_payday(bankDayFrom(d.day(12, 27))), m_lastWorkingDay(lastWorkingDay(d.year))
    {
    }

    void settle();
    void carryForward();

private:
    // An instalment not paid: its number, the day its liquidation stands
    // from (that of its last reversal when reversed in part) and what it
    // liquidated less its reversals.
    struct Unpaid {
        int numsub;
        QDate data;
        double liquido;
    };
    QList<OpenCommitment> open();
    std::map<int, QList<Unpaid>> unpaid();
    void pay(const OpenCommitment& e, const QList<Unpaid>& parcelas);
    void payOne(const OpenCommitment& e, int numsub, const QDate& liquidacao, double valor);
    void annul(const OpenCommitment& e);
    void cancel(const OpenCommitment& e);
    void liquidateAgainAndPay(const OpenCommitment& e);
    const Supplier& supplier(int codif) const;

    Demo& d;
    const QDate m_payday;
    const QDate m_lastWorkingDay;   // of the annulments and cancellations
    InssRetido m_inss;
};

const Supplier& YearEnd::supplier(int codif) const
{
    for (const Supplier& f : d.suppliers)
        if (f.codif == codif)
            return f;
    return d.suppliers.first();
}

// What each commitment holds, its reinforcements and annulments with it
// (DESPES by PKEMPA), and what its instalments liquidated and paid, read in
// one pass each: the schema's indexes are off while the rows go in, so a
// lookup per commitment would read the whole table each time.
QList<OpenCommitment> YearEnd::open()
{
    std::map<int, double> empenhado;
    for (QSqlQuery q = d.select(QStringLiteral("SELECT COALESCE(PKEMPA, PKEMP), SUM(VADEM) FROM DESPES GROUP BY 1"));
         q.next();)
        empenhado[q.value(0).toInt()] = q.value(1).toDouble();
    std::map<int, std::pair<double, double>> parcelas;
    for (QSqlQuery q = d.select(QStringLiteral("SELECT PKEMP, COALESCE(SUM(VADEM), 0), COALESCE(SUM(VAPAG), 0) "
                                               "FROM DESSUB GROUP BY PKEMP"));
         q.next();)
        parcelas[q.value(0).toInt()] = {q.value(1).toDouble(), q.value(2).toDouble()};
    QList<OpenCommitment> lista;
    QSqlQuery q = d.select(QStringLiteral(
        "SELECT P.PKEMP, P.NEMPG, D.EMPRESA, P.CODIF, IIF(D.EXTRA = 'N', '', D.BALCO), P.CATEC, %1, "
        "P.VINGRUPO FROM DESPES P INNER JOIN DESDIS D ON D.FICHA = P.FICHA "
        "WHERE P.PKEMPA IS NULL AND P.VADEM > 0 AND (D.EXTRA = 'N' OR D.BALCO STARTING WITH '3211') "
        "ORDER BY P.PKEMP").arg(RowWriter::blobAsText(QStringLiteral("P.PRODU"))));
    while (q.next()) {
        const int pkemp = q.value(0).toInt();
        const auto [liquidado, pago] = parcelas[pkemp];
        lista.append({pkemp, q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(), q.value(4).toString(),
                      q.value(5).toString(), q.value(6).toString(), toCents(liquidado - pago),
                      toCents(empenhado[pkemp] - liquidado), q.value(7).toString()});
    }
    return lista;
}

// The instalments not paid, per commitment in their order, read at once.
std::map<int, QList<YearEnd::Unpaid>> YearEnd::unpaid()
{
    // Per instalment, what its reversals took and the day of the last one.
    std::map<std::pair<int, int>, std::pair<double, QDate>> estornos;
    for (QSqlQuery q = d.select(QStringLiteral("SELECT PKEMP, NUMSUBA, SUM(VADEM), MAX(DATAE) FROM DESSUB "
                                               "WHERE NUMSUBA IS NOT NULL GROUP BY PKEMP, NUMSUBA"));
         q.next();)
        estornos[{q.value(0).toInt(), q.value(1).toInt()}] = {q.value(2).toDouble(), q.value(3).toDate()};
    std::map<int, QList<Unpaid>> parcelas;
    for (QSqlQuery q = d.select(QStringLiteral("SELECT PKEMP, NUMSUB, DATAE, VADEM FROM DESSUB WHERE NUMSUBA IS NULL "
                                               "AND VADEM > 0 AND VAPAG IS NULL ORDER BY PKEMP, NUMSUB"));
         q.next();) {
        const int pkemp = q.value(0).toInt(), numsub = q.value(1).toInt();
        const auto estorno = estornos.find({pkemp, numsub});
        if (estorno == estornos.end())
            parcelas[pkemp].append({numsub, q.value(2).toDate(), q.value(3).toDouble()});
        else
            parcelas[pkemp].append({numsub, std::max(q.value(2).toDate(), estorno->second.second),
                                    q.value(3).toDouble() + estorno->second.first});
    }
    return parcelas;
}

void YearEnd::settle()
{
    std::map<int, QList<Unpaid>> parcelas = unpaid();
    for (const OpenCommitment& e : open()) {
        if (e.aPagar > 0)
            pay(e, parcelas[e.pkemp]);
        if (e.aLiquidar <= 0)
            continue;
        if (e.balco.isEmpty())
            annul(e);
        else if (e.balco == QLatin1String("321102"))
            cancel(e);
        else
            liquidateAgainAndPay(e);
    }
}

// The instalments not paid, in their order, each for what it liquidated
// (less its reversals), up to what the commitment has to pay: a
// liquidation reversed and made again as a new instalment leaves nothing
// more to pay.
void YearEnd::pay(const OpenCommitment& e, const QList<Unpaid>& parcelas)
{
    double resta = e.aPagar;
    for (const Unpaid& p : parcelas) {
        if (resta <= 0)
            break;
        const double valor = std::min(resta, toCents(p.liquido));
        if (valor <= 0)
            continue;
        payOne(e, p.numsub, p.data, valor);
        resta = toCents(resta - valor);
    }
}

void YearEnd::payOne(const OpenCommitment& e, int numsub, const QDate& liquidacao, double valor)
{
    const QDate data = std::max(m_payday, liquidacao);
    const QDate pago = payInstalment(d, {e.pkemp, e.nempg, numsub, e.empresa, e.codif, data, valor,
                                         d.sourceAccount(e.empresa, e.vingrupo).conta, liquidacao},
                                     supplier(e.codif), e.natureza, e.historico, m_inss);
    d.update("DESSUB", {{"VAPAG", valor}, {"DTPAG", pago}}, {{"PKEMP", e.pkemp}, {"NUMSUB", numsub}});
}

// An annulment of the year's commitment: its row again, under its number,
// for the amount not liquidated, negative.
void YearEnd::annul(const OpenCommitment& e)
{
    d.copy("DESPES",
           {{"PKEMP", d.next("PKEMP")}, {"DATAE", m_lastWorkingDay}, {"VADEM", toCents(-e.aLiquidar)}, {"PKEMPA", e.pkemp}},
           {"NEMPG", "FICHA", "CODIF", "TPEM", "CATEGORIA", "GRUPO", "MODALIDADE", "ELEMENTO", "DESDOBRO", "LICIT",
            "PROCLIC", "PRODU", "CODOBRA", "VINGRUPO", "VINCODIGO", "CATEC", "SUBEM", "CONTRATO", "DB"},
           {{"PKEMP", e.pkemp}});
}

// A cancellation of a non-processed carried-over commitment, under a
// number of its own.
void YearEnd::cancel(const OpenCommitment& e)
{
    const int pkemp = d.next("PKEMP");
    d.copy("DESPES",
           {{"PKEMP", pkemp}, {"NEMPG", d.next("NEMPG")}, {"DATAE", m_lastWorkingDay}, {"VADEM", toCents(-e.aLiquidar)},
            {"PRODU", QStringLiteral("Cancelamento de restos a pagar não processados no encerramento do exercício")},
            {"PKEMPA", e.pkemp}},
           {"FICHA", "CODIF", "TPEM", "CATEGORIA", "GRUPO", "MODALIDADE", "ELEMENTO", "DESDOBRO", "LICIT", "PROCLIC",
            "CODLO_ANT", "CFPRO_ANT", "CATEC_ANT", "ANO_RESTO", "VINGRUPO", "VINCODIGO", "CATEC", "SUBEM", "DB"},
           {{"PKEMP", e.pkemp}});
}

// What a liquidation reversal left of a processed carried-over commitment
// is liquidated again as a new instalment and paid.
void YearEnd::liquidateAgainAndPay(const OpenCommitment& e)
{
    QSqlQuery q = d.select(QStringLiteral("SELECT MAX(NUMSUB) FROM DESSUB WHERE PKEMP = %1").arg(e.pkemp));
    const int numsub = (q.next() ? q.value(0).toInt() : 0) + 1;
    d.insert("DESSUB", {{"PKEMP", e.pkemp}, {"NUMSUB", numsub}, {"DOC", QStringLiteral("NF %1").arg(e.pkemp)},
                        {"VADEM", e.aLiquidar}, {"DATAE", m_payday}});
    payOne(e, numsub, m_payday, e.aLiquidar);
}

// The commitments the next exercise carries over, each on the budget sheet
// it names, with the liquidations it records; their keys go back to it.
void YearEnd::carryForward()
{
    for (CarriedOver& c : d.carriedForward) {
        const Sheet* ficha = nullptr;
        for (const Sheet& s : d.sheets)
            if (madeOn(c, s))
                ficha = &s;
        double liquidado = 0;
        for (const Liquidation& l : c.liquidacoes)
            liquidado += l.valor;
        if (!ficha || std::abs(liquidado - (c.processado ? c.valor : 0.0)) > 0.005) {
            d.fail(QStringLiteral("o empenho %1 que o exercício seguinte inscreve não tem ficha ou liquidação aqui")
                       .arg(c.nempg));
            return;
        }
        const QStringList partes = ficha->natureza.split('.');
        c.pkempAnterior = d.next("PKEMP");
        d.insert("DESPES",
                 {{"PKEMP", c.pkempAnterior}, {"NEMPG", c.nempg}, {"FICHA", ficha->ficha}, {"CODIF", c.codif},
                  {"DATAE", c.data}, {"VADEM", c.valor}, {"TPEM", c.tpem}, {"CATEGORIA", partes.value(0)},
                  {"GRUPO", partes.value(1)}, {"MODALIDADE", partes.value(2)}, {"ELEMENTO", partes.value(3)},
                  {"DESDOBRO", c.desdobro}, {"LICIT", c.licit}, {"PROCLIC", c.proclic}, {"PRODU", c.produ},
                  {"CODOBRA", c.codobra}, {"VINGRUPO", ficha->vingrupo}, {"VINCODIGO", "000"}, {"CATEC", c.catec},
                  {"SUBEM", 1}, {"CONTRATO", c.contrato.isEmpty() ? QVariant() : QVariant(c.contrato)}});
        for (const Liquidation& l : c.liquidacoes)
            d.insert("DESSUB", {{"PKEMP", c.pkempAnterior}, {"NUMSUB", l.numsub}, {"NUMSUBA", l.numsuba},
                                {"DOC", l.doc}, {"VADEM", l.valor}, {"DATAE", l.data}});
    }
}

}  // namespace

QList<CarriedOver> carriedOverCommitments(Demo& d)
{
    const QString condicao = QStringLiteral(
        "FROM DESPES P INNER JOIN DESDIS D ON D.FICHA = P.FICHA "
        "WHERE D.BALCO STARTING WITH '3211' AND P.DATAE < '%1' AND P.VADEM > 0")
                                 .arg(d.firstDay().toString(Qt::ISODate));
    QList<CarriedOver> lista;
    QSqlQuery q = d.select(QStringLiteral(
        "SELECT P.PKEMP, P.NEMPG, D.EMPRESA, D.BALCO, P.CODLO_ANT, P.CFPRO_ANT, P.CATEC_ANT, P.CODIF, P.DATAE, "
        "P.VADEM, P.TPEM, P.DESDOBRO, P.LICIT, P.PROCLIC, %1, P.CONTRATO, P.CODOBRA ")
                               .arg(RowWriter::blobAsText(QStringLiteral("P.PRODU"))) + condicao
                           + QStringLiteral(" ORDER BY P.PKEMP"));
    while (q.next()) {
        CarriedOver c;
        c.pkemp = q.value(0).toInt();
        c.nempg = q.value(1).toInt();
        c.empresa = q.value(2).toInt();
        c.processado = q.value(3).toString() == QLatin1String("321101");
        c.codlo = q.value(4).toString();
        c.cfpro = q.value(5).toString();
        c.catec = q.value(6).toString();
        c.codif = q.value(7).toInt();
        c.data = q.value(8).toDate();
        c.valor = toCents(q.value(9).toDouble());
        c.tpem = q.value(10).toString();
        c.desdobro = q.value(11).toString();
        c.licit = q.value(12).toString();
        c.proclic = q.value(13).toString();
        c.produ = q.value(14).toString();
        c.contrato = q.value(15).toString();
        c.codobra = q.value(16);
        lista.append(c);
    }
    QSqlQuery s = d.select(QStringLiteral("SELECT S.PKEMP, S.NUMSUB, S.NUMSUBA, S.DOC, S.VADEM, S.DATAE FROM DESSUB S "
                                          "WHERE S.DATAE < '%1' AND S.PKEMP IN (SELECT P.PKEMP ")
                               .arg(d.firstDay().toString(Qt::ISODate))
                           + condicao + QStringLiteral(") ORDER BY S.PKEMP, S.NUMSUB"));
    std::map<int, CarriedOver*> porChave;
    for (CarriedOver& c : lista)
        porChave[c.pkemp] = &c;
    while (s.next())
        if (const auto it = porChave.find(s.value(0).toInt()); it != porChave.end())
            it->second->liquidacoes.append({s.value(1).toInt(), s.value(2), s.value(3).toString(),
                                            toCents(s.value(4).toDouble()), s.value(5).toDate()});
    return lista;
}

void buildYearEnd(Demo& d)
{
    if (!d.previousExercise)
        return;
    YearEnd fim(d);
    fim.settle();
    fim.carryForward();
}

}  // namespace demo
