#pragma once
// The report preview: a maximised modal window with page navigation, zoom,
// printing through the print dialog (printdialog.h: a printer, or a PDF
// file when none is installed) and saving as PDF (a button absent when the
// report forbids printing to file). It opens on the first page while the
// layout is still counting the others.

#include <QDialog>
#include <QImage>
#include <functional>
#include <memory>

#include "platform/report/primitives.h"

class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QToolButton;

namespace platform::report {

class PageStore;
class Report;

class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    // The pages may still be coming in: call pagesChanged() as they do.
    PreviewDialog(std::shared_ptr<const PageStore> pages, bool allowPrintToFile, QWidget* parent = nullptr);
    PreviewDialog(const Document& doc, bool allowPrintToFile, QWidget* parent = nullptr);

    const PageStore& pages() const { return *m_pages; }
    // Pages were added or the count became known: the caption, the buttons
    // and, once the count is known, the page on screen with its "Página N
    // de M" follow. Printing and saving wait for the count.
    void pagesChanged();
    int pageIndex() const { return m_page; }
    int zoom() const { return m_zoom; }
    void showPage(int index);
    void setZoom(int percent);
    QString pageCaption() const;

    // Writes the pages into a PDF file (what "Salvar PDF" does after asking
    // for the name).
    void savePdf(const QString& path);
    // Paints the pages on a set-up printer (what "Imprimir" does after the
    // printer dialog).
    void printTo(QPrinter& printer);
    // "<title>.pdf" in the folder the file choosers open on (the user's
    // documents folder, else the installation's output folder, else home).
    static QString defaultPdfPath(const QString& title);

    // Test hook: called once from the event loop after a preview is shown,
    // so a test can drive the modal window and close it.
    using ShowHook = std::function<void(PreviewDialog&)>;
    static void setShowHook(ShowHook hook);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildToolBar(QWidget* bar);
    void renderPage();
    void askAndPrint();
    void askAndSavePdf();
    // Runs `write`; a failure to write is shown in a box.
    void tellFailure(const std::function<void()>& write);

    std::shared_ptr<const PageStore> m_pages;
    bool m_allowPrintToFile;
    bool m_complete = false;
    bool m_painted = false;   // a page is on the canvas
    int m_page = 0;
    int m_zoom = 100;
    bool m_hookFired = false;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_canvas = nullptr;
    QLabel* m_pageLabel = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QToolButton* m_print = nullptr;
    QToolButton* m_savePdf = nullptr;
};

// Lays the report out and previews it, modal and maximised at 100 %: the
// window opens on the first page as soon as it is laid out (at once when the
// whole layout takes a moment only), the other pages join it as they are
// laid out, and "Página N de M" is filled when the count is known. Closing
// the window stops the layout. Returns the pages laid out, after the
// report's preview-closed callback; errors of the layout propagate.
int previewReport(Report& report, QWidget* parent = nullptr);


} // namespace platform::report
