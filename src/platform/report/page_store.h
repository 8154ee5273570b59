#pragma once
// The pages of a laid-out report, kept out of memory: each page, once
// complete, is written compactly into an unnamed temporary file and read
// back when it is painted, so that a report of any length holds a page or
// two at a time. Pages come in while the layout goes on; the page count is
// known when it is over, and until then "Página N de M" reads "Página N de ?".

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/report/primitives.h"

namespace platform::report {

class PageStore : public PageSink {
public:
    enum class Keeping { TemporaryFile, Memory };
    // No pages yet; the title, paper and orientation of `format` (its pages
    // are not taken).
    explicit PageStore(const Document& format, Keeping keeping = Keeping::TemporaryFile);
    // The pages of a document laid out in memory, complete.
    static std::unique_ptr<PageStore> of(const Document& doc);
    ~PageStore() override;
    PageStore(const PageStore&) = delete;
    PageStore& operator=(const PageStore&) = delete;

    const QString& title() const { return m_title; }
    const QPageSize& paper() const { return m_paper; }
    QPageLayout::Orientation orientation() const { return m_orientation; }
    QSizeF sizeMm() const;   // oriented paper size

    // Throws platform::Error when the temporary file cannot take the page.
    void addPage(Page&& page) override;
    // Every page is in: the page count is known.
    void setComplete() { m_complete = true; m_last = -1; }
    bool isComplete() const { return m_complete; }
    int pageCount() const;
    // The page as painted: its number and, once known, the page count
    // filled. Throws platform::Error when it cannot be read back.
    Page page(int index) const;

private:
    QByteArray encode(const Page& page);
    Page decode(const QByteArray& bytes) const;
    void write(const QByteArray& bytes);
    QByteArray read(int index) const;
    void flush();
    int fontIndex(const Font& font);
    int nameIndex(const QString& name);
    int imageIndex(const QImage& image);

    QString m_title;
    QPageSize m_paper;
    QPageLayout::Orientation m_orientation;
    Keeping m_keeping;
    bool m_complete = false;

    QList<Page> m_memory;                  // Keeping::Memory
    int m_fd = -1;                         // Keeping::TemporaryFile
    struct Extent { qint64 offset; qint64 size; };
    std::vector<Extent> m_extents;         // where each page lies in the file
    QByteArray m_pending;                  // bytes not yet written, from m_written on
    qint64 m_written = 0;

    // What the pages repeat, kept once: fonts, component names, images.
    std::vector<Font> m_fonts;
    QStringList m_names;
    QHash<QString, int> m_nameIndex;
    std::vector<QImage> m_images;

    // The page read last (the preview paints it again at each zoom).
    mutable int m_last = -1;
    mutable Page m_lastPage;
};

} // namespace platform::report
