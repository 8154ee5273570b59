/*
 * Keeps a report's pages either in a list in memory or encoded in an unnamed temporary file that
 * grows as the layout adds pages. Each page is encoded as a count of primitives followed by
 * records in which fields equal to the previous primitive's are left out, and fonts, component
 * names and images become indices into tables held in memory. Encoded bytes gather in m_pending
 * and reach the file in 256 KiB pwrite calls at known offsets, and m_extents records where every
 * page lies. page() reads a page back from the buffer or the file, decodes it, fills its page
 * numbers and keeps it as the last page read. The total count appears only after setComplete.
 */
#include "platform/report/page_store.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "platform/errors.h"
#include "platform/runtimedir.h"
#include "platform/systemerror.h"

namespace platform::report {

namespace {

// Bytes gathered before they go to the file.
constexpr qsizetype kWriteChunk = 256 * 1024;

QString spoolFailure(const QString& what, int error)
{
    return QStringLiteral("Não foi possível %1 as páginas do relatório no arquivo temporário em %2: %3.")
        .arg(what, QDir::toNativeSeparators(temporaryFolder()), systemErrorText(error));
}

// An unnamed file in the temporary folder: the system removes it when it is
// closed, also when the program ends abnormally. A temporary folder that
// does not exist fails (ENOENT), never falls back on another folder.
int openSpool()
{
    const QByteArray folder = QFile::encodeName(temporaryFolder());
    // O_TMPFILE makes a file with no name in the folder; it disappears when the descriptor is
    // closed.
    int fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // Errors other than these three return -1 with errno set, which write() reports; ENOENT still
    // tries mkostemp in the same folder, which fails too if the folder is absent.
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != ENOENT))
        return fd;
    // A file system without unnamed files: a named one, removed at once.
    QByteArray name = folder + "/morva-paginas-XXXXXX";
    // mkostemp fills in the XXXXXX; unlinking right after leaves only the open descriptor holding
    // the file.
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0)
        ::unlink(name.constData());
    return fd;
}

// Which fields of a primitive differ from the one before it on the page
// (fields that repeat are written once).
enum Changed : quint8 {
    // Bits of the second byte of each record. Font, paint, alignment and component mark a change
    // from the previous primitive. Image, suppressed text and page variable are set whenever
    // present, and decode clears them otherwise.
    kFont = 1,
    kPaint = 2,          // colour, fill, pen
    kAlignment = 4,
    kComponent = 8,
    kImage = 16,
    kSuppressed = 32,
    kPageVariable = 64,
};

class Writer {
public:
    explicit Writer(QByteArray& out) : m_out(out) {}
    void byte(quint8 v) { m_out.append(char(v)); }
    void number(quint64 v)
    {
        // Seven bits per byte, lowest first, high bit meaning more follow: 300 is written as 0xAC,
        // 0x02.
        while (v >= 0x80) {
            byte(quint8(v | 0x80));
            v >>= 7;
        }
        byte(quint8(v));
    }
    template <typename T> void raw(const T& v) { m_out.append(reinterpret_cast<const char*>(&v), sizeof v); }
    void text(const QString& s)
    {
        number(quint64(s.size()));
        // The text is written as its length in QChars, then its raw UTF-16 code units.
        m_out.append(reinterpret_cast<const char*>(s.constData()), s.size() * qsizetype(sizeof(QChar)));
    }
    void color(const QColor& c)
    {
        // An invalid colour costs one byte and reads back as an invalid QColor, which the painter
        // treats as no fill.
        byte(c.isValid() ? 1 : 0);
        if (c.isValid())
            raw(quint64(c.rgba64()));
    }

private:
    QByteArray& m_out;
};

class Reader {
public:
    explicit Reader(const QByteArray& in) : m_p(in.constData()), m_end(in.constData() + in.size()) {}
    quint8 byte() { need(1); return quint8(*m_p++); }
    quint64 number()
    {
        quint64 v = 0;
        for (int shift = 0;; shift += 7) {
            const quint8 b = byte();
            v |= quint64(b & 0x7f) << shift;
            // The shift limit stops after ten bytes, enough for 64 bits, even on corrupt data.
            if (!(b & 0x80) || shift > 56)
                return v;
        }
    }
    template <typename T> T raw()
    {
        T v;
        need(sizeof v);
        std::memcpy(&v, m_p, sizeof v);
        m_p += sizeof v;
        return v;
    }
    QString text()
    {
        const qsizetype size = qsizetype(number());
        // The length is checked before QString copies, so a truncated record throws rather than
        // reading past the buffer.
        need(size_t(size) * sizeof(QChar));
        QString s(reinterpret_cast<const QChar*>(m_p), size);
        m_p += size * qsizetype(sizeof(QChar));
        return s;
    }
    QColor color() { return byte() ? QColor::fromRgba64(QRgba64::fromRgba64(raw<quint64>())) : QColor(); }

private:
    void need(size_t n)
    {
        // Every read checks the bytes left, so a short extent becomes a platform::Error.
        if (size_t(m_end - m_p) < n)
            throw Error(QStringLiteral("As páginas do relatório guardadas no arquivo temporário estão incompletas."));
    }
    const char* m_p;
    const char* m_end;
};

} // namespace

PageStore::PageStore(const Document& format, Keeping keeping)
    : m_title(format.title), m_paper(format.paper), m_orientation(format.orientation), m_keeping(keeping)
{
}

std::unique_ptr<PageStore> PageStore::of(const Document& doc)
{
    auto store = std::make_unique<PageStore>(doc, Keeping::Memory);
    // Copies the pages; as a Memory store they are never encoded.
    store->m_memory = doc.pages;
    // Complete at once, so every page read shows the total count.
    store->setComplete();
    return store;
}

PageStore::~PageStore()
{
    // Closing the descriptor also removes the unnamed file.
    if (m_fd >= 0)
        ::close(m_fd);
}

QSizeF PageStore::sizeMm() const
{
    const QSizeF s = m_paper.size(QPageSize::Millimeter);
    // Landscape swaps the sides: A4's 210×297 becomes 297×210.
    return m_orientation == QPageLayout::Landscape ? QSizeF(s.height(), s.width()) : s;
}

int PageStore::pageCount() const
{
    // For a file store, the count includes pages still in m_pending, since each gets its extent as
    // soon as it is added.
    return m_keeping == Keeping::Memory ? int(m_memory.size()) : int(m_extents.size());
}

void PageStore::addPage(Page&& page)
{
    if (m_keeping == Keeping::Memory) {
        m_memory.append(std::move(page));
        return;
    }
    write(encode(page));
    // The caller's page is emptied so that its primitives and images are not kept alongside the
    // encoded copy.
    page = Page();
}

Page PageStore::page(int index) const
{
    // An out-of-range index gives an empty page, not an error.
    if (index < 0 || index >= pageCount())
        return {};
    // The cached copy already has its numbers filled. setComplete resets m_last, so a copy filled
    // with an unknown count is not reused once the count is known.
    if (index == m_last)
        return m_lastPage;
    // Memory pages are copied, so filling in numbers leaves m_memory's pages unchanged.
    Page p = m_keeping == Keeping::Memory ? m_memory.at(index) : decode(read(index));
    fillPageNumbers(p, index + 1, m_complete ? pageCount() : -1);
    m_last = index;
    m_lastPage = p;
    return p;
}

void PageStore::write(const QByteArray& bytes)
{
    if (m_fd < 0) {
        // The file is opened on the first page only, so a store that never gets a page makes no
        // file.
        m_fd = openSpool();
        if (m_fd < 0)
            throw Error(spoolFailure(QStringLiteral("guardar"), errno));
    }
    // The offset is where these bytes will land: the bytes written so far plus those still
    // pending.
    m_extents.push_back({m_written + m_pending.size(), bytes.size()});
    m_pending.append(bytes);
    if (m_pending.size() >= kWriteChunk)
        flush();
}

void PageStore::flush()
{
    qsizetype done = 0;
    while (done < m_pending.size()) {
        // pwrite at explicit offsets needs no file position; short writes loop until the buffer is
        // done.
        const ssize_t n = ::pwrite(m_fd, m_pending.constData() + done, size_t(m_pending.size() - done),
                                   off_t(m_written + done));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes is reported as a full disk (ENOSPC).
        if (n <= 0)
            throw Error(spoolFailure(QStringLiteral("guardar"), n < 0 ? errno : ENOSPC));
        done += n;
    }
    // m_written advances only after every byte is written; on a throw, the pending bytes and
    // offset stay as they were.
    m_written += done;
    m_pending.clear();
}

QByteArray PageStore::read(int index) const
{
    const Extent e = m_extents[size_t(index)];
    // Each flush writes all pending bytes, so an extent lies either wholly in the file or wholly
    // in m_pending.
    if (e.offset >= m_written)
        return m_pending.mid(qsizetype(e.offset - m_written), qsizetype(e.size));
    QByteArray bytes(qsizetype(e.size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pread(m_fd, bytes.data() + done, size_t(bytes.size() - done), off_t(e.offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        // Reaching the end of the file early is reported as EIO.
        if (n <= 0)
            throw Error(spoolFailure(QStringLiteral("ler"), n < 0 ? errno : EIO));
        done += n;
    }
    return bytes;
}

int PageStore::fontIndex(const Font& font)
{
    // Searches newest first, since pages mostly repeat recent fonts; each font is stored once.
    for (size_t i = m_fonts.size(); i-- > 0;)
        if (m_fonts[i] == font)
            return int(i);
    m_fonts.push_back(font);
    return int(m_fonts.size()) - 1;
}

int PageStore::nameIndex(const QString& name)
{
    if (auto found = m_nameIndex.constFind(name); found != m_nameIndex.cend())
        return *found;
    m_names.append(name);
    m_nameIndex.insert(name, int(m_names.size()) - 1);
    return int(m_names.size()) - 1;
}

int PageStore::imageIndex(const QImage& image)
{
    // Matches by cacheKey, so copies of one QImage share an entry; separate images with equal
    // pixels get one each.
    for (size_t i = 0; i < m_images.size(); ++i)
        if (m_images[i].cacheKey() == image.cacheKey())
            return int(i);
    m_images.push_back(image);
    return int(m_images.size()) - 1;
}

QByteArray PageStore::encode(const Page& page)
{
    QByteArray bytes;
    // Reserves about 48 bytes per primitive as a first estimate; the array still grows past it.
    bytes.reserve(page.items.size() * 48);
    Writer w(bytes);
    w.number(quint64(page.items.size()));
    const Primitive* before = nullptr;
    for (const Primitive& p : page.items) {
        quint8 changed = 0;
        if (!before || !(p.font == before->font))
            changed |= kFont;
        // Colour, fill and pen width travel together: a change in any one rewrites all three.
        if (!before || p.color != before->color || p.fill != before->fill || p.penWidth != before->penWidth)
            changed |= kPaint;
        if (!before || p.alignment != before->alignment)
            changed |= kAlignment;
        if (!before || p.component != before->component)
            changed |= kComponent;
        if (!p.image.isNull())
            changed |= kImage;
        if (!p.suppressedText.isEmpty())
            changed |= kSuppressed;
        if (p.pageVariable != PageVariable::None)
            changed |= kPageVariable;
        w.byte(quint8(p.kind));
        w.byte(changed);
        // The rectangle and text are written for every primitive, since they rarely repeat.
        w.raw(p.rect.x());
        w.raw(p.rect.y());
        w.raw(p.rect.width());
        w.raw(p.rect.height());
        w.text(p.text);
        if (changed & kFont)
            w.number(quint64(fontIndex(p.font)));
        if (changed & kPaint) {
            w.color(p.color);
            w.color(p.fill);
            w.raw(p.penWidth);
        }
        if (changed & kAlignment)
            w.raw(quint32(p.alignment.toInt()));
        if (changed & kComponent)
            w.number(quint64(nameIndex(p.component)));
        if (changed & kImage)
            w.number(quint64(imageIndex(p.image)));
        if (changed & kSuppressed)
            w.text(p.suppressedText);
        if (changed & kPageVariable)
            w.byte(quint8(p.pageVariable));
        before = &p;
    }
    return bytes;
}

Page PageStore::decode(const QByteArray& bytes) const
{
    Reader r(bytes);
    Page page;
    const qsizetype count = qsizetype(r.number());
    page.items.reserve(count);
    // Carried from one record to the next, so fields a record omits keep the previous primitive's
    // values.
    Primitive current;
    for (qsizetype i = 0; i < count; ++i) {
        current.kind = Primitive::Kind(r.byte());
        const quint8 changed = r.byte();
        const double x = r.raw<double>(), y = r.raw<double>();
        const double width = r.raw<double>(), height = r.raw<double>();
        current.rect = QRectF(x, y, width, height);
        current.text = r.text();
        if (changed & kFont)
            current.font = m_fonts.at(size_t(r.number()));
        if (changed & kPaint) {
            current.color = r.color();
            current.fill = r.color();
            current.penWidth = r.raw<double>();
        }
        if (changed & kAlignment)
            current.alignment = Qt::Alignment::fromInt(int(r.raw<quint32>()));
        if (changed & kComponent)
            current.component = m_names.at(qsizetype(r.number()));
        // Image, suppressed text and page variable are cleared when absent, matching encode, which
        // writes them for every primitive that has them.
        current.image = (changed & kImage) ? m_images.at(size_t(r.number())) : QImage();
        current.suppressedText = (changed & kSuppressed) ? r.text() : QString();
        current.pageVariable = (changed & kPageVariable) ? PageVariable(r.byte()) : PageVariable::None;
        page.items.append(current);
    }
    return page;
}

} // namespace platform::report
