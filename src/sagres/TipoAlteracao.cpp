/*
 * Maps an amendment's kind, initial-amount flag and amount sign to the court's change type: kinds
 * 1, 8 and 9 depend on the sign, and kinds 2 to 5 are looked up in a table.
 */
#include "sagres/TipoAlteracao.h"

namespace sagres {

namespace {

struct LinhaTipo {
    const char* ie;
    const char* comDotacao;
    const char* semDotacao;
};

// Kinds whose type depends only on the initial amount.
const LinhaTipo kTipos[] = {
    {"2", "3", "9"},
    {"3", "2", "7"},
    {"4", "1", "6"},
    {"5", "2", "2"},
};

} // namespace

QString TipoAlteracao(const QString& ie, bool temDotacaoInicial, double valor)
{
    if (ie == QLatin1String("1")) {
        if (valor > 0)
            return QLatin1String(temDotacaoInicial ? "4" : "8");
        // Kind 1 with a zero or negative amount gives "11" whatever the initial amount.
        return QStringLiteral("11");
    }
    if (ie == QLatin1String("8") || ie == QLatin1String("9")) {
        if (valor > 0)
            return QStringLiteral("13");
        if (valor < 0)
            return QStringLiteral("12");
        // A zero amount gives empty, as an unknown kind does.
        return {};
    }
    for (const LinhaTipo& t : kTipos)
        if (ie == QLatin1String(t.ie))
            return QLatin1String(temDotacaoInicial ? t.comDotacao : t.semDotacao);
    return {};
}

} // namespace sagres
