#include <gtest/gtest.h>

#include <stdexcept>

#include "checker/ListaCodigos.h"
#include "semeadura_banco.h"

using namespace checker::semeadura;

TEST(ListaEmOrdem, KeepsWidthOrderAndRepeats)
{
    EXPECT_EQ(checker::codigosEmOrdem("0000-0002 0 410 410"),
              QStringList({"0000", "0001", "0002", "0", "410", "410"}));
    EXPECT_EQ(checker::codigosEmOrdem("125 (000000, 000001-000002), 2500000000"),
              QStringList({"125000000", "125000001", "125000002", "2500000000"}));
    EXPECT_EQ(checker::codigosEmOrdem("098-101"), QStringList({"098", "099", "100", "101"}));
    EXPECT_THROW(checker::codigosEmOrdem("115-111"), std::logic_error);
    EXPECT_THROW(checker::codigosEmOrdem("410 (0111"), std::logic_error);
    EXPECT_EQ(lista(3, "001 002 002").size(), 3);
    EXPECT_THROW(lista(4, "001 002 002"), std::logic_error);
}

class MotorSemeadura : public BancoSemeadura {
protected:
    void SetUp() override
    {
        BancoSemeadura::SetUp();
        entidade("CE", "2019");
        c = cria();
    }
    std::unique_ptr<TVerificacoesCadastro> c;
};

TEST_F(MotorSemeadura, LookupUpsertsFindExactCodesAndTheLastWriteStands)
{
    auto s = c->semeador();
    QList<QVariant> chaves;
    c->cdsAux().AfterPost = [&](platform::ClientDataSet& ds) {
        chaves << ds.FieldByName(ds.FindField("PK_FONRO") ? "PK_FONRO" : "PK_FONGRUPO").Value();
    };
    Passo p;
    p.tabela = {"SELECT * FROM FONRO "};
    p.escreve = [](Semeador& s) {
        s.GravaFonRo("0000", "primeiro");
        s.GravaFonRo("0", "zero");
        s.GravaFonRo("2500000000", "dez");
        s.GravaFonRo("0000", "segundo");
    };
    EXPECT_TRUE(s.executa(p));
    EXPECT_FALSE(c->cdsAux().Active());
    // New rows get -1, -2, -3; the repeated code is found and edited.
    EXPECT_EQ(chaves, QList<QVariant>({-1, -2, -3, chaves.value(3)}));
    EXPECT_GT(chaves.value(3).toLongLong(), 0);
    EXPECT_EQ(linhas(*c, "SELECT FONRO, DESCRICAO FROM FONRO ORDER BY FONRO"),
              QStringList({"0|zero", "0000|segundo", "2500000000|dez"}));

    // A second run edits every row and appends none.
    EXPECT_TRUE(s.executa(p));
    EXPECT_EQ(conta(*c, "FONRO"), 3);

    // Blank and padded FONTIPO.
    Passo g;
    g.tabela = {"SELECT * FROM FONGRUPO ", "where", "FONGRUPO"};
    g.escreve = [](Semeador& s) {
        s.GravaFonGrupo("500", " \t", "sem tipo");
        s.GravaFonGrupo("501", "  1", "com tipo");
        s.GravaFonGrupo("502", "", QString());
    };
    s.executa(g);
    EXPECT_EQ(linhas(*c, "SELECT FONGRUPO, FONTIPO, FONGRUPODESC FROM FONGRUPO ORDER BY 1"),
              QStringList({"500|<null>|sem tipo", "501|  1|com tipo", "502|<null>|502"}));
    EXPECT_EQ(c->Erros(), "");
}

TEST_F(MotorSemeadura, AnUnknownTextNamesOnlyNewRows)
{
    exec("INSERT INTO FONRO (PK_FONRO, FONRO, DESCRICAO, DB) VALUES (-1, '15000000', 'texto do usuário', -1)");
    auto s = c->semeador();
    Passo p;
    p.tabela = {"SELECT * FROM FONRO ", nullptr, "FONRO"};
    p.escreve = [](Semeador& s) {
        s.GravaFonRo("15000000", QString());
        s.GravaFonRo("15010000", QString());
    };
    s.executa(p);
    EXPECT_EQ(linhas(*c, "SELECT FONRO, DESCRICAO FROM FONRO ORDER BY FONRO"),
              QStringList({"15000000|texto do usuário", "15010000|15010000"}));
}

TEST_F(MotorSemeadura, GroupUpsertPadsCodesAndWritesTheDefaultCode)
{
    auto s = c->semeador();
    s.GravaVinGrupo("1", "Recursos Ordinários");
    s.GravaVinGrupo("0410", "RPPS", "", "7", "");
    s.GravaVinGrupo("0410", "RPPS - segundo nome");
    EXPECT_EQ(c->Erros(), "");
    EXPECT_EQ(linhas(*c, "SELECT VINGRUPO, VINGRUPONOME FROM VINGRUPO ORDER BY 1"),
              QStringList({"001|Recursos Ordinários", "410|RPPS - segundo nome"}));
    EXPECT_EQ(linhas(*c, "SELECT VINGRUPO, VINCODIGO, VINCODIGONOME, DETALHAMENTO, PADRAO FROM VINCODIGO "
                         "ORDER BY 1, 2"),
              QStringList({"001|000|Recursos Ordinários|Recursos Ordinários|S",
                           "410|000|RPPS - segundo nome|RPPS - segundo nome|S", "410|007|RPPS|RPPS|S"}));

    s.GravaVinGrupo("1x", "não numérico");
    EXPECT_TRUE(c->Erros().startsWith("Erro :")) << c->Erros().toStdString();
    EXPECT_GT(c->Erros().size(), 6);
    EXPECT_EQ(conta(*c, "VINGRUPO"), 2);
    EXPECT_EQ(conta(*c, "VINCODIGO"), 3);
}

TEST_F(MotorSemeadura, EveryNewRowGetsATemporaryKeyAlsoAfterAnotherTable)
{
    auto s = c->semeador();
    QStringList chaves;
    c->cdsAux().AfterPost = [&](platform::ClientDataSet& ds) {
        for (const char* pk : {"PK_FONRO", "PK_VINCODIGO"})
            if (platform::Field* f = ds.FindField(pk))
                chaves << QStringLiteral("%1=%2").arg(pk, f->Value().toString());
    };
    Passo fonro;
    fonro.tabela = {"SELECT * FROM FONRO "};
    fonro.escreve = [](Semeador& s) { s.GravaFonRo("1", "um"); };
    Passo vincodigo;
    vincodigo.tabela = {"SELECT * FROM VINCODIGO ", nullptr, "VINGRUPO;VINCODIGO"};
    vincodigo.escreve = [](Semeador& s) {
        s.GravaVinCodigo("410", "131", "a");
        s.GravaVinCodigo("410", "231", "b");
    };
    s.executa(fonro);
    s.executa(vincodigo);
    EXPECT_EQ(chaves, QStringList({"PK_FONRO=-1", "PK_VINCODIGO=-1", "PK_VINCODIGO=-2"}));
    EXPECT_EQ(conta(*c, "VINCODIGO"), 2);
}

TEST_F(MotorSemeadura, ARejectedRowIsReportedAndTheNextRowFollows)
{
    exec("INSERT INTO FONRO (PK_FONRO, FONRO, DESCRICAO, DB) VALUES (-1, '15000000', 'guardada', -1)");
    auto s = c->semeador();
    Passo p;
    p.condicao = Condicao::Vazio;
    p.sondas = {{"SELECT * FROM FONRO WHERE FONRO = '1' "}};
    p.escreve = [](Semeador& s) {
        s.GravaFonRo("15000000", "repetida");
        s.GravaFonRo("15010000", "nova");
    };
    EXPECT_TRUE(s.executa(p));
    EXPECT_TRUE(c->Erros().startsWith("Erro :")) << c->Erros().toStdString();
    EXPECT_TRUE(c->Erros().contains("IXU_FONRO")) << c->Erros().toStdString();
    EXPECT_EQ(linhas(*c, "SELECT FONRO, DESCRICAO FROM FONRO ORDER BY FONRO"),
              QStringList({"15000000|guardada", "15010000|nova"}));
    // The error text is replaced, never appended to, and not cleared.
    s.GravaVinGrupo("x", "");
    EXPECT_FALSE(c->Erros().contains("IXU_FONRO"));
    s.GravaFonRo("15020000", "sem dataset aberto");
    EXPECT_TRUE(c->Erros().startsWith("Erro :"));
}

TEST_F(MotorSemeadura, StepsTestMarkersAndCloseAlsoOnFailure)
{
    auto s = c->semeador();
    int chamadas = 0;
    Passo p;
    p.condicao = Condicao::Vazio;
    p.sondas = {{"SELECT * FROM FONGRUPO WHERE FONGRUPO = '605' ", "AND"},
                {"SELECT * FROM FONGRUPO WHERE FONGRUPO = '721' ", "AND"}};
    p.tabela = {"SELECT * FROM FONGRUPO ", "where", "FONGRUPO"};
    p.escreve = [&](Semeador&) { ++chamadas; };
    EXPECT_TRUE(s.executa(p));
    exec("INSERT INTO FONGRUPO (PK_FONGRUPO, FONGRUPO) VALUES (1, '605')");
    EXPECT_TRUE(s.executa(p));   // 605 found, 721 missing
    exec("INSERT INTO FONGRUPO (PK_FONGRUPO, FONGRUPO) VALUES (2, '721')");
    EXPECT_FALSE(s.executa(p));
    EXPECT_EQ(chamadas, 2);

    Passo contagem;
    contagem.condicao = Condicao::ContagemZero;
    contagem.sondas = {{"SELECT CAST(COUNT(FONGRUPO) AS INTEGER) Q FROM FONGRUPO WHERE FONGRUPO='960' "}};
    EXPECT_TRUE(s.executa(contagem));

    Passo falha;
    falha.tabela = {"SELECT * FROM FONGRUPO ", nullptr, "FONGRUPO"};
    falha.escreve = [](Semeador& s) { s.abre({"SELECT * FROM TABELA_QUE_NAO_EXISTE"}); };
    EXPECT_THROW(s.executa(falha), platform::Error);
    EXPECT_FALSE(c->cdsAux().Active());
    EXPECT_EQ(c->cdsAux().IndexFieldNames(), "");
}

TEST_F(MotorSemeadura, RenumberingWritesTheWidth)
{
    exec("INSERT INTO FONGRUPO (PK_FONGRUPO, FONGRUPO) VALUES (1, '1')");
    exec("INSERT INTO FONGRUPO (PK_FONGRUPO, FONGRUPO) VALUES (2, '12')");
    exec("INSERT INTO FONGRUPO (PK_FONGRUPO, FONGRUPO) VALUES (3, '1234')");
    auto s = c->semeador();
    s.renumera("select * from fongrupo", "FONGRUPO", 3);
    EXPECT_EQ(c->cdsAux().RecordCount(), 3);
    EXPECT_EQ(linhas(*c, "SELECT FONGRUPO FROM FONGRUPO ORDER BY 1"), QStringList({"001", "012", "1234"}));
    exec("INSERT INTO FONGRUPO (PK_FONGRUPO, FONGRUPO) VALUES (4, 'A')");
    EXPECT_THROW(s.renumera("select * from fongrupo", "FONGRUPO", 2), platform::ConversionError);
}

TEST_F(MotorSemeadura, YearCasesTakeTheFirstMatch)
{
    auto s = c->semeador();
    QStringList escolhidos;
    auto caso = [&](const char* nome) {
        return [&escolhidos, nome](Semeador&) {
            escolhidos << nome;
            return std::vector<Passo>{};
        };
    };
    const std::vector<CasoAno> casos{{Ano::Igual, 2020, caso("2020")},
                                     {Ano::Ate, 2021, caso("ate 2021")},
                                     {Ano::APartir, 2022, caso("desde 2022")}};
    EXPECT_TRUE(s.executaCasos(casos));   // the entity's 2019
    EXPECT_EQ(escolhidos, QStringList({"ate 2021"}));
    EXPECT_FALSE(s.executaCasos({{Ano::APartir, 2020, caso("x")}}));
}

class FrameSemeadura : public BancoSemeadura {};

TEST_F(FrameSemeadura, ANonNumericExerciseStopsTheRunAtTheStnStep)
{
    entidade("AL", "20x2");
    auto c = cria();
    c->ATUALIZA_FONTES();
    ASSERT_EQ(caixas.boxes.size(), 1);
    EXPECT_TRUE(caixas.boxes[0].text.startsWith("Atualizando Fontes \rErro: ")) << caixas.boxes[0].text.toStdString();
    EXPECT_EQ(c->Erros(), caixas.boxes[0].text);
    EXPECT_EQ(conta(*c, "FONRO"), 0);
    EXPECT_EQ(conta(*c, "FONTE_STN"), 0);
}

TEST_F(FrameSemeadura, AStateWithoutABlockGetsOnlyTheStnTable)
{
    entidade("ES", "2024");
    auto c = cria();
    c->ATUALIZA_FONTES();
    EXPECT_TRUE(caixas.boxes.isEmpty());
    EXPECT_EQ(conta(*c, "FONTE_STN"), 264);
    EXPECT_EQ(conta(*c, "FONRO") + conta(*c, "FONGRUPO") + conta(*c, "VINGRUPO"), 0);
    EXPECT_FALSE(c->cdsAux().Active());
}
