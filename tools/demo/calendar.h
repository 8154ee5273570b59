#pragma once
// The municipality's calendar: the days its offices work and the days the
// banks serve the public. Every date the builder chooses for an act or a
// movement comes from these functions.
//
// The offices (and the banks) close on Saturdays, Sundays, the national
// holidays of federal law, Pernambuco's state holiday (6 March, state law
// 16.059/2017) and the days the banks close with them (Carnival's Monday and
// Tuesday, Good Friday, Corpus Christi). The banks give no service to the
// public on the year's last working day either: the offices still commit,
// annul and liquidate then, but nothing is paid, collected, transferred or
// charged by a bank on it.

#include <QDate>
#include <QString>

namespace demo {

// A day the offices work: commitments, liquidations and decrees fall on one.
bool workingDay(const QDate& data);
// A day the banks serve the public: payments, collections, transfers, bank
// fees and every reconciliation item fall on one.
bool bankDay(const QDate& data);

// Why the offices are closed on `data` ("um sábado", "um domingo", "um
// feriado", "a Data Magna de Pernambuco, feriado estadual"); empty on a
// working day.
QString officesClosedBecause(const QDate& data);
// Why the banks are closed on `data`: the reason the offices are, or "o
// último dia útil do ano, sem expediente bancário ao público"; empty on a
// bank day.
QString closedBecause(const QDate& data);

// The year's last working day, on which the banks give no service.
QDate lastWorkingDay(int year);

// The first bank day on or after `data`.
QDate bankDayFrom(QDate data);
// The last bank day on or before `data`.
QDate bankDayUntil(QDate data);
// The first bank day on or after `data` in its month, else the last before.
QDate bankDayIn(const QDate& data);

// The same for working days.
QDate workingDayFrom(QDate data);
QDate workingDayUntil(QDate data);
QDate workingDayIn(const QDate& data);

}  // namespace demo
