// Output of the headless commands: results on standard output, a failure to
// run on standard error under the command's own name, in Portuguese.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTextStream>

#include <exception>

#include "core/uTraduzErroBanco.h"

namespace bench {

inline QTextStream& saida()
{
    static QTextStream out(stdout);
    return out;
}

// Prints "<command>: texto" on standard error (a carriage return inside ends
// a line) and gives the exit status of a run that could not start (2), or
// `codigo`.
inline int falha(QString texto, int codigo = 2)
{
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QTextStream(stderr) << QCoreApplication::applicationName() << ": " << texto << Qt::endl;
    return codigo;
}

// A failure while running: a database error in Portuguese with the engine's
// own text after it, the program's own errors as they are.
inline int falha(const std::exception& erro, int codigo = 2)
{
    return falha(TextoErro(erro), codigo);
}

}  // namespace bench
