// Server mode as an office sets it up: a workstation whose ZUNK.INI lacks
// the shared folder stops at start-up naming the key, having written
// nothing (also when started from a folder that happens to hold an
// exercise's folder); and the workstation's ZUNK.INI of the README's server
// section, with this machine's server and folders in place of the example's,
// opens the demo through the suite's Firebird server and writes March's
// SAGRES files as the embedded engine does.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/uDm.h"
#include "fixture_entrada.h"
#include "harness.h"

namespace {

// Every entry under `pasta` with its size and time of change.
QStringList retrato(const QString& pasta)
{
    QStringList entradas;
    QDirIterator it(pasta, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        entradas << QStringLiteral("%1 %2 %3")
                        .arg(f.filePath())
                        .arg(f.isDir() ? -1 : f.size())
                        .arg(f.lastModified().toMSecsSinceEpoch());
    }
    entradas.sort();
    return entradas;
}

// ZUNK_PROGRAM_DIR set to `pasta` while alive.
using ProgramaEm = testsupport::PastaDoPrograma;

// The current folder of the process is `pasta` while alive.
class CorrenteEm {
public:
    explicit CorrenteEm(const QString& pasta) : m_antes(QDir::currentPath()) { QDir::setCurrent(pasta); }
    ~CorrenteEm() { QDir::setCurrent(m_antes); }

private:
    QString m_antes;
};

// The workstation's ZUNK.INI of the README's server section ("cat >
// .../ZUNK.INI <<'EOF'" up to "EOF"), each key of `valores` given this
// machine's value. `faltam` gets the keys of `valores` the example lacks.
QByteArray zunkIniDoReadme(const QMap<QString, QString>& valores, QStringList& faltam)
{
    QFile readme(qEnvironmentVariable("MORVA_SOURCE_DIR") + QStringLiteral("/README.md"));
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    const QString texto = QString::fromUtf8(readme.readAll());
    const qsizetype secao = texto.indexOf(QStringLiteral("\n## Server mode"));
    const qsizetype inicio = texto.indexOf(QRegularExpression(QStringLiteral("cat > \\S*/ZUNK.INI <<'EOF'\n")), secao);
    if (secao < 0 || inicio < 0)
        return {};
    QByteArray ini;
    faltam = valores.keys();
    const QStringList linhas = texto.mid(texto.indexOf(QLatin1Char('\n'), inicio) + 1).split(QLatin1Char('\n'));
    for (QString linha : linhas) {
        linha = linha.mid(4);   // the code block's indentation
        if (linha == QLatin1String("EOF"))
            return ini;
        const QString chave = linha.section(QLatin1Char('='), 0, 0);
        if (linha.contains(QLatin1Char('=')) && valores.contains(chave)) {
            linha = chave + QLatin1Char('=') + valores.value(chave);
            faltam.removeAll(chave);
        }
        ini += linha.toUtf8() + '\n';
    }
    return {};
}

// The files of a folder by name.
QMap<QString, QByteArray> arquivosDe(const QString& pasta)
{
    QMap<QString, QByteArray> lidos;
    for (const QString& nome : QDir(pasta).entryList(QDir::Files)) {
        QFile f(pasta + QLatin1Char('/') + nome);
        lidos.insert(nome, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ilegível)"));
    }
    return lidos;
}

testsupport::Execucao sagresDeMarco(const QString& programa, const QString& saida)
{
    return testsupport::roda(testsupport::binario(QStringLiteral("/cli/morva-sagres")),
                             {"--program-dir", programa, "--ref", "03", "--entity", "1", "--unit", "1101", "--out",
                              saida});
}

} // namespace

TEST(ModoServidor, AWorkstationWithoutItsSharedFolderStopsBeforeWritingAnything)
{
    testsupport::TempInstallation::Options o;
    o.iniKeys = {{QStringLiteral("Servidor"), QStringLiteral("localhost")}};
    o.omitKeys = {QStringLiteral("Diretorio_Servidor")};
    auto inst = corefixture::instalacao({}, o);
    QTemporaryDir corrente;
    ASSERT_TRUE(QDir().mkpath(corrente.filePath(QStringLiteral("ARQ2024"))));
    const QStringList instalacao = retrato(inst->path());
    const QStringList daCorrente = retrato(corrente.path());
    platform::ui::RecordingSink caixas;
    {
        const CorrenteEm em(corrente.path());
        Entrada entrada;
        EXPECT_EQ(entrada.status, 1);
        EXPECT_EQ(FrmPrincipalMORVA2023, nullptr);
    }
    ASSERT_EQ(caixas.texts().size(), 1) << caixas.texts().join('\n').toStdString();
    EXPECT_TRUE(caixas.texts().first().contains(QString::fromUtf8("falta a chave Diretorio_Servidor na seção [ZUNK]")))
        << caixas.texts().first().toStdString();
    EXPECT_EQ(retrato(inst->path()), instalacao);
    EXPECT_EQ(retrato(corrente.path()), daCorrente);
}

TEST(ModoServidor, TheReadmesWorkstationOpensTheDemoAndWritesMarchAsEmbedded)
{
    const QString servidor = qEnvironmentVariable("MORVA_FB_SERVER");
    if (servidor.isEmpty())
        GTEST_SKIP() << "no Firebird server for the tests (MORVA_FB_SERVER, scripts/firebird-server.sh)";
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    // The workstation sees the server's folder under another name.
    const QString compartilhada = pasta.filePath(QStringLiteral("compartilhada"));
    ASSERT_TRUE(QFile::link(demo, compartilhada));
    const QString estacao = pasta.filePath(QStringLiteral("estacao"));
    ASSERT_TRUE(QDir().mkpath(estacao));
    // The README's port form, on the suite's server.
    const QString servidorComPorta = servidor + QStringLiteral("/3050");
    QStringList faltam;
    const QByteArray ini = zunkIniDoReadme({{QStringLiteral("Servidor"), servidorComPorta},
                                            {QStringLiteral("Caminho_Base_Dados"), demo + QLatin1Char('/')},
                                            {QStringLiteral("Diretorio_Servidor"), compartilhada + QLatin1Char('/')}},
                                           faltam);
    ASSERT_FALSE(ini.isEmpty()) << "README.md has no workstation ZUNK.INI in its server section";
    ASSERT_TRUE(faltam.isEmpty()) << "the README's ZUNK.INI lacks " << faltam.join(' ').toStdString();
    QFile arquivo(estacao + QStringLiteral("/ZUNK.INI"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly) && arquivo.write(ini) == ini.size());
    arquivo.close();

    const testsupport::Execucao embutida = sagresDeMarco(demo, pasta.filePath(QStringLiteral("embutida")));
    ASSERT_EQ(embutida.codigo, 0) << embutida.erros.toStdString();

    {
        const ProgramaEm em(estacao);
        platform::ui::RecordingSink caixas;
        Entrada entrada;
        ASSERT_EQ(entrada.status, 0) << caixas.texts().join('\n').toStdString();
        ASSERT_TRUE(FrmPrincipalMORVA2023);
        EXPECT_EQ(dm->Conexao.database(), servidorComPorta + ':' + demo + QStringLiteral("/ARQ2024/ZUNK2024.FDB"));
        EXPECT_EQ(dm->ConexaoPCASP.database(), servidorComPorta + ':' + demo + QStringLiteral("/TABDEF/TCE_PCASP.FDB"));
        EXPECT_EQ(dm->Exercicio, QStringLiteral("2024"));
    }

    const testsupport::Execucao pelaRede = sagresDeMarco(estacao, pasta.filePath(QStringLiteral("servidor")));
    ASSERT_EQ(pelaRede.codigo, 0) << pelaRede.erros.toStdString();
    const QMap<QString, QByteArray> esperados = arquivosDe(pasta.filePath(QStringLiteral("embutida")));
    const QMap<QString, QByteArray> escritos = arquivosDe(pasta.filePath(QStringLiteral("servidor")));
    EXPECT_EQ(esperados.size(), 41);
    EXPECT_EQ(escritos.keys(), esperados.keys());
    for (auto it = esperados.cbegin(); it != esperados.cend(); ++it)
        EXPECT_TRUE(escritos.value(it.key()) == it.value()) << it.key().toStdString() << " differs";
}
