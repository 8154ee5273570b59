// Output of the headless commands: results on standard output, a failure to
// run on standard error under the command's own name.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTextStream>

namespace bench {

inline QTextStream& saida()
{
    static QTextStream out(stdout);
    return out;
}

// Prints "<command>: texto" on standard error and gives the exit status of a
// run that could not start (2).
inline int falha(const QString& texto)
{
    QTextStream(stderr) << QCoreApplication::applicationName() << ": " << texto << Qt::endl;
    return 2;
}

}  // namespace bench
