// The checks before the files read the registrations as the writers they
// protect do: a unit the commitment file cannot write is listed before any
// file is written, and a writer's database failure still reaches the error
// log in Portuguese.

#include <gtest/gtest.h>

#include <functional>

#include "core/uTraduzErroBanco.h"
#include "fixture_despesa.h"
#include "sagres/VerificacoesSagres.h"

namespace {

const QString kVariasLinhas = QString::fromUtf8(
    "Uma consulta do sistema encontrou mais de um registro onde só pode haver um (por exemplo, dois cadastros que "
    "valem para o mesmo período).");

class ChecagemTermos : public FixtureDespesa {
protected:
    void SetUp() override
    {
        FixtureDespesa::SetUp();
        exec("INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('0200101', 'Gabinete')");
        dotacao(1, 1, "0200101", "04", "122", "0001", "2001", "30", "N", "15000000");
        dotacao(2, 1, "0200301", "04", "122", "0001", "2001", "30", "N", "15000000");
        exec("INSERT INTO QUIVA_AGENTEPOLITICO (CODIGO, CPF, NOME) VALUES (1, '111.222.333-44', 'Jose')");
        exec("INSERT INTO QUIVA_AGENTEPOLITICO (CODIGO, CPF, NOME) VALUES (2, '555.666.777-88', 'Maria')");
        // A March commitment in each unit.
        empenho({.pkemp = 1, .nempg = 15, .ficha = 1, .codif = 1, .data = "2024-03-05", .valor = 100});
        empenho({.pkemp = 2, .nempg = 16, .ficha = 2, .codif = 1, .data = "2024-03-06", .valor = 100});
        referencia("03");
    }

    void termo(const char* tabela, int codigo, int agente, const char* unidade, const char* inicio, const char* fim)
    {
        exec(QStringLiteral("INSERT INTO %1 (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (:C, :A, :U, :I, :F)")
                 .arg(QLatin1String(tabela)),
             {{"C", codigo}, {"A", agente}, {"U", QString::fromLatin1(unidade)},
              {"I", QDate::fromString(QLatin1String(inicio), Qt::ISODate)},
              {"F", fim ? QVariant(QDate::fromString(QLatin1String(fim), Qt::ISODate)) : QVariant()}});
    }
    void ordenador(int codigo, int agente, const char* unidade, const char* inicio, const char* fim)
    {
        termo("QUIVA_ORDENADOR", codigo, agente, unidade, inicio, fim);
    }
};

} // namespace

// Unit 0200101 has an open term and a March term of another orderer: the
// commitment file would find two orderers there, so the check lists it (with
// 0200301, whose two closed terms overlap), and never a unit whose terms
// follow one another.
TEST_F(ChecagemTermos, AnOpenTermOverlappingAnotherIsListed)
{
    struct Caso {
        const char* nome;
        std::function<void()> termos;
        const char* lista;   // empty: the check passes
    };
    const Caso casos[] = {
        {"open and March", [this] {
             ordenador(1, 1, "0200101", "2024-01-01", nullptr);
             ordenador(2, 2, "0200101", "2024-03-01", "2024-03-31");
         }, "[0200101] "},
        {"two closed", [this] {
             ordenador(1, 1, "0200301", "2024-01-01", "2024-12-31");
             ordenador(2, 2, "0200301", "2024-03-01", "2024-03-31");
         }, "[0200301] "},
        {"closed then open", [this] {
             ordenador(1, 1, "0200101", "2024-01-01", "2024-02-29");
             ordenador(2, 2, "0200101", "2024-03-01", nullptr);
         }, ""},
        {"open from after the commitment", [this] {
             ordenador(1, 1, "0200101", "2024-01-01", nullptr);
             ordenador(2, 2, "0200101", "2024-03-10", nullptr);
         }, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec("DELETE FROM QUIVA_ORDENADOR");
        c.termos();
        sagres::VerificacoesSagres verificacoes(*dm);
        const bool passou = verificacoes.verificaOrdenadores();
        EXPECT_EQ(passou, QByteArray(c.lista).isEmpty());
        if (passou)
            continue;
        EXPECT_EQ(dm->MsgErro,
                  QString::fromUtf8("Existem mais de um Ordenador de Despesa para a(s) Unidade(s) listadas abaixo:"
                                    "\r\n\r\n%1\r\n\r\nCorrija nesse módulo em \"Cadastro\" >\"Ordenadores por "
                                    "Unidade Orçamentária\"\r\n\r\nOperação será cancelada!")
                      .arg(QLatin1String(c.lista)));
    }
}

// The orderer and manager files report the terms that start or end in the
// month and leave out one without a unit: the check names both tables.
TEST_F(ChecagemTermos, TermsWithoutUnitStartingOrEndingInTheMonth)
{
    struct Caso {
        const char* tabela;
        const char* inicio;
        const char* fim;
        bool recusa;
    };
    const Caso casos[] = {
        {"QUIVA_ORDENADOR", "2024-03-01", nullptr, true},
        {"QUIVA_GESTOR", "2024-03-01", nullptr, true},
        {"QUIVA_GESTOR", "2024-01-01", "2024-03-31", true},
        {"QUIVA_ORDENADOR", "2024-01-01", "2024-03-31", true},
        {"QUIVA_GESTOR", "2024-01-01", "2024-04-30", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tabela) + " " + c.inicio);
        exec("DELETE FROM QUIVA_ORDENADOR");
        exec("DELETE FROM QUIVA_GESTOR");
        termo(c.tabela, 1, 1, "", c.inicio, c.fim);
        sagres::VerificacoesSagres verificacoes(*dm);
        EXPECT_EQ(verificacoes.verificaOrdenadores(), !c.recusa);
        EXPECT_EQ(dm->MsgErro.startsWith(QString::fromUtf8("Existem Ordenadores e ou Gestores Com Preenchimento "
                                                           "Incorreto!")),
                  c.recusa);
    }
}

// Past the checks, the commitment file's query fails on the engine: its row
// in the error log is the Portuguese sentence with what to do, never the
// engine's English text.
TEST_F(ChecagemTermos, AnEngineFailureOfAWriterIsAPortugueseRow)
{
    ordenador(1, 1, "0200101", "2024-01-01", nullptr);
    ordenador(2, 2, "0200101", "2024-03-01", "2024-03-31");
    dm->Empenhos(erros);

    ASSERT_EQ(erros.RecordCount(), 1);
    erros.First();
    EXPECT_EQ(erros.FieldByName("ERRO").AsString().trimmed(), kVariasLinhas);
    EXPECT_EQ(erros.FieldByName("SOLUCAO").AsString(), SolucaoErroBanco(TipoErroBanco::VariasLinhas));
    EXPECT_FALSE(erros.FieldByName("SOLUCAO").AsString().isEmpty());
    EXPECT_EQ(dm->STATUS_TXT, "0");
    EXPECT_TRUE(dm->FalhaArquivo.contains("singleton")) << "the engine's text is kept for support";
}
