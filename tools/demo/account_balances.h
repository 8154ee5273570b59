#pragma once
// What a bank or cash account moves each day and the balance it holds at the
// end of each day of the exercise, from its movements in the cash book
// (ORDCAI; the balance carried in on 1 January among them): what the town
// hall's transfers keep above zero (banking.cpp), what its interest is paid
// on (interest.cpp) and what bounds it (interest_check.cpp).

#include <QDate>
#include <QString>

#include <map>

namespace demo {

class Demo;

// Per day account `conta` moved, its movement (credits less debits), in
// cents.
std::map<QDate, qint64> dailyMovements(Demo& d, const QString& conta);

// Per day of the exercise (every day, 1 January to 31 December), the
// balance of account `conta` at its end, in cents.
std::map<QDate, qint64> endOfDayBalances(Demo& d, const QString& conta);

}  // namespace demo
