/*
 * Two static arrays of list definitions are turned into two tables, each built on its first call:
 * one for function and subfunction codes, one for application groups and codes per state and
 * exercise. Every list holds plain values. Many lists are written from an earlier list of the same
 * array, and changes apply left to right. For example, "F1" is "F" without 601-604, so the 115
 * values of "F" lose four, leaving the 111 that "F1" declares. "PI 2019 to 2021" takes the 29
 * values of "PI 2018", adds 116, 118, 119 and 129 to reach 33, then drops 410, leaving 32.
 */
#include "checker/ListasAplicacao.h"

#include <iterator>

namespace checker {

namespace {

// Function codes and subfunction lists ("F" is the full list).
const DefinicaoLista kListasFuncao[] = {
    {"FUNCOES", 29, kValores, "1-28 99"},
    {"FUNCOES MT", 30, kValores, "1-28 77 99"},
    {"F", 115, kValores,
     "031 032 061 062 091 092 121-131 151-153 181-183 211 212 241-244 271-274 301-306 "
     "331-334 361-368 391 392 421-423 451-453 481 482 511 512 541-545 571-573 601-609 631 "
     "632 661-665 691-695 721 722 751-754 781-785 811-813 841-847 997 999"},
    {"F1", 111, kValores, "F without 601-604"},
    {"F2", 110, kValores, "F without 601-604 847"},
    {"F3", 113, kValores, "F without 602 603"},
    {"F4", 113, kValores, "F without 603 604"},
    {"F5", 113, kValores, "F without 847 997"},
    {"F6", 114, kValores, "F without 368 847 with 779"},
    {"F7", 113, kValores, "F without 608 609 847 with 779"},
    {"F8", 112, kValores, "F without 608 609 847"},
    {"F9", 114, kValores, "F without 847"},
    {"F10", 110, kValores, "F without 368 601-604"},
};

// Application groups accepted per state and exercise, the SP groups open to
// any code, and the groups and codes of the ES and RN pair rules.
const DefinicaoLista kListasAplicacao[] = {
    {"PI list A", 27, kValores,
     "0 100 110 120 130 131 200 210 220 230 240 250 260 270 280 300 310 320 330 340 400 410 "
     "420 500 510 520 530"},
    {"PI 2016", 26, kValores, "as PI list A without 250"},
    {"PI 2018", 29, kValores,
     "0 100 110 115 120 130 135 140 150 160 170 200 210 215 220 230 240 270 280 300 310 315 "
     "340 345 400 410 540 550 560"},
    {"PI 2019 to 2021", 32, kValores, "as PI 2018 with 116 118 119 129 without 410"},
    {"PI 2022 and later", 10, kValores, "0 120 150 200 215 220 230 300 315 999"},
    {"RR 2022 and later", 42, kValores,
     "100 110 115-120 130 131 135 140 150 160 170 200 210 215 220 230 240 250 260 270 280 "
     "300 310 315 320 330 340 345 400 410 420 500 510 520 530 540 550 560"},
    {"RN 2019", 54, kValores,
     "1 90 111-117 120-125 130 140 150-152 190 211-215 220 230 240 250 290 311 312 390 410 "
     "420 430 510 520 530 540 610 620 630 910 920 930 940 950 971 972 979 980 990"},
    {"RN 2020", 56, kValores, "as RN 2019 with 961 962"},
    {"RN 2020 with 560", 57, kValores, "as RN 2020 with 560"},
    {"ES", 64, kValores,
     "1 90 111-125 130 140 150-152 190 211-215 220 230 240 250 290 311 312 390 410 420 430 "
     "460 510 520 530 540 550 560 610 620 630 708 709 711 761 910 920 930 940 950 961 962 "
     "971 972 979 990"},
    {"MS 2014 to 2018", 48, kValores,
     "0 2-17 19-21 23-25 27-29 31 32 36 37 49-53 56 57 61 71-74 501-505 515"},
    {"MS 2019", 49, kValores, "as MS 2014 to 2018 with 38 75 76 without 61 73"},
    {"MS 2020", 67, kValores,
     "as MS 2019 with 83-87 111 121 211 212 310-312 331-339 without 503-505"},
    {"MS 2021 and later", 65, kValores,
     "0 2-7 18 19 21 23-25 27-29 31 32 36-53 56 71 72 74-76 83-87 111 121 211 212 310-312 "
     "334-341 501 502 515"},
    {"SP 2014 and earlier", 50, kValores,
     "0 100 110 111 120 121 130 131 200 210 211 220 221 230 231 240 241 250-253 260-265 300 "
     "310 311 320 330 340 400 410 411 420 430 440 450 460 470 500 510 511 600 610-612 620"},
    {"SP 2015", 52, kValores, "as SP 2014 and earlier with 140 141"},
    {"SP 2016", 54, kValores, "as SP 2015 with 212 213"},
    {"SP 2017", 72, kValores, "as SP 2016 with 266-269 271-274 601 602 613-618 621 622"},
    {"SP 2018", 84, kValores, "as SP 2017 with 301-309 350 351 360 361 without 0"},
    {"SP 2019", 116, kValores,
     "as SP 2018 with 201-207 232 233 242 243 275-277 280-288 291-299 700 without 306"},
    {"SP 2020", 123, kValores, "as SP 2019 with 312 603-606 800 900"},
    {"SP 2021", 124, kValores, "as SP 2020 with 190"},
    {"SP 2022", 123, kValores, "as SP 2021 with 112 313 without 275-277"},
    {"SP 2023 and later", 115, kValores, "as SP 2022 with 370 690 801 901 without 610-618 620-622"},
    {"SP 2017 without 0", 71, kValores, "as SP 2017 without 0"},
    {"GO 2019 and earlier", 55, kValores,
     "0 2-17 19-21 23-25 27-29 31 32 36 37 49-53 56-65 71-80"},
    {"GO 2020", 56, kValores, "as GO 2019 and earlier with 81"},
    {"GO 2021", 59, kValores, "as GO 2020 with 82-84"},
    {"GO 2022", 69, kValores, "as GO 2021 with 85-89 91-95"},
    {"GO 2023 and later", 70, kValores, "as GO 2022 with 97"},
    {"RS", 10, kValores, "0-9"},
    {"MG 2019 and earlier", 38, kValores, "0-3 12 13 16-19 22-24 29 42-58 60 88-93"},
    {"MG 2020", 40, kValores, "0-3 5-8 12 13 16-19 22-24 29 42-47 53-62 88-93"},
    {"MG 2021", 47, kValores, "as MG 2020 with 30 63-68"},
    {"MG 2022", 75, kValores, "0-8 12 13 16-24 29-36 42-47 53-93"},

    // SP: groups open to any code.
    {"SP open 2017 and earlier", 20, kValores,
     "100 130 200 210 212 213 220 230 240 260 264-269 300 400 500 600"},
    {"SP open 2018", 29, kValores, "as SP open 2017 and earlier with 301-309"},
    {"SP open 2019", 56, kValores,
     "100 130 200-207 210 212 213 220 230 232 233 240 242 243 260 264-269 280-285 287 288 "
     "291-305 307-309 400 500 600"},
    {"SP open 2020", 59, kValores, "as SP open 2019 with 312 800 900"},
    {"SP open 2021", 61, kValores, "as SP open 2020 with 190 286"},
    {"SP open 2022", 62, kValores, "as SP open 2021 with 112"},
    {"SP open 2023 and later", 64, kValores, "as SP open 2022 with 370 801 901 without 600"},
    {"SP codes 2021 to 2022", 2, kValores, "1-2"},
    {"SP codes 2023 and later", 3, kValores, "1-3"},

    // ES: the groups of a pair, those that take code 0, and codes per group.
    {"ES pair groups", 20, kValores, "1 111-115 118 119 125 151 152 211 214 215 220 312 390 510 520 920"},
    {"ES code 0 groups", 9, kValores, "1 111-115 118 119 211"},
    {"ES codes 30 70", 2, kValores, "30 70"},
    {"ES codes 210", 1, kValores, "210"},
    {"ES codes 10 90", 2, kValores, "10 90"},
    {"ES codes 10 20", 2, kValores, "10 20"},

    // RN: codes accepted besides "000".
    {"RN codes 2019", 4, kValores, "116 117 410 420"},
    {"RN codes 2020", 3, kValores, "0 40 60"},
};

} // namespace

// Builds the function table on the first call and hands the same table to every later caller. Each
// list in it is read only when it is first asked for, so a malformed notation throws at that
// lookup rather than here.
const TabelaListas& listasFuncao()
{
    // std::begin and std::end take the length from the array itself, so the QList keeps every row
    // in declared order and a row added to the array needs no other change.
    static const TabelaListas tabela(QList<DefinicaoLista>(std::begin(kListasFuncao), std::end(kListasFuncao)));
    return tabela;
}

// Lookups use the names of the application array. "SP 2023 and later" rests on a chain that runs
// back through every SP year to "SP 2014 and earlier". Its 50 values become 52, then 54, then 72
// after 18 are added. Next, 13 are added and 0 is dropped, giving 84. Reading the last list of the
// chain first reads each list before it.
const TabelaListas& listasAplicacao()
{
    // A function-local static is initialised once and lives until the program ends, so the
    // reference handed out stays valid for every later caller.
    static const TabelaListas tabela(
        QList<DefinicaoLista>(std::begin(kListasAplicacao), std::end(kListasAplicacao)));
    return tabela;
}

} // namespace checker
