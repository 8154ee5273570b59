#pragma once
// The reports the benchmark runs: every report of the annex catalogue (each
// TC-01 variant apart), the regional tables (each ANEXO-EXTRA kind apart) and
// the LC 101 tables, for March and for the whole year, and one run of a case
// as its screen would start it, written into a PDF file or previewed.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

namespace platform {
class Connection;
}

namespace bench {

enum class Familia { Catalogo, Regional, LC101 };

struct Caso {
    Familia familia = Familia::Catalogo;
    QString codigo;                    // "TC-01", "TABELA-II", "RCL"
    QString opcao;                     // "variante=1", "tipo=2"; empty: none
    int mes = 3;                       // 1..12; 13 = "13 - Anual"
    // "TC-01 variante=1"
    QString nome() const;
    // "03", "13 - Anual"
    QString textoMes() const;
    // A file name: "TC-01_variante-1_03"
    QString arquivo() const;
};

// The table a one-page table sums, whose full count (SELECT COUNT(*)) taken
// next to each of its runs is its yardstick: the diary for TC-01, TC-17 and
// FP-II, the commitments for TC-06, TC-14, TC217-XVI and DTP; empty for the
// others.
QString TabelaSomada(const Caso& caso);

// One grouped scan of the table a case sums per month, the floor of a table
// that sums its rows per month (DTP: the commitments per month of their
// date); empty for the others. Timed next to each run, as the full count.
QString VarreduraAgrupada(const Caso& caso);

// Every case, or those of `codigos` (without case) when given, less those
// of `pulados`. The catalogue runs `meses` (13 is "13 - Anual"; a report
// that needs a month of the year runs the months below 13 only); the
// regional and LC 101 tables take a month of the year only and run December
// in place of "13 - Anual".
std::vector<Caso> Casos(const QStringList& codigos, const QStringList& pulados, const QList<int>& meses);

// One run: the catalogue's checks and the module (catalogue), or the module
// of the table; `pdf` empty previews the report. Throws platform::Error when
// the catalogue refuses the run or the run fails.
void RodaCaso(const Caso& caso, platform::Connection& conexao, platform::Connection* anterior,
              const QString& exercicio, const QString& pdf);

} // namespace bench
