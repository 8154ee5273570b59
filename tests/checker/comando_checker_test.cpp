// The checker's command reaches the seeding run itself, so the run's own
// failure handling is what the user sees (its box and `Erros`).

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "harness.h"
#include "installation.h"
#include "testdb.h"

// An exercise that is not a number: the seeding fails in its own way and
// says so; the command answered (exit 0).
TEST(ComandoChecker, SeedingWithAnExerciseThatIsNotANumberReportsThroughTheRun)
{
    testsupport::TempInstallation instalacao;
    ASSERT_TRUE(instalacao.isValid());
    {
        testsupport::OpenDb db(instalacao.currentDatabase());
        db.exec(QStringLiteral("INSERT INTO CADCLI (EMPRESA, EST, MEXER, CGC) VALUES (1, 'PE', 'ABC', '1')"));
    }
    const testsupport::Execucao e = testsupport::roda(testsupport::binario(QStringLiteral("/cli/morva-checker")),
                                                      {QStringLiteral("--program-dir"), instalacao.programDir(),
                                                       QStringLiteral("atualiza-fontes")});
    EXPECT_EQ(e.codigo, 0) << e.erros.toStdString();
    const QString falha = QString::fromUtf8("Atualizando Fontes \nErro: 'ABC' não é um número inteiro válido");
    EXPECT_TRUE(e.saida.contains(QStringLiteral("] ") + falha)) << e.saida.toStdString();
    EXPECT_TRUE(e.saida.contains(QStringLiteral("Erros: ") + falha)) << e.saida.toStdString();
}

namespace {

// A temporary installation of a PE entity of 2024 with one municipality.
struct InstalacaoPE {
    InstalacaoPE()
    {
        testsupport::OpenDb db(instalacao.currentDatabase());
        db.exec(QStringLiteral("INSERT INTO CADCLI (EMPRESA, EST, MEXER, CGC) VALUES (1, 'PE', '2024', '1')"));
        db.exec(QStringLiteral("INSERT INTO TABMUNICIPIO (CODIGO, LATITUDE_MINIMA, LATITUDE_MAXIMA, "
                               "LONGITUDE_MINIMA, LONGITUDE_MAXIMA) VALUES ('2613503', -8, -7, -38, -37)"));
    }
    testsupport::Execucao roda(const QStringList& argumentos)
    {
        return testsupport::roda(testsupport::binario(QStringLiteral("/cli/morva-checker")),
                                 QStringList{QStringLiteral("--program-dir"), instalacao.programDir()} + argumentos);
    }
    testsupport::TempInstallation instalacao;
};

} // namespace

// Arguments the command cannot ask about are refused once, before any
// database is read: exit 2, one line on standard error, nothing answered.
TEST(ComandoChecker, RefusesABadYearAndAnIbgeCodeTooLongOnce)
{
    InstalacaoPE pe;
    ASSERT_TRUE(pe.instalacao.isValid());
    const struct {
        QStringList argumentos;
        const char* erro;
    } casos[] = {
        {{"--ano", "abc", "valida", "subfuncao", "122", "301", "999"}, "morva-checker: --ano: 'abc' não é um número inteiro válido. Digite somente algarismos.\n"},
        {{"--ano", "abc", "valida", "subfuncao", "--tabela"}, "morva-checker: --ano: 'abc' não é um número inteiro válido. Digite somente algarismos.\n"},
        {{"--", "coordenadas", "26135030", "-7,5", "-37,5"},
         "morva-checker: Código IBGE do município inválido: '26135030' tem mais de 7 caracteres\n"},
        {{"coordenadas", " 261350300 "},
         "morva-checker: Código IBGE do município inválido: '261350300' tem mais de 7 caracteres\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.argumentos.join(QLatin1Char(' ')).toStdString());
        const testsupport::Execucao e = pe.roda(c.argumentos);
        EXPECT_EQ(e.codigo, 2);
        EXPECT_EQ(e.erros.toStdString(), c.erro);
        EXPECT_EQ(e.saida.toStdString(), "");
    }

    // A year that is a number is asked, as a code of seven characters.
    const testsupport::Execucao ano = pe.roda({"--ano", "2024", "valida", "subfuncao", "122"});
    EXPECT_EQ(ano.codigo, 0) << ano.erros.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^122\t[SN]\n$")).match(ano.saida).hasMatch())
        << ano.saida.toStdString();
}

// A coordinate that cannot be read is reported and answered "N" on both
// axes; one that can is answered as the ranges say.
TEST(ComandoChecker, ACoordinateThatIsNotANumberIsNotInside)
{
    InstalacaoPE pe;
    ASSERT_TRUE(pe.instalacao.isValid());
    const testsupport::Execucao e = pe.roda({"--", "coordenadas", "2613503", "x", "y"});
    EXPECT_EQ(e.codigo, 0) << e.erros.toStdString();
    const QStringList linhas = e.saida.split(QLatin1Char('\n'));
    ASSERT_GE(linhas.size(), 8) << e.saida.toStdString();
    EXPECT_TRUE(linhas[2].endsWith(
        QStringLiteral("] Erro ao verificar se a latitude esta dentro do intervalo permitido! ")))
        << linhas[2].toStdString();
    EXPECT_EQ(linhas[3], QString::fromUtf8("'x' não é um número válido"));
    EXPECT_EQ(linhas[4], QStringLiteral("x\tN"));
    EXPECT_TRUE(linhas[5].endsWith(
        QStringLiteral("] Erro ao verificar se a longitude esta dentro do intervalo permitido! ")))
        << linhas[5].toStdString();
    EXPECT_EQ(linhas[6], QString::fromUtf8("'y' não é um número válido"));
    EXPECT_EQ(linhas[7], QStringLiteral("y\tN"));

    const testsupport::Execucao dentro = pe.roda({"--", "coordenadas", "2613503", "-7,5", "-37.5"});
    EXPECT_EQ(dentro.codigo, 0) << dentro.erros.toStdString();
    EXPECT_TRUE(dentro.saida.endsWith(QStringLiteral("-7,5\tS\n-37.5\tS\n"))) << dentro.saida.toStdString();
}
