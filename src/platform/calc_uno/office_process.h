#pragma once
// The LibreOffice process behind one Calc of the program: the profile the
// program chose for it (never used by another live office) and its own pipe
// name, so parallel programs (and tests) never share an instance; ended when
// this object goes, unless a document was handed to the user.

#include <QString>

#include <sys/types.h>

namespace calcuno {

class OfficeProcess {
public:
    // program: soffice.bin (or a stand-in); withUserInterface: no --headless,
    // so that documents can be shown later; profile: its folder;
    // profileLock: a descriptor the process inherits (-1: none).
    OfficeProcess(QString program, bool withUserInterface, QString profile, int profileLock);
    ~OfficeProcess();
    OfficeProcess(const OfficeProcess&) = delete;
    OfficeProcess& operator=(const OfficeProcess&) = delete;

    // Starts the process; false with the reason in error().
    bool start();
    // False once the process has ended. LibreOffice ends a first start on a
    // new profile asking to be started again (its launcher would do it):
    // that start is made here, once.
    bool running();
    // The UNO address the office listens on.
    QString connectUrl() const;
    QString error() const { return m_error; }

    // After the office was asked to end: waits for it, then kills it.
    void waitOrKill(int milliseconds);
    // Leaves the process running when this object goes (a document is open
    // in front of the user).
    void release();

private:
    QString m_program;
    bool m_withUserInterface;
    QString m_profile;
    int m_profileLock;
    QString m_pipe;
    bool launch();

    pid_t m_pid = 0;
    bool m_restarted = false;
    bool m_released = false;
    QString m_error;
};

} // namespace calcuno
