#include "reports/uSomasMensais.h"

#include <QHash>

#include "platform/db.h"

namespace reports {

namespace {

// Characters of one statement; the database refuses texts above 64 KB. Lines
// beyond it go into another statement over the same source.
constexpr qsizetype kTamanhoMaximo = 30000;

// Sums of a month of the rows (year * 100 + month; -1 for rows without a
// date): per line, with the month test true and false.
struct SomasDoMes {
    std::vector<double> verdadeiro, falso;
};

QString coluna(const FonteMensal& fonte, const QString& teste, const QString& resto)
{
    // Concatenated, not formatted: a rest may hold '%' followed by digits.
    return QStringLiteral("SUM(CASE WHEN ") + teste + resto + QStringLiteral(" THEN ") + fonte.valor +
           QStringLiteral(" END)");
}

// Year and month of the rows, two columns: as one expression (year * 100 +
// month) they would match the index on the commitments' month, which the
// engine would then walk one record at a time instead of reading the table.
QString mesDaLinha(const FonteMensal& fonte)
{
    return QStringLiteral("EXTRACT(YEAR FROM ") + fonte.data + QStringLiteral(") AS ANO, EXTRACT(MONTH FROM ") +
           fonte.data + QStringLiteral(") AS MES");
}

// Reads the sums of restos[primeiro .. primeiro + n) per month of the rows.
QHash<int, SomasDoMes> leSomas(platform::Connection& conexao, const FonteMensal& fonte, const QStringList& restos,
                               qsizetype primeiro, qsizetype n)
{
    QString sql = QStringLiteral("SELECT ") + mesDaLinha(fonte);
    for (qsizetype i = primeiro; i < primeiro + n; ++i)
        sql += QStringLiteral(", ") + coluna(fonte, QStringLiteral("1=1"), restos[i]) + QStringLiteral(", ") +
               coluna(fonte, QStringLiteral("1=0"), restos[i]);
    sql += QStringLiteral(" FROM ") + fonte.origem + QStringLiteral(" GROUP BY 1, 2");
    QHash<int, SomasDoMes> porMes;
    platform::Query q(conexao);
    q.setSql(sql);
    for (q.open(); !q.eof(); q.next()) {
        SomasDoMes& s = porMes[q.value(0).isNull() ? -1 : q.value(0).toInt() * 100 + q.value(1).toInt()];
        for (qsizetype i = 0; i < n; ++i) {
            s.verdadeiro.push_back(q.value(int(2 + 2 * i)).toDouble());
            s.falso.push_back(q.value(int(3 + 2 * i)).toDouble());
        }
    }
    return porMes;
}

// How many rests from `primeiro` on fit in one statement (at least one).
qsizetype quantosCabem(const FonteMensal& fonte, const QStringList& restos, qsizetype primeiro)
{
    const qsizetype fixo = 80 + 2 * mesDaLinha(fonte).size() + fonte.origem.size();
    const qsizetype porColuna = 40 + fonte.valor.size();
    qsizetype tamanho = fixo, n = 0;
    for (qsizetype i = primeiro; i < restos.size(); ++i) {
        tamanho += 2 * (porColuna + restos[i].size());
        if (n > 0 && tamanho > kTamanhoMaximo)
            break;
        ++n;
    }
    return n;
}

} // namespace

std::vector<std::array<double, 12>> SomasMensais(platform::Connection& conexao, const FonteMensal& fonte,
                                                 const QStringList& restos, int ano)
{
    std::vector<std::array<double, 12>> somas(restos.size());
    for (qsizetype primeiro = 0; primeiro < restos.size();) {
        const qsizetype n = quantosCabem(fonte, restos, primeiro);
        const QHash<int, SomasDoMes> porMes = leSomas(conexao, fonte, restos, primeiro, n);
        for (qsizetype i = 0; i < n; ++i) {
            // Rows the rest takes whatever their date.
            double sempre = 0;
            for (const SomasDoMes& s : porMes)
                sempre += s.falso[i];
            std::array<double, 12>& linha = somas[primeiro + i];
            for (int m = 1; m <= 12; ++m) {
                const auto mes = porMes.constFind(ano * 100 + m);
                linha[m - 1] = mes == porMes.cend() ? sempre : sempre + (mes->verdadeiro[i] - mes->falso[i]);
            }
        }
        primeiro += n;
    }
    return somas;
}

} // namespace reports
