/*
 * Gives the Maranhão (MA) valid composition codes "use.group.code.detail" for an exercise, and
 * checks and lists a fund source's four fields against them. Each year range has a compact
 * notation, and leComposicoes expands it into the full sorted list. composicoes picks the
 * definition for the year. composicaoValida pads the caller's fields in place and looks up the
 * joined code. composicaoValidaString lists the matching codes five to a line. Any other state
 * gets an empty list and always passes.
 */
#include "checker/ComposicoesMA.h"

#include <QRegularExpression>

#include <iterator>
#include <limits>
#include <stdexcept>

#include "platform/format.h"

namespace checker {

namespace {

// The only state with composition lists.
const char* const kEstado = "MA";

// The notation is groups separated by ';'. Each group is "prefixes: details", where a detail is a
// single value or a "from-to" range, and every prefix combines with every detail.
const DefinicaoComposicoes kComposicoes[] = {
    {2018, 2018, 56,
     "0.1.00 0.1.01 0.1.02: 000000; 0.1.05: 000015 000016; 0.1.14: 000008-000014; "
     "0.1.15: 000049-000053; 0.1.16 0.1.17 0.1.18 0.1.19: 000000; "
     "0.1.22 0.1.23 0.1.24 0.1.25: 000054-000057; 0.1.29 0.1.30 0.1.31 0.1.40: 000000; "
     "0.1.90: 000021-000024; 0.1.91: 000025-000028; "
     "0.1.92 0.1.93 0.2.03 0.2.12 0.2.13 0.2.92 0.2.93: 000000"},
    {2019, 2019, 57,
     "0.1.00 0.1.01 0.1.02: 000000; 0.1.05: 000015 000016; 0.1.14: 000001 000002; "
     "0.1.15: 000049-000053; 0.1.16 0.1.17 0.1.18 0.1.19: 000000; "
     "0.1.22 0.1.23 0.1.24 0.1.25: 000054-000057; 0.1.29 0.1.30 0.1.31 0.1.40: 000000; "
     "0.1.90: 000021-000024; 0.1.91: 000025-000028; "
     "0.1.92 0.1.93 0.2.03 0.2.12 0.2.13 0.2.92 0.2.93: 000000; "
     "0.1.32: 000000; 0.1.35: 000000 000001 000099; 0.2.00 0.2.04: 000000"},
    {2020, std::numeric_limits<int>::max(), 73,
     "0.1.00: 100000000; 0.1.01: 101000000; 0.1.02: 102000000; 0.1.05: 105000015 105000016; "
     "0.1.14: 114000001-114000004; 0.1.15: 115000049-115000059; 0.1.16: 116000000; "
     "0.1.17: 117000000; 0.1.18: 118000000; 0.1.19: 119000000; 0.1.22: 122000054-122000057; "
     "0.1.23: 123000054-123000057; 0.1.24: 124000054-124000057; 0.1.25: 125000054-125000057; "
     "0.1.29: 129000000 129000001; 0.1.30: 130000000; 0.1.31: 131000000; "
     "0.1.32: 132000000 132000001; 0.1.33: 133000000; 0.1.34: 134000000; "
     "0.1.35: 135000000 135000001 135000099; 0.1.36: 136000002; 0.1.37: 137000000; "
     "0.1.40: 140000000; 0.1.90: 190000021-190000024; 0.1.91: 191000025-191000028; "
     "0.1.92: 192000000; 0.1.93: 193000000; 0.2.00: 200000000; 0.2.03: 203000000; "
     "0.2.04: 204000000; 0.2.12: 212000000; 0.2.13: 213000000; 0.2.24: 224000054 224000055; "
     "0.2.92: 292000000; 0.2.93: 293000000"},
};

// Widths of the four parts; the detail is longer from 2020.
struct Larguras {
    int de;
    int ate;
    // The detail is padded to this width. Years covered by no row here, 2021 onward included, skip
    // the check and pass.
    int detalhe;
};
const Larguras kLarguras[] = {{2018, 2019, 6}, {2020, 2020, 9}};

// "000008-000014" gives every detail of the range at the width written.
QStringList detalhes(const QString& texto)
{
    QStringList result;
    for (const QString& item : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList limites = item.split(QLatin1Char('-'));
        const qint64 de = limites.first().toLongLong();
        const qint64 ate = limites.last().toLongLong();
        // A single value splits into one part, so first and last are the same. More than one dash,
        // or an upper bound below the lower, throws.
        if (limites.size() > 2 || ate < de)
            throw std::logic_error("composition list: bad range " + item.toStdString());
        for (qint64 d = de; d <= ate; ++d)
            result << QStringLiteral("%1").arg(d, int(limites.first().size()), 10, QLatin1Char('0'));
    }
    return result;
}

// Pads with leading zeros in place, so the caller's string changes too. A longer text is never
// cut.
QString& completaZeros(QString& texto, int largura)
{
    while (texto.size() < largura)
        texto.prepend(QLatin1Char('0'));
    return texto;
}

} // namespace

const QList<DefinicaoComposicoes>& definicoesComposicoes()
{
    static const QList<DefinicaoComposicoes> definicoes(std::begin(kComposicoes), std::end(kComposicoes));
    return definicoes;
}

// Joins each prefix with each detail. For example, "0.1.05: 000015 000016" gives "0.1.05.000015"
// and "0.1.05.000016". A group without exactly one ':' throws, and that includes an empty group
// left by a trailing ';'. The result is sorted with duplicates removed.
QStringList leComposicoes(const DefinicaoComposicoes& definicao)
{
    QStringList result;
    for (const QString& grupo : QString::fromUtf8(definicao.notacao).split(QLatin1Char(';'))) {
        const QStringList partes = grupo.split(QLatin1Char(':'));
        if (partes.size() != 2)
            throw std::logic_error("composition list: bad group " + grupo.toStdString());
        const QStringList finais = detalhes(partes[1]);
        for (const QString& prefixo : partes[0].split(QLatin1Char(' '), Qt::SkipEmptyParts))
            for (const QString& detalhe : finais)
                result << prefixo + QLatin1Char('.') + detalhe;
    }
    result.sort();
    result.removeDuplicates();
    return result;
}

// The first definition whose inclusive years cover the exercise is expanded afresh on every call.
// A year that none covers gives an empty list.
QStringList composicoes(const QString& uf, const QString& mexer)
{
    if (uf != QLatin1String(kEstado))
        return {};
    const int ano = platform::StrToInt(mexer);
    for (const DefinicaoComposicoes& d : kComposicoes)
        if (ano >= d.de && ano <= d.ate)
            return leComposicoes(d);
    return {};
}

// An empty Desdobro matches every code; otherwise it is a substring test. contador counts every
// code of the full list, matched or not, and a '\r' goes before a shown code once it has reached
// five.
QString composicaoValidaString(const QString& uf, const QString& mexer, const QString& Desdobro)
{
    constexpr int kPorLinha = 5;
    QString texto;
    int contador = 0;
    for (const QString& item : composicoes(uf, mexer)) {
        if (Desdobro.isEmpty() || item.contains(Desdobro)) {
            if (contador >= kPorLinha) {
                texto += QLatin1Char('\r');
                contador = 0;
            }
            texto += item + QStringLiteral("  ");
        }
        ++contador;
    }
    return texto;
}

// Joins the padded fields with dots. For example, in 2019 fields "0", "1", "5" and "15" become
// "0.1.05.000015", which is in the list, so the result is true. In 2020 the detail must fill nine
// digits, as in "0.1.05.105000015".
bool composicaoValida(const QString& uf, const QString& mexer, QString& Foniduso, QString& FONGRUPO,
                      QString& Foncodigo, QString& FONRO)
{
    if (uf != QLatin1String(kEstado))
        return true;
    const int ano = platform::StrToInt(mexer);
    for (const Larguras& l : kLarguras) {
        if (ano < l.de || ano > l.ate)
            continue;
        const QString composicao = completaZeros(Foniduso, 1) + QLatin1Char('.') + completaZeros(FONGRUPO, 1)
            + QLatin1Char('.') + completaZeros(Foncodigo, 2) + QLatin1Char('.') + completaZeros(FONRO, l.detalhe);
        return composicoes(uf, mexer).contains(composicao);
    }
    return true;
}

} // namespace checker
