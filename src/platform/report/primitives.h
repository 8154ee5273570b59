#pragma once
// The laid-out form of a report: pages of drawing primitives placed in
// millimetres from the top-left corner of the paper. Preview, printer and
// PDF paint the same pages.

#include <QColor>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace platform::report {

struct Font {
    QString family = QStringLiteral("Arial");
    double size = 8;          // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const Font&) const = default;
};

// Page-dependent texts, filled once the page count is known.
enum class PageVariable { None, PageNumber, PageCount, PageNofM };

struct Primitive {
    enum Kind { Text, Line, Rect, Image };
    Kind kind = Text;
    QRectF rect;                 // mm; a line runs from topLeft to bottomRight
    QString text;
    Font font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    QColor color = Qt::black;    // text, line and border colour
    QColor fill;                 // rectangles; invalid = no fill
    double penWidth = 0.2;       // mm; 0 = no border for rectangles
    QImage image;
    PageVariable pageVariable = PageVariable::None;
    QString component;           // name of the component that made it
    QString suppressedText;      // a repeated value left blank: printed again at a page top
    bool operator==(const Primitive&) const = default;
};

struct Page {
    QList<Primitive> items;
    // The texts of the page, top to bottom and left to right.
    QStringList texts() const;
    // The first text primitive whose text equals `text`, or nullptr.
    const Primitive* findText(const QString& text) const;
    // Every text primitive made by the named component.
    QList<const Primitive*> byComponent(const QString& name) const;
    bool operator==(const Page&) const = default;
};

// Fills the page-dependent texts of a page: its number, and the page count
// once it is known (count < 0: not known yet, shown as "?").
void fillPageNumbers(Page& page, int number, int count);

// Receives the pages of a report one by one, as each is complete.
class PageSink {
public:
    virtual ~PageSink() = default;
    virtual void addPage(Page&& page) = 0;
};

// A laid-out report with every page in memory and its page numbers filled.
struct Document {
    QString title;
    QPageSize paper = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QList<Page> pages;
    QSizeF sizeMm() const;   // oriented paper size
};

} // namespace platform::report

// Plain values and implicitly shared Qt types only: the lists of primitives
// and pages grow by moving their memory, not element by element.
Q_DECLARE_TYPEINFO(platform::report::Font, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(platform::report::Primitive, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(platform::report::Page, Q_RELOCATABLE_TYPE);
