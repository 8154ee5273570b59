/*
 * Checks the platform's text helpers one function at a time, each against a table of inputs and
 * expected results: Windows-1252 encoding and decoding with '?' for what the code page lacks, case
 * changes and comparison limited to ASCII letters, trims that drop everything up to blank,
 * control-character tests and replacement, an SQL LIKE matcher, and the error classes with their
 * messages, codes and rebuilt Firebird status lines. A new case is one more row in the table of
 * its test.
 */
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/text.h"

TEST(Win1252, EncodesOneBytePerCharacter)
{
    struct Case {
        const char* text;   // UTF-8 source
        QByteArray bytes;
    };
    // Each UTF-16 unit the code page lacks becomes one '?', so the emoji, a surrogate pair, gives
    // two.
    const Case cases[] = {
        {"ç", QByteArray("\xE7")},
        {"–", QByteArray("\x96")},
        {"€", QByteArray("\x80")},
        {"Nº", QByteArray("N\xBA")},
        {"São João – Nº 5", QByteArray("S\xE3o Jo\xE3o \x96 N\xBA 5")},
        {"→", QByteArray("?")},
        {"a→b", QByteArray("a?b")},
        {"ĉ", QByteArray("?")},          // outside the code page, no best fit
        {"\xC2\x81", QByteArray("?")},    // U+0081, a control the code page lacks
        {"😀", QByteArray("??")},         // two UTF-16 units
        {"", QByteArray()},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(platform::toWin1252(text), c.bytes) << c.text;
    }
}

TEST(Win1252, DecodesAndTellsWhatFits)
{
    EXPECT_EQ(platform::fromWin1252(QByteArray("S\xE3o \x96 \x80 N\xBA \x93x\x94")),
              QString::fromUtf8("São – € Nº “x”"));
    EXPECT_EQ(platform::fromWin1252(QByteArray("\x81")), QString(QChar(0xFFFD)));
    EXPECT_TRUE(platform::fitsWin1252(QString::fromUtf8("Atenção – € Nº")));
    EXPECT_FALSE(platform::fitsWin1252(QString::fromUtf8("a → b")));

    // Round trip of every byte: the five undefined bytes decode to U+FFFD and encode back as '?',
    // so they are put back before comparing; every other byte must return unchanged.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString decoded = platform::fromWin1252(all);
    QByteArray back = platform::toWin1252(decoded);
    for (const int undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        back[undefined] = char(undefined);
    EXPECT_EQ(back, all);
}

TEST(AsciiCase, OnlyPlainLettersChange)
{
    // Only a-z and A-Z change; accented letters and ß stay as they are.
    EXPECT_EQ(platform::upperAscii(QString::fromUtf8("ação São ß x")), QString::fromUtf8("AçãO SãO ß X"));
    EXPECT_EQ(platform::lowerAscii(QString::fromUtf8("AÇÃO ZUNK")), QString::fromUtf8("aÇÃo zunk"));
    EXPECT_TRUE(platform::sameText("Zunk.ini", "ZUNK.INI"));
    // The comparison ignores case only for ASCII letters, and a longer text does not match a
    // shorter one.
    EXPECT_FALSE(platform::sameText(QString::fromUtf8("ação"), QString::fromUtf8("AÇÃO")));
    EXPECT_FALSE(platform::sameText("abc", "abcd"));
}

TEST(WindowsTrim, RemovesEverythingUpToBlank)
{
    // Blanks and controls at both ends go; the no-break space U+00A0 is above blank, so it stays,
    // as does the blank inside.
    const QString text = QString("\t\r\n \x01") + QString::fromUtf8("a b\u00A0") + QString(" \x1F\n");
    EXPECT_EQ(platform::trimWin(text), QString::fromUtf8("a b\u00A0"));
    EXPECT_EQ(platform::trimLeftWin(text), QString::fromUtf8("a b\u00A0") + QString(" \x1F\n"));
    EXPECT_EQ(platform::trimRightWin(text), QString("\t\r\n \x01") + QString::fromUtf8("a b\u00A0"));
    EXPECT_EQ(platform::trimWin("   "), "");
}

// The control characters no written record, cell or file name holds: C0,
// DEL and C1, and nothing else (a no-break blank, the euro sign, letters).
TEST(ControlChars, C0DelAndC1AndNothingElse)
{
    for (const char16_t c : {u'\x00', u'\t', u'\n', u'\r', u'\x1B', u'\x01', u'\x1F', u'\x7F', u'\x80', u'\x85',
                             u'\x9F'})
        EXPECT_TRUE(platform::isControlChar(QChar(c))) << int(c);
    for (const char16_t c : {u' ', u'~', u'\xA0', u'\xE9', u'\x20AC', u'\x2028', u'\xFEFF'})
        EXPECT_FALSE(platform::isControlChar(QChar(c))) << int(c);
    // Each control becomes one replacement, so length is kept: ESC, DEL and U+0085 give three
    // blanks and CR LF two.
    const QString texto = QStringLiteral("a\tb\x1B") + QChar(0x7F) + QChar(0x85) + QString::fromUtf8("é\r\nc");
    EXPECT_EQ(platform::replaceControlChars(texto), QString::fromUtf8("a b   é  c"));
    EXPECT_EQ(platform::replaceControlChars(texto, QLatin1Char('_')), QString::fromUtf8("a_b___é__c"));
}

// Case counts, % takes any run including none, _ exactly one character, trailing blanks are not
// padded, and an empty pattern matches only the empty text.
TEST(SqlLike, AnswersAsTheDatabaseDoes)
{
    const struct {
        const char* text;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"221101", "221%", true},     {"22", "221%", false},        {"221101", "221101", true},
        {"221101 ", "221101", false}, {"221101", "2211", false},    {"1210.29.07.00", "1210.29.07%", true},
        {"abc", "a_c", true},         {"ac", "a_c", false},         {"abcabd", "%abd", true},
        {"abcab", "%a%b%", true},     {"ABC", "abc", false},        {"", "%", true},
        {"", "", true},               {"x", "", false},             {"aXb", "a%b", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::sqlLike(QString::fromLatin1(c.text), QString::fromLatin1(c.pattern)), c.matches)
            << c.text << " LIKE " << c.pattern;
}

TEST(Errors, KindsAndMessages)
{
    // The error keeps the message, code and native code as given, and what() returns the same
    // message.
    const platform::DatabaseError db("violation", -803, "335544665");
    EXPECT_EQ(db.message(), "violation");
    EXPECT_EQ(db.errorCode(), -803);
    EXPECT_EQ(db.nativeCode(), "335544665");
    EXPECT_EQ(db.className(), "TDBXError");
    EXPECT_STREQ(db.what(), "violation");
    // Each error class reports its own class name.
    EXPECT_EQ(platform::ConversionError("x").className(), "EConvertError");
    EXPECT_EQ(platform::DatasetError("Key violation").className(), "EDatabaseError");
    EXPECT_EQ(platform::Abort().className(), "EAbort");
    const platform::Error accented(QString::fromUtf8("Não é possível"));
    EXPECT_EQ(accented.message(), QString::fromUtf8("Não é possível"));
}

// Each " - " between status lines becomes a line feed; a message with none is left as it is.
TEST(Errors, FirebirdStatusLinesGetTheirLineFeedsBack)
{
    struct Case {
        const char* joined;
        const char* rebuilt;
    };
    const Case cases[] = {
        {"violation of PRIMARY or UNIQUE KEY constraint \"PK_X\" on table \"T\" - "
         "Problematic key value is (\"ID\" = 1)",
         "violation of PRIMARY or UNIQUE KEY constraint \"PK_X\" on table \"T\"\n"
         "Problematic key value is (\"ID\" = 1)"},
        {"Dynamic SQL Error - SQL error code = -206 - Column unknown - NOMEX - At line 1, column 8",
         "Dynamic SQL Error\nSQL error code = -206\nColumn unknown\nNOMEX\nAt line 1, column 8"},
        {"violation of FOREIGN KEY constraint \"FK_ITEM_PEDIDO\" on table \"ITEM\" - "
         "Foreign key reference target does not exist",
         "violation of FOREIGN KEY constraint \"FK_ITEM_PEDIDO\" on table \"ITEM\"\n"
         "Foreign key reference target does not exist"},
        {"deadlock", "deadlock"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::rebuildFirebirdLines(QString::fromUtf8(c.joined)), QString::fromUtf8(c.rebuilt));
}
