#include "PastaDaExecucao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/systemerror.h"
#include "saida.h"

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
            const int erro = errno;
            removeVazias();
            throw FimDoComando{falha(QString::fromUtf8("Não foi possível criar a pasta %1: %2.")
                                         .arg(p, platform::systemErrorText(erro)),
                                     kRecusado)};
        }
        m_criadas.push_back({caminho, platform::WorkPath(caminho, platform::WorkPath::Folder)});
    }
    m_trava = platform::OutputFolderLock(pasta);
    if (!m_trava.refusal().isEmpty()) {
        removeVazias();
        throw FimDoComando{falha(m_trava.refusalText(), kRecusado)};
    }
}

PastaDaExecucao::~PastaDaExecucao()
{
    m_trava.release();   // its file goes first: a folder the run left empty is removed
    removeVazias();
}

void PastaDaExecucao::removeVazias()
{
    for (auto p = m_criadas.rbegin(); p != m_criadas.rend(); ++p) {   // the innermost first
        if (::rmdir(p->caminho.constData()) != 0)
            break;
        p->registro.release();
    }
}

}  // namespace cli
