#pragma once
// The measures as tab-separated lines (from the measuring child to the
// driver) and as Markdown tables (bench/RESULTS.md).

#include <QList>
#include <QString>

#include "Medicao.h"
#include "../common/Processo.h"

namespace bench {

QString EmLinhas(const Medicao& medicao);
Medicao DeLinhas(const QString& texto);

// One measured run of an installation and a month.
struct Rodada {
    int escala = 1;
    QString referencia;
    Medicao medicao;
    ResultadoProcesso medidor;   // the measuring child (all repetitions)
    ResultadoProcesso harness;   // the plain morva-sagres run of median wall time
    qint64 harnessPrimeiroNs = 0; // wall time of its first run
    int harnessVezes = 1;        // runs the median was taken of
    int arquivosHarness = 0;     // file lines it printed (0: it stopped before the files)
};

struct Geracao {
    int escala = 1;
    double segundos = -1;        // < 0: built before, time unknown
};

// Per-file table of one run.
QString TabelaArquivos(const Rodada& rodada);
// One line per run with the totals, then the growth between the scales.
QString Resumo(const QList<Rodada>& rodadas, const QList<Geracao>& geracoes);
// Per month, each file's rows and fastest time at every scale, and how much
// faster than its rows its time grew from the smallest scale of 10 or more
// to the largest (1.00: linear).
QString CrescimentoPorArquivo(const QList<Rodada>& rodadas);
// The MD5 of every file written, per run: files compared between builds.
QString Somas(const QList<Rodada>& rodadas);

} // namespace bench
