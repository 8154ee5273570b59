#pragma once
// A Firebird server of the test's own, for the tests that stop or restart a
// server under the program: the suite's server on port 3050 serves other
// tests at the same time and is never touched. The server runs the
// system's `firebird` binary on a free loopback port, with its own
// configuration (a folder named by FIREBIRD: the system's messages and
// plugins linked, a firebird.conf of its own), its own lock folder
// (FIREBIRD_LOCK) and its own security database holding the suite's user,
// all under a temporary folder removed with the object. The process ends
// with the test process, whatever ends it.
//
//     testsupport::ServidorProprio servidor;
//     if (!servidor.ativo())
//         GTEST_SKIP() << servidor.motivo();
//     ... servidor.host() ("localhost/40123") ... servidor.reinicia() ...

#include <QString>

#include <memory>

class QProcess;
class QTemporaryDir;

namespace testsupport {

class ServidorProprio {
public:
    // Prepares the folder and starts the server; motivo() says why when it
    // could not (no Firebird server installed, no free port ...).
    ServidorProprio();
    ~ServidorProprio();
    ServidorProprio(const ServidorProprio&) = delete;
    ServidorProprio& operator=(const ServidorProprio&) = delete;

    bool ativo() const;
    QString motivo() const { return m_motivo; }
    int porta() const { return m_porta; }
    // The server as ZUNK.INI's Servidor names it: "localhost/<port>".
    QString host() const;
    // A database on this server: "localhost/<port>:<path>".
    QString banco(const QString& caminho) const { return host() + QLatin1Char(':') + caminho; }

    // Stops the server (and every attachment with it); false when it did
    // not end within a bound.
    bool para();
    // Starts it again on the same port; false when it did not answer.
    bool inicia();
    bool reinicia() { return para() && inicia(); }

private:
    bool prepara();
    std::unique_ptr<QTemporaryDir> m_pasta;
    std::unique_ptr<QProcess> m_processo;
    int m_porta = 0;
    QString m_motivo;
};

} // namespace testsupport
