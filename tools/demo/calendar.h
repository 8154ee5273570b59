#pragma once
// The days the banks open: no weekend, no national holiday, nor the days
// the banks close with them (Carnival's Monday and Tuesday, Good Friday,
// Corpus Christi). Every payment and bank movement of the demo falls on one.

#include <QDate>

namespace demo {

bool bankDay(const QDate& data);
// The first bank day on or after `data`.
QDate bankDayFrom(QDate data);
// The last bank day on or before `data`.
QDate bankDayUntil(QDate data);
// The first bank day on or after `data` in its month, else the last before.
QDate bankDayIn(const QDate& data);

}  // namespace demo
