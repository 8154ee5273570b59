#include "reports/uAnexosReceita.h"

#include "platform/format.h"
#include "reports/uSqlRelatorio.h"

namespace reports {

namespace {

double v(const QVariantMap& l, const char* campo)
{
    return l.value(QLatin1String(campo)).toDouble();
}

QString formata(double valor)
{
    return platform::FormatFloat(QStringLiteral(",0.00"), valor);
}

void poeRotulo(platform::report::Report& r, const char* nome, const QString& texto)
{
    if (platform::report::Component* c = r.component(QString::fromLatin1(nome)))
        c->text = texto;
}

} // namespace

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
    c.consulta = [f = c.formulario] {
        ConsultaMedidas consulta(TextoSql(f, QStringLiteral("contas")));
        consulta.calculado("ARRECADAR", [](const QVariantMap& l) { return v(l, "PREVISTO") - v(l, "ATUAL"); });
        return consulta;
    };
    c.ajusta = [](platform::report::Report& r, const platform::report::MemoryTable&, const QVariantMap& t) {
        poeRotulo(r, "lblSumPrev", formata(v(t, "PREVISTO")));
        poeRotulo(r, "lblSumMes", formata(v(t, "MES")));
        poeRotulo(r, "lblSumAtual", formata(v(t, "ATUAL")));
        poeRotulo(r, "lblSumArrec", formata(v(t, "PREVISTO") - v(t, "ATUAL")));
    };
    return c;
}

ConfiguracaoAnexo ConfiguracaoAnexo_VIII()
{
    ConfiguracaoAnexo c;
    c.formulario = QStringLiteral("FrmAnexo_VIII");
    c.rotulo = RotuloCabecalho::Periodo;
    c.totais = QStringLiteral("totais");
    c.consulta = [f = c.formulario] {
        ConsultaMedidas consulta(TextoSql(f, QStringLiteral("receitas")));
        consulta
            .calculado("DIFMAIS",
                       [](const QVariantMap& l) { return DiferencasReceita(v(l, "PREVISTO"), v(l, "ATUAL")).mais; })
            .calculado("DIFMENOS",
                       [](const QVariantMap& l) { return DiferencasReceita(v(l, "PREVISTO"), v(l, "ATUAL")).menos; });
        return consulta;
    };
    // The total difference goes under "PARA (-)" when the forecast was not
    // reached, else negative under "PARA (+)"; "0.00" in the other column.
    c.ajusta = [](platform::report::Report& r, const platform::report::MemoryTable&, const QVariantMap& t) {
        poeRotulo(r, "lblSumPrev", formata(v(t, "PREVISTO")));
        poeRotulo(r, "lblSumMes", formata(v(t, "MES")));
        poeRotulo(r, "lblSumAtu", formata(v(t, "ATUAL")));
        const double d = v(t, "PREVISTO") - v(t, "ATUAL");
        poeRotulo(r, "lblSumDifMais", d < 0 ? formata(d) : QStringLiteral("0.00"));
        poeRotulo(r, "lblSumDifMenos", d > 0 ? formata(d) : QStringLiteral("0.00"));
    };
    return c;
}

} // namespace reports
