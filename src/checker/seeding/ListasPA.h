/*
 * Supplies the ECONTAS detail lists for 2018 to 2023 as strings of three-digit sources, ranges and
 * parenthesized four-digit complements. It also holds texts for some eight-digit codes and COUNT
 * queries on FONRO. Each year from 2020 has a probe counting one code its own lists produce:
 * 99999999 from kFinal2020, and 29400002, 28990000 and 25000000 from the previous-years tails.
 * From 2021, period 1 and period 2 each have a tail list of their own.
 */
#pragma once
// Pará (ECONTAS): fund-source details by year. From 2020 a code is the period
// digit (1 current year, 2 previous years), a three-digit source and a
// four-digit complement; a source written alone has the complement 0000.

namespace checker::seeding::pa {

// 2018: "1" + source, then "2" + source + "2017", for each source in order.
inline constexpr const char* kFontes2018 =
    "001 111-121 130 140 190 211-221 230 240 290 311 312 390 410 420 450 910 920 930 940 950 970 980 990";

// Example: 001 under period 1 gives 10010000, the code kTextos2020 names. 116 (0000, 0060, 0040)
// gives 11160000, 11160060 and 11160040.
inline constexpr const char* kCaudas2020 =
    "001 090 111-115 116 (0000, 0060, 0040) 117 (0000, 0060, 0040) 118 120-125 130 140 150-153 190 "
    "211-215 220 230 240 250 290 311 312 390 410 (0000, 0131, 0231) 420 (0000, 0131, 0231) 430 450 "
    "510 520 530 540 550 560 570 580 590 610 620 630 910 920 930 940 950 961 962 971 972 979 980 990";
// Whole eight-digit codes rather than tails; 99999999 is the code kConta2020 counts and
// kTextos2020 labels "Inválido!".
inline constexpr const char* kFinal2020 =
    "11111111 11111121 11112111 11112121 11113110 11113120 99999999";

// Here 001 carries 23 complements, while kCaudas2021Anteriores gives 001 none.
inline constexpr const char* kCaudas2021Corrente =
    "001 (0000, 1111, 1121, 1122, 1123, 1124, 1125, 1131, 1132, 1141, 1151, 2111, 2121, 2122, 2123, "
    "2124, 2125, 2131, 2132, 2141, 2151, 3110, 3120) 090 111-115 116 (0000, 0040, 0060) "
    "117 (0000, 0040, 0060) 118 (0000, 0001, 0002) 119-125 129 (0000, 0040, 0060) 130 140 150-153 "
    "190 211-213 214 (0000, 2100) 215 220 230 240 250 290 311 312 390 410 420 430 450 460 510 520 "
    "530 540 550 560 570 (0000, 0001, 0002, 0003) 580 590 610 620 630 910 920 930 "
    "940 (0000, 0001, 0002) 950 961 962 971 972 979 980 990";
// Under period 2, 940 (0000, 0001, 0002) gives 29400002, the code kConta2021 counts. Unlike the
// period 1 list, 215 here takes 0000 and 2100.
inline constexpr const char* kCaudas2021Anteriores =
    "001 090 111-115 116 (0000, 0040, 0060) 117 (0000, 0040, 0060) 118 (0000, 0001, 0002) 119-125 "
    "129 (0000, 0040, 0060) 130 140 150-153 190 211-213 214 (0000, 2100) 215 (0000, 2100) 220 230 "
    "240 250 290 311 312 390 410 420 430 450 460 510 520 530 540 550 560 "
    "570 (0000, 0001, 0002, 0003) 580 590 610 620 630 910 920 930 940 (0000, 0001, 0002) 950 961 "
    "962 971 972 979 980 990";

// 500 with 0000 under period 1 gives 15000000, which kTextos2022 names; 899 alone under period 2
// gives 28990000, the kConta2022 code.
inline constexpr const char* kCaudas2022Corrente =
    "500 (0000, 1001, 1002, 3110, 3120) 501 (0000, 3110, 3120) 540 (0000, 1070, 1080) "
    "541 (0000, 1070) 542 (0000, 1070) 543 (0000, 1070) 544 550-553 569-576 599-603 621 622 "
    "631-636 659-661 665 669 700-710 749 (0000, 0010, 0020, 0030, 0040, 0050, 0060) 750 "
    "751 (0000, 0010) 752-761 799 800 (0000, 1111, 1121) 801 (0000, 2111, 2121) 802 803 860-862 "
    "869 880 898 899";
// Under 2 the same tails without 25000000.
inline constexpr const char* kCaudas2022Anteriores =
    "500 (1001, 1002, 3110, 3120) 501 (0000, 3110, 3120) 540 (0000, 1070, 1080) "
    "541 (0000, 1070) 542 (0000, 1070) 543 (0000, 1070) 544 550-553 569-576 599-603 621 622 "
    "631-636 659-661 665 669 700-710 749 (0000, 0010, 0020, 0030, 0040, 0050, 0060) 750 "
    "751 (0000, 0010) 752-761 799 800 (0000, 1111, 1121) 801 (0000, 2111, 2121) 802 803 860-862 "
    "869 880 898 899";

// 700 and 701 take complements here that kCaudas2023Anteriores leaves out, and the range ends at
// 603 where that list reaches 604.
inline constexpr const char* kCaudas2023Corrente =
    "500 (0000, 1001, 1002, 3210, 3220) 501 (0000, 3210, 3220) 502 540 (0000, 1070, 1080) "
    "541 (0000, 1070) 542 (0000, 1070) 543 (0000, 1070) 544 550-553 569-576 599-603 621 622 "
    "631-636 659-662 665 669 700 (0000, 3210, 3220, 3230) 701 (0000, 3210, 3220) 702-719 "
    "749 (0000, 1010, 1020, 1040, 1050, 1060) 750 751 (0000, 1090) 752-761 799 "
    "800 (0000, 1111, 1121) 801 (0000, 2111, 2121) 802 803 860-862 869 880 898 899";
// 500 (0000, ...) under period 2 gives 25000000, the code kConta2023 counts. kCaudas2022Anteriores
// has no 0000 for 500, so that count tells the two years' lists apart.
inline constexpr const char* kCaudas2023Anteriores =
    "500 (0000, 1001, 1002, 3210, 3220) 501 (0000, 3210, 3220) 502 540 (0000, 1070, 1080) "
    "541 (0000, 1070) 542 (0000, 1070) 543 (0000, 1070) 544 550-553 569-576 599-604 621 622 "
    "631-636 659-662 665 669 700-719 749 (0000, 1010, 1020, 1040, 1050, 1060) 750 "
    "751 (0000, 1090) 752-761 799 800 (0000, 1111, 1121) 801 (0000, 2111, 2121) 802 803 860-862 "
    "869 880 898 899";

struct Texto {
    const char* codigo;
    const char* texto;
};
// Quoted texts of the lists (2018's previous-year rows take " - Exerc.Ant.").
inline constexpr Texto kTextos2018[] = {{"1001", "Recursos Ordinários"},
                                        {"20012017", "Recursos Ordinários - Exerc.Ant."}};
inline constexpr Texto kTextos2020[] = {{"10010000", "Recursos Ordinários"}, {"99999999", "Inválido!"}};
inline constexpr Texto kTextos2021[] = {{"10010000", "Recursos Ordinários"}};
inline constexpr Texto kTextos2022[] = {{"15000000", "Recursos não vinculados de Impostos"},
                                        {"28990000", "Outros Recursos Vinculados"}};
// 15000000 and 25000000 differ only in the capital V of "Vinculados".
inline constexpr Texto kTextos2023[] = {{"15000000", "Recursos não vinculados de Impostos"},
                                        {"25000000", "Recursos não Vinculados de Impostos"},
                                        {"28990000", "Outros Recursos Vinculados"}};

// Counts every FONRO row, with no code filter.
inline constexpr const char* kConta2018 = "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO ";
// Counts rows whose FONRO is 99999999, the last entry of kFinal2020.
inline constexpr const char* kConta2020 =
    "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO = 99999999";
inline constexpr const char* kConta2021 =
    "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO = 29400002";
inline constexpr const char* kConta2022 =
    "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO = 28990000";
inline constexpr const char* kConta2023 =
    "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO = 25000000";
inline constexpr const char* kAtualizada2018 =
    "TABELA DE FONTE DE RECURSO FOI ATUALIZADA DE ACORDO COM O ECONTAS!";

} // namespace checker::seeding::pa
