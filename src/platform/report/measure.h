#pragma once
// Text measurement in millimetres, with the font metrics of a device at the
// resolution the pages are painted at, and the word wrap of memos.

#include <QFont>
#include <QString>
#include <QStringList>

#include "platform/report/primitives.h"

namespace platform::report {

// Resolution of the measuring device and of the PDF output (dots per inch).
constexpr int kLayoutDpi = 600;

QFont toQFont(const Font& font);
double textWidthMm(const Font& font, const QString& text);
double lineHeightMm(const Font& font);
// Splits at CR LF, CR or LF, then wraps each paragraph to widthMm; a word
// longer than the width is broken between characters. An empty text gives
// no lines; an empty paragraph gives an empty line.
QStringList wrapText(const Font& font, const QString& text, double widthMm);
// Forgets the texts wrapped so far (each layout keeps its own).
void forgetWrappedTexts();
// The part of a one-line text that fits widthMm, cut at the box's edge the
// text runs over: the end of a text aligned left, the start of one aligned
// right, both ends of a centred one. A text that fits comes back whole.
QString fitText(const Font& font, const QString& text, double widthMm, Qt::Alignment alignment);

} // namespace platform::report
