#pragma once
// The names a condition written in SQL cites (a line condition of a user's
// line file): every identifier outside string literals and comments, with the
// qualifier it was written with ("H.CATEC" gives H and CATEC). Keywords and
// function names come out too (AND, UPPER); the caller tells them from
// columns by the columns it knows. Unquoted names are upper-cased, as the
// database reads them; quoted names ("Nome") keep their case.

#include <QString>
#include <vector>

namespace reports {

struct NomeCitado {
    QString qualificador;   // empty when the name stands alone
    QString nome;
};

std::vector<NomeCitado> NomesCitados(const QString& condicao);

} // namespace reports
