/*
 * Turns the measures into text and back, and builds the Markdown tables that compare runs at
 * several scales. LinhaVolume and LinhaMedida write one "VOL" line and one "CASE" line per measure
 * as tab-separated name=value fields, and DeLinhas reads them back. kCampos names every 64-bit
 * field for both directions, so a field added there travels through writing and reading alike. The
 * Tabela functions read a list of Rodada (scale, measurement, demo build seconds) and pair the
 * same case across scales by chave, the case name with its month text. A measure with a non-empty
 * erro shows as failed or as dashes.
 */
#include "Tabelas.h"

#include <QStringList>

#include <algorithm>

namespace bench {

namespace {

// Field separator of the line format; umaLinha removes it from error messages so a message cannot
// split a line into extra fields.
const QChar kTab = QLatin1Char('\t');

// Nanoseconds to milliseconds with one decimal: 1234567 gives "1.2".
QString ms(qint64 ns) { return QString::number(double(ns) / 1e6, 'f', 1); }
// Kilobytes to MiB with one decimal: 2048 gives "2.0".
QString mib(qint64 kb) { return QString::number(double(kb) / 1024.0, 'f', 1); }
QString fator(double f) { return QString::number(f, 'f', 2); }

// A message on one line, without the separators of the format.
QString umaLinha(QString texto)
{
    return texto.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// Fields of a measure, in the order of the line.
struct Campo {
    // A pointer to member lets one table drive both LinhaMedida and DeLinhas; the int fields
    // paginas and consultas are written and read apart.
    const char* nome;
    qint64 Medida::*valor;
};

// The order of the written fields; DeLinhas matches fields by name, not by position.
const Campo kCampos[] = {
    {"bytes", &Medida::bytes},         {"primeira", &Medida::primeiraNs},  {"rapida", &Medida::rapidaNs},
    {"mediana", &Medida::medianaNs},   {"layout", &Medida::layoutNs},      {"pdf", &Medida::pdfNs},
    {"banco", &Medida::bancoNs},       {"bancoLayout", &Medida::bancoLayoutNs},
    {"linhas", &Medida::linhasBanco},  {"leituras", &Medida::leituras},    {"pico", &Medida::picoKb},
    {"contagem", &Medida::contagemNs}, {"preview", &Medida::previewNs},
    {"rapidaCpu", &Medida::rapidaCpuNs}, {"layoutCpu", &Medida::layoutCpuNs}, {"pdfCpu", &Medida::pdfCpuNs},
    {"bancoCpu", &Medida::bancoCpuNs}, {"bancoLayoutCpu", &Medida::bancoLayoutCpuNs},
    {"contagemCpu", &Medida::contagemCpuNs}, {"picoProcesso", &Medida::picoProcessoKb},
    {"agrupada", &Medida::agrupadaNs}, {"agrupadaCpu", &Medida::agrupadaCpuNs},
};

QString rotulo(const Medida& m) { return m.caso.nome(); }

// A failed measure holds only its case and error; every other field is at its default.
bool tem(const Medida& m) { return m.erro.isEmpty(); }

// Fastest run against the database's and the engine's own time.
double razaoMotor(const Medida& m)
{
    const qint64 base = m.bancoNs + m.motorNs();
    return base > 0 ? double(m.rapidaNs) / double(base) : 0;
}

// The same in processor time.
double razaoMotorCpu(const Medida& m)
{
    const qint64 base = m.bancoCpuNs + m.motorCpuNs();
    return base > 0 ? double(m.rapidaCpuNs) / double(base) : 0;
}

// Pairs one case across scales: "TC-01 variante=1|03". Two measures with the same key in one scale
// collide, and the later one wins in the maps below.
QString chave(const Medida& m) { return m.caso.nome() + QLatin1Char('|') + m.caso.textoMes(); }

// Pages painted into the PDF per second of processor time.
QString paginasPorSegundo(const Medida& m)
{
    // Pages over PDF processor seconds: 20 pages in 0.5 s gives 40; a dash when either is zero.
    return m.pdfCpuNs > 0 && m.paginas > 0 ? QString::number(m.paginas / (double(m.pdfCpuNs) / 1e9), 'f', 0)
                                           : QStringLiteral("—");
}

// The runs from the smallest scale to the largest.
QList<const Rodada*> PorEscala(const QList<Rodada>& rodadas)
{
    QList<const Rodada*> escalas;
    for (const Rodada& r : rodadas)
        escalas << &r;
    std::sort(escalas.begin(), escalas.end(), [](const Rodada* a, const Rodada* b) { return a->escala < b->escala; });
    return escalas;
}

} // namespace

QString LinhaVolume(const QMap<QString, qint64>& volume)
{
    // QMap walks keys in sorted order, so the fields come out as CONDIA, DESPES, ORDPAG, RECEIT
    // whatever order they were read in.
    QStringList c{QStringLiteral("VOL")};
    for (auto it = volume.cbegin(); it != volume.cend(); ++it)
        c << it.key() + QLatin1Char('=') + QString::number(it.value());
    return c.join(kTab) + QLatin1Char('\n');
}

QString LinhaMedida(const Medida& m)
{
    // The family is written as the enum's integer and read back with the same cast, so reordering
    // Familia changes the meaning of lines already written.
    QStringList c{QStringLiteral("CASE"),
                  QStringLiteral("familia=%1").arg(int(m.caso.familia)),
                  QStringLiteral("codigo=") + m.caso.codigo,
                  QStringLiteral("opcao=") + m.caso.opcao,
                  QStringLiteral("mes=%1").arg(m.caso.mes),
                  QStringLiteral("paginas=%1").arg(m.paginas),
                  QStringLiteral("consultas=%1").arg(m.consultas),
                  QStringLiteral("erro=") + umaLinha(m.erro)};
    for (const Campo& f : kCampos)
        c << QLatin1String(f.nome) + QLatin1Char('=') + QString::number(m.*f.valor);
    return c.join(kTab) + QLatin1Char('\n');
}

MedicaoInstalacao DeLinhas(const QString& texto)
{
    MedicaoInstalacao r;
    // Empty lines are skipped; the first field of each line names its kind, and lines of any other
    // kind are ignored.
    for (const QString& linha : texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QStringList c = linha.split(kTab);
        const QString tipo = c.takeFirst();
        QMap<QString, QString> v;
        for (const QString& par : c) {
            // A pair splits at its first '=', so "opcao=variante=1" reads as opcao → "variante=1";
            // a pair with no '=' or starting with '=' is dropped.
            const int igual = par.indexOf(QLatin1Char('='));
            if (igual > 0)
                v.insert(par.left(igual), par.mid(igual + 1));
        }
        if (tipo == QLatin1String("VOL")) {
            for (auto it = v.cbegin(); it != v.cend(); ++it)
                r.volume.insert(it.key(), it.value().toLongLong());
        } else if (tipo == QLatin1String("CASE")) {
            Medida m;
            m.caso = {Familia(v.value("familia").toInt()), v.value("codigo"), v.value("opcao"), v.value("mes").toInt()};
            m.paginas = v.value("paginas").toInt();
            m.consultas = v.value("consultas").toInt();
            m.erro = v.value("erro");
            // A field missing from the line reads as 0, including previewNs, whose default in
            // Medida is -1.
            for (const Campo& f : kCampos)
                m.*f.valor = v.value(QLatin1String(f.nome)).toLongLong();
            r.medidas << m;
        }
    }
    return r;
}

// Rows follow the order of rodadas as given; a table missing from a volume prints 0, and a
// negative build time prints "(earlier)".
QString TabelaVolume(const QList<Rodada>& rodadas)
{
    QString t = QStringLiteral("| scale | diary rows (CONDIA) | commitments (DESPES) | revenue entries (RECEIT) | "
                               "payment orders (ORDPAG) | demo built in (s) |\n|--:|--:|--:|--:|--:|--:|\n");
    for (const Rodada& r : rodadas)
        t += QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 |\n")
                 .arg(r.escala)
                 .arg(r.medicao.volume.value("CONDIA"))
                 .arg(r.medicao.volume.value("DESPES"))
                 .arg(r.medicao.volume.value("RECEIT"))
                 .arg(r.medicao.volume.value("ORDPAG"))
                 .arg(r.segundosDemo < 0 ? QStringLiteral("(earlier)") : QString::number(r.segundosDemo, 'f', 1));
    return t;
}

QString TabelaEscala(const Rodada& rodada)
{
    QString t = QStringLiteral("#### Scale %1\n\n").arg(rodada.escala);
    t += QStringLiteral("| report | month | pages | first ms | fastest ms | median ms | CPU ms | layout CPU ms | PDF CPU ms | "
                        "pages/s (PDF, CPU) | statements | DB ms | DB CPU ms | DB rows | records read | "
                        "wall ÷ (DB + engine) | CPU ÷ (DB + engine) | peak growth MiB | peak MiB |\n"
                        "|---|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|\n");
    for (const Medida& m : rodada.medicao.medidas) {
        if (!tem(m)) {
            // A failed case prints its message and then empty cells that fill out the row.
            t += QStringLiteral("| %1 | %2 | failed: %3 |||||||||||||||||\n").arg(rotulo(m), m.caso.textoMes(), m.erro);
            continue;
        }
        t += QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9 | %10 | %11 | %12 | %13 | %14 | %15 | %16 | %17 | %18 | %19 |\n")
                 .arg(rotulo(m), m.caso.textoMes())
                 .arg(m.paginas)
                 .arg(ms(m.primeiraNs), ms(m.rapidaNs), ms(m.medianaNs), ms(m.rapidaCpuNs), ms(m.layoutCpuNs),
                      ms(m.pdfCpuNs), paginasPorSegundo(m))
                 .arg(m.consultas)
                 .arg(ms(m.bancoNs), ms(m.bancoCpuNs))
                 .arg(m.linhasBanco)
                 .arg(m.leituras)
                 .arg(fator(razaoMotor(m)), fator(razaoMotorCpu(m)), mib(m.picoKb), mib(m.picoProcessoKb));
    }
    return t + QLatin1Char('\n');
}

// Lists the cases of at least paginasMinimas pages, scale by scale in the given order, with
// memory, preview time and replay time beside the diary count.
QString TabelaMemoria(const QList<Rodada>& rodadas, int paginasMinimas)
{
    QString t = QStringLiteral("| scale | report | month | pages | peak MiB | peak growth MiB | "
                               "first page on screen after the click ms | its statements alone (DB ms) | "
                               "diary count ms (same run) |\n"
                               "|--:|---|---|--:|--:|--:|--:|--:|--:|\n");
    for (const Rodada& r : rodadas) {
        // The database's own full scan of the diary, taken next to the cases
        // that sum it in the same run: the floor the times above stand on.
        qint64 contagem = 0;
        // The smallest nonzero count among successful cases that sum CONDIA; a dash when the scale
        // has none.
        for (const Medida& m : r.medicao.medidas)
            if (tem(m) && TabelaSomada(m.caso) == QLatin1String("CONDIA") && m.contagemNs > 0
                && (contagem == 0 || m.contagemNs < contagem))
                contagem = m.contagemNs;
        for (const Medida& m : r.medicao.medidas) {
            if (!tem(m) || m.paginas < paginasMinimas)
                continue;
            t += QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9 |\n")
                     .arg(r.escala)
                     .arg(rotulo(m), m.caso.textoMes())
                     .arg(m.paginas)
                     .arg(mib(m.picoProcessoKb), mib(m.picoKb),
                          m.previewNs >= 0 ? ms(m.previewNs) : QStringLiteral("—"), ms(m.bancoNs),
                          contagem > 0 ? ms(contagem) : QStringLiteral("—"));
        }
    }
    return t + QLatin1Char('\n');
}

// One row per case of the smallest scale, with its pages and fastest processor time at each scale.
// Growth columns compare the first scale of at least 10 with the largest, and appear only when
// both exist and differ. A case missing from the smallest scale gets no row.
QString TabelaCrescimento(const QList<Rodada>& rodadas)
{
    const QList<const Rodada*> escalas = PorEscala(rodadas);
    if (escalas.isEmpty())
        return {};
    const Rodada* de = nullptr;
    for (const Rodada* r : escalas)
        if (!de && r->escala >= 10)
            de = r;
    const Rodada* ate = escalas.last();
    const bool comCrescimento = de && ate != de;
    QString t = QStringLiteral("| report | month |");
    QString linha = QStringLiteral("|---|---|");
    for (const Rodada* r : escalas) {
        t += QStringLiteral(" scale %1 pages / CPU ms |").arg(r->escala);
        linha += QStringLiteral("--:|");
    }
    double volume = 1;
    if (comCrescimento) {
        const qint64 v0 = de->medicao.volume.value("CONDIA"), v1 = ate->medicao.volume.value("CONDIA");
        // Diary growth between the two scales; 1 when the smaller scale has no diary rows.
        volume = v0 > 0 ? double(v1) / double(v0) : 1;
        t += QStringLiteral(" %1 → %2: records read × | CPU time × | CPU time × ÷ max(diary ×, pages ×) |").arg(de->escala).arg(ate->escala);
        linha += QStringLiteral("--:|--:|--:|");
    }
    t += QLatin1Char('\n') + linha + QLatin1Char('\n');
    for (const Medida& m : escalas.first()->medicao.medidas) {
        t += QStringLiteral("| %1 | %2 |").arg(rotulo(m), m.caso.textoMes());
        QMap<const Rodada*, const Medida*> porEscala;
        for (const Rodada* r : escalas)
            for (const Medida& n : r->medicao.medidas)
                if (chave(n) == chave(m))
                    porEscala.insert(r, &n);
        for (const Rodada* r : escalas) {
            const Medida* n = porEscala.value(r);
            t += n && tem(*n) ? QStringLiteral(" %1 / %2 |").arg(n->paginas).arg(ms(n->rapidaCpuNs)) : QStringLiteral(" — |");
        }
        if (comCrescimento) {
            const Medida* a = porEscala.value(de);
            const Medida* b = porEscala.value(ate);
            if (a && b && tem(*a) && tem(*b) && a->rapidaCpuNs > 0) {
                const double tempo = double(b->rapidaCpuNs) / double(a->rapidaCpuNs);
                const double paginas = a->paginas > 0 ? double(b->paginas) / double(a->paginas) : 1;
                // Processor growth over the larger of diary growth and page growth. CONDIA 1000 →
                // 10000 (×10), pages 5 → 5 (×1) and CPU 20 → 300 ms (×15) give 1.5, which is not
                // marked, since ** needs more than 1.5.
                const double g = tempo / std::max(volume, paginas);
                t += QStringLiteral(" %1 | %2 | %3%4 |")
                         .arg(a->leituras > 0 ? fator(double(b->leituras) / double(a->leituras)) : QStringLiteral("—"),
                              fator(tempo), fator(g), g > 1.5 ? QStringLiteral(" **") : QString());
            } else {
                t += QStringLiteral(" — | — | — |");
            }
        }
        t += QLatin1Char('\n');
    }
    return t + QLatin1Char('\n');
}

// One row per case of the largest scale that sums a table. Each cell gives the replay's processor
// time over the full count's, the statements' cost in full counts: 90 ms / 30 ms = 3.00.
QString TabelaVarreduras(const QList<Rodada>& rodadas)
{
    const QList<const Rodada*> escalas = PorEscala(rodadas);
    if (escalas.isEmpty())
        return {};
    QString t = QStringLiteral("| report | month | table |");
    QString linha = QStringLiteral("|---|---|---|");
    for (const Rodada* r : escalas) {
        t += QStringLiteral(" scale %1: statements' DB CPU ms / count CPU ms = full counts |").arg(r->escala);
        linha += QStringLiteral("--:|");
    }
    const bool crescimento = escalas.size() > 1;
    if (crescimento) {
        // Across the smallest and largest scale: replay processor growth over the row growth of
        // that table, so 10 → 100 ms over 1000 → 10000 rows gives 1.00.
        t += QStringLiteral(" %1 → %2: DB CPU × ÷ table rows × |").arg(escalas.first()->escala).arg(escalas.last()->escala);
        linha += QStringLiteral("--:|");
    }
    t += QLatin1Char('\n') + linha + QLatin1Char('\n');
    for (const Medida& m : escalas.last()->medicao.medidas) {
        const QString tabela = TabelaSomada(m.caso);
        if (tabela.isEmpty())
            continue;
        t += QStringLiteral("| %1 | %2 | %3 |").arg(rotulo(m), m.caso.textoMes(), tabela);
        QMap<const Rodada*, const Medida*> porEscala;
        for (const Rodada* r : escalas)
            for (const Medida& n : r->medicao.medidas)
                if (chave(n) == chave(m))
                    porEscala.insert(r, &n);
        for (const Rodada* r : escalas) {
            const Medida* n = porEscala.value(r);
            t += n && tem(*n) && n->contagemCpuNs > 0 && n->bancoCpuNs > 0
                     ? QStringLiteral(" %1 / %2 = %3 |")
                           .arg(ms(n->bancoCpuNs), ms(n->contagemCpuNs),
                                fator(double(n->bancoCpuNs) / double(n->contagemCpuNs)))
                     : QStringLiteral(" — |");
        }
        if (crescimento) {
            const Medida* a = porEscala.value(escalas.first());
            const Medida* b = porEscala.value(escalas.last());
            // Taken from the volume map, so a table that volume did not count, or whose count
            // failed, prints a dash.
            const qint64 v0 = escalas.first()->medicao.volume.value(tabela);
            const qint64 v1 = escalas.last()->medicao.volume.value(tabela);
            t += a && b && tem(*a) && tem(*b) && a->bancoCpuNs > 0 && v0 > 0 && v1 > 0
                     ? QStringLiteral(" %1 |").arg(fator(double(b->bancoCpuNs) / double(a->bancoCpuNs) /
                                                         (double(v1) / double(v0))))
                     : QStringLiteral(" — |");
        }
        t += QLatin1Char('\n');
    }
    return t + QLatin1Char('\n');
}

// Successful cases that have a grouped scan, in ascending scale; the others have 0 there from
// medeCaso. The run over the grouped scan shows how many scans the whole run costs: 120 ms against
// 40 ms is 3.00.
QString TabelaVarreduraAgrupada(const QList<Rodada>& rodadas)
{
    QString t = QStringLiteral("| scale | report | month | fastest ms (CPU) | first page on screen after the click ms | "
                               "peak MiB | statements' DB ms (CPU) | full count ms (CPU) | grouped scan ms (CPU) | "
                               "run ÷ grouped scan (CPU) | statements ÷ grouped scan (CPU) |\n"
                               "|--:|---|---|--:|--:|--:|--:|--:|--:|--:|--:|\n");
    for (const Rodada* r : PorEscala(rodadas))
        for (const Medida& m : r->medicao.medidas) {
            if (!tem(m) || m.agrupadaNs <= 0 || m.agrupadaCpuNs <= 0)
                continue;
            const auto par = [](qint64 a, qint64 b) { return QStringLiteral("%1 (%2)").arg(ms(a), ms(b)); };
            const auto razao = [](qint64 a, qint64 b, qint64 ac, qint64 bc) {
                return QStringLiteral("%1 (%2)").arg(fator(double(a) / double(b)), fator(double(ac) / double(bc)));
            };
            t += QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9 | %10 | %11 |\n")
                     .arg(r->escala)
                     .arg(rotulo(m), m.caso.textoMes(), par(m.rapidaNs, m.rapidaCpuNs),
                          m.previewNs >= 0 ? ms(m.previewNs) : QStringLiteral("—"), mib(m.picoProcessoKb),
                          par(m.bancoNs, m.bancoCpuNs), par(m.contagemNs, m.contagemCpuNs),
                          par(m.agrupadaNs, m.agrupadaCpuNs))
                     .arg(razao(m.rapidaNs, m.agrupadaNs, m.rapidaCpuNs, m.agrupadaCpuNs),
                          razao(m.bancoNs, m.agrupadaNs, m.bancoCpuNs, m.agrupadaCpuNs));
        }
    return t + QLatin1Char('\n');
}

// One row per scale, in the given order, of the goal figures: TC-01 variante=0 for March against
// its diary count, the cases whose processor ratio to replay plus engine exceeds 1.5, the TC-13
// case with the most pages, and the case with a measured preview that has the most pages. A dash
// stands for a case not found.
QString TabelaMetas(const QList<Rodada>& rodadas)
{
    QString t = QStringLiteral("| scale | TC-01 March (variant 0) ms (CPU) | diary count ms (CPU) | TC-01 ÷ count (CPU) | "
                               "cases above 1.5 × (DB + engine), CPU | TC-13 pages/s (PDF, CPU) | "
                               "largest preview: pages, first page on screen after the click ms |\n"
                               "|--:|--:|--:|--:|---|--:|---|\n");
    for (const Rodada& r : rodadas) {
        const Medida* tc01 = nullptr;
        const Medida* tc13 = nullptr;
        const Medida* preview = nullptr;
        QStringList acima;
        for (const Medida& m : r.medicao.medidas) {
            if (!tem(m))
                continue;
            if (m.caso.codigo == QLatin1String("TC-01") && m.caso.opcao == QLatin1String("variante=0") && m.caso.mes == 3)
                tc01 = &m;
            // On equal pages the first case found is kept, as with the preview below.
            if (m.caso.codigo == QLatin1String("TC-13") && (!tc13 || m.paginas > tc13->paginas))
                tc13 = &m;
            if (m.previewNs >= 0 && (!preview || m.paginas > preview->paginas))
                preview = &m;
            if (razaoMotorCpu(m) > 1.5)
                acima << QStringLiteral("%1 %2 (%3)").arg(rotulo(m), m.caso.textoMes(), fator(razaoMotorCpu(m)));
        }
        t += QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 |\n")
                 .arg(r.escala)
                 .arg(tc01 ? QStringLiteral("%1 (%2)").arg(ms(tc01->rapidaNs), ms(tc01->rapidaCpuNs)) : QStringLiteral("—"),
                      tc01 ? QStringLiteral("%1 (%2)").arg(ms(tc01->contagemNs), ms(tc01->contagemCpuNs)) : QStringLiteral("—"),
                      tc01 && tc01->contagemNs > 0 && tc01->contagemCpuNs > 0
                          ? QStringLiteral("%1 (%2)").arg(fator(double(tc01->rapidaNs) / double(tc01->contagemNs)),
                                                          fator(double(tc01->rapidaCpuNs) / double(tc01->contagemCpuNs)))
                          : QStringLiteral("—"),
                      acima.isEmpty() ? QStringLiteral("none") : acima.join(QStringLiteral(", ")),
                      tc13 ? paginasPorSegundo(*tc13) + QStringLiteral(" (%1 pages)").arg(tc13->paginas) : QStringLiteral("—"),
                      preview ? QStringLiteral("%1 %2, %3").arg(rotulo(*preview)).arg(preview->paginas).arg(ms(preview->previewNs))
                              : QStringLiteral("—"));
    }
    return t + QLatin1Char('\n');
}

} // namespace bench
