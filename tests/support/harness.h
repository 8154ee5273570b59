#pragma once

// Running the program's own commands (the demo generator, the headless
// commands) and other tools from a test.

#include <QByteArray>
#include <QList>
#include <QProcessEnvironment>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace testsupport {

// A file of the build tree: binario("/cli/morva-relatorio").
QString binario(const QString& relativo);

struct Execucao {
    int codigo = -1;   // exit code; -1 when the program did not finish
    QString saida;     // standard output
    QString erros;     // standard error
};

// Runs a program (in `ambiente`, the test's own by default) and waits up to
// `prazoMs` (four minutes by default); a program that does not finish is a
// test failure, and is killed.
Execucao roda(const QString& programa, const QStringList& argumentos,
              const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment(), int prazoMs = 240000);

// Runs a program that must succeed: a non-zero exit is a test failure with
// its standard error. `saida` gets the standard output.
bool executa(const QString& programa, const QStringList& argumentos, QString* saida = nullptr);

// Text of a PDF as `pdftotext -layout` reads it.
QString textoPdf(const QString& pdf);

// An amount as a report prints it ("-1.234,56") in cents.
qint64 centavosImpressos(const QString& valor);
// A printed amount as one group of a regular expression.
extern const QString kQuantiaImpressa;

// A word printed on a PDF page and its box in points from the page's top
// left corner, as `pdftotext -bbox` reads it.
struct PalavraPdf {
    QString texto;
    QRectF caixa;
};
// The words of each page of a PDF.
QList<QList<PalavraPdf>> palavrasPdf(const QString& pdf);

// A demo installation of the caller's own as the folder `destino` (not there
// yet): a copy of the one the demo builder makes once per test run under the
// build folder (the CTest fixture "demo_installation"; a test program run by
// itself builds it when it is missing or older than the builder). Programs
// that open the demo's databases write to them, so no test works on the
// shared one. A demo of another scale (`morva-demo --scale`) is built the
// same way by the first test that asks for it. Returns `destino`; on a
// failure the test fails and the answer is empty.
QString copiaDemo(const QString& destino, int escala = 1);

// ZUNK_PROGRAM_DIR, the variable the installation is found by, set to
// `pasta` while the object lives.
class PastaDoPrograma {
public:
    explicit PastaDoPrograma(const QString& pasta);
    ~PastaDoPrograma();
    PastaDoPrograma(const PastaDoPrograma&) = delete;
    PastaDoPrograma& operator=(const PastaDoPrograma&) = delete;

private:
    bool m_tinha;
    QByteArray m_anterior;
};

// Makes the installation at `demo` (a copy of the demo) reach its databases
// through the Firebird server `servidor` ("host" or "host/port"): its
// ZUNK.INI's empty "Servidor=" gets the server. False, with a test failure,
// when the file cannot be read or written or has no such key.
bool poeNoServidor(const QString& demo, const QByteArray& servidor);

// What the demo builder printed on its standard output when it made the
// run's demo installation (copiaDemo's source).
QString saidaDoDemo();

} // namespace testsupport
