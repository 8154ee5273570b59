/*
 * Reads and edits "name=value" parameter lists. IndiceParametro finds an entry by the part before
 * its first '=', compared without case. ValorParametro reads that entry, and DefineParametro
 * replaces, appends or removes it. Only the first matching entry is seen or changed.
 */
#include "core/uGoogleAnalyticsInterfaces.h"

namespace {

// Index of the entry `name` (names compared without case), or -1.
int IndiceParametro(const QStringList& lista, const QString& name)
{
    for (int i = 0; i < lista.size(); ++i) {
        const QString& entrada = lista.at(i);
        const int igual = entrada.indexOf(QLatin1Char('='));
        // An entry without '=' is named by its whole text, and its value reads as empty. For
        // "a=b=c" the name is "a" and the value is "b=c".
        const QString nome = igual < 0 ? entrada : entrada.left(igual);
        if (nome.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

QString ValorParametro(const QStringList& lista, const QString& name)
{
    const int i = IndiceParametro(lista, name);
    if (i < 0)
        return {};
    const QString& entrada = lista.at(i);
    const int igual = entrada.indexOf(QLatin1Char('='));
    return igual < 0 ? QString() : entrada.mid(igual + 1);
}

void DefineParametro(QStringList& lista, const QString& name, const QString& value)
{
    const int i = IndiceParametro(lista, name);
    // An empty value means "unset": it removes the entry and never stores "name=".
    if (value.isEmpty()) {
        if (i >= 0)
            lista.removeAt(i);
        return;
    }
    const QString entrada = name + QLatin1Char('=') + value;
    if (i >= 0)
        lista[i] = entrada;
    else
        lista.append(entrada);
}
