/*
 * Exercises the chart-of-accounts writer `ElencoContas`, which writes ElencoContas.txt only when
 * `camposValidacao.CheckElencoAtivado` is set. SetUp inserts five CONPLA_TCE rows covering a
 * dotted code, CR/LF in a title, null columns and a code with no level. The first test checks each
 * 472-byte record with its derived level and parent, plus the message box for the levelless
 * account. The second checks that, without the option, the file is empty with status "3".
 */
#include <gtest/gtest.h>

#include "fixture_orcamento.h"
#include "platform/ui/messagebox.h"

using namespace orcamento;

class ElencoContasArquivo : public FixtureOrcamento {
protected:
    void SetUp() override
    {
        FixtureOrcamento::SetUp();
        // Expected as code "11111010100000000000", level "07", parent "11111010000000000000" and
        // specific "02". The title loses its " -", giving "CAIXA CONTA MOVIMENTO".
        conta("111110101", "Caixa - Conta Movimento", "D", "A", "P", "Registra o caixa", "P2");
        // The dots are dropped and the code is right-padded with '0' to 20 digits. CR and LF in
        // the title become spaces ("BANCOS  CONTA"), and credit "C" gives nature "1".
        conta("1.1.1.1.1.01.00", "Bancos\r\nconta", "C", "S", "O", nullptr, nullptr);
        // A null D_C gives nature "2", a blank function gives "SEM DESCRICAO INFORMADA", and
        // specific "X" is written as "99".
        conta("111000000", "Ativo", nullptr, "S", "C", "  ", "X");
        conta("100000000", "Ativo Total", "D", "S", "P", "Ativo", "P1");
        // This code has no level, so it raises one message box and produces no record.
        conta("1111101000001", "Sem nivel", "D", "A", "P", "x", "P1");
    }

    // Inserts a CONPLA_TCE row. `nulo` turns a null pointer into a null QVariant, so D_C, FUNCAO
    // and ESPECIFIC can be stored as NULL; the other columns are bound as given.
    void conta(const char* balco, const char* titco, const char* dc, const char* tipo, const char* grupo,
               const char* funcao, const char* especific)
    {
        auto nulo = [](const char* t) { return t ? QVariant(QString::fromLatin1(t)) : QVariant(); };
        exec("INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO, FUNCAO, ESPECIFIC) "
             "VALUES (:B, :T, :D, :TI, :G, :F, :E)",
             {{"B", balco}, {"T", titco}, {"D", nulo(dc)}, {"TI", tipo}, {"G", grupo}, {"F", nulo(funcao)},
              {"E", nulo(especific)}});
    }
};

TEST_F(ElencoContasArquivo, LevelsAndParentsOfTheCourtChart)
{
    // Collects the message boxes shown during the run so the test can count them.
    platform::ui::RecordingSink caixas;
    dm->camposValidacao.CheckElencoAtivado = true;
    referencia("03");
    dm->ElencoContas();

    const QByteArray sem = "SEM DESCRICAO INFORMADA";
    // Builds an expected record. The description appears twice (padded to 120 and to 200), and the
    // account code's first character is a field of its own before the parent.
    auto registro = [](const QByteArray& c20, const QByteArray& titulo, const QByteArray& c8,
                       const QByteArray& descricao, const QByteArray& natureza, const QByteArray& escrit,
                       const QByteArray& sistema, const QByteArray& pai20, const QByteArray& nivel,
                       const QByteArray& especific) {
        return Z + "2024" + c20 + pad(titulo, 80) + c8 + pad(descricao, 120) + natureza + pad(descricao, 200)
            + escrit + sistema + c20.left(1) + pai20 + nivel + especific + Z + CRLF;
    };
    // The comparison is over the whole file's bytes, so this is the order the writer must produce;
    // it is not code order.
    const QByteArray esperado =
        registro("11111010000000000000", "BANCOS  CONTA", "11111010", sem, "1", "N", "1",
                 "11111000000000000000", "06", "99")
        + registro("10000000000000000000", "ATIVO TOTAL", "10000000", "ATIVO", "0", "N", "3",
                   "00000000000000000000", "01", "01")
        + registro("11100000000000000000", "ATIVO", "11100000", sem, "2", "N", "4",
                   "11000000000000000000", "03", "99")
        + registro("11111010100000000000", "CAIXA CONTA MOVIMENTO", "11111010", "REGISTRA O CAIXA", "0", "S",
                   "3", "11111010000000000000", "07", "02");
    EXPECT_EQ(arquivo("ElencoContas.txt"), esperado);
    // Four records, each 472 bytes plus CRLF.
    EXPECT_EQ(esperado.size(), 4 * (472 + 2));
    EXPECT_EQ(dm->STATUS_TXT, "1");
    EXPECT_TRUE(dm->ARQUIVOEXPORTAR);
    // The account without a level is shown and skipped.
    ASSERT_EQ(caixas.boxes.size(), 1);
    EXPECT_TRUE(caixas.boxes.first().text.startsWith("Erro na Conta: 1111101000001\n"));
}

// `CheckElencoAtivado` is left unset, so the writer sends nothing and the export flag stays false.
TEST_F(ElencoContasArquivo, WithoutTheOptionTheFileIsEmpty)
{
    referencia("03");
    dm->ElencoContas();
    EXPECT_EQ(arquivo("ElencoContas.txt"), QByteArray());
    EXPECT_EQ(dm->STATUS_TXT, "3");
    EXPECT_FALSE(dm->ARQUIVOEXPORTAR);
}
