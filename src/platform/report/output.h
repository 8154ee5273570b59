#pragma once
// Paints laid-out pages: on any painter, into a PDF file, on a printer. The
// pages come from a page store one at a time (or from a document in memory).

#include <QString>

#include "platform/report/primitives.h"

class QPainter;
class QPrinter;

namespace platform {
class ReplacingFile;
}

namespace platform::report {

class PageStore;

// Paints one page; the painter's device has dotsPerMm dots per millimetre
// and the page's top-left corner at `origin` (device dots).
void paintPage(QPainter& painter, const Page& page, double dotsPerMm,
               const QPointF& origin = QPointF());
// Writes every page into a PDF file, as the pages are painted, under a
// temporary name beside it, renamed over an earlier file only when the whole
// document is on disk.
// Throws platform::Error, naming the file and the reason, when it cannot be
// written; an earlier file then stays as it was and nothing else is left.
void writePdf(const PageStore& pages, const QString& path);
void writePdf(const Document& doc, const QString& path);
// The same through a replacing file made by the caller (not yet opened).
void writePdf(const PageStore& pages, ReplacingFile& file);
void writePdf(const Document& doc, ReplacingFile& file);
// Pages `first` to `last` (from 1) only.
void writePdf(const PageStore& pages, int first, int last, ReplacingFile& file);
// Prints the pages (all, or the printer's page range) on a set-up printer.
void printDocument(const PageStore& pages, QPrinter& printer);
void printDocument(const Document& doc, QPrinter& printer);

} // namespace platform::report
