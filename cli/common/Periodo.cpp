/*
 * A non-empty platform::PeriodRefusal text ends the command with kArgumentosInvalidos; an empty
 * text lets it go on.
 */
#include "Periodo.h"

#include "platform/typedinput.h"
#include "saida.h"

namespace cli {

void ExigePeriodo(const QDate& inicio, const QDate& fim)
{
    const QString recusa = platform::PeriodRefusal(inicio, fim);
    if (!recusa.isEmpty())
        throw FimDoComando{falha(recusa, kArgumentosInvalidos)};
}

}  // namespace cli
