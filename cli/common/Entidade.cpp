#include "Entidade.h"

#include "platform/db.h"

namespace bench {

bool EntidadeDoCatalogo(platform::Connection& c, const QString& texto, reports::EscolhaEntidade& e)
{
    const QString t = texto.trimmed();
    bool ok = false;
    if (t.isEmpty() || t == QLatin1String("00")) {
        e = {reports::TipoEntidade::Consolidado, QStringLiteral("00"), QStringLiteral("00 - CONSOLIDADO")};
        return true;
    }
    if (t.startsWith(QLatin1Char('U'), Qt::CaseInsensitive)) {
        const int codigo = t.mid(1).toInt(&ok);
        if (!ok)
            return false;
        platform::Query q(c);
        q.setSql(QStringLiteral("SELECT FIRST 1 NOME FROM TABEMPRESA WHERE CODAUDESP = :C ORDER BY EMPRESA"));
        q.setParam(QStringLiteral("C"), codigo);
        q.open();
        const QString codigo5 = QStringLiteral("%1").arg(codigo, 5, 10, QLatin1Char('0'));
        e = {reports::TipoEntidade::UnidadeAuditoria, codigo5,
             codigo5 + QStringLiteral(" - ") + (q.eof() ? QString() : q.value(0).toString().trimmed())};
        return true;
    }
    const int empresa = t.toInt(&ok);
    if (!ok)
        return false;
    platform::Query q(c);
    q.setSql(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = :E"));
    q.setParam(QStringLiteral("E"), empresa);
    q.open();
    e = {reports::TipoEntidade::Entidade, QString::number(empresa),
         QStringLiteral("%1 - ").arg(empresa, 2, 10, QLatin1Char('0')) + (q.eof() ? QString() : q.value(0).toString().trimmed())};
    return true;
}

} // namespace bench
