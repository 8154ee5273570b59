/*
 * The treasury's code lists per exercise are declared here, and a year is mapped to the list in
 * force; each list is read from the shared table only when a year first needs it. Up to 2021 a
 * code joins a use digit, a source and a four-digit complement. From 2022 a code is only a digit
 * and a source, and each source appears under digits 1, 2 and 9. So "STN 2022" holds 79 × 3 = 237
 * codes, 2023 adds 7 × 3 for 258, and 2024 adds 2 × 3 for 264.
 */
#include "checker/ListasStn.h"

#include <climits>
#include <iterator>

namespace checker {

namespace {

// Per exercise, the same sources (and complements, up to 2021) under each
// use digit. From 2022 the codes carry no complement.
const DefinicaoLista kListasStn[] = {
    {"STN 2019", 184, kOitoDigitos,
     "first digit 1 or 2 (92 pairs): 001 090 111-115 120-125 130 140 150-152 190 211-215 "
     "220 230 240 250 290 311 312 390 430 450 510 520 530 540 610 620 630 910 920 930 "
     "940 950 971 972 979 980 990 116-117 (0000, 0040, 0060) 410 (0000, 0111, 0121, "
     "0131, 0211-0215, 0221, 0222, 0231, 0232, 0390, 0511, 0611, 0621) 420 (0000, 0111, "
     "0121, 0131, 0211-0215, 0221, 0223, 0231, 0232, 0390, 0391, 0511, 0611, 0621)"},
    {"STN 2020", 130, kOitoDigitos,
     "first digit 1 or 2 (65 pairs): 001 090 111-115 120-125 130 140 150-152 190 211-213 "
     "220 230 240 250 290 311 312 390 410 420 430 450 510 520 530 540 550 560 610 620 "
     "630 910 920 930 940 950 961 962 971 972 979 980 990 116-117 (0000, 0040, 0060) "
     "214-215 (0000, 2100)"},
    {"STN 2021", 142, kOitoDigitos,
     "as STN 2020 with first digit 1 or 2 (6 pairs): 118 119 460 129 (0000, 0040, 0060)"},
    {"STN 2022", 237, kQuatroDigitos,
     "first digit 1, 2 or 9 (79 sources): 500 501 540-544 550-553 569-576 599-604 621 "
     "622 631-636 659-661 665 669 700-711 715-718 749-761 799-803 860-862 869 880 898 "
     "899"},
    {"STN 2023", 258, kQuatroDigitos,
     "as STN 2022 with first digit 1, 2 or 9 (7 sources): 502 605 662 712-714 719"},
    {"STN 2024 and later", 264, kQuatroDigitos,
     "as STN 2023 with first digit 1, 2 or 9 (2 sources): 720 721"},
    {"COMPLEMENTOS 2020 to 2021", 22, kValores,
     "1111 1121-1125 1131 1132 1141 1151 2111 2121-2125 2131 2132 2141 2151 3110 3120"},
    {"COMPLEMENTOS 2022", 25, kValores, "as COMPLEMENTOS 2020 to 2021 with 1001 1002 1070"},
    {"COMPLEMENTOS 2023 and later", 27, kValores, "as COMPLEMENTOS 2022 with 3210 3220"},
};

// An inclusive span of exercises and the name of the list in force for it.
struct ListaDoAno {
    int de;
    int ate;
    const char* nome;
};

const ListaDoAno kCodigosPorAno[] = {
    {2019, 2019, "STN 2019"},
    {2020, 2020, "STN 2020"},
    {2021, 2021, "STN 2021"},
    {2022, 2022, "STN 2022"},
    {2023, 2023, "STN 2023"},
    {2024, INT_MAX, "STN 2024 and later"},
};

const ListaDoAno kComplementosPorAno[] = {
    {2020, 2021, "COMPLEMENTOS 2020 to 2021"},
    {2022, 2022, "COMPLEMENTOS 2022"},
    {2023, INT_MAX, "COMPLEMENTOS 2023 and later"},
};

// Spans are tried in order and the first that holds the year wins. A year before every span, such
// as 2018 for codes or 2019 for complements, yields nullptr. Any year from 2024 on falls in the
// last span, whose end is INT_MAX.
template <std::size_t N>
const ListaCodigos* doAno(const ListaDoAno (&tabela)[N], int ano)
{
    for (const ListaDoAno& l : tabela)
        if (ano >= l.de && ano <= l.ate)
            return &listasStn().lista(QString::fromUtf8(l.nome));
    return nullptr;
}

} // namespace

const TabelaListas& listasStn()
{
    static const TabelaListas tabela(QList<DefinicaoLista>(std::begin(kListasStn), std::end(kListasStn)));
    return tabela;
}

const ListaCodigos* codigosStn(int ano)
{
    return doAno(kCodigosPorAno, ano);
}

const ListaCodigos* complementosStn(int ano)
{
    return doAno(kComplementosPorAno, ano);
}

QString escreveCodigoStn(qint64 codigo)
{
    // Eight-digit codes are told apart by size. 11160040 splits into 1116 and complement 40,
    // written "1.116.0040". A smaller code such as 9500 is written "9.500" with no complement.
    const bool comComplemento = codigo >= 10000000;
    const qint64 fonte = comComplemento ? codigo / 10000 : codigo;
    QString texto = QStringLiteral("%1.%2").arg(fonte / 1000).arg(fonte % 1000, 3, 10, QLatin1Char('0'));
    if (comComplemento)
        texto += QStringLiteral(".%1").arg(codigo % 10000, 4, 10, QLatin1Char('0'));
    return texto;
}

} // namespace checker
