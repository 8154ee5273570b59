#pragma once
// Text helpers with the semantics the court files and settings files rely on:
// the Windows-1252 code page, ASCII-only case mapping and the Windows trim.

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace platform {

// One byte per UTF-16 unit; a character outside the code page becomes '?'.
QByteArray toWin1252(const QString& text);
// Bytes 0x80-0x9F map as Windows-1252 (undefined slots map to U+FFFD).
QString fromWin1252(const QByteArray& bytes);
// For files that are read and written back (settings files): the five bytes
// the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the C1
// control of the same number and are written back as that byte, as Windows
// converts them, so a rewrite keeps every byte of the file.
QByteArray toWin1252Lossless(const QString& text);
QString fromWin1252Lossless(const QByteArray& bytes);
// True when every character of text exists in Windows-1252.
bool fitsWin1252(const QString& text);

// Case mapping of 'a'-'z' / 'A'-'Z' only; accented letters are kept.
QString upperAscii(const QString& text);
QString lowerAscii(const QString& text);
// Case-insensitive comparison of ASCII letters (what the platform's
// SameText does); returns true when equal.
bool sameText(const QString& a, const QString& b);

// SQL's LIKE without an escape character, case and blanks as they are: "%"
// any run of characters, "_" any one (what the database answers for
// `text LIKE pattern`).
bool sqlLike(QStringView text, QStringView pattern);

// The Windows trims: remove characters at or below U+0020.
QString trimWin(const QString& text);
QString trimLeftWin(const QString& text);
QString trimRightWin(const QString& text);
// True when nothing is left after trimWin.
bool blankWin(const QString& text);

// The control characters no court file, workbook cell or file name the
// program writes may hold: C0 (below U+0020: line breaks, TAB, ESC ...),
// DEL and the C1 controls (U+0080-U+009F).
bool isControlChar(QChar c);
// The text with each control character replaced by `replacement` (a blank in
// a record or a cell, so a field keeps its width; "_" in a file name).
QString replaceControlChars(QString text, QChar replacement = QLatin1Char(' '));

} // namespace platform
