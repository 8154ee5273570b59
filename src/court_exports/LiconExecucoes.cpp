/*
 * Tells whether the run behind a reservation in a shared folder still runs, by probing a lock file
 * each run keeps there, and keeps this run's own file. marca creates that file under a .tmp name,
 * locks it exclusively and renames it; the destructor unlinks it before closing. Sonda tries a
 * shared lock without blocking: a lock taken means the run stopped, a lock refused means it lives.
 * VidaDaExecucao falls back on the reservation's age.
 */
#include "court_exports/LiconExecucoes.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/protectedfile.h"

namespace licon {

namespace {

const QString kPrefixo = QStringLiteral(".morva-licon-planilhas.execucao.");
// A run's identifier, as QUuid writes it without braces.
const QRegularExpression kIdentificador(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));

// The run whose file is at `caminho`: its lock tried without waiting, and
// let go at once (closing the descriptor lets it go).
Vida Sonda(const QString& caminho)
{
    // O_NOFOLLOW refuses links, and O_NONBLOCK keeps the open of a FIFO from hanging; S_ISREG
    // below rejects a FIFO anyway.
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? Vida::Parada : Vida::Incerta;
    Vida vida = Vida::Incerta;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        if (::flock(fd, LOCK_SH | LOCK_NB) == 0)
            vida = Vida::Parada;
        else if (errno == EWOULDBLOCK)
            vida = Vida::Viva;
    }
    ::close(fd);
    return vida;
}

} // namespace

QString ArquivoDaExecucao(const QString& execucao)
{
    // Only an exact identifier is accepted, so a name read from outside can never carry a path
    // separator.
    return kIdentificador.match(execucao).hasMatch() ? kPrefixo + execucao : QString();
}

Vida VidaDaExecucao(const QString& pasta, const QString& execucao, bool comArquivo, const QDateTime& reservadaEm)
{
    const QString nome = ArquivoDaExecucao(execucao);
    if (comArquivo && !nome.isEmpty()) {
        const Vida vida = Sonda(platform::joinPath(pasta, nome));
        if (vida != Vida::Incerta)
            return vida;
    }
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    // With kVelhaHoras at 12, a reservation 13 hours old counts as stopped and one 11 hours old
    // stays uncertain.
    if (!reservadaEm.isValid() || reservadaEm.secsTo(agora) > qint64(kVelhaHoras) * 3600)
        return Vida::Parada;
    return Vida::Incerta;
}

ExecucaoNaPasta::ExecucaoNaPasta(const QString& pasta, const QString& execucao) : m_pasta(pasta), m_execucao(execucao)
{
}

ExecucaoNaPasta::~ExecucaoNaPasta()
{
    if (m_fd < 0)
        return;
    // Gone first, then unlocked: the file is never seen unlocked under its name.
    (void)::unlink(QFile::encodeName(platform::joinPath(m_pasta, ArquivoDaExecucao(m_execucao))).constData());
    m_trabalho.release();
    ::close(m_fd);
}

bool ExecucaoNaPasta::marca()
{
    const QString nome = ArquivoDaExecucao(m_execucao);
    // A second call only reports whether a file is already held.
    if (m_fd >= 0 || nome.isEmpty())
        return m_fd >= 0;
    const QByteArray final = QFile::encodeName(platform::joinPath(m_pasta, nome));
    const QByteArray temporario = final + ".tmp";
    // A run ended by a signal meanwhile leaves neither file.
    platform::TerminationSignalsHeld sinais;
    platform::WorkPath trabalho(temporario, platform::WorkPath::File);
    const int fd = ::open(temporario.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    (void)::fchmod(fd, 0644);
    // A lock refused by the folder or a failed rename removes the temporary file, and the run then
    // keeps no file.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::rename(temporario.constData(), final.constData()) != 0) {
        ::unlink(temporario.constData());
        ::close(fd);
        return false;
    }
    // The file now lives under its final name, so the work path registered for cleanup moves to
    // that name.
    trabalho.release();
    m_trabalho = platform::WorkPath(final, platform::WorkPath::File);
    m_fd = fd;
    return true;
}

QString NomeDoUsuario(unsigned uid)
{
    return platform::userName(uid);
}

QString QuemExecuta()
{
    return QStringLiteral("%1 em %2").arg(NomeDoUsuario(::geteuid()), QSysInfo::machineHostName());
}

void RemoveExecucoesParadas(const QString& pasta, const QSet<QString>& nomeadas)
{
    const QStringList nomes = QDir(pasta).entryList({kPrefixo + QLatin1Char('*')},
                                                    QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& nome : nomes) {
        const QString execucao = nome.mid(kPrefixo.size());
        // Skips names whose tail is not a valid identifier, as well as runs the list still names.
        if (ArquivoDaExecucao(execucao) != nome || nomeadas.contains(execucao))
            continue;
        const QString caminho = platform::joinPath(pasta, nome);
        if (Sonda(caminho) == Vida::Parada)
            (void)::unlink(QFile::encodeName(caminho).constData());
    }
}

} // namespace licon
