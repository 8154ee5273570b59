#pragma once
// The report preview: a maximised modal window with page navigation, zoom,
// printing through the print dialog (printdialog.h: a printer, or a PDF
// file when none is installed) and saving as PDF (a button absent when the
// report forbids printing to file).

#include <QDialog>
#include <QImage>
#include <functional>

#include "platform/report/primitives.h"

class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QToolButton;

namespace platform::report {

class Report;

class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    PreviewDialog(Document doc, bool allowPrintToFile, QWidget* parent = nullptr);

    const Document& document() const { return m_doc; }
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
    // "Report.pdf" in the folder the file choosers open on (the user's
    // documents folder, else the installation's output folder, else home).
    static QString defaultPdfPath();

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

    Document m_doc;
    bool m_allowPrintToFile;
    int m_page = 0;
    int m_zoom = 100;
    bool m_hookFired = false;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_canvas = nullptr;
    QLabel* m_pageLabel = nullptr;
    QComboBox* m_zoomBox = nullptr;
};

// Lays nothing out: shows the pages of `doc` for `report` modally and
// maximised at 100 %, then runs the report's preview-closed callback.
void showPreview(const Document& doc, Report& report, QWidget* parent = nullptr);

} // namespace platform::report
