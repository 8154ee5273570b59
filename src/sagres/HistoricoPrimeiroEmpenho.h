#pragma once
// The description a commitment is reported with: the one of the first
// commitment (lowest PKEMP) of the same number and of the same sheet or
// previous-year unit; none for a commitment without a number.
//
// Asked row by row ("SELECT FIRST 1 ... ORDER BY PKEMP") the engine walked
// the whole primary-key index for each record, and a month's file cost grew
// with the square of the commitments. Here the first commitment of every
// group is numbered once per query, in one sort of the keys of DESPES, and
// the description is read by its primary key. This needs no index beyond
// the table's own key, so databases of every installation take the same
// path.

#include <QString>

namespace sagres {

// The join that gives, for the commitment of alias `despesa`, the key of the
// first commitment of its group (as W.PRIMEIRO); `grupo` is the column that
// joins the number in the group: "FICHA" or "CODLO_ANT".
QString JuncaoPrimeiroEmpenho(const QString& despesa, const QString& grupo);

// The description of that first commitment, as a select-list item (without
// its name). A grouped query must also group by W.PRIMEIRO (it follows from
// the number and the group column).
QString HistoricoPrimeiroEmpenho(const QString& despesa, const QString& grupo);

} // namespace sagres
