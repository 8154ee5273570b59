// FormatDateTime with the platform's mask letters.

#include "platform/format.h"

namespace platform {

namespace {

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, QChar('0'));
}

// Number of times the letter at i repeats (case ignored).
int runLength(const QString& mask, qsizetype i)
{
    const QChar c = mask[i].toLower();
    int n = 1;
    while (i + n < mask.size() && mask[i + n].toLower() == c)
        ++n;
    return n;
}

// Walks the mask left to right, and each run of one letter, case ignored, is one token whose
// length picks the form. It holds references, so it must not outlive the value or the settings it
// was given.
class DateTimeWriter {
public:
    DateTimeWriter(const QDateTime& value, const FormatSettings& fs) : m_value(value), m_fs(fs) {}

    QString write(const QString& mask, int depth = 0)
    {
        QString out;
        const QDate date = m_value.date();
        const QTime time = m_value.time();
        bool afterHour = false;
        for (qsizetype i = 0; i < mask.size();) {
            const QChar c = mask[i];
            const QChar lower = c.toLower();
            // Text between matching quotes is copied without them; an unclosed quote copies the
            // rest of the mask.
            if (c == '\'' || c == '"') {
                const qsizetype end = mask.indexOf(c, i + 1);
                out += mask.mid(i + 1, end < 0 ? -1 : end - i - 1);
                i = end < 0 ? mask.size() : end + 1;
                continue;
            }
            if (lower == 'a' && mask.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
                out += time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
                i += 5;
                continue;
            }
            const int n = runLength(mask, i);
            switch (lower.unicode()) {
            // d and dd give the day, and ddd and dddd the day name indexed by dayOfWeek() % 7, so
            // Sunday is 0 and Monday 1. Five d's expand the short date format and six or more the
            // long one, only at the top level, so a format cannot expand itself again.
            case 'd':
                if (n == 1)
                    out += QString::number(date.day());
                else if (n == 2)
                    out += twoDigits(date.day());
                else if (n == 3)
                    out += m_fs.shortDayNames[date.dayOfWeek() % 7];
                else if (n == 4)
                    out += m_fs.longDayNames[date.dayOfWeek() % 7];
                else if (depth == 0)
                    out += write(n == 5 ? m_fs.shortDateFormat : m_fs.longDateFormat, depth + 1);
                break;
            case 'm':
                // After h or hh, m and mm mean minutes; a separator such as the colon in hh:mm is
                // not a letter and keeps that state, while any other letter ends it.
                if (afterHour && n <= 2)
                    out += n == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
                else if (n == 1)
                    out += QString::number(date.month());
                else if (n == 2)
                    out += twoDigits(date.month());
                else if (n == 3)
                    out += m_fs.shortMonthNames[date.month() - 1];
                else
                    out += m_fs.longMonthNames[date.month() - 1];
                break;
            case 'y':
                // One or two y's give the last two digits and more give four, so year 987 writes
                // 87 or 0987.
                out += n <= 2 ? twoDigits(date.year() % 100)
                              : QString::number(date.year()).rightJustified(4, QChar('0'));
                break;
            case 'h':
                out += n == 1 ? QString::number(time.hour()) : twoDigits(time.hour());
                break;
            case 'n':
                out += n == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
                break;
            case 's':
                out += n == 1 ? QString::number(time.second()) : twoDigits(time.second());
                break;
            case 'z':
                // z and zz write milliseconds unpadded, and zzz or more pad to three digits: 5 ms
                // gives 5 or 005.
                out += n < 3 ? QString::number(time.msec())
                             : QString::number(time.msec()).rightJustified(3, QChar('0'));
                break;
            // c writes the short date and adds hh:nn:ss only when the time is not midnight.
            case 'c':
                if (depth == 0) {
                    out += write(m_fs.shortDateFormat, depth + 1);
                    if (time.msecsSinceStartOfDay() != 0)
                        out += ' ' + write(QStringLiteral("hh:nn:ss"), depth + 1);
                }
                break;
            case '/':
                // Each / writes the settings' date separator, so dd/mm/yyyy follows it.
                out += QString(n, m_fs.dateSeparator);
                break;
            default:
                out += mask.mid(i, n);
                break;
            }
            if (lower == 'h')
                afterHour = true;
            else if (lower.isLetter())
                afterHour = false;
            i += n;
        }
        return out;
    }

private:
    const QDateTime& m_value;
    const FormatSettings& m_fs;
};

} // namespace

// An invalid value is the platform's date value 0: 30/12/1899 00:00.
QString FormatDateTime(const QString& mask, const QDateTime& value, const FormatSettings& fs)
{
    // An empty mask is taken as c: the short date, plus the time when it is not midnight.
    const QDateTime moment = value.isValid() ? value : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    DateTimeWriter writer(moment, fs);
    return writer.write(mask.isEmpty() ? QStringLiteral("c") : mask);
}

QString DateToStr(const QDate& date, const FormatSettings& fs)
{
    // The date is given a midnight time, so a c in the short date format adds no time.
    return FormatDateTime(fs.shortDateFormat, QDateTime(date, QTime(0, 0)), fs);
}

} // namespace platform
