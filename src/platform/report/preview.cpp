#include "platform/report/preview.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/errors.h"
#include "platform/report/layout.h"
#include "platform/report/model.h"
#include "platform/report/output.h"
#include "platform/report/page_store.h"
#include "platform/ui/windowtitle.h"
#include "platform/report/printdialog.h"
#include "platform/ui/filedialogs.h"
#include "platform/ui/messagebox.h"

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

PreviewDialog::PreviewDialog(const Document& doc, bool allowPrintToFile, QWidget* parent)
    : PreviewDialog(PageStore::of(doc), allowPrintToFile, parent)
{
}

PreviewDialog::PreviewDialog(std::shared_ptr<const PageStore> pages, bool allowPrintToFile, QWidget* parent)
    : QDialog(parent), m_pages(std::move(pages)), m_allowPrintToFile(allowPrintToFile),
      m_complete(m_pages->isComplete())
{
    setObjectName(QStringLiteral("ReportPreview"));
    // A report without a title of its own is named by what opened it (the
    // catalogue's item).
    const QString title = m_pages->title().isEmpty() ? platform::ui::contextTitle() : m_pages->title();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Visualização") : QStringLiteral("Visualização - ") + title);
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
    pagesChanged();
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
    auto* print = m_print = toolButton(bar, "btnPrint", QStringLiteral("Imprimir"));
    QToolButton* pdf = m_savePdf = m_allowPrintToFile
                                       ? toolButton(bar, "btnSavePdf", QStringLiteral("Salvar PDF"))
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
    connect(last, &QToolButton::clicked, this, [this] { showPage(m_pages->pageCount() - 1); });
    connect(m_zoomBox, &QComboBox::activated, this,
            [this](int index) { setZoom(m_zoomBox->itemData(index).toInt()); });
    connect(print, &QToolButton::clicked, this, &PreviewDialog::askAndPrint);
    if (pdf)
        connect(pdf, &QToolButton::clicked, this, &PreviewDialog::askAndSavePdf);
    connect(close, &QToolButton::clicked, this, &QDialog::accept);
}

QString PreviewDialog::pageCaption() const
{
    if (!m_complete)
        return QStringLiteral("Página %1 de ? (contando páginas: %2)").arg(m_page + 1).arg(m_pages->pageCount());
    return QStringLiteral("Página %1 de %2").arg(m_page + 1).arg(m_pages->pageCount());
}

void PreviewDialog::pagesChanged()
{
    const bool completed = !m_complete && m_pages->isComplete();
    m_complete = m_pages->isComplete();
    const QString waiting = m_complete ? QString() : QStringLiteral("Aguarde a contagem das páginas.");
    for (QToolButton* b : {m_print, m_savePdf})
        if (b) {
            b->setEnabled(m_complete);
            b->setToolTip(waiting);
        }
    if (completed || !m_painted)
        renderPage();   // the first page as it comes in; "Página N de M" once M is known
    else
        m_pageLabel->setText(pageCaption());
}

void PreviewDialog::showPage(int index)
{
    const int count = m_pages->pageCount();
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
    m_painted = m_pages->pageCount() > 0;
    if (!m_painted) {
        m_canvas->clear();
        return;
    }
    const double screenDpi = screen() ? screen()->logicalDotsPerInch() : 96.0;
    const double dpi = screenDpi * m_zoom / 100.0;
    const double dotsPerMm = dpi / 25.4;
    const QSizeF mm = m_pages->sizeMm();
    QImage image(qRound(mm.width() * dotsPerMm), qRound(mm.height() * dotsPerMm),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, m_pages->page(m_page), dotsPerMm);
    painter.end();
    m_canvas->setPixmap(QPixmap::fromImage(image));
    m_canvas->resize(image.size());
}

void PreviewDialog::savePdf(const QString& path)
{
    writePdf(*m_pages, path);
}

void PreviewDialog::printTo(QPrinter& printer)
{
    printDocument(*m_pages, printer);
}

QString PreviewDialog::defaultPdfPath(const QString& title)
{
    // The report's title names the file, without the characters a file name
    // cannot hold; a report without a title is "Relatório".
    QString name = title.simplified();
    static const QRegularExpression proibidos(QStringLiteral(R"([/\\:*?"<>|]+)"));
    name.replace(proibidos, QStringLiteral("-"));
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        name = QStringLiteral("Relatório");
    return QDir(platform::ui::startFolder(QString())).filePath(name + QStringLiteral(".pdf"));
}

void PreviewDialog::askAndPrint()
{
    tellFailure([this] { printWithDialog(*m_pages, defaultPdfPath(m_pages->title()), this); });
}

void PreviewDialog::askAndSavePdf()
{
    const QString path = platform::ui::askSaveFileName(this, QStringLiteral("Salvar como PDF"),
                                                       defaultPdfPath(m_pages->title()),
                                                       QStringLiteral("Arquivos PDF (*.pdf)"), QStringLiteral("pdf"));
    if (path.isEmpty())
        return;
    tellFailure([this, path] { savePdf(path); });
}

void PreviewDialog::tellFailure(const std::function<void()>& write)
{
    // A file that cannot be written (a file the program reads, a full disk)
    // is told over the preview, which stays open; nothing was written.
    try {
        write();
    } catch (const Error& e) {
        platform::ui::error(QString::fromUtf8("Atenção"), e.message(), this);
    }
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

namespace {

// A preview shown while its report is laid out: the first page opens the
// window, the pages that follow join it, and the window's events are served
// between pages so that it can be used (and closed) meanwhile.
class PreviewWhileLayingOut : public PageSink {
public:
    // The user closed the window before the layout ended.
    struct Closed {};

    PreviewWhileLayingOut(PageStore& pages, PreviewDialog& dialog) : m_pages(pages), m_dialog(dialog)
    {
        m_started.start();
    }
    bool shown() const { return m_shown; }
    void addPage(Page&& page) override
    {
        m_pages.addPage(std::move(page));
        // A layout over within a moment opens complete: no page count that
        // changes under the user's eyes.
        if (!m_shown && m_started.elapsed() < kMomentMs)
            return;
        if (!m_shown) {
            m_shown = true;
            m_dialog.show();
        } else if (m_served.isValid() && m_served.elapsed() < kServeEveryMs) {
            return;
        }
        m_dialog.pagesChanged();
        QCoreApplication::processEvents();
        m_served.start();
        if (!m_dialog.isVisible())
            throw Closed();
    }

private:
    static constexpr qint64 kMomentMs = 250;
    static constexpr qint64 kServeEveryMs = 50;
    PageStore& m_pages;
    PreviewDialog& m_dialog;
    QElapsedTimer m_started, m_served;
    bool m_shown = false;
};

} // namespace

int previewReport(Report& report, QWidget* parent)
{
    // The boxes a run held come before the window it opens.
    platform::ui::showHeldMessages();
    auto pages = std::make_shared<PageStore>(documentFormat(report));
    PreviewDialog dialog(pages, report.allowPrintToFile, parent);
    // The screen's size first: the preview opens before its pages exist, and
    // a desktop that does not maximise windows would show it at the size of
    // an empty page.
    if (const QScreen* tela = dialog.screen())
        dialog.resize(tela->availableGeometry().size());
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    dialog.setWindowModality(Qt::ApplicationModal);
    PreviewWhileLayingOut live(*pages, dialog);
    try {
        layoutReport(report, live);
        pages->setComplete();
        dialog.pagesChanged();
        if (!live.shown()) {
            dialog.exec();
        } else if (dialog.isVisible()) {
            QEventLoop untilClosed;
            QObject::connect(&dialog, &QDialog::finished, &untilClosed, &QEventLoop::quit);
            untilClosed.exec();
        }
    } catch (const PreviewWhileLayingOut::Closed&) {
        // the layout stops with the window
    }
    if (report.onPreviewClosed)
        report.onPreviewClosed();
    return pages->pageCount();
}

} // namespace platform::report
