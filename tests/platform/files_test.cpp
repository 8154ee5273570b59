#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <optional>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/leftovers.h"
#include "platform/outputfolderlock.h"
#include "platform/replacingfile.h"

#include "filesizelimit.h"
#include "trava_de_outra_execucao.h"

namespace {

void touch(const QString& path, const QByteArray& data = "x")
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

} // namespace

TEST(FindFileNoCase, ExactNameFirstThenAnyCase)
{
    QTemporaryDir dir;
    touch(dir.filePath("Zunk.ini"));
    touch(dir.filePath("MORVAPARAM.ini"));
    const QString folder = dir.path();

    EXPECT_EQ(platform::findFileNoCase(folder, "Zunk.ini"), folder + "/Zunk.ini");
    EXPECT_EQ(platform::findFileNoCase(folder, "ZUNK.INI"), folder + "/Zunk.ini");
    EXPECT_EQ(platform::findFileNoCase(folder + "/", "zunk.ini"), folder + "/Zunk.ini");
    EXPECT_EQ(platform::findFileNoCase(folder, "morvaparam.INI"), folder + "/MORVAPARAM.ini");
    EXPECT_EQ(platform::findFileNoCase(folder, "FALTA.INI"), folder + "/FALTA.INI");
    EXPECT_TRUE(platform::fileExistsNoCase(folder, "zUnK.iNi"));
    EXPECT_FALSE(platform::fileExistsNoCase(folder, "falta.ini"));

    touch(dir.filePath("ZUNK.INI"), "exact");
    EXPECT_EQ(platform::findFileNoCase(folder, "ZUNK.INI"), folder + "/ZUNK.INI");
    EXPECT_EQ(platform::findFileNoCase(folder, "Zunk.ini"), folder + "/Zunk.ini");
}

TEST(Paths, JoinAndTrailingSeparator)
{
    EXPECT_EQ(platform::joinPath("/a/b", "c.txt"), "/a/b/c.txt");
    EXPECT_EQ(platform::joinPath("/a/b/", "/c.txt"), "/a/b/c.txt");
    EXPECT_EQ(platform::joinPath("/", "c"), "/c");
    EXPECT_EQ(platform::joinPath("", "c"), "c");
    EXPECT_EQ(platform::includeTrailingSeparator("/a"), "/a/");
    EXPECT_EQ(platform::includeTrailingSeparator("/a/"), "/a/");
    EXPECT_EQ(platform::includeTrailingSeparator("C:\\zunk", '\\'), "C:\\zunk\\");
}

// A "save the file in" field: a folder that exists gets the file inside it
// under the default name, never a file beside it named after the folder.
TEST(Paths, FileToSaveOfATypedFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("planilhas"));
    touch(dir.filePath("anterior.xls"));
    const QString pasta = dir.filePath("planilhas");
    struct Caso { QString digitado; QString arquivo; };
    const Caso casos[] = {
        {pasta, pasta + "/ANUAIS.xls"},
        {"  " + pasta + "/  ", pasta + "/ANUAIS.xls"},
        {pasta + "/despesa.xls", pasta + "/despesa.xls"},        // a file in the folder
        {dir.filePath("anterior.xls"), dir.filePath("anterior.xls")},   // an existing file
        {dir.filePath("novo"), dir.filePath("novo")},            // no such folder: a file name
        {"   ", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(platform::fileToSave(c.digitado, "ANUAIS.xls"), c.arquivo) << c.digitado.toStdString();
}

TEST(WriteFileSafely, ReplacesWholeOrNotAtAll)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("tabela.xml");
    platform::writeFileSafely(path, "first");
    platform::writeFileSafely(path, "second version");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("second version"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"tabela.xml"}));

    EXPECT_THROW(platform::writeFileSafely(dir.filePath("nao/existe.xml"), "x"), platform::Error);

    // Cut short half-way: the old file stays as it was, no temporary is left,
    // and the message names the file and the reason in Portuguese.
    {
        const FileSizeLimit limit(4);
        try {
            platform::writeFileSafely(path, "a much longer third version");
            ADD_FAILURE() << "no error";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8("Não foi possível gravar o arquivo %1: Arquivo grande demais.").arg(path));
        }
    }
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("second version"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"tabela.xml"}));
}

// Tables, settings and court files share this writer: its failure names the
// file and the reason in Portuguese, whatever the process's locale (a full
// disk reads "Não há espaço disponível no disco"; a size limit stands in for
// it here).
TEST(WriteFileSafely, AFailureNamesTheFileAndTheReason)
{
    QTemporaryDir dir;
    const struct {
        QString path;
        rlim_t limit;
        const char* reason;
    } casos[] = {
        {dir.filePath("tabela.xml"), 4, "Arquivo grande demais"},
        {dir.filePath("nao/existe.xml"), RLIM_INFINITY, "Arquivo ou pasta não encontrado"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.reason);
        try {
            const FileSizeLimit limit(caso.limit);
            platform::writeFileSafely(caso.path, "more than four bytes");
            ADD_FAILURE() << "no error";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8("Não foi possível gravar o arquivo %1: %2.")
                                       .arg(caso.path, QString::fromUtf8(caso.reason)));
        }
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// The temporary files a stopped run left beside the file go with the next
// write once they are shown abandoned where every workstation sharing the
// folder would agree: untouched for ten minutes while no other run holds
// the folder's lock, whatever their process's number (a run of another
// workstation or container has numbers that may live here, pid 1 always
// does); or, while the write holds the folder's lock (an output), made by a
// process that does not run here. A recent one of a process this machine
// does not see may be a run of another workstation: a write without the
// folder's lock (the program's own file) leaves it. So do the probes of a
// run killed while it checked that the folder takes new files. While
// another run holds the folder's lock, every one stays; every other file
// stays. Before, a run removed another workstation's live temporary, whose
// run then failed; and one of a number that lived here stayed for ever.
TEST(WriteFileSafely, AbandonedTemporariesGo)
{
    QProcess morto;
    morto.start(QStringLiteral("true"));
    ASSERT_TRUE(morto.waitForStarted());
    const QString morte = QString::number(morto.processId());
    ASSERT_TRUE(morto.waitForFinished());
    const QString vivo = QString::number(QCoreApplication::applicationPid());
    const QDateTime velho = QDateTime::currentDateTime().addSecs(-(platform::kAbandonedSeconds + 60));
    struct Resto {
        QString nome;
        bool antigo;
        bool vaiSemTrava;   // goes with the program's own file
        bool vaiComTrava;   // goes with an output
    };
    const Resto restos[] = {
        {"Lei4320.txt.tmp" + morte + ".0", true, true, true},
        {"Lei4320.txt.tmp" + morte + ".17", false, false, true},
        {".morva-teste.tmp" + morte + ".4", true, true, true},
        {".morva-teste.tmp" + morte + ".5", false, false, false},   // the probe holds no lock
        {"Lei4320.txt.tmp" + vivo + ".3", true, true, true},
        {"Lei4320.txt.tmp1.2", true, true, true},
        {"Lei4320.txt.tmp1.4", false, false, false},
        {"Lei4320.txt.tmp" + morte, true, false, false},
        {"Lei4320.txt.tmpx.1", true, false, false},
        {"Outro.txt.tmp" + morte + ".0", true, false, false},
        {"Lei4320.txt.bak", true, false, false},
    };
    enum class Escrita { Propria, Saida, ComOutraExecucao };
    for (const Escrita escrita : {Escrita::Propria, Escrita::Saida, Escrita::ComOutraExecucao}) {
        SCOPED_TRACE(escrita == Escrita::Saida       ? "an output, under the folder's lock"
                     : escrita == Escrita::Propria ? "the program's own file"
                                                   : "the program's own file while another run holds the folder");
        QTemporaryDir dir;
        QStringList esperados{"Lei4320.txt"};
        for (const Resto& r : restos) {
            touch(dir.filePath(r.nome));
            if (r.antigo) {
                QFile f(dir.filePath(r.nome));
                ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.setFileTime(velho, QFileDevice::FileModificationTime));
            }
            const bool vai = escrita == Escrita::Saida     ? r.vaiComTrava
                             : escrita == Escrita::Propria ? r.vaiSemTrava
                                                           : false;
            if (!vai)
                esperados << r.nome;
        }
        std::optional<testsupport::TravaDeOutraExecucao> outra;
        if (escrita == Escrita::ComOutraExecucao) {
            outra.emplace(dir.path());
            ASSERT_TRUE(outra->segura());
        }
        if (escrita == Escrita::Saida)
            platform::writeOutputFile(dir.filePath("Lei4320.txt"), "novo");
        else
            platform::writeFileSafely(dir.filePath("Lei4320.txt"), "novo");
        int erro = 0;
        EXPECT_TRUE(platform::canCreateFileIn(dir.path(), erro));
        if (outra)
            esperados << platform::folderLockName();
        esperados.sort();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name).join(' ').toStdString(),
                  esperados.join(' ').toStdString());
    }
}

namespace {

// The name of the temporary file a run killed while it wrote `path` left in
// its folder (SIGKILL: nothing of the run cleans up; the folder's lock it
// left is no temporary), or "" when it left none.
QString restoDeExecucaoMorta(const QString& path)
{
    const QDir folder = QFileInfo(path).dir();
    const QStringList antes = folder.entryList(QDir::Files | QDir::Hidden);
    const pid_t pid = ::fork();
    if (pid == 0) {
        platform::ReplacingFile file(path);
        if (file.open() && file.write("parte"))
            ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the run could not open its temporary file";
    for (const QString& nome : folder.entryList(QDir::Files | QDir::Hidden))
        if (!antes.contains(nome) && nome != platform::folderLockName())
            return nome;
    return {};
}

} // namespace

// Any name the file system takes (255 bytes) is written: the temporary file
// of a long one is named from a shortened stem, and what a killed run left
// beside it is still told apart from the debris of another long name that
// begins alike. Before, a name of more than 240 bytes or so was refused
// ("Nome de arquivo muito longo").
TEST(WriteFileSafely, AnyNameTheFileSystemTakesIsWritten)
{
    const QString ce = QString::fromUtf8("ç");
    const struct {
        const char* caso;
        QString nome;
        QString vizinho;   // begins as `nome` does, as long
    } casos[] = {
        {"251 characters", QString(247, QLatin1Char('r')) + ".pdf", QString(246, QLatin1Char('r')) + "x.pdf"},
        {"255 characters", QString(251, QLatin1Char('r')) + ".pdf", QString(250, QLatin1Char('r')) + "x.pdf"},
        {"255 bytes of two-byte characters", ce.repeated(127) + "x", ce.repeated(126) + "xxx"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ASSERT_LE(QFile::encodeName(c.nome).size(), 255);
        QTemporaryDir dir;
        const QString path = dir.filePath(c.nome);
        platform::writeFileSafely(path, "primeiro");
        const QString resto = restoDeExecucaoMorta(path);
        const QString restoVizinho = restoDeExecucaoMorta(dir.filePath(c.vizinho));
        ASSERT_FALSE(resto.isEmpty());
        ASSERT_FALSE(restoVizinho.isEmpty());
        EXPECT_NE(resto.left(resto.indexOf(".tmp")), restoVizinho.left(restoVizinho.indexOf(".tmp")));

        platform::writeOutputFile(path, "segundo");   // under the folder's lock: the killed run's goes
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("segundo"));
        QStringList ficaram = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        QStringList esperados{c.nome, restoVizinho};
        ficaram.sort();
        esperados.sort();
        EXPECT_EQ(ficaram.join(QLatin1Char('|')).toStdString(), esperados.join(QLatin1Char('|')).toStdString());
    }
}

TEST(WriteFileSafely, KeepsPermissionsAndWritesThroughLinks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ZUNK.INI");
    touch(path, "old");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    const QString link = dir.filePath("link.ini");
    ASSERT_TRUE(QFile::link(path, link));
    platform::writeFileSafely(link, "new");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("new"));
    const QFileDevice::Permissions ownerGroupOther(0x7077);
    EXPECT_EQ(QFile::permissions(path) & ownerGroupOther,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
}

// A path that names a device, a named pipe or a link to one is refused with
// its reason and left as it was: never replaced by a regular file (nor, for
// a user who may not write in /dev, refused as "Permissão negada").
TEST(WriteFileSafely, ANodeThatIsNotARegularFileIsRefusedAndLeftAsItWas)
{
    QTemporaryDir dir;
    QStringList nodes;
    const QString fifo = dir.filePath("fila.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    nodes << fifo;
    const QString link = dir.filePath("link.txt");
    ASSERT_TRUE(QFile::link(fifo, link));
    nodes << link;
    const QString device = dir.filePath("dispositivo.txt");
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0)
        nodes << device;
    for (const QString& node : nodes) {
        SCOPED_TRACE(node.toStdString());
        struct stat before {};
        ASSERT_EQ(::lstat(QFile::encodeName(node).constData(), &before), 0);
        int error = 0;
        EXPECT_FALSE(platform::canReplaceFile(node, error));
        EXPECT_EQ(error, platform::kNotRegularFile);
        try {
            platform::writeFileSafely(node, "x");
            ADD_FAILURE() << "no error";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8("Não foi possível gravar o arquivo %1: O caminho indica um "
                                                     "dispositivo, um pipe ou um soquete, não um arquivo comum.")
                                       .arg(node));
        }
        struct stat after {};
        ASSERT_EQ(::lstat(QFile::encodeName(node).constData(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_rdev, before.st_rdev);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(),
              nodes.size());
}

TEST(ProgramDir, FromTheEnvironmentOrTheExecutable)
{
    const QByteArray saved = qgetenv("ZUNK_PROGRAM_DIR");
    qputenv("ZUNK_PROGRAM_DIR", "/opt/morva/");
    EXPECT_EQ(platform::programDir(), "/opt/morva");
    qunsetenv("ZUNK_PROGRAM_DIR");
    const QString dir = platform::programDir();
    EXPECT_FALSE(dir.isEmpty());
    EXPECT_FALSE(dir.endsWith('/'));
    EXPECT_TRUE(QFile::exists(dir));
    if (saved.isNull())
        qunsetenv("ZUNK_PROGRAM_DIR");
    else
        qputenv("ZUNK_PROGRAM_DIR", saved);
}
