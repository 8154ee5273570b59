// What the regional tables read beyond the movements: address complements
// of some suppliers (Tabela I prints the whole address), and the
// tender-process grid of Tabela III, a file of the data folder with two
// processes.

#include <QFile>

#include "demo.h"
#include "platform/packet.h"
#include "regional_tables.h"
#include "steps.h"

namespace demo {

// The UPDATEs change nothing unless DESFOR already holds suppliers 2, 5 and 7, so this runs after
// the suppliers are registered.
void buildRegionalTables(Demo& d)
{
    d.exec(QStringLiteral("UPDATE DESFOR SET COMPL = 'Sala 2' WHERE CODIF = 2"));
    d.exec(QStringLiteral("UPDATE DESFOR SET COMPL = 'Galpão 3' WHERE CODIF = 5"));
    d.exec(QStringLiteral("UPDATE DESFOR SET COMPL = 'Bloco B' WHERE CODIF = 7"));
}

QString writeTenderGrid(const QString& dataDir, int year)
{
    using platform::FieldType;
    platform::DataPacket packet;
    // The order in which fields are appended is the column order, and each row's values must
    // follow it.
    auto campo = [&packet](const char* nome, FieldType tipo, int tamanho) {
        platform::PacketField f;
        f.name = QString::fromLatin1(nome);
        f.type = tipo;
        f.size = tamanho;
        packet.fields.append(f);
    };
    // The four text columns take size 256, while the two float columns take size 0.
    for (const char* nome : {"PROCESSO", "MODALIDADE", "PARTICIPANTES", "VENCEDORA"})
        campo(nome, FieldType::String, 256);
    for (const char* nome : {"INICIAL", "ADITIVOS"})
        campo(nome, FieldType::Float, 0);
    const QString ano = QString::number(year);
    // The values are, in order: process number of the year, modality, participants separated by ";
    // ", winner, initial value and additives.
    packet.rows.append({platform::RowUnmodified,
                        {QStringLiteral("012/") + ano, QStringLiteral("PREGÃO ELETRÔNICO"),
                         QStringLiteral("Comercial Sertão Ltda; Papelaria Pajeú ME; Distribuidora Egito Ltda"),
                         QStringLiteral("Comercial Sertão Ltda"), 184500.0, 12000.0}});
    packet.rows.append({platform::RowUnmodified,
                        {QStringLiteral("027/") + ano, QStringLiteral("TOMADA DE PREÇOS"),
                         QStringLiteral("Construtora Pajeú Ltda; Engenharia Sertaneja S/A"),
                         QStringLiteral("Construtora Pajeú Ltda"), 742300.0, 0.0}});
    // dataDir must end with "/", since the name is appended directly. A write failure comes back
    // as the exception's text, and success returns empty.
    try {
        platform::writeXmlPacketFile(dataDir + QStringLiteral("MORVALICITPROCESSO.XML"), packet);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

}  // namespace demo
