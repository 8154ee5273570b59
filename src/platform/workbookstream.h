#pragma once
// The answer of the workbook reader program (morva-workbook) to the program
// that ran it, written on its standard output: the sheet it read, or the
// reason the workbook could not be read.

#include <QByteArray>
#include <QString>

#include "platform/workbook.h"

namespace platform::workbookstream {

QByteArray encodeSheet(const Workbook::Sheet& sheet);
QByteArray encodeFailure(const QString& reason);

enum class Answer { Sheet, Failure, Garbled };
// Reads an answer: Sheet fills `sheet`; Failure gives the reader's reason;
// Garbled when the bytes are cut short or are not an answer at all.
Answer decode(const QByteArray& bytes, Workbook::Sheet& sheet, QString& reason);

} // namespace platform::workbookstream
