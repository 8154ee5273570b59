#include "harness.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "platform/text.h"

namespace testsupport {

QString binario(const QString& relativo)
{
    QByteArray pasta = qgetenv("MORVA_BINARY_DIR");
    if (pasta.isEmpty())
        pasta = MORVA_BINARY_DIR;
    return QString::fromLocal8Bit(pasta) + relativo;
}

Execucao roda(const QString& programa, const QStringList& argumentos, const QProcessEnvironment& ambiente,
              int prazoMs)
{
    Execucao e;
    QProcess processo;
    // The environment goes as it is: each command carries the options of a
    // sanitized build it needs (cli/common/comando.h), so a leak in a
    // command fails its test here as it would in a run by hand.
    processo.setProcessEnvironment(ambiente);
    processo.start(programa, argumentos);
    if (!processo.waitForFinished(prazoMs)) {
        ADD_FAILURE() << programa.toStdString() << " did not finish within " << prazoMs << " ms";
        processo.kill();
        processo.waitForFinished();
        return e;
    }
    e.codigo = processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
    e.saida = QString::fromUtf8(processo.readAllStandardOutput());
    e.erros = QString::fromUtf8(processo.readAllStandardError());
    return e;
}

bool executa(const QString& programa, const QStringList& argumentos, QString* saida)
{
    const Execucao e = roda(programa, argumentos);
    if (saida)
        *saida = e.saida;
    if (e.codigo != 0) {
        ADD_FAILURE() << programa.toStdString() << ": " << e.erros.toStdString();
        return false;
    }
    return true;
}

qint64 centavosImpressos(const QString& valor)
{
    QString digitos = valor;
    digitos.remove(QLatin1Char('.')).remove(QLatin1Char(','));
    return digitos.toLongLong();
}

const QString kQuantiaImpressa = QStringLiteral("(-?[0-9.]+,[0-9]{2})");

QString textoPdf(const QString& pdf)
{
    QString texto;
    executa(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, &texto);
    return texto;
}

QList<QList<PalavraPdf>> palavrasPdf(const QString& pdf)
{
    QList<QList<PalavraPdf>> paginas;
    QString xhtml;
    if (!executa(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}, &xhtml))
        return paginas;
    QXmlStreamReader xml(xhtml);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            paginas.append(QList<PalavraPdf>());
        } else if (xml.name() == QLatin1String("word") && !paginas.isEmpty()) {
            const auto a = xml.attributes();
            const QPointF topo(a.value("xMin").toDouble(), a.value("yMin").toDouble());
            const QPointF base(a.value("xMax").toDouble(), a.value("yMax").toDouble());
            paginas.last().append(PalavraPdf{xml.readElementText(), QRectF(topo, base)});
        }
    }
    if (xml.hasError())
        ADD_FAILURE() << "pdftotext -bbox " << pdf.toStdString() << ": " << xml.errorString().toStdString();
    return paginas;
}

namespace {

// The run's demo installation of scale `escala`: "fixtures/demo" (scale 1,
// the one the CTest fixture builds) or "fixtures/demo-escala<N>".
QString pastaDoDemo(int escala)
{
    return binario(escala == 1 ? QStringLiteral("/fixtures/demo")
                               : QStringLiteral("/fixtures/demo-escala%1").arg(escala));
}

// The builder's standard output of a demo, kept beside it (the fixture's
// script writes the same file).
QString arquivoSaidaDoDemo(int escala = 1)
{
    return pastaDoDemo(escala) + QStringLiteral(".saida");
}

// The run's demo installation, built when missing or older than its builder
// (under a lock: test programs start in parallel).
QString demoDaExecucao(int escala = 1)
{
    const QString construtor = binario(QStringLiteral("/tools/morva-demo"));
    const QString pasta = pastaDoDemo(escala);
    const auto atual = [&] {
        const QFileInfo ini(pasta + QStringLiteral("/ZUNK.INI"));
        return ini.exists() && ini.lastModified() >= QFileInfo(construtor).lastModified()
               && QFileInfo::exists(arquivoSaidaDoDemo(escala));
    };
    if (atual())
        return pasta;
    QDir().mkpath(binario(QStringLiteral("/fixtures")));
    QLockFile trava(pasta + QStringLiteral(".lock"));
    if (!trava.tryLock(600000)) {
        ADD_FAILURE() << "cannot lock the demo installation " << pasta.toStdString();
        return {};
    }
    if (atual())
        return pasta;
    QDir(pasta).removeRecursively();
    QFile::remove(arquivoSaidaDoDemo(escala));
    QStringList argumentos{QStringLiteral("--out"), pasta};
    if (escala != 1)
        argumentos << QStringLiteral("--scale") << QString::number(escala);
    QString saida;
    if (!executa(construtor, argumentos, &saida))
        return {};
    QFile registro(arquivoSaidaDoDemo(escala));
    if (!registro.open(QIODevice::WriteOnly) || registro.write(saida.toUtf8()) < 0) {
        ADD_FAILURE() << "cannot write " << registro.fileName().toStdString();
        return {};
    }
    return pasta;
}

bool copiaArvore(const QString& origem, const QString& destino)
{
    QDirIterator it(origem, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    if (!QDir().mkpath(destino))
        return false;
    while (it.hasNext()) {
        const QFileInfo item(it.next());
        const QString alvo = destino + item.absoluteFilePath().mid(origem.size());
        if (item.isDir() ? !QDir().mkpath(alvo) : !QFile::copy(item.absoluteFilePath(), alvo)) {
            ADD_FAILURE() << "cannot copy " << item.absoluteFilePath().toStdString() << " to " << alvo.toStdString();
            return false;
        }
    }
    return true;
}

} // namespace

QString saidaDoDemo()
{
    if (demoDaExecucao().isEmpty())
        return {};
    QFile registro(arquivoSaidaDoDemo());
    if (!registro.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << registro.fileName().toStdString();
        return {};
    }
    return QString::fromUtf8(registro.readAll());
}

QString copiaDemo(const QString& destino, int escala)
{
    const QString origem = demoDaExecucao(escala);
    if (origem.isEmpty() || !copiaArvore(origem, destino))
        return {};
    // ZUNK.INI names the installation's own folder (database and server
    // paths): the copy names itself.
    QFile ini(destino + QStringLiteral("/ZUNK.INI"));
    if (!ini.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no ZUNK.INI in " << destino.toStdString();
        return {};
    }
    QByteArray texto = ini.readAll();
    ini.close();
    texto.replace(platform::toWin1252(QDir(origem).absolutePath() + QLatin1Char('/')),
                  platform::toWin1252(QDir(destino).absolutePath() + QLatin1Char('/')));
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate) || ini.write(texto) != texto.size()) {
        ADD_FAILURE() << "cannot write " << ini.fileName().toStdString();
        return {};
    }
    return destino;
}

PastaDoPrograma::PastaDoPrograma(const QString& pasta)
    : m_tinha(qEnvironmentVariableIsSet("ZUNK_PROGRAM_DIR")), m_anterior(qgetenv("ZUNK_PROGRAM_DIR"))
{
    qputenv("ZUNK_PROGRAM_DIR", QFile::encodeName(pasta));
}

PastaDoPrograma::~PastaDoPrograma()
{
    if (m_tinha)
        qputenv("ZUNK_PROGRAM_DIR", m_anterior);
    else
        qunsetenv("ZUNK_PROGRAM_DIR");
}

bool poeNoServidor(const QString& demo, const QByteArray& servidor)
{
    QFile ini(demo + QStringLiteral("/ZUNK.INI"));
    if (!ini.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "ZUNK.INI ilegível: " << ini.fileName().toStdString();
        return false;
    }
    QByteArray texto = ini.readAll();
    ini.close();
    if (!texto.contains("\r\nServidor=\r\n")) {
        ADD_FAILURE() << "ZUNK.INI sem \"Servidor=\" vazio: " << ini.fileName().toStdString();
        return false;
    }
    texto.replace("\r\nServidor=\r\n", "\r\nServidor=" + servidor + "\r\n");
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate) || ini.write(texto) != texto.size()) {
        ADD_FAILURE() << "ZUNK.INI não gravado: " << ini.fileName().toStdString();
        return false;
    }
    return true;
}

} // namespace testsupport
