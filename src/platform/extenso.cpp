// Amount in words, in Brazilian Portuguese, in reais and centavos.
//
// Rules followed:
// - numbers of one to three digits: "cem" for exactly 100, "cento e ..." for
//   101-199, hundreds, tens and units joined by " e ";
// - 1,000 is "mil" (never "um mil"); larger scales are "milhão/milhões",
//   "bilhão/bilhões", "trilhão/trilhões";
// - scale groups are joined by ", ", except that the last non-zero group is
//   joined by " e " when it is below one hundred or a whole hundred
//   ("mil e cem", "um milhão e cinquenta");
// - "real"/"reais" after the whole part, with "de reais" when the whole part
//   ends in a scale of millions or above with nothing below it
//   ("um milhão de reais");
// - cents follow with " e " ("vinte e um reais e cinquenta centavos"); an
//   amount below one real names only the cents ("um centavo");
// - the words describe the absolute value; zero is "zero reais".

#include <QStringList>

#include <cmath>

#include "platform/format.h"

namespace platform {

namespace {

const char* const kUnits[20] = {
    "", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove",
    "dez", "onze", "doze", "treze", "quatorze", "quinze", "dezesseis", "dezessete",
    "dezoito", "dezenove",
};
const char* const kTens[10] = {
    "", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta", "oitenta", "noventa",
};
const char* const kHundreds[10] = {
    "", "cento", "duzentos", "trezentos", "quatrocentos", "quinhentos", "seiscentos",
    "setecentos", "oitocentos", "novecentos",
};

struct Scale {
    const char* singular;
    const char* plural;
};
// Index 0 is the units group; 1 is the thousands ("mil" has no plural form).
const Scale kScales[5] = {
    {"", ""}, {"mil", "mil"}, {"milhão", "milhões"}, {"bilhão", "bilhões"}, {"trilhão", "trilhões"},
};

QString u8(const char* text) { return QString::fromUtf8(text); }

// 1 to 999 in words.
QString groupInWords(int n)
{
    if (n == 100)
        return QStringLiteral("cem");
    QStringList parts;
    if (n >= 100)
        parts << u8(kHundreds[n / 100]);
    const int rest = n % 100;
    if (rest >= 20) {
        parts << u8(kTens[rest / 10]);
        if (rest % 10)
            parts << u8(kUnits[rest % 10]);
    } else if (rest > 0) {
        parts << u8(kUnits[rest]);
    }
    return parts.join(QStringLiteral(" e "));
}

// A whole number (below 10^15) in words; empty for zero.
QString wholeInWords(qint64 n)
{
    int groups[5] = {0, 0, 0, 0, 0};
    for (int i = 0; i < 5; ++i) {
        groups[i] = int(n % 1000);
        n /= 1000;
    }
    int lowest = -1;
    for (int i = 0; i < 5; ++i) {
        if (groups[i]) {
            lowest = i;
            break;
        }
    }
    QString out;
    for (int i = 4; i >= 0; --i) {
        const int g = groups[i];
        if (!g)
            continue;
        QString words;
        if (i == 1 && g == 1)
            words = u8(kScales[1].singular);
        else if (i == 0)
            words = groupInWords(g);
        else
            words = groupInWords(g) + ' ' + u8(g == 1 ? kScales[i].singular : kScales[i].plural);
        if (!out.isEmpty()) {
            const bool lastGroup = i == lowest;
            out += (lastGroup && (g < 100 || g % 100 == 0)) ? QStringLiteral(" e ") : QStringLiteral(", ");
        }
        out += words;
    }
    return out;
}

} // namespace

QString ValorPorExtenso(double value)
{
    const double cents = RoundHalfAwayFromZero(std::fabs(value) * 100.0, 0);
    if (!std::isfinite(cents) || cents >= 1e17)
        return {};
    const qint64 total = qint64(cents);
    const qint64 reais = total / 100;
    const int centavos = int(total % 100);

    QString out;
    if (reais > 0) {
        out = wholeInWords(reais);
        if (reais >= 1000000 && reais % 1000000 == 0)
            out += QStringLiteral(" de");
        out += reais == 1 ? QStringLiteral(" real") : QStringLiteral(" reais");
    }
    if (centavos > 0) {
        if (!out.isEmpty())
            out += QStringLiteral(" e ");
        out += groupInWords(centavos) + (centavos == 1 ? QStringLiteral(" centavo") : QStringLiteral(" centavos"));
    }
    if (out.isEmpty())
        out = QStringLiteral("zero reais");
    return out;
}

} // namespace platform
