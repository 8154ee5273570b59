// The seeded rows carry the official texts of their codes, not the codes
// themselves, wherever the national classification or the court's published
// list names them.

#include "semeadura_estado.h"

namespace {

class SemeaduraNomes : public SemeiaEstado {};

TEST_F(SemeaduraNomes, RowsCarryTheOfficialTexts)
{
    const struct {
        const char* uf;
        const char* ano;
        std::vector<std::pair<const char*, const char*>> esperado;   // query, value
    } casos[] = {
        {"PE", "2024",
         {{"SELECT NOME FROM FONTE_STN WHERE FONTE_STN = '1.544'", "Recursos de Precatórios do FUNDEF (Exerc.Corrente)"},
          {"SELECT NOME FROM FONTE_STN WHERE FONTE_STN = '9.899'", "Outros Recursos Vinculados (Recursos Condicionados)"},
          {"SELECT FUNCAO FROM FONTE_STN WHERE FONTE_STN = '2.544'",
           "Controle dos recursos decorrentes do recebimento de precatórios derivados de ações judiciais associadas à "
           "complementação devida pela União ao Fundo de Manutenção e Desenvolvimento do Ensino Fundamental e de "
           "Valorização do Magistério dos demais entes federados (Precatórios Fundef)."},
          {"SELECT COUNT(*) FROM FONTE_STN WHERE NOME = FONTE_STN OR CAST(SUBSTRING(FUNCAO FROM 1 FOR 12) AS VARCHAR(12)) = FONTE_STN", "0"}}},
        {"SP", "2023",
         {{"SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '02'", "TRANSFERÊNCIAS E CONVÊNIOS ESTADUAIS-VINCULADOS"},
          {"SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '97'", "OPERAÇÕES DE CRÉDITO - EXERCICIOS ANTERIORES"},
          {"SELECT COUNT(*) FROM FONGRUPO WHERE FONGRUPODESC = FONGRUPO", "0"}}},
        {"MS", "2024",
         {{"SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '1111'",
           "Benefícios previdenciários - Poder Executivo – Fundo em Capitalização (Plano Previdenciário)"},
          {"SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '544'", "Recursos de Precatórios do FUNDEF"},
          {"SELECT COUNT(*) FROM FONGRUPO WHERE FONGRUPODESC = FONGRUPO", "0"}}},
        {"RO", "2024",
         {{"SELECT DESCRICAO FROM FONRO WHERE FONRO = '2151'",
           "Benefícios previdenciários - Defensoria Pública - Fundo em Repartição (Plano Financeiro)"},
          {"SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '761'",
           "Recursos Vinculados ao Fundo de Combate e Erradicação da Pobreza"}}},
        {"CE", "2023",
         {{"SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '712'",
           "Transferências Fundo a Fundo de Recursos do Fundo Penitenciário - FUNPEN"},
          {"SELECT DESCRICAO FROM FONRO WHERE FONRO = '2576000000'",
           "Transferências de Recursos dos Estados para programas de educação-Exerc. Anter."}}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.uf) + " " + caso.ano);
        novoCaso();
        const Rodada r = roda(QLatin1String(caso.uf), QLatin1String(caso.ano));
        EXPECT_EQ(r.erros.toStdString(), "");
        for (const auto& [sql, valor] : caso.esperado)
            EXPECT_EQ(texto(QString::fromUtf8(sql)).toStdString(), valor) << sql;
    }
}

} // namespace
