// morva-demo: builds the demo installation of the program.
//
//   morva-demo --out <folder> [--scale N] [--servidor HOST[/PORT]]
//
// The folder becomes the program folder (ZUNK_PROGRAM_DIR) holding ZUNK.INI,
// the yearly databases, the PCASP database and the report-template folder.
// ZUNK.INI is in local mode, or with --servidor in server mode, for an
// installation the Firebird server at HOST opens for every workstation.
// The data are the same at every run; --scale multiplies their volume.
// The LICON templates of our own go into TABDEF/ when LibreOffice Calc is
// there; without it the installation is built all the same and the output
// says that the templates were not written. Messages are in Portuguese.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QString>

#include "installation.h"
#include "core/ConfiguracaoZunk.h"

// LibreOffice's UNO runtime keeps its type descriptions until the process
// ends; leak reports of a sanitized build would only list those.
#define MORVA_OPCOES_SANITIZADOR "detect_leaks=0:intercept_tls_get_addr=0"
#include "comando.h"
#include "saida.h"

namespace {

int executa(cli::Comando<QCoreApplication>& app)
{
    QCoreApplication::setApplicationName(QStringLiteral("morva-demo"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8("Monta a instalação de demonstração do morva."));
    const QCommandLineOption out(QStringLiteral("out"), QString::fromUtf8("Pasta da instalação a criar."),
                                 QStringLiteral("pasta"), QStringLiteral("demo"));
    const QCommandLineOption scale(QStringLiteral("scale"), QString::fromUtf8("Multiplicador do volume (1 ou mais)."),
                                   QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption servidor(
        QStringLiteral("servidor"),
        QString::fromUtf8("Servidor Firebird que abre as bases para as estações (nome ou endereço, ou nome/porta): "
                          "o ZUNK.INI sai no modo servidor."),
        QStringLiteral("host"));
    parser.addOption(out);
    parser.addOption(scale);
    parser.addOption(servidor);
    app.processa(parser);

    bool ok = false;
    demo::Options options;
    options.out = parser.value(out);
    options.scale = parser.value(scale).toInt(&ok);
    if (!ok || options.scale < 1 || options.scale > 1000)
        return cli::falha(QString::fromUtf8("--scale deve ser um número inteiro de 1 a 1000"));
    options.server = parser.value(servidor);
    if (parser.isSet(servidor)) {
        if (const QString defeito = DefeitoServidor(QStringLiteral("Servidor"), options.server); !defeito.isEmpty())
            return cli::falha(QString::fromUtf8("--servidor deve ser o nome ou o endereço do servidor, ou nome/porta "
                                                "(por exemplo servidor-zunk ou servidor-zunk/3051): %1")
                                  .arg(defeito));
    }
    QElapsedTimer timer;
    timer.start();
    const QString failure = demo::buildInstallation(options);
    if (!failure.isEmpty())
        return cli::falha(failure, 1);
    const QString tabdef = QDir(options.out).absoluteFilePath(QStringLiteral("TABDEF"));
    QStringList modelos;
    const QString semModelos = demo::writeLiconTemplates(tabdef, &modelos);
    if (semModelos.isEmpty())
        cli::saida() << QString::fromUtf8("morva-demo: %1 modelos do LICON gravados em %2")
                              .arg(QString::number(modelos.size()), tabdef)
                       << Qt::endl;
    else
        cli::saida() << QString::fromUtf8("morva-demo: modelos do LICON não gravados (%1)").arg(semModelos)
                       << Qt::endl;
    cli::saida() << QString::fromUtf8("morva-demo: instalação montada em %1 (%2 s)")
                          .arg(options.out, QString::number(timer.elapsed() / 1000.0, 'f', 1))
                   << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return cli::Executa<QCoreApplication>(argc, argv, executa);
}
