// No payment, transfer, bank movement or reconciliation item falls on a
// day the banks are closed (calendar.h: a Saturday, a Sunday, a national
// holiday, Pernambuco's state holiday, a day the banks close with them, or
// the year's last working day, when they give no service to the public): a
// reconciliation item neither on the day it arose nor on the day it was
// settled. The opening balances, entered on 1 January, are no movement.
// Nor does an entry of the diaries on the cash and bank accounts: the
// suite's (CONDIA: the financial system's cash, 2511..., and the
// patrimonial system's financial assets, 31..., with the asset total
// 300000 above them, which the COP file reads) and the court's (CONDIA_TCE,
// 1111...), the balances carried in on 1 January (IE 1) aside.

#include "demo.h"
#include "law_books.h"
#include "law_checks.h"

namespace demo {

namespace {

// The dated rows of one table that move money: the date, 1, the key and
// what else names the row.
struct MoneyMovement {
    const char* sql;
    const char* linha;  // how the message names the row
};
const MoneyMovement kMoneyMovements[] = {
    {"SELECT DTLAN, 1, REG, CONTA FROM ORDCAI WHERE NOME IS NULL OR NOME NOT STARTING WITH 'Saldo do exerc' ORDER BY REG",
     "o movimento bancário REG %1 (conta %2)"},
    {"SELECT DTLAN, 1, ORDPG, PKEMP FROM RATEIO_PAGAMENTO WHERE ORDPG IS NOT NULL ORDER BY ID",
     "o pagamento OP %1 (empenho %2)"},
    {"SELECT DTLAN, 1, ID, CONTAORIGEM || ' para ' || CONTADESTINO FROM TRANSFENTIDADE ORDER BY ID",
     "a transferência %1 (%2)"},
    {"SELECT DTLAN, 1, ID, CONTA FROM CONCILIACAO ORDER BY ID", "o item de conciliação %1 (conta %2)"},
    {"SELECT DTBAIXA, 1, ID, CONTA FROM CONCILIACAO WHERE DTBAIXA IS NOT NULL ORDER BY ID",
     "a baixa do item de conciliação %1 (conta %2)"},
};

// The diaries' entries on the cash and bank accounts.
const MoneyMovement kCashDiaries[] = {
    {"SELECT DATAE, 1, NLANC, BALCO FROM CONDIA WHERE (BALCO STARTING WITH '2511' OR BALCO STARTING WITH '31' "
     "OR BALCO = '300000') AND NOT (IE = '1' AND EXTRACT(MONTH FROM DATAE) = 1 AND EXTRACT(DAY FROM DATAE) = 1) "
     "ORDER BY DATAE, NLANC",
     "o lançamento %1 do diário (conta %2)"},
    {"SELECT DATAE, 1, UG, BALCO FROM CONDIA_TCE WHERE BALCO STARTING WITH '1111' "
     "AND NOT (IE = 1 AND EXTRACT(MONTH FROM DATAE) = 1 AND EXTRACT(DAY FROM DATAE) = 1) ORDER BY DATAE",
     "um lançamento da UG %1 no diário do tribunal (conta %2)"},
};

}  // namespace

QString checkCashDiaryDays(Demo& d)
{
    for (const MoneyMovement& m : kCashDiaries)
        if (const QString falta = rowsOnClosedDays(d, m.sql, m.linha, "lançamentos de caixa em dias sem expediente bancário");
            !falta.isEmpty())
            return falta;
    return {};
}

QString checkBankDays(Demo& d)
{
    for (const MoneyMovement& m : kMoneyMovements)
        if (const QString falta = rowsOnClosedDays(d, m.sql, m.linha, "em dias sem expediente bancário");
            !falta.isEmpty())
            return falta;
    return {};
}

}  // namespace demo
