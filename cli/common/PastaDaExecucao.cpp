#include "PastaDaExecucao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace cli {

PastaDaExecucao::PastaDaExecucao(const QString& pasta)
{
    QStringList faltam;   // the outermost first
    for (QString p = QDir::cleanPath(QDir(pasta).absolutePath()); !QFileInfo::exists(p) && p != QFileInfo(p).path();
         p = QFileInfo(p).path())
        faltam.prepend(p);
    for (const QString& p : faltam) {
        const QByteArray caminho = QFile::encodeName(p);
        const platform::TerminationSignalsHeld sinais;
        if (::mkdir(caminho.constData(), 0777) != 0) {
            if (errno == EEXIST)
                continue;   // made meanwhile by someone else: not ours
            break;          // the run tells why it cannot write there
        }
        m_criadas.push_back({caminho, platform::WorkPath(caminho, platform::WorkPath::Folder)});
    }
}

PastaDaExecucao::~PastaDaExecucao()
{
    for (auto p = m_criadas.rbegin(); p != m_criadas.rend(); ++p) {   // the innermost first
        if (::rmdir(p->caminho.constData()) != 0)
            break;
        p->registro.release();
    }
}

}  // namespace cli
