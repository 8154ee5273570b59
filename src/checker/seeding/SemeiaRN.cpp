// Rio Grande do Norte: use identifiers and application-code groups and
// codes (2019, 2020); use identifiers, fund-source groups and codes from
// 2021 (2023 decided by group 605, from 2024 by 721). Every query carries
// the entity filter. Steps that probe and then write look the codes up in
// the whole table.

#include "checker/seeding/Blocos.h"
#include "checker/seeding/ListasComuns.h"
#include "checker/seeding/NomesFontes.h"
#include "checker/seeding/Semeador.h"

namespace checker::semeadura {

namespace {

// Groups 116 and 117 are written three times, 410 and 420 ten times (2019).
const char* const kGrupos2019 =
    "001 090 111-115 116 116 116 117 117 117 120-125 130 140 150-152 190 211-215 220 230 240 250 290 311 312 390 "
    "410 410 410 410 410 410 410 410 410 410 420 420 420 420 420 420 420 420 420 420 430 510 520 530 540 "
    "610 620 630 910 920 930 940 950 971 972 979 980 990";
const char* const kGrupos2020 =
    "001 090 111-117 120-125 130 140 150-152 190 211-215 220 230 240 250 290 311 312 390 "
    "410 410 410 410 410 410 410 410 410 410 420 420 420 420 420 420 420 420 420 420 430 510 520 530 540 560 "
    "610 620 630 910 920 930 940 950 961 962 971 972 979 980 990";
const char* const kCodigosRpps = "111 131 211 212 214 231 390 511 611";

const char* const kFonGrupos2021 =
    "001 090 111-115 118-125 130 140 150-152 190 211-215 220 230 240 250 290 311 312 390 410 420 430 "
    "510 520 530 540 560 610 620 630 910 920 930 940 950 961 962 971 972 979 980 990";
const char* const kFonGrupos2022 =
    "500 501 540-544 550-553 569-576 599-604 621 622 631-636 659-661 665 669 700-711 715-718 749-761 "
    "799-803 860-862 869 880 898 899";
const char* const kFonGrupos2023 =
    "500 501 540-544 550-553 569-576 599-605 621 622 631-636 659-661 665 669 700-719 749-761 799-803 "
    "860-862 869 880 898 899";
const char* const kCodigos2022 =
    "0000 1001 1002 1070 1111 1121 1122 1124 1131 1141 1151 2111 2121 2122 2124 2131 2141 2151 3110 3120";
const char* const kCodigos2023 =
    "0000 1001 1002 1070 1111 1121 1122 1124 1131 1132 1141 1151 2111 2121 2122 2124 2131 2141 2151 3110 3120";

const char* const k410Defensoria = "Recursos vinculados ao RPPS - Plano Previdenciário - Defensoria Pública do Estado";
const char* const k420Defensoria = "Recursos vinculados ao RPPS - Plano Financeiro - Defensoria Pública do Estado";
const char* const k117Entrada = "Transferências do FUNDEB - Complementação da União - Entrada de Recursos";

Consulta tabela(const char* sql, const char* chave)
{
    return {sql, "where", chave};
}

Passo usos(int n)
{
    return passo(tabela("SELECT * FROM FONINDUSO ", "FONINDUSO"), [n](Semeador& s) {
        s.gravaFonIdusos(lista(n, n == 2 ? "1 2" : "1 2 9"),
                         Nomes({}, {{"1", "Recursos do Exercício Corrente"},
                                    {"2", "Recursos de Exercícios Anteriores"},
                                    {"9", "Recursos Condicionados"}}));
    });
}

// 410 and 420: a first name, then the names of their nine application
// codes (known for the last one only); the last call's name stands.
Nomes gruposRpps(Nomes nomes)
{
    nomes.com("410", "Recursos vinculados ao RPPS - Plano Previdenciário - Entrada de Recursos");
    nomes.com("420", nullptr);
    for (int i = 0; i < 8; ++i) {
        nomes.com("410", nullptr);
        nomes.com("420", nullptr);
    }
    nomes.com("410", k410Defensoria).com("420", k420Defensoria);
    return nomes;
}

std::vector<Passo> ano2019(Semeador&)
{
    return {
        usos(2),
        passoSeFaltar({"SELECT * FROM VINGRUPO WHERE VINGRUPO = '116' ", "AND", "VINGRUPO"}, {},
                      [](Semeador& s) {
                          Nomes nomes(nomeFonteAntiga, {{"116", nullptr}, {"116", nullptr},
                                                        {"116", "Transferências do FUNDEB - Destinação 40%"},
                                                        {"117", nullptr}, {"117", nullptr},
                                                        {"117", "Transferências do FUNDEB – Complementação da União - Destinação 40%"}});
                          s.gravaVinGrupos(lista(76, kGrupos2019), gruposRpps(nomes));
                      }),
        passoSeFaltar({"SELECT * FROM VINCODIGO WHERE VINGRUPO = '116' AND VINCODIGO = '040' ", "AND", "VINGRUPO;VINCODIGO"},
                      tabela("SELECT * FROM VINCODIGO ", "VINGRUPO;VINCODIGO"),
                      [](Semeador& s) {
                          QStringList pares{"116/060", "116/040", "117/000", "117/060", "117/040"};
                          for (const char* g : {"410", "420"})
                              for (const QString& c : lista(9, kCodigosRpps))
                                  pares << QString::fromLatin1(g) + QLatin1Char('/') + c;
                          s.gravaVinCodigos(pares, Nomes({}, {{"410/611", k410Defensoria},
                                                              {"420/611", k420Defensoria},
                                                              {"117/000", k117Entrada}}));
                      }),
    };
}

std::vector<Passo> ano2020(Semeador&)
{
    return {
        usos(2),
        passoSeFaltar({"SELECT * FROM VINGRUPO WHERE VINGRUPO = '560' ", "AND", "VINGRUPO"},
                      tabela("SELECT * FROM VINGRUPO ", "VINGRUPO"),
                      [](Semeador& s) {
                          Nomes nomes(nomeFonteAntiga,
                                      {{"116", "Transferências do FUNDEB - Entrada de Recursos"},
                                       {"117", k117Entrada},
                                       {"560", "Transferências da União – inciso I do art. 5º da Lei Complementar 173/2020. - Recursos de Exercícios Anteriores"}});
                          s.gravaVinGrupos(lista(75, kGrupos2020), gruposRpps(nomes));
                      }),
        passoSeFaltar({"SELECT * FROM VINCODIGO WHERE VINGRUPO = '214' AND VINCODIGO = '210' ", "AND", "VINGRUPO;VINCODIGO"},
                      tabela("SELECT * FROM VINCODIGO ", "VINGRUPO;VINCODIGO"),
                      [](Semeador& s) {
                          s.gravaVinCodigos({"116/000", "116/040", "116/060", "117/000", "117/040", "117/060", "214/210",
                                             "215/210", "961/000", "962/000"},
                                            Nomes({}, {{"117/000", k117Entrada},
                                                       {"961/000", "Recursos de depósitos judiciais – Lides das quais o ente faz parte"}}));
                      }),
    };
}

// From 2021: use identifiers, fund-source groups and codes.
std::vector<Passo> recentes(int usosN, int grupos, const char* notacaoGrupos, int codigos, const char* notacaoCodigos,
                            Nomes nomesGrupos, Nomes nomesCodigos)
{
    Passo usosSemChave = usos(usosN);
    usosSemChave.tabela = {"select * from foninduso ", "where"};
    return {
        usosSemChave,
        passo(tabela("SELECT * FROM FONGRUPO ", "FONGRUPO"),
              [=](Semeador& s) { s.gravaFonGrupos(lista(grupos, notacaoGrupos), nomesGrupos); }),
        passo(tabela("SELECT * FROM FONCODIGO ", "FONCODIGO"),
              [=](Semeador& s) {
                  s.gravaFonCodigos(lista(codigos, notacaoCodigos), nomesCodigos, QStringLiteral("P"), QStringLiteral("S"));
              }),
    };
}

std::vector<Passo> ano2021(Semeador&)
{
    return recentes(2, 57, kFonGrupos2021, 4, "0000 0040 0060 2100",
                    Nomes(nomeFonteAntiga, {{"560", "Transferências da União – inciso I do art. 5º da Lei Complementar173/2020."}}),
                    Nomes({}, {{"0000", "Genérico"},
                               {"0040", "Remuneração De Depósitos Bancários (40%)"},
                               {"0060", "Remuneração De Depósitos Bancários (60%)"},
                               {"2100", "Recursos destinados ao enfrentamento da COVID-19 no bojo da ação 21C0"}}));
}

std::vector<Passo> ano2022(Semeador&)
{
    return recentes(3, 79, kFonGrupos2022, 20, kCodigos2022, Nomes(nomeFonte),
                    Nomes(nomeComplemento, {{"0000", "Recursos Ordinários"}}));
}

std::vector<Passo> desde2023(int grupos, const char* notacao)
{
    return recentes(3, grupos, notacao, 21, kCodigos2023, Nomes(nomeFonte),
                    Nomes(nomeComplemento, {{"0000", "Não se aplica"}}));
}

} // namespace

void semeiaRN(Semeador& s)
{
    s.executaCasos({
        {Ano::Igual, 2019, ano2019},
        {Ano::Igual, 2020, ano2020},
        {Ano::Igual, 2021, ano2021},
        {Ano::Igual, 2022, ano2022},
        {Ano::Igual, 2023, [](Semeador&) { return desde2023(84, kFonGrupos2023); },
         portao({"select fongrupo from fongrupo where fongrupo = '605' ", "AND"})},
        {Ano::APartir, 2024, [](Semeador&) { return desde2023(88, kGrupos2024); },
         portao({"select fongrupo from fongrupo where fongrupo = '721' ", "AND"})},
    });
}

} // namespace checker::semeadura
