// Data packets: XML and binary round trips of every field type, the text
// encoding of the XML form, change logs, and interchange with Free Pascal's
// fcl-db (TBufDataset + XML data-packet reader) as an independent peer.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <climits>
#include <cmath>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/packet.h"
#include "fpc/packetpeer.h"
#include "emportugues.h"
#include "packets.h"

using namespace platform;
using testsupport::packetField;

namespace {


// Narrow text with characters outside ASCII, reused by the round trips and by the Free Pascal
// peer, so one value checks the code-page path in every direction.
const QString kConsignacoes = QStringLiteral("Consignações – ISS");   // en dash U+2013
// One memo that carries a CRLF pair, a tab, the XML specials &, <, > and ", and characters above
// 127, so a single value checks escaping, line breaks and references at once.
const QString kMemo = QStringLiteral("linha 1\r\nCação & <x> \"q\"\ttab – €");

// One field of every type the program stores, a full row and a row of nulls.
DataPacket allTypesPacket()
{
    DataPacket p;
    // Sixteen fields, one per FieldType, in a fixed order; the indices used below (0 for ID, 6 for
    // CODIGO, 13 for ATIVO, 15 for CHAVE) depend on this order.
    p.fields = {packetField("ID", FieldType::Integer),        packetField("PEQ", FieldType::SmallInt),
                packetField("GRANDE", FieldType::LargeInt),   packetField("VALOR", FieldType::Float),
                packetField("MOEDA", FieldType::Currency),    packetField("NUM", FieldType::Bcd, 18, 2),
                packetField("CODIGO", FieldType::String, 30), packetField("FIXO", FieldType::FixedString, 10),
                packetField("LARGO", FieldType::WideString, 20), packetField("TEXTO", FieldType::Memo),
                packetField("DATA", FieldType::Date),         packetField("HORA", FieldType::Time),
                packetField("MOMENTO", FieldType::DateTime),  packetField("ATIVO", FieldType::Boolean),
                packetField("BYTES", FieldType::Blob),        packetField("CHAVE", FieldType::AutoInc)};
    // Marks the first field required, the last read-only and gives CODIGO an extra attribute, so
    // expectSamePacket also proves that flags and free attributes survive each form.
    p.fields[0].required = true;
    p.fields[15].readOnly = true;
    p.fields[6].attributes.insert("PROVFLAGS", "3");
    PacketRow full;
    // Edge values: the int32 maximum, the int16 minimum, and 9007199254740993, which is 2^53 + 1
    // and so has no exact double; it comes back equal only if LargeInt never passes through a
    // double. The BCD text has 16 + 2 = 18 digits, matching size 18 and scale 2, and the blob
    // length 6 keeps its leading zero byte.
    full.values = {2147483647, -32768, qlonglong(9007199254740993LL), 0.1, 1234567.89,
                   QString("-1234567890123456.05"), kConsignacoes, QString("AB"),
                   QString("中文 – ç"), kMemo, QDate(2024, 1, 31), QTime(12, 30, 15, 7),
                   QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58, 123)), true,
                   QByteArray("\x00\x01\xFF" "abc", 6), -1};
    // The second row is null apart from ID, which is required, and ATIVO, so each type is checked
    // with a null as well as with a value.
    PacketRow nulls;
    nulls.values.resize(p.fields.size());
    nulls.values[0] = 2;
    nulls.values[13] = false;
    nulls.values[6] = QString("");   // empty text is not null
    nulls.values[10] = QDate();      // invalid dates are
    nulls.values[12] = QDateTime();
    p.rows = {full, nulls};
    // A packet-level parameter, so the PARAMS part of each form is compared too.
    p.params.insert("LCID", "1046");
    return p;
}

void expectSamePacket(const DataPacket& expected, const DataPacket& actual)
{
    // Field lists must match in length before their members are compared, or the indexed reads
    // below would go out of range.
    ASSERT_EQ(expected.fields.size(), actual.fields.size());
    for (int i = 0; i < expected.fields.size(); ++i) {
        const PacketField& e = expected.fields[i];
        const PacketField& a = actual.fields[i];
        SCOPED_TRACE(e.name.toStdString());
        EXPECT_EQ(e.name, a.name);
        EXPECT_EQ(int(e.type), int(a.type));
        EXPECT_EQ(e.size, a.size);
        EXPECT_EQ(e.scale, a.scale);
        EXPECT_EQ(e.required, a.required);
        EXPECT_EQ(e.readOnly, a.readOnly);
        EXPECT_EQ(e.attributes, a.attributes);
    }
    ASSERT_EQ(expected.rows.size(), actual.rows.size());
    for (int r = 0; r < expected.rows.size(); ++r) {
        // Row states are compared for every row, so a form that dropped RowInserted or RowDeleted
        // would fail here.
        EXPECT_EQ(expected.rows[r].rowState, actual.rows[r].rowState);
        for (int i = 0; i < expected.fields.size(); ++i) {
            SCOPED_TRACE(QStringLiteral("row %1 field %2").arg(r).arg(expected.fields[i].name).toStdString());
            const QVariant& e = expected.rows[r].values[i];
            const QVariant& a = actual.rows[r].values[i];
            // A value counted as null on the expected side, such as an invalid QDate, must come
            // back as a plain null QVariant, not as an invalid value of its type; a non-null
            // expected value must come back equal.
            EXPECT_EQ(isNullValue(e), a.isNull());
            if (!isNullValue(e)) {
                EXPECT_EQ(e, a) << a.toString().toStdString();
            }
        }
    }
    // The change log is compared as an exact list of integers, in order.
    EXPECT_EQ(expected.changeLog, actual.changeLog);
    EXPECT_EQ(expected.params, actual.params);
}

TEST(DataPacket, XmlRoundTripKeepsEveryFieldType)
{
    const DataPacket p = allTypesPacket();
    const QByteArray xml = writeXmlPacket(p);
    // The XML is read twice: once by the XML reader, once by readPacket, which must recognise XML
    // from the bytes alone and give the same packet.
    expectSamePacket(p, readXmlPacket(xml));
    expectSamePacket(p, readPacket(xml));
}

TEST(DataPacket, BinaryRoundTripKeepsEveryFieldType)
{
    DataPacket p = allTypesPacket();
    // A change log and an inserted row are added so that the binary form has to carry both as
    // well.
    p.changeLog = {1, 0, 4};
    p.rows[0].rowState = RowInserted;
    const QByteArray bin = writeBinaryPacket(p);
    ASSERT_TRUE(isBinaryPacket(bin));
    // The first four bytes are the format signature that isBinaryPacket and readPacket recognise.
    EXPECT_EQ(bin.left(4), QByteArray::fromHex("9619E0BD"));
    expectSamePacket(p, readBinaryPacket(bin));
    expectSamePacket(p, readPacket(bin));   // told apart by content
}

TEST(DataPacket, XmlFormWritesTheDataPacketShape)
{
    DataPacket p;
    p.fields = {packetField("CODIGO", FieldType::FixedString, 256), packetField("VALOR", FieldType::Currency),
                packetField("NUM", FieldType::Bcd, 18, 2), packetField("OBS", FieldType::Memo)};
    p.fields[0].required = true;
    // One inserted row whose memo is null; the expected ROW below has no OBS attribute, so a null
    // value is written by leaving its attribute out.
    p.rows = {PacketRow{RowInserted, {QString("05"), 1.5, QString("2.50"), QVariant()}}};
    p.changeLog = {1, 0, 4};
    // Characters above 127 are written as references, so the bytes can be read as Latin-1 for
    // these ASCII comparisons.
    const QString xml = QString::fromLatin1(writeXmlPacket(p));
    // Each expected piece is checked with contains, so the order of the other attributes is free,
    // except inside each quoted piece.
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" standalone=\"yes\"?>"));
    for (const char* part :
         {"<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>",
          "<FIELD attrname=\"CODIGO\" fieldtype=\"string\" required=\"true\" SUBTYPE=\"FixedChar\" WIDTH=\"256\"/>",
          "<FIELD attrname=\"VALOR\" fieldtype=\"r8\" SUBTYPE=\"Money\" subtype=\"Money\"/>",
          "<FIELD attrname=\"NUM\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"18\"/>",
          "fieldtype=\"bin.hex\" SUBTYPE=\"Text\"",
          "<PARAMS CHANGE_LOG=\"1 0 4\"/></METADATA><ROWDATA>",
          "<ROW RowState=\"4\" CODIGO=\"05\" VALOR=\"1.5\" NUM=\"2.50\"/></ROWDATA></DATAPACKET>"})
        EXPECT_TRUE(xml.contains(QLatin1String(part))) << part;
}

// Characters above 127 are written as references to their Unicode code point;
// narrow text keeps to Windows-1252 ("?" outside it), wide text keeps all.
TEST(DataPacket, XmlTextEncoding)
{
    // Each case gives a text, the field type it is stored in, and the exact attribute value the
    // writer must produce for it.
    struct Case { QString text; FieldType type; const char* written; };
    const Case cases[] = {
        {"ç", FieldType::String, "&#231;"},
        {"–", FieldType::String, "&#150;"},     // the code page's number, as the platform writes it
        {"€", FieldType::String, "&#128;"},
        {"“x”", FieldType::Memo, "&#147;x&#148;"},
        {"–", FieldType::WideString, "&#8211;"},  // wide text: the Unicode code point
        {"\x01\x1F\x0B", FieldType::String, "&#1;&#31;&#11;"},
        {QString(QChar(0)) + "a", FieldType::Memo, "&#0;a"},
        {QString(QChar(0xE000)) + "\x01", FieldType::WideString, "&#57344;&#1;"},
        {"Nº", FieldType::String, "N&#186;"},
        {"中", FieldType::String, "?"},
        {"中", FieldType::WideString, "&#20013;"},
        {"😀", FieldType::WideString, "&#128512;"},
        {"a\r\nb\tc", FieldType::Memo, "a&#13;&#10;b&#9;c"},
        {"<&\">", FieldType::String, "&lt;&amp;&quot;&gt;"},
    };
    for (const Case& c : cases) {
        DataPacket p;
        // Every case uses a field of width 10.
        p.fields = {packetField("T", c.type, 10)};
        p.rows = {PacketRow{0, {c.text}}};
        const QByteArray xml = writeXmlPacket(p);
        SCOPED_TRACE(c.text.toStdString());
        // The leading space and the field name anchor the match to the row's T attribute rather
        // than to the field definition.
        EXPECT_TRUE(xml.contains(QByteArray(" T=\"") + c.written + "\"")) << xml.toStdString();
        const QString back = readXmlPacket(xml).rows[0].values[0].toString();
        // A character the code page cannot hold is written as "?", and that "?" is what comes
        // back; every other text must come back unchanged.
        EXPECT_EQ(QString(c.written) == "?" ? QString("?") : c.text, back);
    }
}

TEST(DataPacket, XmlNamesThatAreNotXmlNamesRoundTrip)
{
    DataPacket p;
    // Names with spaces, non-ASCII letters, a leading digit, markup characters, or the look of an
    // escape, plus one name that is already valid.
    p.fields = {packetField("VALOR TOTAL", FieldType::Integer), packetField("AÇÃO", FieldType::String, 10),
                packetField("1A", FieldType::Integer), packetField("_x0041_", FieldType::Integer),
                packetField("A<B&\"C", FieldType::Integer), packetField("PLAIN_NAME-1.2", FieldType::Integer)};
    // A free attribute name and a parameter name that are not XML names either, so the same
    // escaping applies to them.
    p.fields[0].attributes.insert("MINHA PROPRIEDADE", "x");
    p.params.insert("ÓRGÃO:1", "Câmara");
    p.rows = {PacketRow{0, {1, QString("ação"), 3, 4, 5, 6}}};
    const QByteArray xml = writeXmlPacket(p);
    // A name that is not a valid XML name gets an escaped attrname, with the space written as
    // _x0020_, and keeps its real text in fieldname; the ROW attribute uses the escaped form.
    EXPECT_TRUE(xml.contains("fieldname=\"VALOR TOTAL\" attrname=\"VALOR_x0020_TOTAL\"")) << xml.toStdString();
    EXPECT_TRUE(xml.contains(" VALOR_x0020_TOTAL=\"1\"")) << xml.toStdString();
    // A name that is already valid is written as attrname only, with no fieldname.
    EXPECT_TRUE(xml.contains(" attrname=\"PLAIN_NAME-1.2\"")) << xml.toStdString();
    EXPECT_FALSE(xml.contains("fieldname=\"PLAIN_NAME-1.2\"")) << xml.toStdString();
    // Reading back must restore every original name, including "_x0041_", which must stay as
    // written rather than become the character its escape would spell.
    expectSamePacket(p, readXmlPacket(xml));
    EXPECT_EQ(QVariant("Câmara"), readXmlPacket(xml).params.value("ÓRGÃO:1"));
}

TEST(DataPacket, XmlControlCharactersReadBack)
{
    // What the error log holds when an entity's name carries control
    // characters: every character from 0 to 31 in narrow and wide text.
    QString controls;
    // Builds the 32 characters from 0 to 31, NUL included.
    for (char16_t c = 0; c < 32; ++c)
        controls += QChar(c);
    DataPacket p;
    p.fields = {packetField("NOME", FieldType::String, 64), packetField("LARGO", FieldType::WideString, 64),
                packetField("TEXTO", FieldType::Memo)};
    // Control characters go at the end of a narrow value, at the start of a wide one, and in the
    // middle of a memo, and one goes into a parameter.
    p.rows = {PacketRow{0, {"Prefeitura" + controls, controls + "x", "a\x01b"}}};
    p.params.insert("TITULO", "t\x02");
    const DataPacket back = readXmlPacket(writeXmlPacket(p));
    expectSamePacket(p, back);
    EXPECT_EQ(QVariant("t\x02"), back.params.value("TITULO"));

    // A literal private-use character next to a reference of the same code
    // reads as written.
    const QByteArray xml = "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                           "<FIELD attrname=\"W\" fieldtype=\"string.uni\" WIDTH=\"9\"/></FIELDS><PARAMS/>"
                           "</METADATA><ROWDATA><ROW W=\"\xEE\x80\x80&#x1;&#57344;&#5;\"/></ROWDATA></DATAPACKET>";
    // The literal UTF-8 character and the reference &#57344; must both read as U+E000, and &#x1;
    // and &#5; as U+0001 and U+0005, so a reference does not merge with its neighbour.
    EXPECT_EQ(QString(QChar(0xE000)) + QChar(1) + QChar(0xE000) + QChar(5),
              readXmlPacket(xml).rows[0].values[0].toString());
}

TEST(DataPacket, BinaryDatesOutsideTheCalendarAreRefused)
{
    DataPacket p;
    p.fields = {packetField("DATA", FieldType::Date), packetField("MOMENTO", FieldType::DateTime)};
    p.rows = {PacketRow{0, {QDate(2024, 1, 31), QDateTime(QDate(2024, 1, 31), QTime(8, 0))}}};
    const QByteArray good = writeBinaryPacket(p);
    // The row ends with the 4-byte date and the 8-byte date-time, so with 4 + 8 = 12 the date lies
    // at size − 12 and the date-time at dateAt + 4.
    const qsizetype dateAt = good.size() - 12;   // int32 date, then the double
    EXPECT_EQ(QDate(2024, 1, 31), readBinaryPacket(good).rows[0].values[0].toDate());

    // Each day count replaces only the date of the valid packet, so the throw can come from the
    // date alone; 0 and negative counts are refused.
    for (const qint32 days : {qint32(INT_MIN), qint32(0), qint32(-5), qint32(3652060), qint32(INT_MAX)}) {
        QByteArray bad = good;
        qToLittleEndian(days, bad.data() + dateAt);
        EXPECT_THROW(readBinaryPacket(bad), Error) << days;
    }
    const double oneDay = 86400000.0;
    // The same bounds in milliseconds, plus an overflowing value and NaN, each written in place of
    // the date-time.
    for (const double ms : {-1.0, 0.0, 1e300, 3652060.0 * oneDay, std::nan("")}) {
        QByteArray bad = good;
        qToLittleEndian(ms, bad.data() + dateAt + 4);
        EXPECT_THROW(readBinaryPacket(bad), Error) << ms;
    }
    // The lowest accepted values: day 1 gives 0001-01-01, and 86400000 ms, one day, gives
    // 0001-01-01 at midnight, so both counts start at 1 for the first calendar day.
    QByteArray first = good;
    qToLittleEndian(qint32(1), first.data() + dateAt);
    qToLittleEndian(oneDay, first.data() + dateAt + 4);
    const PacketRow row = readBinaryPacket(first).rows[0];
    EXPECT_EQ(QDate(1, 1, 1), row.values[0].toDate());
    EXPECT_EQ(QDateTime(QDate(1, 1, 1), QTime(0, 0)), row.values[1].toDateTime());
}

TEST(DataPacket, XmlReaderAcceptsOtherEncodings)
{
    // The document around the value is shared, so the five bodies differ only in the declaration
    // and in how the text is encoded.
    const QByteArray head = "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                            "<FIELD attrname=\"T\" fieldtype=\"string\" WIDTH=\"40\"/></FIELDS>"
                            "<PARAMS/></METADATA><ROWDATA><ROW T=\"";
    const QByteArray tail = "\"/></ROWDATA></DATAPACKET>";
    const QString expected = QStringLiteral("Consignações – ISS");
    // All five bodies must read as the same text: references to code-page numbers, UTF-8 with and
    // without a declaration, and Windows-1252 bytes with and without one.
    const QByteArray bodies[] = {
        // references holding Windows-1252 bytes (150 = en dash in that code page)
        QByteArray("<?xml version=\"1.0\"?>") + head + "Consigna&#231;&#245;es &#150; ISS" + tail,
        // UTF-8 text, declared and undeclared
        QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + head + expected.toUtf8() + tail,
        head + expected.toUtf8() + tail,
        // Windows-1252 bytes, declared and undeclared
        QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"?>") + head
            + "Consigna\xE7\xF5" "es \x96 ISS" + tail,
        QByteArray("<?xml version=\"1.0\" standalone=\"yes\"?>") + head
            + "Consigna\xE7\xF5" "es \x96 ISS" + tail,
    };
    // rows.value(0) and values.value(0) give an empty value instead of going out of range, so a
    // failed read shows as a mismatch, not a crash.
    for (const QByteArray& xml : bodies)
        EXPECT_EQ(expected, readXmlPacket(xml).rows.value(0).values.value(0).toString())
            << xml.toStdString();
}

TEST(DataPacket, ChangeLogAndRowStatesKept)
{
    DataPacket p;
    p.fields = {packetField("ID", FieldType::Integer), packetField("NOME", FieldType::String, 20)};
    // One row in each state, including both images of an edited row, so every state value has to
    // pass both forms.
    p.rows = {PacketRow{0, {1, QString("linha 1")}}, PacketRow{RowOriginal, {2, QString("linha 2")}},
              PacketRow{RowModified, {2, QString("alterada")}}, PacketRow{RowInserted, {4, QString("nova")}},
              PacketRow{RowDeleted, {3, QString("linha 3")}}};
    // The change log holds values that point at these rows; the comparison checks that both
    // writers keep it exactly.
    p.changeLog = {3, 2, 8, 4, 0, 4, 5, 0, 2};
    expectSamePacket(p, readXmlPacket(writeXmlPacket(p)));
    expectSamePacket(p, readBinaryPacket(writeBinaryPacket(p)));
}

TEST(DataPacket, CorruptPacketsAreRefused)
{
    const DataPacket good = allTypesPacket();
    const QByteArray xml = writeXmlPacket(good);
    const QByteArray bin = writeBinaryPacket(good);
    // Empty input, text that is not XML, cut XML, XML of another kind, an unknown field type, a
    // bad integer, a cut binary packet and a binary header without its rows.
    const QByteArray bad[] = {
        QByteArray(),
        QByteArray("not a packet"),
        xml.left(xml.size() / 2),
        QByteArray("<?xml version=\"1.0\"?><OTHER/>"),
        QByteArray(xml).replace("fieldtype=\"i4\"", "fieldtype=\"xx\""),
        QByteArray(xml).replace("ID=\"2147483647\"", "ID=\"abc\""),
        bin.left(bin.size() - 3),
        bin.left(30),
    };
    // readPacket picks the form from the content, so every case, XML or binary, must fail with
    // Error rather than return a packet.
    for (const QByteArray& data : bad)
        EXPECT_THROW(readPacket(data), Error) << data.left(80).toStdString();
    // Every proper prefix of the binary packet, from zero bytes up to one byte short, must be
    // refused.
    for (int n = 0; n < bin.size(); ++n)
        EXPECT_THROW(readBinaryPacket(bin.left(n)), Error) << n;
}

TEST(DataPacket, FilesWrittenSafelyAndReadByContent)
{
    QTemporaryDir dir;
    // An upper-case .XML name, used next for binary content as well.
    const QString path = dir.filePath("MORVA_TESTE.XML");
    writeXmlPacketFile(path, allTypesPacket());
    expectSamePacket(allTypesPacket(), readPacketFile(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Binary content under an .XML name still reads, so the file's bytes choose the reader, not
    // its extension.
    f.write(writeBinaryPacket(allTypesPacket()));   // binary under an .XML name
    f.close();
    expectSamePacket(allTypesPacket(), readPacketFile(path));
    // A missing file is reported as Error like any damaged one.
    EXPECT_THROW(readPacketFile(dir.filePath("AUSENTE.XML")), Error);
}

// Every way a table can be damaged is told in Portuguese, naming the file
// and where in it the damage lies (the line of an XML packet, the byte of a
// binary one). The parser's own texts were English ("Invalid data packet:
// Start tag expected (line 1)").
TEST(DataPacket, DamagedTablesAreToldInPortugueseWithTheFileAndTheLine)
{
    const QByteArray xml = writeXmlPacket(allTypesPacket());
    DataPacket um;
    um.fields = {packetField("ID", FieldType::Integer), packetField("DATA", FieldType::Date),
                 packetField("MOMENTO", FieldType::DateTime), packetField("NUM", FieldType::Bcd, 18, 2)};
    um.rows = {PacketRow{0, {7, QDate(2024, 1, 31), QDateTime(QDate(2024, 1, 31), QTime(8, 0)), QString("1.50")}}};
    const QByteArray bin = writeBinaryPacket(um);
    // Where the parts of that packet lie: the header is 24 bytes, then the
    // field "ID" (name, size, type code); the row ends with the date (4
    // bytes), the date-time (8) and the BCD value (34).
    const auto trocado = [&](qsizetype onde, const QByteArray& bytes) { return QByteArray(bin).replace(onde, bytes.size(), bytes); };
    // Little-endian encoders for a replacement int32 date and a double date-time.
    const auto le32 = [](qint32 v) { QByteArray b(4, '\0'); qToLittleEndian(v, b.data()); return b; };
    const auto leDouble = [](double v) { QByteArray b(8, '\0'); qToLittleEndian(v, b.data()); return b; };
    // From the end of the row: 34 bytes of BCD, before it 8 of date-time, before that 4 of date;
    // so dataEm is size − 46.
    const qsizetype bcdEm = bin.size() - 34;
    const qsizetype momentoEm = bcdEm - 8;
    const qsizetype dataEm = momentoEm - 4;

    // Each case names the damage, the file's bytes, the start of the reason the message must give,
    // and the text that marks where the damage lies.
    const struct {
        const char* caso;
        QByteArray conteudo;
        const char* motivo;   // the start of the reason
        const char* onde;     // where the damage is told to lie
    } casos[] = {
        {"not a packet", "hello", "pacote de dados inválido: o texto não é um XML bem formado", "(linha 1, coluna"},
        {"empty", "", "pacote de dados inválido: o texto está vazio", ""},
        {"cut", xml.left(xml.size() / 2), "pacote de dados inválido: o texto termina antes do fim do documento XML",
         "(linha 1, coluna"},
        {"tags that do not match", "<?xml version=\"1.0\"?>\n<DATAPACKET>\n<METADATA></DATAPACKET>",
         "pacote de dados inválido: o texto não é um XML bem formado", "(linha 3, coluna"},
        {"another document", "<?xml version=\"1.0\"?>\n<OUTRO/>",
         "não é um pacote de dados: falta a definição dos campos", "(linha 2)"},
        {"unknown encoding", "<?xml version=\"1.0\" encoding=\"x-desconhecida\"?><DATAPACKET/>",
         "pacote de dados inválido: codificação desconhecida", "(linha 1)"},
        {"unknown field type", QByteArray(xml).replace("fieldtype=\"i4\"", "fieldtype=\"xx\""),
         "pacote de dados inválido: tipo de campo desconhecido", "(linha 1)"},
        {"a value that is no number", QByteArray(xml).replace("ID=\"2147483647\"", "ID=\"abc\""),
         "pacote de dados inválido: \"abc\" não é um valor válido para o campo \"ID\"", "(linha 1)"},
        {"a damaged change log", QByteArray(xml).replace("<PARAMS ", "<PARAMS CHANGE_LOG=\"1 x 2\" "),
         "pacote de dados inválido: lista de alterações (CHANGE_LOG) inválida", "(linha 1)"},
        {"binary, cut", bin.left(30), "pacote de dados binário inválido: o pacote termina antes do fim dos dados",
         "(posição"},
        {"binary, unknown field type", trocado(29, QByteArray("\x77\x77", 2)),
         "pacote de dados binário inválido: tipo de campo desconhecido", "(posição"},
        {"binary, a date outside the calendar", trocado(dataEm, le32(0)),
         "pacote de dados binário inválido: data inválida", "(posição"},
        {"binary, a date-time outside the calendar", trocado(momentoEm, leDouble(-1)),
         "pacote de dados binário inválido: data e hora inválidas", "(posição"},
        {"binary, a damaged decimal", trocado(bcdEm, QByteArray(1, char(99))),
         "pacote de dados binário inválido: valor decimal (BCD) inválido", "(posição"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("MORVA_DESPESAEXT_2015.XML");
    // The undamaged binary reads back with ID 7, so each binary case below fails only because of
    // the bytes it replaces.
    EXPECT_EQ(7, readBinaryPacket(bin).rows[0].values[0].toInt());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.conteudo);
        f.close();
        // The read must throw; if it returns, the case fails with "read".
        try {
            readPacketFile(path);
            ADD_FAILURE() << "read";
        } catch (const Error& e) {
            const QString m = e.message();
            // Every message starts with the table's path and then the reason, so the user sees
            // which file is damaged before why.
            const QString inicio = QString::fromUtf8("Não foi possível ler a tabela \"%1\": %2").arg(path, QString::fromUtf8(c.motivo));
            EXPECT_TRUE(m.startsWith(inicio)) << m.toStdString();
            EXPECT_TRUE(m.contains(QString::fromUtf8(c.onde))) << m.toStdString();
            // No English word may remain anywhere in the message, the location part included.
            EXPECT_EQ(testsupport::palavrasEmIngles(m), QStringList()) << m.toStdString();
        }
    }
    // Read directly, without a file, the message is only the reason: no path and no position, and
    // it must equal the text exactly.
    try {
        readBinaryPacket(xml);
        ADD_FAILURE() << "read";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("pacote de dados binário inválido: falta a assinatura do formato"));
    }
}

// ---- Free Pascal peer ------------------------------------------------------

class FpcPeer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The peer is optional: without fpc every FpcPeer test is skipped, not failed.
        if (!fpcpeer::available())
            GTEST_SKIP() << "fpc is not installed";
        QString log;
        // An empty result from program means the peer is not usable, and the log is shown with the
        // failure.
        ASSERT_FALSE(fpcpeer::program(&log).isEmpty()) << log.toStdString();
    }
    QString run(const QStringList& args)
    {
        const fpcpeer::Result r = fpcpeer::run(args);
        // A nonzero exit code is reported, but the output is still returned so the test can go on
        // and show more.
        EXPECT_EQ(0, r.exitCode) << r.err.toStdString();
        return r.out;
    }
    QList<QMap<QString, QString>> dumpRows(const QString& file)
    {
        QString error;
        const auto rows = fpcpeer::dumpRows(file, &error);
        // Any error text from the peer's dump counts as a failure; the rows are returned either
        // way.
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return rows;
    }
    // Each test gets its own temporary directory for the files it exchanges with the peer.
    QTemporaryDir dir;
};

// What fcl-db 3.2.2 can take from a packet written in the platform's form:
// every type except date, time and date-time (it parses those with the
// program's short date format and refuses the packet's yyyymmdd form) and BCD
// wider than 4 digits (it reads WIDTH as the BCD field's decimals, at most 4).
DataPacket peerReadablePacket()
{
    DataPacket p;
    p.fields = {packetField("ID", FieldType::Integer),        packetField("PEQ", FieldType::SmallInt),
                packetField("GRANDE", FieldType::LargeInt),   packetField("VALOR", FieldType::Float),
                packetField("MOEDA", FieldType::Currency),    packetField("NUM", FieldType::Bcd, 4, 2),
                packetField("CODIGO", FieldType::String, 30), packetField("FIXO", FieldType::FixedString, 256),
                packetField("TEXTO", FieldType::Memo),        packetField("ATIVO", FieldType::Boolean)};
    // One full row and one mostly null row; CODIGO and ATIVO are set in both so the null row still
    // has values to compare.
    p.rows = {PacketRow{0, {2147483647, -32768, qlonglong(9007199254740993LL), 0.1, 1234567.89,
                            QString("-0.05"), kConsignacoes, QString("Cauções"), kMemo, true}},
              PacketRow{0, {2, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                            QString("Restos a Pagar – Saúde"), QVariant(), QVariant(), false}}};
    return p;
}

TEST_F(FpcPeer, OursLoadInFclDb)
{
    const DataPacket p = peerReadablePacket();
    const QString path = dir.filePath("ours.xml");
    // Written through the file writer, the same path a screen's table takes, then read by fcl-db.
    writeXmlPacketFile(path, p);
    const auto rows = dumpRows(path);
    ASSERT_EQ(2, rows.size());
    // The peer's dump shows control characters as backslash escapes, booleans as TRUE and FALSE,
    // and a null, as below, as "<null>".
    const QMap<QString, QString> expected = {
        {"ID", "2147483647"}, {"PEQ", "-32768"}, {"GRANDE", "9007199254740993"}, {"VALOR", "0.1"},
        {"MOEDA", "1234567.89"}, {"NUM", "-0.05"}, {"CODIGO", kConsignacoes}, {"FIXO", "Cauções"},
        {"TEXTO", "linha 1\\r\\nCação & <x> \"q\"\\ttab – €"}, {"ATIVO", "TRUE"}};
    EXPECT_EQ(expected, rows[0]);
    EXPECT_EQ("Restos a Pagar – Saúde", rows[1]["CODIGO"]);
    EXPECT_EQ("<null>", rows[1]["VALOR"]);
    EXPECT_EQ("FALSE", rows[1]["ATIVO"]);

    // and what fcl-db writes back from it reads as ours
    const QString again = dir.filePath("again.xml");
    // The peer loads our file and writes it again; that copy must read back with the same values
    // in our reader.
    run({"copy", path, again});
    DataPacket back = readPacketFile(again);
    ASSERT_EQ(p.rows.size(), back.rows.size());
    // Fields are matched by name, not by position, since the copy may order them differently; NUM
    // is left out of the loop.
    for (int r = 0; r < p.rows.size(); ++r)
        for (const QString name : {"ID", "PEQ", "GRANDE", "VALOR", "MOEDA", "CODIGO", "FIXO", "TEXTO", "ATIVO"})
            EXPECT_EQ(p.rows[r].values[p.indexOf(name)], back.rows[r].values[back.indexOf(name)])
                << name.toStdString();
    // NUM is checked only in the first row, where the BCD value must come back as the text
    // "-0.05".
    EXPECT_EQ(QVariant("-0.05"), back.rows[0].values[back.indexOf("NUM")]);
}

TEST_F(FpcPeer, FclDbPacketsLoadInOurs)
{
    const QString path = dir.filePath("fpc.xml");
    // The peer writes its own packet; our reader must map each of its field types to ours.
    run({"write", path});
    const DataPacket p = readPacketFile(path);
    // The expected type of each field in the peer's order; two fields come back as String.
    const QList<FieldType> types = {FieldType::Integer, FieldType::SmallInt, FieldType::LargeInt,
                                    FieldType::Float, FieldType::Currency, FieldType::Bcd,
                                    FieldType::String, FieldType::String, FieldType::Memo,
                                    FieldType::Date, FieldType::DateTime, FieldType::Boolean};
    ASSERT_EQ(types.size(), p.fields.size());
    for (int i = 0; i < types.size(); ++i)
        EXPECT_EQ(int(types[i]), int(p.fields[i].type)) << p.fields[i].name.toStdString();
    // Width and scale are read from the peer's field definitions as well as the type.
    EXPECT_EQ(30, p.fields[p.indexOf("CODIGO")].size);
    EXPECT_EQ(2, p.fields[p.indexOf("NUM")].scale);
    ASSERT_EQ(2, p.rows.size());
    // The full row, compared by position; it includes a date and a date-time that the peer writes
    // in its own form.
    const QVariantList expected = {2147483647, -32768, qlonglong(9007199254740993LL), 0.1, 1234567.89,
                                   QString("-0.05"), kConsignacoes, QString("AB"),
                                   QString("linha 1\r\nCação & <x> \"q\""), QDate(2024, 1, 31),
                                   QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58, 123)), true};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(expected[i], p.rows[0].values[i]) << p.fields[i].name.toStdString();
    EXPECT_EQ("Cauções", p.rows[1].values[6].toString());
    EXPECT_TRUE(p.rows[1].values[3].isNull());
    // The null row: VALOR is null, and the boolean is read as false, not as null.
    EXPECT_EQ(false, p.rows[1].values[11]);

    // ours written from it keeps every value
    expectSamePacket(p, readXmlPacket(writeXmlPacket(p)));
}

TEST_F(FpcPeer, ChangeLogsInterchange)
{
    // fcl-db's pending changes: original, old and new image of an edit,
    // an insert and a delete, with its change log.
    const QString theirs = dir.filePath("changes.xml");
    // The peer writes a packet with pending changes of every kind and its change log.
    run({"changes", theirs});
    const DataPacket p = readPacketFile(theirs);
    ASSERT_EQ(5, p.rows.size());
    QList<int> states;
    QStringList names;
    for (const PacketRow& r : p.rows) {
        states << r.rowState;
        names << r.values[1].toString();
    }
    // Rows come in the peer's order: unmodified, original image, modified image, inserted,
    // deleted.
    EXPECT_EQ((QList<int>{RowUnmodified, RowOriginal, RowModified, RowInserted, RowDeleted}), states);
    EXPECT_EQ((QStringList{"linha 1", "linha 2", "alterada", "nova", "linha 3"}), names);
    // The change log must read back exactly as the peer wrote it.
    EXPECT_EQ((QList<int>{3, 2, 8, 5, 5, 2, 4, 0, 4}), p.changeLog);

    // the same packet written by us loads in fcl-db with the visible rows
    const QString ours = dir.filePath("ours-changes.xml");
    // Our own writer now rewrites the peer's packet, states and change log included, for the peer
    // to load.
    writeXmlPacketFile(ours, p);
    const auto rows = dumpRows(ours);
    QStringList visible;
    for (const auto& r : rows)
        visible << r["NOME"];
    // The peer shows only the current rows: the original image of the edit and the deleted row are
    // hidden.
    EXPECT_EQ((QStringList{"linha 1", "alterada", "nova"}), visible);
}

} // namespace
