/*
 * Builds the ConfiguracaoAnexo of revenue annexes II, VIII and III and the helpers they share. II
 * and VIII compute per-row differences between forecast and collection and write footer totals
 * from the totals row into report labels. III derives the bimester's period from the parameters
 * and picks that bimester's target column. It also adds a summary subreport that unions one
 * statement per bimester up to the chosen one.
 */
#include "reports/uAnexosReceita.h"

#include "platform/format.h"
#include "reports/uSqlRelatorio.h"

namespace reports {

namespace {

double valorReceita(const QVariantMap& l, const char* campo)
{
    return l.value(QLatin1String(campo)).toDouble();
}

QString formata(double valor)
{
    return platform::FormatFloat(QStringLiteral(",0.00"), valor);
}

void poeRotulo(platform::report::Report& r, const char* nome, const QString& texto)
{
    // A label missing from the layout is skipped rather than failing.
    if (platform::report::Component* c = r.component(QString::fromLatin1(nome)))
        c->text = texto;
}

} // namespace

// For a positive forecast, a shortfall goes to menos and an excess to mais, both positive: 100 and
// 80 give menos 20, and 100 and 130 give mais 30. For a zero or negative forecast the result keeps
// its sign: -50 and -30 give menos -20, and -50 and -70 give mais -20. Equal values set neither
// member.
Diferencas DiferencasReceita(double previsto, double atual)
{
    Diferencas d;
    if (previsto > 0) {
        const double x = previsto - atual;
        if (x > 0)
            d.menos = x;
        else if (x < 0)
            d.mais = -x;
    } else {
        const double x = atual - previsto;
        if (x > 0)
            d.menos = -x;
        else if (x < 0)
            d.mais = x;
    }
    return d;
}

ConfiguracaoAnexo ConfiguracaoAnexo_II()
{
    ConfiguracaoAnexo c;
    c.formulario = QStringLiteral("FrmAnexo_II");
    c.assinaturas = Assinaturas::Nenhuma;
    c.rotulo = RotuloCabecalho::Periodo;
    c.totais = QStringLiteral("totais");
    c.consulta = [f = c.formulario](const QVariantMap&) {
        ConsultaMedidas consulta(TextoSql(f, QStringLiteral("contas")));
        // What is still to be collected; it turns negative once collection passes the forecast.
        consulta.calculado("ARRECADAR", [](const QVariantMap& l) { return valorReceita(l, "PREVISTO") - valorReceita(l, "ATUAL"); });
        return consulta;
    };
    c.ajusta = [](platform::report::Report& r, const platform::report::MemoryTable&, const QVariantMap& t) {
        poeRotulo(r, "lblSumPrev", formata(valorReceita(t, "PREVISTO")));
        poeRotulo(r, "lblSumMes", formata(valorReceita(t, "MES")));
        poeRotulo(r, "lblSumAtual", formata(valorReceita(t, "ATUAL")));
        // The gap is recomputed from the totals row t instead of being read from a summed
        // ARRECADAR.
        poeRotulo(r, "lblSumArrec", formata(valorReceita(t, "PREVISTO") - valorReceita(t, "ATUAL")));
    };
    return c;
}

ConfiguracaoAnexo ConfiguracaoAnexo_VIII()
{
    ConfiguracaoAnexo c;
    c.formulario = QStringLiteral("FrmAnexo_VIII");
    c.rotulo = RotuloCabecalho::Periodo;
    c.totais = QStringLiteral("totais");
    c.consulta = [f = c.formulario](const QVariantMap&) {
        ConsultaMedidas consulta(TextoSql(f, QStringLiteral("receitas")));
        consulta
            .calculado("DIFMAIS",
                       [](const QVariantMap& l) { return DiferencasReceita(valorReceita(l, "PREVISTO"), valorReceita(l, "ATUAL")).mais; })
            .calculado("DIFMENOS",
                       [](const QVariantMap& l) { return DiferencasReceita(valorReceita(l, "PREVISTO"), valorReceita(l, "ATUAL")).menos; });
        return consulta;
    };
    // The total difference goes under "PARA (-)" when the forecast was not
    // reached, else negative under "PARA (+)"; zero in the other column.
    c.ajusta = [](platform::report::Report& r, const platform::report::MemoryTable&, const QVariantMap& t) {
        poeRotulo(r, "lblSumPrev", formata(valorReceita(t, "PREVISTO")));
        poeRotulo(r, "lblSumMes", formata(valorReceita(t, "MES")));
        poeRotulo(r, "lblSumAtu", formata(valorReceita(t, "ATUAL")));
        const double d = valorReceita(t, "PREVISTO") - valorReceita(t, "ATUAL");
        poeRotulo(r, "lblSumDifMais", formata(d < 0 ? d : 0.0));
        poeRotulo(r, "lblSumDifMenos", formata(d > 0 ? d : 0.0));
    };
    return c;
}

std::pair<QDate, QDate> PeriodoBimestre(int bimestre, int ano)
{
    // Bimester b covers months 2b-1 and 2b and ends on the second month's last day, so bimester 3
    // runs from May 1 to June 30 (June 1 plus 29 days). Bimester 1 starts on January 2. b must lie
    // in 1 to 6 for the dates to be valid.
    const QDate inicio(ano, 2 * bimestre - 1, bimestre == 1 ? 2 : 1);
    const QDate ultimoMes(ano, 2 * bimestre, 1);
    return {inicio, ultimoMes.addDays(ultimoMes.daysInMonth() - 1)};
}

bool NivelSuperior(const QString& codre)
{
    return codre.mid(1, 12) == QLatin1String("000.00.00.00");
}

namespace {

// Indexed by bimester minus 1; each entry is passed as text into that bimester's summary block.
const char* const kMesesBimestre[] = {"vjaneiro+vfevereiro", "vmarco+vabril",      "vmaio+vjunho",
                                      "vjulho+vagosto",      "vsetembro+voutubro", "vnovembro+vdezembro"};

int bimestreDe(const QVariantMap& p)
{
    // The MES parameter carries the bimester. A missing value or one below 1 gives 1, and a value
    // above 6 gives 6, which keeps PeriodoBimestre's dates valid.
    return qBound(1, p.value("MES").toInt(), 6);
}

// The summary: one block per bimester up to the chosen one.
QString sqlResumo(int ate, int ano)
{
    const QString bloco = TextoSql(QStringLiteral("FrmAnexo_III"), QStringLiteral("resumo_bimestre"));
    QStringList blocos;
    for (int b = 1; b <= ate; ++b) {
        const auto [inicio, fim] = PeriodoBimestre(b, ano);
        // The first arg fills the block's lowest placeholder with the bimester number. The second
        // fills the next three with the month list and the start and end dates as MM/dd/yyyy.
        // Bimester 2 thus yields two blocks joined by one union.
        blocos << bloco.arg(b).arg(QLatin1String(kMesesBimestre[b - 1]),
                               inicio.toString(QStringLiteral("MM/dd/yyyy")), fim.toString(QStringLiteral("MM/dd/yyyy")));
    }
    return blocos.join(QStringLiteral(" union "));
}

} // namespace

ConfiguracaoAnexo ConfiguracaoAnexo_III()
{
    ConfiguracaoAnexo c;
    c.formulario = QStringLiteral("FrmAnexo_III");
    c.rotulo = RotuloCabecalho::Bimestre;
    // The bimester's period of the exercise (the month row gives the bimester).
    c.parametros = [](const TdmRelatorio& m, QVariantMap& p) {
        // ANO is stored too because the summary subreport reads the year from the parameters.
        const int ano = m.LeCliente().MEXER.toInt();
        const auto [inicio, fim] = PeriodoBimestre(bimestreDe(p), ano);
        p.insert("INICIO", inicio);
        p.insert("FIM", fim);
        p.insert("ANO", ano);
    };
    c.consulta = [f = c.formulario](const QVariantMap& p) {
        // The target column follows the bimester: MES 3 reads BIM3 into METABIM.
        const QString meta = QStringLiteral("BIM") + QString::number(bimestreDe(p));
        ConsultaMedidas consulta(TextoSql(f, QStringLiteral("contas")));
        // ARRECBIM and ARRECANO join the account rows by CODRE.
        consulta.medida({TextoSql(f, QStringLiteral("arrecadado")), {QStringLiteral("CODRE")},
                         {QStringLiteral("ARRECBIM"), QStringLiteral("ARRECANO")}, {}});
        consulta
            .calculado("METABIM", [meta](const QVariantMap& l) { return l.value(meta); })
            .calculado("DIFBIM", [](const QVariantMap& l) { return valorReceita(l, "ARRECBIM") - valorReceita(l, "METABIM"); })
            .calculado("DIFANO", [](const QVariantMap& l) { return valorReceita(l, "ARRECANO") - valorReceita(l, "METAANO"); });
        // Amounts print on the top-level rows only; the totals add every row.
        for (const char* campo : {"PREVISTO", "METABIM", "METAANO", "ARRECBIM", "ARRECANO", "DIFBIM", "DIFANO"})
            consulta.calculado(QStringLiteral("IMP") + QLatin1String(campo), [campo](const QVariantMap& l) {
                return NivelSuperior(l.value("CODRE").toString()) ? l.value(QLatin1String(campo)) : QVariant();
            });
        return consulta;
    };
    c.subrelatorios.push_back({QStringLiteral("subResumo"), [](const QVariantMap& p) {
                                   ConsultaMedidas resumo(sqlResumo(bimestreDe(p), p.value("ANO").toInt()));
                                   resumo.calculado("DIFERENCA", [](const QVariantMap& l) {
                                       return valorReceita(l, "ARRECBIM1") - valorReceita(l, "METABIM1");
                                   });
                                   return resumo;
                               }});
    return c;
}

} // namespace reports
