#pragma once

// Running the program's own commands (the demo generator, the headless
// commands) and other tools from a test.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace testsupport {

// A file of the build tree: binario("/bench/morva-relatorio").
QString binario(const QString& relativo);

struct Execucao {
    int codigo = -1;   // exit code; -1 when the program did not finish
    QString saida;     // standard output
    QString erros;     // standard error
};

// Runs a program (in `ambiente`, the test's own by default) and waits up to
// four minutes; a program that does not finish is a test failure.
Execucao roda(const QString& programa, const QStringList& argumentos,
              const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment());

// Runs a program that must succeed: a non-zero exit is a test failure with
// its standard error. `saida` gets the standard output.
bool executa(const QString& programa, const QStringList& argumentos, QString* saida = nullptr);

// Text of a PDF as `pdftotext -layout` reads it.
QString textoPdf(const QString& pdf);

} // namespace testsupport
