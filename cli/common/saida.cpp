#include "saida.h"

#include <QCoreApplication>
#include <QIODevice>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "core/uTraduzErroBanco.h"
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
};

SaidaPadrao& dispositivo()
{
    static SaidaPadrao d;
    return d;
}

} // namespace

QTextStream& saida()
{
    static QTextStream out(&dispositivo());
    return out;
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
    if (erro == 0)
        return codigo;
    falha(QString::fromUtf8("Não foi possível gravar a saída: %1.").arg(platform::systemErrorText(erro)));
    return codigo == 0 ? kSaidaPerdida : codigo;
}

}  // namespace cli
