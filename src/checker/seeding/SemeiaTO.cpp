// Tocantins (SICAP), from 2022: use identifiers, fund-source groups, codes
// and one detail, each table written while its marker row is missing. No
// query carries the entity filter.

#include "checker/seeding/Blocos.h"
#include "checker/seeding/NomesFontes.h"
#include "checker/seeding/Semeador.h"

namespace checker::semeadura {

namespace {

const char* const kGrupos2022 =
    "500 501 540-544 550-553 569-576 599-603 621 622 631-636 659-661 665 669 700-710 749-761 "
    "799-803 860-862 869 880 898 899";
const char* const kGrupos2023 =
    "500-502 540-544 550-553 569-576 599-605 621 622 631-636 659-662 665 669 700-703 705-721 "
    "749-761 799-803 860-862 869 880 898 899";
const char* const kCodigos =
    "0000 1001 1002 1070 1111 1121-1125 1131 1132 1141 1151 2111 2121-2125 2131 2132 2141 2151 "
    "3110 3120 9010-9020";

Nomes grupos()
{
    return Nomes(nomeFonte, {{"500", "Recursos não vinculados de Impostos"},
                             {"721", "Transferências da União Referentes a Cessão Onerosa de Petróleo - Lei nº 13.885/2019"}});
}

std::vector<Passo> passos(int quantidade, const char* grupos2, const char* marcadorGrupo)
{
    return {
        passoSeFaltar({"select * from foninduso where foninduso = 9 and descricao = 'Recursos Condicionados' "},
                      {"select * from foninduso"},
                      [](Semeador& s) {
                          s.gravaFonIdusos(lista(3, "1 2 9"), Nomes({}, {{"1", "Recursos do Exercício Corrente"},
                                                                         {"2", "Recursos de Exercícios Anteriores"},
                                                                         {"9", "Recursos Condicionados"}}));
                      }),
        passoSeFaltar({marcadorGrupo}, {"select * from fongrupo"},
                      [quantidade, grupos2](Semeador& s) { s.gravaFonGrupos(lista(quantidade, grupos2), grupos()); }),
        passoSeFaltar({"SELECT * FROM FONCODIGO WHERE FONCODIGO = '9020' "}, {"SELECT * FROM FONCODIGO"},
                      [](Semeador& s) {
                          s.gravaFonCodigos(lista(37, kCodigos),
                                            Nomes(nomeComplemento,
                                                  {{"0000", "SEM MARCADOR"},
                                                   {"9010", "Cota-Parte do Instituto Nacional do Desenvolvimento do Desporto - INDESP"},
                                                   {"9020", "Enfrentamento Covid-19 (Estado)"}}),
                                            QStringLiteral("P"), QStringLiteral("N"));
                      }),
        // The code is compared with the number 0; the row is appended
        // against the empty result.
        passoSeFaltar({"select * from fonro where fonro = 0"}, {},
                      [](Semeador& s) { s.GravaFonRo(QStringLiteral("0"), QStringLiteral("")); }),
    };
}

} // namespace

void semeiaTO(Semeador& s)
{
    s.executaCasos({
        {Ano::Igual, 2022, [](Semeador&) { return passos(73, kGrupos2022, "select * from fongrupo where fongrupo = '500' "); }},
        {Ano::APartir, 2023, [](Semeador&) { return passos(87, kGrupos2023, "select * from fongrupo where fongrupo = '604' "); }},
    });
}

} // namespace checker::semeadura
