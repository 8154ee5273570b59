#pragma once
// Printing laid-out pages through the print dialog: on an installed printer,
// or into a PDF file (Qt's own output), which is what the dialog proposes
// when no printer is installed, so that a desktop without a printer
// produces every report. The PDF is written by writePdf, under a temporary
// name renamed over an earlier file only when complete.

#include <QString>

#include "platform/report/primitives.h"

class QWidget;

namespace platform::report {

class PageStore;

// Shows the print dialog for the laid-out pages (the PDF proposed under
// `pdfPath`) and prints what the user chose: all pages or a range, on a
// printer or into the PDF file the dialog names (a name typed without
// ".pdf" gets it as the user confirms, before the dialog asks whether to
// replace the file, in the save dialog's words; one click on "Imprimir"
// prints, also with the list of completions open: savedialog.h). Nothing
// happens when the user cancels.
// Throws platform::Error when the output fails.
void printWithDialog(const PageStore& pages, const QString& pdfPath, QWidget* parent = nullptr);

} // namespace platform::report
