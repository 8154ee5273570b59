#include "servidor_proprio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

const QString kBinario = QStringLiteral("/usr/sbin/firebird");
const QString kIsql = QStringLiteral("/usr/bin/isql-fb");
const char* const kUsuario = "EYNLGLP1";
const char* const kSenha = "wolk";
// Seconds a start or a stop may take.
constexpr int kPrazoMs = 20000;

// The folder of the installed server's messages and plugins.
QString raizDoFirebird()
{
    for (const char* raiz : {"/usr/lib/x86_64-linux-gnu/firebird/3.0", "/usr/lib/aarch64-linux-gnu/firebird/3.0",
                             "/usr/lib/firebird/3.0", "/opt/firebird"}) {
        const QString pasta = QString::fromLatin1(raiz);
        if (QFileInfo::exists(pasta + QStringLiteral("/firebird.msg")) && QFileInfo(pasta + QStringLiteral("/plugins")).isDir()
            && QFileInfo::exists(pasta + QStringLiteral("/intl/libfbintl.so")))
            return pasta;
    }
    return {};
}

sockaddr_in enderecoLocal(int porta)
{
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_port = htons(quint16(porta));
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return endereco;
}

// A loopback port no one listens on now.
int portaLivre()
{
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return 0;
    sockaddr_in endereco = enderecoLocal(0);
    socklen_t tamanho = sizeof endereco;
    int porta = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) == 0
        && ::getsockname(s, reinterpret_cast<sockaddr*>(&endereco), &tamanho) == 0)
        porta = ntohs(endereco.sin_port);
    ::close(s);
    return porta;
}

bool atende(int porta)
{
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return false;
    const sockaddr_in endereco = enderecoLocal(porta);
    const bool ok = ::connect(s, reinterpret_cast<const sockaddr*>(&endereco), sizeof endereco) == 0;
    ::close(s);
    return ok;
}

bool grava(const QString& arquivo, const QByteArray& texto)
{
    QFile f(arquivo);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(texto) == texto.size();
}

} // namespace

ServidorProprio::ServidorProprio()
{
    if (prepara())
        inicia();
}

ServidorProprio::~ServidorProprio()
{
    para();
}

bool ServidorProprio::ativo() const
{
    return m_processo && m_processo->state() == QProcess::Running;
}

QString ServidorProprio::host() const
{
    return QStringLiteral("localhost/%1").arg(m_porta);
}

// The configuration folder: the installed server's messages, plugins and
// libraries linked, its own firebird.conf (port, loopback, security
// database) and an empty databases.conf; then the security database with
// the suite's user, made by the embedded engine under that configuration.
bool ServidorProprio::prepara()
{
    const QString raiz = raizDoFirebird();
    if (!QFileInfo(kBinario).isExecutable() || !QFileInfo(kIsql).isExecutable() || raiz.isEmpty()) {
        m_motivo = QStringLiteral("no Firebird server installed (%1, %2 and its plugins folder; package "
                                  "firebird3.0-server)")
                       .arg(kBinario, kIsql);
        return false;
    }
    m_pasta = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/morva-servidor-XXXXXX"));
    m_porta = portaLivre();
    if (!m_pasta->isValid() || m_porta == 0) {
        m_motivo = QStringLiteral("no temporary folder or free loopback port for a server of the test's own");
        return false;
    }
    const QString conf = m_pasta->filePath(QStringLiteral("conf"));
    const QString seguranca = conf + QStringLiteral("/security3.fdb");
    QDir().mkpath(conf + QStringLiteral("/intl"));
    QDir().mkpath(m_pasta->filePath(QStringLiteral("lock")));
    for (const char* item : {"firebird.msg", "plugins", "lib", "UDF", "plugins.conf"})
        QFile::link(raiz + QLatin1Char('/') + QLatin1String(item), conf + QLatin1Char('/') + QLatin1String(item));
    // The character sets' module is copied, never linked: the engine finds
    // it by its real path and, through a link, takes it for another
    // module's, so that no character set but UTF8 would be known.
    for (const char* item : {"intl/libfbintl.so", "intl/fbintl.conf"})
        if (!QFile::copy(raiz + QLatin1Char('/') + QLatin1String(item), conf + QLatin1Char('/') + QLatin1String(item))) {
            m_motivo = QStringLiteral("the server's character sets could not be copied from ") + raiz;
            return false;
        }
    const QByteArray configuracao = QStringLiteral("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\n"
                                                   "SecurityDatabase = %2\nUdfAccess = None\n")
                                        .arg(m_porta)
                                        .arg(seguranca)
                                        .toUtf8();
    if (!grava(conf + QStringLiteral("/firebird.conf"), configuracao)
        || !grava(conf + QStringLiteral("/databases.conf"), QByteArray())) {
        m_motivo = QStringLiteral("the server's configuration could not be written under ") + m_pasta->path();
        return false;
    }
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("FIREBIRD"), conf);
    ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), m_pasta->filePath(QStringLiteral("lock")));
    const auto isql = [&](const QStringList& argumentos, const QString& comandos) {
        QProcess p;
        p.setProcessEnvironment(ambiente);
        p.start(kIsql, QStringList{QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA")} + argumentos);
        p.write(comandos.toUtf8());
        p.closeWriteChannel();
        const bool terminou = p.waitForFinished(kPrazoMs);
        const QByteArray erros = p.readAllStandardError();
        if (!terminou || p.exitCode() != 0 || !erros.trimmed().isEmpty())
            m_motivo = QStringLiteral("the server's security database could not be made: ") + QString::fromUtf8(erros);
        return m_motivo.isEmpty();
    };
    if (!isql({}, QStringLiteral("CREATE DATABASE '%1';\n").arg(seguranca))
        || !isql({seguranca}, QStringLiteral("CREATE USER %1 PASSWORD '%2' USING PLUGIN Srp;\nCOMMIT;\n")
                                  .arg(QLatin1String(kUsuario), QLatin1String(kSenha))))
        return false;
    m_processo = std::make_unique<QProcess>();
    m_processo->setProcessEnvironment(ambiente);
    m_processo->setWorkingDirectory(m_pasta->path());
    m_processo->setProcessChannelMode(QProcess::MergedChannels);
    m_processo->setStandardOutputFile(m_pasta->filePath(QStringLiteral("server.log")), QIODevice::Append);
    // The server never outlives the test.
    m_processo->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    return true;
}

bool ServidorProprio::inicia()
{
    if (!m_processo)
        return false;
    if (ativo())
        return true;
    m_processo->start(kBinario, {});
    if (!m_processo->waitForStarted(kPrazoMs)) {
        m_motivo = QStringLiteral("the Firebird server did not start: ") + m_processo->errorString();
        return false;
    }
    for (int i = 0; i < kPrazoMs / 20; ++i) {
        if (atende(m_porta)) {
            m_motivo.clear();
            return true;
        }
        if (!ativo())
            break;
        QThread::msleep(20);
    }
    m_motivo = QStringLiteral("the Firebird server did not answer on port %1 (see %2)")
                   .arg(m_porta)
                   .arg(m_pasta->filePath(QStringLiteral("server.log")));
    m_processo->kill();
    m_processo->waitForFinished(kPrazoMs);
    return false;
}

bool ServidorProprio::para()
{
    if (!ativo())
        return true;
    m_processo->terminate();
    if (m_processo->waitForFinished(kPrazoMs))
        return true;
    m_processo->kill();
    return m_processo->waitForFinished(kPrazoMs);
}

} // namespace testsupport
