#pragma once
// An output folder's lock as another run holds it: an exclusive flock on the
// folder's lock file, let go and the file removed with the object.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace testsupport {

class TravaDeOutraExecucao {
public:
    explicit TravaDeOutraExecucao(const QString& pasta)
        : m_caminho(QFile::encodeName(pasta + QStringLiteral("/.morva-pasta.trava")))
    {
        m_fd = ::open(m_caminho.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        m_segura = m_fd >= 0 && ::flock(m_fd, LOCK_EX) == 0;
    }
    ~TravaDeOutraExecucao()
    {
        ::unlink(m_caminho.constData());
        if (m_fd >= 0)
            ::close(m_fd);
    }
    TravaDeOutraExecucao(const TravaDeOutraExecucao&) = delete;
    TravaDeOutraExecucao& operator=(const TravaDeOutraExecucao&) = delete;
    bool segura() const { return m_segura; }

private:
    QByteArray m_caminho;
    int m_fd = -1;
    bool m_segura = false;
};

} // namespace testsupport
