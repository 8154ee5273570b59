// The LICON templates of our own in the installation's "TD" folder, written
// through LibreOffice Calc (installations that send to the court bring the
// court's). They are optional: without Calc the installation is complete and
// the LICON screen names the missing template.

#include "installation.h"

#include "court_exports/LiconModelos.h"
#include "platform/errors.h"
#include "platform/spreadsheet.h"

namespace demo {

QString writeLiconTemplates(const QString& folder, QStringList* written)
{
    try {
        auto calc = platform::SpreadsheetApp::start();
        const QStringList files = licon::EscreveModelosLicon(*calc, folder);
        if (written)
            *written = files;
    } catch (const platform::Error& e) {
        return e.message().simplified();
    }
    return {};
}

}  // namespace demo
