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

// The rows of a statement, each field under its upper-case name.
platform::report::MemoryTable linhas(platform::Connection& conexao, const QString& sql,
                                     const QVariantMap& parametros, QStringList* campos = nullptr)
{
    platform::Query q(conexao);
    q.setSql(sql);
    vinculaParametros(q, sql, parametros);
    q.open();
    const QStringList nomes = q.fieldNames();
    QStringList maiusculos;
    for (const QString& n : nomes)
        maiusculos << n.toUpper();
    if (campos)
        *campos << maiusculos;
    platform::report::MemoryTable out(maiusculos);
    for (; !q.eof(); q.next()) {
        QVariantMap row;
        for (int i = 0; i < nomes.size(); ++i)
            row.insert(maiusculos[i], q.value(nomes[i]));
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
    platform::report::MemoryTable principais = linhas(conexao, m_sql, parametros, &campos);
    for (const Medida& m : m_medidas) {
        const platform::report::MemoryTable medidas = linhas(conexao, m.sql, parametros);
        QHash<QString, int> porChave;
        for (int i = 0; i < medidas.rowCount(); ++i) {
            const QVariantMap row = medidas.row(i);
            const QString k = chaveDe(m.chaves, [&](const QString& c) { return row.value(c); });
            if (!porChave.contains(k))
                porChave.insert(k, i);   // first match wins
        }
        for (int i = 0; i < principais.rowCount(); ++i) {
            QVariantMap row = principais.row(i);
            const QString k = chaveDe(m.chaves, [&](const QString& c) { return row.value(c); });
            const auto achou = porChave.constFind(k);
            const QVariantMap medida = achou != porChave.cend() ? medidas.row(*achou) : QVariantMap();
            for (const QString& c : m.campos) {
                if (achou != porChave.cend())
                    row.insert(c, medida.value(c));
                else
                    row.insert(c, m.contagens.contains(c) ? QVariant(0) : QVariant());
            }
            principais.replace(i, row);
        }
        for (const QString& c : m.campos)
            if (!campos.contains(c))
                campos << c;
    }
    for (const CampoCalculado& c : m_calculados)
        if (!campos.contains(c.nome))
            campos << c.nome;   // a calculated field may replace a read one
    saida = platform::report::MemoryTable(campos);
    for (int i = 0; i < principais.rowCount(); ++i) {
        QVariantMap row = principais.row(i);
        for (const CampoCalculado& c : m_calculados)
            row.insert(c.nome, c.calcula(row));
        saida.append(row);
    }
}

} // namespace reports
