/*
 * Reads the program's XML report layout into a Report, patching what already exists and adding
 * what does not. A LayoutReader wraps one stream reader: read finds the root <report>, readReport
 * walks its bands, groups and set elements, readBand sends each child to readComponent by tag, and
 * patchComponent applies attributes and reads content, recursing into readReport for a
 * sub-report's own layout. Faults throw platform::Error naming the template and line; a missing
 * picture or an unknown set target only warns on stderr. The public entry points choose the source
 * name and base folder, and applyTemplateFile also turns away designer files and pages without
 * room.
 */
#include "platform/report/layout_xml.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>
#include <cstdio>

#include "platform/errors.h"
#include "platform/inputfile.h"
#include "platform/report/component_names.h"
#include "platform/report/page_room.h"
#include "platform/xmlfault.h"

namespace platform::report {

namespace {

// Flushed at once so each warning is written before reading goes on.
void warn(const QString& text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

// Several tags may share a kind: sum and count both make Calc components, and readComponent tells
// count apart by its tag.
struct KindName {
    const char* tag;
    ComponentKind kind;
};

// Element names of the components.
constexpr KindName kComponentTags[] = {
    {"label", ComponentKind::Label},     {"text", ComponentKind::DataText},
    {"memo", ComponentKind::Memo},       {"line", ComponentKind::Line},
    {"rect", ComponentKind::Shape},      {"image", ComponentKind::Image},
    {"region", ComponentKind::Region},   {"sum", ComponentKind::Calc},
    {"count", ComponentKind::Calc},      {"variable", ComponentKind::Variable},
    {"system", ComponentKind::SystemVariable}, {"subreport", ComponentKind::SubReport},
};

struct SystemName {
    const char* name;
    SystemKind kind;
};

// Matched exactly, case included, against the kind attribute of a system component.
constexpr SystemName kSystemKinds[] = {
    {"page-number", SystemKind::PageNumber}, {"page-count", SystemKind::PageCount},
    {"page-n-of-m", SystemKind::PageNofM},   {"date", SystemKind::PrintDate},
    {"date-time", SystemKind::PrintDateTime},
};

// The text written as an element's content. Blanks that open it on the
// element's own line are part of the text (an indented paragraph); the line
// breaks and indentation of an element written over several lines are not.
QString elementText(const QString& content)
{
    auto isSpace = [](QChar ch) { return ch.isSpace(); };
    auto breaksLine = [](QStringView run) {
        return run.contains(QLatin1Char('\n')) || run.contains(QLatin1Char('\r'));
    };
    // Blanks at both ends are trimmed first: "\n    Total\n  " gives begin 5 and end 10, so the
    // text is "Total".
    qsizetype begin = 0;
    while (begin < content.size() && isSpace(content.at(begin)))
        ++begin;
    qsizetype end = content.size();
    while (end > begin && isSpace(content.at(end - 1)))
        --end;
    // Leading blanks with no line break before them are kept: for "  Indented" begin goes back to
    // 0 and both spaces stay.
    if (!breaksLine(QStringView(content).left(begin)))
        begin = 0;
    return content.mid(begin, end - begin);
}

// The picture a template names; a missing or unreadable one leaves the box
// empty, with a warning.
QImage readPicture(const QString& path)
{
    // The first step that fails gives its own warning and stops the chain, so the image stays
    // null.
    InputFile file;
    QByteArray data;
    QImage image;
    if (file.open(path, FileKind::Picture) == InputFile::NotOpened)
        warn(QStringLiteral("Aviso: modelo de relatório: imagem \"%1\" não encontrada.").arg(path));
    else if (!file.readAll(data))
        warn(QStringLiteral("Aviso: modelo de relatório: %1").arg(file.failureText()));
    else if (!image.loadFromData(data))
        warn(QStringLiteral("Aviso: modelo de relatório: imagem \"%1\" ilegível.").arg(path));
    return image;
}

// One reader per document: it holds the stream position, the depth of nested reports and the
// component names found so far, across the layout and its sub-reports.
class LayoutReader {
public:
    // source: the file the layout was read from, which a fault names (none
    // for a built-in layout).
    LayoutReader(const QByteArray& xml, QString baseFolder, QString source)
        : m_xml(xml), m_base(std::move(baseFolder)), m_source(std::move(source)) {}
    void read(Report& report);

private:
    [[noreturn]] void fail(const QString& what);
    [[noreturn]] void failXml();
    void readReport(Report& report);
    void readBand(Report& report, Band* band);
    void readGroup(Report& report);
    void readComponent(Report& report, Band* band, ComponentKind kind);
    void readSet(Report& report);
    // Used for new and existing components alike, so an element either builds a component or
    // patches one with the same code.
    void patchComponent(Component& c);
    void applyReportAttributes(Report& report);
    void checkMargins(const PageSetup& page);
    void applyBandAttributes(Band& band);

    // An absent attribute reads as empty; has tells an absent attribute from an empty one.
    QString attr(const char* name) const { return m_xml.attributes().value(QLatin1String(name)).toString(); }
    bool has(const char* name) const { return m_xml.attributes().hasAttribute(QLatin1String(name)); }
    double number(const char* name);
    bool flag(const char* name);
    Band* bandByKind(Report& report, const QString& kind);

    QXmlStreamReader m_xml;
    // The folder that relative picture file names are resolved against.
    QString m_base;
    QString m_source;
    int m_depth = 0;   // reports being read: the layout and its sub-reports
    // Finds a component by name for set elements and for a component element that names one
    // already read, in the same order Report::component uses.
    ComponentNames m_names;
};

// Sub-reports nest a few levels in real layouts; the bound keeps a damaged or
// hostile file from exhausting the stack.
constexpr int kMaxReportDepth = 16;

// "Modelo de relatório inválido", with the file's name when it came from one.
QString invalidTemplate(const QString& source)
{
    return source.isEmpty() ? QStringLiteral("Modelo de relatório inválido")
                            : QStringLiteral("Modelo de relatório \"%1\" inválido").arg(source);
}

void LayoutReader::fail(const QString& what)
{
    // The line is where the stream stands when the fault is found, after the invalid-template
    // prefix.
    throw Error(QStringLiteral("%1 %2: %3").arg(invalidTemplate(m_source), lineText(m_xml.lineNumber()), what));
}

// The parser's fault, told in our words with its line and column.
void LayoutReader::failXml()
{
    throw Error(QStringLiteral("%1: %2").arg(invalidTemplate(m_source), xmlReaderFault(m_xml)));
}

// The largest number of a layout: a metre (or a thousand points), more than
// any paper the program prints on. "1e308" reads as a number, but a band or
// a margin that size would be laid out into pages without end.
constexpr double kLargestNumber = 1000;

// Every number of a layout is a length or a size: finite, not negative
// ("nan", "inf" and "-1" read as numbers, but would lay out nothing sane)
// and not beyond any paper.
double LayoutReader::number(const char* name)
{
    // For example " 12.5 " trims to 12.5 and is returned; "-1" fails here and "1500" fails the
    // next check, each message naming the attribute and its text as written.
    bool ok = false;
    const double v = attr(name).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < 0)
        fail(QStringLiteral("valor numérico inválido em \"%1\": \"%2\" (informe um número não negativo)")
                 .arg(QLatin1String(name), attr(name)));
    if (v > kLargestNumber)
        fail(QStringLiteral("valor numérico grande demais em \"%1\": \"%2\" (o máximo é %3)")
                 .arg(QLatin1String(name), attr(name)).arg(kLargestNumber));
    return v;
}

bool LayoutReader::flag(const char* name)
{
    // Case and surrounding blanks are ignored, so " Yes " is true; any other value, an empty one
    // included, fails the template.
    const QString v = attr(name).trimmed().toLower();
    if (v == "true" || v == "1" || v == "yes")
        return true;
    if (v == "false" || v == "0" || v == "no")
        return false;
    fail(QStringLiteral("valor lógico inválido em \"%1\"").arg(QLatin1String(name)));
}

void LayoutReader::read(Report& report)
{
    // Skips the prolog, comments and blanks up to the first element; a parse error also ends this
    // loop, so it is checked before the element is looked at.
    while (!m_xml.atEnd() && !m_xml.isStartElement())
        m_xml.readNext();
    if (m_xml.hasError())
        failXml();
    // A document with no element at all.
    if (!m_xml.isStartElement())
        fail(QStringLiteral("documento vazio"));
    if (m_xml.name() != QLatin1String("report"))
        fail(QStringLiteral("o elemento raiz deve ser <report>"));
    readReport(report);
    // A parse error met in the body only makes readNextStartElement return false, so it is checked
    // once the whole tree has been read.
    if (m_xml.hasError())
        failXml();
}

void LayoutReader::applyReportAttributes(Report& report)
{
    // Only the attributes present change the report, so a template can patch part of a built-in
    // layout.
    if (has("name"))
        report.name = attr("name");
    if (has("title"))
        report.title = attr("title");
    if (has("paper")) {
        const QString paper = attr("paper").toLower();
        if (paper == "a4")
            report.page.paper = Paper::A4;
        else if (paper == "letter")
            report.page.paper = Paper::Letter;
        else
            fail(QStringLiteral("papel desconhecido \"%1\"").arg(attr("paper")));
    }
    if (has("orientation")) {
        const QString o = attr("orientation").toLower();
        if (o != "portrait" && o != "landscape")
            fail(QStringLiteral("orientação desconhecida \"%1\"").arg(attr("orientation")));
        // Values match without regard to case; an unknown one fails before the orientation is
        // touched.
        report.page.orientation = o == "landscape" ? QPageLayout::Landscape : QPageLayout::Portrait;
    }
    // The single margins value goes first, so a side given with it wins: margins=10 with
    // margin-left=20 gives left 20 and the other three 10.
    if (has("margins")) {
        const double m = number("margins");
        report.page.marginLeft = report.page.marginTop = report.page.marginRight =
            report.page.marginBottom = m;
    }
    if (has("margin-left")) report.page.marginLeft = number("margin-left");
    if (has("margin-top")) report.page.marginTop = number("margin-top");
    if (has("margin-right")) report.page.marginRight = number("margin-right");
    if (has("margin-bottom")) report.page.marginBottom = number("margin-bottom");
    // A sub-report prints on its report's pages: only the layout's own
    // margins are the paper's.
    if (m_depth == 1)
        checkMargins(report.page);
    if (has("allow-print-to-file")) report.allowPrintToFile = flag("allow-print-to-file");
    if (has("no-data-message")) report.noDataMessage = flag("no-data-message");
}

void LayoutReader::readReport(Report& report)
{
    // The check comes before the increment, so the layout is depth 1 and a seventeenth nested
    // report fails; the guard's destructor undoes the increment also when a fault throws.
    if (m_depth >= kMaxReportDepth)
        fail(QStringLiteral("sub-relatórios aninhados em mais de %1 níveis").arg(kMaxReportDepth));
    struct Nesting {
        int& depth;
        explicit Nesting(int& d) : depth(d) { ++depth; }
        ~Nesting() { --depth; }
    } nesting(m_depth);
    applyReportAttributes(report);
    // Each handler reads its element to the end, so the loop resumes at the next sibling and stops
    // at </report>.
    while (m_xml.readNextStartElement()) {
        const auto tag = m_xml.name();
        if (tag == QLatin1String("band")) {
            // A band is looked up by name first and by kind only when no band has that name; a
            // kind with a new name renames the band of that kind.
            Band* band = report.band(attr("name"));
            if (!band && has("kind"))
                band = bandByKind(report, attr("kind"));
            if (!band)
                fail(QStringLiteral("faixa desconhecida \"%1\"").arg(attr("name")));
            if (has("name"))
                band->name = attr("name");
            readBand(report, band);
        } else if (tag == QLatin1String("group")) {
            readGroup(report);
        } else if (tag == QLatin1String("set")) {
            readSet(report);
        } else {
            fail(QStringLiteral("elemento desconhecido <%1>").arg(tag.toString()));
        }
    }
}

// Margins that leave no paper between them leave no page a band can go on.
void LayoutReader::checkMargins(const PageSetup& page)
{
    // Checked only after all four margins are set, since the single margins value and each side
    // may both be given.
    const auto full = marginsWithoutRoom(page);
    if (!full)
        return;
    const char* const names[] = {"margins", full->alongHeight ? "margin-top" : "margin-left",
                                 full->alongHeight ? "margin-bottom" : "margin-right"};
    // The message names only the margin attributes this element gave: for top and bottom filling
    // the paper, "margins" and "margin-top" if those were the ones written.
    QStringList given;
    for (const char* name : names)
        if (has(name))
            given << QStringLiteral("\"%1\"").arg(QLatin1String(name));
    fail(QStringLiteral("as margens %1 (%2) somam %3 mm e não deixam espaço no papel, que tem %4 mm")
             .arg(full->alongHeight ? QStringLiteral("superior e inferior") : QStringLiteral("esquerda e direita"),
                  given.join(QStringLiteral(", ")), millimetres(full->first + full->second),
                  millimetres(full->paper)));
}

Band* LayoutReader::bandByKind(Report& report, const QString& kind)
{
    // Matched without regard to case; a band the report lacks comes back null, which readReport
    // then turns into an unknown-band fault.
    const QString k = kind.toLower();
    if (k == "title") return report.titleBand.get();
    if (k == "pageheader") return report.pageHeader.get();
    if (k == "detail") return report.detail.get();
    if (k == "summary") return report.summary.get();
    if (k == "pagefooter") return report.pageFooter.get();
    fail(QStringLiteral("tipo de faixa desconhecido \"%1\"").arg(kind));
}

void LayoutReader::applyBandAttributes(Band& band)
{
    // Only the attributes present change the band.
    if (has("height")) band.height = number("height");
    if (has("visible")) band.visible = flag("visible");
    if (has("new-page")) band.newPage = flag("new-page");
}

void LayoutReader::readBand(Report& report, Band* band)
{
    applyBandAttributes(*band);
    while (m_xml.readNextStartElement()) {
        const QString tag = m_xml.name().toString();
        bool known = false;
        // Searches the twelve component tags; an element that matches none fails the template.
        for (const KindName& k : kComponentTags)
            if (tag == QLatin1String(k.tag)) {
                readComponent(report, band, k.kind);
                known = true;
                break;
            }
        if (!known)
            fail(QStringLiteral("elemento desconhecido <%1>").arg(tag));
    }
}

void LayoutReader::readGroup(Report& report)
{
    // A group of that name is patched; otherwise it is added with the field attribute, which is
    // empty when absent.
    const QString name = attr("name");
    if (name.isEmpty())
        fail(QStringLiteral("grupo sem nome"));
    Group* group = report.group(name);
    if (!group)
        group = report.addGroup(name, attr("field"));
    // A field attribute also replaces the field of a group that already existed.
    if (has("field")) group->field = attr("field");
    if (has("keep-together")) group->keepTogether = flag("keep-together");
    if (has("new-page")) group->newPage = flag("new-page");
    if (has("reprint-header")) group->reprintHeader = flag("reprint-header");
    // header-only true drops the footer, but a <footer> element later in the same group makes a
    // new one.
    if (has("header-only") && flag("header-only"))
        group->footer.reset();
    while (m_xml.readNextStartElement()) {
        const auto tag = m_xml.name();
        std::unique_ptr<Band>* slot = nullptr;
        if (tag == QLatin1String("header"))
            slot = &group->header;
        else if (tag == QLatin1String("footer"))
            slot = &group->footer;
        else
            fail(QStringLiteral("elemento desconhecido <%1> no grupo").arg(tag.toString()));
        // A missing header or footer is made with the group's name plus Header or Footer, so group
        // Client gives ClientHeader unless the element names it.
        if (!*slot)
            *slot = std::make_unique<Band>(slot == &group->header ? BandKind::GroupHeader
                                                                  : BandKind::GroupFooter,
                                           name + (slot == &group->header ? "Header" : "Footer"));
        if (has("name"))
            (*slot)->name = attr("name");
        readBand(report, slot->get());
    }
}

void LayoutReader::readSet(Report& report)
{
    // A set element only patches a component that exists; an unknown name warns, and its whole
    // element, content included, is skipped.
    Component* c = m_names.find(report, attr("name"));
    if (!c) {
        warn(QStringLiteral("Aviso: modelo de relatório: componente \"%1\" não existe; ignorado.")
                 .arg(attr("name")));
        m_xml.skipCurrentElement();
        return;
    }
    patchComponent(*c);
}

void LayoutReader::readComponent(Report& report, Band* band, ComponentKind kind)
{
    const QString tag = m_xml.name().toString();
    const QString name = attr("name");
    // A named component that exists is patched whatever the element's tag; an unnamed one is
    // always added anew.
    Component* c = name.isEmpty() ? nullptr : m_names.find(report, name);
    if (!c) {
        c = band->add(kind, name, QRectF());
        // The tag is what sets Count, and only when the component is made.
        if (tag == QLatin1String("count"))
            c->function = CalcFunction::Count;
        // The sub-report gets its empty report before it is registered, as ComponentNames::added
        // expects.
        if (kind == ComponentKind::SubReport)
            c->subReport = std::make_unique<Report>(name);
        // Registered so that later set elements, and later elements with the same name, find it.
        m_names.added(report, c);
    }
    patchComponent(*c);
}

void LayoutReader::patchComponent(Component& c)
{
    // Each geometry attribute changes only its own edge or size: moveLeft keeps the width and
    // setWidth keeps the left, so left=10 with width=30 spans 10 to 40.
    QRectF& r = c.rect;
    if (has("left")) r.moveLeft(number("left"));
    if (has("top")) r.moveTop(number("top"));
    if (has("width")) r.setWidth(number("width"));
    if (has("height")) r.setHeight(number("height"));
    if (has("visible")) c.visible = flag("visible");
    if (has("text")) c.text = attr("text");
    if (has("font")) c.font.family = attr("font");
    if (has("size")) c.font.size = number("size");
    if (has("bold")) c.font.bold = flag("bold");
    if (has("italic")) c.font.italic = flag("italic");
    if (has("underline")) c.font.underline = flag("underline");
    if (has("align")) {
        const QString a = attr("align").toLower();
        if (a == "left") c.alignment = Qt::AlignLeft;
        else if (a == "center") c.alignment = Qt::AlignHCenter;
        else if (a == "right") c.alignment = Qt::AlignRight;
        else fail(QStringLiteral("alinhamento desconhecido \"%1\"").arg(attr("align")));
    }
    // QColor parses the text itself; a name it does not know gives an invalid colour, not a fault.
    if (has("color")) c.color = QColor(attr("color"));
    if (has("fill")) c.fill = QColor(attr("fill"));
    if (has("pen")) c.penWidth = number("pen");
    if (has("field")) c.dataField = attr("field");
    if (has("format")) c.displayFormat = attr("format");
    if (has("blank-when-zero")) c.blankWhenZero = flag("blank-when-zero");
    if (has("suppress-repeated")) c.suppressRepeated = flag("suppress-repeated");
    if (has("stretch")) c.stretch = flag("stretch");
    if (has("region")) c.region = attr("region");
    if (has("reset")) c.resetGroup = attr("reset");
    if (has("file")) {
        // Relative names resolve against the template's folder; QDir::filePath returns an absolute
        // name as given.
        c.image = readPicture(QDir(m_base).filePath(attr("file")));
    }
    // The kind attribute is the value shown for a system component and the mode for a sub-report;
    // other components ignore it.
    if (has("kind") && c.kind == ComponentKind::SystemVariable) {
        bool found = false;
        for (const SystemName& s : kSystemKinds)
            if (attr("kind") == QLatin1String(s.name)) {
                c.systemKind = s.kind;
                found = true;
            }
        if (!found)
            fail(QStringLiteral("variável de sistema desconhecida \"%1\"").arg(attr("kind")));
    }
    // Any kind other than section, an unknown one included, makes a child sub-report.
    if (has("kind") && c.kind == ComponentKind::SubReport)
        c.subReportKind = attr("kind") == QLatin1String("section") ? SubReportKind::Section
                                                                   : SubReportKind::Child;
    // Content: the text of labels and memos, or the layout of a sub-report.
    QString content;
    // Reads to the component's own end tag, gathering its text; a nested report is read by
    // readReport, which takes its own closing tag, so the next end tag met here is the
    // component's.
    while (!m_xml.atEnd()) {
        m_xml.readNext();
        if (m_xml.isEndElement())
            break;
        if (m_xml.isCharacters())
            content += m_xml.text();
        else if (m_xml.isStartElement()) {
            // Only a sub-report may hold an element, and only a <report>.
            if (c.kind != ComponentKind::SubReport || m_xml.name() != QLatin1String("report"))
                fail(QStringLiteral("elemento desconhecido <%1>").arg(m_xml.name().toString()));
            readReport(*c.subReport);
        }
    }
    // Content text applies only to labels and memos, a text attribute wins over it, and content
    // that is only blanks leaves the text as it was.
    if (!has("text") && !content.trimmed().isEmpty() &&
        (c.kind == ComponentKind::Label || c.kind == ComponentKind::Memo))
        c.text = elementText(content);
}

} // namespace

void applyLayoutXml(Report& report, const QByteArray& xml, const QString& baseFolder)
{
    // With no source name, its faults name no file.
    LayoutReader(xml, baseFolder, QString()).read(report);
}

// A built-in layout (a ":/" resource) is the program's own: its faults are
// the developer's, told without a file name.
void loadLayoutFile(Report& report, const QString& path)
{
    // A resource is read like a file, but its faults name no file; its relative pictures resolve
    // from the resource's own folder.
    const QString source = path.startsWith(QLatin1String(":/")) ? QString() : path;
    LayoutReader(readInputFile(path, FileKind::ReportTemplate), QFileInfo(path).absolutePath(), source).read(report);
}

bool isLegacyDesignerFile(const QByteArray& data)
{
    // The binary form starts with its signature; the text form is looked for in the first 256
    // bytes, after any UTF-8 byte order mark.
    if (data.startsWith("TPF0"))
        return true;
    QByteArray head = data.left(256);
    if (head.startsWith("\xEF\xBB\xBF"))
        head = head.mid(3);
    static const QRegularExpression textForm(
        QStringLiteral("^\\s*(object|inherited)\\s+\\w+\\s*:\\s*T\\w+"),
        QRegularExpression::CaseInsensitiveOption);
    // Latin-1 keeps every byte as one character, so the pattern sees the head whatever its
    // encoding; "object Report1: TReport" at the start matches.
    return textForm.match(QString::fromLatin1(head)).hasMatch();
}

bool applyTemplateFile(Report& report, const QString& path)
{
    if (!QFileInfo::exists(path))
        return false;
    const QByteArray data = readInputFile(path, FileKind::ReportTemplate);
    if (isLegacyDesignerFile(data)) {
        warn(QStringLiteral("Aviso: o modelo de relatório \"%1\" está no formato do designer do "
                            "Windows e foi ignorado; o layout interno será usado.").arg(path));
        return false;
    }
    // The template's own path is the source, so its faults name it.
    LayoutReader(data, QFileInfo(path).absolutePath(), path).read(report);
    // Room is checked after the whole template is applied, since margins, page header, footer and
    // bands may all come from it.
    if (const QString fault = pageRoomFault(report); !fault.isEmpty())
        throw Error(QStringLiteral("%1: %2.").arg(invalidTemplate(path), fault));
    return true;
}

} // namespace platform::report
