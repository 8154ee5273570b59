/*
 * Shows the print dialog over a high-resolution printer, then sends the pages either to writePdf
 * through a ReplacingFile or to printDocument, which paints them on the chosen printer. When no
 * printer is installed, the printer starts out as PDF output at pdfPath, so that file is what the
 * dialog proposes.
 */
#include "platform/report/printdialog.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

#include "platform/replacingfile.h"
#include "platform/report/output.h"
#include "platform/report/page_store.h"
#include "platform/ui/savedialog.h"

namespace platform::report {

void printWithDialog(const PageStore& pages, const QString& pdfPath, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(pages.title());
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
    }
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    platform::ui::saveToFileWithSuffix(dialog, QStringLiteral("pdf"));
    // At least 1, so the range is valid even when the store has no pages.
    dialog.setMinMax(1, std::max(1, pages.pageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // PDF output with a file name is written by writePdf, not by Qt painting on the printer.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        // The printer's range, else every page.
        const bool range = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
        ReplacingFile file(printer.outputFileName());
        writePdf(pages, range ? printer.fromPage() : 1, range ? printer.toPage() : pages.pageCount(), file);
        return;
    }
    printDocument(pages, printer);
}

} // namespace platform::report
