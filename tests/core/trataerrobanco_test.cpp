
/*
 * Checks how TrataErroBanco turns a database error text into message boxes, which a RecordingSink
 * captures instead of showing. Each rule looks for its own words in the text and adds its own box.
 * When several rules match, their boxes come in a fixed order: transaction conflict,
 * annulled-value check, foreign key, primary key, required field, unknown column. Box 9 comes when
 * no rule matched or when a rule's database lookup failed. Two rules read the installation's
 * database, so the tests run either with no database (InstalacaoSemBanco) or with the parameter or
 * CADCLI rows inserted first (InstalacaoComBanco).
 */
#include <gtest/gtest.h>

#include "core/classe.cadcli.h"
#include "core/uDm.h"
#include "core/uTrataErroBanco.h"
#include "installation.h"
#include "platform/ui/messagebox.h"
#include "testdb.h"

namespace {

using platform::ui::Icon;

// One recorded box, reduced to the three things the tests compare.
struct CaixaErro {
    QString titulo;
    Icon icone;
    QString texto;
};

// Opening shared by boxes 4 to 7 and by the check and blocked-database boxes; each \r is a line
// break inside the box.
const QString kAtencaoErro = QStringLiteral("Atenção!!! \r\r");

// Box 4 (foreign key). trecho is the piece cut from "FK_" up to and including the next double
// quote, given with a leading \n; for the FK_DESPES_1 text below it is "\nFK_DESPES_1\"".
QString Caixa4(const QString& trecho)
{
    return kAtencaoErro
           + QStringLiteral("Existem Registros que dependem do Registro que você está tentando alterar ou "
                            "excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:")
           + trecho;
}

// Box 5 (primary or unique key) ends with the whole error text in capitals, passed in already
// upper-cased.
QString Caixa5(const QString& maiusculas)
{
    return kAtencaoErro
           + QStringLiteral("Violação de Chave Primária! Registro já Existe...\r\rA Operação será cancelada.\r")
           + maiusculas;
}

// Box 6 (required field) quotes nothing from the error text.
const QString kCaixa6 = kAtencaoErro + QStringLiteral("Campo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor");

// Box 7 (unknown column) also ends with the whole error text in capitals.
QString Caixa7(const QString& maiusculas)
{
    return kAtencaoErro
           + QStringLiteral("Campo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização do "
                            "TABDEF...\r\rPode ser Necessário Atualizar o Banco do Exercicio Anterior\r\rErro "
                            "Campo Não Encontrado:")
           + maiusculas;
}

// Box 9 is the fallback: its heading followed by the raw text. An empty text gives the heading
// alone.
QString Caixa9(const QString& msg)
{
    return QStringLiteral("Ocorreram Problemas...\r") + msg;
}

// An installation whose accounting database does not exist: the lookups of
// the detail-key and blocked-database rules fail.
class InstalacaoSemBanco {
public:
    // The installation is exported before any test runs, so the rules that query a database look
    // in this installation, which has no database file.
    InstalacaoSemBanco()
        : instalacao(opcoes())
    {
        instalacao.exportProgramDir();
    }
    static testsupport::TempInstallation::Options opcoes()
    {
        testsupport::TempInstallation::Options o;
        // No database file is created: the current-exercise, previous-exercise and PCASP databases
        // are all switched off.
        o.currentDb = o.previousDb = o.pcaspDb = false;
        return o;
    }
    testsupport::TempInstallation instalacao;
};

// Runs TrataErroBanco while the sink is alive, so every box it raises is recorded rather than
// shown, in the order raised. Every message used here counts as handled, so the call must return
// true.
std::vector<CaixaErro> Traduz(const QString& msg)
{
    platform::ui::RecordingSink sink;
    EXPECT_TRUE(TrataErroBanco(msg));
    std::vector<CaixaErro> caixas;
    for (const auto& b : sink.boxes)
        caixas.push_back({b.title, b.icon, b.text});
    return caixas;
}

// Asserts the box count first so the loop never indexes past either list. A failed assertion ends
// only this helper; the calling test goes on.
void ConfereCaixas(const QString& msg, const std::vector<CaixaErro>& esperadas)
{
    SCOPED_TRACE(msg.toStdString());
    const auto caixas = Traduz(msg);
    ASSERT_EQ(caixas.size(), esperadas.size());
    for (size_t i = 0; i < caixas.size(); ++i) {
        EXPECT_EQ(caixas[i].titulo, esperadas[i].titulo) << "caixa " << i;
        EXPECT_EQ(caixas[i].icone, esperadas[i].icone) << "caixa " << i;
        EXPECT_EQ(caixas[i].texto, esperadas[i].texto) << "caixa " << i;
    }
}

const QString kErro = QStringLiteral("Erro");

} // namespace

TEST(TrataErroBanco, CadaRegraSozinhaEComQuaisquerOutras)
{
    InstalacaoSemBanco instalacao;
    const QString fk = QStringLiteral("violation of FOREIGN KEY constraint \"FK_DESPES_1\" on table \"DESPES\"");
    const QString deadlock = QStringLiteral("lock conflict on no wait transaction\ndeadlock\nupdate conflicts");
    const QString anulado = QStringLiteral("exception 12\nVALOR_MENOR_ANULADO\nvalor menor");
    const QString pk = QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"PK_AGENTE\" on table \"QUIVA\"");
    // This text has no "PK_"; the duplicate-value wording alone leads to box 5.
    const QString unico = QStringLiteral("attempt to store duplicate value (visible to active transactions) in unique index \"IX\"");
    const QString requerido = QStringLiteral("Field 'NOME' must have a value");
    const QString coluna = QStringLiteral("Dynamic SQL Error\nColumn unknown\nNOMEX");
    // Contains both "FK_" and "PK_". Box 4 cuts up to the first quote, and box 5 repeats the whole
    // text in capitals.
    const QString fkPk = QStringLiteral("FK_A\" then PK_B");
    // Holds the words of all six rules at once. Matching ignores ASCII case, as "column unknown"
    // here and "Column unknown" above both show. The six boxes below fix the order; only the
    // conflict box is a warning.
    const QString tudo = QStringLiteral("deadlock VALOR_MENOR_ANULADO\" FK_C\" PK_D must have a value column unknown");

    // Each case pairs an error text with the full, ordered list of boxes it must produce.
    const struct {
        QString msg;
        std::vector<CaixaErro> caixas;
    } casos[] = {
        {QString(), {{kErro, Icon::Error, Caixa9(QString())}}},
        {QStringLiteral("erro qualquer"), {{kErro, Icon::Error, Caixa9("erro qualquer")}}},
        {deadlock,
         {{QStringLiteral("Atenção"), Icon::Warning,
           QStringLiteral("Ocorreram Problemas com conflito de transação! \r\rTente novamente! Se persistir o "
                          "problema entre em contato com seu representante ou suporte técnico, informando o "
                          "problema abaixo.\r\rDescrição do problema: \r")
               + deadlock}}},
        // No double quote after the word: the extract runs to the end.
        {anulado,
         {{kErro, Icon::Error,
           kAtencaoErro
               + QStringLiteral("Erro de checagem! Com essa alteração o valor poderá ficar negativo devido já "
                                "existir uma anulação! \rA Operação será cancelada.\r\r Checagem:")
               + "\nVALOR_MENOR_ANULADO\nvalor menor"}}},
        {fk, {{kErro, Icon::Error, Caixa4("\nFK_DESPES_1\"")}}},
        {pk, {{kErro, Icon::Error, Caixa5(pk.toUpper())}}},
        {unico, {{kErro, Icon::Error, Caixa5(unico.toUpper())}}},
        {requerido, {{kErro, Icon::Error, kCaixa6}}},
        {coluna, {{kErro, Icon::Error, Caixa7(coluna.toUpper())}}},
        {fkPk, {{kErro, Icon::Error, Caixa4("\nFK_A\"")}, {kErro, Icon::Error, Caixa5("FK_A\" THEN PK_B")}}},
        {tudo,
         {{QStringLiteral("Atenção"), Icon::Warning,
           QStringLiteral("Ocorreram Problemas com conflito de transação! \r\rTente novamente! Se persistir o "
                          "problema entre em contato com seu representante ou suporte técnico, informando o "
                          "problema abaixo.\r\rDescrição do problema: \r")
               + tudo},
          {kErro, Icon::Error,
           kAtencaoErro
               + QStringLiteral("Erro de checagem! Com essa alteração o valor poderá ficar negativo devido já "
                                "existir uma anulação! \rA Operação será cancelada.\r\r Checagem:")
               + "\nVALOR_MENOR_ANULADO\""},
          {kErro, Icon::Error, Caixa4("\nFK_C\"")},
          {kErro, Icon::Error, Caixa5(tudo.toUpper())},
          {kErro, Icon::Error, kCaixa6},
          {kErro, Icon::Error, Caixa7(tudo.toUpper())}}},
    };
    for (const auto& caso : casos)
        ConfereCaixas(caso.msg, caso.caixas);
}

TEST(TrataErroBanco, MaiusculasSoDeLetrasAsciiNoTexto)
{
    InstalacaoSemBanco instalacao;
    // Accented capitals do not match the blocked-database sentence: only box 9.
    const QString bloqueadoMaiusculo = QStringLiteral("OPERAÇÃO NÃO PERMITIDA, BANCO DE DADOS BLOQUEADO!");
    ConfereCaixas(bloqueadoMaiusculo, {{kErro, Icon::Error, Caixa9(bloqueadoMaiusculo)}});
    // Box 5 repeats the text with ASCII capitals only; accented letters stay small.
    ConfereCaixas(QStringLiteral("pk_ação"), {{kErro, Icon::Error, Caixa5(QStringLiteral("PK_AçãO"))}});
}

TEST(TrataErroBanco, BancoInacessivelTerminaNaCaixa9)
{
    InstalacaoSemBanco instalacao;
    // The lookup of the blocked-database rule fails: box 9 follows even after
    // other boxes were shown.
    const QString bloqueado = QStringLiteral("exception 1\nOperação não permitida, banco de dados bloqueado!");
    // Without a database, the blocked-database rule cannot read CADCLI, so the sentence falls
    // through to box 9 with the raw text.
    ConfereCaixas(bloqueado, {{kErro, Icon::Error, Caixa9(bloqueado)}});
    const QString comFk = QStringLiteral("FK_X\" Falha catastrófica");
    // Box 4 still comes first. The failed lookup caused by "Falha catastrófica" then adds box 9
    // after it.
    ConfereCaixas(comFk, {{kErro, Icon::Error, Caixa4("\nFK_X\"")}, {kErro, Icon::Error, Caixa9(comFk)}});
    // The detail-key rule cannot read its parameters: no box 1, the others go on.
    const QString detalhe = QStringLiteral(
        "violation of PRIMARY or UNIQUE KEY constraint \"UNQ1_DESCON_DETALHE\" on table "
        "\"DESCON_DETALHE\" (PK_RECEIT_DESCON_DETALHE, FK_DESCSUB, X_SUBORD)");
    // No double quote follows "FK_", so box 4 cuts to the end of the text: "\nFK_DESCSUB,
    // X_SUBORD)".
    const auto caixas = Traduz(detalhe);
    ASSERT_EQ(caixas.size(), 2u);
    EXPECT_EQ(caixas[0].texto, Caixa4("\nFK_DESCSUB, X_SUBORD)"));
    EXPECT_EQ(caixas[1].texto, Caixa5(detalhe.toUpper()));
}

namespace {

// Names the detail unique key and also matches the primary-key rule through "PK_RECEIT_". It
// contains no "FK_", so box 4 never appears for it.
const QString kDetalhe = QStringLiteral(
    "violation of PRIMARY or UNIQUE KEY constraint \"UNQ1_DESCON_DETALHE\" on table \"DESCON_DETALHE\"\n"
    "Problematic key value is (\"PK_RECEIT_DESCON_DETALHE\" = 1, \"ID_DESCSUB\" = 2, \"ID_SUBORD\" = 3)");

// Box 1 is shown as a warning titled "Atenção" and ends with the raw error text.
QString Caixa1(const QString& msg)
{
    return QStringLiteral("Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!\r\r"
                          "Conforme parametrizado, o sistema está controlando o saldo financeiro do desconto pelo "
                          "Detalhamento da Ficha de Receita. \r\rVerifique se existe Detalhamento da Conta Corrente "
                          "igual o Detalhamento da Ficha de Receita. \r\rOBS: Esta verificação ocorre independente "
                          "do Detalhamento da Conta Corrente possuir data de encerramento. \r\rDescrição do "
                          "problema: \r")
           + msg;
}

// The installation's database with the two parameters of the accounting
// module (an empty text leaves the parameter out).
class InstalacaoComBanco {
public:
    InstalacaoComBanco() { instalacao.exportProgramDir(); }
    // Opens a separate connection for each statement. A failed assertion stops only this helper.
    void Executa(const QString& sql)
    {
        testsupport::OpenDb banco(instalacao.currentDatabase());
        ASSERT_TRUE(banco.exec(sql)) << sql.toStdString();
    }
    // Adds one CONFIG_ZUNK row of the CONTAS module, with the name and value placed into the SQL
    // text by arg.
    void Parametro(const QString& parametro, const QString& valor)
    {
        Executa(QStringLiteral("INSERT INTO CONFIG_ZUNK (MODULO, PARAMETRO, VALOR) VALUES ('CONTAS', '%1', '%2')")
                    .arg(parametro, valor));
    }
    testsupport::TempInstallation instalacao;
};

} // namespace

TEST(TrataErroBanco, ChaveUnicaDeDetalhePelosParametros)
{
    // The cases show how the parameters are read. "N" alone and " N " both give box 1, so
    // surrounding spaces don't matter. "ME" with "S" gives box 1 but "me" with "S" does not, so
    // case matters. With "S", box 1 comes for "N" but not for "S". No parameters means no box 1.
    const struct {
        QString receitaDetalhe;
        QString ctaPagDesco;
        bool caixa1;
    } casos[] = {
        {"N", "", true},     {"ME", "S", true}, {"S", "N", true},  {"S", "S", false},
        {"me", "S", false},  {"", "", false},   {" N ", "", true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE((caso.receitaDetalhe + "/" + caso.ctaPagDesco).toStdString());
        // Each case gets a fresh installation, so no parameter row from an earlier case remains.
        InstalacaoComBanco base;
        if (!caso.receitaDetalhe.isEmpty())
            base.Parametro("RECEITA_DETALHE", caso.receitaDetalhe);
        if (!caso.ctaPagDesco.isEmpty())
            base.Parametro("CTA_PAG_DESCO", caso.ctaPagDesco);
        // The text also names "PK_": box 5 follows box 1.
        std::vector<CaixaErro> esperadas;
        if (caso.caixa1)
            esperadas.push_back({QStringLiteral("Atenção"), Icon::Warning, Caixa1(kDetalhe)});
        esperadas.push_back({kErro, Icon::Error, Caixa5(kDetalhe.toUpper())});
        ConfereCaixas(kDetalhe, esperadas);
    }
}

TEST(TrataErroBanco, BancoBloqueadoComESemBloqbanco)
{
    // The blocked-database rule reacts to the sentence after the exception lines; what it shows
    // depends on the CADCLI row.
    const QString msg = QStringLiteral("exception 3\nE_BLOQUEIO\nOperação não permitida, banco de dados bloqueado!");
    {
        InstalacaoComBanco base;
        // With BLOQBANCO 'S', the box names the blocking user and that user's message from this
        // row, then adds the raw error after "Erro: ".
        base.Executa("INSERT INTO CADCLI (EMPRESA, BLOQBANCO, BLOQNOME, BLOQMSG) "
                     "VALUES (1, 'S', 'MARIA', 'Fechamento do mês')");
        ConfereCaixas(msg, {{kErro, Icon::Error,
                             kAtencaoErro
                                 + QStringLiteral("Operação não permitida, banco de dados bloqueado para "
                                                  "manutenção!\r\rA Operação será cancelada.\r\rUsuário "
                                                  "responsável pelo bloqueio: MARIA\rMensagem do usuário: "
                                                  "Fechamento do mês\r\rErro: ")
                                 + msg}});
    }
    {
        InstalacaoComBanco base;
        // With BLOQBANCO 'N', the same rule shows just the raw text, in an error box titled
        // "Erro".
        base.Executa("INSERT INTO CADCLI (EMPRESA, BLOQBANCO) VALUES (1, 'N')");
        ConfereCaixas(msg, {{kErro, Icon::Error, msg}});
    }
    {
        // "Falha catastrófica" with other words: their boxes come first.
        InstalacaoComBanco base;
        const QString catastrofica = QStringLiteral("deadlock - Falha catastrófica");
        // Here the lookup succeeds, so the last box holds the raw text alone, not box 9.
        const auto caixas = Traduz(catastrofica);
        ASSERT_EQ(caixas.size(), 2u);
        EXPECT_EQ(caixas[0].icone, Icon::Warning);
        EXPECT_EQ(caixas[1].texto, catastrofica);
    }
}

TEST(TrataErroBanco, ParametrosDaEntidadeEmBancoMultiEntidade)
{
    InstalacaoComBanco base;
    // The rows below carry a DB column per entity. With this script level, the rule takes the row
    // of dm->Cadcli's entity, as the two counts that follow show.
    base.Executa("UPDATE VERSAO SET NROSCRIPT = 15344");
    base.Executa("INSERT INTO CONFIG_ZUNK (MODULO, PARAMETRO, VALOR, DB) VALUES ('CONTAS', 'RECEITA_DETALHE', 'N', 8)");
    base.Executa("INSERT INTO CONFIG_ZUNK (MODULO, PARAMETRO, VALOR, DB) VALUES ('CONTAS', 'RECEITA_DETALHE', 'S', 7)");
    // The rule reads through the global dm, so dm is pointed at this local module, which gets an
    // open connection and the entity's Cadcli.
    Tdm modulo;
    modulo.Conexao.open();
    modulo.Cadcli = new TCadCli(modulo.Conexao, 7);
    dm = &modulo;
    // Entity 7 does not control the discount by the detail: no box 1.
    EXPECT_EQ(Traduz(kDetalhe).size(), 1u);
    delete modulo.Cadcli;
    modulo.Cadcli = new TCadCli(modulo.Conexao, 8);
    // Entity 8 has RECEITA_DETALHE 'N', giving box 1 followed by box 5.
    EXPECT_EQ(Traduz(kDetalhe).size(), 2u);
    // dm is cleared before modulo goes out of scope, so the global never points at a destroyed
    // module.
    dm = nullptr;
    modulo.Conexao.close();
}
