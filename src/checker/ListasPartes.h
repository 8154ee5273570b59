#pragma once
// The official lists of the parts of a fund source (use identifier, group,
// code), by state and exercise.

#include "checker/ListaCodigos.h"

namespace checker {

const TabelaListas& listasPartes();

} // namespace checker
