#include "saida.h"

#include <QCoreApplication>
#include <QIODevice>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

#include "Argumentos.h"
#include "core/uTraduzErroBanco.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/outputfolderlock.h"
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

// What each exit status means, as the help lists it.
struct CodigoDeSaida {
    int codigo;
    const char* significado;
};

const CodigoDeSaida kCodigosDeSaida[] = {
    {kConcluido, "concluído."},
    {kRecusado, "a execução recusou (uma entidade não cadastrada, nada a relatar) ou falhou, também quando o "
                "sistema recusou gravar um arquivo (disco cheio, sem permissão, pasta somente para leitura, nome "
                "longo demais) ou um arquivo que o programa lê e que apareceu só durante a execução; a mensagem nomeia o "
                "arquivo."},
    {kArgumentosInvalidos,
     "não pôde executar: argumentos inválidos, recusados antes de ler ou gravar qualquer coisa (um valor vazio, "
     "uma data que não existe ou fora dos anos 1900 a 2999, palavras que sobram depois das opções, uma opção "
     "desconhecida, um --out que existe e não é um arquivo comum, um arquivo no lugar de uma pasta, um nome que "
     "não é UTF-8 válido, um laço de links, uma saída que substituiria um arquivo que o programa lê, uma base de "
     "dados, um programa, um arquivo de outro tipo ou outra saída da mesma execução), ou sem base de dados."},
    {kSaidaPerdida, "a saída padrão se perdeu (disco cheio, saída fechada, leitor que fechou o pipe)."},
    {kPendentes, "restaram registros devidos sem planilha (listados como pendente)."},
};

// `texto` in lines of at most kLargura columns after `recuo` blanks (the
// first line's start is the caller's).
QString quebraLinhas(const QString& texto, int recuo)
{
    constexpr int kLargura = 79;
    QString linhas;
    int coluna = recuo;
    for (const QString& palavra : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (coluna > recuo && coluna + 1 + palavra.size() > kLargura) {
            linhas += QLatin1Char('\n') + QString(recuo, QLatin1Char(' '));
            coluna = recuo;
        } else if (coluna > recuo) {
            linhas += QLatin1Char(' ');
            ++coluna;
        }
        linhas += palavra;
        coluna += int(palavra.size());
    }
    return linhas;
}

} // namespace

QString AjudaCodigosDeSaida(bool comPendentes)
{
    QString ajuda = QString::fromUtf8("Códigos de saída:\n");
    for (const CodigoDeSaida& c : kCodigosDeSaida) {
        if (c.codigo == kPendentes && !comPendentes)
            continue;
        ajuda += QStringLiteral("  %1  ").arg(c.codigo) + quebraLinhas(QString::fromUtf8(c.significado), 5)
                 + QLatin1Char('\n');
    }
    return ajuda;
}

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
    int erro = ErroDoCaminho(caminho);
    // A name that ends with "/" names a folder, there or not.
    if (erro == 0 && caminho.endsWith(QLatin1Char('/')))
        erro = EISDIR;
    if (erro != 0 || platform::isSpecialPath(caminho, erro))
        throw FimDoComando{
            falha(platform::writeFailureText(caminho, platform::systemErrorText(erro)), kArgumentosInvalidos)};
}

void EncerraAntesDoInicio(const QString& texto, int codigo)
{
    QTextStream(stderr) << QString::fromLocal8Bit(program_invocation_short_name) << ": " << texto << Qt::endl;
    std::exit(codigo);
}

void aviso(QString texto)
{
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QTextStream(stderr) << QCoreApplication::applicationName() << ": " << texto << Qt::endl;
}

void AvisaEsperaDePasta()
{
    platform::setFolderWaitObserver([avisada = false](const QString& pasta, int segundos) mutable {
        if (segundos < 0)
            avisada = false;
        else if (!avisada) {
            avisada = true;
            aviso(QString::fromUtf8("A pasta %1 está em uso por outra execução do programa; aguardando que ela "
                                    "termine (até %2 s)...")
                      .arg(pasta)
                      .arg(segundos));
        }
        return true;
    });
}

int falha(QString texto, int codigo)
{
    aviso(std::move(texto));
    return codigo;
}

int falha(const std::exception& erro)
{
    const bool semBanco = dynamic_cast<const platform::DatabaseUnavailable*>(&erro) != nullptr;
    return falha(erro, semBanco ? kArgumentosInvalidos : kRecusado);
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
