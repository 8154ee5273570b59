/*
 * Decides which days the offices and the banks are open, for dating the demo's entries. A day is
 * closed on weekends, on the national holidays (fixed dates, plus the movable ones counted from
 * Easter) and on Pernambuco's Data Magna. A bank day is also never the year's last working day.
 * The From/Until helpers move forward or back to the nearest open day, and the In helpers keep to
 * the same month.
 */
#include "calendar.h"

namespace demo {

namespace {

// Easter Sunday (the Gregorian computus).
QDate easter(int year)
{
    // Worked for 2024: a=10, b=20, c=24, h=4, l=5, m=0, giving month 123/31=3 and day 123%31+1=31,
    // so 31 March.
    const int a = year % 19, b = year / 100, c = year % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}

// A fixed holiday: its day and month, from the year it was first kept.
struct FixedHoliday {
    // `since` 0 makes the holiday hold in every year.
    int month, day, since;
};

// The national holidays of federal law.
constexpr FixedHoliday kNational[] = {{1, 1, 0},  {4, 21, 0},  {5, 1, 0},   {9, 7, 0},      {10, 12, 0},
                                      {11, 2, 0}, {11, 15, 0}, {11, 20, 2024}, {12, 25, 0}};
// Pernambuco's Data Magna (state law 16.059/2017).
constexpr FixedHoliday kState = {3, 6, 2017};

bool falls(const FixedHoliday& f, const QDate& data)
{
    return data.month() == f.month && data.day() == f.day && data.year() >= f.since;
}

bool nationalHoliday(const QDate& data)
{
    for (const FixedHoliday& f : kNational)
        if (falls(f, data))
            return true;
    // Carnival's Monday and Tuesday, Good Friday, Corpus Christi.
    const qint64 fromEaster = easter(data.year()).daysTo(data);
    return fromEaster == -48 || fromEaster == -47 || fromEaster == -2 || fromEaster == 60;
}

QDate stepWhile(QDate data, int passo, bool (*aberto)(const QDate&))
{
    while (!aberto(data))
        data = data.addDays(passo);
    return data;
}

QDate inMonth(const QDate& data, bool (*aberto)(const QDate&))
{
    const QDate depois = stepWhile(data, 1, aberto);
    // Forward first; if that leaves the month, the nearest open day before is used. For example,
    // the bank day in for 31 Dec 2023 (a Sunday) goes forward to 2 Jan 2024, the next month. Going
    // back, 29 Dec is the last working day, so it gives 28 Dec.
    return depois.month() == data.month() ? depois : stepWhile(data, -1, aberto);
}

}  // namespace

QString officesClosedBecause(const QDate& data)
{
    if (data.dayOfWeek() == Qt::Saturday)
        return QStringLiteral("um sábado");
    if (data.dayOfWeek() == Qt::Sunday)
        return QStringLiteral("um domingo");
    if (nationalHoliday(data))
        return QStringLiteral("um feriado");
    if (falls(kState, data))
        return QStringLiteral("a Data Magna de Pernambuco, feriado estadual");
    return {};
}

bool workingDay(const QDate& data)
{
    return officesClosedBecause(data).isEmpty();
}

QDate lastWorkingDay(int year)
{
    // Starts on 31 December and steps back over weekends and holidays.
    return stepWhile(QDate(year, 12, 31), -1, workingDay);
}

QString closedBecause(const QDate& data)
{
    if (const QString motivo = officesClosedBecause(data); !motivo.isEmpty())
        return motivo;
    // Still a working day, so workingDay accepts it; only the bank-day functions skip it.
    if (data == lastWorkingDay(data.year()))
        return QStringLiteral("o último dia útil do ano, sem expediente bancário ao público");
    return {};
}

bool bankDay(const QDate& data)
{
    return closedBecause(data).isEmpty();
}

QDate bankDayFrom(QDate data)
{
    return stepWhile(data, 1, bankDay);
}

QDate bankDayUntil(QDate data)
{
    return stepWhile(data, -1, bankDay);
}

QDate bankDayIn(const QDate& data)
{
    return inMonth(data, bankDay);
}

QDate workingDayFrom(QDate data)
{
    return stepWhile(data, 1, workingDay);
}

QDate workingDayUntil(QDate data)
{
    return stepWhile(data, -1, workingDay);
}

QDate workingDayIn(const QDate& data)
{
    return inMonth(data, workingDay);
}

}  // namespace demo
