#pragma once
// The lists of the function, subfunction and application-code validators.

#include "checker/ListaCodigos.h"

namespace checker {

const TabelaListas& listasFuncao();
const TabelaListas& listasAplicacao();

} // namespace checker
