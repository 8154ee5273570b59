#pragma once
// LICON templates of our own: for each of the five workbook kinds an .xls
// with the sheets its layout names and a heading, for the demo installation
// and the tests (installations bring the court's own templates).

#include <QString>
#include <QStringList>

namespace platform {
class SpreadsheetApp;
}

namespace licon {

// Writes the five templates into the folder; returns their full names.
// Throws platform::Error when Calc or the folder fails.
QStringList EscreveModelosLicon(platform::SpreadsheetApp& calc, const QString& pasta);

} // namespace licon
