#include "calendar.h"

namespace demo {

namespace {

// Easter Sunday (the Gregorian computus).
QDate easter(int year)
{
    const int a = year % 19, b = year / 100, c = year % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}

bool holiday(const QDate& data)
{
    struct Fixed { int month, day, since; };
    static constexpr Fixed kFixed[] = {{1, 1, 0},  {4, 21, 0},  {5, 1, 0},   {9, 7, 0},   {10, 12, 0},
                                       {11, 2, 0}, {11, 15, 0}, {11, 20, 2024}, {12, 25, 0}};
    for (const Fixed& f : kFixed)
        if (data.month() == f.month && data.day() == f.day && data.year() >= f.since)
            return true;
    const qint64 fromEaster = easter(data.year()).daysTo(data);
    return fromEaster == -48 || fromEaster == -47 || fromEaster == -2 || fromEaster == 60;
}

}  // namespace

bool bankDay(const QDate& data)
{
    return data.dayOfWeek() <= 5 && !holiday(data);
}

QString closedBecause(const QDate& data)
{
    if (bankDay(data))
        return {};
    if (data.dayOfWeek() == Qt::Saturday)
        return QStringLiteral("um sábado");
    if (data.dayOfWeek() == Qt::Sunday)
        return QStringLiteral("um domingo");
    return QStringLiteral("um feriado");
}

QDate bankDayFrom(QDate data)
{
    while (!bankDay(data))
        data = data.addDays(1);
    return data;
}

QDate bankDayUntil(QDate data)
{
    while (!bankDay(data))
        data = data.addDays(-1);
    return data;
}

QDate bankDayIn(const QDate& data)
{
    const QDate depois = bankDayFrom(data);
    return depois.month() == data.month() ? depois : bankDayUntil(data);
}

}  // namespace demo
