// Pernambuco (SAGRES 2021): the 61 fund sources of that year's list, written
// into an empty FONRO only. The dataset stays open on FONRO afterwards.

#include "checker/seeding/Blocos.h"
#include "checker/seeding/NomesFontes.h"
#include "checker/seeding/Semeador.h"

namespace checker::semeadura {

namespace {

const char* const kFontes2021 =
    "001 090-092 111-117 120-125 130 140 150-152 190 211-215 218-220 230 240 250 290 311-312 390 "
    "410 420 430 450 510 520 530-531 540 610 620 630 910 920 930 940-941 950 971-972 979-980 990";

Nomes nomes2021()
{
    return Nomes(nomeFonteAntiga,
                 {{"001", "Recursos Ordinários"},
                  {"091", "Recursos oriundos da Lei Complementar N. 173/20 para livre aplicação"},
                  {"112", "Transferências do FUNDEB 60% "},
                  {"212", "Transferências  Fundo a Fundo de Recursos do SUS Provenientes dos Governos Municipais"},
                  {"410", "Recursos Vinculados ao RPPS - Plano Previdenciário - Entrada de Recursos"},
                  {"980", "Recursos não Classificados - a Classificar"}});
}

} // namespace

void semeiaPE(Semeador& s)
{
    Passo vazia;
    vazia.condicao = Condicao::ContagemZero;
    vazia.sondas = {{"SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO "}};
    vazia.fecha = false;
    s.executaCasos({{Ano::Igual, 2021,
                     [](Semeador&) {
                         Passo p;
                         p.tabela = {"SELECT * FROM FONRO"};
                         p.fecha = false;
                         p.escreve = [](Semeador& s) {
                             s.gravaFonRos(lista(61, kFontes2021), nomes2021());
                             s.aux().ApplyUpdates(-1);
                         };
                         return std::vector<Passo>{p};
                     },
                     vazia}});
}

} // namespace checker::semeadura
