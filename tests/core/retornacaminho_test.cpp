/*
 * Exercises RetornaCaminho and the functions around it by writing a ZUNK.INI into a temporary
 * program folder. Through Instalacao, the ZUNK_PROGRAM_DIR environment variable points at that
 * folder, so each test sees only the keys it wrote. Ambiente and PastaCorrente change process-wide
 * state (an environment variable, the current folder) for one scope and restore it in their
 * destructors. Locals are destroyed in reverse order, so nested changes unwind correctly. The
 * tests cover local and server modes, the kind codes that pick a folder, folders created on
 * demand, per-user copies of the INI, and the start-up check ProblemaZunkIni with its exact
 * messages.
 */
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
        // Whether the variable existed is recorded apart from its value, so the destructor can
        // tell an unset variable from one set to an empty string and restore exactly that.
        m_tinha = qEnvironmentVariableIsSet(nome);
        m_antes = qgetenv(nome);
        // A null QString unsets the variable while an empty one sets it to empty;
        // TerminalServicesWithoutAppDataUsesXdgFolder relies on the null form to remove APPDATA.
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
    // Only the pointer is kept, so the name must outlive the object; every caller here passes a
    // string literal.
    const char* m_nome;
    bool m_tinha;
    QByteArray m_antes;
};

using Chaves = QList<QPair<QString, QString>>;

// A program folder with a ZUNK.INI of the given keys (section ZUNK).
class Instalacao {
public:
    // Initialisation follows declaration order: dir exists before programa is built from its path,
    // and ambiente gets the finished programa. On destruction the variable is restored before the
    // temporary folder is removed.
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
    // The base ends in a slash because the expected paths below are the base with a folder name
    // appended directly.
    const QString base = tmp.path() + "/Cidades/zunk_8/";
    Instalacao inst(Chaves{{"Ano", "2024"}, {"Caminho_Base_Dados", base}, {"SO_Servidor", "WINDOWS"}});
    // raiz is the path up to the zunk_8 folder with no trailing slash; TD, TB, unknown kinds and
    // EXE are expected to hang off it.
    const QString raiz = tmp.path() + "/Cidades/zunk_8";
    struct Caso {
        const char* tipo;
        QString caminho;
    };
    // With Ano 2024, D and B give ARQ2024/, DA and BA one year back, DA2 two back, and B3A three
    // back (ARQ2021/). Lowercase d answers like D, AP is the base itself, and the unknown XYZ gets
    // the TABDEF folder in this local mode.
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
    // ds is the shared folder as this workstation sees it, while Caminho_Base_Dados is the path on
    // the server itself. D kinds, TD and RTM resolve under ds with forward slashes. B kinds and TB
    // get the Servidor value and a colon in front and keep the Windows backslashes.
    const QString ds = tmp.path() + "/mnt/ZUNK_8/";
    Instalacao inst(Chaves{{"Ano", "2024"},
                     {"Servidor", "servidor"},
                     {"Caminho_Base_Dados", "C:\\ZUNK_8\\"},
                     {"Diretorio_Servidor", ds}});
    struct Caso {
        const char* tipo;
        QString caminho;
    };
    // From Ano 2024 the expected years are DS 2025, DS2 2022, BP2 2026 and B2A9 2022. An unknown
    // kind gives an empty string here, unlike local mode.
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
    // Resolving TD is expected to leave a TABDEF folder under ds.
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
    // With SO_Servidor=LINUX the server paths keep forward slashes, where the Windows server in
    // ServerModeKinds got backslashes.
    EXPECT_EQ(RetornaCaminho("B"), "fbhost:/dados/zunk_8/ARQ2024/");
    EXPECT_EQ(RetornaCaminho("D"), ds + "ARQ2024/");
    // the table-definition root is the root of the database folder, own spelling
    EXPECT_EQ(RetornaCaminho("TB"), "tabhost:/dados/zunk_8/TABDEF/");
}

TEST(RetornaCaminho, FolderThatCannotBeCreated)
{
    QTemporaryDir tmp;
    // A plain file sits where a folder of the base path would need to be, so no folder beneath it
    // can be created.
    QFile arquivo(tmp.path() + "/arquivo");
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    const QString base = tmp.path() + "/arquivo/ZUNK_8/";
    Instalacao inst(Chaves{{"Ano", "2024"}, {"Caminho_Base_Dados", base}});
    try {
        RetornaCaminho("RTM");
        FAIL() << "no exception";
    } catch (const platform::Error& e) {
        // The message ends with the full folder it tried to make, base plus RTM/.
        EXPECT_EQ(e.message(), QString::fromUtf8("Não é possível criar o diretório: ") + base + "RTM/");
    }
    // a kind that makes sure of nothing still answers
    EXPECT_EQ(RetornaCaminho("B"), base + "ARQ2024/");
}

TEST(RetornaCaminho, YearThatIsNotANumber)
{
    // The year is spliced in as text for plain kinds, giving ARQ20x4, but DA needs it as a number
    // to count back from, so it throws ConversionError.
    Instalacao inst(Chaves{{"Ano", "20x4"}, {"Caminho_Base_Dados", "/x/ZUNK_8/"}});
    EXPECT_EQ(RetornaCaminho("D"), "/x/ZUNK_8/ARQ20x4/");
    EXPECT_THROW(RetornaCaminho("DA"), platform::ConversionError);
}

TEST(RetornaCaminho, RootKeepsItsSpelling)
{
    // The root is expected to end right after the ZUNK_8 folder as it is spelt in the path (Zunk_8
    // here), with no trailing slash. A path without such a folder comes back unchanged, slash
    // included.
    EXPECT_EQ(RaizCaminho("/srv/Zunk_8/Cidades/ARQ2024/"), "/srv/Zunk_8");
    EXPECT_EQ(RaizCaminho("/srv/dados/"), "/srv/dados/");
}

TEST(DiretorioIni, ProgramFolderWithoutTerminalServices)
{
    Instalacao inst(Chaves{{"Ano", "2024"}});
    Ambiente appdata("APPDATA", inst.dir.path() + "/appdata");
    // Without TERMINAL_SERVICES the INI folder is the program folder plus a slash, and nothing is
    // created under APPDATA.
    EXPECT_EQ(DiretorioIni("ZUNK.INI"), inst.programa + "/");
    EXPECT_FALSE(QDir(inst.dir.path() + "/appdata/Varendo").exists());
}

TEST(DiretorioIni, TerminalServicesMakesAPerUserCopyOnce)
{
    // The value has spaces around the S, so the key is expected to be read trimmed.
    Instalacao inst(Chaves{{"Ano", "2024"}, {"TERMINAL_SERVICES", " S "}});
    const QString appdata = inst.dir.path() + "/appdata";
    Ambiente a("APPDATA", appdata);
    const QString usuario = appdata + "/Varendo/ZUNK_8/";
    EXPECT_EQ(DiretorioIni("ZUNK.INI"), usuario);
    ASSERT_TRUE(QFile::exists(usuario + "ZUNK.INI"));
    // The year is read through the copy just made, and is read again below after the program's
    // file changes.
    EXPECT_EQ(AnoExercicio(), "2024");
    // later changes of the program's file do not reach the copy
    platform::IniFile(inst.programa + "/ZUNK.INI").writeString("ZUNK", "Ano", "2030");
    EXPECT_EQ(AnoExercicio(), "2024");
}

TEST(DiretorioIni, TerminalServicesWithoutAppDataUsesXdgFolder)
{
    Instalacao inst(Chaves{{"TERMINAL_SERVICES", "S"}});
    // APPDATA is removed outright, not emptied, so the per-user folder must come from
    // XDG_CONFIG_HOME.
    Ambiente a("APPDATA", QString());
    Ambiente x("XDG_CONFIG_HOME", inst.dir.path() + "/xdg");
    EXPECT_EQ(DiretorioIni("ZUNK.INI"), inst.dir.path() + "/xdg/Varendo/ZUNK_8/");
}

TEST(DiretorioIni, PerUserModeWithoutTheFileInTheProgramFolder)
{
    Instalacao inst(Chaves{{"TERMINAL_SERVICES", "S"}});
    Ambiente a("APPDATA", inst.dir.path() + "/appdata");
    // Only ZUNK.INI exists in the program folder, so for OUTRO.INI there is nothing to copy and
    // the program folder is answered even in per-user mode.
    EXPECT_EQ(DiretorioIni("OUTRO.INI"), inst.programa + "/");
}

TEST(Credenciais, DefaultsAndSettings)
{
    {
        Instalacao inst(Chaves{{"Ano", "2024"}});
        // With no UsuarioBanco, SenhaBanco or OperadorEspecial keys, built-in defaults answer; the
        // second block shows each key replacing its default.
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
    // The position counts from 1: in the first text position 6 is the N, and the result is a
    // newline followed by NOME up to and including the next quote. In the second, position 5 is
    // the first a, and with no quote left the rest, aspas, is taken.
    EXPECT_EQ(TextoAteAspas("abc \"NOME\" fim", 6), "\nNOME\"");
    EXPECT_EQ(TextoAteAspas("sem aspas", 5), "\naspas");
}

namespace {

// The message of a ZUNK.INI whose key is wrong, and of one whose folder is
// not there.
QString danificado(const QString& ini, const QString& defeito)
{
    // The head and the INI's full path are joined by a carriage return, so messages differ only in
    // head and defect text.
    return QString::fromUtf8("O arquivo de configuração ZUNK.INI está danificado: ") + defeito + "\rArquivo: " + ini;
}

QString semPasta(const QString& ini, const QString& defeito)
{
    return QString::fromUtf8("O arquivo de configuração ZUNK.INI não dá uma pasta desta estação: ") + defeito
           + "\rArquivo: " + ini;
}

// This tail follows both Diretorio_Servidor key errors, missing and blank, and explains what the
// key means when Servidor is set.
const QString kPapelDiretorio = QString::fromUtf8(
    " (com Servidor preenchido, é a pasta compartilhada das bases de dados como esta estação a vê).");

// The current folder of the process changed while alive.
class PastaCorrente {
public:
    // The previous current folder is saved before the change so the destructor can put it back.
    explicit PastaCorrente(const QString& pasta) : m_antes(QDir::currentPath()) { QDir::setCurrent(pasta); }
    ~PastaCorrente() { QDir::setCurrent(m_antes); }

private:
    QString m_antes;
};

} // namespace

// Every key a path is built from is checked at start-up, in the words of
// its mode: a workstation's folder from the root and there, a server's path
// absolute as the server's system writes it, the roots with their trailing
// separator, the keys server mode needs present.
TEST(ProblemaZunkIni, NamesTheFolderKeyAtFault)
{
    QTemporaryDir tmp;
    const QString ds = tmp.path() + "/mnt/ZUNK_8/";
    ASSERT_TRUE(QDir().mkpath(ds + "ARQ2024") && QDir().mkpath(ds + "TABDEF"));
    ASSERT_TRUE(QDir().mkpath(tmp.path() + "/vazia"));
    ASSERT_TRUE(QDir().mkpath(tmp.path() + "/semtabdef/ARQ2024"));
    ASSERT_TRUE(QDir().mkpath(tmp.path() + "/arquivo"));
    QFile arquivo(tmp.path() + "/arquivo/ARQ2024");
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    // A complete server-mode set that the cases alter one key at a time. Servidor carries a port
    // after a slash, and Diretorio_Servidor points at a folder holding ARQ2024 and TABDEF, so the
    // existence checks pass.
    const Chaves servidor{{"Ano", "2024"},
                          {"Servidor", "fbhost/3051"},
                          {"SO_Servidor", "LINUX"},
                          {"Caminho_Base_Dados", "/srv/zunk/ZUNK_8/"},
                          {"Diretorio_Servidor", ds}};
    // Local mode has no Servidor key, so Caminho_Base_Dados itself must be an existing folder of
    // this workstation.
    const Chaves local{{"Ano", "2024"}, {"Caminho_Base_Dados", ds}};
    // The keys of `base` with `troca` set over them; a null value leaves
    // the key out.
    const auto com = [](Chaves base, const Chaves& troca) {
        for (const auto& [k, v] : troca) {
            // Removing before appending keeps each key once, so a null value in troca deletes the
            // key entirely.
            base.removeIf([&](const auto& par) { return par.first == k; });
            if (!v.isNull())
                base.append({k, v});
        }
        return base;
    };
    enum Cabeca { Nada, Danificado, SemPasta };
    // Each case gives its keys, the head it expects and the defect text. Danificado is for a
    // malformed or missing key and SemPasta for a folder absent from this workstation. The text is
    // compared in full, so its wording must match the resolver's exactly.
    const struct {
        const char* nome;
        Chaves chaves;
        Cabeca cabeca;
        QString defeito;
    } casos[] = {
        {"servidor completo", servidor, Nada, {}},
        {"servidor Windows", com(servidor, {{"SO_Servidor", QString()}, {"Caminho_Base_Dados", "C:\\ZUNK_8\\"}}), Nada, {}},
        {"servidor Windows, compartilhamento",
         com(servidor, {{"SO_Servidor", "WINDOWS"}, {"Caminho_Base_Dados", "\\\\arquivos\\zunk\\"}}), Nada, {}},
        {"sem Diretorio_Servidor", com(servidor, {{"Diretorio_Servidor", QString()}}), Danificado,
         "falta a chave Diretorio_Servidor na seção [ZUNK]" + kPapelDiretorio},
        {"Diretorio_Servidor em branco", com(servidor, {{"Diretorio_Servidor", "  "}}), Danificado,
         QString::fromUtf8("a chave Diretorio_Servidor da seção [ZUNK] está vazia") + kPapelDiretorio},
        {"Diretorio_Servidor relativo", com(servidor, {{"Diretorio_Servidor", "ZUNK_8/"}}), Danificado,
         QString::fromUtf8("a chave Diretorio_Servidor da seção [ZUNK] não traz um caminho absoluto (\"ZUNK_8/\"): "
                           "escreva a pasta a partir da raiz, como /srv/zunk/ZUNK_8/.")},
        {"Diretorio_Servidor sem a barra final", com(servidor, {{"Diretorio_Servidor", tmp.path() + "/mnt/ZUNK_8"}}),
         Danificado,
         QString::fromUtf8("a chave Diretorio_Servidor da seção [ZUNK] não termina com \"/\" (\"%1/mnt/ZUNK_8\"): o "
                           "programa junta a ela o nome das pastas, como ARQ2024/.")
             .arg(tmp.path())},
        {"Diretorio_Servidor sem o exercício", com(servidor, {{"Diretorio_Servidor", tmp.path() + "/vazia/"}}),
         SemPasta,
         QString::fromUtf8("a pasta do exercício %1/vazia/ARQ2024/ não existe (chave Diretorio_Servidor da seção "
                           "[ZUNK]: a pasta compartilhada das bases de dados como esta estação a vê).")
             .arg(tmp.path())},
        {"um arquivo no lugar do exercício", com(servidor, {{"Diretorio_Servidor", tmp.path() + "/arquivo/"}}),
         SemPasta,
         QString::fromUtf8("a pasta do exercício %1/arquivo/ARQ2024/ não é uma pasta (chave Diretorio_Servidor da "
                           "seção [ZUNK]: a pasta compartilhada das bases de dados como esta estação a vê).")
             .arg(tmp.path())},
        {"Diretorio_Servidor sem TABDEF", com(servidor, {{"Diretorio_Servidor", tmp.path() + "/semtabdef/"}}),
         SemPasta,
         QString::fromUtf8("a pasta de tabelas %1/semtabdef/TABDEF/ não existe (chave Diretorio_Servidor da seção "
                           "[ZUNK]: a pasta compartilhada das bases de dados como esta estação a vê).")
             .arg(tmp.path())},
        {"Diretorio_Servidor_TABDEF relativo", com(servidor, {{"Diretorio_Servidor_TABDEF", "tabelas/"}}), Danificado,
         QString::fromUtf8("a chave Diretorio_Servidor_TABDEF da seção [ZUNK] não traz um caminho absoluto "
                           "(\"tabelas/\"): escreva a pasta a partir da raiz, como /srv/zunk/ZUNK_8/.")},
        {"Diretorio_Servidor_TABDEF sem TABDEF", com(servidor, {{"Diretorio_Servidor_TABDEF", tmp.path() + "/vazia/"}}),
         SemPasta,
         QString::fromUtf8("a pasta de tabelas %1/vazia/TABDEF/ não existe (chave Diretorio_Servidor_TABDEF da seção "
                           "[ZUNK]: a pasta compartilhada das bases de dados como esta estação a vê).")
             .arg(tmp.path())},
        {"sem Caminho_Base_Dados", com(servidor, {{"Caminho_Base_Dados", QString()}}), Danificado,
         QString::fromUtf8("falta a chave Caminho_Base_Dados na seção [ZUNK].")},
        {"caminho relativo num servidor Linux", com(servidor, {{"Caminho_Base_Dados", "srv/zunk/"}}), Danificado,
         QString::fromUtf8("a chave Caminho_Base_Dados da seção [ZUNK] não traz um caminho absoluto no servidor "
                           "(\"srv/zunk/\"): com SO_Servidor=LINUX, escreva a pasta a partir da raiz, como "
                           "/srv/zunk/ZUNK_8/.")},
        {"caminho Linux sem SO_Servidor", com(servidor, {{"SO_Servidor", QString()}}), Danificado,
         QString::fromUtf8("a chave Caminho_Base_Dados da seção [ZUNK] não traz um caminho absoluto de um servidor "
                           "Windows (\"/srv/zunk/ZUNK_8/\"), como C:\\ZUNK_8\\; se o servidor é Linux, escreva "
                           "também SO_Servidor=LINUX.")},
        {"caminho Windows sem a barra final", com(servidor, {{"SO_Servidor", QString()}, {"Caminho_Base_Dados", "C:\\ZUNK_8"}}),
         Danificado,
         QString::fromUtf8("a chave Caminho_Base_Dados da seção [ZUNK] não termina com \"\\\" (\"C:\\ZUNK_8\"): o "
                           "programa junta a ela o nome das pastas, como ARQ2024.")},
        {"caminho de tabelas relativo no servidor", com(servidor, {{"Caminho_Base_Dados_TABDEF", "tabdef"}}),
         Danificado,
         QString::fromUtf8("a chave Caminho_Base_Dados_TABDEF da seção [ZUNK] não traz um caminho absoluto no "
                           "servidor (\"tabdef\"): com SO_Servidor=LINUX, escreva a pasta a partir da raiz, como "
                           "/srv/zunk/ZUNK_8/.")},
        {"local completo", local, Nada, {}},
        {"local relativo", com(local, {{"Caminho_Base_Dados", "ZUNK_8/"}}), Danificado,
         QString::fromUtf8("a chave Caminho_Base_Dados da seção [ZUNK] não traz um caminho absoluto (\"ZUNK_8/\"): "
                           "escreva a pasta a partir da raiz, como /srv/zunk/ZUNK_8/.")},
        {"local sem a barra final", com(local, {{"Caminho_Base_Dados", tmp.path() + "/mnt/ZUNK_8"}}), Danificado,
         QString::fromUtf8("a chave Caminho_Base_Dados da seção [ZUNK] não termina com \"/\" (\"%1/mnt/ZUNK_8\"): o "
                           "programa junta a ela o nome das pastas, como ARQ2024/.")
             .arg(tmp.path())},
        {"local numa pasta que não existe", com(local, {{"Caminho_Base_Dados", tmp.path() + "/outra/"}}), SemPasta,
         QString::fromUtf8("a pasta %1/outra/ não existe (chave Caminho_Base_Dados da seção [ZUNK]).").arg(tmp.path())},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Instalacao inst(caso.chaves);
        const QString ini = inst.programa + "/ZUNK.INI";
        // Nada expects an empty string, meaning no problem; the other heads wrap the defect text
        // together with the INI path.
        const QString esperado = caso.cabeca == Nada         ? QString()
                                 : caso.cabeca == Danificado ? danificado(ini, caso.defeito)
                                                             : semPasta(ini, caso.defeito);
        // Converted to std::string so a mismatch prints both texts.
        EXPECT_EQ(ProblemaZunkIni().toStdString(), esperado.toStdString());
    }
}

// The server keys are checked with the others, before anything connects: a
// host, or host/port with a port number. A colon in place of the slash
// would reach the default port with "3071:" in the path, and another server
// listening there would answer; a port that is no number fails only at the
// connection, in the engine's English. The slip is named with its key, the
// form the key takes and the file.
TEST(ProblemaZunkIni, NamesASlipInTheServersForm)
{
    QTemporaryDir tmp;
    const QString ds = tmp.path() + "/mnt/ZUNK_8/";
    ASSERT_TRUE(QDir().mkpath(ds + "ARQ2024") && QDir().mkpath(ds + "TABDEF"));
    // Builds the defect text for a server key from the key, the value in quotes and the reason.
    const auto forma = [](const QString& chave, const QString& valor, const char* porque) {
        return QString::fromUtf8("a chave %1 da seção [ZUNK] (\"%2\") não está na forma host ou host/porta (como "
                                 "servidor ou servidor/3050): %3.")
            .arg(chave, valor, QString::fromUtf8(porque));
    };
    const char* const kDoisPontos = "a porta se separa do host por uma barra, não por dois-pontos (servidor/3050)";
    // Accepted forms are a plain host, an IPv4 address or a bracketed IPv6 address, each
    // optionally followed by a slash and a port from 1 to 65535. Outside the brackets a colon is
    // refused, and a second slash makes the port count as not a number.
    const struct {
        QString chave;
        QString valor;
        const char* porque;   // nullptr: accepted
    } casos[] = {
        {"Servidor", "servidor-zunk", nullptr},
        {"Servidor", "192.168.0.10/3051", nullptr},
        {"Servidor", "[::1]/3050", nullptr},
        {"Servidor", "[fe80::1]", nullptr},
        {"Servidor", "localhost:3071", kDoisPontos},
        {"Servidor", "localhost/30x1", "a porta depois da barra não é um número"},
        {"Servidor", "localhost/", "falta a porta depois da barra"},
        {"Servidor", "localhost/3050/", "a porta depois da barra não é um número"},
        {"Servidor", "localhost/0", "a porta deve ser um número de 1 a 65535"},
        {"Servidor", "localhost/65536", "a porta deve ser um número de 1 a 65535"},
        {"Servidor", "/3050", "falta o host"},
        {"Servidor", "local host", "ela tem espaços"},
        {"Servidor", "[::1", "falta o \"]\" que fecha o endereço"},
        {"Servidor", "[::1]:3050", "depois do \"]\" só pode vir a barra e a porta"},
        {"Servidor", "srv\\zunk", "o host não pode ter uma barra invertida"},
        {"Servidor", "-srv", "o host não pode começar com hífen"},
        {"ServidorTABDEF", "tabelas/3052", nullptr},
        {"ServidorTABDEF", "tabelas:3052", kDoisPontos},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE((caso.chave + "=" + caso.valor).toStdString());
        Chaves chaves{{"Ano", "2024"},
                      {"SO_Servidor", "LINUX"},
                      {"Caminho_Base_Dados", "/srv/zunk/ZUNK_8/"},
                      {"Diretorio_Servidor", ds}};
        // Servidor is always written because server mode needs it; when another key is under test,
        // it gets a valid host so only that key can fail.
        chaves.append({"Servidor", caso.chave == "Servidor" ? caso.valor : QStringLiteral("servidor-zunk")});
        if (caso.chave != "Servidor")
            chaves.append({caso.chave, caso.valor});
        Instalacao inst(chaves);
        const QString esperado =
            caso.porque ? danificado(inst.programa + "/ZUNK.INI", forma(caso.chave, caso.valor, caso.porque)) : QString();
        EXPECT_EQ(ProblemaZunkIni().toStdString(), esperado.toStdString());
    }
}

// A folder of this workstation made of an empty or relative key would be a
// folder under the current one: the resolver refuses it, naming the key,
// and makes nothing there. The server's paths do not come from it.
TEST(RetornaCaminho, AWorkstationFolderNeverFallsBackToTheCurrentFolder)
{
    QTemporaryDir tmp;
    const QString corrente = tmp.path() + "/corrente";
    // ARQ2024 exists in the current folder, so a fallback to a relative path would find a real
    // folder. The checks at the end show nothing was added or written there.
    ASSERT_TRUE(QDir().mkpath(corrente + "/ARQ2024"));
    // Created after tmp, so it is destroyed first and the current folder is restored before the
    // temporary tree is removed.
    const PastaCorrente pasta(corrente);
    const struct {
        const char* nome;
        Chaves chaves;
        QString chave;
        QStringList tipos;            // refused
        QList<QPair<QString, QString>> respondem;   // kinds that still answer
    } casos[] = {
        {"servidor sem Diretorio_Servidor",
         {{"Ano", "2024"}, {"Servidor", "fbhost"}, {"SO_Servidor", "LINUX"}, {"Caminho_Base_Dados", "/srv/zunk/"}},
         "Diretorio_Servidor",
         {"D", "DA", "DA2", "DS", "TD", "RTM", "DE", "DI", "TPD", "TPB", "BKAD", "BKAB", "AP", "EXE"},
         {{"B", "fbhost:/srv/zunk/ARQ2024/"}, {"BA", "fbhost:/srv/zunk/ARQ2023/"}, {"TB", "fbhost:/srv/zunk/TABDEF/"}}},
        {"servidor com Diretorio_Servidor relativo",
         {{"Ano", "2024"}, {"Servidor", "fbhost"}, {"Caminho_Base_Dados", "C:\\ZUNK_8\\"}, {"Diretorio_Servidor", "."}},
         "Diretorio_Servidor",
         {"D", "TD", "RTM", "DE"},
         {{"B", "fbhost:C:\\ZUNK_8\\ARQ2024\\"}}},
        {"local relativo", {{"Ano", "2024"}, {"Caminho_Base_Dados", "./"}}, "Caminho_Base_Dados",
         {"D", "B", "BA", "DA", "TD", "TB", "RTM", "DE", "TPD", "XYZ"}, {}},
        {"local sem Caminho_Base_Dados", {{"Ano", "2024"}}, "Caminho_Base_Dados", {"D", "B", "RTM", "TD"}, {}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Instalacao inst(caso.chaves);
        for (const QString& tipo : caso.tipos) {
            SCOPED_TRACE(tipo.toStdString());
            // Both resolvers must refuse each kind. The message must name the key with a space on
            // each side, so that Diretorio_Servidor is not matched inside
            // Diretorio_Servidor_TABDEF, and it must include the INI path.
            for (const auto& resolve : {RetornaCaminho, CaminhoDoTipo}) {
                try {
                    const QString caminho = resolve(tipo);
                    ADD_FAILURE() << "answered " << caminho.toStdString();
                } catch (const platform::Error& e) {
                    EXPECT_TRUE(e.message().contains(" chave " + caso.chave + " ")) << e.message().toStdString();
                    EXPECT_TRUE(e.message().contains(inst.programa + "/ZUNK.INI")) << e.message().toStdString();
                }
            }
        }
        // Kinds built only from server keys still answer when the workstation key is at fault, as
        // B, BA and TB do in the first case.
        for (const auto& [tipo, caminho] : caso.respondem)
            EXPECT_EQ(RetornaCaminho(tipo), caminho) << tipo.toStdString();
    }
    // Hidden entries are listed too, so even a dot-file left in the current folder would fail
    // this.
    EXPECT_EQ(QDir(corrente).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"ARQ2024"});
    EXPECT_TRUE(QDir(corrente + "/ARQ2024").isEmpty());
}
