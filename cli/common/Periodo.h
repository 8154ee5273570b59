// The period a command is given (--start/--end, --from/--to) goes through
// the one rule of the screens' period entries (platform::PeriodRefusal)
// before the command reads or writes anything: a start after the end is
// refused as a bad argument, so the command ends with kArgumentosInvalidos
// (2) and the refusal on standard error under its name
// ("morva-planilhas: O início do período (31/03/2024) é posterior ao fim
// (01/03/2024).").
#pragma once

#include <QDate>

namespace cli {

// Ends the command (FimDoComando) when the period is refused; a missing
// date passes (whether both are needed is the command's own check).
void ExigePeriodo(const QDate& inicio, const QDate& fim);

}  // namespace cli
