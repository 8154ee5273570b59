#include "saida.h"

#include <QCoreApplication>
#include <QIODevice>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "Argumentos.h"
#include "core/uTraduzErroBanco.h"
#include "platform/files.h"
#include "platform/replacingfile.h"
#include "platform/standarddescriptors.h"
#include "platform/systemerror.h"

namespace cli {

namespace {

// The standard output's descriptor as a device that keeps the first failed
// write's error number. After a failure it takes every byte without writing
// it: the output is lost already, and the stream must not pile it up.
class SaidaPadrao : public QIODevice {
public:
    SaidaPadrao() { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    int erro() const { return m_erro; }
    // Closed when the command started: nothing written reaches anyone.
    bool fechada() const { return m_fechada; }
    void marcaFechada() { m_fechada = true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* dados, qint64 tamanho) override
    {
        qint64 escrito = 0;
        while (m_erro == 0 && escrito < tamanho) {
            const ssize_t n = ::write(STDOUT_FILENO, dados + escrito, size_t(tamanho - escrito));
            if (n > 0)
                escrito += n;
            else if (n < 0 && errno != EINTR)
                m_erro = errno;
            else if (n == 0)
                m_erro = EIO;
        }
        return tamanho;
    }

private:
    int m_erro = 0;
    bool m_fechada = false;
};

SaidaPadrao& dispositivo()
{
    static SaidaPadrao d;
    return d;
}

// SIGPIPE gets a handler that does nothing: the write then fails with
// EPIPE, which the output's check reports. A handler, unlike SIG_IGN, is
// not inherited by the programs the command starts (the office). A SIGPIPE
// the command was started with ignored stays ignored.
void semEfeito(int) {}

void escritaNoTuboFalha()
{
    struct sigaction atual {};
    if (::sigaction(SIGPIPE, nullptr, &atual) == 0 && atual.sa_handler == SIG_IGN)
        return;
    struct sigaction acao {};
    acao.sa_handler = semEfeito;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    ::sigaction(SIGPIPE, &acao, nullptr);
}

} // namespace

void PreparaSaidaPadrao()
{
    if (platform::openClosedStandardDescriptors() & platform::kClosedOutput)
        dispositivo().marcaFechada();
    escritaNoTuboFalha();
}

QTextStream& saida()
{
    static QTextStream out(&dispositivo());
    return out;
}

void ExigeArquivoComum(const QString& caminho)
{
    const QString recusa = platform::outputFileRefusal(caminho);
    if (!recusa.isEmpty())
        RecusaOpcao(QStringLiteral("out"), recusa);
    int erro = 0;
    if (platform::isSpecialPath(caminho, erro))
        throw FimDoComando{
            falha(platform::writeFailureText(caminho, platform::systemErrorText(erro)), kArgumentosInvalidos)};
}

void EncerraAntesDoInicio(const QString& texto, int codigo)
{
    QTextStream(stderr) << QString::fromLocal8Bit(program_invocation_short_name) << ": " << texto << Qt::endl;
    std::exit(codigo);
}

int falha(QString texto, int codigo)
{
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QTextStream(stderr) << QCoreApplication::applicationName() << ": " << texto << Qt::endl;
    return codigo;
}

int falha(const std::exception& erro, int codigo)
{
    return falha(TextoErro(erro), codigo);
}

int ConcluiSaida(int codigo)
{
    saida().flush();
    int erro = dispositivo().erro();
    // A file may still refuse what it took on its way to the disk (a
    // network or a nearly full file system tells it only here).
    struct stat arquivo {};
    if (erro == 0 && ::fstat(STDOUT_FILENO, &arquivo) == 0 && S_ISREG(arquivo.st_mode)
        && ::fdatasync(STDOUT_FILENO) != 0 && errno != EINVAL)
        erro = errno;
    if (erro == 0 && !dispositivo().fechada())
        return codigo;
    const QString motivo = dispositivo().fechada() ? QString::fromUtf8("a saída padrão estava fechada")
                                                   : platform::systemErrorText(erro);
    falha(QString::fromUtf8("Não foi possível gravar a saída: %1.").arg(motivo));
    return codigo == 0 ? kSaidaPerdida : codigo;
}

}  // namespace cli
