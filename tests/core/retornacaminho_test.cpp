#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/uRetornaCaminho.h"
#include "platform/errors.h"
#include "platform/ini.h"

namespace {

// Sets (or unsets, with a null value) an environment variable while alive.
class Ambiente {
public:
    Ambiente(const char* nome, const QString& valor) : m_nome(nome)
    {
        m_tinha = qEnvironmentVariableIsSet(nome);
        m_antes = qgetenv(nome);
        if (valor.isNull())
            qunsetenv(nome);
        else
            qputenv(nome, valor.toUtf8());
    }
    ~Ambiente()
    {
        if (m_tinha)
            qputenv(m_nome, m_antes);
        else
            qunsetenv(m_nome);
    }

private:
    const char* m_nome;
    bool m_tinha;
    QByteArray m_antes;
};

using Chaves = QList<QPair<QString, QString>>;

// A program folder with a ZUNK.INI of the given keys (section ZUNK).
class Instalacao {
public:
    explicit Instalacao(const QList<QPair<QString, QString>>& chaves)
        : programa(dir.path() + "/programa"), ambiente("ZUNK_PROGRAM_DIR", programa)
    {
        QDir().mkpath(programa);
        platform::IniFile ini(programa + "/ZUNK.INI");
        for (const auto& [k, v] : chaves)
            ini.writeString("ZUNK", k, v);
    }
    QTemporaryDir dir;
    QString programa;
    Ambiente ambiente;
};

} // namespace

TEST(RetornaCaminho, LocalModeKinds)
{
    QTemporaryDir tmp;
    const QString base = tmp.path() + "/Cidades/zunk_8/";
    Instalacao inst(Chaves{{"Ano", "2024"}, {"Caminho_Base_Dados", base}, {"SO_Servidor", "WINDOWS"}});
    const QString raiz = tmp.path() + "/Cidades/zunk_8";
    struct Caso {
        const char* tipo;
        QString caminho;
    };
    const Caso casos[] = {
        {"D", base + "ARQ2024/"},    {"d", base + "ARQ2024/"},      {"B", base + "ARQ2024/"},
        {"BK", base + "ARQ2024/"},   {"DA", base + "ARQ2023/"},     {"DA2", base + "ARQ2022/"},
        {"BA", base + "ARQ2023/"},   {"B3A", base + "ARQ2021/"},    {"AP", base},
        {"TD", raiz + "/TABDEF/"},   {"TB", raiz + "/TABDEF/"},     {"XYZ", raiz + "/TABDEF/"},
        {"EXE", raiz + "/"},         {"RTM", base + "RTM/"},        {"DE", base + "ARQ2024/EXPORTA/"},
        {"TPD", base + "ARQ2024/TEMP/"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(RetornaCaminho(c.tipo), c.caminho) << c.tipo;
    // kinds that make sure of their folder created it
    EXPECT_TRUE(QDir(base + "RTM").exists());
    EXPECT_TRUE(QDir(base + "ARQ2024/EXPORTA").exists());
    // the others did not
    EXPECT_FALSE(QDir(base + "ARQ2024/IMPORTA").exists());
}

TEST(RetornaCaminho, ServerModeKinds)
{
    QTemporaryDir tmp;
    const QString ds = tmp.path() + "/mnt/ZUNK_8/";
    Instalacao inst(Chaves{{"Ano", "2024"},
                     {"Servidor", "servidor"},
                     {"Caminho_Base_Dados", "C:\\ZUNK_8\\"},
                     {"Diretorio_Servidor", ds}});
    struct Caso {
        const char* tipo;
        QString caminho;
    };
    const Caso casos[] = {
        {"D", ds + "ARQ2024/"},
        {"B", "servidor:C:\\ZUNK_8\\ARQ2024\\"},
        {"BA", "servidor:C:\\ZUNK_8\\ARQ2023\\"},
        {"DA", ds + "ARQ2023/"},
        {"DS", ds + "ARQ2025/"},
        {"DS2", ds + "ARQ2022/"},
        {"BP2", "servidor:C:\\ZUNK_8\\ARQ2026\\"},
        {"B2A9", "servidor:C:\\ZUNK_8\\ARQ2022\\"},
        {"TB", "servidor:C:\\ZUNK_8\\TABDEF\\"},
        {"TD", tmp.path() + "/mnt/ZUNK_8/TABDEF/"},
        {"RTM", ds + "RTM/"},
        {"XYZ", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(RetornaCaminho(c.tipo), c.caminho) << c.tipo;
    EXPECT_TRUE(QDir(ds + "TABDEF").exists());
}

TEST(RetornaCaminho, LinuxServerUsesSlashOnServerPaths)
{
    QTemporaryDir tmp;
    const QString ds = tmp.path() + "/mnt/";
    Instalacao inst(Chaves{{"Ano", "2024"},
                     {"Servidor", "fbhost"},
                     {"SO_Servidor", "LINUX"},
                     {"Caminho_Base_Dados", "/dados/zunk_8/"},
                     {"Diretorio_Servidor", ds},
                     {"ServidorTABDEF", "tabhost"}});
    EXPECT_EQ(RetornaCaminho("B"), "fbhost:/dados/zunk_8/ARQ2024/");
    EXPECT_EQ(RetornaCaminho("D"), ds + "ARQ2024/");
    // the table-definition root is the root of the database folder, own spelling
    EXPECT_EQ(RetornaCaminho("TB"), "tabhost:/dados/zunk_8/TABDEF/");
}

TEST(RetornaCaminho, FolderThatCannotBeCreated)
{
    QTemporaryDir tmp;
    QFile arquivo(tmp.path() + "/arquivo");
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    const QString base = tmp.path() + "/arquivo/ZUNK_8/";
    Instalacao inst(Chaves{{"Ano", "2024"}, {"Caminho_Base_Dados", base}});
    try {
        RetornaCaminho("RTM");
        FAIL() << "no exception";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Não é possível criar o diretório: ") + base + "RTM/");
    }
    // a kind that makes sure of nothing still answers
    EXPECT_EQ(RetornaCaminho("B"), base + "ARQ2024/");
}

TEST(RetornaCaminho, YearThatIsNotANumber)
{
    Instalacao inst(Chaves{{"Ano", "20x4"}, {"Caminho_Base_Dados", "/x/ZUNK_8/"}});
    EXPECT_EQ(RetornaCaminho("D"), "/x/ZUNK_8/ARQ20x4/");
    EXPECT_THROW(RetornaCaminho("DA"), platform::ConversionError);
}

TEST(RetornaCaminho, RootKeepsItsSpelling)
{
    EXPECT_EQ(RaizCaminho("/srv/Zunk_8/Cidades/ARQ2024/"), "/srv/Zunk_8");
    EXPECT_EQ(RaizCaminho("/srv/dados/"), "/srv/dados/");
}

TEST(DiretorioIni, ProgramFolderWithoutTerminalServices)
{
    Instalacao inst(Chaves{{"Ano", "2024"}});
    Ambiente appdata("APPDATA", inst.dir.path() + "/appdata");
    EXPECT_EQ(DiretorioIni("ZUNK.INI"), inst.programa + "/");
    EXPECT_FALSE(QDir(inst.dir.path() + "/appdata/Varendo").exists());
}

TEST(DiretorioIni, TerminalServicesMakesAPerUserCopyOnce)
{
    Instalacao inst(Chaves{{"Ano", "2024"}, {"TERMINAL_SERVICES", " S "}});
    const QString appdata = inst.dir.path() + "/appdata";
    Ambiente a("APPDATA", appdata);
    const QString usuario = appdata + "/Varendo/ZUNK_8/";
    EXPECT_EQ(DiretorioIni("ZUNK.INI"), usuario);
    ASSERT_TRUE(QFile::exists(usuario + "ZUNK.INI"));
    EXPECT_EQ(AnoExercicio(), "2024");
    // later changes of the program's file do not reach the copy
    platform::IniFile(inst.programa + "/ZUNK.INI").writeString("ZUNK", "Ano", "2030");
    EXPECT_EQ(AnoExercicio(), "2024");
}

TEST(DiretorioIni, TerminalServicesWithoutAppDataUsesXdgFolder)
{
    Instalacao inst(Chaves{{"TERMINAL_SERVICES", "S"}});
    Ambiente a("APPDATA", QString());
    Ambiente x("XDG_CONFIG_HOME", inst.dir.path() + "/xdg");
    EXPECT_EQ(DiretorioIni("ZUNK.INI"), inst.dir.path() + "/xdg/Varendo/ZUNK_8/");
}

TEST(DiretorioIni, PerUserModeWithoutTheFileInTheProgramFolder)
{
    Instalacao inst(Chaves{{"TERMINAL_SERVICES", "S"}});
    Ambiente a("APPDATA", inst.dir.path() + "/appdata");
    EXPECT_EQ(DiretorioIni("OUTRO.INI"), inst.programa + "/");
}

TEST(Credenciais, DefaultsAndSettings)
{
    {
        Instalacao inst(Chaves{{"Ano", "2024"}});
        const auto c = CredenciaisBanco();
        EXPECT_EQ(c.user, "EYNLGLP1");
        EXPECT_EQ(c.password, "wolk");
        EXPECT_EQ(OperadorEspecial(), "zerevi");
    }
    {
        Instalacao inst(Chaves{{"UsuarioBanco", "OUTRO"}, {"SenhaBanco", "segredo"}, {"OperadorEspecial", "fulano"}});
        const auto c = CredenciaisBanco();
        EXPECT_EQ(c.user, "OUTRO");
        EXPECT_EQ(c.password, "segredo");
        EXPECT_EQ(OperadorEspecial(), "fulano");
    }
}

TEST(TextoAteAspas, CutsUpToTheNextQuote)
{
    EXPECT_EQ(TextoAteAspas("abc \"NOME\" fim", 6), "\nNOME\"");
    EXPECT_EQ(TextoAteAspas("sem aspas", 5), "\naspas");
}
