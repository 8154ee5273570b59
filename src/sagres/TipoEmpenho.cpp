/*
 * Finds the commitment kind of a trimmed TPEM in the caller's table; the first match wins, and no
 * match gives empty.
 */
#include "sagres/TipoEmpenho.h"

#include "platform/text.h"

namespace sagres {

QString TipoEmpenho(const QString& tpem, const TabelaTiposEmpenho& tabela)
{
    const QString codigo = platform::trimWin(tpem);
    for (const CodigoTipoEmpenho& t : tabela)
        if (codigo == QLatin1String(t.tpem))
            return QLatin1String(t.tipo);
    return {};
}

} // namespace sagres
