// No payment, transfer or bank movement falls on a day the banks are
// closed (calendar.h: a Saturday, a Sunday, a national holiday, or a day
// the banks close with them). The opening balances, entered on 1 January,
// are no movement.

#include <QDate>
#include <QSqlQuery>

#include "calendar.h"
#include "demo.h"
#include "law_books.h"
#include "law_checks.h"

namespace demo {

namespace {

// The dated rows of one table that move money.
struct MoneyMovement {
    const char* sql;    // key, date, what names the row
    const char* linha;  // how the message names the row
};
const MoneyMovement kMoneyMovements[] = {
    {"SELECT REG, DTLAN, CONTA FROM ORDCAI WHERE NOME IS NULL OR NOME NOT STARTING WITH 'Saldo do exerc' ORDER BY REG",
     "o movimento bancário REG %1 (conta %2)"},
    {"SELECT ORDPG, DTLAN, PKEMP FROM RATEIO_PAGAMENTO WHERE ORDPG IS NOT NULL ORDER BY ID",
     "o pagamento OP %1 (empenho %2)"},
    {"SELECT ID, DTLAN, CONTAORIGEM || ' para ' || CONTADESTINO FROM TRANSFENTIDADE ORDER BY ID",
     "a transferência %1 (%2)"},
};

}  // namespace

QString checkBankDays(Demo& d)
{
    for (const MoneyMovement& m : kMoneyMovements) {
        int fechados = 0;
        QString primeiro;
        for (QSqlQuery q = d.select(QString::fromUtf8(m.sql)); q.next();) {
            const QDate dia = q.value(1).toDate();
            const QString motivo = closedBecause(dia);
            if (motivo.isEmpty())
                continue;
            if (++fechados == 1)
                primeiro = QStringLiteral("%1 é de %2, %3")
                               .arg(QString::fromUtf8(m.linha).arg(q.value(0).toString(), q.value(2).toString()),
                                    dayText(dia), motivo);
        }
        if (fechados)
            return QStringLiteral("%1 (%2 em dias sem expediente bancário)").arg(primeiro).arg(fechados);
    }
    return {};
}

}  // namespace demo
