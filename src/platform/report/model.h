#pragma once
// The report model: bands holding components, groups, sub-reports, page
// setup and the handlers a report module attaches. Geometry is in
// millimetres; a component's rectangle is relative to its band's top-left
// corner (the left margin, or the left edge of a sub-report).

#include <QColor>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "platform/report/pipeline.h"
#include "platform/report/primitives.h"

namespace platform::report {

class Report;
class Band;
class Component;

// The text printed by the engine on the page of a report without rows when
// the report asks for it.
extern const QString kNoDataMessage;

enum class ComponentKind {
    Label,          // fixed text
    DataText,       // value of a field of the report's data
    Memo,           // lines of text, word-wrapped; may stretch its band
    Line,
    Shape,          // rectangle, filled and/or framed
    Image,
    Region,         // a framed area; hiding it hides the components inside
    Calc,           // sum (or count) of a field, per group or per report
    Variable,       // value computed by a handler for each row
    SystemVariable, // page number, page count, "Página N de M", print date
    SubReport
};

enum class SystemKind { PageNumber, PageCount, PageNofM, PrintDate, PrintDateTime };
enum class CalcFunction { Sum, Count };
enum class SubReportKind {
    Child,    // printed inside its band: side by side with other sub-reports, or
              // one after another when they share their horizontal range
    Section   // starts a new page and prints with its own page header and footer
};

// What a handler sees: the report, the band being printed, the row and the
// page number (0 while the body is being traversed).
struct PrintContext {
    Report& report;
    Band* band = nullptr;
    const Row& row;
    int pageNumber = 0;
};
using BeforePrint = std::function<void(PrintContext&)>;

// A variable's calculation: receives its current value and the row, and
// changes the value.
using VariableCalc = std::function<void(QVariant& value, const Row& row)>;

class Component {
public:
    Component(ComponentKind kind, QString name);
    ~Component();

    ComponentKind kind;
    QString name;
    QRectF rect;                  // mm, relative to the band
    bool visible = true;
    QString text;                 // label caption, memo text (lines split at CR/LF)
    Font font;
    Qt::Alignment alignment = Qt::AlignLeft;   // horizontal alignment
    QColor color = Qt::black;
    QColor fill;                  // shapes and regions; invalid = none
    double penWidth = 0.2;        // mm; shapes and regions draw a frame when > 0
    QString dataField;            // data texts, memos, calcs
    QString displayFormat;        // FormatFloat mask or FormatDateTime mask
    bool blankWhenZero = false;
    bool suppressRepeated = false;
    bool stretch = false;         // memos: the band grows to show every line;
                                  // shapes, vertical lines, regions: grow with the band
    QImage image;
    QString region;               // name of the region this component lies in
    // Calc and Variable: reset at the start of this group; empty = never.
    QString resetGroup;
    CalcFunction function = CalcFunction::Sum;
    VariableCalc onCalc;
    QVariant value;               // current value of a calc or variable
    SystemKind systemKind = SystemKind::PageNofM;
    SubReportKind subReportKind = SubReportKind::Child;
    std::unique_ptr<Report> subReport;

    QString lastPrinted;          // suppress-repeated state during a run
};

enum class BandKind { Title, PageHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

class Band {
public:
    Band(BandKind kind, QString name);
    BandKind kind;
    QString name;
    double height = 0;            // mm
    bool visible = true;
    bool newPage = false;         // title/summary: start on a new page
    BeforePrint beforePrint;
    std::vector<std::unique_ptr<Component>> components;

    Component* add(ComponentKind kind, const QString& name, const QRectF& rect);
    Component* addLabel(const QString& name, const QRectF& rect, const QString& text,
                        Qt::Alignment alignment = Qt::AlignLeft);
    Component* addDataText(const QString& name, const QRectF& rect, const QString& field,
                           const QString& format = {}, Qt::Alignment alignment = Qt::AlignLeft);
    Component* addMemo(const QString& name, const QRectF& rect, const QString& text,
                       bool stretch = true);
    Component* addLine(const QString& name, const QRectF& rect);
    Component* addShape(const QString& name, const QRectF& rect, const QColor& fill,
                        double penWidth = 0);
    Component* addCalc(const QString& name, const QRectF& rect, const QString& field,
                       const QString& resetGroup, const QString& format = {},
                       Qt::Alignment alignment = Qt::AlignRight);
    Component* addVariable(const QString& name, const QRectF& rect, VariableCalc calc,
                           const QString& resetGroup = {}, const QString& format = {},
                           Qt::Alignment alignment = Qt::AlignRight);
    Component* addSystem(const QString& name, const QRectF& rect, SystemKind kind,
                         Qt::Alignment alignment = Qt::AlignRight);
    // The sub-report is created empty; fill its bands and data.
    Report* addSubReport(const QString& name, const QRectF& rect,
                         SubReportKind kind = SubReportKind::Child);
    Component* component(const QString& name) const;   // own components only
    bool isEmpty() const { return height <= 0 && components.empty(); }
};

class Group {
public:
    explicit Group(QString name, QString field = {});
    QString name;
    QString field;                                   // group key field
    std::function<QVariant(const Row&)> key;         // or a computed key
    bool keepTogether = false;
    bool newPage = false;
    // The header prints again at the top of every page the group goes on
    // to (column captions that sit in the group header).
    bool reprintHeader = false;
    std::unique_ptr<Band> header;
    std::unique_ptr<Band> footer;                    // null: header-only group
    QVariant keyOf(const Row& row) const;
};

enum class Paper { A4, Letter };

struct PageSetup {
    Paper paper = Paper::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double marginLeft = 6.35, marginTop = 6.35, marginRight = 6.35, marginBottom = 6.35;
    QSizeF sizeMm() const;                 // oriented
    double printableWidth() const { return sizeMm().width() - marginLeft - marginRight; }
    QPageSize pageSize() const;
};

class Report {
public:
    explicit Report(QString name = {});
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString name;
    QString title;                // document title (PDF metadata, preview caption)
    PageSetup page;
    DataPipeline* data = nullptr; // not owned; null: the detail prints once
    bool allowPrintToFile = true;
    bool noDataMessage = false;   // print kNoDataMessage on the page of an empty report

    std::unique_ptr<Band> titleBand, pageHeader, detail, summary, pageFooter;
    std::vector<std::unique_ptr<Group>> groups;      // outermost first

    std::function<void(Report&)> beforePrint;        // once, when the layout starts
    std::function<void()> onPreviewClosed;

    Group* addGroup(const QString& name, const QString& field);   // innermost so far
    Group* group(const QString& name) const;
    // Bands by name (title, pageHeader, detail, summary, pageFooter and group bands).
    Band* band(const QString& name) const;
    std::vector<Band*> allBands() const;
    // First component of that name in this report or its sub-reports.
    Component* component(const QString& name) const;
    // The same, for handlers: an unknown name throws platform::Error.
    Component* operator[](const QString& name) const;
    // The band a component belongs to, or nullptr.
    Band* bandOf(const Component* component) const;
    // Visible texts of regions: a component inside a hidden region is hidden.
    bool regionVisible(const Band& band, const Component& c) const;
};

} // namespace platform::report
