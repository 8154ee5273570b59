/*
 * Turns the platform's refusal texts for outputs into the command's end with kArgumentosInvalidos.
 * The checks run in a fixed order, so the first rule an output breaks is the one the refusal
 * names.
 */
#include "SaidaNaoLida.h"

#include "platform/outputfolder.h"
#include "platform/readfiles.h"
#include "platform/replacingfile.h"
#include "saida.h"

namespace cli {

namespace {

void recusaSeHouver(const QString& texto)
{
    if (!texto.isEmpty())
        throw FimDoComando{falha(texto, kArgumentosInvalidos)};
}

} // namespace

void ExigeSaidas(const QStringList& saidas, platform::ContentKind tipo, const QStringList& daExecucao)
{
    for (const QString& saida : saidas)
        ExigeArquivoComum(saida);
    // The run's own files are checked together with the outputs, so two names for one file are
    // refused whether both are outputs or one is the run's.
    recusaSeHouver(platform::sameFileRefusalText(daExecucao + saidas));
    // A file the program reads is named as such, before the folder it is in.
    for (const QString& saida : saidas)
        if (const QString lido = platform::readFileAt(saida); !lido.isEmpty())
            recusaSeHouver(platform::readFileRefusalText(saida, lido));
    for (const QString& saida : saidas)
        recusaSeHouver(platform::outputFileFolderRefusalText(saida));
    for (const QString& saida : saidas)
        recusaSeHouver(platform::outputRefusalText(saida, tipo));
}

void ExigePastaDeSaida(const QString& pasta, const QStringList& arquivos)
{
    recusaSeHouver(platform::outputNamesRefusalText(pasta, arquivos));
}

} // namespace cli
