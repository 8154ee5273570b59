#pragma once
// The month sums of one year for line statements of the form
//   SELECT SUM(value) FROM source WHERE <month m> <rest>
// where <rest> is text the line brings (the condition of a user's line file,
// which may hold an OR of its own): every line and every month of the year in
// one read of the source, each line's rest kept exactly as written.
//
// The month test is the first term of such a WHERE clause, so for a row the
// statement of month m is ((month m) AND R) OR S, where S is what the clause
// gives with the test false and R OR S what it gives with the test true. The
// statement of month m therefore sums the rows where S holds, whatever their
// date, and the rows of month m where R holds. Both are read per month of the
// rows, with the test written "1=1" and "1=0" in front of the rest.

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace platform {
class Connection;
}

namespace reports {

struct FonteMensal {
    QString origem;   // "DESPES H INNER JOIN DESDIS ON DESDIS.FICHA=H.FICHA"
    QString valor;    // "H.VADEM"
    QString data;     // "H.DATAE"
};

// For each rest, the sums of months 1 to 12 of `ano` (index 0 is January).
// No rest, no statement.
std::vector<std::array<double, 12>> SomasMensais(platform::Connection& conexao, const FonteMensal& fonte,
                                                 const QStringList& restos, int ano);

} // namespace reports
