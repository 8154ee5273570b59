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
