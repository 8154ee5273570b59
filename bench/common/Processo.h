#pragma once
// Runs a program to its end with its standard output in a file, and reports
// its wall time and its resident peak (the kernel's ru_maxrss).

#include <QString>
#include <QStringList>

namespace bench {

struct ResultadoProcesso {
    int codigo = -1;         // exit code; -1 when it could not start or was killed
    qint64 paredeNs = 0;
    qint64 picoKb = 0;
};

ResultadoProcesso Executa(const QString& programa, const QStringList& argumentos,
                          const QString& arquivoSaida);

} // namespace bench
