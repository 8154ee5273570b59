#pragma once
// The measures as tab-separated lines (from the measuring child to the
// driver) and as Markdown tables (bench/RESULTS.md).

#include <QList>
#include <QMap>
#include <QString>

#include "Medicao.h"

namespace bench {

// One line per installation volume and per measure: "VOL\t..." and
// "CASE\tkey=value\t...".
QString LinhaVolume(const QMap<QString, qint64>& volume);
QString LinhaMedida(const Medida& m);
MedicaoInstalacao DeLinhas(const QString& texto);

// The measures of one demo scale.
struct Rodada {
    int escala = 1;
    double segundosDemo = -1;   // time morva-demo took; < 0: built earlier
    MedicaoInstalacao medicao;
};

// Volume of each scale's installation and the time its demo took.
QString TabelaVolume(const QList<Rodada>& rodadas);
// Every case of one scale.
QString TabelaEscala(const Rodada& rodada);
// Fastest time of each case at every scale, and its growth from scale 10 (or
// the smallest above it) to the largest against the growth of the data.
QString TabelaCrescimento(const QList<Rodada>& rodadas);
// The long reports (`paginasMinimas` pages or more) of every scale: the
// process's memory peak and its growth, the first page of the preview on
// screen after the click, and the diary count of the same run.
QString TabelaMemoria(const QList<Rodada>& rodadas, int paginasMinimas);
// The cases that sum one table: their statements' time in the database
// alone against a full count of that table taken next to each run
// (processor time), per scale, and their growth from the smallest scale to
// the largest against the growth of that table.
QString TabelaVarreduras(const QList<Rodada>& rodadas);
// The tables that sum their rows per month (DTP) against one grouped scan of
// the table they sum taken in the same run, with the run's first page on
// screen, its memory peak and the full count.
QString TabelaVarreduraAgrupada(const QList<Rodada>& rodadas);
// The targets at each scale: the diary count against TC-01, the reports
// above 1.5 times their database and engine time, painting speed, preview.
QString TabelaMetas(const QList<Rodada>& rodadas);

} // namespace bench
