#include "platform/xlsstream.h"

#include <QDataStream>
#include <QIODevice>

namespace platform::xlsstream {

namespace {

constexpr quint32 kMagic = 0x4D584C53;   // "MXLS"
constexpr QDataStream::Version kVersion = QDataStream::Qt_6_0;
constexpr quint8 kSheet = 0;
constexpr quint8 kFailure = 1;

QDataStream& start(QDataStream& out, quint8 kind)
{
    out.setVersion(kVersion);
    out << kMagic << kind;
    return out;
}

} // namespace

QByteArray encodeSheet(const Workbook::Sheet& sheet)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    start(out, kSheet) << sheet.names << sheet.name << sheet.rows;
    return bytes;
}

QByteArray encodeFailure(const QString& reason)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    start(out, kFailure) << reason;
    return bytes;
}

Answer decode(const QByteArray& bytes, Workbook::Sheet& sheet, QString& reason)
{
    QDataStream in(bytes);
    in.setVersion(kVersion);
    quint32 magic = 0;
    quint8 kind = 0xFF;
    in >> magic >> kind;
    if (in.status() != QDataStream::Ok || magic != kMagic)
        return Answer::Garbled;
    Answer answer = Answer::Garbled;
    if (kind == kSheet) {
        in >> sheet.names >> sheet.name >> sheet.rows;
        answer = Answer::Sheet;
    } else if (kind == kFailure) {
        in >> reason;
        answer = Answer::Failure;
    }
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return Answer::Garbled;
    return answer;
}

} // namespace platform::xlsstream
