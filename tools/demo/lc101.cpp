// The fiscal-responsibility tables (LC 101): link classes, revenue types and
// one amount typed into the personnel-expense line file.
//
// The current net revenue reads the class of each revenue sheet's link: the
// town hall's links get a class of their own (neither 'A' nor 'L', so their
// receipts count as direct administration) and the pension fund's revenue
// sheets move to a link of class 'A', type 'A' (autarchies). Expense links
// keep their types 'R'/'U'. Revenue types: 'FU' on the FUNDEB transfer,
// empty on ordinary revenue, 'PR' stays on the fund's.

#include <QDir>
#include <QFileInfo>

#include "demo.h"
#include "platform/packet.h"
#include "platform/replacingfile.h"
#include "steps.h"

namespace demo {

namespace {

// "LC101_ANX10.XML" with one line: outsourced labour typed for March of the
// exercise (VALOR13 is January of the exercise).
QString writeTypedAmount(const QString& folder, int month, double amount)
{
    platform::DataPacket p;
    auto field = [&p](const QString& name, platform::FieldType type, int size = 0) {
        platform::PacketField f;
        f.name = name;
        f.type = type;
        f.size = size;
        p.fields.append(f);
    };
    field("ID", platform::FieldType::String, 5);
    field("NOME", platform::FieldType::String, 55);
    field("TITULO", platform::FieldType::String, 2);
    field("SEQ", platform::FieldType::Integer);
    for (int i = 1; i <= 24; ++i)
        field(QStringLiteral("VALOR%1").arg(i), platform::FieldType::Currency);
    field("TOTAL", platform::FieldType::Currency);
    field("FILTRO", platform::FieldType::String, 400);
    platform::PacketRow row;
    row.values = {QStringLiteral("00030"), QStringLiteral("  Mão de Obra Terceirizada"), QStringLiteral("VA"), 3};
    for (int i = 1; i <= 24; ++i)
        row.values.append(i == 12 + month ? QVariant(amount) : QVariant());
    row.values << QVariant() << QStringLiteral("H.CATEC LIKE '3.1.__.34%'");
    p.rows.append(row);
    platform::ReplacingFile file(folder + QStringLiteral("LC101_ANX10.XML"));
    if (!file.open() || !file.write(platform::writeBinaryPacket(p)) || !file.commit())
        return file.path() + QStringLiteral(": ") + file.errorText();
    return {};
}

}  // namespace

void buildLc101(Demo& d)
{
    d.exec("UPDATE VINCODIGO SET CLASSE = 'P' WHERE VINCODIGO = '000' AND VINGRUPO IN ('001', '101', '102', '104')");
    d.insert("VINCODIGO", {{"PK_VINCODIGO", 100}, {"VINGRUPO", "103"}, {"VINCODIGO", "001"},
                           {"VINCODIGONOME", QStringLiteral("Receitas do Fundo de Previdência")},
                           {"VINCODIGO_TCE", "18000000"}, {"DT_INSERIR", d.firstDay()}, {"TIPO", "A"},
                           {"CLASSE", "A"}, {"PADRAO", "N"}});
    d.exec("UPDATE RECDIS SET VINCODIGO = '001' WHERE EMPRESA = 3 AND EXTRA = 'N' AND VINGRUPO = '103'");
    d.exec("UPDATE RECDIS SET TIPO = NULL WHERE TIPO = 'OD'");
    d.exec("UPDATE RECDIS SET TIPO = 'FU' WHERE CODRE LIKE '1724%'");

    // The line file lives in the exercise's folder, beside its database.
    QSqlQuery q = d.select("SELECT MON$DATABASE_NAME FROM MON$DATABASE");
    if (d.failed() || !q.next())
        return;
    const QString folder = QFileInfo(q.value(0).toString().trimmed()).absolutePath() + QLatin1Char('/');
    const QString failure = writeTypedAmount(folder, 3, 1250.00);
    if (!failure.isEmpty())
        d.fail(failure);
}

}  // namespace demo
