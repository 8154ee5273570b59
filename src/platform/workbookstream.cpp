/*
 * Frames the reader program's answer as a QDataStream at one fixed version: a magic word and a
 * kind byte, then either the sheet's names, name and cells, or a failure reason. decode reads the
 * same header and accepts an answer only if it is read cleanly and to its last byte, so a stream
 * that is cut short or has bytes left over comes back as Garbled. The cell operators below are
 * what streaming a QList of cells uses for each element.
 */
#include "platform/workbookstream.h"

#include <QDataStream>
#include <QIODevice>

namespace platform {

// A cell on the stream (found by the list's operators through the cell's
// namespace).
QDataStream& operator<<(QDataStream& out, const Workbook::Cell& cell)
{
    // Row and column go out as qint32, so their width on the stream does not depend on the size of
    // int.
    return out << qint32(cell.row) << qint32(cell.column) << cell.value;
}

QDataStream& operator>>(QDataStream& in, Workbook::Cell& cell)
{
    qint32 row = 0, column = 0;
    in >> row >> column >> cell.value;
    cell.row = row;
    cell.column = column;
    return in;
}

} // namespace platform

namespace platform::workbookstream {

namespace {

constexpr quint32 kMagic = 0x4D574B42;   // "MWKB"
// Both sides pin the version, so the encoding does not follow the default of whichever Qt a
// process runs.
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
    start(out, kSheet) << sheet.names << sheet.name << sheet.cells;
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
    // An unknown kind leaves this at Garbled, and the check below returns it.
    Answer answer = Answer::Garbled;
    if (kind == kSheet) {
        in >> sheet.names >> sheet.name >> sheet.cells;
        answer = Answer::Sheet;
    } else if (kind == kFailure) {
        in >> reason;
        answer = Answer::Failure;
    }
    // atEnd catches trailing bytes after a complete answer; a stream cut short shows up in status.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return Answer::Garbled;
    return answer;
}

} // namespace platform::workbookstream
