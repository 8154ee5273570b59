#pragma once
// Report layouts in the program's own XML format (docs/report-templates.md).
// The same reader builds a built-in layout and applies a template: elements
// that name an existing band, group or component patch it; others are added.

#include <QByteArray>
#include <QString>

#include "platform/report/model.h"

namespace platform::report {

// Applies an XML layout to the report. baseFolder resolves relative image
// files. Throws platform::Error on a malformed document.
void applyLayoutXml(Report& report, const QByteArray& xml, const QString& baseFolder = {});
// Reads a layout file (also ":/forms/..." resources). Throws platform::Error.
void loadLayoutFile(Report& report, const QString& path);

// A file of the Windows report designer: binary ("TPF0") or text
// ("object ppReport1: TppReport ..." / "inherited ...").
bool isLegacyDesignerFile(const QByteArray& data);

// Applies a template file when it exists. A missing file, or a file in the
// Windows designer's format (warning on stderr), leaves the built-in layout
// and gives false. A malformed file of our format, or one that leaves the
// report's pages no room for its bands (page_room.h), throws platform::Error.
bool applyTemplateFile(Report& report, const QString& path);

} // namespace platform::report
