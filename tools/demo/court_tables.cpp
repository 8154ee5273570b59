/*
 * Gathers the codes the demo's yearly databases use and writes the court's code tables from them.
 * writeCourtTables has readYear fill one UsedCodes from the databases of the year and of the year
 * before. It then writes the three built-in tables, and builds the element, sub-element and
 * budget-revenue packets by merging the constant lists with those codes. The sub-element packet is
 * derived from the element packet, so every element written also gets its sub-elements. Any
 * failure comes back as text rather than an exception.
 */
#include "court_tables.h"

#include <QDir>
#include <QMap>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "core/uTabelasTCE.h"
#include "dbscript/dbscript.h"
#include "platform/dataset/clientdataset.h"
#include "platform/errors.h"
#include "platform/packet.h"

namespace demo {

namespace {

// Expense elements of the national classification, with their names; an
// element the demo uses outside this list is still written, under a
// generic name.
struct ElementRow { const char* codigo; const char* descricao; };
const ElementRow kElements[] = {
    {"01", "Aposentadorias do RPPS, Reserva Remunerada e Reformas dos Militares"},
    {"03", "Pensões do RPPS e do Militar"},
    {"04", "Contratação por Tempo Determinado"},
    {"11", "Vencimentos e Vantagens Fixas - Pessoal Civil"},
    {"13", "Obrigações Patronais"},
    {"14", "Diárias - Civil"},
    {"30", "Material de Consumo"},
    {"32", "Material, Bem ou Serviço para Distribuição Gratuita"},
    {"33", "Passagens e Despesas com Locomoção"},
    {"36", "Outros Serviços de Terceiros - Pessoa Física"},
    {"39", "Outros Serviços de Terceiros - Pessoa Jurídica"},
    {"46", "Auxílio-Alimentação"},
    {"47", "Obrigações Tributárias e Contributivas"},
    {"51", "Obras e Instalações"},
    {"52", "Equipamentos e Material Permanente"},
    {"71", "Principal da Dívida Contratual Resgatado"},
    {"91", "Sentenças Judiciais"},
    {"92", "Despesas de Exercícios Anteriores"},
    {"93", "Indenizações e Restituições"},
    {"99", "A Classificar"},
};

// Named sub-elements; every element also gets 999 ("Outros") and the
// sub-elements its commitments use (DESDOBRO).
struct SubRow { int elemento; int sub; const char* descricao; };
const SubRow kSubs[] = {
    {1, 3, "Proventos - Pessoal Civil"},
    {3, 3, "Pensões - Pessoal Civil"},
    {11, 1, "Vencimento e Salários"},
    {30, 1, "Combustíveis e Lubrificantes Automotivos"},
    {30, 7, "Gêneros de Alimentação"},
    {39, 1, "Assinaturas de Periódicos e Anuidades"},
    {51, 1, "Obras em Andamento"},
    {52, 1, "Aparelhos e Equipamentos de Comunicação"},
};
constexpr int kSubOutros = 999;

// What the demo's yearly databases use.
struct UsedCodes {
    QSet<int> elementos;                       // ELEMENTO of allocations and commitments
    QMap<int, QSet<int>> desdobros;            // element -> DESDOBRO of its commitments
    QMap<QString, QPair<QString, QString>> receitas;   // court code -> (name, TIPO)
};

QString digitsOf(const QString& text)
{
    QString d;
    for (const QChar c : text)
        if (c.isDigit())
            d += c;
    return d;
}

// Returns -1 for text that is not an integer (null, empty), so callers can skip such rows with a
// test of >= 0. Zero passes as an element, but it is never taken as a sub-element.
int number(const QVariant& v)
{
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? n : -1;
}

// Adds this database's codes to `used` and returns an empty text or the first failure. The inner
// block makes db and q go out of scope before closeDatabase runs on the connection name.
QString readYear(const QString& file, UsedCodes& used)
{
    const QString name = QStringLiteral("morva-demo-tables");
    QString failure;
    {
        QSqlDatabase db = dbscript::openDatabase(file, name);
        if (!db.isOpen())
            return file + QStringLiteral(": cannot open");
        QSqlQuery q(db);
        // After the first failed query, `run` executes nothing more and returns false, so each
        // later loop is skipped.
        const auto run = [&](const QString& sql) {
            if (failure.isEmpty() && !q.exec(sql))
                failure = file + QStringLiteral(": ") + q.lastError().text();
            return failure.isEmpty();
        };
        if (run(QStringLiteral("SELECT DISTINCT ELEMENTO FROM DESDIS WHERE EXTRA IS DISTINCT FROM 'S'")))
            while (q.next())
                if (number(q.value(0)) >= 0)
                    used.elementos.insert(number(q.value(0)));
        if (run(QStringLiteral("SELECT DISTINCT ELEMENTO, DESDOBRO FROM DESPES")))
            while (q.next())
                if (number(q.value(0)) >= 0) {
                    used.elementos.insert(number(q.value(0)));
                    if (number(q.value(1)) > 0)
                        used.desdobros[number(q.value(0))].insert(number(q.value(1)));
                }
        // Budget revenue: the codes with a court code are analytic; the
        // classification levels above them synthetic, under the same
        // nine-digit form (the first nine digits of the revenue code).
        if (run(QStringLiteral("SELECT CODRE, NOMRE, COD_TCE FROM RECTAB WHERE CODRE NOT IN "
                               "(SELECT CODRE FROM RECDIS WHERE EXTRA = 'S' AND CODRE IS NOT NULL)")))
            while (q.next()) {
                // A revenue with a court code is written under that code as analytic ("A"),
                // replacing any entry already held. Without one, its first nine digits are written
                // as synthetic ("S"), for example "1112500100" gives "111250010", unless the code
                // is already present.
                const QString tce = digitsOf(q.value(2).toString());
                const QString codigo = tce.isEmpty() ? digitsOf(q.value(0).toString()).left(9) : tce;
                if (codigo.isEmpty() || (tce.isEmpty() && used.receitas.contains(codigo)))
                    continue;
                used.receitas.insert(codigo, {q.value(1).toString().trimmed(),
                                              tce.isEmpty() ? QStringLiteral("S") : QStringLiteral("A")});
            }
    }
    dbscript::closeDatabase(name);
    return failure;
}

platform::PacketField textField(const char* name, int size)
{
    platform::PacketField f;
    f.name = QString::fromLatin1(name);
    f.type = platform::FieldType::String;
    f.size = size;
    return f;
}

void addRow(platform::DataPacket& packet, const QVariantList& values)
{
    platform::PacketRow row;
    row.values = values;
    packet.rows.append(row);
}

// Zero-pads to `width` digits: code(5, 2) is "05" and code(7, 3) is "007".
QString code(int n, int width)
{
    return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

platform::DataPacket elementTable(const UsedCodes& used)
{
    QMap<int, QString> rows;
    for (const ElementRow& e : kElements)
        rows.insert(QString::fromLatin1(e.codigo).toInt(), QString::fromUtf8(e.descricao));
    // An element the databases use but the list lacks still gets a row, for example 7 becomes
    // "Elemento 07".
    for (const int e : used.elementos)
        if (!rows.contains(e))
            rows.insert(e, QStringLiteral("Elemento %1").arg(code(e, 2)));
    platform::DataPacket packet;
    packet.fields = {textField("CODIGO", 10), textField("DESCRICAO", 256)};
    // QMap iterates in key order, so rows come out sorted by element number.
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        addRow(packet, {code(it.key(), 2), it.value()});
    return packet;
}

platform::DataPacket subElementTable(const platform::DataPacket& elements, const UsedCodes& used)
{
    QMap<QPair<int, int>, QString> rows;
    for (const platform::PacketRow& e : elements.rows) {
        // The element packet holds the padded code, so "05" converts back to 5 here.
        const int elemento = e.values.at(0).toInt();
        // The element's used sub-elements joined with 999, so 999 appears once even if a
        // commitment used it.
        for (const int sub : used.desdobros.value(elemento) + QSet<int>{kSubOutros})
            rows.insert({elemento, sub}, sub == kSubOutros ? QStringLiteral("Outros")
                                                           : QStringLiteral("Subelemento %1").arg(code(sub, 3)));
    }
    // The named sub-elements are inserted last, so they overwrite the generic names given above.
    for (const SubRow& s : kSubs)
        rows.insert({s.elemento, s.sub}, QString::fromUtf8(s.descricao));
    platform::DataPacket packet;
    packet.fields = {textField("ELEMENTO", 10), textField("SUB", 10), textField("DESCRICAO", 256)};
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        addRow(packet, {code(it.key().first, 2), code(it.key().second, 3), it.value()});
    return packet;
}

platform::DataPacket revenueTable(const UsedCodes& used)
{
    platform::DataPacket packet;
    packet.fields = {textField("CODIGO", 30), textField("DESCRICAO", 255), textField("TIPO", 1)};
    for (auto it = used.receitas.cbegin(); it != used.receitas.cend(); ++it)
        addRow(packet, {it.key(), it.value().first, it.value().second});
    return packet;
}

}  // namespace

QString writeCourtTables(const QString& tabdefDir, int year)
{
    // The yearly databases are expected beside tabdefDir, at ARQ<year>/ZUNK<year>.FDB under its
    // parent folder.
    const QDir root(tabdefDir + QStringLiteral("/.."));
    UsedCodes used;
    // The current year is read first, then the year before. A failure in either returns before any
    // table file is written.
    for (const int y : {year, year - 1}) {
        const QString failure = readYear(root.absoluteFilePath(QStringLiteral("ARQ%1/ZUNK%1.FDB").arg(y)), used);
        if (!failure.isEmpty())
            return failure;
    }
    try {
        // The three built-in tables are created through CriaTabelaPadraoTCE, each with its own
        // client dataset.
        for (const TabelaTCE t : {TabelaTCE::ReceitaExtra, TabelaTCE::DespesaExtra, TabelaTCE::FonteRecurso}) {
            platform::ClientDataSet cds{QStringLiteral("cdsTabelaTCE")};
            CriaTabelaPadraoTCE(cds, t, tabdefDir);
        }
        // The element packet is built once, written, and then used to derive the sub-element rows.
        const platform::DataPacket elements = elementTable(used);
        platform::writeXmlPacketFile(CaminhoTabelaTCE(TabelaTCE::ElementoDespesa, tabdefDir), elements);
        platform::writeXmlPacketFile(CaminhoTabelaTCE(TabelaTCE::SubElementoDespesa, tabdefDir),
                                     subElementTable(elements, used));
        platform::writeXmlPacketFile(CaminhoTabelaTCE(TabelaTCE::ReceitaOrcamentaria, tabdefDir),
                                     revenueTable(used));
    } catch (const platform::Error& e) {
        return e.message();
    }
    return {};
}

}  // namespace demo
