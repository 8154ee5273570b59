// Commitments and liquidations are made on working days, as payments are
// (calendar.h: the offices close with the banks): every row of DESPES (a
// commitment, its reinforcements, annulments and cancellations) and of
// DESSUB (a liquidation and its reversals), those the exercise carries over
// from the previous one too, is dated on a day the banks open.

#include <QDate>
#include <QSqlQuery>

#include "calendar.h"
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
    {"SELECT DATAE, COUNT(*), MIN(PKEMP) FROM DESPES GROUP BY DATAE ORDER BY DATAE", "o empenho de chave %1"},
    {"SELECT DATAE, COUNT(*), MIN(PKEMP) FROM DESSUB GROUP BY DATAE ORDER BY DATAE",
     "a liquidação do empenho de chave %1"},
};

}  // namespace

QString checkWorkingDays(Demo& d)
{
    for (const DatedRows& r : kAccountingActs) {
        qint64 fechados = 0;
        QString primeiro;
        for (QSqlQuery q = d.select(QString::fromUtf8(r.sql)); q.next();) {
            const QDate dia = q.value(0).toDate();
            const QString motivo = closedBecause(dia);
            if (motivo.isEmpty())
                continue;
            if (fechados == 0)
                primeiro = QStringLiteral("%1 é de %2, %3")
                               .arg(QString::fromUtf8(r.linha).arg(q.value(2).toString()), dayText(dia), motivo);
            fechados += q.value(1).toLongLong();
        }
        if (fechados)
            return QStringLiteral("%1 (%2 em dias sem expediente)").arg(primeiro).arg(fechados);
    }
    return {};
}

}  // namespace demo
