#pragma once
// A command run as another system user, for the tests of what one user's
// files and locks do to another user's runs: where the tests run as root
// with setpriv, the command runs as that user with a home, a temporary
// folder and an engine lock folder of its own, on an installation it may
// read and write.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

#include <pwd.h>
#include <unistd.h>

#include "harness.h"

namespace clitest {

struct UsuarioDoSistema {
    QString nome;
    uid_t uid = 0;
    gid_t gid = 0;
};

inline const QString kSetpriv = QStringLiteral("/usr/bin/setpriv");

// The system user `nome`, where a command may be run as that user (root,
// with setpriv).
inline std::optional<UsuarioDoSistema> usuarioDoSistema(const char* nome)
{
    const passwd* registro = ::getpwnam(nome);
    if (::geteuid() != 0 || !QFileInfo(kSetpriv).isExecutable() || !registro)
        return std::nullopt;
    return UsuarioDoSistema{QString::fromLocal8Bit(registro->pw_name), registro->pw_uid, registro->pw_gid};
}

// A call of `programa` with `argumentos` as `usuario`: the program to start,
// its arguments and its environment (`ambiente` with HOME, TMPDIR and
// FIREBIRD_LOCK in `casa`, made for that user).
struct ChamadaComo {
    QString programa;
    QStringList argumentos;
    QProcessEnvironment ambiente;
};

inline ChamadaComo comoUsuario(const UsuarioDoSistema& usuario, const QString& casa, const QString& programa,
                               const QStringList& argumentos,
                               QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment())
{
    const QString travas = casa + QStringLiteral("/firebird");
    QDir().mkpath(travas);
    testsupport::executa(QStringLiteral("/bin/chown"),
                         {"-R", QStringLiteral("%1:%2").arg(usuario.uid).arg(usuario.gid), casa});
    ambiente.insert(QStringLiteral("HOME"), casa);
    ambiente.insert(QStringLiteral("TMPDIR"), casa);
    ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), travas);
    ambiente.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    return {kSetpriv,
            QStringList{QStringLiteral("--reuid=%1").arg(usuario.uid), QStringLiteral("--regid=%1").arg(usuario.gid),
                        "--clear-groups", programa}
                + argumentos,
            ambiente};
}

// The installation at `demo`, in the test's own folder `raiz`, opened to
// every user: `raiz` entered, the installation's databases and settings
// read and written by the other user's runs.
inline bool abreATodos(const QString& raiz, const QString& demo)
{
    return ::chmod(QFile::encodeName(raiz).constData(), 0755) == 0
        && testsupport::executa(QStringLiteral("/bin/chmod"), {"-R", "a+rwX", demo});
}

} // namespace clitest
