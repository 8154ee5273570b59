#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Sets an environment variable while the object lives; the variable's old
// value (or its absence) comes back when it ends.
class EnvVar {
public:
    EnvVar(const char* name, const QString& value)
        : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value.toLocal8Bit());
    }
    ~EnvVar() { m_had ? qputenv(m_name, m_old) : qunsetenv(m_name); }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    const char* m_name;
    QByteArray m_old;
    bool m_had;
};
