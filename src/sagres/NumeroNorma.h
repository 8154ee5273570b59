#pragma once
// The number of a law or decree as the SAGRES files carry it: its digits
// zero-padded to five (never cut), followed by the exercise year; the field's
// width of 9 then cuts it ("12/2024" of 2024 gives "122024202").

#include <QString>

#include "sagres/uFormatacaoSagres.h"

namespace sagres {

inline QString NumeroNorma(const QString& numero, const QString& exercicio)
{
    return NumeroSemPontos(numero, 5) + exercicio;
}

} // namespace sagres
