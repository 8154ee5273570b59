// Commitments and liquidations are made on working days (calendar.h: no
// weekend, national holiday or Pernambuco's state holiday, nor a day the
// banks close with them): every row of DESPES (a commitment, its
// reinforcements, annulments and cancellations) and of DESSUB (a
// liquidation and its reversals), those the exercise carries over from the
// previous one too. The year's last working day is one: the banks close to
// the public, the offices do not.

#include "demo.h"
#include "law_books.h"
#include "law_checks.h"

namespace demo {

namespace {

// The dated rows of one table, grouped by day: the day, how many rows, the
// lowest key of the day's rows.
struct DatedRows {
    const char* sql;
    const char* linha;  // how the message names the row by its key
};
const DatedRows kAccountingActs[] = {
    {"SELECT DATAE, COUNT(*), MIN(PKEMP), NULL FROM DESPES GROUP BY DATAE ORDER BY DATAE", "o empenho de chave %1"},
    {"SELECT DATAE, COUNT(*), MIN(PKEMP), NULL FROM DESSUB GROUP BY DATAE ORDER BY DATAE",
     "a liquidação do empenho de chave %1"},
};

}  // namespace

QString checkWorkingDays(Demo& d)
{
    for (const DatedRows& r : kAccountingActs)
        if (const QString falta = rowsOnClosedDays(d, r.sql, r.linha, "em dias sem expediente", officesClosedBecause);
            !falta.isEmpty())
            return falta;
    return {};
}

}  // namespace demo
