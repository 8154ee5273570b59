#include <gtest/gtest.h>

#include <QFile>

#include "fixture_sagres.h"
#include "sagres/ArquivoSagres.h"

using namespace sagres;

TEST(MontaRegistro, FieldsAreCutPaddedAndKeepNoLineBreak)
{
    EXPECT_EQ(MontaRegistro({{3, "ABCDE"}, {4, "X"}, {2, ""}}), "ABCX     ");
    EXPECT_EQ(MontaRegistro({{6, "A\r\nB"}, {3, "C\nD"}}), "A  B  C D");
}

class FrameSagres : public FixtureSagres {};

TEST_F(FrameSagres, RecreatesTheFileInWindows1252WithCrLf)
{
    referencia("03");
    QFile antigo(dm->CaminhoTXT + "Teste.txt");
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("conteudo antigo que nao deve ficar");
    antigo.close();

    const EscritorSagres escritor = {
        .arquivo = {99, "Teste.txt"},
        .consulta = [](TdmGeraArquivoTxt&) {
            return QStringLiteral("SELECT 'A' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'B' AS T, "
                                  "CAST(:X AS VARCHAR(10)) AS U FROM RDB$DATABASE")
                .replace(":X", QString::fromUtf8("'Ação'"));
        },
        .layout = {
            {4, [](ContextoRegistro& r) { return r.texto("T"); }},
            {5, [](ContextoRegistro& r) { return r.texto("U"); }},
        },
    };
    ExecutaEscritor(*dm, erros, escritor);
    EXPECT_EQ(dm->STATUS_TXT, "1");
    EXPECT_EQ(arquivo("Teste.txt"), QByteArray("000000A  BA\xE7\xE3o 000000\r\n"));
}
