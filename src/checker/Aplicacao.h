#pragma once
// Application codes (group VINGRUPO, code VINCODIGO) by state and exercise.
// Groups and codes are whole numbers (platform::ConversionError when they
// must be compared and are not), except where a rule compares the text.

#include <QString>
#include <QStringList>

#include "checker/Contexto.h"

namespace checker {

bool verificaGrupoVinculo(const Contexto& contexto, const QString& X);
// False for a blank group; otherwise the group rule on the text as given.
bool validaVingrupo(const Contexto& contexto, const QString& VINGRUPO);
bool validaAplicacao(const Contexto& contexto, const QString& VINGRUPO, const QString& VINCODIGO);

// The names of the lists the group rule looks values up in.
QStringList listasGrupoVinculoUsadas();

} // namespace checker
