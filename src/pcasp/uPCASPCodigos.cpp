/*
 * Splits a dotted expense nature into its parts and joins them back, either with dots or bare with
 * the state's default subdesdobro, and strips the dots from a revenue code before cutting it to
 * the state's length.
 */
#include "pcasp/uPCASPCodigos.h"

#include <QStringList>

#include "platform/format.h"

TCatec::TCatec(const QString& Value)
{
    Carrega(Value);
}

void TCatec::Carrega(const QString& Value)
{
    if (Value.isEmpty())
        return;
    const QStringList partes = Value.split(QLatin1Char('.'));
    QString* destinos[] = {&Categoria, &Grupo, &Modalidade, &Elemento, &Desdobro};
    for (int i = 0; i < partes.size(); ++i) {
        // The first five parts fill the named fields, and any later parts are concatenated without
        // dots: "3.3.90.39.01.02.03" gives Desdobro "01" and Subdesdobro "0203".
        if (i < 5)
            *destinos[i] = partes.at(i);
        else
            Subdesdobro += partes.at(i);
    }
}

QString TCatec::ToString() const
{
    QString t = Categoria + '.' + Grupo + '.' + Modalidade + '.' + Elemento;
    if (!Desdobro.isEmpty())
        t += '.' + Desdobro;
    if (!Subdesdobro.isEmpty())
        t += '.' + Subdesdobro;
    return t;
}

QString TCatec::ToString(TPCASPUF Uf, const QString&) const
{
    return Categoria + Grupo + Modalidade + Elemento + Desdobro
           + (Subdesdobro.isEmpty() ? SubdesdobroPadrao(Uf) : Subdesdobro);
}

QString TCodre::ToString(TPCASPUF Uf, const QString& _Exerc) const
{
    QString semPontos = Codre;
    semPontos.remove(QLatin1Char('.'));
    return semPontos.left(TamanhoCodre(Uf, platform::StrToInt(_Exerc)));
}
