/*
 * Lists of use identifiers, fund-source groups and fund-source codes per state and exercise, all
 * plain values, are built into one table on its first use. From 2022 most lists are "S24" or "C23"
 * with codes removed, and some add codes back. "CODIGO TO 2022 and later" drops 3210 and 3220 from
 * the 28 values of "C23", keeping 26, then adds the 11 values 9010 to 9020, giving 37. A
 * referenced name must be one held by the same array, and lists are read lazily, so asking for a
 * derived list first reads the list it names.
 */
#include "checker/ListasPartes.h"

namespace checker {

namespace {

// Official lists of the use identifier, the fund-source group and the
// fund-source code, by state and exercise. Plain values and ranges; "S24" and
// "C23" are the lists shared by several states from 2022 on.
const DefinicaoLista kListasPartes[] = {
    // Shared.
    {"S24", 88, kValores,
     "500-502 540-544 550-553 569-576 599-605 621-622 631-636 659-662 665 669 700-721 "
     "749-761 799-803 860-862 869 880 898-899"},
    {"S24 without 720-721", 86, kValores, "S24 without 720-721"},
    {"C23", 28, kValores,
     "0 1001-1002 1070 1111 1121-1125 1131-1132 1141 1151 2111 2121-2125 2131-2132 2141 "
     "2151 3110 3120 3210 3220"},
    {"C23 without 3210 3220", 26, kValores, "C23 without 3210 3220"},
    {"0", 1, kValores, "0"},
    {"0 to 4", 5, kValores, "0-4"},
    {"0 to 5", 6, kValores, "0-5"},
    {"0 to 6", 7, kValores, "0-6"},
    {"0 to 6 or 9", 8, kValores, "0-6 9"},
    {"1 to 9", 9, kValores, "1-9"},
    {"1 or 2", 2, kValores, "1-2"},
    {"1, 2 or 9", 3, kValores, "1-2 9"},
    {"1 or 3", 2, kValores, "1 3"},
    {"1, 3 or 9", 3, kValores, "1 3 9"},
    {"1 to 3, 6 or 9", 5, kValores, "1-3 6 9"},

    // Fund-source groups.
    {"GRUPO CE 2022", 71, kValores,
     "500-501 540-544 550-553 569-576 599-603 621-622 631-636 659-661 665 669 700-710 "
     "749-759 761 799-802 860-862 869 880 898-899"},
    {"GRUPO CE 2023", 84, kValores, "S24 without 711 720-721 898"},
    {"GRUPO CE 2024", 85, kValores, "S24 without 704 711 898"},
    {"GRUPO PB 2022", 83, kValores, "S24 without 502 605 662 720-721"},
    {"GRUPO PI 2014 to 2017", 22, kValores, "1-11 901-911"},
    {"GRUPO PI 2018", 34, kValores,
     "1 110 112-120 130 140 190 210 220-221 230 240 290 311-312 390 410 420 910 920 930 "
     "940 950 960 970 980 990"},
    {"GRUPO PI 2019", 44, kValores,
     "1 90 110 112-114 120-125 130 140 190 212-215 220-221 230 240 290 311-312 390 410 "
     "420 430 510 520 530 610 620 630 910 920 930 940 950 970 980 990"},
    {"GRUPO PI 2020", 51, kValores,
     "1 90 112-117 120-125 130 140 190 212-215 220-221 230 240 290 311-312 390 410 420 "
     "430 510 520 530 550 610 620 630 910 920 930 940 950 961-962 971-972 979-980 990"},
    {"GRUPO PI 2021", 54, kValores,
     "as GRUPO PI 2020 without 112-117 120-125 130 with 112-125 129-130"},
    {"GRUPO PI 2022", 81, kValores, "S24 without 502 605 662 720-721 760 803"},
    {"GRUPO TO 2022", 73, kValores, "S24 without 502 604-605 662 711-721"},
    {"GRUPO RR 2014 to 2016", 22, kValores, "1-11 901-911"},
    {"GRUPO RR 2017", 33, kValores, "1-17 901-915 917"},
    {"GRUPO RR 2018", 43, kValores,
     "1 111-121 130 140 190 211-221 230 240 290 311-312 390 410 420 450 910 920 930 940 "
     "950 970 980 990"},
    {"GRUPO RR 2019 to 2020", 55, kValores,
     "1 90 111-115 118-125 130 140 150-152 190 211-215 220 230 240 250 290 311-312 390 "
     "410 420 430 510 520 530 540 550 610 620 630 910 920 930 940 950 971-972 979-980 "
     "990"},
    {"GRUPO RR 2021", 60, kValores,
     "as GRUPO RR 2019 to 2020 without 111-115 118-125 130 with 111-125 129-130 961-962"},
    {"GRUPO RR 2022", 78, kValores, "S24 without 502 605 662 711-714 719-721"},
    {"GRUPO RN 2021", 58, kValores,
     "1 90 111-115 118-125 130 140 150-152 190 211-215 220 230 240 250 290 311-312 390 "
     "410 420 430 510 520 530 540 550 560 610 620 630 910 920 930 940 950 961-962 "
     "971-972 979-980 990"},
    {"GRUPO RN 2022", 79, kValores, "S24 without 502 605 662 712-714 719-721"},
    {"GRUPO MA 2022", 79, kValores, "S24 without 502 605 662 711-714 720-721"},
    {"GRUPO SP 2021 and later", 17, kValores, "1-8 19 91-98"},
    {"GRUPO SP 2018 to 2020", 16, kValores, "1-8 91-98"},
    {"GRUPO SP 2017 and earlier", 14, kValores, "1-7 91-97"},
    {"GRUPO MS 2023", 85, kValores, "S24 without 720-721 757"},
    {"GRUPO MS 2013 and earlier", 41, kValores, "0-5 10 12-31 50-51 70-71 80-82 88-94"},
    {"GRUPO MG 2024 and later", 80, kValores,
     "500-502 540-544 550-553 569-576 599-605 621-622 631-636 659-662 665 669 700-703 "
     "705-712 714-721 749-756 758-759 761 799-802 862 869 898-899"},
    {"GRUPO MG 2023", 79, kValores,
     "as GRUPO MG 2024 and later without 700-703 705-712 714-721 with 700-712 714-719"},
    {"GRUPO MG 2022 and earlier", 16, kValores, "0 10-14 20-25 30-32 40"},

    // Fund-source codes.
    {"CODIGO PB 2021", 61, kValores,
     "1 90 111-115 118-125 130 140 150-152 190 199 211-215 220 230 240 250 290 311-312 "
     "390 410 420 430 450 510 520 530 540 610 620 630 910 920 930 940 950 961-962 "
     "971-972 979-980 990-993"},
    {"CODIGO PB 2020", 58, kValores, "CODIGO PB 2021 without 118-119 199"},
    {"CODIGO PB 2018 to 2019", 37, kValores,
     "1 90 111-115 120-125 130 140 190 211-213 220 230 240 290 311-312 390 410 420 450 "
     "910 920 930 940 950 970 980 990"},
    {"CODIGO RO 2024 and later", 87, kValores, "S24 without 704"},
    {"CODIGO RO 2022", 79, kValores, "S24 without 502 605 662 712-714 719-721"},
    {"CODIGO RO 2020 to 2021", 38, kValores, "0-6 8-33 90-94"},
    {"CODIGO RO 2019", 32, kValores, "0-6 8-17 19-28 90-94"},
    {"CODIGO RO 2018", 32, kValores, "0-26 90-94"},
    {"CODIGO RO 2017", 34, kValores, "0-26 46 81 90-94"},
    {"CODIGO RO 2016", 27, kValores, "0-17 19-22 90-94"},
    {"CODIGO RN 2022", 20, kValores,
     "0 1001-1002 1070 1111 1121-1122 1124 1131 1141 1151 2111 2121-2122 2124 2131 2141 "
     "2151 3110 3120"},
    {"CODIGO ES", 17, kValores,
     "0 1111 1121-1122 1124 1131 1141 1151 2111 2121-2122 2124 2131 2141 2151 3110 "
     "3120"},
    {"CODIGO MA 2018", 25, kValores, "0-3 5 12-19 22-25 29-31 40 90-93"},
    {"CODIGO MA 2019", 29, kValores, "0-5 12-19 22-25 29-33 35 40 90-93"},
    {"CODIGO MA 2020 to 2021", 32, kValores, "0-5 12-19 22-25 29-37 40 90-93"},
    {"CODIGO PA", 65, kValores,
     "0-2 4-6 8-9 11 13 15-17 19 21-22 24 29-33 36-43 45-48 50-68 70-81"},
    {"CODIGO MS 2024 and later", 16, kValores,
     "0 1001-1002 1070 1111 1121 2111 2121 3110 3120 3210 3220 7336 7339 7400 7407"},
    {"CODIGO MS 2023", 17, kValores, "CODIGO MS 2024 and later with 7350"},
    {"CODIGO MS 2013 and earlier", 49, kValores,
     "0 2-17 19-21 23-25 27-29 31-32 36-37 49-53 56-59 61 71-74 501-505"},
    {"CODIGO MS 2019", 56, kValores,
     "0-5 10 12-34 41-44 47-48 50-51 54 60-61 70-71 80-82 84-86 88-94"},
    {"CODIGO MS 2020", 62, kValores,
     "0-5 7 10 12-34 41-44 47-48 50-51 54-55 60-61 65 68 70-71 75-76 80-82 84-86 88-94"},
    {"CODIGO MS 2021 to 2022", 69, kValores,
     "0-5 7 10 12-34 41-44 47-48 50-55 59-66 68 70-71 75-76 80-82 84-86 88-94"},
    {"CODIGO MS 2014 to 2018", 48, kValores,
     "0-5 10 12-31 41-44 47-48 50-51 70-71 80-82 86 88-94"},
    {"CODIGO GO 2023 and later", 72, kValores,
     "0-33 35-44 50-51 58 70-87 90-93 95 98 869"},
    {"CODIGO GO 2022", 70, kValores, "0-33 35-44 50-51 58 70-86 90-93 95 869"},
    {"CODIGO GO 2021", 56, kValores, "0-6 8 10 12-32 50-51 58 70-86 89-94"},
    {"CODIGO GO 2020", 51, kValores, "0-6 8 10 12-32 50-51 58 70-78 80-82 89-94"},
    {"CODIGO GO 2019 and earlier", 48, kValores, "0-6 8 10 12-32 50-51 58 70-78 89-94"},
    {"CODIGO MG 2023 and later", 48, kValores, "0-7 10 12 14-51"},
    {"CODIGO MT 2022", 84, kValores, "S24 without 502 605 720-721"},
    {"CODIGO MT 2020 to 2021", 50, kValores,
     "0-2 12 14-19 21-27 29-37 41-47 50-54 70-72 81-84 90-94"},
    {"CODIGO MT 2019", 43, kValores, "0-2 12 14-19 21-27 29-32 37 41-47 50-54 81-84 90-94"},
    {"CODIGO MT 2018", 38, kValores, "0-2 12 14-19 21-27 29-32 41-44 46-47 50-54 81-82 90-93"},
    {"CODIGO MT 2017", 37, kValores, "0-2 12-19 21-27 29-32 41-44 50-54 81-82 90-93"},
    {"CODIGO MT 2015", 29, kValores, "0-4 12-19 21-24 29-30 41-43 80-81 90-94"},
    {"CODIGO MT 2016", 33, kValores, "0-2 12 14-19 21-27 29-30 41-43 50-54 81 90-94"},
    {"CODIGO MT other years", 34, kValores, "0-2 12-19 21-27 29-30 41-43 50-54 81 90-94"},
    {"CODIGO BA 2020 and later", 39, kValores,
     "0-4 9-10 14-16 18-24 28-30 42 44 50 55 80-86 90-97"},
    {"CODIGO BA 2019 and earlier", 36, kValores,
     "0-4 10 14-16 18-24 28-30 42 44 50 80-86 90-96"},
    {"CODIGO TO 2022 and later", 37, kValores, "C23 without 3210 3220 with 9010-9020"},
};

} // namespace

// Removal and addition run in the order written. "GRUPO PI 2021" takes the 51 values of "GRUPO PI
// 2020" and removes 112-117, 120-125 and 130, which are 13 values, leaving 38. It then adds
// 112-125 and 129-130, which are 16 values, giving 54. So 130 leaves and comes back, while 118,
// 119 and 129, absent before, are new.
const TabelaListas& listasPartes()
{
    // The net change can be small. "GRUPO MG 2023" removes 20 of the 80 values of the 2024 list,
    // leaving 60, then adds 19, giving 79. Only 704 is gained and only 720 and 721 are lost, since
    // 713 was absent from both.
    static const TabelaListas tabela(QList<DefinicaoLista>(std::begin(kListasPartes), std::end(kListasPartes)));
    // "S24 without 720-721" and "C23 without 3210 3220" are names of their own rows, even though
    // they read like references. Their notations remove those codes from S24 and C23, giving 86
    // and 26 values.
    return tabela;
}

} // namespace checker
