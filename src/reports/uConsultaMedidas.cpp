/*
 * Builds report rows by joining one main statement with keyed measure statements.
 * LeituraMedidas::start() reads each measure statement whole into a table that keeps the first row
 * of each key, then opens the main statement and fixes the output field list. Each proxima() then
 * copies one main row, fills it from the measure tables in the order they were added, and applies
 * the calculated fields in order. executa() drives that source to the end into a MemoryTable,
 * while fluxo() hands the same source to a StreamPipeline. Either way start() must run before any
 * row is read. Each statement is bound only with the parameters whose ":NAME" appears in its text.
 */
#include "reports/uConsultaMedidas.h"

#include <QHash>
#include <QRegularExpression>

#include "platform/db.h"

namespace reports {

namespace {

// Binds the parameters the statement names (":NOME").
void vinculaParametros(platform::Query& q, const QString& sql, const QVariantMap& parametros)
{
    // Every ":NAME" in the text is captured, so a name used twice is bound twice with the same
    // value. The map key is compared ignoring case, but the parameter is set under the statement's
    // own spelling: a key "inicio" binds ":INICIO".
    static const QRegularExpression nome(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    for (auto it = nome.globalMatch(sql); it.hasNext();) {
        const QString p = it.next().captured(1);
        for (auto v = parametros.cbegin(); v != parametros.cend(); ++v)
            if (v.key().compare(p, Qt::CaseInsensitive) == 0)
                q.setParam(p, v.value());
    }
}

// Parts are trimmed so that trailing blanks of fixed-width columns do not split a key. They are
// joined with the 0x1f unit separator, so ("AB","C") and ("A","BC") give different keys. A null
// value becomes an empty string, so null and "" share a key.
QString chaveDe(const QStringList& campos, const QVariantMap& linha)
{
    QStringList partes;
    for (const QString& c : campos)
        partes << linha.value(c).toString().trimmed();
    return partes.join(QChar(0x1f));
}

// The statement opened on its first row, its parameters bound.
void abreComParametros(platform::Query& q, const QString& sql, const QVariantMap& parametros)
{
    q.setSql(sql);
    vinculaParametros(q, sql, parametros);
    q.open();
}

// The current row of a statement, each field under its upper-case name (a
// repeated name holds the first such column's value).
void linhaAtual(const platform::Query& q, const QStringList& nomes, const QStringList& maiusculos,
                QVariantMap& linha)
{
    // Keys are upper-cased so they match the chaves, campos and calculated names, which medida()
    // and calculado() also upper-case.
    for (int i = 0; i < nomes.size(); ++i)
        linha.insert(maiusculos[i], q.value(nomes[i]));
}

QStringList emMaiusculas(const QStringList& nomes)
{
    QStringList m;
    for (const QString& n : nomes)
        m << n.toUpper();
    return m;
}

// A measure read whole: the fields it copies of the first row of each key.
struct MedidaLida {
    QHash<QString, int> porChave;
    platform::report::MemoryTable campos;
};

MedidaLida leMedida(platform::Connection& conexao, const Medida& m, const QVariantMap& parametros)
{
    // porChave maps each key to its row index in `campos`, whose columns are exactly the measure's
    // copied fields.
    MedidaLida lida{{}, platform::report::MemoryTable(m.campos)};
    platform::Query q(conexao);
    abreComParametros(q, m.sql, parametros);
    const QStringList nomes = q.fieldNames();
    const QStringList maiusculos = emMaiusculas(nomes);
    for (; !q.eof(); q.next()) {
        QVariantMap linha;
        linhaAtual(q, nomes, maiusculos, linha);
        const QString k = chaveDe(m.chaves, linha);
        // A later row with a key already seen is skipped, so the measure statement's own ordering
        // decides which row wins.
        if (lida.porChave.contains(k))
            continue;   // first match wins
        QVariantMap valores;
        for (const QString& c : m.campos)
            valores.insert(c, linha.value(c));
        // The index is taken before append, so it is the new row's position: the first key goes to
        // 0, the next to 1.
        lida.porChave.insert(k, lida.campos.rowCount());
        lida.campos.append(valores);
    }
    return lida;
}

} // namespace

// The rows of a ConsultaMedidas, one main row at a time.
class LeituraMedidas : public platform::report::StreamPipeline::Source {
public:
    // The main query is created on the connection but opened only by start().
    LeituraMedidas(const ConsultaMedidas& consulta, platform::Connection& conexao, QVariantMap parametros)
        : m_consulta(consulta), m_conexao(conexao), m_parametros(std::move(parametros)), m_principal(conexao)
    {
    }

    // Reads the measures and opens the main statement; returns the fields of
    // the rows: main, measure, calculated.
    QStringList start() override
    {
        // Closing and clearing first lets start() run again: a second walk re-reads the measures
        // and reopens the main statement.
        m_principal.close();
        m_medidas.clear();
        for (const Medida& m : m_consulta.m_medidas)
            m_medidas.push_back(leMedida(m_conexao, m, m_parametros));
        abreComParametros(m_principal, m_consulta.m_sql, m_parametros);
        m_nomes = m_principal.fieldNames();
        m_maiusculos = emMaiusculas(m_nomes);
        // Field order is main fields, then measure fields not already listed, then calculated
        // ones. A measure field named like a main field is listed once, and completa() overwrites
        // the main value in the row.
        m_campos = m_maiusculos;
        for (const Medida& m : m_consulta.m_medidas)
            for (const QString& c : m.campos)
                if (!m_campos.contains(c))
                    m_campos << c;
        // A calculated field with an existing name keeps that field's position, and proxima()
        // replaces its value.
        for (const CampoCalculado& c : m_consulta.m_calculados)
            if (!m_campos.contains(c.nome))
                m_campos << c.nome;   // a calculated field may replace a read one
        return m_campos;
    }

    // Values go out in m_campos order; a field missing from the row becomes an invalid QVariant.
    bool read(QVariantList& valores) override
    {
        QVariantMap linha;
        if (!proxima(linha))
            return false;
        valores.clear();
        valores.reserve(m_campos.size());
        for (const QString& c : m_campos)
            valores.append(linha.value(c));
        return true;
    }

    // The next row with its measure and calculated fields; false after the last.
    bool proxima(QVariantMap& linha)
    {
        // Requires start() first. The current row is consumed and the statement is advanced only
        // after the row is built, so eof here means every row has been returned.
        if (m_principal.eof())
            return false;
        linha.clear();
        linhaAtual(m_principal, m_nomes, m_maiusculos, linha);
        // Measures apply in the order added, so a later measure overwrites a shared field. The
        // calculated fields then see every measure value and every earlier calculated value.
        for (size_t i = 0; i < m_medidas.size(); ++i)
            completa(m_consulta.m_medidas[i], m_medidas[i], linha);
        for (const CampoCalculado& c : m_consulta.m_calculados)
            linha.insert(c.nome, c.calcula(linha));
        m_principal.next();
        return true;
    }

    const QStringList& campos() const { return m_campos; }

private:
    static void completa(const Medida& m, const MedidaLida& lida, QVariantMap& linha)
    {
        const auto achou = lida.porChave.constFind(chaveDe(m.chaves, linha));
        // No matching key: count fields get 0 and the other fields get a null QVariant, so sums
        // over counts stay numeric.
        if (achou == lida.porChave.cend()) {
            for (const QString& c : m.campos)
                linha.insert(c, m.contagens.contains(c) ? QVariant(0) : QVariant());
            return;
        }
        const QVariantMap valores = lida.campos.row(*achou);
        for (const QString& c : m.campos)
            linha.insert(c, valores.value(c));
    }

    const ConsultaMedidas m_consulta;   // a copy: the pipeline may outlive the caller's
    platform::Connection& m_conexao;
    const QVariantMap m_parametros;
    platform::Query m_principal;
    QStringList m_nomes, m_maiusculos, m_campos;
    std::vector<MedidaLida> m_medidas;
};

ConsultaMedidas& ConsultaMedidas::medida(Medida m)
{
    // Names are upper-cased to match the upper-case row keys that linhaAtual builds; the SQL text
    // itself is left unchanged.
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
    // The table's columns come from start(), and the same proxima() the stream uses then fills
    // every row before returning.
    LeituraMedidas leitura(*this, conexao, parametros);
    saida = platform::report::MemoryTable(leitura.start());
    for (QVariantMap linha; leitura.proxima(linha);)
        saida.append(linha);
}

// The pipeline owns the new source, which keeps a reference to `conexao` and its own copy of this
// query and the parameters.
std::unique_ptr<platform::report::StreamPipeline> ConsultaMedidas::fluxo(platform::Connection& conexao,
                                                                         const QVariantMap& parametros) const
{
    return std::make_unique<platform::report::StreamPipeline>(
        std::make_unique<LeituraMedidas>(*this, conexao, parametros));
}

} // namespace reports
