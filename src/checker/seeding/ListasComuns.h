#pragma once
// Lists that several states' blocks write in the same form (the court
// tables that follow the national classification).

namespace checker::semeadura {

// Fund-source groups of the national classification: of 2023 (86, up to
// 719 then from 749) and of 2024 (88, with 720 and 721).
inline constexpr const char* kGrupos2023 =
    "500-502 540-544 550-553 569-576 599-605 621 622 631-636 659-662 665 669 700-719 "
    "749-761 799-803 860-862 869 880 898 899";
inline constexpr const char* kGrupos2024 =
    "500-502 540-544 550-553 569-576 599-605 621 622 631-636 659-662 665 669 700-721 "
    "749-761 799-803 860-862 869 880 898 899";
// The same 2023 list in its two halves, for the blocks that put 720 and 721
// between them from 2024.
inline constexpr const char* kGruposAte719 =
    "500-502 540-544 550-553 569-576 599-605 621 622 631-636 659-662 665 669 700-719";
inline constexpr const char* kGruposDesde749 = "749-761 799-803 860-862 869 880 898 899";

// Fund-source codes (complements) of 2023 (28).
inline constexpr const char* kComplementos2023 =
    "0000 1001 1002 1070 1111 1121-1125 1131 1132 1141 1151 2111 2121-2125 2131 2132 2141 2151 "
    "3110 3120 3210 3220";

// Application-code groups of the PB and RR tables from 2022 (42).
inline constexpr const char* kGruposAplicacao =
    "100 110 115-120 130 131 135 140 150 160 170 200 210 215 220 230 240 250 260 270 280 "
    "300 310 315 320 330 340 345 400 410 420 500 510 520 530 540 550 560";

} // namespace checker::semeadura
