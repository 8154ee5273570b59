// Parts of the data-packet layer shared by both forms: field look-up, telling
// the forms apart and the file entry points.

#include <QDateTime>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/inputfile.h"
#include "platform/packet.h"
#include "platform/text.h"

namespace platform {

// Linear scan with sameText; when names repeat, the first matching field wins.
int DataPacket::indexOf(const QString& fieldName) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (sameText(fields[i].name, fieldName))
            return i;
    return -1;
}

bool isNullValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate: return !value.toDate().isValid();
    case QMetaType::QTime: return !value.toTime().isValid();
    case QMetaType::QDateTime: return !value.toDateTime().isValid();
    default: return value.isNull();
    }
}

bool isBinaryPacket(const QByteArray& data)
{
    static const char signature[] = {char(0x96), char(0x19), char(0xE0), char(0xBD)};
    return data.size() >= 4 && data.startsWith(QByteArray(signature, 4));
}

DataPacket readPacket(const QByteArray& data)
{
    // Any data without the binary signature, empty data included, goes to the XML reader.
    return isBinaryPacket(data) ? readBinaryPacket(data) : readXmlPacket(data);
}

DataPacket readPacketFile(const QString& path)
{
    InputFile file;
    QByteArray data;
    // An open or read failure is thrown with the input file's own text, not rewrapped by the catch
    // below.
    if (file.open(path, FileKind::DataTable) != InputFile::Opened || !file.readAll(data))
        throw Error(file.failureText());
    try {
        return readPacket(data);
    } catch (const Error& e) {
        // Only platform::Error is caught; it is rethrown with the message readFailureText builds
        // from the path, the kind and the original message.
        throw Error(readFailureText(path, FileKind::DataTable, e.message()));
    }
}

void writeXmlPacketFile(const QString& path, const DataPacket& packet)
{
    writeFileSafely(path, writeXmlPacket(packet));
}

} // namespace platform
