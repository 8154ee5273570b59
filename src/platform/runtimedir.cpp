#include "platform/runtimedir.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/environment.h"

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

void ensureRuntimeDir()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") || processThreadCount() != 1)
        return;
    const QByteArray temporaria = QFile::encodeName(QDir::tempPath());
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
