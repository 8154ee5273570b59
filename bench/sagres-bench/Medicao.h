#pragma once
// One measured SAGRES run in this process: every step of the run order with
// its writer timed, its file's rows and bytes, the memory peak while it ran,
// and the same query texts run by the database alone (executed and fetched,
// no value read, no formatting).

#include <QList>
#include <QString>

namespace bench {

struct OpcoesMedicao {
    QString pastaPrograma;   // demo installation (holds ZUNK.INI)
    QString referencia;      // "01" .. "12"
    QString empresa = QStringLiteral("1");
    QString unidade = QStringLiteral("1101");
    QString saida;           // output folder
    int repeticoes = 3;      // the fastest of each is kept
};

struct MedidaArquivo {
    QString arquivo;
    QString status;
    qint64 exportacaoNs = 0;     // fastest pass
    qint64 primeiraNs = 0;       // first pass (cold caches, one-time costs)
    int linhas = 0;              // records in the file written
    qint64 bytes = 0;
    qint64 picoKb = 0;           // resident peak while the writer ran
    int consultas = 0;           // queries the writer opened, its own look-ups included
    qint64 bancoNs = 0;          // those queries run by the database alone
    qint64 linhasBanco = 0;
    QString md5;                 // of the file the first pass wrote
};

struct Medicao {
    qint64 memoriaInicialKb = 0;   // resident size before the first step
    QList<MedidaArquivo> arquivos; // steps with a writer, in run order
};

// Runs the steps `repeticoes` times, each time after a fresh preparation;
// each writer is followed at once by its recorded queries run alone. Keeps
// the fastest time of each and the first.
// Throws platform::Error when the run cannot start.
Medicao MedeExecucao(const OpcoesMedicao& opcoes);

} // namespace bench
