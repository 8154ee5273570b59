// The report command as a user meets it in a terminal without a desktop
// session: its own lines come first, in Portuguese, and a request without a
// period gets the catalogue's own refusal.

#include <gtest/gtest.h>

#include <QFile>
#include <QLibraryInfo>

#include "harness.h"
#include "installation.h"
#include "testdb.h"

namespace {

using testsupport::binario;

// Runs the command as from a terminal without XDG_RUNTIME_DIR.
testsupport::Execucao semSessao(const QString& programa, const QStringList& argumentos)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    return testsupport::roda(programa, argumentos, ambiente);
}

QString relatorio()
{
    return binario(QStringLiteral("/cli/morva-relatorio"));
}

} // namespace

// Qt prints nothing of its own before the command's lines.
TEST(ComandoRelatorio, OutputStartsWithTheCommandsOwnLines)
{
    const testsupport::Execucao e = semSessao(relatorio(), {QStringLiteral("--list")});
    EXPECT_EQ(e.codigo, 0);
    EXPECT_EQ(e.erros, QString()) << e.erros.toStdString();
    EXPECT_TRUE(e.saida.startsWith(QStringLiteral("TC-01\t"))) << e.saida.left(200).toStdString();
}

// Without a month and a whole period the catalogue refuses as on screen.
TEST(ComandoRelatorio, APeriodMissingGetsTheCataloguesRefusal)
{
    testsupport::TempInstallation instalacao;
    ASSERT_TRUE(instalacao.isValid());
    {
        testsupport::OpenDb db(instalacao.currentDatabase());
        db.exec(QStringLiteral("INSERT INTO CADCLI (EMPRESA, EST, MEXER, CLNT1) VALUES (1, 'PE', '2024', 'PREFEITURA')"));
    }
    const QStringList base{QStringLiteral("--program-dir"), instalacao.programDir(), QStringLiteral("--report"),
                           QStringLiteral("TC-01"), QStringLiteral("--out"), instalacao.path() + QStringLiteral("/r.pdf")};
    const QStringList extras[] = {{}, {QStringLiteral("--start"), QStringLiteral("01/03/2024")}};
    for (const QStringList& extra : extras) {
        SCOPED_TRACE(extra.join(' ').toStdString());
        const testsupport::Execucao e = semSessao(relatorio(), base + extra);
        EXPECT_EQ(e.codigo, 1) << e.erros.toStdString();
        EXPECT_EQ(e.saida, QString::fromUtf8("[Atenção] Especifique um Periodo ou Escolha o Mês de Referência!\n"));
        EXPECT_EQ(e.erros, QString());
        EXPECT_FALSE(QFile::exists(instalacao.path() + QStringLiteral("/r.pdf")));
    }
}

// The command's own argument messages, and Qt's, are in Portuguese.
TEST(ComandoRelatorio, ArgumentMessagesAreInPortuguese)
{
    testsupport::Execucao e = semSessao(relatorio(), {QStringLiteral("--report"), QStringLiteral("TC-01")});
    EXPECT_EQ(e.codigo, 2);
    EXPECT_EQ(e.erros, QString::fromUtf8("morva-relatorio: falta a opção --program-dir\n"));
    e = semSessao(relatorio(), {QStringLiteral("--program-dir"), QStringLiteral("/tmp"), QStringLiteral("--report"),
                                QStringLiteral("TC-99"), QStringLiteral("--out"), QStringLiteral("/tmp/x.pdf")});
    EXPECT_EQ(e.codigo, 2);
    EXPECT_EQ(e.erros, QString::fromUtf8("morva-relatorio: relatório desconhecido: TC-99 (veja --list)\n"));
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_pt_BR.qm")))
        GTEST_SKIP() << "qt6-translations-l10n is not installed";
    e = semSessao(relatorio(), {QStringLiteral("--sem-isto")});
    EXPECT_NE(e.codigo, 0);
    EXPECT_TRUE(e.erros.contains(QString::fromUtf8("Opção desconhecida 'sem-isto'."))) << e.erros.toStdString();
}

// Only the reports whose screen shows the entity box take an entity: any
// other is the consolidated one, so an entity asked of it is refused, with
// the reports that take one named, and nothing is written; "00" is the
// consolidated run itself.
TEST(ComandoRelatorio, AnEntityIsRefusedByAReportThatTakesNone)
{
    testsupport::TempInstallation instalacao;
    ASSERT_TRUE(instalacao.isValid());
    {
        testsupport::OpenDb db(instalacao.currentDatabase());
        db.exec(QStringLiteral("INSERT INTO CADCLI (EMPRESA, EST, MEXER, CLNT1) VALUES (1, 'PE', '2024', 'PREFEITURA')"));
        db.exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CAMARA', 1102)"));
    }
    const QString pdf = instalacao.path() + QStringLiteral("/r.pdf");
    const QStringList base{QStringLiteral("--program-dir"), instalacao.programDir(), QStringLiteral("--ref"),
                           QStringLiteral("03"), QStringLiteral("--out"), pdf};
    for (const char* entidade : {"2", "U1102"}) {
        SCOPED_TRACE(entidade);
        const testsupport::Execucao e = semSessao(
            relatorio(), base + QStringList{"--report", "TC-01", "--entity", QString::fromLatin1(entidade)});
        EXPECT_EQ(e.codigo, 2) << e.saida.toStdString();
        EXPECT_EQ(e.erros, QString::fromUtf8("morva-relatorio: TC-01 não tem escolha de entidade (sai sempre "
                                             "consolidado); --entity só vale para TC-15\n"));
        EXPECT_FALSE(QFile::exists(pdf));
    }
    const testsupport::Execucao consolidado =
        semSessao(relatorio(), base + QStringList{"--report", "TC-01", "--entity", "00"});
    EXPECT_FALSE(consolidado.erros.contains("--entity")) << consolidado.erros.toStdString();
}
