#pragma once
// Client-dataset data packets in XML and binary form. A packet is read into
// and written from the neutral structure below; the dataset layer converts
// it to and from its own records.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

namespace platform {

enum class FieldType {
    Integer, SmallInt, LargeInt, Float, Currency, Bcd, String, FixedString,
    WideString, Memo, Date, Time, DateTime, Boolean, Blob, AutoInc
};

struct PacketField {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;          // characters for texts, precision for BCD
    int scale = 0;         // decimals for BCD
    bool required = false;
    bool readOnly = false;
    QVariantMap attributes; // other field attributes, kept on round trips
};

enum RowState { RowUnmodified = 0, RowOriginal = 1, RowDeleted = 2, RowInserted = 4,
                RowModified = 8 };

struct PacketRow {
    int rowState = RowUnmodified;   // RowState flags as stored in the packet
    // One per field; a null QVariant is a null value. Types: int (Integer,
    // SmallInt, AutoInc), qlonglong (LargeInt), double (Float, Currency),
    // QString holding the decimal text (Bcd; a double is accepted when
    // writing), QString (texts and Memo), QByteArray (Blob), QDate, QTime,
    // QDateTime (local, milliseconds kept), bool.
    QVariantList values;
};

struct DataPacket {
    QList<PacketField> fields;
    QList<PacketRow> rows;
    QList<int> changeLog;           // CHANGE_LOG numbers as stored
    QVariantMap params;             // PARAMS attributes of the metadata
    int indexOf(const QString& fieldName) const;   // case-insensitive, -1 if none
};

// XML form: DATAPACKET Version="2.0", pure ASCII when written: narrow text
// (String, FixedString and Memo values, names, parameters) is Windows-1252 and
// each byte above 127 (and each control character) is written as &#N; with N
// the byte's number (&#150; = en dash); a character outside that code page is
// written as "?". Wide text is written as references to Unicode code points.
// Names that are not plain XML names are written encoded (_xHHHH_) with the
// name itself in fieldname. The reader also accepts UTF-8 text, undeclared
// Windows-1252 bytes, references to code points (&#8211;) and references to
// control characters. Dates "yyyymmdd", times
// "hh:nn:sszzz", date-times "yyyymmddThh:nn:sszzz" (ISO forms also read),
// booleans "TRUE"/"FALSE", numbers with ".", blobs base64.
// Free Pascal's fcl-db reads this form except date/time values and BCD fields
// with WIDTH above 4 (it reads WIDTH as the BCD decimals).
QByteArray writeXmlPacket(const DataPacket& packet);
DataPacket readXmlPacket(const QByteArray& xml);          // throws platform::Error
// Binary form: the signature 96 19 E0 BD and the header and field-descriptor
// layout of the platform's binary packet; the value encoding is described in
// packet_binary.cpp.
QByteArray writeBinaryPacket(const DataPacket& packet);
DataPacket readBinaryPacket(const QByteArray& data);      // throws platform::Error
// True when a value is written as null: a null QVariant, or an invalid date,
// time or date-time (Qt 6 does not count those as null variants).
bool isNullValue(const QVariant& value);
// True when data starts with the binary packet's signature 96 19 E0 BD.
bool isBinaryPacket(const QByteArray& data);
// Tells the forms apart by content (a ".XML" file may hold a binary packet).
DataPacket readPacket(const QByteArray& data);
DataPacket readPacketFile(const QString& path);           // throws platform::Error
// Writes safely (temporary file + rename).
void writeXmlPacketFile(const QString& path, const DataPacket& packet);

} // namespace platform
