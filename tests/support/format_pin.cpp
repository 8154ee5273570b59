#include "platform/format.h"
#include "testdb.h"

namespace testsupport {

void pinBrazilianFormat()
{
    platform::setFormatSettings(platform::FormatSettings::brazilian());
}

}  // namespace testsupport
