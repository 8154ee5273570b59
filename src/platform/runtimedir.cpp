#include "platform/runtimedir.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/environment.h"
#include "platform/replacingfile.h"
#include "platform/systemerror.h"

namespace platform {

namespace {

// The user's name as the session gives it, else the user's number (no
// look-up in the user database, which loads the system's name services).
QByteArray nomeUsuario()
{
    const QByteArray usuario = qgetenv("USER");
    return usuario.isEmpty() || usuario.contains('/') ? QByteArray::number(::geteuid()) : usuario;
}

// A folder owned by the user with mode 0700 (created when missing).
bool pastaPrivada(const QByteArray& pasta)
{
    ::mkdir(pasta.constData(), 0700);
    struct stat info {};
    if (::lstat(pasta.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    return (info.st_mode & 0777) == 0700 || ::chmod(pasta.constData(), 0700) == 0;
}

} // namespace

QString temporaryFolder()
{
    const QString folder = qEnvironmentVariable("TMPDIR");
    return folder.isEmpty() ? QStringLiteral("/tmp") : QDir::cleanPath(folder);
}

QString temporaryFolderProblem()
{
    const QString folder = temporaryFolder();
    int error = 0;
    if (canCreateFileIn(folder, error))
        return {};
    const QString named = qEnvironmentVariableIsEmpty("TMPDIR")
                              ? folder
                              : folder + QStringLiteral(" (variável TMPDIR)");
    return QString::fromUtf8("A pasta temporária %1 não pode ser usada: %2.").arg(named, systemErrorText(error));
}

void ensureRuntimeDir()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") || processThreadCount() != 1
        || !temporaryFolderProblem().isEmpty())
        return;
    const QByteArray temporaria = QFile::encodeName(temporaryFolder());
    QByteArray pasta = temporaria + "/runtime-" + nomeUsuario();
    if (!pastaPrivada(pasta)) {
        QByteArray modelo = temporaria + "/runtime-XXXXXX";
        if (!::mkdtemp(modelo.data()))
            return;   // Qt then says why itself
        pasta = modelo;
    }
    setEnvironmentWhileSingleThreaded("XDG_RUNTIME_DIR", pasta);
}

} // namespace platform
