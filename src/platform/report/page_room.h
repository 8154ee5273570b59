#pragma once
// What the pages of a report hold: margins that leave no paper, a page header
// and footer that fill the page, or a band taller than the room every page
// keeps for it would lay out pages without end (or bands off the paper).
// Such a report is refused before its first page, naming the band or the
// margins; the layout refuses what only shows while it runs (bands that
// stretch or change height in their handlers).

#include <QString>
#include <QStringList>

#include <optional>

#include "platform/report/model.h"

namespace platform::report {

// Empty when every page of the report can take each of its visible bands;
// else what cannot, in Portuguese, as a clause to follow "...: ".
QString pageRoomFault(const Report& report);

// Stops the layout of a report whose pages cannot take its bands: throws the
// refusal the user reads, ending with `fault` (a clause as above).
[[noreturn]] void refusePageLayout(const QString& fault);

// Two opposite margins that leave no paper between them: the top and bottom
// ones along the page's height, or the left and right ones along its width.
struct MarginsWithoutRoom {
    bool alongHeight = true;
    double first = 0, second = 0;   // top and bottom, or left and right
    double paper = 0;
};
std::optional<MarginsWithoutRoom> marginsWithoutRoom(const PageSetup& page);

// The clauses of the faults, also for what the layout finds while it runs:
// the page header and footer that leave no room between the margins, and a
// band taller than the room the page body (`room` mm) keeps for it below the
// group headers repeated on each page (`reprinted` mm, of the bands named).
QString headerAndFooterFault(const QString& header, double headerHeight, const QString& footer,
                             double footerHeight, double between);
QString tallBandFault(const QString& band, double height, const QStringList& reprintedBands, double reprinted,
                      double room);

// A length in millimetres for a message: "266,7".
QString millimetres(double value);

} // namespace platform::report
