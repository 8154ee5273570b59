#include "core/ArquivosInstalacao.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "core/uRetornaCaminho.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/readfiles.h"


namespace {

// What a data folder holds that the program reads: the database, the
// settings files, the line files and grids (data packets).
const QStringList kArquivosDados = {QStringLiteral("*.fdb"), QStringLiteral("*.ini"), QStringLiteral("*.xml")};
// Beside the program: the settings files and the grid layouts, and the
// SAGRES error log the program writes there for itself (in the user's
// folder where the program's takes no file): no output takes its name.
const QStringList kArquivosPrograma = {QStringLiteral("*.ini"), QStringLiteral("*.grd"),
                                       QStringLiteral("LOG_ERROS.XML")};
const QStringList kArquivosDoUsuario = {QStringLiteral("LOG_ERROS.XML")};

struct PastaLida {
    const char* tipo;                  // folder kind of RetornaCaminho
    const QStringList* arquivos;       // nullptr: every file
};

const PastaLida kPastasLidas[] = {
    {"D", &kArquivosDados},    // the exercise
    {"DA", &kArquivosDados},   // the previous exercise
    {"TD", nullptr},           // table definitions: rules database, court tables, LICON templates
    {"RTM", nullptr},          // report templates
};

QString pastaDoTipo(const char* tipo)
{
    try {
        return CaminhoDoTipo(QString::fromLatin1(tipo));
    } catch (const platform::Error&) {
        return {};
    }
}

} // namespace

void RegistraArquivosInstalacao()
{
    platform::registerReadFolder(platform::programDir(), kArquivosPrograma);
    platform::registerReadFolder(platform::userDir(), kArquivosDoUsuario);
    platform::registerReadFile(ArquivoZunkIni());   // the per-user copy, where there is one
    for (const PastaLida& p : kPastasLidas) {
        // A ZUNK.INI without the root of the databases names no folder.
        const QString pasta = pastaDoTipo(p.tipo);
        if (QDir::isAbsolutePath(pasta))
            platform::registerReadFolder(pasta, p.arquivos ? *p.arquivos : QStringList());
    }
}

namespace {

// The folder of the ZUNK.INI nearest above the file `banco` (its own folder
// first), or an empty text.
QString instalacaoAcima(const QString& banco)
{
    QDir pasta = QFileInfo(QFileInfo(banco).absoluteFilePath()).dir();
    for (int nivel = 0; nivel < 3; ++nivel) {
        if (platform::fileExistsNoCase(pasta.path(), QStringLiteral("ZUNK.INI")))
            return pasta.path();
        if (!pasta.cdUp())
            break;
    }
    return {};
}

// Registers the installation in `pasta` as if the program ran there.
void registraInstalacaoEm(const QString& pasta)
{
    const platform::ProgramDirScope programa(pasta);
    RegistraArquivosInstalacao();
}

} // namespace

void RegistraArquivosDoBanco(const QString& banco)
{
    platform::registerReadFile(banco);
    if (!qEnvironmentVariableIsEmpty("ZUNK_PROGRAM_DIR"))
        RegistraArquivosInstalacao();
    const QString pasta = instalacaoAcima(banco);
    if (!pasta.isEmpty())
        registraInstalacaoEm(pasta);
}
