/*
 * Builds the fund's accounting follow-up as four in-memory tables: assets and liabilities (classes
 * 31 to 38), and the asset and liability sides of the patrimonial variation (classes 41 to 48).
 * For each table, leContas lists the diary's accounts of its four classes with their chart titles.
 * Calcula then reads all their movement at once, sums it per account prefix, writes each balance
 * on the debit or credit side and appends the balancing line and the sum. The class-total
 * accumulators are shared state: abre zeroes them before the asset pair and again before the
 * variation pair, so each SOMA line adds up both tables of its pair. imprime binds the four tables
 * to the main band and three subreports.
 */
#include "reports/uDm_FunPrev_II.h"

#include <QMap>

#include "core/uFuncoes.h"
#include "platform/db.h"
#include "platform/report/model.h"
#include "reports/uConsultaMedidas.h"
#include "reports/uSomasPorCodigo.h"
#include "reports/uSqlRelatorio.h"

namespace reports {

namespace {

// Names the form's SQL sections and the layout.
const QString kFormFunPrevII = QStringLiteral("FrmFunPrev_II");
const QStringList kCamposFunPrevII{QStringLiteral("BALCO"),  QStringLiteral("TITCO"),  QStringLiteral("DEVMES"),
                          QStringLiteral("CREMES"), QStringLiteral("DEVACU"), QStringLiteral("CREACU")};

// A pair of debit and credit sums; both stay 0 when nothing is read.
struct Movimento {
    double deb = 0;
    double cre = 0;
};

Movimento movimento(platform::Connection& c, const QString& condicao, const QVariantMap& parametros)
{
    platform::Query q(c);
    // The caller's condition is appended as it stands and each map entry is bound by name, so the
    // condition must use exactly the names supplied.
    q.setSql(QStringLiteral("select sum(debit) as Deb, sum(credi) as Cre from condia where ") + condicao);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    if (q.eof())
        return {};
    return {q.value(0).toDouble(), q.value(1).toDouble()};
}

// Period and to-date movement of the accounts matching `condicao` (:CONTA).
struct Saldos {
    Movimento mes, acumulado;
};

Saldos saldos(platform::Connection& c, const QString& condicao, const QString& conta, const QDate& inicio,
              const QDate& fim)
{
    // The period read takes dates from INI to FIM inclusive. The to-date read has no lower bound,
    // so it covers every diary entry up to FIM.
    return {movimento(c, condicao + QStringLiteral(" and datae >= :INI and datae <= :FIM"),
                      {{"CONTA", conta}, {"INI", inicio}, {"FIM", fim}}),
            movimento(c, condicao + QStringLiteral(" and datae <= :FIM"), {{"CONTA", conta}, {"FIM", fim}})};
}

// The movement of every account of the classes up to the end of the period,
// read once: the period's debits and credits, then those to date.
QList<SomasCodigo> movimentoDasClasses(platform::Connection& c, const QStringList& classes, const QDate& inicio,
                                       const QDate& fim)
{
    // Needs at least four classes. The four result columns land in valores 0 to 3 in the order
    // listed, which saldosDoPrefixo relies on.
    return LeSomasPorCodigo(c, TextoSql(kFormFunPrevII, QStringLiteral("movimento")),
                            {{"C1", classes[0]}, {"C2", classes[1]}, {"C3", classes[2]}, {"C4", classes[3]},
                             {"INI", inicio}, {"FIM", fim}},
                            {QStringLiteral("DEB_PERIODO"), QStringLiteral("CRE_PERIODO"),
                             QStringLiteral("DEB_ACUMULADO"), QStringLiteral("CRE_ACUMULADO")});
}

// What "balco starting with prefix" sums over that movement.
Saldos saldosDoPrefixo(const QList<SomasCodigo>& contas, const QString& prefixo)
{
    // Each code that starts with the prefix adds its four sums; with prefix "3111", both "311100"
    // and "311101" count.
    Saldos s;
    for (const SomasCodigo& c : contas)
        if (c.codigo.startsWith(prefixo)) {
            s.mes.deb += c.valores.value(0);
            s.mes.cre += c.valores.value(1);
            s.acumulado.deb += c.valores.value(2);
            s.acumulado.cre += c.valores.value(3);
        }
    return s;
}

QVariantMap linhaBalancete(const QString& balco, const QString& titco, double devMes, double creMes, double devAcu, double creAcu)
{
    return {{"BALCO", balco}, {"TITCO", titco}, {"DEVMES", devMes}, {"CREMES", creMes}, {"DEVACU", devAcu}, {"CREACU", creAcu}};
}

// Counts the leading blanks, which mark the title's depth in the chart.
int recuo(const QString& titulo)
{
    int n = 0;
    while (n < titulo.size() && titulo.at(n) == QLatin1Char(' '))
        ++n;
    return n;
}

} // namespace

QString PrefixoConta(const QString& balco)
{
    // Trimming first keeps trailing blanks from hiding the zeros: "311100" becomes "3111" and
    // "310000" becomes "31".
    QString p = balco.trimmed();
    while (p.endsWith(QLatin1Char('0')))
        p.chop(1);
    return p;
}

TdmFunPrev_II::TdmFunPrev_II() : qrAtivo(kCamposFunPrevII), qrPassivo(kCamposFunPrevII), qrVarAti(kCamposFunPrevII), qrVarPas(kCamposFunPrevII) {}

// Resets all eight accumulators.
void TdmFunPrev_II::zeraAcumuladores()
{
    ACreMes = ADebMes = ACreAcu = ADebAcu = 0;
    PCreMes = PDebMes = PCreAcu = PDebAcu = 0;
}

QStringList TdmFunPrev_II::classes(const platform::report::MemoryTable& dados) const
{
    // Chosen by the table's identity; any table other than the first three gets the qrVarPas
    // classes. There are always four entries, since leContas and movimentoDasClasses index 0 to 3.
    const char* c = &dados == &qrAtivo     ? "31;33;35;37"
                    : &dados == &qrPassivo ? "32;34;36;38"
                    : &dados == &qrVarAti  ? "41;43;45;47"
                                           : "42;44;46;48";
    return QString::fromLatin1(c).split(QLatin1Char(';'));
}

// The accounts of the data set's four classes that occur in the diary, with
// their parents of the chart at three levels.
void TdmFunPrev_II::leContas(platform::report::MemoryTable& dados)
{
    const QStringList c = classes(dados);
    // Raw rows, possibly several per account before the merge below.
    platform::report::MemoryTable lidas;
    ConsultaMedidas(TextoSql(kFormFunPrevII, QStringLiteral("contas")))
        .executa(*Conexao(), {{"C1", c[0]}, {"C2", c[1]}, {"C3", c[2]}, {"C4", c[3]}}, lidas);
    // An account of the diary that is itself a parent level ("311100") comes
    // once per level it matches; it is listed once, at its own level (the
    // least indented title), so a class total is not counted twice.
    dados.clear();
    QMap<QString, QString> titulos;
    QStringList ordem;
    for (int i = 0; i < lidas.rowCount(); ++i) {
        const QString balco = lidas.row(i).value("BALCO").toString().trimmed();
        const QString titco = lidas.row(i).value("TITCO").toString();
        // ordem keeps each account at its first appearance, so the printed order follows the
        // query.
        if (!titulos.contains(balco))
            ordem << balco;
        const QString atual = titulos.value(balco);
        // A kept title is replaced when there is none yet, when it is blank, or when a non-blank
        // new one is less indented; a title with 2 leading blanks replaces one with 4.
        if (!titulos.contains(balco) || atual.trimmed().isEmpty() ||
            (!titco.trimmed().isEmpty() && recuo(titco) < recuo(atual)))
            titulos.insert(balco, titco);
    }
    for (const QString& balco : ordem)
        dados.append(linhaBalancete(balco, titulos.value(balco), 0, 0, 0, 0));
}

void TdmFunPrev_II::Calcula(platform::report::MemoryTable& dados, const QDate& fim, const QDate& inicio)
{
    platform::Connection& c = *Conexao();
    // Assets and the variation's asset side show debit minus credit in the debit columns; the
    // other two tables show credit minus debit in the credit columns.
    const bool ativo = &dados == &qrAtivo || &dados == &qrVarAti;
    platform::report::MemoryTable calculadas(kCamposFunPrevII);
    // One read covers every line of the table; each line then sums in memory.
    const QList<SomasCodigo> contas = movimentoDasClasses(c, classes(dados), inicio, fim);
    for (int i = 0; i < dados.rowCount(); ++i) {
        const QString balco = dados.row(i).value("BALCO").toString();
        // "balco like prefix%" over the accounts of the classes, which hold
        // every account a prefix of theirs starts.
        const Saldos s = saldosDoPrefixo(contas, PrefixoConta(balco));
        // Characters 3 to 6 being "0000" mark a class line such as "310000". Only these lines feed
        // the accumulators, because a class line's prefix sum already includes its sub-accounts.
        // For example, debit 500 and credit 200 on "310000" add 300 to ADebMes.
        const bool totalClasse = balco.mid(2, 4) == QLatin1String("0000");
        QVariantMap l = dados.row(i);
        if (ativo) {
            l = linhaBalancete(balco, l.value("TITCO").toString(), s.mes.deb - s.mes.cre, 0, s.acumulado.deb - s.acumulado.cre, 0);
            if (totalClasse) {
                ADebMes += s.mes.deb - s.mes.cre;
                ADebAcu += s.acumulado.deb - s.acumulado.cre;
            }
        } else {
            l = linhaBalancete(balco, l.value("TITCO").toString(), 0, s.mes.cre - s.mes.deb, 0, s.acumulado.cre - s.acumulado.deb);
            if (totalClasse) {
                PCreMes += s.mes.cre - s.mes.deb;
                PCreAcu += s.acumulado.cre - s.acumulado.deb;
            }
        }
        // Lines are copied into calculadas and the closing lines are appended after them; dados is
        // replaced only at the end.
        calculadas.append(l);
    }

    // The balancing accounts are read by exact code, not by prefix.
    auto resultado = [&](const char* conta) {
        return saldos(c, QStringLiteral("balco = :CONTA"), QString::fromLatin1(conta), inicio, fim);
    };
    // The SOMA row shows the asset accumulators in the debit columns and the liability
    // accumulators in the credit columns.
    auto soma = [&](bool arredonda) {
        auto r = [arredonda](double v) { return arredonda ? Arredonda(2, v) : v; };
        calculadas.append(linhaBalancete(QString(), QStringLiteral("SOMA: "), r(ADebMes), r(PCreMes), r(ADebAcu), r(PCreAcu)));
    };
    if (&dados == &qrAtivo) {
        const Saldos r = resultado("391101");
        // Only the period's difference decides whether the line appears; its to-date column is
        // added along with it.
        if (r.mes.deb - r.mes.cre > 0) {
            calculadas.append(linhaBalancete(QStringLiteral("391101"), QStringLiteral("PASSIVO REAL DESCOBERTO"),
                                    r.mes.deb - r.mes.cre, 0, r.acumulado.deb - r.acumulado.cre, 0));
            ADebMes += r.mes.deb - r.mes.cre;
            ADebAcu += r.acumulado.deb - r.acumulado.cre;
        }
    } else if (&dados == &qrPassivo) {
        const Saldos r = resultado("391101");
        // A credit excess on 391101 is shown on the liability side instead; the asset pair's SOMA
        // then closes this table.
        if (r.mes.deb - r.mes.cre < 0) {
            calculadas.append(linhaBalancete(QStringLiteral("391101"), QStringLiteral("ATIVO REAL LÍQUIDO"), 0,
                                    r.mes.cre - r.mes.deb, 0, r.acumulado.cre - r.acumulado.deb));
            PCreMes += r.mes.cre - r.mes.deb;
            PCreAcu += r.acumulado.cre - r.acumulado.deb;
        }
        soma(false);
    } else if (&dados == &qrVarPas) {
        // The variation's liability side always gets exactly one result line: a debit excess as
        // deficit on the debit side, otherwise (including zero) as surplus on the credit side.
        // qrVarAti gets no closing lines.
        const Saldos r = resultado("491101");
        if (r.mes.deb - r.mes.cre > 0) {
            calculadas.append(linhaBalancete(QStringLiteral("491101"), QStringLiteral("RESULTADO PATRIMONIAL (Déficit)"),
                                    r.mes.deb - r.mes.cre, 0, r.acumulado.deb - r.acumulado.cre, 0));
            ADebMes += r.mes.deb - r.mes.cre;
            ADebAcu += r.acumulado.deb - r.acumulado.cre;
        } else {
            calculadas.append(linhaBalancete(QStringLiteral("491101"), QStringLiteral("RESULTADO PATRIMONIAL (Superávit)"), 0,
                                    r.mes.cre - r.mes.deb, 0, r.acumulado.cre - r.acumulado.deb));
            PCreMes += r.mes.cre - r.mes.deb;
            PCreAcu += r.acumulado.cre - r.acumulado.deb;
        }
        // This SOMA passes its values through Arredonda with 2; the liability SOMA does not.
        soma(true);
    }
    // Replaces the table's rows with the computed lines.
    dados = calculadas;
}

void TdmFunPrev_II::abre()
{
    const QDate inicio = DataInicio();
    const QDate fim = DataFim();
    // The accumulators carry over from qrAtivo into qrPassivo, so Calcula(qrAtivo) must run first;
    // zeroing here and before the variation pair keeps the two SOMA lines apart. leContas must
    // precede each Calcula, because Calcula walks the rows it lists.
    zeraAcumuladores();
    leContas(qrAtivo);
    Calcula(qrAtivo, fim, inicio);
    leContas(qrPassivo);
    Calcula(qrPassivo, fim, inicio);
    zeraAcumuladores();
    leContas(qrVarAti);
    Calcula(qrVarAti, fim, inicio);
    leContas(qrVarPas);
    Calcula(qrVarPas, fim, inicio);
}

void TdmFunPrev_II::imprime()
{
    abre();
    platform::report::Report relatorio(QStringLiteral("relatorio"));
    CarregaLayout(relatorio, kFormFunPrevII);
    relatorio.data = &qrAtivo;
    relatorio[QStringLiteral("subPassivo")]->subReport->data = &qrPassivo;
    relatorio[QStringLiteral("subVarAti")]->subReport->data = &qrVarAti;
    relatorio[QStringLiteral("subVarPas")]->subReport->data = &qrVarPas;
    // The sum rows of the liability part and of the last part are drawn
    // under a rule.
    auto regraSoma = [](platform::report::PrintContext& ctx) {
        // Only rows whose title starts with "SOMA:" show the rule, and Calcula gives that title
        // only to the sum rows.
        if (platform::report::Component* c = ctx.band->component(QStringLiteral("lnSoma")))
            c->visible = ctx.row.value(QStringLiteral("TITCO")).toString().startsWith(QLatin1String("SOMA:"));
    };
    relatorio[QStringLiteral("subPassivo")]->subReport->detail->beforePrint = regraSoma;
    relatorio[QStringLiteral("subVarPas")]->subReport->detail->beforePrint = regraSoma;
    // "ATIVO" heads the first page only.
    relatorio.pageHeader->beforePrint = [](platform::report::PrintContext& ctx) {
        ctx.band->component(QStringLiteral("lblAtivo"))->visible = ctx.pageNumber == 1;
    };
    relatorio.beforePrint = [this](platform::report::Report& r) {
        PreencheCabecalho(r, RotuloPeriodo(), Assinaturas::A);
    };
    Saida(relatorio);
}

} // namespace reports
