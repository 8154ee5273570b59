#include "platform/report/printdialog.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

#include "platform/report/output.h"

namespace platform::report {

namespace {

// The pages of the printer's range (all when none was given).
Document pagesToPrint(const Document& doc, const QPrinter& printer)
{
    if (printer.printRange() != QPrinter::PageRange || printer.fromPage() < 1)
        return doc;
    const int first = std::max(1, printer.fromPage());
    const int last = std::min(int(doc.pages.size()), printer.toPage());
    Document part = doc;
    part.pages = doc.pages.mid(first - 1, std::max(0, last - first + 1));
    return part;
}

QString withPdfSuffix(const QString& path)
{
    return path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? path : path + QLatin1String(".pdf");
}

} // namespace

void printWithDialog(const Document& doc, const QString& pdfPath, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(doc.title);
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
    }
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setMinMax(1, std::max(1, int(doc.pages.size())));
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        writePdf(pagesToPrint(doc, printer), withPdfSuffix(printer.outputFileName()));
        return;
    }
    printDocument(doc, printer);
}

} // namespace platform::report
