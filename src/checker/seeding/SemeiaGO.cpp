// Goiás: from 2021, the two groups, the year's two-digit codes and the
// application groups (each with its default code "000"). The dataset is
// never closed by this block: it stays open on the last query of the last
// application group.

#include "checker/seeding/Blocos.h"
#include "checker/seeding/Semeador.h"

namespace checker::semeadura {

namespace {

// Each count is paired with the notation it is used with: codigos with codigosFonte, and
// aplicacoes with codigosAplicacao. textosCodigos names only the source codes.
struct Lista {
    int codigos;
    const char* codigosFonte;
    int aplicacoes;
    const char* codigosAplicacao;
    std::initializer_list<std::pair<const char*, const char*>> textosCodigos;
};

const Lista kLista2021{56, "00-06 08 10 12-32 50 51 58 70-86 89-94", 59,
                       "000 002-017 019-021 023-025 027-029 031 032 036 037 049-053 056-065 071-084",
                       {{"00", "Recursos Ordinários"},
                        {"89", "Outras Receitas Primárias"},
                        {"94", "Outras Receitas Não-Primárias"}}};
// Both 2022 and 2023 use this list. It adds 085-089 and 091-097 to the 2021 list.
const char* const kAplicacoesDesde2022 =
    "000 002-017 019-021 023-025 027-029 031 032 036 037 049-053 056-065 071-089 091-097";
const Lista kLista2022{69, "00-13 15-33 35-44 50 51 58 70-86 90-93 95 98", 71, kAplicacoesDesde2022,
                       {{"00", "Recursos Não Vinculados de Impostos"}, {"95", "Piso de Atenção Primária em Saúde "}}};
// This is the 2022 list plus code 87, which is also the code the 2023 marker probes for.
const Lista kLista2023{70, "00-13 15-33 35-44 50 51 58 70-87 90-93 95 98", 71, kAplicacoesDesde2022,
                       {{"00", "Recursos Não Vinculados de Impostos"},
                        {"87", "Transferências do FUNDEB  - Complementação da União - VAAR"},
                        {"95", "Piso de Atenção Primária em Saúde "}}};

// The lambdas capture `l` by reference. That reference stays valid only because every Lista passed
// here is a namespace-scope constant.
std::vector<Passo> passos(const Lista& l)
{
    Passo grupos;
    grupos.tabela = {"SELECT * FROM FONGRUPO"};
    grupos.fecha = false;
    grupos.escreve = [](Semeador& s) {
        // These two rows are written with fixed values at every run of the steps, whatever the
        // Lista holds.
        s.GravaFonGrupo(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("Recursos do Tesouro - Exercício Corrente"));
        s.GravaFonGrupo(QStringLiteral("2"), QStringLiteral("91"),
                        QStringLiteral("Recursos do Tesouro - Exercícios Anteriores"));
    };
    Passo fontes;
    fontes.tabela = {"SELECT * FROM FONCODIGO"};
    fontes.fecha = false;
    fontes.escreve = [&l](Semeador& s) {
        // Every source code is written with "P" and "N". Only the codes in textosCodigos get a
        // text.
        s.gravaFonCodigos(lista(l.codigos, l.codigosFonte), Nomes({}, l.textosCodigos), QStringLiteral("P"),
                          QStringLiteral("N"));
    };
    Passo aplicacoes;
    aplicacoes.tabela = {"SELECT * FROM VINGRUPO"};
    aplicacoes.fecha = false;
    aplicacoes.escreve = [&l](Semeador& s) {
        // The texts for 092 and 097 are used only from 2022, because the 2021 list has neither
        // code.
        s.gravaVinGrupos(lista(l.aplicacoes, l.codigosAplicacao),
                         Nomes({}, {{"000", "Recur. não referentes aos outros códigos"},
                                    {"092", "Tranf.Setor Cult,LC195/22-ART.5-Audiovis"},
                                    {"097", "Assistência financeira para complementação piso - enfermagem"}}));
    };
    return {grupos, fontes, aplicacoes};
}

// This builds a Vazio step with probes only: it has no table, no writer, and does not close the
// dataset. The year cases below pass it as their marker.
Passo marcador(std::vector<Consulta> sondas)
{
    Passo p;
    p.condicao = Condicao::Vazio;
    p.sondas = std::move(sondas);
    p.fecha = false;
    return p;
}

} // namespace

// 2021 writes at every run; 2022 while code 95 is missing; from 2023 while
// code 87 or a group 098 is missing (the block writes no group 098).
void semeiaGO(Semeador& s)
{
    // The lambdas ignore the Semeador and build new steps from the matching constant Lista.
    s.executaCasos({{Ano::Igual, 2021, [](Semeador&) { return passos(kLista2021); }, {}},
                    {Ano::Igual, 2022, [](Semeador&) { return passos(kLista2022); },
                     marcador({{"SELECT * FROM FONCODIGO WHERE FONCODIGO = '95'"}})},
                    {Ano::APartir, 2023, [](Semeador&) { return passos(kLista2023); },
                     marcador({{"SELECT * FROM FONCODIGO WHERE FONCODIGO = '87'"},
                               {"SELECT * FROM VINGRUPO WHERE VINGRUPO = '098'"}})}});
}

} // namespace checker::semeadura
