#pragma once
// The month sums of one year for line statements of the form
//   SELECT SUM(value) FROM entries INNER JOIN budget records WHERE <month m> <rest>
// where <rest> is text the line brings (the condition of a user's line file,
// which may hold an OR of its own): every line and every month of the year in
// one read of the entries, each line's rest kept exactly as written.
//
// The month test is the first term of such a WHERE clause, so for a row the
// statement of month m is ((month m) AND R) OR S, where S is what the clause
// gives with the test false and R OR S what it gives with the test true. The
// statement of month m therefore sums the rows where S holds, whatever their
// date, and the rows of month m where R holds. Both are read per month of the
// rows, with the test written "1=1" and "1=0" in front of the rest.
//
// The entries are first summed per month, budget record and every column of
// the entries the rests name, and each rest is then worked out once per such
// group, joined to its budget record, instead of once per entry: a group
// holds entries that agree on every column a rest can look at. Texts are
// grouped by their bytes (and, where their length varies, by their length in
// bytes), so that texts the database compares as equal while they differ
// ('A' and 'A ', 'a' and 'A' in a collation that ignores case) stay apart,
// and are given to the rests in their own character set and collation. A
// rest that names a column of the entries the grouping cannot carry (one the
// table does not have, such as a pseudo-column, an array, a blob of neither
// text nor bytes) is read entry by entry. When no rest names a column of the
// entries, the rests are read entry by entry over the entries of the budget
// records some rest takes, which the database finds first.

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace platform {
class Connection;
}

namespace reports {

struct FonteMensal {
    QString tabela;    // the entries: "DESPES"
    QString apelido;   // their name in the rests: "H"; empty: the table's own name
    QString valor;     // the amount column: "VADEM"
    QString data;      // the date column: "DATAE"
    QString fichas;    // their budget records, joined on FICHA: "DESDIS"
};

// For each rest, the sums of months 1 to 12 of `ano` (index 0 is January).
// No rest, no statement.
std::vector<std::array<double, 12>> SomasMensais(platform::Connection& conexao, const FonteMensal& fonte,
                                                 const QStringList& restos, int ano);

// The same, every rest read entry by entry: each rest worked out for each
// entry, as the line statements do (what the grouped reading must equal).
std::vector<std::array<double, 12>> SomasMensaisPorLancamento(platform::Connection& conexao,
                                                              const FonteMensal& fonte, const QStringList& restos,
                                                              int ano);

} // namespace reports
