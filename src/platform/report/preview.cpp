#include "platform/report/preview.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/report/model.h"
#include "platform/report/output.h"
#include "platform/report/printdialog.h"
#include "platform/ui/filedialogs.h"

namespace platform::report {

namespace {

PreviewDialog::ShowHook& showHook()
{
    static PreviewDialog::ShowHook hook;
    return hook;
}

constexpr int kZoomSteps[] = {25, 50, 75, 100, 125, 150, 200, 300};

QToolButton* toolButton(QWidget* parent, const char* objectName, const QString& text)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(objectName));
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

} // namespace

PreviewDialog::PreviewDialog(Document doc, bool allowPrintToFile, QWidget* parent)
    : QDialog(parent), m_doc(std::move(doc)), m_allowPrintToFile(allowPrintToFile)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(m_doc.title.isEmpty() ? QStringLiteral("Visualização")
                                         : QStringLiteral("Visualização - ") + m_doc.title);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QWidget(this);
    buildToolBar(bar);
    layout->addWidget(bar);
    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_canvas = new QLabel;
    m_canvas->setObjectName(QStringLiteral("pageCanvas"));
    m_scroll->setWidget(m_canvas);
    layout->addWidget(m_scroll, 1);
    renderPage();
}

void PreviewDialog::buildToolBar(QWidget* bar)
{
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    auto* first = toolButton(bar, "btnFirst", QStringLiteral("Primeira"));
    auto* prior = toolButton(bar, "btnPrior", QStringLiteral("Anterior"));
    auto* next = toolButton(bar, "btnNext", QStringLiteral("Próxima"));
    auto* last = toolButton(bar, "btnLast", QStringLiteral("Última"));
    m_pageLabel = new QLabel(bar);
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));
    m_zoomBox = new QComboBox(bar);
    m_zoomBox->setObjectName(QStringLiteral("cbZoom"));
    for (int z : kZoomSteps)
        m_zoomBox->addItem(QStringLiteral("%1 %").arg(z), z);
    m_zoomBox->setCurrentIndex(m_zoomBox->findData(m_zoom));
    auto* print = toolButton(bar, "btnPrint", QStringLiteral("Imprimir"));
    QToolButton* pdf = m_allowPrintToFile ? toolButton(bar, "btnSavePdf", QStringLiteral("Salvar PDF"))
                                          : nullptr;
    auto* close = toolButton(bar, "btnClose", QStringLiteral("Fechar"));

    for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(prior),
                       static_cast<QWidget*>(m_pageLabel), static_cast<QWidget*>(next),
                       static_cast<QWidget*>(last), static_cast<QWidget*>(m_zoomBox),
                       static_cast<QWidget*>(print)})
        row->addWidget(w);
    if (pdf)
        row->addWidget(pdf);
    row->addStretch(1);
    row->addWidget(close);

    connect(first, &QToolButton::clicked, this, [this] { showPage(0); });
    connect(prior, &QToolButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(next, &QToolButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(last, &QToolButton::clicked, this, [this] { showPage(int(m_doc.pages.size()) - 1); });
    connect(m_zoomBox, &QComboBox::activated, this,
            [this](int index) { setZoom(m_zoomBox->itemData(index).toInt()); });
    connect(print, &QToolButton::clicked, this, &PreviewDialog::askAndPrint);
    if (pdf)
        connect(pdf, &QToolButton::clicked, this, &PreviewDialog::askAndSavePdf);
    connect(close, &QToolButton::clicked, this, &QDialog::accept);
}

QString PreviewDialog::pageCaption() const
{
    return QStringLiteral("Página %1 de %2").arg(m_page + 1).arg(m_doc.pages.size());
}

void PreviewDialog::showPage(int index)
{
    const int count = int(m_doc.pages.size());
    m_page = std::clamp(index, 0, std::max(0, count - 1));
    renderPage();
}

void PreviewDialog::setZoom(int percent)
{
    m_zoom = std::clamp(percent, 10, 400);
    const int i = m_zoomBox->findData(m_zoom);
    if (i >= 0)
        m_zoomBox->setCurrentIndex(i);
    renderPage();
}

// The page is painted into an image whose resolution follows the zoom, so
// texts scale with everything else.
void PreviewDialog::renderPage()
{
    m_pageLabel->setText(pageCaption());
    if (m_doc.pages.isEmpty()) {
        m_canvas->clear();
        return;
    }
    const double screenDpi = screen() ? screen()->logicalDotsPerInch() : 96.0;
    const double dpi = screenDpi * m_zoom / 100.0;
    const double dotsPerMm = dpi / 25.4;
    const QSizeF mm = m_doc.sizeMm();
    QImage image(qRound(mm.width() * dotsPerMm), qRound(mm.height() * dotsPerMm),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, m_doc.pages[m_page], dotsPerMm);
    painter.end();
    m_canvas->setPixmap(QPixmap::fromImage(image));
    m_canvas->resize(image.size());
}

void PreviewDialog::savePdf(const QString& path)
{
    writePdf(m_doc, path);
}

void PreviewDialog::printTo(QPrinter& printer)
{
    printDocument(m_doc, printer);
}

QString PreviewDialog::defaultPdfPath()
{
    return QDir(platform::ui::startFolder(QString())).filePath(QStringLiteral("Report.pdf"));
}

void PreviewDialog::askAndPrint()
{
    printWithDialog(m_doc, defaultPdfPath(), this);
}

void PreviewDialog::askAndSavePdf()
{
    QString path = platform::ui::askSaveFileName(this, QStringLiteral("Salvar como PDF"), defaultPdfPath(),
                                                 QStringLiteral("Arquivos PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QLatin1String(".pdf");
    savePdf(path);
}

void PreviewDialog::setShowHook(ShowHook hook)
{
    showHook() = std::move(hook);
}

void PreviewDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_hookFired || !showHook())
        return;
    m_hookFired = true;
    QTimer::singleShot(0, this, [this] {
        if (showHook())
            showHook()(*this);
    });
}

void showPreview(const Document& doc, Report& report, QWidget* parent)
{
    PreviewDialog dialog(doc, report.allowPrintToFile, parent);
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    dialog.exec();
    if (report.onPreviewClosed)
        report.onPreviewClosed();
}

} // namespace platform::report
