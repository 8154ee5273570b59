#pragma once
// Paints laid-out pages: on any painter, into a PDF file, on a printer.

#include <QString>

#include "platform/report/primitives.h"

class QPainter;
class QPrinter;

namespace platform::report {

// Paints one page; the painter's device has dotsPerMm dots per millimetre
// and the page's top-left corner at `origin` (device dots).
void paintPage(QPainter& painter, const Page& page, double dotsPerMm,
               const QPointF& origin = QPointF());
// Writes every page into a PDF file. Throws platform::Error when the file
// cannot be written.
void writePdf(const Document& doc, const QString& path);
// Prints the pages (all, or the printer's page range) on a set-up printer.
void printDocument(const Document& doc, QPrinter& printer);

} // namespace platform::report
