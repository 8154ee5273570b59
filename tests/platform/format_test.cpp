/*
 * Exercises the text conversions and formatting of the platform layer: strict parsing of integers,
 * floats and dates, the Portuguese messages their throwing forms carry, the day-count date values,
 * date masks, the Currency type scaled by ten thousand, and the regional settings read from the
 * locale. Most tests pass the fixed Brazilian settings in by hand, so they do not depend on
 * process state. Only the last test changes the process-wide settings and the locale variables,
 * and its LocaleGuard puts both back when the test ends so later tests start from the same state.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>

#include <cmath>

#include "platform/errors.h"
#include "platform/format.h"

using platform::FormatSettings;

namespace {

// One copy of the Brazilian settings (comma decimal, point thousands, dd/mm/yyyy) shared by the
// tests, so their results do not depend on the process-wide settings.
const FormatSettings kBrazil = FormatSettings::brazilian();

// Returns the message of the ConversionError the call throws, or "<no error>" when it returns
// normally; any other exception is not caught here and fails the test on its own.
template <typename F>
QString conversionMessage(F&& call)
{
    try {
        call();
    } catch (const platform::ConversionError& e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

// Restores the process-wide settings and the locale variables after a test.
class LocaleGuard {
public:
    // Takes a snapshot of the process-wide settings, the Qt default locale and the three variables
    // in kNames order; qgetenv gives a null array for an unset variable, which the destructor uses
    // to tell unset apart from set to empty.
    LocaleGuard()
        : m_saved(platform::formatSettings()), m_qt(QLocale())
    {
        for (const char* name : kNames)
            m_env << qgetenv(name);
    }
    ~LocaleGuard()
    {
        // m_env is read in the same order kNames filled it, so the index matches the name.
        int i = 0;
        for (const char* name : kNames) {
            const QByteArray value = m_env[i++];
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
        // The settings and the Qt locale come back after the environment; both are plain values
        // saved at construction.
        platform::setFormatSettings(m_saved);
        QLocale::setDefault(m_qt);
    }
    // Clears LC_ALL and LC_NUMERIC so that LANG alone decides the locale; a null lang leaves LANG
    // unset too. It does not reread the settings, so callers run initFormatSettingsFromLocale
    // afterwards.
    void set(const char* lang)
    {
        qunsetenv("LC_ALL");
        qunsetenv("LC_NUMERIC");
        if (lang)
            qputenv("LANG", lang);
        else
            qunsetenv("LANG");
    }

private:
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    FormatSettings m_saved;
    QLocale m_qt;
    QList<QByteArray> m_env;
};

// Expected year of a two-digit year in the hundred-year window starting 50 years before now. With
// a current year of 2030, base is 1980: yy 24 gives 1924, which is below 1980, so 2024; yy 99
// gives 1999, which is kept.
int twoDigitYear(int yy)
{
    const int base = QDate::currentDate().year() - 50;
    const int year = base / 100 * 100 + yy;
    return year < base ? year + 100 : year;
}

} // namespace

TEST(StrictConversions, IntegersAcceptOnlyWholeNumbers)
{
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // Leading spaces pass but trailing ones fail; "$" and "0x" mark hex; the range is that of a
    // 32-bit int. The lowest value is spelled -2147483647 - 1 because 2147483648 alone does not
    // fit in an int.
    const Case cases[] = {
        {"42", true, 42}, {"-42", true, -42}, {"+7", true, 7}, {"  12", true, 12},
        {"$1F", true, 31}, {"0x10", true, 16}, {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0}, {"12 ", false, 0}, {"", false, 0}, {"abc", false, 0},
        {"1.000", false, 0}, {"1,5", false, 0}, {"-", false, 0}, {"1e3", false, 0},
        {"١٢", false, 0},   // digits of another script
    };
    for (const auto& c : cases) {
        int value = 0;
        EXPECT_EQ(platform::TryStrToInt(QString::fromUtf8(c.text), value), c.ok) << c.text;
        // The value is only checked on success; after a failure the test makes no claim about it.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    EXPECT_EQ(platform::StrToInt64("9223372036854775807"), 9223372036854775807LL);
    EXPECT_EQ(platform::StrToIntDef("x", -1), -1);
    EXPECT_EQ(platform::StrToIntDef("2024", -1), 2024);
}

TEST(StrictConversions, FloatsUseTheRegionalDecimalSeparatorOnly)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // Spaces on both ends pass but a tab does not; an exponent is accepted, while an overflowing
    // exponent and "INF" are refused.
    const Case cases[] = {
        {"1234,56", true, 1234.56}, {"-0,5", true, -0.5}, {" 12 ", true, 12}, {",5", true, 0.5},
        {"5,", true, 5}, {"1,5E3", true, 1500}, {"2e-2", true, 0.02},
        {"1.234,56", false, 0},   // no thousands separators
        {"1234.56", false, 0},    // not the regional separator
        {"abc", false, 0}, {"", false, 0}, {",", false, 0}, {"1,2,3", false, 0}, {"1e", false, 0},
        {"1e999", false, 0}, {"\t12", false, 0}, {"INF", false, 0},
    };
    for (const auto& c : cases) {
        double value = 0;
        EXPECT_EQ(platform::TryStrToFloat(QString::fromUtf8(c.text), value, kBrazil), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        }
    }
    // Swapping the separators shows that parsing follows the settings passed in: the point is now
    // accepted and the comma refused.
    FormatSettings us = kBrazil;
    us.decimalSeparator = '.';
    us.thousandSeparator = ',';
    EXPECT_DOUBLE_EQ(platform::StrToFloat("1234.56", us), 1234.56);
    double ignored = 0;
    EXPECT_FALSE(platform::TryStrToFloat("1234,56", ignored, us));
}

TEST(StrictConversions, DatesFollowTheShortDateFormat)
{
    struct Case {
        const char* text;
        QDate expected;   // null: invalid
    };
    // Cases with no year take the current one, so the expected date is computed at run time.
    const int thisYear = QDate::currentDate().year();
    const Case cases[] = {
        {"31/12/2024", QDate(2024, 12, 31)},
        {"1/2/2024", QDate(2024, 2, 1)},
        {" 29/02/2024 ", QDate(2024, 2, 29)},
        {"29/02/2023", QDate()},
        {"31/04/2024", QDate()},
        {"15/03", QDate(thisYear, 3, 15)},
        // Two-digit years: the hundred years from 50 years ago.
        {"15/03/24", QDate(twoDigitYear(24), 3, 15)},
        {"15/03/99", QDate(twoDigitYear(99), 3, 15)},
        {"15/03/0024", QDate(24, 3, 15)},
        {"2024-12-31", QDate()},
        {"12/31/2024", QDate()},
        {"abc", QDate()},
        {"", QDate()},
        {"  /  /    ", QDate()},
    };
    for (const auto& c : cases) {
        QDate date;
        EXPECT_EQ(platform::TryStrToDate(QString::fromUtf8(c.text), date, kBrazil), !c.expected.isNull()) << c.text;
        if (!c.expected.isNull()) {
            EXPECT_EQ(date, c.expected) << c.text;
        }
    }
    // A mask of "m/d/yyyy" shows that the order of the fields comes from the settings, not from a
    // fixed day-first rule.
    FormatSettings us = kBrazil;
    us.shortDateFormat = "m/d/yyyy";
    EXPECT_EQ(platform::StrToDate("12/31/2024", us), QDate(2024, 12, 31));
}

// The user reads these texts: they are in Portuguese.
TEST(StrictConversions, ErrorsSayInPortugueseWhatTheTextIsNot)
{
    // The rejected text is quoted in single quotes, even when it is empty.
    EXPECT_EQ(conversionMessage([] { platform::StrToInt("abc"); }), "'abc' não é um número inteiro válido");
    EXPECT_EQ(conversionMessage([] { platform::StrToInt(""); }), "'' não é um número inteiro válido");
    EXPECT_EQ(conversionMessage([] { platform::StrToInt64("12x"); }), "'12x' não é um número inteiro válido");
    EXPECT_EQ(conversionMessage([] { platform::StrToFloat("abc", kBrazil); }), "'abc' não é um número válido");
    EXPECT_EQ(conversionMessage([] { platform::StrToFloat("1.234,56", kBrazil); }),
              "'1.234,56' não é um número válido");
    EXPECT_EQ(conversionMessage([] { platform::StrToDate("abc", kBrazil); }), "'abc' não é uma data válida");
    EXPECT_EQ(conversionMessage([] { platform::StrToDate("31/02/2024", kBrazil); }),
              "'31/02/2024' não é uma data válida");
    EXPECT_EQ(conversionMessage([] { platform::StrToInt("42"); }), "<no error>");
}

// Day 0 is 1899-12-30, so 1900-01-01 is 2. Value 0 and a null date map to each other both ways,
// and the fraction is the time of day.
TEST(DateValues, CountDaysFrom18991230)
{
    EXPECT_EQ(platform::DateToValue(QDate(1899, 12, 30)), 0.0);
    EXPECT_EQ(platform::DateToValue(QDate(1900, 1, 1)), 2.0);
    EXPECT_EQ(platform::DateToValue(QDate(2024, 2, 29)), 45351.0);
    EXPECT_EQ(platform::DateToValue(QDate()), 0.0);
    EXPECT_EQ(platform::ValueToDate(45351.75), QDate(2024, 2, 29));
    EXPECT_TRUE(platform::ValueToDate(0).isNull());
    EXPECT_EQ(platform::ValueToDate(-1), QDate(1899, 12, 29));

    const QDateTime noon(QDate(2024, 2, 29), QTime(12, 0));
    EXPECT_DOUBLE_EQ(platform::DateTimeToValue(noon), 45351.5);
    EXPECT_EQ(platform::ValueToDateTime(45351.5), noon);
    // A fraction a hair short of a whole day rounds up to midnight of the next day rather than
    // giving a time just before it.
    EXPECT_EQ(platform::ValueToDateTime(45351.999999999), QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    // For negative values the whole part counts days back and the fraction still adds time after
    // midnight: -1.25 is day -1 (29 December) plus 0.25 of a day, 06:00.
    EXPECT_EQ(platform::ValueToDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_DOUBLE_EQ(platform::DateTimeToValue(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
    EXPECT_FALSE(platform::ValueToDateTime(0).isValid());

    // The calendar's ends, and values outside it give no date.
    EXPECT_EQ(platform::ValueToDate(-693593), QDate(1, 1, 1));
    EXPECT_EQ(platform::ValueToDate(2958465.5), QDate(9999, 12, 31));
    // Values beyond year 1 or 9999, huge values and NaN give a null date and an invalid date-time.
    for (const double outside : {-693594.0, 2958466.0, 9.2e18, -9.2e18, 1e300, std::nan("")}) {
        EXPECT_TRUE(platform::ValueToDate(outside).isNull()) << outside;
        EXPECT_FALSE(platform::ValueToDateTime(outside).isValid()) << outside;
    }
}

TEST(DateFormatting, MaskLettersAndNames)
{
    const QDateTime dt(QDate(2024, 3, 4), QTime(9, 5, 7));
    struct Case {
        const char* mask;
        const char* expected;
    };
    // After "hh", "mm" stands for minutes; text in single or double quotes is copied as is;
    // "ddddd" and "dddddd" give the short and the long date.
    const Case cases[] = {
        {"dd/mm/yyyy", "04/03/2024"},
        {"d/m/yy", "4/3/24"},
        {"ddmmyyyy", "04032024"},
        {"dddd, d' de 'mmmm' de 'yyyy", "segunda-feira, 4 de março de 2024"},
        {"ddd mmm", "seg mar"},
        {"hh:nn:ss", "09:05:07"},
        {"hh:mm", "09:05"},
        {"dd/mm/yyyy hh:nn", "04/03/2024 09:05"},
        {"yyyy\"-\"mm", "2024-03"},
        {"ddddd", "04/03/2024"},
        {"dddddd", "segunda-feira, 4 de março de 2024"},
        {"mmmm", "março"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::FormatDateTime(c.mask, dt, kBrazil), QString::fromUtf8(c.expected)) << c.mask;
    FormatSettings dashed = kBrazil;
    dashed.dateSeparator = '-';
    // The "/" in a mask is written as the date separator of the settings, not taken literally.
    EXPECT_EQ(platform::FormatDateTime("dd/mm/yyyy", dt, dashed), "04-03-2024");
    EXPECT_EQ(platform::DateToStr(QDate(2024, 12, 1), kBrazil), "01/12/2024");
    // No date is the date value 0.
    EXPECT_EQ(platform::FormatDateTime("ddmmyyyy", QDateTime(), kBrazil), "30121899");
    EXPECT_EQ(platform::DateToStr(QDate(), kBrazil), "30/12/1899");
    EXPECT_EQ(platform::FormatDateTime("ddmmyyyy", platform::ValueToDateTime(0), kBrazil), "30121899");
}

TEST(Currency, ScaledByTenThousand)
{
    using platform::Currency;
    // raw is the value times 10000. 0.1 + 0.2 still gives exactly 3000, so the conversion rounds
    // to four decimals, and the two sums compare equal. 1e15 and NaN throw, while 9e14 still fits
    // as 9e18 in an int64.
    EXPECT_EQ(Currency::fromDouble(1234.56).raw(), 12345600);
    EXPECT_EQ(Currency::fromDouble(-0.01).raw(), -100);
    EXPECT_EQ(Currency::fromDouble(0.1 + 0.2).raw(), 3000);
    EXPECT_EQ((Currency::fromDouble(0.1) + Currency::fromDouble(0.2)), Currency::fromDouble(0.3));
    EXPECT_DOUBLE_EQ(Currency::fromRaw(12345).toDouble(), 1.2345);
    EXPECT_LT(Currency::fromDouble(-1), Currency());
    EXPECT_THROW(Currency::fromDouble(1e15), platform::Error);
    EXPECT_THROW(Currency::fromDouble(std::nan("")), platform::Error);
    EXPECT_EQ(Currency::fromDouble(900000000000000.0).raw(), 9000000000000000000LL);
}

TEST(RegionalSettings, FromTheUserLocale)
{
    // The guard restores everything even after failed expectations, since EXPECT_* does not leave
    // the test.
    LocaleGuard guard;

    // C, POSIX, C.UTF-8 and an unset LANG all fall back to the Brazilian settings. Resetting to
    // the default FormatSettings on each pass makes sure the values come from this init call and
    // not from the previous pass.
    for (const char* lang : {"C", "POSIX", "C.UTF-8", static_cast<const char*>(nullptr), "pt_BR.UTF-8"}) {
        guard.set(lang);
        platform::setFormatSettings(FormatSettings());
        platform::initFormatSettingsFromLocale();
        const FormatSettings& fs = platform::formatSettings();
        EXPECT_EQ(fs.decimalSeparator, QChar(',')) << (lang ? lang : "unset");
        EXPECT_EQ(fs.thousandSeparator, QChar('.'));
        EXPECT_EQ(fs.shortDateFormat, "dd/mm/yyyy");
        EXPECT_EQ(fs.longMonthNames[0], "janeiro");
        EXPECT_EQ(fs.longMonthNames[2], QString::fromUtf8("março"));
        EXPECT_EQ(fs.longDayNames[1], "segunda-feira");
        EXPECT_EQ(fs.longDayNames[6], QString::fromUtf8("sábado"));
        // Qt's widgets read the same locale.
        EXPECT_EQ(QLocale().decimalPoint(), ",");
        EXPECT_EQ(QLocale().monthName(3), QString::fromUtf8("março"));
    }

    // An English locale gives American separators and English names. FormatFloat called with no
    // settings uses the process-wide ones just read.
    guard.set("en_US.UTF-8");
    platform::initFormatSettingsFromLocale();
    EXPECT_EQ(platform::formatSettings().decimalSeparator, QChar('.'));
    EXPECT_EQ(platform::formatSettings().thousandSeparator, QChar(','));
    EXPECT_EQ(platform::formatSettings().longMonthNames[0], "January");
    EXPECT_EQ(platform::FormatFloat("#,0.00", 1234.5), "1,234.50");
    EXPECT_EQ(QLocale().decimalPoint(), ".");

    // LC_ALL, set after set() cleared it, takes precedence over LANG.
    qputenv("LC_ALL", "pt_BR.UTF-8");
    platform::initFormatSettingsFromLocale();
    EXPECT_EQ(platform::formatSettings().decimalSeparator, QChar(','));
}
