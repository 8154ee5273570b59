#include "court_tables.h"

namespace demo {

QString writeCourtTables(const QString& tabdefDir, int year)
{
    Q_UNUSED(tabdefDir);
    Q_UNUSED(year);
    return {};
}

}  // namespace demo
