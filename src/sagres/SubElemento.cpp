/*
 * Derives a commitment's sub-element from its breakdown code and checks an element and sub-element
 * pair against the sub-element dataset. Codes are trimmed and compared as whole numbers, so "05"
 * matches "5". Each lookup walks the dataset from its first record and leaves the cursor where the
 * scan stopped.
 */
#include "sagres/SubElemento.h"

#include <QRegularExpression>

#include "platform/dataset/clientdataset.h"
#include "platform/text.h"

namespace sagres {

namespace {

// The whole number of a code ("05" -> 5); -1 when it is not one.
int numero(const QString& codigo)
{
    // One to nine digits only, so toInt cannot overflow; "-5", "5a" and an empty code give -1.
    static const QRegularExpression digitos(QStringLiteral("^\\d{1,9}$"));
    const QString texto = platform::trimWin(codigo);
    return digitos.match(texto).hasMatch() ? texto.toInt() : -1;
}

bool existe(platform::ClientDataSet& tabela, int elemento, int sub)
{
    for (tabela.First(); !tabela.Eof(); tabela.Next())
        if (numero(tabela.FieldByName(QStringLiteral("ELEMENTO")).AsString()) == elemento
            && numero(tabela.FieldByName(QStringLiteral("SUB")).AsString()) == sub)
            return true;
    return false;
}

} // namespace

QString SubElementoDoDesdobro(const QString& natureza, const QString& desdobro)
{
    const QString d = platform::trimWin(desdobro);
    if (d.isEmpty())
        return kSubElementoPadrao;
    if (natureza == QLatin1String("3.1.90.11"))
        return d == QLatin1String("03") ? QStringLiteral("001") : kSubElementoPadrao;
    // Every other nature gets one leading zero: "03" gives "003", "12" gives "012".
    return QLatin1Char('0') + d;
}

SubElementoVerificado VerificaSubElemento(platform::ClientDataSet& tabela, const QString& elemento,
                                          const QString& subElemento)
{
    const int e = numero(elemento);
    const int s = numero(subElemento);
    if (e < 0 || s < 0)
        return {kSubElementoPadrao, true};
    if (existe(tabela, e, s))
        return {subElemento, false};
    return {kSubElementoPadrao, !existe(tabela, e, kSubElementoPadrao.toInt())};
}

} // namespace sagres
