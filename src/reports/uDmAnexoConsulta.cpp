/*
 * Runs an annex defined only by its ConfiguracaoAnexo. Parametros() builds the parameters every
 * statement shares. Consulta, ConsultaSub and Totais each run a ConsultaMedidas with those
 * parameters. imprime() loads the layout, attaches the main and sub-report tables, lets `ajusta`
 * change the layout using the rows and totals, and sets the header label just before printing.
 */
#include "reports/uDmAnexoConsulta.h"

#include "reports/uSqlRelatorio.h"

namespace reports {

QVariantMap TdmAnexoConsulta::Parametros() const
{
    // A date is bound only when its text is set, so with an empty DTAINICIO a statement naming
    // :INICIO gets no value. FIM and DATA both receive the end date.
    QVariantMap p{{"MES", FormTag}, {"VINGRUPO", Vingrupo}, {"VINCODIGO", Vincodigo}};
    if (!DTAINICIO.isEmpty())
        p.insert("INICIO", DataInicio());
    if (!DTAFIM.isEmpty()) {
        p.insert("FIM", DataFim());
        p.insert("DATA", DataFim());
    }
    // The configuration's hook runs last, so it can overwrite any default parameter.
    if (m_config.parametros)
        m_config.parametros(*this, p);
    return p;
}

void TdmAnexoConsulta::Consulta(platform::report::MemoryTable& linhas) const
{
    const QVariantMap p = Parametros();
    m_config.consulta(p).executa(*Conexao(), p, linhas);
}

void TdmAnexoConsulta::ConsultaSub(std::size_t indice, platform::report::MemoryTable& linhas) const
{
    const QVariantMap p = Parametros();
    // at() throws std::out_of_range when `indice` is past the configured sub-reports.
    m_config.subrelatorios.at(indice).consulta(p).executa(*Conexao(), p, linhas);
}

QVariantMap TdmAnexoConsulta::Totais() const
{
    if (m_config.totais.isEmpty())
        return {};
    platform::report::MemoryTable t;
    // The totals statement has no measures or calculated fields. Only its first row is used, and
    // an empty result gives an empty map.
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
    // The tables are sized once and never resized, so the pointers handed to the layout stay valid
    // until Saida returns. They are locals, so printing must finish inside imprime().
    std::vector<platform::report::MemoryTable> subs(m_config.subrelatorios.size());
    for (std::size_t i = 0; i < subs.size(); ++i) {
        ConsultaSub(i, subs[i]);
        relatorio[m_config.subrelatorios[i].componente]->subReport->data = &subs[i];
    }
    if (m_config.ajusta)
        m_config.ajusta(relatorio, linhas, Totais());
    // The header label is computed once from the configured kind.
    const QString rotulo = m_config.rotulo == RotuloCabecalho::Periodo    ? RotuloPeriodo()
                           : m_config.rotulo == RotuloCabecalho::Bimestre ? QString::number(FormTag) +
                                                                                QStringLiteral("º Bimestre de ") +
                                                                                LeCliente().MEXER
                                                                          : RotuloMes();
    relatorio.beforePrint = [this, rotulo](platform::report::Report& r) {
        PreencheCabecalho(r, rotulo, m_config.assinaturas);
    };
    Saida(relatorio);
}

} // namespace reports
