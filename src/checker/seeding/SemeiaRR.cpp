// Roraima: fund-source groups (2018); use identifiers, details and groups
// (2019 to 2021, the details counted back from the exercise); from 2022 the
// use identifiers, groups, codes, one detail and the application-code
// groups. Every query carries the entity filter.
//
// From 2024 the year case is decided by group 721 (first listed in 2024),
// so that a table seeded for 2023 gets 720 and 721.

#include "checker/seeding/Blocos.h"
#include "checker/seeding/ListasComuns.h"
#include "checker/seeding/NomesFontes.h"
#include "checker/seeding/Semeador.h"

namespace checker::semeadura {

namespace {

const char* const kGrupos2018 =
    "001 111-121 130 140 190 211-221 230 240 290 311 312 390 410 420 450 910 920 930 940 950 970 980 990";
const char* const kGrupos2020 =
    "001 090 111-115 120-125 130 140 150-152 190 211-215 220 230 240 250 290 311 312 390 410 420 430 "
    "510 520 530 540 610 620 630 910 920 930 940 950 971 972 979 980 990";
const char* const kGrupos2021 =
    "001 090 111-115 118-125 130 140 150-152 190 211-215 220 230 240 250 290 311 312 390 410 420 430 "
    "510 520 530 540 610 620 630 910 920 930 940 950 971 972 979 980 990";
const char* const kGrupos2022 =
    "500 501 540-544 550-553 569-576 599-604 621 622 631-636 659-661 665 669 700-710 715-718 749-761 "
    "799-803 860-862 869 880 898 899";
const char* const kCodigos2022 =
    "0000 1001 1002 1070 1111 1121-1125 1131 1132 1141 1151 2111 2121-2124 2124 2125 2131 2132 2141 2151 "
    "3110 3120";

const char* const kComprometidos = "Recursos do Exercício Corrente ou Recursos de Exercícios Anteriores Comprometidos";
const char* const kFinanceiro =
    "Benefícios Previdenciários - Ministério Público de Contas - Fundo em Repartição (Plano Financeiro)";
const char* const kPrevidenciario =
    "Benefícios Previdenciários - Ministério Público de Contas - Fundo em Repartição (Plano Previdenciário)";

Consulta tabela(const char* sql, const char* chave)
{
    return {sql, "where", chave};
}

// ---- 2022 and later

Passo usos(std::initializer_list<std::pair<const char*, const char*>> nomes, const char* notacao, int n)
{
    return passo(tabela("SELECT * FROM FONINDUSO ", "FONINDUSO"),
                 [nomes = std::vector(nomes), notacao, n](Semeador& s) {
                     Nomes nm;
                     for (const auto& [codigo, texto] : nomes)
                         nm.com(codigo, texto);
                     s.gravaFonIdusos(lista(n, notacao), nm);
                 });
}

std::vector<Passo> recentes(QStringList grupos, int codigos, const char* notacaoCodigos,
                            std::initializer_list<std::pair<const char*, const char*>> nomesCodigos)
{
    return {
        usos({{"1", "Recursos do Exercício Corrente"}, {"2", "Recursos de Exercícios Anteriores"}, {"9", "Recursos Condicionados"}},
             "1 2 9", 3),
        passo(tabela("SELECT * FROM FONGRUPO ", "FONGRUPO"),
              [grupos](Semeador& s) { s.gravaFonGrupos(grupos, Nomes(nomeFonte)); }),
        passo(tabela("SELECT * FROM FONCODIGO ", "FONCODIGO"),
              [codigos, notacaoCodigos, nomes = std::vector(nomesCodigos)](Semeador& s) {
                  Nomes nm(nomeComplemento);
                  for (const auto& [codigo, texto] : nomes)
                      nm.com(codigo, texto);
                  s.gravaFonCodigos(lista(codigos, notacaoCodigos), nm, QStringLiteral("P"), QStringLiteral("S"));
              }),
        passo(tabela("SELECT * FROM FONRO ", "FONRO"),
              [](Semeador& s) { s.GravaFonRo(QStringLiteral("0000"), QString::fromUtf8(kComprometidos)); }),
        passo({}, [](Semeador& s) {
            s.gravaVinGrupos(lista(42, kGruposAplicacao),
                             Nomes({}, {{"100", "GERAL"},
                                        {"230", "FUNDEB 70%"},
                                        {"500", "REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL - RPPS"},
                                        {"560", "RPPS - Plano Financeiro"}}));
        }),
    };
}

std::vector<Passo> desde2023(Semeador& s)
{
    QStringList grupos = lista(61, kGruposAte719);
    if (s.ano() >= 2024)
        grupos << lista(2, "720 721");
    grupos << lista(25, kGruposDesde749);
    return recentes(grupos, 28, kComplementos2023, {{"0000", "Não se aplica"}});
}

std::vector<Passo> ano2022(Semeador&)
{
    return recentes(lista(78, kGrupos2022), 27, kCodigos2022,
                    {{"0000", "Recursos Ordinários"}, {"2124", kFinanceiro}, {"2124", kPrevidenciario}});
}

// ---- 2019 to 2021

std::vector<Passo> antigos(int quantidade, const char* notacao, Nomes nomesGrupos)
{
    return {
        usos({{"1", kComprometidos}, {"2", "Recursos de Exercícios Anteriores Não Comprometidos (Livres)"}}, "1 2", 2),
        passo(tabela("SELECT * FROM FONRO ", "FONRO"),
              [](Semeador& s) {
                  s.GravaFonRo(QStringLiteral("0000"), QString::fromUtf8(kComprometidos));
                  for (int i = 1; i <= 5; ++i) {
                      const QString ano = QString::number(s.ano() - i);
                      s.GravaFonRo(ano, QStringLiteral("Recursos de ") + ano + QStringLiteral(" Não Comprometidos (Livres)"));
                  }
              }),
        passo(tabela("SELECT * FROM FONGRUPO ", "FONGRUPO"),
              [quantidade, notacao, nomesGrupos](Semeador& s) { s.gravaFonGrupos(lista(quantidade, notacao), nomesGrupos); }),
    };
}

} // namespace

void semeiaRR(Semeador& s)
{
    s.executaCasos({
        {Ano::APartir, 2024, desde2023, portao({"select fongrupo from fongrupo where fongrupo = '721' ", "AND"})},
        {Ano::APartir, 2023, desde2023, portao({"select fongrupo from fongrupo where fongrupo = '605' ", "AND"})},
        {Ano::Igual, 2022, ano2022, portao({"SELECT FONGRUPO FROM FONGRUPO WHERE FONGRUPO = '715' ", "and"})},
        {Ano::Igual, 2021,
         [](Semeador&) {
             return antigos(54, kGrupos2021,
                            Nomes(nomeFonteAntiga, {{"118", "Transferências do FUNDEB 70% – Complementação da União - VAAT"}}));
         }},
        {Ano::APartir, 2019,
         [](Semeador&) {
             return antigos(52, kGrupos2020,
                            Nomes(nomeFonteAntiga, {{"112", "Transferências do FUNDEB 60%"},
                                                    {"113", "Transferências do FUNDEB 40%"},
                                                    {"114", "Transferências do FUNDEB 60% – Complementação da União"},
                                                    {"115", "Transferências do FUNDEB 40% – Complementação da União"}}));
         }},
        {Ano::Igual, 2018,
         [](Semeador&) {
             return std::vector<Passo>{passo(tabela("SELECT * FROM FONGRUPO ", "FONGRUPO"), [](Semeador& s) {
                 s.gravaFonGrupos(lista(43, kGrupos2018), Nomes(nomeFonteAntiga));
             })};
         }},
    });
}

} // namespace checker::semeadura
