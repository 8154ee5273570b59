#pragma once
// The days the banks open: no weekend, no national holiday, nor the days
// the banks close with them (Carnival's Monday and Tuesday, Good Friday,
// Corpus Christi). Every payment and bank movement of the demo falls on one,
// and so does every commitment and liquidation (the offices close with the
// banks).

#include <QDate>
#include <QString>

namespace demo {

// A bank day is a working day of the municipality's offices too: every
// commitment and liquidation of the demo falls on one.
bool bankDay(const QDate& data);
// Why the banks are closed on `data` ("um sábado", "um domingo", "um
// feriado"); empty on a bank day.
QString closedBecause(const QDate& data);
// The first bank day on or after `data`.
QDate bankDayFrom(QDate data);
// The last bank day on or before `data`.
QDate bankDayUntil(QDate data);
// The first bank day on or after `data` in its month, else the last before.
QDate bankDayIn(const QDate& data);

}  // namespace demo
