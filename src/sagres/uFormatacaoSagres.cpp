/*
 * Implements the SAGRES field formatters on top of Qt strings and dates and the platform's text
 * and number helpers. Width helpers pad or cut, NormalizaTexto cleans free text through
 * TiraAcentos, and the number helpers build on NormalizaTexto and ZerosAEsquerda. Dates travel as
 * day counts from 1899-12-30: ValorData turns a QDate into a count and dataDoValor turns it back,
 * so each double overload and its QDate overload give the same result. The anonymous namespace
 * holds the accent table, the base day and these conversions.
 */
#include "sagres/uFormatacaoSagres.h"

#include <QDate>

#include <array>
#include <cmath>
#include <string_view>

#include "platform/text.h"

namespace sagres {

namespace {

// One row of accented letters that all share one plain letter.
struct TrocaAcento {
    const char16_t* letras;
    QChar simples;
};

// The first row that holds the character gives its plain letter.
constexpr TrocaAcento kAcentos[] = {
    {u"áâãàäå", u'a'}, {u"ÁÂÃÀÄÅ", u'A'},
    {u"éêèë", u'e'},   {u"ÉÊÈË", u'E'},
    {u"íîìï", u'i'},   {u"ÍÎÌÏ", u'I'},
    {u"óôõòö", u'o'},  {u"ÓÔÕÒÖ", u'O'},
    {u"úûùü", u'u'},   {u"ÚÛÙÜ", u'U'},
    {u"ç", u'c'},      {u"Ç", u'C'},
    {u"ñ", u'n'},      {u"Ñ", u'N'},
    {u"ýÿ", u'y'},     {u"Ý", u'Y'},
};

const QDate& dataBase()
{
    static const QDate base(1899, 12, 30);
    return base;
}

QDate dataDoValor(double value)
{
    // std::trunc drops a time-of-day fraction, so 1.75 is day 1, which is 1899-12-31.
    return dataBase().addDays(static_cast<qint64>(std::trunc(value)));
}

QString semPontos(QString text)
{
    return text.remove(QLatin1Char('.'));
}

} // namespace

QString EspacosADireita(int width, const QString& text)
{
    if (width <= 0)
        return {};
    // With width 5, "ABCDEFG" becomes "ABCDE" and "AB" becomes "AB" followed by three blanks.
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

QString ZerosAEsquerda(const QString& text, int width)
{
    // ("123", 6) gives "000123", while ("1234567", 6) stays seven characters.
    return text.rightJustified(width, QLatin1Char('0'));
}

QString ZerosAEsquerdaCorta(const QString& text, int width)
{
    if (width <= 0)
        return {};
    // ("1234567", 5) keeps the leading "12345", and ("12", 5) gives "00012".
    return text.rightJustified(width, QLatin1Char('0'), true).left(width);
}

QString ZerosADireita(const QString& text, int width)
{
    if (width <= 0)
        return {};
    // ("12", 5) gives "12000".
    return text.leftJustified(width, QLatin1Char('0'), true);
}

QString TiraQuebrasDeLinha(const QString& text)
{
    QString result = text;
    result.remove(QChar(0x0A));
    result.remove(QChar(0x0D));
    return result;
}

QString TiraAcentos(const QString& text)
{
    // Every accented letter of the table lies in U+00C0..U+00FF: one look-up
    // per character, built once from the table.
    static const std::array<char16_t, 0x40> simples = [] {
        std::array<char16_t, 0x40> t{};
        for (const TrocaAcento& troca : kAcentos)
            for (const char16_t letra : std::u16string_view(troca.letras))
                if (letra >= 0xC0 && letra <= 0xFF && t[letra - 0xC0] == 0)
                    t[letra - 0xC0] = troca.simples.unicode();
        return t;
    }();
    QString result = text;
    for (QChar& c : result) {
        const char16_t u = c.unicode();
        // A character in the range with no table entry stays as it is, for example U+00C6 or
        // U+00D7.
        if (u >= 0xC0 && u <= 0xFF && simples[u - 0xC0] != 0)
            c = QChar(simples[u - 0xC0]);
    }
    return result;
}

QString NormalizaTexto(const QString& text)
{
    QString s = text;
    // "O'Brien" becomes "O Brien", and "A/B" becomes "A B".
    for (QChar c : {QChar('\''), QChar('"'), QChar('\\'), QChar('/'), QChar(0x0D)})
        s.replace(c, QLatin1Char(' '));
    for (QChar c : {QChar('-'), QChar('`'), QChar(0x00B4), QChar(0x2013), QChar('_')})
        s.remove(c);
    // Two passes: a run of up to four blanks becomes one.
    s.replace(QStringLiteral("  "), QStringLiteral(" "));
    // Five blanks in a row still come out as two.
    s.replace(QStringLiteral("  "), QStringLiteral(" "));
    // The bullet is removed after the blanks are collapsed, so "A • B" ends up as "A", two blanks,
    // "B".
    s.remove(QChar(0x2022));
    // Accents go first because upperAscii only raises "a" to "z": "ação" becomes "acao" and then
    // "ACAO".
    return platform::trimWin(platform::upperAscii(TiraAcentos(s)));
}

QString NumeroSemPontos(const QString& text, int width)
{
    // NormalizaTexto also drops "-", so "1.234-5" becomes "12345" before padding, and any sign is
    // lost here.
    QString s = NormalizaTexto(semPontos(text));
    s.remove(QLatin1Char(' '));
    return ZerosAEsquerda(s, width);
}

QString NumeroSemPontosComSinal(const QString& text, int width)
{
    const QString s = semPontos(text);
    // A "-" anywhere in the text counts as the sign. ("-1.234", 6) becomes "-" +
    // NumeroSemPontos("-1234", 5), which is "-01234", six characters in total.
    if (s.contains(QLatin1Char('-')))
        return QLatin1Char('-') + NumeroSemPontos(s, width - 1);
    return NumeroSemPontos(s, width);
}

QString ValorFixoTexto(double value, int decimals)
{
    return platform::FormatFixed(value, decimals);
}

double Arredonda(double value, int decimals)
{
    // The value goes out as text and is parsed back, so it equals what the file shows.
    return platform::StrToFloat(ValorFixoTexto(value, decimals));
}

QString DataDDMMAAAA(double date)
{
    // Day 1 gives "31121899".
    const QDate d = dataDoValor(date);
    return QStringLiteral("%1%2%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

QString DataDDMMAAAA(const QDate& date)
{
    // A null date becomes 0 and is written as "30121899".
    return DataDDMMAAAA(ValorData(date));
}

bool DataValida(double date)
{
    // 0 stands for "no date", so the base day itself never counts as valid.
    if (date == 0)
        return false;
    const QDate d = dataDoValor(date);
    return d.isValid() && d.year() >= 1 && d.year() <= 9999;
}

bool DataValida(const QDate& date)
{
    return DataValida(ValorData(date));
}

double ValorData(const QDate& date)
{
    if (!date.isValid())
        return 0;
    return static_cast<double>(dataBase().daysTo(date));
}

int UltimoDiaDoMes(int month, int year)
{
    // A month of 12 or more wraps to January of the next year. (2, 2024) takes 2024-03-01 minus
    // one day, which is 29. (12, 2023) gives 31.
    if (month >= 12) {
        month = 0;
        ++year;
    }
    return QDate(year, month + 1, 1).addDays(-1).day();
}

QString UltimoCaractereMaiusculo(const QString& text)
{
    if (text.isEmpty())
        return {};
    return platform::upperAscii(text.right(1));
}

QString NumeroComDigito(const QString& text)
{
    // An empty text, or one whose last character is a blank, gives an empty result. "12345-X"
    // gives "12345X".
    if (platform::trimWin(text.right(1)).isEmpty())
        return {};
    return SomenteDigitos(text.left(text.size() - 1)) + UltimoCaractereMaiusculo(text);
}

QString AgenciaComDigito(const QString& text)
{
    // The digits before the last "-" are the agency; the first digit after
    // it is the check digit.
    const int traco = text.lastIndexOf(QLatin1Char('-'));
    const QString agencia = SomenteDigitos(traco < 0 ? text : text.left(traco));
    const QString digito = traco < 0 ? QString() : SomenteDigitos(text.mid(traco + 1)).left(1);
    // "1234-5" gives "012345". "123456" has no dash, so the agency is cut to "12345" and "0" is
    // added, giving "123450".
    return ZerosAEsquerdaCorta(agencia, 5) + (digito.isEmpty() ? QStringLiteral("0") : digito);
}

QString IndicadorNatureza(const QString& natureza, const QString& conta,
                          platform::Currency valor)
{
    // The amount's sign decides first. A zero amount falls back to the nature letter, where any
    // letter other than "C" gives "0", and then to the first character of the account: "2.1" gives
    // "1".
    if (valor.raw() < 0)
        return QStringLiteral("1");
    if (valor.raw() > 0)
        return QStringLiteral("0");
    if (!natureza.isEmpty())
        return natureza == QLatin1String("C") ? QStringLiteral("1") : QStringLiteral("0");
    const QChar classe = conta.isEmpty() ? QChar() : conta.at(0);
    if (QStringView(u"1357").contains(classe) && !classe.isNull())
        return QStringLiteral("0");
    if (QStringView(u"2468").contains(classe) && !classe.isNull())
        return QStringLiteral("1");
    return {};
}

} // namespace sagres
