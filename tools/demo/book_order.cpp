// The books that the annexes list in entry order, numbered in date order as
// an office enters them: the steps write each kind of movement in a pass of
// their own (the payments, then the transfers, then the balances carried
// in ...), so once every row is in, the cash book (ORDCAI.REG) and the diary
// (CONDIA.NLANC) are numbered again by date. Within a day the cash book
// takes first what comes into an account (collections, transfers received,
// the balance carried in) and then what goes out, each kind in the order it
// was written (a payment before its reversal, a transfer before its
// reversal): a ledger that runs its balance in entry order never shows a
// day's payment before the money that was there to pay it. Nothing points
// at these keys (the credit orders and transfer numbers keep their own
// numbers), so only the keys move.

#include "demo.h"
#include "steps.h"

namespace demo {

namespace {

struct Book {
    const char* table;
    const char* key;
    const char* order;   // the date order, the old key last
};

const Book kBooks[] = {
    {"ORDCAI", "REG",
     "DTLAN, CASE WHEN COALESCE(CREDI, 0) > 0 AND CHEQORD IS NULL AND NOME NOT CONTAINING 'estornad' "
     "THEN 0 ELSE 1 END, -REG"},
    {"CONDIA", "NLANC", "DATAE, -NLANC"},
};

// The keys made negative first (no new key meets an old one), then each row
// given its place in the order.
void renumber(Demo& d, const Book& b)
{
    const QString table = QString::fromLatin1(b.table), key = QString::fromLatin1(b.key);
    d.exec(QStringLiteral("UPDATE %1 SET %2 = -%2").arg(table, key));
    d.exec(QStringLiteral("MERGE INTO %1 T USING (SELECT %2 AS ANTIGA, ROW_NUMBER() OVER (ORDER BY %3) AS NOVA "
                          "FROM %1) S ON T.%2 = S.ANTIGA WHEN MATCHED THEN UPDATE SET T.%2 = S.NOVA")
               .arg(table, key, QString::fromLatin1(b.order)));
}

}  // namespace

void buildBookOrder(Demo& d)
{
    for (const Book& b : kBooks)
        renumber(d, b);
}

}  // namespace demo
