// Mato Grosso and Mato Grosso do Sul: year-blocks whose markers are probed
// on the working query, each list with its own probe.

#include "semeadura_estado.h"

namespace {

// Empty fixtures: entidade, cria, roda, exec, execDono, confere, caixas and the query helpers all
// come from SemeiaEstado, and the two names only group the MT and MS tests.
class SemeiaMT : public SemeiaEstado {};
class SemeiaMS : public SemeiaEstado {};

// Opening of the box the MT block shows when it fails; the tests compare with startsWith because
// the database's own error text follows the Erro: label.
const char* const kAplic =
    "Ocorreram problemas na atualização das tabelas de FONTE E DESTINAÇÃO DE RECURSOS conforme a tabela do APLIC.\rErro: ";
// The MS counterpart of kAplic, matched the same way by the MS failure test near the end.
const char* const kSicomMs =
    "Ocorreram problemas na atualização das tabelas de FONTE/DESTINAÇÃO DE RECURSOS de acordo com a tabela "
    "disponibilizada pelo SICOM.\rErro: ";

// Runs every MT year case through confere; the 2021 and 2022 cases expect all six counts at zero,
// so those years write nothing.
TEST_F(SemeiaMT, CasosPorAno)
{
    // Two 2023 codes used for the marker cases. With 502 alone the 2023 case still expects the
    // same counts as on an empty database, so the block ran. With 502 and 501 together it expects
    // only the two seeded codes, so the block was skipped.
    const char* const c502 = "INSERT INTO FONCODIGO (PK_FONCODIGO, FONCODIGO, FONCODIGODESC, TIPO) VALUES (9001, '502', 'Recursos não vinculados da compensação de impostos', 'P')";
    const char* const c501 = "INSERT INTO FONCODIGO (PK_FONCODIGO, FONCODIGO, FONCODIGODESC, TIPO) VALUES (9002, '501', 'Outros Recursos não Vinculados', 'P')";
    const std::vector<Caso> casos = {
        {"2015", {}, {6, 3, 29, 43, 0, 0},
         {{"SELECT COUNT(*) FROM FONCODIGO WHERE FONCODIGO IN ('03', '04', '80', '94')", "4"},
          {"SELECT COUNT(*) FROM FONCODIGO WHERE FONCODIGO IN ('25', '26', '27', '50', '51', '52', '53', '54')", "0"},
          {"SELECT TIPO || FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '94'", "SRemuneração de Depósitos Bancários"},
          {"SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '30'",
           "Recursos do Fundo de Transporte e Habitação – FETHAB"},
          {"SELECT COUNT(*) FROM FONCODIGO WHERE VINCULADO = 'N'", "29"},
          {"SELECT DESCRICAO FROM FONRO WHERE FONRO = '999999'", "Outros"}},
         {}, SemeiaEstado::todosAceitos({{"FONRO", {"999999"}}})},
        {"2018", {}, {8, 3, 33, 43, 0, 0},
         {{"SELECT DESCRICAO FROM FONINDUSO WHERE FONINDUSO = '6'", "Contrapartida - Outros Convênios"},
          {"SELECT FONTIPO || FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '3'",
           "91Recursos do Tesouro - Exercícios Anteriores"},
          {"SELECT DESCRICAO FROM FONRO WHERE FONRO = '000000'", "Sem Detalhamento da Destinação de Recursos"}},
         {}, SemeiaEstado::todosAceitos({{"FONGRUPO", {"9"}}, {"FONCODIGO", {"13"}},
                                          {"FONRO", {"021000", "023000", "024000", "025000", "027000", "028000", "999999"}}})},
        {"2018", {"INSERT INTO FONRO (PK_FONRO, FONRO, DESCRICAO) VALUES (9001, '1', 'X')"}, {0, 0, 0, 1, 0, 0}, {}},
        {"2019", {}, {8, 2, 42, 43, 0, 0},
         {{"SELECT DESCRICAO FROM FONRO WHERE FONRO = '021000'", "Atenção Especializada"},
          {"SELECT TIPO FROM FONCODIGO WHERE FONCODIGO = '94'", "P"},
          {"SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '24'",
           "Transferências de Convênios - Outros (não relacionados à Educação/Saúde/Assist. Social)"}},
         {}, SemeiaEstado::todosAceitos()},
        // The earlier list's text does not stop the year-block; a code
        // stored as '21000' is another code and stays.
        {"2019",
         {"INSERT INTO FONRO (PK_FONRO, FONRO, DESCRICAO) VALUES (9001, '021000', 'Operações de Crédito Internas para Programas da Educação Básica')",
          "INSERT INTO FONRO (PK_FONRO, FONRO, DESCRICAO) VALUES (9002, '21000', 'Antigo')"},
         {8, 2, 42, 44, 0, 0},
         {{"SELECT DESCRICAO FROM FONRO WHERE FONRO = '021000'", "Atenção Especializada"},
          {"SELECT DESCRICAO FROM FONRO WHERE FONRO = '21000'", "Antigo"}}},
        {"2019", {"INSERT INTO FONRO (PK_FONRO, FONRO, DESCRICAO) VALUES (9001, '021000', 'Atenção especializada')"},
         {0, 0, 0, 1, 0, 0}, {}},
        {"2020", {}, {8, 2, 46, 49, 0, 0},
         {{"SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '37'",
           "Transferências da União referente à Cessão Onerosa - Pré-Sal - Lei n. 13.885/2019"}},
         {}, SemeiaEstado::todosAceitos()},
        // The pre-salt text compared in upper case, accents included.
        {"2020",
         {"INSERT INTO FONCODIGO (PK_FONCODIGO, FONCODIGO, FONCODIGODESC, TIPO) VALUES (9001, '37', "
          "'Transferências da União Referente à Cessão Onerosa - pré-sal - Lei n. 13.885/2019', 'P')"},
         {0, 0, 1, 0, 0, 0}, {}},
        {"2021", {}, {0, 0, 0, 0, 0, 0}, {}},
        {"2022", {}, {0, 0, 0, 0, 0, 0}, {}},
        {"2023", {}, {9, 3, 86, 30, 0, 0},
         {{"SELECT DESCRICAO FROM FONINDUSO WHERE FONINDUSO = '1'", "Recursos Livres (Não Vinculados)"},
          {"SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '500'", "Recursos não Vinculados de Impostos"},
          {"SELECT COUNT(*) FROM FONCODIGO WHERE TIPO = 'P' AND VINCULADO = 'N'", "86"},
          {"SELECT DESCRICAO FROM FONRO WHERE FONRO = '0000000'", "Sem código de acompanhamento"}},
         {}, SemeiaEstado::todosAceitos()},
        {"2023", {c502}, {9, 3, 86, 30, 0, 0}, {}},
        {"2023", {c502, c501}, {0, 0, 2, 0, 0, 0}, {}},
        {"2024", {}, {9, 3, 88, 32, 0, 0},
         {{"SELECT DESCRICAO FROM FONRO WHERE FONRO = '1001750'", "Recursos de emendas parlamentares municipais - Aplicados em MDE"},
          {"SELECT COUNT(*) FROM FONRO WHERE FONRO = '0000604'", "0"}},
         {}, SemeiaEstado::todosAceitos()},
        {"2024", {"INSERT INTO FONCODIGO (PK_FONCODIGO, FONCODIGO, FONCODIGODESC, TIPO) VALUES (9001, '720', 'X', 'P')"},
         {0, 0, 1, 0, 0, 0}, {}},
    };
    // The seeded cases expect counts holding only their own rows, even after earlier cases wrote
    // whole lists. Each case therefore relies on confere starting it from a database without the
    // earlier cases' rows.
    for (const Caso& c : casos)
        confere(QStringLiteral("MT"), c);
}

// Year-block A: the codes PPA_ACOES, DESCON, RECORC and DESORC use survive;
// groups become one-digit codes, so a stored '001' and the list's '1' are
// one row, and a group without type gets "1".
TEST_F(SemeiaMT, LimpezasERenumeracaoDoBlocoA)
{
    registrosQueUsamCodigos();
    exec("DELETE FROM FONRO");
    // (Codes of every column set: a Null in a consulted column would make
    // NOT IN spare every code.)
    exec("INSERT INTO PPA_ACOES (PK_PPA_ACOES, FONINDUSO, FONGRUPO, FONCODIGO) VALUES (9001, '60', '001', '60')");
    exec("INSERT INTO PPA_ACOES (PK_PPA_ACOES, FONINDUSO, FONGRUPO, FONCODIGO) VALUES (9002, '60', '07', '60')");
    exec("INSERT INTO FONGRUPO (PK_FONGRUPO, FONGRUPO, FONGRUPODESC) VALUES (9001, '001', 'X')");
    exec("INSERT INTO FONGRUPO (PK_FONGRUPO, FONGRUPO, FONGRUPODESC) VALUES (9002, '07', 'Y')");
    // roda runs the MT update for 2017 and returns the boxes shown and the error text. An empty
    // box list here means the block finished without reporting a failure.
    const Rodada r = roda("MT", "2017");
    // On failure the boxes are printed joined by '|', so the database error appears in the test
    // output.
    EXPECT_TRUE(r.caixas.isEmpty()) << r.caixas.join('|').toStdString();
    // Only codes some usage row points at remain. 60 is the code both PPA_ACOES rows above carry
    // in every column.
    EXPECT_EQ(sobreviventes("FONINDUSO"), "60 61 65 68");
    EXPECT_EQ(sobreviventes("FONGRUPO"), "60 61 65 68");
    EXPECT_EQ(sobreviventes("FONCODIGO"), "60 61 65 68");
    // Lists every group that is short or starts with a zero. '001' and '07' came back as '1' and
    // '7', and '7', which had no type, got type 1. '3' and '9' are list groups with types 91 and
    // 3. No zero-led group is left.
    EXPECT_EQ(coluna("SELECT FONGRUPO || ':' || FONTIPO FROM FONGRUPO WHERE CHAR_LENGTH(FONGRUPO) < 2 "
                     "OR FONGRUPO STARTING WITH '0' ORDER BY 1")
                  .join(' '),
              "1:1 3:91 7:1 9:3");
}

// A group that is not a whole number ends year-block A with the block's
// message; nothing is renumbered.
TEST_F(SemeiaMT, GrupoNaoNumericoNoBlocoA)
{
    // Both groups are used by PPA_ACOES, so neither is one the clean-up removes. 'X1' is then
    // reached by the conversion to whole-number codes.
    exec("INSERT INTO PPA_ACOES (PK_PPA_ACOES, FONGRUPO) VALUES (9001, '01')");
    exec("INSERT INTO PPA_ACOES (PK_PPA_ACOES, FONGRUPO) VALUES (9002, 'X1')");
    exec("INSERT INTO FONGRUPO (PK_FONGRUPO, FONGRUPO, FONGRUPODESC) VALUES (9001, '01', 'X')");
    exec("INSERT INTO FONGRUPO (PK_FONGRUPO, FONGRUPO, FONGRUPODESC) VALUES (9002, 'X1', 'Y')");
    const Rodada r = roda("MT", "2018");
    // Exactly one box is expected, the block's failure message.
    ASSERT_EQ(r.caixas.size(), 1);
    EXPECT_TRUE(r.caixas[0].startsWith(QString::fromUtf8(kAplic))) << r.caixas[0].toStdString();
    // The error text the run keeps is the same string as the box it showed.
    EXPECT_EQ(r.erros, r.caixas[0]);
    // COALESCE prints the empty FONTIPO as '-'. '01' keeps its zero and neither group got a type,
    // so the failure came before any group was touched.
    EXPECT_EQ(coluna("SELECT FONGRUPO || ':' || COALESCE(FONTIPO, '-') FROM FONGRUPO ORDER BY 1").join(' '), "01:- X1:-");
}

// A failure ends the block with its message; the dataset is closed.
TEST_F(SemeiaMT, FalhaFechaOConjunto)
{
    // entidade is called before cria, the same order the other tests follow when they build the
    // object themselves.
    entidade("MT", "2019");
    // The 2019 FONRO list is read and written through DESCRICAO, as the 2019 cases show, so
    // dropping the column makes the block fail partway.
    execDono("ALTER TABLE FONRO DROP DESCRICAO");
    auto c = cria();
    c->ATUALIZA_FONTES();
    // caixas is the fixture's box recorder, read here through texts(); one failure box is
    // expected.
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts()[0].startsWith(QString::fromUtf8(kAplic))) << caixas.texts()[0].toStdString();
    // After a failed block cdsAux must be closed and its IndexFieldNames emptied, so neither the
    // open dataset nor its ordering outlives the failure.
    EXPECT_FALSE(c->cdsAux().Active());
    EXPECT_EQ(c->cdsAux().IndexFieldNames(), "");
}

// Runs every MS year case. 2018 expects all six counts at zero, and from 2023 the fifth and sixth
// counts drop to zero.
TEST_F(SemeiaMS, CasosPorAno)
{
    // The 2023 marker case seeds group 605 and expects only that row. Code 7350 is in the 2023
    // list but expected absent after the 2024 run, and 2024 has 2 fewer in the third count than
    // 2023.
    const std::vector<Caso> casos = {
        {"2018", {}, {0, 0, 0, 0, 0, 0}, {}},
        {"2019", {}, {0, 2, 56, 0, 46, 46},
         {{"SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '2'", "Recursos do Tesouro - Exercícios Anteriores"},
          {"SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '18'",
           "Transferências do FUNDEB - (aplicação na remuneração e aperfeiçoamento dos profissionais do Magistério em "
           "efetivo exercício na Educação Básica – 60%)"},
          {"SELECT COUNT(*) FROM FONCODIGO WHERE VINCULADO = 'S'", "2"},
          {"SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '036'", "Remuneração de Depósitos Bancários - FUNDEB 60%"},
          {"SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '501'", "Recursos provenientes do FUNDERSUL"}},
         {}, SemeiaEstado::todosAceitos()},
        // Codes and groups written twice: the later text stays.
        {"2020", {}, {0, 2, 61, 0, 67, 67},
         {{"SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '88'", "Outras Transferências de recursos do Estado"},
          {"SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '002'",
           "Programa de Apoio aos Sistemas de Ensino para Atendimento à Educação de Jovens e Adultos -PEJA"},
          {"SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '515'",
           "DRM - Desvinculação das Receitas dos Municípios (Recursos ordinários)"},
          {"SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '339'",
           " Recursos para aplicação em ações emergenciais destinadas ao setor cultural (Lei nº 14.017/2020)"}},
         {}, SemeiaEstado::todosAceitos()},
        // Only 07 and 65 of the 2020 codes: the six are written again.
        {"2020",
         {"INSERT INTO FONCODIGO (PK_FONCODIGO, FONCODIGO, FONCODIGODESC, TIPO) VALUES (9001, '07', 'X', 'P')",
          "INSERT INTO FONCODIGO (PK_FONCODIGO, FONCODIGO, FONCODIGODESC, TIPO) VALUES (9002, '65', 'X', 'P')"},
         {0, 2, 61, 0, 67, 67},
         {{"SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '88'", "Outras Transferências de recursos do Estado"}}},
        {"2021", {}, {0, 2, 58, 0, 65, 65},
         {{"SELECT VINCULADO || FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '18'", "STransferências do FUNDEB - Impostos 70%"},
          {"SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '036'", "Remuneração de Depósit Banc - FUNDEB 70%"}},
         {}, SemeiaEstado::todosAceitos()},
        {"2022", {}, {0, 2, 61, 0, 65, 65},
         {{"SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '59'", "Transf.Gov.Federal dest.venc.AGS e ACE"},
          {"SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '18'",
           "Transferências do FUNDEB - (aplicação na remuneração e aperfeiçoamento dos profissionais do Magistério em "
           "efetivo exercício na Educação Básica – 60%)"},
          {"SELECT COUNT(*) FROM FONCODIGO WHERE VINCULADO = 'S'", "4"}},
         {}, SemeiaEstado::todosAceitos()},
        {"2023", {}, {2, 86, 17, 0, 0, 0},
         {{"SELECT COUNT(*) FROM FONCODIGO WHERE FONCODIGO = '7350'", "1"},
          {"SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '0000'", "Sem código de acompanhamento"},
          {"SELECT COUNT(*) FROM FONCODIGO WHERE VINCULADO = 'S' AND TIPO = 'P'", "17"}},
         {}, SemeiaEstado::todosAceitos({{"FONGRUPO", {"757"}}})},
        // Group 605 stored: nothing, although FONINDUSO lacks its rows.
        {"2023", {"INSERT INTO FONGRUPO (PK_FONGRUPO, FONGRUPO, FONGRUPODESC) VALUES (9001, '605', 'X')"},
         {0, 1, 0, 0, 0, 0}, {}},
        {"2024", {}, {2, 88, 16, 0, 0, 0}, {{"SELECT COUNT(*) FROM FONCODIGO WHERE FONCODIGO = '7350'", "0"}}, {},
         SemeiaEstado::todosAceitos()},
    };
    for (const Caso& c : casos)
        confere(QStringLiteral("MS"), c);
}

// Each list has its own probe: a changed marker rewrites only its list.
TEST_F(SemeiaMS, MarcadorAlteradoReescreveSoSuaLista)
{
    // The first run writes the full 2021 lists, so the edits below change rows the second run will
    // probe.
    roda("MS", "2021");
    // 036 carries the group list's 2021 text, which the year case checks, so changing it makes
    // that list's probe fail.
    exec("UPDATE VINGRUPO SET VINGRUPONOME = 'mudado' WHERE VINGRUPO = '036'");
    // 501 is not probed; its restored text below only shows that the whole group list was written
    // again.
    exec("UPDATE VINGRUPO SET VINGRUPONOME = 'meu' WHERE VINGRUPO = '501'");
    // FONCODIGO '01' is edited, yet its text survives the second run, so the code list's probe
    // does not read this row.
    exec("UPDATE FONCODIGO SET FONCODIGODESC = 'meu' WHERE FONCODIGO = '01'");
    roda("MS", "2021");
    EXPECT_EQ(texto("SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '036'"),
              "Remuneração de Depósit Banc - FUNDEB 70%");
    // The group list was written again; the codes' list was not.
    EXPECT_EQ(texto("SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '501'"), "Recursos provenientes do FUNDERSUL");
    EXPECT_EQ(texto("SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '01'"), "meu");
}

// A failing probe ends the block with its message; the dataset is closed.
TEST_F(SemeiaMS, FalhaFechaOConjunto)
{
    entidade("MS", "2020");
    // With FONCODIGODESC gone, the probe on FONCODIGO cannot run, and the block ends with
    // kSicomMs.
    execDono("ALTER TABLE FONCODIGO DROP FONCODIGODESC");
    auto c = cria();
    c->ATUALIZA_FONTES();
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts()[0].startsWith(QString::fromUtf8(kSicomMs))) << caixas.texts()[0].toStdString();
    // Same requirement as for MT: after the failure cdsAux must be closed and have empty
    // IndexFieldNames.
    EXPECT_FALSE(c->cdsAux().Active());
    EXPECT_EQ(c->cdsAux().IndexFieldNames(), "");
}

} // namespace
