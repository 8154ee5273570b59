#pragma once
// The measures as tab-separated lines (from the measuring child to the
// driver) and as Markdown tables (bench/RESULTS.md).

#include <QList>
#include <QString>

#include "Medicao.h"
#include "Processo.h"

namespace bench {

QString EmLinhas(const Medicao& medicao);
Medicao DeLinhas(const QString& texto);

// One measured run of an installation and a month.
struct Rodada {
    int escala = 1;
    QString referencia;
    Medicao medicao;
    ResultadoProcesso medidor;   // the measuring child (all repetitions)
    ResultadoProcesso harness;   // one plain morva-sagres run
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

} // namespace bench
