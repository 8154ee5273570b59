#include "reports/uDmAnexoConsulta.h"

#include "reports/uSqlRelatorio.h"

namespace reports {

QVariantMap TdmAnexoConsulta::Parametros() const
{
    QVariantMap p{{"MES", FormTag}, {"VINGRUPO", Vingrupo}, {"VINCODIGO", Vincodigo}};
    if (!DTAINICIO.isEmpty())
        p.insert("INICIO", DataInicio());
    if (!DTAFIM.isEmpty()) {
        p.insert("FIM", DataFim());
        p.insert("DATA", DataFim());
    }
    return p;
}

void TdmAnexoConsulta::Consulta(platform::report::MemoryTable& linhas) const
{
    m_config.consulta().executa(*Conexao(), Parametros(), linhas);
}

QVariantMap TdmAnexoConsulta::Totais() const
{
    if (m_config.totais.isEmpty())
        return {};
    platform::report::MemoryTable t;
    ConsultaMedidas(TextoSql(m_config.formulario, m_config.totais)).executa(*Conexao(), Parametros(), t);
    return t.rowCount() > 0 ? t.row(0) : QVariantMap();
}

void TdmAnexoConsulta::imprime()
{
    platform::report::MemoryTable linhas;
    Consulta(linhas);
    platform::report::Report relatorio(QStringLiteral("relatorio"));
    CarregaLayout(relatorio, m_config.formulario);
    relatorio.data = &linhas;
    if (m_config.ajusta)
        m_config.ajusta(relatorio, linhas, Totais());
    const QString rotulo = m_config.rotulo == RotuloCabecalho::Periodo ? RotuloPeriodo() : RotuloMes();
    relatorio.beforePrint = [this, rotulo](platform::report::Report& r) {
        PreencheCabecalho(r, rotulo, m_config.assinaturas);
    };
    Saida(relatorio);
}

} // namespace reports
