/*
 * Turns a measured SAGRES run into tab-separated lines and back, and renders lists of such runs as
 * Markdown tables. EmLinhas writes one MEM line and then one FILE line of twelve fields per step,
 * and DeLinhas reads them back by position, so the two must keep the same field order. soma folds
 * one Medicao into Totais, which gives the total row of TabelaArquivos and each row of Resumo.
 * Resumo and CrescimentoPorArquivo compare scales of the same month. Somas lists each file's
 * checksum.
 */
#include "Relatorio.h"

#include <QMap>
#include <QStringList>

#include <algorithm>

namespace bench {

namespace {

// The same separator joins the fields in EmLinhas and splits them in DeLinhas.
const QChar kTab = QLatin1Char('\t');

// Nanoseconds to milliseconds with one decimal: 1234567 ns gives "1.2".
QString ms(qint64 ns) { return QString::number(double(ns) / 1e6, 'f', 1); }
// Kilobytes to MiB with one decimal: 2048 gives "2.0".
QString mib(qint64 kb) { return QString::number(double(kb) / 1024.0, 'f', 1); }

QString razao(qint64 exportacao, qint64 banco)
{
    // A zero or negative denominator gives a dash instead of a division. For example, 300 and 200
    // give "1.50".
    return banco > 0 ? QString::number(double(exportacao) / double(banco), 'f', 2) : QStringLiteral("—");
}

// Totals of one run. Every field is a sum except picoKb, maiorArquivo and piorRazao, which are
// maxima.
struct Totais {
    qint64 primeiraNs = 0;
    qint64 exportacaoNs = 0, bancoNs = 0, bytes = 0, linhasBanco = 0, picoKb = 0;
    qint64 exportacaoComConsultaNs = 0;   // files whose queries were recorded
    int linhas = 0;
    double piorRazao = 0;
    QString piorArquivo;
    int maiorArquivo = 0;   // rows of the largest single file
};

Totais soma(const Medicao& m)
{
    Totais t;
    // Starting from the resident size before the first step keeps the reported peak from falling
    // below it.
    t.picoKb = m.memoriaInicialKb;
    for (const MedidaArquivo& a : m.arquivos) {
        t.exportacaoNs += a.exportacaoNs;
        t.primeiraNs += a.primeiraNs;
        // Database time exists only for files whose writer opened queries. The export time of
        // those files is summed apart so that their ratio compares the same files.
        if (a.consultas > 0) {
            t.exportacaoComConsultaNs += a.exportacaoNs;
            t.bancoNs += a.bancoNs;
        }
        t.bytes += a.bytes;
        t.linhas += a.linhas;
        t.linhasBanco += a.linhasBanco;
        t.picoKb = std::max(t.picoKb, a.picoKb);
        t.maiorArquivo = std::max(t.maiorArquivo, a.linhas);
        // The worst file needs a positive database time. On a tie, the first file reaching the
        // ratio stays.
        if (a.consultas > 0 && a.bancoNs > 0) {
            const double r = double(a.exportacaoNs) / double(a.bancoNs);
            if (r > t.piorRazao) {
                t.piorRazao = r;
                t.piorArquivo = a.arquivo;
            }
        }
    }
    return t;
}

} // namespace

QString EmLinhas(const Medicao& medicao)
{
    // Field order: tag, file, status, fastest, rows, bytes, peak, queries, DB time, DB rows, first
    // pass, md5. That makes twelve fields, the count DeLinhas requires.
    QString texto = QStringLiteral("MEM\t%1\n").arg(medicao.memoriaInicialKb);
    for (const MedidaArquivo& a : medicao.arquivos) {
        texto += QStringList{QStringLiteral("FILE"), a.arquivo, a.status, QString::number(a.exportacaoNs),
                             QString::number(a.linhas), QString::number(a.bytes), QString::number(a.picoKb),
                             QString::number(a.consultas), QString::number(a.bancoNs),
                             QString::number(a.linhasBanco), QString::number(a.primeiraNs), a.md5}
                     .join(kTab)
            + QLatin1Char('\n');
    }
    return texto;
}

Medicao DeLinhas(const QString& texto)
{
    Medicao m;
    // Empty text gives an empty Medicao. Lines with another tag or field count are skipped, and a
    // later MEM line overwrites an earlier one.
    for (const QString& linha : texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList c = linha.split(kTab);
        if (c.first() == QLatin1String("MEM") && c.size() == 2) {
            m.memoriaInicialKb = c[1].toLongLong();
        } else if (c.first() == QLatin1String("FILE") && c.size() == 12) {
            // The braces fill MedidaArquivo in member order, not in line order. So c[10], the
            // first pass, goes into the fourth member, primeiraNs.
            m.arquivos << MedidaArquivo{c[1],          c[2],          c[3].toLongLong(), c[10].toLongLong(),
                                        c[4].toInt(),  c[5].toLongLong(), c[6].toLongLong(), c[7].toInt(),
                                        c[8].toLongLong(), c[9].toLongLong(), c[11]};
        }
    }
    return m;
}

QString TabelaArquivos(const Rodada& rodada)
{
    QString t = QStringLiteral("#### Scale %1, month %2\n\n").arg(rodada.escala).arg(rodada.referencia);
    t += QStringLiteral("| file | status | rows | bytes | first pass ms | export ms | queries | DB rows | DB ms | export/DB | peak MiB |\n"
                        "|---|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|\n");
    for (const MedidaArquivo& a : rodada.medicao.arquivos) {
        t += QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9 | %10 | %11 |\n")
                 .arg(a.arquivo, a.status)
                 .arg(a.linhas)
                 .arg(a.bytes)
                 .arg(ms(a.primeiraNs), ms(a.exportacaoNs))
                 .arg(a.consultas)
                 .arg(a.linhasBanco)
                 .arg(a.consultas > 0 ? ms(a.bancoNs) : QStringLiteral("—"),
                      a.consultas > 0 ? razao(a.exportacaoNs, a.bancoNs) : QStringLiteral("—"), mib(a.picoKb));
    }
    const Totais s = soma(rodada.medicao);
    // The total row gives the export/DB ratio twice: over every file's export time, and over only
    // the files that recorded queries.
    t += QStringLiteral("| **total** | | %1 | %2 | %3 | %4 | | %5 | %6 | %7 (%8 with recorded queries) | %9 |\n\n")
             .arg(s.linhas)
             .arg(s.bytes)
             .arg(ms(s.primeiraNs), ms(s.exportacaoNs))
             .arg(s.linhasBanco)
             .arg(ms(s.bancoNs), razao(s.exportacaoNs, s.bancoNs),
                  razao(s.exportacaoComConsultaNs, s.bancoNs), mib(s.picoKb));
    return t;
}

QString Resumo(const QList<Rodada>& rodadas, const QList<Geracao>& geracoes)
{
    QString t = QStringLiteral(
        "| scale | month | rows | bytes | largest file rows | first pass ms | export ms | DB ms | export/DB | export/DB, files "
        "with recorded queries | worst file (export/DB) | peak MiB (steps) | harness wall ms, median (runs; first) (files) | "
        "harness peak MiB |\n"
        "|--:|---|--:|--:|--:|--:|--:|--:|--:|--:|---|--:|--:|--:|\n");
    // A growth row needs the scale-1 round of its month to come earlier in the list. Rounds listed
    // before it get no row. A second scale-1 round of the same month replaces the first.
    QMap<QString, Totais> base;   // month -> scale-1 totals
    QString crescimento;
    for (const Rodada& r : rodadas) {
        const Totais s = soma(r.medicao);
        t += QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9 | %10 | %11 (%12) | %13 | %14 | %15 |\n")
                 .arg(r.escala)
                 .arg(r.referencia)
                 .arg(s.linhas)
                 .arg(s.bytes)
                 .arg(s.maiorArquivo)
                 .arg(ms(s.primeiraNs), ms(s.exportacaoNs), ms(s.bancoNs), razao(s.exportacaoNs, s.bancoNs),
                      razao(s.exportacaoComConsultaNs, s.bancoNs), s.piorArquivo,
                      QString::number(s.piorRazao, 'f', 2), mib(s.picoKb),
                      QStringLiteral("%1 (%2; %3) (%4)")
                          .arg(ms(r.harness.paredeNs))
                          .arg(r.harnessVezes)
                          .arg(ms(r.harnessPrimeiroNs))
                          .arg(r.arquivosHarness))
                 .arg(mib(r.harness.picoKb));
        if (r.escala == 1) {
            base.insert(r.referencia, s);
        } else if (base.contains(r.referencia)) {
            const Totais& b = base[r.referencia];
            // Row growth example: 1000 rows at scale 1 and 9500 at scale 10 give "9.5". Time and
            // memory use razao, so a zero base shows a dash.
            crescimento += QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 |\n")
                               .arg(r.escala)
                               .arg(r.referencia)
                               .arg(b.linhas > 0 ? QString::number(double(s.linhas) / b.linhas, 'f', 1)
                                                 : QStringLiteral("—"))
                               .arg(razao(s.exportacaoNs, b.exportacaoNs), razao(s.bancoNs, b.bancoNs),
                                    razao(s.picoKb, b.picoKb));
        }
    }
    // With no scale-1 base matching any later round, the growth table is left out entirely.
    if (!crescimento.isEmpty()) {
        t += QStringLiteral("\nGrowth against scale 1 (same month):\n\n"
                            "| scale | month | rows × | export time × | DB time × | peak memory × |\n"
                            "|--:|---|--:|--:|--:|--:|\n")
            + crescimento;
    }
    t += QStringLiteral("\nDemo generation (morva-demo):\n\n| scale | seconds |\n|--:|--:|\n");
    for (const Geracao& g : geracoes) {
        t += QStringLiteral("| %1 | %2 |\n")
                 .arg(g.escala)
                 .arg(g.segundos < 0 ? QStringLiteral("(built earlier)") : QString::number(g.segundos, 'f', 1));
    }
    return t;
}

QString CrescimentoPorArquivo(const QList<Rodada>& rodadas)
{
    // QMap keeps the months sorted by key. Each month holds pointers into rodadas, which must
    // outlive this call.
    QMap<QString, QList<const Rodada*>> porMes;
    for (const Rodada& r : rodadas)
        porMes[r.referencia] << &r;
    QString t;
    for (auto mes = porMes.cbegin(); mes != porMes.cend(); ++mes) {
        QList<const Rodada*> escalas = mes.value();
        std::sort(escalas.begin(), escalas.end(), [](const Rodada* a, const Rodada* b) { return a->escala < b->escala; });
        const Rodada* de = nullptr;
        // The growth column starts at the smallest scale of 10 or more and ends at the largest.
        // When no scale reaches 10, or the two are the same round, the column is omitted.
        for (const Rodada* r : escalas)
            if (!de && r->escala >= 10)
                de = r;
        const Rodada* ate = escalas.isEmpty() ? nullptr : escalas.last();
        t += QStringLiteral("#### Month %1: rows / fastest ms per scale\n\n| file |").arg(mes.key());
        QString linha = QStringLiteral("|---|");
        for (const Rodada* r : escalas) {
            t += QStringLiteral(" scale %1 |").arg(r->escala);
            linha += QStringLiteral("--:|");
        }
        const bool comCrescimento = de && ate && ate != de;
        if (comCrescimento) {
            t += QStringLiteral(" time × ÷ rows ×, %1 → %2 |").arg(de->escala).arg(ate->escala);
            linha += QStringLiteral("--:|");
        }
        t += QLatin1Char('\n') + linha + QLatin1Char('\n');
        // Each month key has at least one round, so first() is defined. File names come from the
        // smallest scale, and every other scale is matched by index.
        const QList<MedidaArquivo>& arquivos = escalas.first()->medicao.arquivos;
        for (int i = 0; i < arquivos.size(); ++i) {
            t += QStringLiteral("| %1 |").arg(arquivos[i].arquivo);
            for (const Rodada* r : escalas) {
                // value(i) gives a zero-filled measure when a scale has fewer files than the
                // smallest one.
                const MedidaArquivo& a = r->medicao.arquivos.value(i);
                t += QStringLiteral(" %1 / %2 |").arg(a.linhas).arg(ms(a.exportacaoNs));
            }
            if (comCrescimento) {
                const MedidaArquivo& a = de->medicao.arquivos.value(i);
                const MedidaArquivo& b = ate->medicao.arquivos.value(i);
                // Files without rows at the smaller scale have no rate to compare.
                if (a.linhas > 0 && a.exportacaoNs > 0) {
                    // Time growth divided by row growth. For example, 10 ms to 150 ms (15×) over
                    // 100 to 1000 rows (10×) gives 1.50. The max with 1 keeps a zero row count at
                    // the larger scale from dividing by zero.
                    const double fator = (double(b.exportacaoNs) / double(a.exportacaoNs))
                        / (double(std::max(b.linhas, 1)) / double(a.linhas));
                    // A factor above 2.0 is marked in bold, since time then grows more than twice
                    // as fast as rows.
                    t += QStringLiteral(" %1%2 |").arg(QString::number(fator, 'f', 2),
                                                       fator > 2.0 ? QStringLiteral(" **") : QString());
                } else {
                    t += QStringLiteral(" — |");
                }
            }
            t += QLatin1Char('\n');
        }
        t += QLatin1Char('\n');
    }
    return t;
}

// One block per round of "checksum  file" lines, in the two-space layout md5sum prints. A missing
// file shows "-" as its checksum.
QString Somas(const QList<Rodada>& rodadas)
{
    QString t;
    for (const Rodada& r : rodadas) {
        t += QStringLiteral("scale %1 month %2\n").arg(r.escala).arg(r.referencia);
        for (const MedidaArquivo& a : r.medicao.arquivos)
            t += QStringLiteral("  %1  %2\n").arg(a.md5, a.arquivo);
    }
    return t;
}

} // namespace bench
