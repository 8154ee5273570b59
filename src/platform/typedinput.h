#pragma once
// What a user types into an amount, number or date field, read through the
// regional settings: the same text the screens show is accepted back. These
// readers are stricter than StrToFloat and StrToDate: a text that could mean
// two things is refused instead of guessed.

#include <QDate>
#include <QString>

#include <limits>

#include "platform/format.h"

namespace platform {

// An amount as the grids show it ("1.234,56") or as typed without grouping
// ("1234,56", "1234", ",5"): blanks around, an optional sign, digits with
// thousands separators only between groups of three, the decimal separator
// and at least one decimal. "12.34", "1,234.56" and "1e3" are refused.
bool ReadTypedAmount(const QString& text, double& out, const FormatSettings& fs = formatSettings());

// The amounts a field takes, both ends included: what its column or the
// court's layout that sends it can hold (any finite number by default).
struct AmountLimits {
    double min = -std::numeric_limits<double>::max();
    double max = std::numeric_limits<double>::max();
};

// Why a typed text is not an amount within `limits`, for the user (the
// amounts' WholeNumberRefusal): a text not written as an amount asks for one
// ("'12.34' não é um valor válido. Digite o valor como 1234,56 ou
// 1.234,56."), an amount beyond a limit names that limit as the grids show
// amounts ("'99999999999999,99' é um valor grande demais: o maior valor
// aceito é 999.999.999.999,99."). Empty when the text is such an amount; its
// value then goes to `amount`, when given.
QString AmountRefusal(const QString& text, const AmountLimits& limits = {}, double* amount = nullptr,
                      const FormatSettings& fs = formatSettings());

// A whole number: blanks around, an optional sign, decimal digits only.
bool ReadTypedWholeNumber(const QString& text, qint64& out);

// Why a typed text is not a whole number from `min` to `max`, for the user:
// digits beyond a limit name that limit ("'99999999999' é um número grande
// demais: o maior valor aceito é 2147483647."), anything else asks for
// digits ("'1,5' não é um número inteiro válido. Digite somente
// algarismos."). Empty when the text is such a number; its value then goes
// to `number`, when given.
QString WholeNumberRefusal(const QString& text, qint64 min, qint64 max, qint64* number = nullptr);

// A date read as a whole: day, month and year in the order of the short
// date format, either separated by the date separator ("29/02/2024",
// "1/3/24") or as digits only ("29022024", "290224"). The year has two or
// four digits (two digits fall within 50 years of this one); a missing year
// or an impossible day ("31/02/2024") is refused.
bool ReadTypedDate(const QString& text, QDate& out, const FormatSettings& fs = formatSettings());

// The letters 'd', 'm' and 'y' in the order the short date format uses
// ("dmy" for dd/mm/yyyy).
QString DateOrder(const FormatSettings& fs = formatSettings());

// The date as the date fields show it: two-digit day and month, four-digit
// year, in the short format's order with the date separator.
QString TypedDateText(const QDate& date, const FormatSettings& fs = formatSettings());

// The one rule of a period typed as two dates, which every period entry of
// the screens and commands goes through before anything is read or written:
// a start after the end is refused, naming both dates as the date fields
// show them ("O início do período (31/03/2024) é posterior ao fim
// (01/03/2024)."). Empty when the period is
// accepted, also when a date is missing (whether each date is required is
// the entry's own check).
QString PeriodRefusal(const QDate& start, const QDate& end);
// The same refusal as a platform::Error, for the runs that read or write by
// a period whatever called them.
void RequirePeriod(const QDate& start, const QDate& end);

} // namespace platform
