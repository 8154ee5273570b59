#include "harness.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace testsupport {

QString binario(const QString& relativo)
{
    QByteArray pasta = qgetenv("MORVA_BINARY_DIR");
    if (pasta.isEmpty())
        pasta = MORVA_BINARY_DIR;
    return QString::fromLocal8Bit(pasta) + relativo;
}

Execucao roda(const QString& programa, const QStringList& argumentos)
{
    return roda(programa, argumentos, QProcessEnvironment::systemEnvironment());
}

Execucao roda(const QString& programa, const QStringList& argumentos, const QProcessEnvironment& ambiente)
{
    Execucao e;
    QProcess processo;
    // The programs run, as the test programs do, without the leak check at
    // exit: Qt and the database engine keep allocations until the process
    // ends, and the leak checker itself stumbles over the engine's
    // thread-local storage (a fatal error instead of the program's result).
    QProcessEnvironment comOpcoes = ambiente;
    if (!comOpcoes.contains(QStringLiteral("ASAN_OPTIONS")))
        comOpcoes.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    processo.setProcessEnvironment(comOpcoes);
    processo.start(programa, argumentos);
    if (!processo.waitForFinished(240000)) {
        ADD_FAILURE() << programa.toStdString() << " did not finish";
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

QString textoPdf(const QString& pdf)
{
    QString texto;
    executa(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, &texto);
    return texto;
}

} // namespace testsupport
