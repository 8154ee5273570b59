#pragma once
// Function and subfunction codes by state and exercise. Codes are compared
// by the number their digits make; a code without digits is refused.

#include <QString>

#include "checker/Contexto.h"

namespace checker {

bool validaFuncao(const Contexto& contexto, const QString& X);
// ANO empty: the exercise of the context.
bool validaSubfuncao(const Contexto& contexto, const QString& X, const QString& ANO);
// The subfunction list's name for a state, year and chart ("" for any code).
QString listaSubfuncoes(const Contexto& contexto, int ano);

} // namespace checker
