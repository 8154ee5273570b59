/*
 * Checks how the PI fund tables are seeded. YearCases runs each year with six expected counts plus
 * the box the first run should show and its icon. One test seeds used and unused groups to check
 * the 2018 clean-up and renumbering. Another makes the 2014 block fail on a non-numeric group and
 * expects its error box while the run goes on. Rows are read back as text through mapa, linhas and
 * conta.
 */
#include <gtest/gtest.h>

#include "semeadura_banco.h"

class SemeiaPI : public BancoSemeadura {};

TEST_F(SemeiaPI, YearCases)
{
    // Pairs the shared CasoEstado with the message the first run should show. A null mensagem
    // means no box, and icone is then never checked.
    struct Caso {
        CasoEstado estado;
        const char* mensagem;   // the box of the first run, if any
        platform::ui::Icon icone;
    };
    using platform::ui::Icon;
    const Caso casos[] = {
        {{"2016", {0, 0, 0, 0, 0, 0}, {}}, nullptr, Icon::None},
        {{"2014", {0, 22, 0, 0, 26, 26}, {}}, "TABELA DE FONTE DE RECURSO E CODIGO DE APLICAÇÃO FORAM ATUALIZADOS PARA A TABELA DO SAGRES 2014!", Icon::Information},
        {{"2018", {0, 34, 0, 0, 22, 22}, {}}, "TABELA DE FONTE DE RECURSO E CODIGO DE APLICAÇÃO FORAM ATUALIZADOS PARA A TABELA DO SAGRES 2018!", Icon::Information},
        {{"2019", {2, 44, 0, 0, 28, 28}, {}}, "TABELA DE FONTE DE RECURSO E CODIGO DE APLICAÇÃO FORAM ATUALIZADOS PARA A TABELA DO SAGRES 2019!", Icon::Warning},
        {{"2020", {2, 51, 0, 12, 28, 28}, {}}, nullptr, Icon::None},
        {{"2021", {2, 54, 0, 13, 31, 31}, {}}, nullptr, Icon::None},
        {{"2022", {3, 81, 0, 9, 9, 9}, {}}, nullptr, Icon::None},
        {{"2023", {3, 86, 0, 13, 9, 9}, {}}, nullptr, Icon::None},
        {{"2024", {3, 88, 0, 13, 9, 9}, {}}, nullptr, Icon::None},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.estado.ano);
        auto c = rodaCaso("PI", caso.estado, caso.mensagem ? 1 : 0);
        if (caso.mensagem) {
            // ASSERT rather than EXPECT, because the next lines index the first box.
            ASSERT_GE(caixas.boxes.size(), 1);
            EXPECT_EQ(caixas.boxes[0].text, QString::fromUtf8(caso.mensagem));
            EXPECT_EQ(caixas.boxes[0].icon, caso.icone);
        }
        // 2019 warns at every run; 2014 and 2018 only once.
        EXPECT_EQ(caixas.boxes.size(), QString(caso.estado.ano) == "2019" ? 2 : (caso.mensagem ? 1 : 0));
        const QString ano = caso.estado.ano;
        // Group 908 comes back with its own code as its description and type 92, like 910.
        if (ano == "2014") {
            EXPECT_EQ(linhas(*c, "SELECT FONGRUPO, FONTIPO, FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO IN ('001', '908', '910') ORDER BY 1"),
                      QStringList({"001|1|TESOURO", "908|92|908", "910|92|SAÚDE-exercícios anteriores"}));
        }
        if (ano == "2021") {
            EXPECT_EQ(mapa(*c, "SELECT FONRO, DESCRICAO FROM FONRO").value("9999"), "Não se Aplica");
        }
        if (ano == "2024") {
            EXPECT_EQ(mapa(*c, "SELECT FONGRUPO, FONGRUPODESC FROM FONGRUPO").value("605"),
                      "Assistência financeira da União destinada à complementação ao pagamento dos pisos salariais para profissionais da enfermagem.");
        }
    }
}

TEST_F(SemeiaPI, CleanUpAndRenumberingIn2018)
{
    entidade("PI", "2018");
    // '1' and '12' are pointed at by the four usage tables below; '77' by none, so only '77' is
    // expected to be deleted.
    exec("INSERT INTO FONGRUPO (PK_FONGRUPO, FONGRUPO, FONGRUPODESC, DB) VALUES (-1, '1', 'usado', -1)");
    exec("INSERT INTO FONGRUPO (PK_FONGRUPO, FONGRUPO, FONGRUPODESC, DB) VALUES (-1, '12', 'usado', -1)");
    exec("INSERT INTO FONGRUPO (PK_FONGRUPO, FONGRUPO, FONGRUPODESC, DB) VALUES (-1, '77', 'sem uso', -1)");
    exec("INSERT INTO PPA_ACOES (PK_PPA_ACOES, FONGRUPO) VALUES (1, '1')");
    exec("INSERT INTO DESCON (CONTA, PK_DESCON, BANCO, BALCO, FONGRUPO) VALUES ('1', 1, '001', '111', '12')");
    exec("INSERT INTO RECORC (FICHA, FONGRUPO) VALUES (1, '1')");
    exec("INSERT INTO DESORC (FICHA, FONGRUPO) VALUES (1, '12')");
    exec("INSERT INTO VINCODIGO (PK_VINCODIGO, VINGRUPO, VINCODIGO, PADRAO, DB) VALUES (-1, '999', '000', 'S', -1)");
    auto c = cria();
    c->ATUALIZA_FONTES();
    const auto grupos = mapa(*c, "SELECT FONGRUPO, FONGRUPODESC FROM FONGRUPO");
    EXPECT_FALSE(grupos.contains("77"));
    // '1' is gone because it was renumbered to '001', not deleted like '77'.
    EXPECT_FALSE(grupos.contains("1"));
    EXPECT_EQ(grupos.value("001"), "Recursos Ordinários");   // renumbered, then rewritten
    EXPECT_EQ(grupos.value("012"), "usado");
    // 35 is the 34 groups of the 2018 year case plus '012'; '001' merged into the list's own
    // '001', whose text replaced 'usado'.
    EXPECT_EQ(grupos.size(), 35);
    EXPECT_EQ(conta(*c, "VINCODIGO"), 22);   // 999/000 removed, no group 540 before
}

TEST_F(SemeiaPI, AFailingBlockShowsItsMessageAndTheRunGoesOn)
{
    entidade("PI", "2014");
    // 'AB' is not a whole number. Each usage table points at both groups, so the clean-up keeps
    // both and the renumbering reaches 'AB'.
    exec("INSERT INTO FONGRUPO (PK_FONGRUPO, FONGRUPO, DB) VALUES (-1, '1', -1)");
    exec("INSERT INTO FONGRUPO (PK_FONGRUPO, FONGRUPO, DB) VALUES (-1, 'AB', -1)");
    exec("INSERT INTO PPA_ACOES (PK_PPA_ACOES, FONGRUPO) VALUES (1, '1')");
    exec("INSERT INTO PPA_ACOES (PK_PPA_ACOES, FONGRUPO) VALUES (2, 'AB')");
    exec("INSERT INTO DESCON (CONTA, PK_DESCON, BANCO, BALCO, FONGRUPO) VALUES ('1', 1, '001', '111', '1')");
    exec("INSERT INTO DESCON (CONTA, PK_DESCON, BANCO, BALCO, FONGRUPO) VALUES ('2', 2, '001', '111', 'AB')");
    exec("INSERT INTO RECORC (FICHA, FONGRUPO) VALUES (1, '1')");
    exec("INSERT INTO RECORC (FICHA, FONGRUPO) VALUES (2, 'AB')");
    exec("INSERT INTO DESORC (FICHA, FONGRUPO) VALUES (1, '1')");
    exec("INSERT INTO DESORC (FICHA, FONGRUPO) VALUES (2, 'AB')");
    auto c = cria();
    c->ATUALIZA_FONTES();
    // Only the failure box is shown: the 2014 success message expected in YearCases does not
    // appear.
    ASSERT_EQ(caixas.boxes.size(), 1);
    EXPECT_TRUE(caixas.boxes[0].text.startsWith(
        "Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com o SAGRES 2014! \r\rERRO:"))
        << caixas.boxes[0].text.toStdString();
    EXPECT_EQ(caixas.boxes[0].icon, platform::ui::Icon::Error);
    // Erros() holds the same text as the box.
    EXPECT_EQ(c->Erros(), caixas.boxes[0].text);
    // No group was renumbered; the run's section closed the dataset.
    EXPECT_EQ(linhas(*c, "SELECT FONGRUPO FROM FONGRUPO ORDER BY 1"), QStringList({"1", "AB"}));
    EXPECT_FALSE(c->cdsAux().Active());
}
