// The demo builder writes the LICON templates of our own into the demo's
// "TD" folder (TABDEF/) through Calc; without Calc the installation is
// built all the same and the builder says the templates were not written.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "calc.h"
#include "court_exports/LiconLayouts.h"
#include "harness.h"

namespace {

struct Demo {
    testsupport::Execucao execucao;
    QString pasta;
};

Demo constroiDemo(const QTemporaryDir& tmp, const QProcessEnvironment& ambiente)
{
    Demo d;
    d.pasta = tmp.path() + QStringLiteral("/demo");
    d.execucao = testsupport::roda(testsupport::binario("/tools/morva-demo"), {"--out", d.pasta}, ambiente);
    return d;
}

QStringList modelosLicon()
{
    QStringList nomes;
    for (const licon::ConfiguracaoLicon& c : licon::ConfiguracoesLicon())
        nomes << QString::fromLatin1(c.modelo);
    return nomes;
}

} // namespace

TEST(DemoLicon, TheBuilderWritesTheFiveTemplates)
{
    if (!testsupport::calcModuleBuilt())
        GTEST_SKIP() << "no Calc module in this build";
    QTemporaryDir tmp;
    const Demo d = constroiDemo(tmp, QProcessEnvironment::systemEnvironment());
    ASSERT_EQ(d.execucao.codigo, 0) << d.execucao.erros.toStdString();
    EXPECT_TRUE(d.execucao.saida.contains(QString::fromUtf8("5 modelos do LICON gravados"))) << d.execucao.saida.toStdString();
    ASSERT_EQ(modelosLicon().size(), 5);
    for (const QString& modelo : modelosLicon()) {
        const QFileInfo arquivo(d.pasta + QStringLiteral("/TABDEF/") + modelo);
        EXPECT_TRUE(arquivo.isFile() && arquivo.size() > 0) << modelo.toStdString();
    }
}

TEST(DemoLicon, WithoutCalcTheInstallationIsBuiltAndSaysSo)
{
    QTemporaryDir tmp;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("MORVA_CALC_MODULE"), QStringLiteral("/nao/existe/libmorva_calc.so"));
    const Demo d = constroiDemo(tmp, ambiente);
    ASSERT_EQ(d.execucao.codigo, 0) << d.execucao.erros.toStdString();
    EXPECT_TRUE(QFileInfo::exists(d.pasta + QStringLiteral("/ZUNK.INI")));
    EXPECT_TRUE(d.execucao.saida.contains(QString::fromUtf8("modelos do LICON não gravados"))) << d.execucao.saida.toStdString();
    EXPECT_EQ(QDir(d.pasta + QStringLiteral("/TABDEF")).entryList({QStringLiteral("*.xls")}, QDir::Files), QStringList());
}
