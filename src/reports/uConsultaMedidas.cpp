#include "reports/uConsultaMedidas.h"

#include <QHash>
#include <QRegularExpression>

#include "platform/db.h"

namespace reports {

namespace {

// Binds the parameters the statement names (":NOME").
void vinculaParametros(platform::Query& q, const QString& sql, const QVariantMap& parametros)
{
    static const QRegularExpression nome(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    for (auto it = nome.globalMatch(sql); it.hasNext();) {
        const QString p = it.next().captured(1);
        for (auto v = parametros.cbegin(); v != parametros.cend(); ++v)
            if (v.key().compare(p, Qt::CaseInsensitive) == 0)
                q.setParam(p, v.value());
    }
}

QString chaveDe(const QStringList& campos, const std::function<QVariant(const QString&)>& valor)
{
    QStringList partes;
    for (const QString& c : campos)
        partes << valor(c).toString().trimmed();
    return partes.join(QChar(0x1f));
}

QList<QVariantMap> linhas(platform::Connection& conexao, const QString& sql,
                          const QVariantMap& parametros, QStringList* campos = nullptr)
{
    platform::Query q(conexao);
    q.setSql(sql);
    vinculaParametros(q, sql, parametros);
    q.open();
    const QStringList nomes = q.fieldNames();
    if (campos)
        for (const QString& n : nomes)
            *campos << n.toUpper();
    QList<QVariantMap> out;
    for (; !q.eof(); q.next()) {
        QVariantMap row;
        for (const QString& n : nomes)
            row.insert(n.toUpper(), q.value(n));
        out.append(row);
    }
    q.close();
    return out;
}

} // namespace

ConsultaMedidas& ConsultaMedidas::medida(Medida m)
{
    for (QStringList* lista : {&m.chaves, &m.campos, &m.contagens})
        for (QString& s : *lista)
            s = s.toUpper();
    m_medidas.push_back(std::move(m));
    return *this;
}

ConsultaMedidas& ConsultaMedidas::calculado(const QString& nome, std::function<QVariant(const QVariantMap&)> f)
{
    m_calculados.push_back({nome.toUpper(), std::move(f)});
    return *this;
}

void ConsultaMedidas::executa(platform::Connection& conexao, const QVariantMap& parametros,
                              platform::report::MemoryTable& saida) const
{
    QStringList campos;
    QList<QVariantMap> principais = linhas(conexao, m_sql, parametros, &campos);
    for (const Medida& m : m_medidas) {
        QHash<QString, QVariantMap> porChave;
        for (const QVariantMap& row : linhas(conexao, m.sql, parametros)) {
            const QString k = chaveDe(m.chaves, [&](const QString& c) { return row.value(c); });
            if (!porChave.contains(k))
                porChave.insert(k, row);   // first match wins
        }
        for (QVariantMap& row : principais) {
            const QString k = chaveDe(m.chaves, [&](const QString& c) { return row.value(c); });
            const auto achou = porChave.constFind(k);
            for (const QString& c : m.campos) {
                if (achou != porChave.cend())
                    row.insert(c, achou->value(c));
                else
                    row.insert(c, m.contagens.contains(c) ? QVariant(0) : QVariant());
            }
        }
        for (const QString& c : m.campos)
            if (!campos.contains(c))
                campos << c;
    }
    for (QVariantMap& row : principais)
        for (const CampoCalculado& c : m_calculados)
            row.insert(c.nome, c.calcula(row));
    for (const CampoCalculado& c : m_calculados)
        if (!campos.contains(c.nome))
            campos << c.nome;   // a calculated field may replace a read one
    saida = platform::report::MemoryTable(campos);
    for (const QVariantMap& row : principais)
        saida.append(row);
}

} // namespace reports
