#include "SaidaNaoLida.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include "platform/readfiles.h"
#include "platform/replacingfile.h"
#include "saida.h"

namespace cli {

namespace {

[[noreturn]] void recusa(const QString& texto)
{
    throw FimDoComando{falha(texto, kArgumentosInvalidos)};
}

// What a write at `caminho` replaces, links followed: its folder's device
// and inode and its name, or the path itself where the folder is missing.
QString arquivoDeFato(const QString& caminho)
{
    const QFileInfo alvo(platform::pathAfterLinks(QFileInfo(caminho).absoluteFilePath()));
    struct stat pasta {};
    if (::stat(QFile::encodeName(alvo.absolutePath()).constData(), &pasta) != 0)
        return QDir::cleanPath(alvo.absoluteFilePath());
    return QStringLiteral("%1:%2/%3").arg(pasta.st_dev).arg(pasta.st_ino).arg(alvo.fileName());
}

QString textoMesmoArquivo(const QString& saida, const QString& outro)
{
    return platform::writeFailureText(
        saida, QString::fromUtf8("ele é o mesmo arquivo que %1, que esta execução também grava").arg(outro));
}

// No two of `arquivos` are the same file.
void exigeDistintos(const QStringList& arquivos)
{
    QStringList vistos;
    for (const QString& arquivo : arquivos) {
        const QString chave = arquivoDeFato(arquivo);
        const qsizetype antes = vistos.indexOf(chave);
        if (antes >= 0)
            recusa(textoMesmoArquivo(arquivo, arquivos.at(antes)));
        vistos << chave;
    }
}

} // namespace

void ExigeSaidas(const QStringList& saidas, platform::ContentKind tipo, const QStringList& daExecucao)
{
    for (const QString& saida : saidas)
        ExigeArquivoComum(saida);
    exigeDistintos(daExecucao + saidas);
    for (const QString& saida : saidas)
        if (const QString texto = platform::outputRefusalText(saida, tipo); !texto.isEmpty())
            recusa(texto);
}

void ExigePastaDeSaida(const QString& pasta)
{
    if (const QString lida = platform::wholeReadFolderAt(pasta); !lida.isEmpty())
        recusa(QString::fromUtf8("Não foi possível gravar na pasta %1: o programa lê todos os arquivos da pasta "
                                 "%2, e nenhuma saída é gravada nela.")
                   .arg(pasta, lida));
    const QDir dir(pasta);
    const QStringList nomes = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    QStringList vistos;
    for (const QString& nome : nomes) {
        const QString caminho = dir.filePath(nome);
        if (const QString lido = platform::otherReadFileAt(caminho); !lido.isEmpty())
            recusa(platform::readFileRefusalText(caminho, lido));
        // The installation's own files under their own names stay.
        const platform::ContentKind tipo = platform::contentKindAt(caminho);
        if (platform::neverReplaced(tipo) && platform::readFileAt(caminho).isEmpty())
            recusa(platform::kindRefusalText(caminho, tipo, platform::ContentKind::Empty));
        vistos << arquivoDeFato(caminho);
    }
    // A link from one name of the folder to another: a file written under
    // the link's name would replace the other.
    for (qsizetype i = 0; i < nomes.size(); ++i) {
        const qsizetype outro = vistos.indexOf(vistos.at(i));
        if (outro == i)
            continue;
        const QString a = dir.filePath(nomes.at(i));
        const QString b = dir.filePath(nomes.at(outro));
        const bool link = QFileInfo(a).isSymLink();
        recusa(textoMesmoArquivo(link ? a : b, link ? b : a));
    }
}

} // namespace cli
