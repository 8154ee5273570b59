#pragma once
// The rules of the use identifier, the group and the code of a fund source,
// per state and exercise.

#include <QString>
#include <QStringList>

#include "checker/Contexto.h"

namespace checker {

enum class Parte { Iduso, Grupo, Codigo };

// Whether X (as stored) is valid for that part in the context. Raises
// platform::ConversionError where a value or year must be a whole number
// and is not.
bool validaParteFr(Parte parte, const Contexto& contexto, const QString& X);

// The names of every list the rules look values up in.
QStringList nomesListasPartesUsadas();

} // namespace checker
