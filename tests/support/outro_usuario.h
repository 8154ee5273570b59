#pragma once
// Another system user's run, for the tests of what one user's files and
// locks do to another user: a body run in a child process, as the system
// user "nobody" when the test runs as root (else as this user), with its
// exit status and a text it gives back.

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

struct OutroUsuario {
    uid_t uid = 0;
    gid_t gid = 0;
    QString nome;
};

// "nobody", where this process may become it (it runs as root).
inline std::optional<OutroUsuario> ninguem()
{
    const passwd* registro = ::getpwnam("nobody");
    if (::geteuid() != 0 || !registro)
        return std::nullopt;
    return OutroUsuario{registro->pw_uid, registro->pw_gid, QString::fromLocal8Bit(registro->pw_name)};
}

struct FimDoFilho {
    int codigo = -1;   // the exit status, -1 when it did not exit
    QString texto;     // what the body gave back
};

// Runs `corpo` in a child process, as `usuario` when given; the child exits
// with what it returns (3 when it could not become that user).
inline FimDoFilho noFilho(const std::function<int(QString& texto)>& corpo,
                          const std::optional<OutroUsuario>& usuario = std::nullopt)
{
    int tubo[2];
    if (::pipe(tubo) != 0)
        return {};
    const pid_t filho = ::fork();
    if (filho == 0) {
        ::close(tubo[0]);
        int codigo = 3;
        if (!usuario
            || (::setgroups(0, nullptr) == 0 && ::setgid(usuario->gid) == 0 && ::setuid(usuario->uid) == 0)) {
            QString texto;
            codigo = corpo(texto);
            const QByteArray bytes = texto.toUtf8();
            for (qsizetype feito = 0; feito < bytes.size();) {
                const ssize_t n = ::write(tubo[1], bytes.constData() + feito, size_t(bytes.size() - feito));
                if (n <= 0)
                    break;
                feito += n;
            }
        }
        ::_exit(codigo);
    }
    ::close(tubo[1]);
    QByteArray lido;
    char bloco[4096];
    for (ssize_t n; (n = ::read(tubo[0], bloco, sizeof bloco)) > 0;)
        lido.append(bloco, n);
    ::close(tubo[0]);
    int estado = 0;
    ::waitpid(filho, &estado, 0);
    return {WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, QString::fromUtf8(lido)};
}

} // namespace testsupport
