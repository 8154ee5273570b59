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

Execucao roda(const QString& programa, const QStringList& argumentos, const QProcessEnvironment& ambiente)
{
    Execucao e;
    QProcess processo;
    // The environment goes as it is: each command carries the options of a
    // sanitized build it needs (bench/common/comando.h), so a leak in a
    // command fails its test here as it would in a run by hand.
    processo.setProcessEnvironment(ambiente);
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
