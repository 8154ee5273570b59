/*
 * Checks Piauí SAGRES fund-source combinations against two year-ranged tables: complement to
 * fund-source groups, and fund-source group to application groups. For each check, linhaDe finds
 * the first row whose years cover the exercise and whose key list, parsed once into a cached
 * ListaCodigos, contains the number. Then permite reads that row's text as allowed or refused
 * partners, or accepts any partner. On a refusal, MSG quotes the row's text, or an empty pair of
 * quotes when no row matched.
 */
#include "checker/CombinacoesPI.h"

#include <QRegularExpression>

#include <iterator>
#include <map>

#include "checker/FaixaAnos.h"
#include "platform/format.h"
#include "platform/text.h"

namespace checker {

namespace {

using enum Parceiros;

// Complement -> fund-source groups allowed.
const LinhaCombinacao kComplementos[] = {
    {2020, 2021, "1111 1121", "001, 090, 410, 930, 940, 990"},
    {2020, 2021, "2111 2121", "001, 090, 420, 930, 940, 990"},
    {2021, 2021, "2100", "214, 215"},
    {2020, 2021, "3111", "214, 215, 220, 221, 290"},
    {2020, 2021, "3112", "124, 125, 190, 311, 312, 390, 510, 550, 940, 990"},
    {2020, 2021, "3120", "124, 125, 190, 214, 215, 220, 221, 290, 311, 312, 390, 510, 940, 990"},
    {2020, 2021, "9110", "190"},
    {2020, 2021, "9120", "990"},
    {2020, 2021, "9130", "940"},
    {2020, 2021, "9999", "410,420", Recusados},
    {2022, 2022, "1111 1121", "500, 501, 749, 755, 756, 799, 800, 899"},
    {2022, 2022, "2111 2121", "500, 501, 749, 755, 756, 799, 801, 899"},
    {2022, 2022, "3111", "600, 601, 602, 603, 631 ou 659", Lista, "604"},
    {2022, 2022, "3112", "569, 570, 599, 660, 665, 669, 700, 706, 749, 799 ou 899"},
    {2022, 2022, "3120", "569, 570, 599, 600, 601, 602, 603, 631, 659,660, 665, 669, 700, 749, 799, 899", Lista, "604"},
    {2022, 2022, "9120", "704, 899"},
    {2022, 2022, "9999", "800 e 801", Recusados},
    {2023, kDepois, "1111 1121", "500, 501, 749, 755, 756, 799, 800, 899"},
    {2023, kDepois, "2111 2121", "500, 501, 749, 755, 756, 799, 801, 899"},
    {2023, kDepois, "3120", "569, 570, 599, 600, 601, 602, 603, 604, 631, 659,660, 665, 669, 700, 749, 799, 899"},
    {2023, kDepois, "3220", "571, 576, 599, 621, 632, 659, 661, 665, 669, 701, 749, 799, 899"},
    {2023, kDepois, "7000", "600, 601, 602, 603, 604, 631, 659"},
    {2023, kDepois, "7001", "569, 570, 599, 660, 665, 669, 700, 706, 749, 799, 899"},
    {2023, kDepois, "7002", "571, 576, 599, 621, 632, 659, 701, 710, 749, 799, 899"},
    {2023, kDepois, "7003", "661, 665, 669, 701, 710, 749, 799, 899"},
    {2023, kDepois, "7004", "753"},
    {2023, 2023, "9120", "704"},
    {2024, kDepois, "9120", "704, 705"},
};

// Fund-source group -> application groups allowed.
const LinhaCombinacao kVingrupos[] = {
    {kAntes, 2017, "1 901", "100,120,130,131,200,300,340,400,500"},
    {kAntes, 2017, "2 5 902 905", "110"},
    {kAntes, 2017, "3 903", "110,400,410"},
    {kAntes, 2017, "4 6 904 906", "100"},
    {kAntes, 2017, "7 907", "100,200,300"},
    {kAntes, 2017, "8", "200,210,220,230,240"},
    {kAntes, 2017, "908", "200,210,220"},
    {kAntes, 2017, "9 909", "230,240,250,260,270,280"},
    {kAntes, 2017, "10 910", "300,310,320,330,340"},
    {kAntes, 2017, "11 911", "500,510,520,530"},

    {2018, 2018, "1", "100, 120, 135, 140, 150, 160, 170, 200, 215, 220, 300, 315, 340, 345, 400"},
    {2018, 2018, "110 114", "230, 240, 270 , 280"},
    {2018, 2018, "112", "230, 270"},
    {2018, 2018, "113", "240,280"},
    {2018, 2018, "115-119 130 140", "200"},
    {2018, 2018, "120", "210"},
    {2018, 2018, "190", "200, 230, 240"},
    {2018, 2018, "210 221 230 240 290", "300"},
    {2018, 2018, "220", "310"},
    {2018, 2018, "311 390", "400"},
    {2018, 2018, "312", "410"},
    {2018, 2018, "410", "135,150,540,550"},
    {2018, 2018, "420", "540,560"},
    {2018, 2018, "910", "100, 200, 300, 340, 400"},
    {2018, 2018, "920", "100,115,400"},
    {2018, 2018, "930", "130, 135, 150, 160, 170, 550, 560"},
    {2018, 2018, "940", "110,115"},
    {2018, 2018, "950 960 990", "115,120"},
    {2018, 2018, "970 980", "000"},

    {2019, 2021, "1", "100, 110, 115, 120, 135, 140, 150, 160, 170, 200, 210, 215, 220, 300, 310, 315, 340, 345, 400"},
    {2019, 2019, "90", "100, 110, 115, 120, 135, 140, 150, 160, 170, 210,  310, 400"},
    {2019, 2019, "110 114", "215, 220, 230, 240, 270, 280"},
    {2019, 2019, "112", "230, 270"},
    {2019, 2019, "113", "215,220,240,280"},
    {2019, 2019, "120-124 130 140 212 213 221 230 240 610 920", "115"},
    {2019, 2019, "125 220 312 510 520", "110"},
    {2019, 2019, "190 214 215 290 940", "115,116"},
    {2019, 2019, "311 390", "116,400"},
    {2019, 2019, "410", "135,150,550"},
    {2019, 2019, "420", "560"},
    {2019, 2019, "430", "540"},
    {2019, 2019, "530", "100,115,120"},
    {2019, 2019, "620 630 950", "115,120"},
    {2019, 2019, "910", "100, 200, 215, 220, 300, 315, 340, 345, 400"},
    {2019, 2019, "930", "130, 135, 150, 160, 170, 540, 550, 560"},
    {2019, 2019, "970 980", "000"},
    {2019, 2019, "990", "115,116,120"},

    {2020, 2021, "90", "100, 110, 115, 120, 135, 140, 150, 160, 170, 210, 310, 400"},
    {2020, 2021, "112 114", "230, 270"},
    {2021, 2021, "118", "230, 270"},
    {2020, 2021, "113 115", "215,220,240,280"},
    {2021, 2021, "119", "215,220,240,280"},
    {2020, 2021, "116 117", "215, 220, 230, 240, 270, 280"},
    {2021, 2021, "129", "215, 220, 230, 240, 270, 280"},
    {2020, 2021, "120-124 130 140 190 212-215 221 230 240 290 610 920 940 961 962", "115"},
    {2020, 2021, "125 220 312 510 520", "110"},
    {2020, 2021, "311 390", "400"},
    {2020, 2021, "410", "135,150,550"},
    {2020, 2021, "420", "560"},
    {2020, 2021, "430", "540"},
    {2020, 2021, "530", "100,115,120"},
    {2020, 2021, "550", "100"},
    {2020, 2021, "620 630 950 990", "115,120"},
    {2020, 2021, "910", "100, 200, 215, 220, 300, 315, 340, 345, 400"},
    {2020, 2021, "930", "130, 135, 150, 160, 170, 540, 550, 560"},
    {2020, 2021, "971 972 979 980", "000"},

    {2022, 2022, "500", "120, 1501, 200, 215, 220, 300, 315,999"},
    {2022, 2022, "501", "120, 150, 999"},
    {2022, 2022, "540 541", "215, 220, 230, 999"},
    {2022, 2022, "542", "215, 220, 230 ou 999"},
    {2022, 2022, "543", "215, 220 ou 999"},
    {2022, 2022,
     "544 550-553 569-576 599-604 621 622 631-636 659-661 665 669 700-711 715-717 749 754 757 758 801 802", "999"},
    {2022, 2022, "718", "200, 215, 220, 999"},
    {2022, 2022, "750-753 759 761 799 899", "120,999"},
    {2022, 2022, "755 756 800", "150,999"},
    {2022, 2022, "880", "200, 215, 220, 300, 315 ou 999"},
    {2022, 2022, "860-862 869 898", "", Qualquer},

    {2023, kDepois, "500 502", "120, 150, 200, 215, 220, 300, 315, 999"},
    {2023, kDepois, "501", "120, 150, 999"},
    {2023, kDepois, "540-542", "215, 220, 230, 999"},
    {2023, kDepois, "543", "215, 220, 999"},
    {2023, kDepois,
     "544 550-553 569-576 599-605 621 622 631-636 659-662 665 669 700-717 719 749 754 757 758 801-803", "999"},
    {2023, 2023, "804", "999"},
    {2024, kDepois, "720 721", "999"},
    {2023, kDepois, "718", "200, 215, 220, 999"},
    {2023, kDepois, "750-753 759-761 799 899", "120, 999"},
    {2023, kDepois, "755 756 800", "150, 999"},
    {2023, kDepois, "880", "200, 215, 220, 300, 315, 999"},
    {2023, kDepois, "860-862 869 898", "", Qualquer},
};

// Before this year, complements are not checked at all and every combination passes.
constexpr int kPrimeiroAnoComplementosPI = 2020;
// From kComplementoLivreDesde this complement passes untested. In 2020–2022 it goes through the
// table instead, where its rows refuse the partners they list. For example, in 2021 complement
// 9999 with group 410 is refused, while group 001 passes.
constexpr int kComplementoLivre = 9999;
constexpr int kComplementoLivreDesde = 2023;

const QString kAspas = QStringLiteral("\"");

// Parses a row's key list once and keeps it for later calls. The cache is keyed by the address of
// the chaves text, not by its content.
const ListaCodigos& chaves(const LinhaCombinacao& linha)
{
    static std::map<const char*, ListaCodigos> lidas;
    auto it = lidas.find(linha.chaves);
    if (it == lidas.end())
        it = lidas.emplace(linha.chaves, ListaCodigos(DefinicaoLista{"PI", 0, kValores, linha.chaves})).first;
    return it->second;
}

// Table order matters: the first row whose inclusive years cover ano and whose keys contain chave
// wins. For example, in 2022 group 542 matches the "542" row, whose text is "215, 220, 230 ou
// 999". A number that no row covers gives nullptr, which both validators treat as a refusal.
const LinhaCombinacao* linhaDe(const QList<LinhaCombinacao>& tabela, int ano, qint64 chave)
{
    for (const LinhaCombinacao& linha : tabela)
        if (ano >= linha.de && ano <= linha.ate && chaves(linha).contem(chave))
            return &linha;
    return nullptr;
}

// The text is re-read on every call, and only its digit runs count, so words such as "ou" or "e"
// are ignored. Under Lista, a partner passes if the text or tambem names it. For example, in 2022
// complement 3111 with group 604 is not in "600, 601, 602, 603, 631 ou 659", but tambem "604" lets
// it pass.
bool permite(const LinhaCombinacao& linha, qint64 parceiro)
{
    const QList<qint64> numeros = numerosDoTexto(linha.texto);
    switch (linha.parceiros) {
    case Qualquer:
        return true;
    case Recusados:
        return !numeros.contains(parceiro);
    case Lista:
        break;
    }
    return numeros.contains(parceiro)
        || (linha.tambem && numerosDoTexto(linha.tambem).contains(parceiro));
}

// Trims the text before converting it. The header states the conversion error raised for a value
// that is not a whole number.
int numeroAparado(const QString& texto)
{
    return platform::StrToInt(platform::trimWin(texto));
}

// The quoted list text for the message. With no row it gives just two quote marks.
QString textoDaLinha(const LinhaCombinacao* linha)
{
    return kAspas + (linha ? QString::fromUtf8(linha->texto) : QString()) + kAspas;
}

} // namespace

// Built once, on first use, from the constant array, and returned by reference after that.
const QList<LinhaCombinacao>& combinacoesComplementoPI()
{
    static const QList<LinhaCombinacao> tabela(std::begin(kComplementos), std::end(kComplementos));
    return tabela;
}

const QList<LinhaCombinacao>& combinacoesVingrupoPI()
{
    static const QList<LinhaCombinacao> tabela(std::begin(kVingrupos), std::end(kVingrupos));
    return tabela;
}

// Every maximal run of digits becomes one number. For example, "800 e 801" gives 800 and 801,
// "115-119" would give only 115 and 119, and an empty text gives an empty list.
QList<qint64> numerosDoTexto(const char* texto)
{
    static const QRegularExpression numero(QStringLiteral("\\d+"));
    QList<qint64> result;
    for (auto it = numero.globalMatch(QString::fromUtf8(texto)); it.hasNext();)
        result << it.next().captured().toLongLong();
    return result;
}

// Checks are made in order. A year before 2020 passes. A blank or zero complement passes.
// Complement 9999 from 2023 passes. Otherwise the complement's row must permit the group. For
// example, in 2022 complement "9120" with group "704" passes, while group "500" fails with the
// message listing "704, 899".
bool validaComplFonteSagresPI(const QString& mexer, const QString& FONGRUPO, const QString& FONRO, QString& MSG)
{
    MSG.clear();
    const int ano = platform::StrToInt(mexer);
    if (ano < kPrimeiroAnoComplementosPI)
        return true;
    // The blank test comes first, so a blank complement never reaches the conversion.
    const int complemento = platform::trimWin(FONRO).isEmpty() ? 0 : numeroAparado(FONRO);
    if (complemento == 0 || (complemento == kComplementoLivre && ano >= kComplementoLivreDesde))
        return true;
    const LinhaCombinacao* linha = linhaDe(combinacoesComplementoPI(), ano, complemento);
    if (linha && permite(*linha, numeroAparado(FONGRUPO)))
        return true;
    MSG = QString::fromUtf8("Conforme tabela auxiliar do SAGRES as possíveis combinações corretas para o "
                            "complemento de fonte ")
        + kAspas + FONRO + kAspas + QStringLiteral(" seriam apenas as Fontes ") + textoDaLinha(linha);
    return false;
}

// A blank application group is refused before the year or any number is read. For example, in 2023
// group 860 matches a Qualquer row and passes with any application group. A group that no row
// covers for the year is refused with an empty list in the message.
bool validaVingrupoSagresPI(const QString& mexer, const QString& FONGRUPO, const QString& VINGRUPO, QString& MSG)
{
    MSG.clear();
    if (platform::trimWin(VINGRUPO).isEmpty()) {
        MSG = QStringLiteral("Fonte de recurso ") + kAspas + FONGRUPO + kAspas
            + QString::fromUtf8(" inválido para o SAGRES!");
        return false;
    }
    const int ano = platform::StrToInt(mexer);
    const LinhaCombinacao* linha = linhaDe(combinacoesVingrupoPI(), ano, numeroAparado(FONGRUPO));
    // Testing Qualquer here skips converting VINGRUPO for those rows. Other rows go through
    // permite.
    if (linha && (linha->parceiros == Qualquer || permite(*linha, numeroAparado(VINGRUPO))))
        return true;
    MSG = QString::fromUtf8("Conforme tabela auxiliar do SAGRES as possíveis combinações corretas para a Fonte ")
        + kAspas + FONGRUPO + kAspas + QString::fromUtf8(" seriam apenas os grupos de código de aplicação ")
        + textoDaLinha(linha);
    return false;
}

} // namespace checker
