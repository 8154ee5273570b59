// Ceará: use identifiers, application-code groups, application codes,
// ten-digit fund-source details (FONRO: use digit, group, six-digit detail)
// and fund-source groups. Every query carries the entity filter.
//
// Where a step asks a probe and then writes, the upserts look the codes up
// in the whole table (re-opened after the probe), so a code stored earlier
// is updated instead of being appended again.

#include "checker/seeding/Blocos.h"
#include "checker/seeding/NomesFontes.h"
#include "checker/seeding/Semeador.h"

namespace checker::semeadura {

namespace {

// These four texts are shared by the 2019 group names, the 2019 application codes and the detail
// names in nomeDetalhe, so the same wording is stored in each table.
const char* const kRppsPrevExec = "Recursos vinculados ao RPPS - Plano Previdenciário - Poder Executivo Municipal";
const char* const kRppsPrevLeg = "Recursos vinculados ao RPPS - Plano Previdenciário - Poder Legislativo Municipal";
const char* const kRppsFinExec = "Recursos vinculados ao RPPS - Plano Financeiro - Poder Executivo Municipal";
const char* const kRppsFinLeg = "Recursos vinculados ao RPPS - Plano Financeiro - Poder Legislativo Municipal";

// ---- lists

const char* const kGrupos2019 =
    "001 090 111-115 120-125 130 140 190 211-215 220 230 240 290 311 312 390 410 410 420 420 430 "
    "510 520 530 540 610 620 630 920 930 940 950 979 980 990";
// This list adds 961, 962, 971 and 972 to the 2019 list. It also lists 410 and 420 once each,
// where the 2019 list has each twice (47 entries against 49).
const char* const kGrupos2021 =
    "001 090 111-115 120-125 130 140 190 211-215 220 230 240 290 311 312 390 410 420 430 "
    "510 520 530 540 610 620 630 920 930 940 950 961 962 971 972 979 980 990";

// Groups and details (use digit 1), in code order; a bare group has the
// detail 000000.
const char* const kFonro2019 =
    "001 090 111-115 120-124 125 (000000-000002) 130 140 190 211-215 "
    "220 (000000-000002) 230 240 290 311 312 (000000-000002) 390 (000000-000001) "
    "410 (013101-013102, 023101-023102) 420 (013101-013102, 023101-023102) 430 510 520 530 540 610 620 630 920 930 "
    "940 (000000-000001) 950 979 980 990 (000000-000003)";
// This is the 2019 detail list plus the bare groups 961, 962, 971 and 972, which gives 62 + 4 = 66
// codes.
const char* const kFonro2021 =
    "001 090 111-115 120-124 125 (000000-000002) 130 140 190 211-215 "
    "220 (000000-000002) 230 240 290 311 312 (000000-000002) 390 (000000-000001) "
    "410 (013101-013102, 023101-023102) 420 (013101-013102, 023101-023102) 430 510 520 530 540 610 620 630 920 930 "
    "940 (000000-000001) 950 961 962 971 972 979 980 990 (000000-000003)";
// The details in brackets apply to every code of the range before them. For example, 540-543
// (000000, 107000) gives 8 codes, and the whole list counts to the 90 passed in ano2022.
const char* const kFonro2022 =
    "500 (000000, 100100, 100200) 501 540-543 (000000, 107000) 544 550-553 569-576 "
    "599-603 621 622 631-636 659-661 665 (000000-000003) 669 700-710 "
    "749 (000000-000001) 750-761 799 800 (111101-111102, 112101-112102) "
    "801 (211101-211102, 212101-212102) 802 803 860-862 869 880 899 (000000-000002)";
// This is the 2022 list plus 502, 604, 662 and 712-719, which gives 90 + 1 + 1 + 1 + 8 = 101.
const char* const kFonro2023 =
    "500 (000000, 100100, 100200) 501 502 540-543 (000000, 107000) 544 550-553 569-576 "
    "599-604 621 622 631-636 659-662 665 (000000-000003) 669 700-710 712-719 "
    "749 (000000-000001) 750-761 799 800 (111101-111102, 112101-112102) "
    "801 (211101-211102, 212101-212102) 802 803 860-862 869 880 899 (000000-000002)";

// This list includes 898 but not 803. The 2023 list adds 803, and the 2023 probe asks for it.
const char* const kFonGrupos2022 =
    "500 501 540-544 550-553 569-576 599-603 621 622 631-636 659-661 665 669 700-710 749-759 761 "
    "799-802 860-862 869 880 898 899";
const char* const kFonGrupos2023 =
    "500-502 540-544 550-553 569-576 599-605 621 622 631-636 659-662 665 669 700-710 712-719 "
    "749-761 799-803 860-862 869 880 898 899";

// ---- names

Nomes usos()
{
    // Codes other than 1 and 2 have no text here and no name function to fall back on.
    return Nomes({}, {{"1", "Recursos do Exercício Corrente"}, {"2", "Recursos de Exercícios Anteriores"}});
}

Nomes grupos2019()
{
    // The block's texts come before the older national names from nomeFonteAntiga. The groups 410
    // and 420 each carry two texts, matching their two entries in kGrupos2019.
    return Nomes(nomeFonteAntiga, {{"001", "Recursos Ordinários"},
                                   {"410", kRppsPrevExec},
                                   {"410", kRppsPrevLeg},
                                   {"420", kRppsFinExec},
                                   {"420", kRppsFinLeg}});
}

// A use-1 detail named after its group (detail 000000) or by the list.
QString nomeDetalhe(const QString& codigo, const Nomes::Base& grupo)
{
    // The keys are full ten-digit use-1 codes and are checked before the group fallback. So
    // "1410013101" gets the RPPS text, although its detail is not 000000.
    static const QHash<QString, QString> proprios{
        {"1990000003", "FUNDEF"},
        {"1410013101", kRppsPrevExec},
        {"1410013102", QString::fromUtf8(kRppsPrevExec) + " - Compensação Financeira"},
        {"1500000000", "Recursos não vinculados de Impostos"},
        {"1502000000", "Recursos não vinculados da compensação de impostos"},
    };
    if (const auto it = proprios.constFind(codigo); it != proprios.constEnd())
        return it.value();
    // A ten-digit code is laid out as use digit, then group (mid(1,3)), then detail (mid(4)). For
    // example, "1125000000" is named after group "125", while "1125000001" gets a null name and so
    // no text.
    return codigo.mid(4) == QLatin1String("000000") ? grupo(codigo.mid(1, 3)) : QString();
}

// The use-1 codes of a list, then their use-2 twins named as the twin
// followed by `sufixo`.
void gravaDetalhes(Semeador& s, QStringList grupos, const Nomes::Base& nomeGrupo, const char* sufixo)
{
    // Bare groups are three characters long and get the detail 000000. Entries with a bracketed
    // detail already have nine characters and are left as they are.
    for (QString& g : grupos)
        if (g.size() == 3)
            g += QStringLiteral("000000");
    const QStringList uso1 = prefixados(QStringLiteral("1"), grupos);
    const auto nome = [nomeGrupo](const QString& c) { return nomeDetalhe(c, nomeGrupo); };
    // The use-1 codes are always written first. The use-2 twins take their names from the same
    // function, never from the rows just written.
    s.gravaFonRos(uso1, Nomes(nome));
    // A null suffix means the year writes only use 1, which is the 2019 case.
    if (!sufixo)
        return;
    s.gravaFonRos(prefixados(QStringLiteral("2"), grupos), Nomes([nome, sufixo](const QString& c) {
        // The use-2 code is named through its use-1 twin. For example, in 2021 "2125000000"
        // becomes "1125000000", takes group 125's name, and gets "-Exerc.Ant." added to it. A null
        // name stays null, so the code gets no text.
        const QString gemeo = nome(QLatin1Char('1') + c.mid(1));
        return gemeo.isNull() ? gemeo : gemeo + QString::fromUtf8(sufixo);
    }));
}

// ---- steps

Passo passoUsos()
{
    // Only the 2019 case and the case up to 2021 write use identifiers. The cases from 2022 on do
    // not.
    return passo({"SELECT * FROM FONINDUSO ", "where", "FONINDUSO"},
                 [](Semeador& s) { s.gravaFonIdusos(lista(2, "1 2"), usos()); });
}

// The connector "where" is used because these literals have no WHERE clause. Probes that already
// contain one pass "AND" instead.
const Consulta kFonroInteira{"SELECT * FROM FONRO ", "where", "FONRO"};
const Consulta kFonGrupoInteira{"select * from fongrupo ", "where"};

std::vector<Passo> ano2019(Semeador&)
{
    return {
        passoUsos(),
        passoSeFaltar({"SELECT * FROM VINGRUPO WHERE VINGRUPO = '116'", "AND", "VINGRUPO"}, {},
                     [](Semeador& s) { s.gravaVinGrupos(lista(47, kGrupos2019), grupos2019()); }),
        passoSeFaltar({"SELECT * FROM VINCODIGO WHERE VINGRUPO = '116' AND VINCODIGO = '040' ", "AND",
                      "VINGRUPO;VINCODIGO"},
                     {"SELECT * FROM VINCODIGO ", "where", "VINGRUPO;VINCODIGO"},
                     [](Semeador& s) {
                         // Application codes are written as group/code pairs. 420/131 uses a
                         // state-level text instead of one of the shared municipal constants.
                         s.gravaVinCodigos({"410/131", "410/231", "420/131", "420/231"},
                                           Nomes({}, {{"410/131", kRppsPrevExec},
                                                      {"410/231", kRppsPrevLeg},
                                                      {"420/131", "Recursos vinculados ao RPPS - Plano Financeiro - Poder Executivo Estadual"},
                                                      {"420/231", kRppsFinLeg}}));
                     }),
        passoSeFaltar({"SELECT * FROM FONRO WHERE FONRO = 1990000003 ", "AND", "FONRO"}, kFonroInteira,
                     [](Semeador& s) { gravaDetalhes(s, lista(62, kFonro2019), nomeFonteAntiga, nullptr); }),
    };
}

// This case is tried after the 2019 case, so it covers 2020, 2021 and every exercise before 2019.
std::vector<Passo> ate2021(Semeador&)
{
    return {
        passoUsos(),
        passoSeFaltar({"SELECT * FROM VINGRUPO WHERE VINGRUPO = '971'", "AND", "VINGRUPO"}, {},
                     [](Semeador& s) {
                         s.gravaVinGrupos(lista(49, kGrupos2021),
                                          Nomes(nomeFonteAntiga, {{"001", "Recursos Ordinários"}}));
                     }),
        passoSeFaltar({"SELECT * FROM FONRO WHERE FONRO = 1971000000 ", "AND", "FONRO"}, kFonroInteira,
                     [](Semeador& s) { gravaDetalhes(s, lista(66, kFonro2021), nomeFonteAntiga, "-Exerc.Ant."); }),
    };
}

Passo passoFonGrupos(const char* sonda, int quantidade, const char* notacao)
{
    // The probe literals already contain WHERE, so the entity filter is joined with "AND". Unlike
    // the FONRO steps, no index fields are given.
    return passoSeFaltar({sonda, "AND"}, kFonGrupoInteira, [quantidade, notacao](Semeador& s) {
        s.gravaFonGrupos(lista(quantidade, notacao),
                         Nomes(nomeFonte, {{"500", "Recursos não vinculados de Impostos"}}));
    });
}

std::vector<Passo> ano2022(Semeador&)
{
    return {
        passoSeFaltar({"SELECT * FROM FONRO WHERE FONRO = 1500000000 ", "AND", "FONRO"}, kFonroInteira,
                     [](Semeador& s) { gravaDetalhes(s, lista(90, kFonro2022), nomeFonte, "-Exerc. Anter."); }),
        passoFonGrupos("select * from fongrupo where fongrupo = '500' ", 71, kFonGrupos2022),
    };
}

std::vector<Passo> desde2023(Semeador&)
{
    return {
        passoSeFaltar({"SELECT * FROM FONRO WHERE FONRO = 1502000000 ", "AND", "FONRO"}, kFonroInteira,
                     [](Semeador& s) { gravaDetalhes(s, lista(101, kFonro2023), nomeFonte, "-Exerc. Anter."); }),
        passoFonGrupos("select * from fongrupo where fongrupo = '803' ", 85, kFonGrupos2023),
    };
}

} // namespace

void semeiaCE(Semeador& s)
{
    // The first case that matches the exercise runs. The two Igual cases must therefore stay ahead
    // of the ranges around them.
    s.executaCasos({
        {Ano::Igual, 2019, ano2019},
        {Ano::Ate, 2021, ate2021},
        {Ano::Igual, 2022, ano2022},
        {Ano::APartir, 2023, desde2023},
    });
}

} // namespace checker::semeadura
