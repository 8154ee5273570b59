#include "Entidade.h"

#include "EntidadeCadastrada.h"

namespace cli {

LeituraEntidade EntidadeDoCatalogo(platform::Connection& c, const QString& texto, reports::EscolhaEntidade& e,
                                   QString* recusa)
{
    const QString t = texto.trimmed();
    bool ok = false;
    if (t.isEmpty() || t == QLatin1String("00")) {
        e = {reports::TipoEntidade::Consolidado, QStringLiteral("00"), QStringLiteral("00 - CONSOLIDADO")};
        return LeituraEntidade::Escolhida;
    }
    if (t.startsWith(QLatin1Char('U'), Qt::CaseInsensitive)) {
        const int codigo = t.mid(1).toInt(&ok);
        if (!ok)
            return LeituraEntidade::FormaInvalida;
        const QString codigo5 = QStringLiteral("%1").arg(codigo, 5, 10, QLatin1Char('0'));
        const std::optional<QString> nome = NomeDaUnidadeAuditoria(c, codigo);
        if (!nome) {
            if (recusa)
                *recusa = QString::fromUtf8("Unidade de Auditoria %1 não cadastrada!").arg(codigo5);
            return LeituraEntidade::Inexistente;
        }
        e = {reports::TipoEntidade::UnidadeAuditoria, codigo5, codigo5 + QStringLiteral(" - ") + *nome};
        return LeituraEntidade::Escolhida;
    }
    const int empresa = t.toInt(&ok);
    if (!ok)
        return LeituraEntidade::FormaInvalida;
    const std::optional<QString> nome = NomeDaEntidade(c, empresa);
    if (!nome) {
        if (recusa)
            *recusa = TextoEntidadeNaoCadastrada(t);
        return LeituraEntidade::Inexistente;
    }
    e = {reports::TipoEntidade::Entidade, QString::number(empresa),
         QStringLiteral("%1 - ").arg(empresa, 2, 10, QLatin1Char('0')) + *nome};
    return LeituraEntidade::Escolhida;
}

} // namespace cli
