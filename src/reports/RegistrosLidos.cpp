#include "reports/RegistrosLidos.h"

#include "platform/db.h"

namespace reports {

void RegistrosLidos::le(platform::Connection& conexao, const QString& sql, const QVariantMap& parametros)
{
    limpa();
    platform::Query q(conexao);
    q.setSql(sql);
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    const QStringList nomes = q.fieldNames();
    for (int i = 0; i < nomes.size(); ++i)
        m_colunas.insert(nomes.at(i).toUpper(), i);
    for (; !q.eof(); q.next()) {
        QVariantList valores;
        valores.reserve(nomes.size());
        for (int i = 0; i < nomes.size(); ++i)
            valores.append(q.value(i));
        m_linhas.append(valores);
    }
}

void RegistrosLidos::limpa()
{
    m_colunas.clear();
    m_linhas.clear();
}

QVariant RegistrosLidos::valor(int linha, const QString& campo) const
{
    const int i = coluna(campo);
    return i < 0 ? QVariant() : m_linhas.at(linha).at(i);
}

QString RegistrosLidos::texto(int linha, const QString& campo) const
{
    const QVariant v = valor(linha, campo);
    return v.isNull() ? QString() : v.toString();
}

} // namespace reports
