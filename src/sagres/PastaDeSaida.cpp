/*
 * Gets an output folder ready for a run and locks it. Checks run in a fixed order, each stopping
 * with a message on failure: names refused by the platform, existence (offering to create a
 * missing folder), writability, then the folder lock. A separate check tells whether a path is one
 * of the installation's own folders by comparing device and inode, so different spellings of one
 * folder still match.
 */
#include "sagres/PastaDeSaida.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <cerrno>
#include <exception>
#include <sys/stat.h>

#include "core/uRetornaCaminho.h"
#include "platform/files.h"
#include "platform/outputfolder.h"
#include "platform/systemerror.h"

namespace sagres {

namespace {

namespace ui = platform::ui;

// The request carries the title, text, icon and buttons; the remaining fields are 0 and empty.
ui::MessageBoxRequest Caixa(const QString& titulo, const QString& texto, ui::Icon icone, int botoes = ui::btOk)
{
    return {titulo, texto, icone, botoes, 0, {}};
}

// 0 when a folder is at the path; ENOENT when nothing is; else why the path
// cannot be a folder (ENOTDIR for a file at it or at a folder of its path).
int EstadoDaPasta(const QString& pasta)
{
    struct stat info {};
    // A failing stat returns its errno, such as ENOENT or ENOTDIR; something at the path that is
    // not a directory gives ENOTDIR.
    if (::stat(QFile::encodeName(pasta).constData(), &info) != 0)
        return errno;
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

// A window that waits for a folder another run holds shows it is busy.
class CursorDeEspera {
public:
    // The cursor is changed only in a GUI application; in the headless harness the instance is not
    // a QGuiApplication and nothing is touched.
    CursorDeEspera() : m_janelas(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (m_janelas)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~CursorDeEspera()
    {
        if (m_janelas)
            QGuiApplication::restoreOverrideCursor();
    }
    CursorDeEspera(const CursorDeEspera&) = delete;
    CursorDeEspera& operator=(const CursorDeEspera&) = delete;

private:
    bool m_janelas;
};

// The folder's lock, or nothing after telling that another run holds it.
std::optional<platform::OutputFolderLock> TravaDaPasta(const QString& pasta,
                                                       const std::function<void(const ui::MessageBoxRequest&)>& mensagem)
{
    // The wait cursor lasts only while the lock's constructor runs, and it is restored before any
    // message appears.
    std::optional<CursorDeEspera> cursor(std::in_place);
    platform::OutputFolderLock trava(pasta);
    cursor.reset();
    // An empty refusal means the lock was taken, and it moves out to the caller.
    if (trava.refusal().isEmpty())
        return trava;
    mensagem(Caixa(QString::fromUtf8("Atenção"), trava.refusalText(), ui::Icon::Warning));
    return std::nullopt;
}

bool PastaGravavel(const QString& pasta, const DialogosPasta& dialogos)
{
    int erro = 0;
    if (platform::canCreateFileIn(pasta, erro))
        return true;
    dialogos.mensagem(Caixa(QString::fromUtf8("Atenção"),
                            QString::fromUtf8("Não é possível gravar arquivos na pasta [ %1 ]:\r%2.")
                                .arg(pasta, platform::systemErrorText(erro)),
                            ui::Icon::Warning));
    return false;
}

bool CriaPasta(const QString& pasta, const DialogosPasta& dialogos)
{
    const QString cabeca = QStringLiteral("Caminho : [ ") + pasta + QStringLiteral(" ] ");
    const int resposta = dialogos.pergunta(
        Caixa(QString::fromUtf8("Confirmação"),
              cabeca + QLatin1Char('\r') + QString::fromUtf8("onde serão salvos o(s) arquivo(s) não existe, "
                                                   "deseja criá-lo ?"),
              ui::Icon::Question, ui::btYes | ui::btNo));
    if (resposta != ui::mrYes)
        return false;
    // errno is cleared so a failure that sets no errno shows "Erro : 0" with no system text.
    errno = 0;
    // An empty path is refused without calling mkpath.
    if (pasta.isEmpty() || !QDir().mkpath(pasta)) {
        const int erro = errno;
        dialogos.mensagem(Caixa(QString::fromUtf8("Atenção"),
                                cabeca.left(cabeca.size() - 1)
                                    + QString::fromUtf8(" não foi criado, verifique suas permissões de acesso ")
                                    + QStringLiteral(", Erro : ") + QString::number(erro)
                                    + (erro ? QStringLiteral(" (") + platform::systemErrorText(erro) + QLatin1Char(')')
                                            : QString()),
                                ui::Icon::Information));
        return false;
    }
    dialogos.mensagem(Caixa(QStringLiteral("Sucesso"), cabeca + QLatin1Char('\r') + QStringLiteral("criado com sucesso"),
                            ui::Icon::Information));
    return true;
}

// The folder kinds of the resolver that are the installation's own folders.
const char* const kPastasDaInstalacao[] = {"EXE", "AP", "D", "DA", "DS", "DF", "TD", "RTM", "DE", "DI", "TPD", "BKAD"};

bool MesmaPasta(const struct stat& a, const QString& pasta)
{
    struct stat b {};
    // Matches only an existing directory on the same device and inode as `a`; an empty path never
    // matches.
    return !pasta.isEmpty() && ::stat(QFile::encodeName(pasta).constData(), &b) == 0 && S_ISDIR(b.st_mode)
        && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

QString PastaDoTipo(const char* tipo)
{
    try {
        return CaminhoDoTipo(QString::fromLatin1(tipo));
    } catch (const std::exception&) {
        return {};   // a ZUNK.INI that names no such folder
    }
}

} // namespace

bool PastaDaInstalacao(const QString& pasta)
{
    struct stat info {};
    if (pasta.isEmpty() || ::stat(QFile::encodeName(pasta).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    // The program's own directory is checked first, then each folder kind the resolver knows.
    if (MesmaPasta(info, platform::programDir()))
        return true;
    for (const char* tipo : kPastasDaInstalacao) {
        const QString caminho = PastaDoTipo(tipo);
        // Empty or relative results, including those for kinds the settings do not name, are
        // skipped.
        if (QDir::isAbsolutePath(caminho) && MesmaPasta(info, caminho))
            return true;
    }
    return false;
}

std::optional<platform::OutputFolderLock> PastaDoArquivoAceita(const QString& arquivo, QWidget* janela)
{
    const auto mensagem = [janela](const ui::MessageBoxRequest& caixa) { ui::showMessage(caixa, janela); };
    // A refused file path stops here, before any folder is locked.
    if (const QString recusa = platform::outputFileFolderRefusalText(arquivo); !recusa.isEmpty()) {
        mensagem(Caixa(QString::fromUtf8("Atenção"), recusa, ui::Icon::Warning));
        return std::nullopt;
    }
    // An empty file name yields a default-constructed lock and locks no folder.
    if (arquivo.trimmed().isEmpty())
        return platform::OutputFolderLock();
    return TravaDaPasta(QFileInfo(arquivo.trimmed()).absolutePath(), mensagem);
}

std::optional<platform::OutputFolderLock> PreparaPastaDeSaida(const QString& caminho, const DialogosPasta& dialogos,
                                                              const QStringList& arquivos)
{
    QString pasta = caminho;
    // A single trailing "/" is removed, except when the path is just "/".
    if (pasta.endsWith(QLatin1Char('/')) && pasta.size() > 1)
        pasta.chop(1);
    if (const QString recusa = platform::outputNamesRefusalText(pasta, arquivos); !recusa.isEmpty()) {
        dialogos.mensagem(Caixa(QString::fromUtf8("Atenção"), recusa, ui::Icon::Warning));
        return std::nullopt;
    }
    // An empty path counts as missing, so the user is asked to create it and then gets the failure
    // message.
    const int estado = pasta.isEmpty() ? ENOENT : EstadoDaPasta(pasta);
    if (estado == ENOENT) {
        if (!CriaPasta(pasta, dialogos))
            return std::nullopt;
    } else if (estado != 0) {
        dialogos.mensagem(Caixa(QString::fromUtf8("Atenção"),
                                QString::fromUtf8("A pasta de saída %1 não pode ser usada: %2.")
                                    .arg(pasta, platform::systemErrorText(estado)),
                                ui::Icon::Warning));
        return std::nullopt;
    }
    if (!PastaGravavel(pasta, dialogos))
        return std::nullopt;
    // The lock is taken last, only after the folder exists and a file can be created in it.
    return TravaDaPasta(pasta, dialogos.mensagem);
}

} // namespace sagres
