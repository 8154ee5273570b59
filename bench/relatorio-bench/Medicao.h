#pragma once
// The measures of the reports on one demo installation, taken in this
// process: each case run several times (first, fastest and median), its
// statements run by the database alone next to each run (executed with the
// same parameters, every row fetched, nothing read), the engine's layout and
// PDF times, the pages, the records the statements read and the memory peak.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>

#include "Casos.h"

namespace bench {

struct OpcoesMedicao {
    QString pastaPrograma;    // demo installation (holds ZUNK.INI)
    QStringList codigos;      // empty: every report
    QStringList pulados;      // reports left out
    QList<int> meses{3, 13};
    int passes = 3;
    QString pastaPdf;         // keeps each PDF as <pastaPdf>/<case>.pdf; empty: scratch files
    int paginasPreview = 0;   // > 0: cases of that many pages or more also open the preview once
    QString pastaSql;         // writes each case's statements as an isql script <pastaSql>/<case>.sql
};

struct Medida {
    Caso caso;
    QString erro;               // the run failed: its message (nothing else measured)
    int paginas = 0;
    qint64 bytes = 0;           // PDF size
    qint64 primeiraNs = 0;      // first run (cold caches)
    qint64 rapidaNs = 0;        // fastest run
    qint64 medianaNs = 0;
    qint64 layoutNs = 0;        // fastest layout (bands, handlers, their look-ups)
    qint64 pdfNs = 0;           // fastest PDF painting and writing
    int consultas = 0;          // statements opened for rows during the run
    qint64 bancoNs = 0;         // those statements in the database alone, fastest
    qint64 bancoLayoutNs = 0;   // the part opened during the layout (same pass)
    qint64 linhasBanco = 0;     // rows they return
    qint64 leituras = 0;        // records they read (monitoring tables)
    qint64 picoKb = 0;          // resident growth while the run ran, largest
    qint64 picoProcessoKb = 0;  // resident peak of the process while the run ran, largest
    qint64 contagemNs = 0;      // SELECT COUNT(*) of the table the case sums (TabelaSomada) next to each run, fastest
    qint64 agrupadaNs = 0;      // its grouped scan (VarreduraAgrupada) next to each run, fastest
    qint64 previewNs = -1;      // first page of the preview on screen after the run started (the click)
    // The same in processor time of the process (the machine's load does
    // not stretch it), each the smallest of the passes.
    qint64 rapidaCpuNs = 0, layoutCpuNs = 0, pdfCpuNs = 0, bancoCpuNs = 0, bancoLayoutCpuNs = 0, contagemCpuNs = 0,
           agrupadaCpuNs = 0;

    // The engine's own time: layout without its statements, plus the PDF.
    qint64 motorNs() const { return std::max<qint64>(0, layoutNs - bancoLayoutNs) + pdfNs; }
    qint64 motorCpuNs() const { return std::max<qint64>(0, layoutCpuNs - bancoLayoutCpuNs) + pdfCpuNs; }
};

struct MedicaoInstalacao {
    QMap<QString, qint64> volume;   // rows of the main tables ("CONDIA" ...)
    QList<Medida> medidas;
};

// Measures every case; `pronta` is told of each measure as soon as it is
// taken, `volumeLido` of the volume before the first case. Throws
// platform::Error when the installation cannot be opened.
MedicaoInstalacao MedeInstalacao(const OpcoesMedicao& opcoes, const std::function<void(const Medida&)>& pronta = {},
                                 const std::function<void(const QMap<QString, qint64>&)>& volumeLido = {});

} // namespace bench
