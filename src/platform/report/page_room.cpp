#include "platform/report/page_room.h"

#include <QStringList>

#include <cmath>
#include <vector>

#include "platform/errors.h"
#include "platform/format.h"
#include "platform/report/tall_band.h"

namespace platform::report {

namespace {

double shownHeight(const Band* band)
{
    return band && band->visible ? band->height : 0;
}


QString marginFault(const PageSetup& page)
{
    const auto full = marginsWithoutRoom(page);
    if (!full)
        return {};
    if (full->alongHeight)
        return QStringLiteral("as margens superior (%1 mm) e inferior (%2 mm) não deixam espaço na altura da "
                              "página (%3 mm)")
            .arg(millimetres(full->first), millimetres(full->second), millimetres(full->paper));
    return QStringLiteral("as margens esquerda (%1 mm) e direita (%2 mm) não deixam espaço na largura da "
                          "página (%3 mm)")
        .arg(millimetres(full->first), millimetres(full->second), millimetres(full->paper));
}

// Group headers repeated on each page above a band: their names and height.
struct Reprinted {
    QStringList bands;
    double height = 0;
};

// A band printed below group headers repeated on each page, in a page body
// `room` mm tall.
QString bandFault(const Band* band, const Reprinted& reprinted, double room)
{
    if (!band || !band->visible || band->height + reprinted.height <= room + TallBand::kCutSlack)
        return {};
    return tallBandFault(band->name, band->height, reprinted.bands, reprinted.height, room);
}

bool hasSubReport(const Band& band)
{
    for (const auto& c : band.components)
        if (c->kind == ComponentKind::SubReport && c->subReport)
            return true;
    return false;
}

// The group's header, when it is printed again on each page its group goes
// on to, is added to those above it.
Reprinted withHeaderOf(const Group& group, Reprinted above)
{
    const Band* header = group.header.get();
    if (group.reprintHeader && header && header->visible && !hasSubReport(*header)) {
        above.bands << header->name;
        above.height += header->height;
    }
    return above;
}

QString reportFault(const Report& report, const PageSetup& page);

// The bands of a report printed in a page body `room` mm tall, and those of
// its sub-reports.
QString bandsFault(const Report& report, const PageSetup& page, double room)
{
    // Reprinted headers above the bands of group g: those of the groups
    // around it (its header) or of it and the groups around it (the rest).
    std::vector<Reprinted> around{Reprinted()};
    for (const auto& g : report.groups)
        around.push_back(withHeaderOf(*g, around.back()));
    QString fault = bandFault(report.titleBand.get(), {}, room);
    for (size_t g = 0; g < report.groups.size() && fault.isEmpty(); ++g)
        fault = bandFault(report.groups[g]->header.get(), around[g], room);
    if (fault.isEmpty())
        fault = bandFault(report.detail.get(), around.back(), room);
    for (size_t g = 0; g < report.groups.size() && fault.isEmpty(); ++g)
        fault = bandFault(report.groups[g]->footer.get(), around[g + 1], room);
    if (fault.isEmpty())
        fault = bandFault(report.summary.get(), {}, room);
    for (const Band* band : report.allBands()) {
        if (band == report.pageHeader.get() || band == report.pageFooter.get())
            continue;
        for (const auto& c : band->components) {
            if (!fault.isEmpty())
                return fault;
            if (c->kind != ComponentKind::SubReport || !c->subReport || !c->visible)
                continue;
            // A section prints on pages of its own, with its own page header
            // and footer; a child prints inside the band, on this body.
            fault = c->subReportKind == SubReportKind::Section ? reportFault(*c->subReport, page)
                                                               : bandsFault(*c->subReport, page, room);
        }
    }
    return fault;
}

// A report whose pages have `page`'s size and margins and carry its own page
// header and footer.
QString reportFault(const Report& report, const PageSetup& page)
{
    const double between = page.sizeMm().height() - page.marginTop - page.marginBottom;
    const double header = shownHeight(report.pageHeader.get());
    const double footer = shownHeight(report.pageFooter.get());
    if (header + footer >= between - TallBand::kCutSlack)
        return headerAndFooterFault(report.pageHeader->name, header, report.pageFooter->name, footer, between);
    return bandsFault(report, page, between - header - footer);
}

} // namespace

std::optional<MarginsWithoutRoom> marginsWithoutRoom(const PageSetup& page)
{
    const QSizeF size = page.sizeMm();
    const MarginsWithoutRoom sides[] = {
        {true, page.marginTop, page.marginBottom, size.height()},
        {false, page.marginLeft, page.marginRight, size.width()},
    };
    for (const MarginsWithoutRoom& side : sides)
        if (side.first + side.second >= side.paper - TallBand::kCutSlack)
            return side;
    return std::nullopt;
}

void refusePageLayout(const QString& fault)
{
    throw Error(QStringLiteral("Não é possível montar as páginas do relatório: %1.").arg(fault));
}

QString headerAndFooterFault(const QString& header, double headerHeight, const QString& footer,
                             double footerHeight, double between)
{
    QStringList bands;
    if (headerHeight > 0 || footerHeight <= 0)
        bands << QStringLiteral("o cabeçalho de página \"%1\" (%2 mm)").arg(header, millimetres(headerHeight));
    if (footerHeight > 0)
        bands << QStringLiteral("o rodapé de página \"%1\" (%2 mm)").arg(footer, millimetres(footerHeight));
    return QStringLiteral("%1 não %2 espaço para as outras faixas: a página tem %3 mm entre as margens")
        .arg(bands.join(QStringLiteral(" e ")), bands.size() > 1 ? QStringLiteral("deixam") : QStringLiteral("deixa"),
             millimetres(between));
}

QString tallBandFault(const QString& band, double height, const QStringList& reprintedBands, double reprinted,
                      double room)
{
    if (reprinted > 0)
        return QStringLiteral("a faixa \"%1\" (%2 mm) não cabe abaixo dos cabeçalhos de grupo repetidos em cada "
                              "página (\"%3\", %4 mm): a página tem %5 mm para eles e para ela")
            .arg(band, millimetres(height), reprintedBands.join(QStringLiteral("\", \"")), millimetres(reprinted),
                 millimetres(room));
    return QStringLiteral("a faixa \"%1\" (%2 mm) é mais alta que o espaço da página para ela (%3 mm entre as "
                          "margens, o cabeçalho e o rodapé de página)")
        .arg(band, millimetres(height), millimetres(room));
}

QString millimetres(double value)
{
    return std::abs(value) < 1e9 ? FloatToStr(RoundHalfAwayFromZero(value, 2)) : FloatToStr(value);
}

QString pageRoomFault(const Report& report)
{
    const QString fault = marginFault(report.page);
    return fault.isEmpty() ? reportFault(report, report.page) : fault;
}

} // namespace platform::report
