// Paraíba: fund-source groups and codes (2018 to 2021); from 2022 the use
// identifiers, groups, codes, one detail and the application-code groups
// (2023 decided by group 605, from 2024 by 721). Every query carries the
// entity filter.

#include "checker/ListaCodigos.h"
#include "checker/seeding/Blocos.h"
#include "checker/seeding/ListasComuns.h"
#include "checker/seeding/NomesFontes.h"
#include "checker/seeding/Semeador.h"

namespace checker::semeadura {

namespace {

const char* const kCodigos2018 =
    "001 090 111-115 120-125 130 140 190 211-213 220 230 240 290 311 312 390 410 420 450 910 920 930 940 "
    "950 970 980 990";
const char* const kCodigos2020 =
    "001 090 111-115 120-125 130 140 150-152 190 211-215 220 230 240 250 290 311 312 390 410 420 430 450 "
    "510 520 530 540 610 620 630 910 920 930 940 950 961 962 971 972 979 980 990-993";
const char* const kGrupos2022 =
    "500 501 540-544 550-553 569-576 599-604 621 622 631-636 659-661 665 669 700-719 749-761 799-803 "
    "860-862 869 880 898 899";
const char* const kCodigos2022 =
    "0000 1001 1002 1070 1111 1121-1125 1131 1132 1141 1151 2111 2121-2124 2124 2125 2131 2132 2141 2151 "
    "3110 3120";

Consulta tabela(const char* sql, const char* chave)
{
    return {sql, "where", chave};
}

// ---- 2018 to 2021: groups with their type, codes with TIPO and VINCULADO.

Passo gruposAntigos()
{
    return passo(tabela("SELECT * FROM FONGRUPO ", "FONGRUPO"), [](Semeador& s) {
        s.GravaFonGrupo(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("Recursos do Exercício Corrente "));
        s.GravaFonGrupo(QStringLiteral("2"), QStringLiteral("91"), QStringLiteral("Recursos de Exercícios Anteriores"));
    });
}

Passo codigosAntigos(int quantidade, const char* notacao, const char* naoVinculados)
{
    return passo(tabela("SELECT * FROM FONCODIGO ", "FONCODIGO"), [=](Semeador& s) {
        const QStringList secundarios = lista(4, "130 230 920 930");
        const QStringList livres = checker::codigosEmOrdem(QString::fromUtf8(naoVinculados));
        Nomes nomes(nomeFonteAntiga, {{"001", "Recursos Ordinários"},
                                      {"151", "Transferências do FUNDEB - Remuneração de Depósitos Bancários"},
                                      {"980", "Recursos não classificados – a classificar"},
                                      {"991", "Cessão Onerosa do Bônus de Assinatura do Pré-Sal"}});
        for (const QString& c : lista(quantidade, notacao))
            s.GravaFonCodigo(c, secundarios.contains(c) ? QStringLiteral("S") : QStringLiteral("P"), nomes(c),
                             livres.contains(c) ? QStringLiteral("N") : QStringLiteral("S"));
    });
}

// ---- from 2022

std::vector<Passo> recentes(int grupos, const char* notacaoGrupos, int codigos, const char* notacaoCodigos,
                            bool ate2022)
{
    Passo verifica = passo({}, [](Semeador& s) {
        // Left open on the application codes; nothing here reads it.
        auto& cds = s.ambiente().verifica;
        cds.Close();
        cds.setCommandText(QStringLiteral("SELECT * FROM VINCODIGO ") + s.ambiente().filtro(QString(), QStringLiteral("where")));
        cds.Open();
        cds.setIndexFieldNames(QStringLiteral("VINGRUPO;VINCODIGO"));
        s.gravaVinGrupos(lista(42, kGruposAplicacao),
                         Nomes({}, {{"100", "GERAL"},
                                    {"116", "Recursos Desvinculados nos termos do art. 76-B do ADCT da CF/88."},
                                    {"230", "FUNDEB 70%"},
                                    {"560", "RPPS - Plano Financeiro"}}));
    });
    return {
        passo(tabela("SELECT * FROM FONINDUSO ", "FONINDUSO"),
              [](Semeador& s) {
                  s.gravaFonIdusos(lista(3, "1 2 9"), Nomes({}, {{"1", "Recursos do Exercício Corrente"},
                                                                 {"2", "Recursos de Exercícios Anteriores"},
                                                                 {"9", "Recursos Condicionados"}}));
              }),
        passo(tabela("SELECT * FROM FONGRUPO ", "FONGRUPO"),
              [=](Semeador& s) { s.gravaFonGrupos(lista(grupos, notacaoGrupos), Nomes(nomeFonte)); }),
        passo(tabela("SELECT * FROM FONCODIGO ", "FONCODIGO"),
              [=](Semeador& s) {
                  Nomes nomes(nomeComplemento, {{"0000", "Recursos Ordinários"}});
                  if (ate2022)
                      nomes.com("2124", "Benefícios Previdenciários - Ministério Público de Contas - Fundo em Repartição (Plano Financeiro)")
                          .com("2124", "Benefícios Previdenciários - Ministério Público de Contas - Fundo em Repartição (Plano Previdenciário)");
                  s.gravaFonCodigos(lista(codigos, notacaoCodigos), nomes, QStringLiteral("P"), QStringLiteral("S"));
              }),
        passo(tabela("SELECT * FROM FONRO ", "FONRO"),
              [](Semeador& s) {
                  s.GravaFonRo(QStringLiteral("0000"),
                               QStringLiteral("Recursos do Exercício Corrente ou Recursos de Exercícios Anteriores Comprometidos"));
              }),
        verifica,
    };
}

} // namespace

void semeiaPB(Semeador& s)
{
    s.executaCasos({
        {Ano::Ate, 2017, [](Semeador&) { return std::vector<Passo>{}; }},
        {Ano::Ate, 2019,
         [](Semeador&) {
             return std::vector<Passo>{gruposAntigos(), codigosAntigos(37, kCodigos2018, "001 090 410 420 450 910 920 930 970 980 990")};
         }},
        {Ano::Ate, 2021,
         [](Semeador&) {
             return std::vector<Passo>{gruposAntigos(), codigosAntigos(58, kCodigos2020, "001 090 410 420 450 910 920 930 980 990-993")};
         }},
        {Ano::Igual, 2022, [](Semeador&) { return recentes(83, kGrupos2022, 27, kCodigos2022, true); }},
        {Ano::Igual, 2023, [](Semeador&) { return recentes(86, kGrupos2023, 28, kComplementos2023, false); },
         portao({"SELECT first 1 FONGRUPO FROM FONGRUPO WHERE FONGRUPO = '605' ", "AND"})},
        {Ano::APartir, 2024, [](Semeador&) { return recentes(88, kGrupos2024, 28, kComplementos2023, false); },
         portao({"SELECT first 1 FONGRUPO FROM FONGRUPO WHERE FONGRUPO = '721' ", "AND"})},
    });
}

} // namespace checker::semeadura
