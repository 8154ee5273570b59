#include <gtest/gtest.h>

#include "banco_checker.h"
#include "platform/db.h"

class DesconDetalhe : public BancoChecker {
protected:
    QVariant valor(const QString& sql)
    {
        testsupport::OpenDb db(banco);
        return db.scalar(sql);
    }

    // An extra account and a revenue sheet of it, complete but for what the
    // case leaves out.
    void contaComFicha(const QString& contaFonro, const QString& fichaFonro)
    {
        exec(QStringLiteral("INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, FONTE_STN, "
                            "VINGRUPO, VINCODIGO, DB) VALUES (50, 1, '218810', '1', '01', '0001', %1, '1.500', '110', '001', -1)")
                 .arg(contaFonro));
        exec(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, "
                            "FONTE_STN, VINGRUPO, VINCODIGO, DB) VALUES (9100, 1, 'S', 50, '1', '01', '0001', %1, '1.500', '110', '001', -1)")
                 .arg(fichaFonro));
    }
};

TEST_F(DesconDetalhe, ExtraAccountsTakeTheirEmptyCodesFromTheirSheets)
{
    entidade("PE", "2018");
    // Account 50 lacks its group and detail; its revenue sheet has both.
    exec("INSERT INTO EXTRA (EXTRA, EMPRESA, FONINDUSO, FONCODIGO, DB) VALUES (50, 1, '1', '0001', -1)");
    exec("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO, DB) "
         "VALUES (9100, 1, 'S', 50, '1', '01', '0001', '1001', '110', '001', -1)");
    // Account 51's group comes from an expense sheet: only because the revenue fill found rows.
    exec("INSERT INTO EXTRA (EXTRA, EMPRESA, FONINDUSO, FONCODIGO, DB) VALUES (51, 1, '1', '0001', -1)");
    exec("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONINDUSO, FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO, DB) "
         "VALUES (9200, 1, 'S', 51, '1', '02', '0001', '110', '001', -1)");
    auto c = cria();
    EXPECT_TRUE(c->VERIFICACOES_DESCON_DETALHE().isEmpty());
    EXPECT_EQ(valor("SELECT FONGRUPO || '/' || FONRO FROM EXTRA WHERE EXTRA = 50").toString(), "01/1001");
    EXPECT_EQ(valor("SELECT FONGRUPO FROM EXTRA WHERE EXTRA = 51").toString(), "02");
}

TEST_F(DesconDetalhe, WithoutARevenueFillTheExpenseFillDoesNotRun)
{
    entidade("PE", "2018");
    exec("INSERT INTO EXTRA (EXTRA, EMPRESA, FONINDUSO, FONCODIGO, DB) VALUES (51, 1, '1', '0001', -1)");
    exec("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONINDUSO, FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO, DB) "
         "VALUES (9200, 1, 'S', 51, '1', '02', '0001', '110', '001', -1)");
    auto c = cria();
    c->VERIFICACOES_DESCON_DETALHE();
    EXPECT_TRUE(valor("SELECT FONGRUPO FROM EXTRA WHERE EXTRA = 51").isNull());
}

TEST_F(DesconDetalhe, ACodeWithAQuoteIsCopiedAsAValue)
{
    entidade("PE", "2018");
    exec("INSERT INTO EXTRA (EXTRA, EMPRESA, FONINDUSO, FONCODIGO, DB) VALUES (50, 1, '1', '0001', -1)");
    exec("INSERT INTO EXTRA (EXTRA, EMPRESA, FONINDUSO, FONCODIGO, DB) VALUES (52, 1, '1', '0001', -1)");
    exec("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONINDUSO, FONGRUPO, FONCODIGO, DB) "
         "VALUES (9100, 1, 'S', 50, '1', 'x''--', '0001', -1)");
    auto c = cria();
    c->VERIFICACOES_DESCON_DETALHE();
    EXPECT_EQ(valor("SELECT FONGRUPO FROM EXTRA WHERE EXTRA = 50").toString(), "x'--");
    EXPECT_TRUE(valor("SELECT FONGRUPO FROM EXTRA WHERE EXTRA = 52").isNull());
}

TEST_F(DesconDetalhe, TheDetailIsSynchronisedInRondoniaOrWhenTheEntityUsesIt)
{
    struct Caso {
        const char* uf;
        const char* habilFonro;   // nullptr: no parameter
        bool sincroniza;
    };
    const Caso casos[] = {{"RO", nullptr, true}, {"PE", "S", true}, {"PE", "N", false}, {"PE", nullptr, false}};
    for (int i = 0; i < 4; ++i) {
        const Caso& caso = casos[i];
        SCOPED_TRACE(std::string(caso.uf) + " " + (caso.habilFonro ? caso.habilFonro : "-"));
        banco = testsupport::freshAccountingDb(pasta.path(), QStringLiteral("CASO%1.FDB").arg(i));
        entidade(caso.uf, "2018");
        if (caso.habilFonro)
            exec(QStringLiteral("INSERT INTO CONFIG_ZUNK (MODULO, PARAMETRO, VALOR, DB) VALUES ('CONTAS', 'HABIL_FONRO', ' %1 ', -1)")
                     .arg(caso.habilFonro));
        contaComFicha("'77'", "NULL");   // the account gives its detail to the sheet
        exec("INSERT INTO EXTRA (EXTRA, EMPRESA, FONINDUSO, FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO, DB) "
             "VALUES (53, 1, '1', '01', '0001', '110', '001', -1)");
        exec("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO, DB) "
             "VALUES (9101, 1, 'S', 53, '1', '01', '0001', '88', '110', '001', -1)");   // and the other way
        auto c = cria();
        c->VERIFICACOES_DESCON_DETALHE();
        EXPECT_EQ(valor("SELECT FONRO FROM RECDIS WHERE FICHA = 9100").toString(), caso.sincroniza ? "77" : "");
        EXPECT_EQ(valor("SELECT FONRO FROM EXTRA WHERE EXTRA = 53").toString(), caso.sincroniza ? "88" : "");
    }
}

TEST_F(DesconDetalhe, ASheetThatDiffersFromItsAccountIsExplainedFieldByField)
{
    entidade("PE", "2024");
    exec("INSERT INTO VINGRUPO (PK_VINGRUPO, VINGRUPO, DB) VALUES (1, '110', -1)");
    exec("INSERT INTO VINGRUPO (PK_VINGRUPO, VINGRUPO, DB) VALUES (2, '120', -1)");
    exec("INSERT INTO VINCODIGO (PK_VINCODIGO, VINGRUPO, VINCODIGO, DB) VALUES (1, '120', '001', -1)");
    exec("INSERT INTO FONINDUSO (PK_FONINDUSO, FONINDUSO, DB) VALUES (1, '1', -1)");
    exec("INSERT INTO FONCODIGO (PK_FONCODIGO, FONCODIGO, FONCODIGODESC, TIPO, DB) VALUES (1, '0001', 'X', 'L', -1)");
    exec("INSERT INTO FONRO (PK_FONRO, FONRO, DB) VALUES (1, '1', -1)");
    exec("INSERT INTO FONTE_STN (PK_FONTE_STN, FONTE_STN) VALUES (1, '1.500')");
    // FONGRUPO '01' is missing from its code table.
    exec("INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, FONTE_STN, VINGRUPO, VINCODIGO, DB) "
         "VALUES (60, 1, '218810', '1', '01', '0001', '1', '1.500', '110', '001', -1)");
    exec("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, FICHA_EXTRA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, FONTE_STN, VINGRUPO, VINCODIGO, DB) "
         "VALUES (9000, 1, 'S', '218810', 60, '1', '01', '0001', '1', '1.500', '120', '001', -1)");
    auto c = cria();
    EXPECT_EQ(c->VERIFICACOES_DESCON_DETALHE(),
              (QStringList{
                  "Existe(m) divergência(s) entre vínculo ou fonte de recurso para as seguintes fichas de despesa !!!",
                  "Ficha Desp. n.º 9000 --- Ficha Extra: 60 --- Entidade: 1  \r\n"
                  "Solução Ficha Desp. n° 9000 - "
                  "Verrifique, os dados do VINGRUPO da Ficha e da Ficha Extra, os mesmo estão em desacordo. VINGRUPO Ficha: 120, Ficha Extra: 110\r\n"
                  "O FONGRUPO informado nas Ficha não existe em: menu Cadastros Auxiliares -> 6 - Vínculos (Código de Aplicação)\r\n"}));
}

TEST_F(DesconDetalhe, ListingChecksFollowStateAndYear)
{
    entidade("SP", "2019");
    exec("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FONINDUSO, FONGRUPO, FONCODIGO, FONTE_STN, VINGRUPO, VINCODIGO, DB) "
         "VALUES (1, 1, 'N', '1', ' ', '0001', '1.500', '001', '001', -1)");
    exec("INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO, DB) "
         "VALUES (70, 1, '218810', '1', '01', '0001', '110', '001', -1)");
    exec("INSERT INTO DESCON (CONTA, PK_DESCON, BANCO, BALCO, EMPRESA, DB) VALUES ('123', 1, '001', '111', 1, -1)");
    exec("INSERT INTO DESCON_DETALHE (CONTA, CONTAD, CONTADNUM, FK_DESCON, BALCO_ZUNK, ISF, DB) VALUES ('123', 1, 1, 1, '311401', 'P', -1)");
    auto c = cria();
    EXPECT_EQ(c->VERIFICACOES_DESCON_DETALHE(),
              (QStringList{
                  "As seguintes fichas de receita estão com a fonte grupo vazio !!!",
                  "Ficha n.º 1 --- Entidade: 1",
                  "As seguintes fichas de receita estão com a vínculo 001 001. Este vínculo é inválido para o AUDESP !!!",
                  "Ficha n.º 1 --- Entidade: 1",
                  "As seguintes Fichas Extras estão com a Fonte STN vazia!!! ",
                  "Extra n.º 70 --- Entidade: 1",
                  "Detalhamentos de Contas Bancárias estão com a Fonte STN vazia!!! ",
                  "Solução: Informe a Fonte STN para o Detalhamento da Conta através do cadastro de Conta Bancária.",
                  "Conta n.º 123 --- Entidade: 1"}));
}

TEST_F(DesconDetalhe, TheFinancialSurplusCheckStartsIn2023OutsideMatoGrossoAndMinas)
{
    exec("INSERT INTO CONPLA_TCE (BALCO, IDENTIFICADOR_SUP_FINAN, DB) VALUES ('111110101', 'P', -1)");
    exec("INSERT INTO DESCON (CONTA, PK_DESCON, BANCO, BALCO, EMPRESA, DB) VALUES ('123', 1, '001', '111', 1, -1)");
    exec("INSERT INTO DESCON_DETALHE (CONTA, CONTAD, CONTADNUM, FK_DESCON, BALCO_TCE, BALCO_ZUNK, FONTE_STN, DB) "
         "VALUES ('123', 1, 4, 1, '111110101', '311401', '1.500', -1)");
    exec("INSERT INTO CADCLI (EMPRESA, EST, MEXER, CGC) VALUES (1, 'PE', '2023', '1')");
    const QStringList achado{
        "ERRO: Existe Detalhamento de Aplicação Financeira (Conta Bancária) ou sua Conta Contábil com \"Identificador Superávit Financeiro\" igual a \"P\" ",
        "A partir de 2023 não é mais permitido!",
        "Conta Bancária n.º 123 --- Detalhamento Número: 4"};
    EXPECT_EQ(cria()->VERIFICACOES_DESCON_DETALHE(), achado);
    for (const char* mudanca : {"EST = 'MG'", "EST = 'MT'", "MEXER = '2022'"}) {
        exec(QStringLiteral("UPDATE CADCLI SET EST = 'PE', MEXER = '2023'"));
        exec(QStringLiteral("UPDATE CADCLI SET %1").arg(mudanca));
        EXPECT_TRUE(cria()->VERIFICACOES_DESCON_DETALHE().isEmpty()) << mudanca;
    }
}
