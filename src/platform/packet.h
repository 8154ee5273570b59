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
    QVariantList values;            // one per field; null QVariant = null
};

struct DataPacket {
    QList<PacketField> fields;
    QList<PacketRow> rows;
    QList<int> changeLog;           // CHANGE_LOG numbers as stored
    QVariantMap params;             // PARAMS attributes of the metadata
    int indexOf(const QString& fieldName) const;   // case-insensitive, -1 if none
};

// XML form: DATAPACKET Version="2.0", characters above 127 as &#N; in
// Windows-1252 when written; the reader also accepts UTF-8 text.
QByteArray writeXmlPacket(const DataPacket& packet);
DataPacket readXmlPacket(const QByteArray& xml);          // throws platform::Error
// Binary form.
QByteArray writeBinaryPacket(const DataPacket& packet);
DataPacket readBinaryPacket(const QByteArray& data);      // throws platform::Error
// Tells the forms apart by content (a ".XML" file may hold a binary packet).
DataPacket readPacket(const QByteArray& data);
DataPacket readPacketFile(const QString& path);           // throws platform::Error
// Writes safely (temporary file + rename).
void writeXmlPacketFile(const QString& path, const DataPacket& packet);

} // namespace platform
