// The headless command writes both LC 101 tables for the demo installation:
// the typed amount of the personnel-expense line file shows in March, the
// line files are created in the exercise's folder, and April keeps its table.
// A run that fails ends the command with its reason and touches no file.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

#include "harness.h"
#include "platform/packet.h"
#include "reports/uLinhasLC101.h"

namespace {

using testsupport::binario;
using testsupport::executa;
using testsupport::roda;

class HarnessLC101 : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        pasta = std::make_unique<QTemporaryDir>();
        testsupport::copiaDemo(pasta->path() + "/demo");
    }
    static void TearDownTestSuite() { pasta.reset(); }

    // Writes the table and answers its text (pdftotext -layout).
    static QString tabela(const QString& codigo, const QString& mes)
    {
        const QString pdf = pasta->filePath(codigo + mes + ".pdf");
        if (!executa(binario("/cli/morva-lc101"), {"--program-dir", pasta->path() + "/demo", "--report", codigo,
                                                     "--ref", mes, "--out", pdf}))
            return {};
        QString texto;
        executa("pdftotext", {"-layout", pdf, "-"}, &texto);
        return texto;
    }
    static QString exercicio() { return pasta->path() + "/demo/ARQ2024/"; }

    static std::unique_ptr<QTemporaryDir> pasta;
};

std::unique_ptr<QTemporaryDir> HarnessLC101::pasta;

// The line of a caption: its amounts as printed.
QStringList valores(const QString& texto, const QString& legenda)
{
    QStringList out;
    for (const QString& linha : texto.split(QLatin1Char('\n')))
        if (linha.trimmed().startsWith(legenda)) {
            QString resto = linha.trimmed().mid(legenda.size());
            out << resto.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        }
    return out;
}

TEST_F(HarnessLC101, CurrentNetRevenueInMarch)
{
    const QString texto = tabela("RCL", "03");
    ASSERT_FALSE(texto.isEmpty());
    for (const char* t : {"RECEITA CORRENTE LÍQUIDA", "2º BIMESTRE DE 2024", "Bim Anterior", "Marco"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
    // Direct and autarchy lines carry receipts in every month (both pages of columns).
    for (const char* legenda : {"ADMINISTRACAO DIRETA", "Autarquias", "RECEITA CORRENTE LÍQUIDA"}) {
        const QStringList v = valores(texto, QString::fromUtf8(legenda));
        ASSERT_GE(v.size(), 14) << legenda;
        for (const QString& x : v)
            EXPECT_NE(x, QStringLiteral("0,00")) << legenda;
    }
    EXPECT_TRUE(QFileInfo::exists(exercicio() + "LC101_Anexo3_2024.xml"));
    EXPECT_TRUE(QFileInfo::exists(exercicio() + "LC101_Anexo3_2023.xml"));
}

TEST_F(HarnessLC101, PersonnelExpenseShowsTheTypedAmountAndAprilIsKept)
{
    const QString marco = tabela("DTP", "03");
    ASSERT_FALSE(marco.isEmpty());
    EXPECT_TRUE(marco.contains(QStringLiteral("PODER EXECUTIVO MUNICIPAL - Abril/2023 a Março/2024")));
    // Typed in the demo's line file for March: the last month column and the total.
    EXPECT_EQ(valores(marco, QStringLiteral("Mão de Obra Terceirizada")).mid(6),
              (QStringList{"0,00", "0,00", "0,00", "0,00", "0,00", "1.250,00", "1.250,00"}));
    for (const QString& x : valores(marco, QStringLiteral("Despesas com Pessoal Ativo")))
        EXPECT_NE(x, QStringLiteral("0,00"));
    EXPECT_TRUE(QDir(exercicio()).entryList({"LC101_DP*"}).isEmpty());

    ASSERT_FALSE(tabela("DTP", "04").isEmpty());
    EXPECT_TRUE(QFileInfo::exists(exercicio() + "LC101_DP04.XML"));
    EXPECT_FALSE(QFileInfo::exists(exercicio() + "LC101_ANX10C.XML"));
}

QByteArray bytesDoArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// April's table with a line of the user's whose condition the database
// refuses: the run fails (exit 1, the reason on standard error), keeps no
// table of the month and leaves the line file as it was; then the same line
// file damaged, or without a field of its lines, is named (the run's
// failure too).
TEST(HarnessLC101Falhas, AFailedRunTouchesNoFileAndADamagedLineFileIsNamed)
{
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.path() + "/demo");
    ASSERT_FALSE(demo.isEmpty());
    const QString exercicio = demo + "/ARQ2024/";
    const QString linhas = exercicio + "LC101_ANX10.XML";
    reports::ArquivoLinhas a = reports::ArquivoLinhas::Le(linhas, {}, "ID");
    a.AplicaPadroes({{{"ID", "00900"}, {"NOME", "  Linha do usuário"}, {"TITULO", "VA"}, {"SEQ", 40},
                      {"FILTRO", "H.CATEC = '" + QString(70000, QLatin1Char('x')) + "'"}}});
    platform::writeXmlPacketFile(linhas, a.pacote());
    const QByteArray antes = bytesDoArquivo(linhas);
    const QStringList argumentos = {"--program-dir", demo, "--report", "DTP", "--ref", "04", "--out",
                                    pasta.filePath("dtp.pdf")};

    const testsupport::Execucao recusada = roda(binario("/cli/morva-lc101"), argumentos);
    EXPECT_EQ(recusada.codigo, 1) << recusada.erros.toStdString();
    EXPECT_TRUE(recusada.erros.startsWith("morva-lc101: ")) << recusada.erros.toStdString();
    EXPECT_FALSE(QFileInfo::exists(exercicio + "LC101_DP04.XML"));
    EXPECT_FALSE(QFileInfo::exists(exercicio + "LC101_ANX10C.XML"));
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("dtp.pdf")));
    EXPECT_TRUE(bytesDoArquivo(linhas) == antes) << "the line file was rewritten";

    QFile f(linhas);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(antes.left(200));
    f.close();
    const testsupport::Execucao danificado = roda(binario("/cli/morva-lc101"), argumentos);
    EXPECT_EQ(danificado.codigo, 1);
    EXPECT_TRUE(danificado.erros.contains(linhas)) << danificado.erros.toStdString();
    EXPECT_TRUE(danificado.erros.contains(QString::fromUtf8("está danificado"))) << danificado.erros.toStdString();
    EXPECT_TRUE(danificado.erros.contains(QString::fromUtf8("linhas padrão"))) << danificado.erros.toStdString();
    EXPECT_EQ(bytesDoArquivo(linhas), antes.left(200));

    // A packet that reads well but lacks a field the lines are written by:
    // named with the file and the field, not as a field missing from nowhere.
    platform::DataPacket semCampo = a.pacote();
    const int valor8 = semCampo.indexOf(QStringLiteral("VALOR8"));
    if (valor8 >= 0) {
        semCampo.fields.removeAt(valor8);
        for (platform::PacketRow& linha : semCampo.rows)
            if (linha.values.size() > valor8)
                linha.values.removeAt(valor8);
    }
    platform::writeXmlPacketFile(linhas, semCampo);
    const testsupport::Execucao incompleto = roda(binario("/cli/morva-lc101"), argumentos);
    EXPECT_EQ(incompleto.codigo, 1);
    EXPECT_TRUE(incompleto.erros.contains(linhas)) << incompleto.erros.toStdString();
    EXPECT_TRUE(incompleto.erros.contains(QString::fromUtf8("falta o campo 'VALOR8'"))) << incompleto.erros.toStdString();
    EXPECT_TRUE(incompleto.erros.contains(QString::fromUtf8("está danificado"))) << incompleto.erros.toStdString();
}

} // namespace
