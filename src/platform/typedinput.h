#pragma once
// What a user types into an amount, number, code or date field, read through
// the regional settings: the same text the screens show is accepted back.
// These readers are stricter than StrToFloat and StrToDate: a text that could
// mean two things is refused instead of guessed, and a value the field's
// storage or the court's layout cannot hold is refused naming the limit,
// never cut or rounded.

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

#include "platform/format.h"
#include "platform/packet.h"

namespace platform {

// An amount as the grids show it ("1.234,56") or as typed without grouping
// ("1234,56", "1234", ",5"): blanks around, an optional sign, digits with
// thousands separators only between groups of three, the decimal separator
// and at least one decimal. "12.34", "1,234.56" and "1e3" are refused.
bool ReadTypedAmount(const QString& text, double& out, const FormatSettings& fs = formatSettings());

// The largest amount a floating field or an XML packet field takes: thirteen
// digits and two decimals, which a double holds exactly, the screens and
// printed layouts show without an exponent and the court's amount fields
// (16 positions) take.
inline constexpr double kLargestAmount = 9999999999999.99;

// The amounts a field takes, both ends included, and its decimals: what its
// storage or the court's layout that sends it can hold (by default what a
// floating field holds, two decimals).
struct AmountLimits {
    double min = -kLargestAmount;
    double max = kLargestAmount;
    int decimals = 2;
};

// Why a typed text is not an amount within `limits`, for the user (the
// amounts' WholeNumberRefusal): a text not written as an amount asks for one
// ("'12.34' não é um valor válido. Digite o valor como 1234,56 ou
// 1.234,56."), an amount beyond a limit names that limit as the grids show
// amounts ("'99999999999999,99' é um valor grande demais: o maior valor
// aceito é 999.999.999.999,99."), more decimals than the field keeps are
// refused, never rounded away ("'1,999' tem 3 casas decimais: o valor
// aceita no máximo 2."; zeros at the end do not count). Empty when the text
// is such an amount; its value then goes to `amount`, when given.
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

// Where a typed value is kept: the type of its field, the characters of a
// text, the precision and scale of a NUMERIC (FieldDef's size and scale).
struct TypedStorage {
    FieldType type = FieldType::String;
    int size = 0;
    int scale = 0;
    bool required = false;   // the field must hold a value
};

// What a column or field declares beyond its storage, where the court's
// layout takes less than the storage holds.
struct TypedRule {
    // The court's file writes no sign: an amount or whole number from 0, a
    // code without "-" or "+".
    bool noSign = false;
    // A code: the characters (texts) or digits (whole numbers) the court
    // takes; 0: the storage's.
    int width = 0;
    // An amount: its own limits instead of the storage's.
    std::optional<AmountLimits> limits = std::nullopt;
};

// The rules columns declare most: a code written without a sign, of at most
// `width` characters or digits (0: its field's); an amount written without a
// sign, within its own `limits` when given.
TypedRule CodeRule(int width = 0);
TypedRule UnsignedAmount(std::optional<AmountLimits> limits = std::nullopt);

// The amounts a field takes: its rule's limits, else its storage's (a
// NUMERIC's precision and scale, at most fifteen digits; a floating field's
// default), from 0 when it takes no sign.
AmountLimits AmountLimitsOf(const TypedStorage& storage, const TypedRule& rule = {});

// Why a text typed into a field is not taken, by the field's kind, empty when
// it is; the value read then goes to `value` (null for an empty text). An
// empty text is refused where the field must hold a value ("O campo não pode
// ficar vazio."); otherwise:
// - amounts (float, currency, BCD): AmountRefusal within AmountLimitsOf;
// - whole numbers: WholeNumberRefusal within the type, from 0 without sign;
//   a code beyond its width names it ("'1234567' tem 7 algarismos: o código
//   aceita no máximo 6."), a sign is refused ("'-5' tem sinal: o código é
//   escrito sem sinal.");
// - texts: longer than the width (the rule's, else the field's size) is
//   refused naming it, never cut ("'…' tem 25 caracteres: o campo aceita no
//   máximo 18."); a code that takes no sign refuses one;
// - other kinds (dates, memos): taken as typed.
QString TypedRefusal(const QString& text, const TypedStorage& storage, const TypedRule& rule = {},
                     QVariant* value = nullptr, const FormatSettings& fs = formatSettings());

// A field as its editors see it: where the value is kept and what its column
// declares (the grids' models hand it to the cell editors).
struct TypedField {
    TypedStorage storage;
    TypedRule rule;
};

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

Q_DECLARE_METATYPE(platform::TypedField)
