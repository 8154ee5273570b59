// A LICON folder shared by installations and system users, without Calc nor
// a database: the folder's list of owners and its lock. A workbook another
// installation's record holds, or one a list of an earlier version names
// (which said no installation), is never taken over nor removed; a record's
// workbooks of a former name are removed only when the list says they are
// that record's of this installation; and the lock never stops another
// user who may write the folder, whatever an earlier run left.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "court_exports/LiconArquivos.h"
#include "platform/errors.h"

namespace {

using licon::DonosDasPlanilhas;
using licon::InstalacaoLicon;
using licon::RegistroLicon;

const InstalacaoLicon kEsta{QStringLiteral("11111111000111"), QStringLiteral("pc1:/dados/A.FDB")};
const InstalacaoLicon kOutra{QStringLiteral("22222222000122"), QStringLiteral("pc1:/dados/B.FDB")};
const RegistroLicon kContrato{RegistroLicon::Tipo::Contrato, QStringLiteral("001/24"), QStringLiteral("Contrato '001/24'")};
const RegistroLicon kOutroContrato{RegistroLicon::Tipo::Contrato, QStringLiteral("002/24"),
                                   QStringLiteral("Contrato '002/24'")};

bool Escreve(const QString& caminho, const QByteArray& dados)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(dados) == dados.size();
}

QByteArray Le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ilegível)");
}

mode_t Modo(const QString& caminho)
{
    struct stat info {};
    return ::stat(QFile::encodeName(caminho).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// A list entry as a run of this version writes it (`instalacao` given) or as
// one of an earlier version did (none).
QJsonObject Entrada(const QString& arquivo, const RegistroLicon& registro, const InstalacaoLicon* instalacao)
{
    QJsonObject item{{"arquivo", arquivo}, {"tipo", "contrato"}, {"chave", registro.chave}, {"registro", registro.rotulo}};
    if (instalacao)
        item.insert("instalacao", QJsonObject{{"cnpj", instalacao->cnpj}, {"banco", instalacao->banco}});
    return item;
}

class PastaLicon : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString caminho(const QString& nome) const { return dir.path() + QLatin1Char('/') + nome; }

    void lista(const QJsonArray& entradas)
    {
        ASSERT_TRUE(Escreve(caminho(licon::kArquivoDonos),
                            QJsonDocument(QJsonObject{{"planilhas", entradas}}).toJson()));
    }
    QStringList arquivosDaLista()
    {
        QStringList nomes;
        for (const QJsonValue& v : QJsonDocument::fromJson(Le(caminho(licon::kArquivoDonos))).object().value("planilhas").toArray())
            nomes << v.toObject().value("arquivo").toString();
        return nomes;
    }

    QTemporaryDir dir;
};

// Who holds a name, for the record 001/24 of this installation: only its own
// entry of this installation (or a name whose file is gone) lets it write.
TEST_F(PastaLicon, AWorkbookOfAnotherInstallationOrOfAnEarlierListIsNeverTakenOver)
{
    const struct {
        const char* caso;
        QJsonObject entrada;
        bool arquivo;       // the workbook is in the folder
        const char* recusa; // empty: the record may write
    } casos[] = {
        {"its own", Entrada("a.xls", kContrato, &kEsta), true, ""},
        {"another installation's record of the same code", Entrada("a.xls", kContrato, &kOutra), true,
         "o arquivo já guarda a planilha de Contrato '001/24' de outra instalação (CNPJ 22222222000122, banco "
         "pc1:/dados/B.FDB) e não será substituído"},
        {"another record of this installation", Entrada("a.xls", kOutroContrato, &kEsta), true,
         "o arquivo já guarda a planilha de Contrato '002/24' e não será substituído"},
        {"an earlier version's entry", Entrada("a.xls", kContrato, nullptr), true,
         "o arquivo já guarda a planilha de Contrato '001/24' anotada por uma versão anterior do programa, que não "
         "dizia a instalação (se for desta, apague o arquivo e gere de novo) e não será substituído"},
        {"another installation's, its file gone", Entrada("a.xls", kContrato, &kOutra), false, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        lista({c.entrada});
        QFile::remove(caminho("a.xls"));
        if (c.arquivo)
            ASSERT_TRUE(Escreve(caminho("a.xls"), "de antes"));
        DonosDasPlanilhas donos(dir.path(), kEsta);
        const auto dono = donos.registra("a.xls", kContrato);
        EXPECT_EQ(dono ? licon::JaGuardada(*dono, kEsta) : QString(), QString::fromUtf8(c.recusa));
        if (dono)
            EXPECT_EQ(QJsonDocument::fromJson(Le(caminho(licon::kArquivoDonos))).object().value("planilhas").toArray(),
                      QJsonArray({c.entrada}));
    }
}

// A record delivered under a new name: its workbooks of a former name go,
// only those the list holds as its own of this installation (one an
// earlier version's entry holds as the same record's is named, and stays);
// one that cannot go leaves the record named, with the file and why.
TEST_F(PastaLicon, OnlyTheRecordsOwnFormerWorkbooksAreRemoved)
{
    lista({Entrada("novo.xls", kContrato, &kEsta), Entrada("antigo.xls", kContrato, &kEsta),
           Entrada("sumido.xls", kContrato, &kEsta), Entrada("da-outra.xls", kContrato, &kOutra),
           Entrada("de-antes.xls", kContrato, nullptr), Entrada("outro.xls", kOutroContrato, &kEsta)});
    for (const char* nome : {"novo.xls", "antigo.xls", "da-outra.xls", "de-antes.xls", "outro.xls"})
        ASSERT_TRUE(Escreve(caminho(nome), nome));
    DonosDasPlanilhas donos(dir.path(), kEsta);
    QString falha;
    QStringList anteriores;
    EXPECT_EQ(donos.apagaSubstituidas(kContrato, {"novo.xls"}, falha, anteriores), QStringList({caminho("antigo.xls")}));
    EXPECT_EQ(falha, QString());
    EXPECT_EQ(anteriores, QStringList({caminho("de-antes.xls")}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"da-outra.xls", "de-antes.xls", "novo.xls", "outro.xls"}));
    EXPECT_EQ(arquivosDaLista(), QStringList({"da-outra.xls", "de-antes.xls", "novo.xls", "outro.xls"}));

    // Open in LibreOffice elsewhere: it stays, named with who holds it.
    ASSERT_TRUE(Escreve(caminho("antigo.xls"), "aberto"));
    ASSERT_TRUE(Escreve(caminho(".~lock.antigo.xls#"), "Fulano,fulano,pc2,16.12.2026 10:00,file:///home/fulano/lo;"));
    ASSERT_FALSE(donos.registra("antigo.xls", kContrato));
    EXPECT_EQ(donos.apagaSubstituidas(kContrato, {"novo.xls"}, falha, anteriores), QStringList());
    EXPECT_EQ(falha, QStringLiteral("a planilha anterior \"antigo.xls\" não pôde ser apagada: está aberto no LibreOffice "
                                    "por fulano em pc2 (trava \"%1\"); feche-o e gere de novo")
                         .arg(caminho(".~lock.antigo.xls#")));
    EXPECT_EQ(Le(caminho("antigo.xls")), "aberto");
}

// The mode of the list and its lock follows who may write the folder,
// whatever the umask: another user reads the list and takes the lock.
TEST_F(PastaLicon, TheListAndItsLockAreForWhoeverMayWriteTheFolder)
{
    const mode_t antes = ::umask(077);
    for (const auto& [pasta, trava] : {std::pair{0700, 0644}, {0755, 0644}, {0775, 0664}, {0777, 0666}, {01777, 0666}}) {
        SCOPED_TRACE(pasta);
        QFile::remove(caminho(licon::kArquivoTrava));
        QFile::remove(caminho(licon::kArquivoDonos));
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), mode_t(pasta)), 0);
        DonosDasPlanilhas(dir.path(), kEsta).registra("a.xls", kContrato);
        EXPECT_EQ(Modo(caminho(licon::kArquivoTrava)), mode_t(trava));
        EXPECT_EQ(Modo(caminho(licon::kArquivoDonos)), mode_t(trava));
    }
    ::umask(antes);
}

// Another system user's run into a folder the first user made (mode 0777):
// its entry is written beside the first's, whatever lock an earlier run left
// (this version's, or an earlier version's of mode 0644 or 0600 under
// another umask). Before, the lock left with mode 0644 stopped every run of
// the second user ("Permissão negada. Apague-a…").
TEST_F(PastaLicon, TheLockNeverStopsAnotherUserWhoMayWriteTheFolder)
{
    const passwd* ninguem = ::getpwnam("nobody");
    if (::geteuid() != 0 || !ninguem)
        GTEST_SKIP() << "o teste troca de usuário: precisa rodar como root, com o usuário nobody";
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    // The run of the other user, in a child process of its own.
    auto rodaComo = [&](const passwd* usuario) {
        const pid_t filho = ::fork();
        if (filho == 0) {
            int codigo = 3;
            if (::setgid(usuario->pw_gid) == 0 && ::setuid(usuario->pw_uid) == 0) {
                try {
                    codigo = DonosDasPlanilhas(dir.path(), kOutra).registra("b.xls", kOutroContrato) ? 2 : 0;
                } catch (const platform::Error& e) {
                    std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
                    codigo = 1;
                }
            }
            ::_exit(codigo);
        }
        int estado = 0;
        ::waitpid(filho, &estado, 0);
        return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    };
    const struct {
        const char* trava;
        std::function<void()> deixa;
    } casos[] = {
        {"left by this version", [] {}},
        {"left 0644 by an earlier version", [&] { ::chmod(QFile::encodeName(caminho(licon::kArquivoTrava)).constData(), 0644); }},
        {"left 0600 by an earlier version", [&] { ::chmod(QFile::encodeName(caminho(licon::kArquivoTrava)).constData(), 0600); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.trava);
        QFile::remove(caminho(licon::kArquivoDonos));
        QFile::remove(caminho(licon::kArquivoTrava));
        ASSERT_FALSE(DonosDasPlanilhas(dir.path(), kEsta).registra("a.xls", kContrato));
        c.deixa();
        EXPECT_EQ(rodaComo(ninguem), 0);
        EXPECT_EQ(arquivosDaLista(), QStringList({"a.xls", "b.xls"}));
        // and the first user's next run keeps the other's entry
        ASSERT_FALSE(DonosDasPlanilhas(dir.path(), kEsta).registra("c.xls", kContrato));
        EXPECT_EQ(arquivosDaLista(), QStringList({"a.xls", "b.xls", "c.xls"}));
    }
}

} // namespace
