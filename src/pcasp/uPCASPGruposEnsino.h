#pragma once
// The conditions of the education, Fundeb, COVID-19, health, unlinked and
// amendment groups (0 to 15) over an entry table (first alias) and the
// table that carries the previous exercise's classification (second alias).

#include <QString>

namespace pcasp {

// The condition of one group; empty for groups without one or when neither
// alias is set.
QString CondicaoGrupoEnsino(const QString& estado, int ano, const QString& a, const QString& b, int grupo);

} // namespace pcasp
