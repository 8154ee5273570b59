#pragma once
// The MG (SICOM) map of application groups 0 to 93: the use identifier and
// the fund-source group each group stands for (empty where none).

#include <QList>

#include "checker/ListaCodigos.h"

namespace checker {

struct LinhaSicom {
    const char* grupos;      // values and ranges
    const char* foninduso;
    const char* fongrupo;
};

const QList<LinhaSicom>& mapaSicom();
// The groups of a row of the map, read once.
const ListaCodigos& gruposSicom(const LinhaSicom& linha);

} // namespace checker
