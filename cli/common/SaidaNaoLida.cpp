#include "SaidaNaoLida.h"

#include <QDir>

#include "platform/readfiles.h"
#include "saida.h"

namespace cli {

namespace {

[[noreturn]] void recusaLido(const QString& saida, const QString& lido)
{
    throw FimDoComando{falha(platform::readFileRefusalText(saida, lido), kArgumentosInvalidos)};
}

} // namespace

void ExigeSaidas(const QStringList& saidas, const QStringList& lidos)
{
    for (const QString& lido : lidos)
        platform::registerReadFile(lido);
    for (const QString& saida : saidas) {
        ExigeArquivoComum(saida);
        if (const QString lido = platform::readFileAt(saida); !lido.isEmpty())
            recusaLido(saida, lido);
    }
}

void ExigePastaDeSaida(const QString& pasta)
{
    const QDir dir(pasta);
    const QStringList nomes = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& nome : nomes) {
        const QString caminho = dir.filePath(nome);
        if (const QString lido = platform::otherReadFileAt(caminho); !lido.isEmpty())
            recusaLido(caminho, lido);
    }
}

} // namespace cli
