#include "reports/FichasRetencao.h"

#include "core/uFuncoes.h"
#include "core/uGravacao.h"
#include "core/uTraduzErroBanco.h"
#include "platform/db.h"

namespace reports {

QString TextoErroGravacao(const QString& erro)
{
    return QStringLiteral("Atenção: O seguinte erro ocorreu: \r\r") + erro + QStringLiteral("\r") + QStringLiteral("\r")
           + QStringLiteral("Operação Cancelada !!!");
}

FichasRetencao::FichasRetencao(QStringList flags, QString sql) : m_flags(std::move(flags)), m_sql(std::move(sql))
{
    // A post error is shown and the post fails; what the database refuses is
    // told by the save of the click (clica).
    m_cds.OnPostError = [](platform::ClientDataSet&, const platform::Error& e, platform::DataAction& acao) {
        Mensagem(TextoErroGravacao(TextoErro(e)), mtError);
        acao = platform::DataAction::Abort;
    };
}

void FichasRetencao::abre(platform::Connection& conexao)
{
    m_cds.Close();
    m_conexao = &conexao;
    m_dsp = std::make_unique<platform::Provider>(conexao);
    m_dsp->setCommandText(m_sql);
    m_dsp->setTableName(QStringLiteral("RECDIS"));
    m_dsp->setUpdateMode(platform::UpdateMode::WhereKeyOnly);
    // Only the flags are written, the sheet found by FICHA; NOMRE is not RECDIS's.
    m_dsp->BeforeUpdateRecord = [this](platform::UpdateContext& c) {
        c.setWrittenFields(m_flags, {QStringLiteral("FICHA")});
    };
    m_cds.setProvider(m_dsp.get());
    m_cds.Open();
}

void FichasRetencao::fecha()
{
    m_cds.Close();
}

void FichasRetencao::clica(const QString& flag)
{
    if (!m_flags.contains(flag) || m_cds.IsEmpty())
        return;
    const bool estava = m_cds.FieldByName(flag).AsString() == QLatin1String("S");
    m_cds.Edit();
    for (const QString& f : m_flags)
        m_cds.FieldByName(f).setAsString(!estava && f == flag ? QStringLiteral("S") : QStringLiteral("N"));
    m_cds.Post();
    // Written to RECDIS at once; a refusal is told and the flags go back to
    // what RECDIS holds.
    GravaNaHora(*m_conexao, m_cds, {});
}

} // namespace reports
