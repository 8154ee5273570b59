#include "PastaDaExecucao.h"

#include <QFile>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/systemerror.h"
#include "saida.h"

namespace cli {

PastaDaExecucao::PastaDaExecucao(const QString& pasta)
{
    QString naoCriada;
    int erro = 0;
    if (!criaFaltantes(pasta, naoCriada, erro)) {
        removeVazias();
        throw FimDoComando{falha(QString::fromUtf8("Não foi possível criar a pasta %1: %2.")
                                     .arg(naoCriada, platform::systemErrorText(erro)),
                                 kRecusado)};
    }
    // A folder another run made, and removed as it ended while this one
    // waited for it, is made again as at the start: this run's.
    m_trava = platform::OutputFolderLock(pasta, [this](const QString& apagada, int& erroAoCriar) {
        QString ignorada;
        return criaFaltantes(apagada, ignorada, erroAoCriar);
    });
    if (!m_trava.refusal().isEmpty()) {
        removeVazias();
        throw FimDoComando{falha(m_trava.refusalText(), kRecusado)};
    }
}

bool PastaDaExecucao::criaFaltantes(const QString& pasta, QString& naoCriada, int& erro)
{
    for (const QString& p : platform::missingFolders(pasta)) {
        const QByteArray caminho = QFile::encodeName(p);
        const platform::TerminationSignalsHeld sinais;
        if (::mkdir(caminho.constData(), 0777) != 0) {
            if (errno == EEXIST)
                continue;   // made meanwhile by someone else: not ours
            erro = errno;
            naoCriada = p;
            return false;
        }
        m_criadas.push_back({caminho, platform::WorkPath(caminho, platform::WorkPath::Folder)});
    }
    return true;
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
