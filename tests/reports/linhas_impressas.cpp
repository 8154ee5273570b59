/*
 * Reads a PDF back as printed lines and lays their amounts out as records and columns. linhas
 * sorts each page's words by vertical middle and cuts them into baselines, sorts each baseline
 * left to right, and hands it to montaLinha, which sorts each word into an amount in cents or a
 * label word. registros groups those lines into records, placing each amount relative to the
 * record's first line. Colunas merges those places, within kMesmoLugar of each other, into columns
 * that ordena sorts by band line and then by right edge.
 */
#include "linhas_impressas.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace impresso {

namespace {

// "1.234,56", "-1.234,56", "(1.234,56)", "1.234,56-", "1.234,56+".
const QRegularExpression& padraoQuantia()
{
    // Groups: 1 opening parenthesis, 2 leading minus, 3 integer part (dotted thousands or bare
    // digits), 4 cents, 5 closing parenthesis, 6 sign written right after.
    static const QRegularExpression padrao(
        QStringLiteral("^(\\()?(-)?([0-9]{1,3}(?:\\.[0-9]{3})*|[0-9]+),([0-9]{2})(\\))?([+-])?$"));
    return padrao;
}

bool ehSinal(const QString& palavra)
{
    return palavra == QLatin1String("+") || palavra == QLatin1String("-");
}

// Words whose vertical middles are this close (points) share a baseline.
constexpr double kMesmaLinha = 3.0;
// A sign written apart after an amount ("3.577.714,62 +") is this close to it.
constexpr double kSinalApartado = 8.0;

double meioVertical(const testsupport::PalavraPdf& p)
{
    return p.caixa.center().y();
}

Linha montaLinha(int pagina, const QList<testsupport::PalavraPdf>& palavras)
{
    Linha l;
    l.pagina = pagina;
    l.palavras = palavras;
    // Seeded from the first word and lowered to the smallest top below; an empty line gets 0.
    l.topo = palavras.isEmpty() ? 0 : palavras.first().caixa.top();
    QStringList rotulo;
    for (qsizetype i = 0; i < palavras.size(); ++i) {
        const testsupport::PalavraPdf& p = palavras.at(i);
        l.topo = std::min(l.topo, p.caixa.top());
        const QRegularExpressionMatch m = padraoQuantia().match(p.texto);
        if (!m.hasMatch()) {
            rotulo << p.texto;
            continue;
        }
        Quantia q;
        // "(1.234,56)" gives "1234" + "56" = 123456, negated because group 1 matched: -123456.
        q.centavos = (m.captured(3).remove(QLatin1Char('.')) + m.captured(4)).toLongLong();
        if (!m.captured(1).isEmpty() || !m.captured(2).isEmpty())
            q.centavos = -q.centavos;
        q.esquerda = p.caixa.left();
        q.direita = p.caixa.right();
        q.topo = p.caixa.top();
        // A sign inside the word wins; otherwise a lone "+" or "-" starting less than 8 points
        // after the amount is taken and skipped, so it stays out of the label. The sign stays
        // apart from centavos: "1.234,56 -" keeps 123456 and valor() gives -123456.
        if (!m.captured(6).isEmpty()) {
            q.sinal = m.captured(6).at(0);
        } else if (i + 1 < palavras.size() && ehSinal(palavras.at(i + 1).texto)
                   && palavras.at(i + 1).caixa.left() - p.caixa.right() < kSinalApartado) {
            q.sinal = palavras.at(i + 1).texto.at(0);
            ++i;
        }
        l.quantias << q;
    }
    l.rotulo = rotulo.join(QLatin1Char(' '));
    return l;
}

} // namespace

Linha Linha::parte(double inicio, double fim) const
{
    QList<testsupport::PalavraPdf> escolhidas;
    for (const testsupport::PalavraPdf& p : palavras)
        if (p.caixa.left() >= inicio && p.caixa.left() < fim)
            escolhidas << p;
    Linha l = montaLinha(pagina, escolhidas);
    // Keeps the whole line's top, not the top of the chosen words.
    l.topo = topo;
    return l;
}

QList<Linha> linhas(const QString& pdf)
{
    QList<Linha> resultado;
    const QList<QList<testsupport::PalavraPdf>> paginas = testsupport::palavrasPdf(pdf);
    for (qsizetype n = 0; n < paginas.size(); ++n) {
        QList<testsupport::PalavraPdf> palavras = paginas.at(n);
        // The stable sort keeps pdftotext's order among words with equal middles.
        std::stable_sort(palavras.begin(), palavras.end(),
                         [](const auto& a, const auto& b) { return meioVertical(a) < meioVertical(b); });
        QList<testsupport::PalavraPdf> linha;
        const auto fecha = [&] {
            std::stable_sort(linha.begin(), linha.end(),
                             [](const auto& a, const auto& b) { return a.caixa.left() < b.caixa.left(); });
            if (!linha.isEmpty())
                resultado << montaLinha(int(n) + 1, linha);
            linha.clear();
        };
        for (const testsupport::PalavraPdf& p : palavras) {
            // Compared with the line's first word, not the previous one, so words cannot chain:
            // middles 100, 102, 104 split at 104, since 104 - 100 = 4 > 3.
            if (!linha.isEmpty() && meioVertical(p) - meioVertical(linha.first()) > kMesmaLinha)
                fecha();
            linha << p;
        }
        // Flushes the page's last line; page numbers count from 1.
        fecha();
    }
    return resultado;
}

namespace {

bool mesmoLugar(const Lugar& a, const Lugar& b)
{
    return std::abs(a.abaixo - b.abaixo) < kMesmoLugar && std::abs(a.direita - b.direita) < kMesmoLugar;
}

bool mesmaFaixa(double a, double b)
{
    return std::abs(a - b) < kMesmoLugar;
}

} // namespace

QList<Registro> registros(const QList<Linha>& linhas, bool continuacao)
{
    QList<Registro> lista;
    for (const Linha& l : linhas) {
        if (l.rotulo.isEmpty() && l.quantias.isEmpty())
            continue;
        // Each Registro points into `linhas`, which must outlive the list. A continued record
        // keeps its first line, so `abaixo` is measured from that line's top.
        const bool continua =
            continuacao && l.rotulo.isEmpty() && !lista.isEmpty() && lista.last().linha->pagina == l.pagina;
        if (!continua)
            lista.append(Registro{&l, {}});
        for (const Quantia& q : l.quantias)
            lista.last().valores.append({{q.topo - lista.last().linha->topo, q.direita}, q.valor(), q.sinal});
    }
    return lista;
}

void Colunas::acrescenta(const Registro& r)
{
    for (const Valor& v : r.valores)
        if (indice(v.lugar) < 0)
            lugares.append(v.lugar);
}

void Colunas::ordena()
{
    // Distinct `abaixo` values, merged within kMesmoLugar, become band lines; each place sorts by
    // the index of its band line, then by right edge.
    QList<double> faixas;   // the lines of the band, top to bottom
    for (const Lugar& l : lugares)
        if (std::none_of(faixas.begin(), faixas.end(), [&](double f) { return mesmaFaixa(f, l.abaixo); }))
            faixas << l.abaixo;
    std::sort(faixas.begin(), faixas.end());
    const auto faixa = [&](const Lugar& l) {
        return std::find_if(faixas.begin(), faixas.end(), [&](double f) { return mesmaFaixa(f, l.abaixo); })
               - faixas.begin();
    };
    std::stable_sort(lugares.begin(), lugares.end(), [&](const Lugar& a, const Lugar& b) {
        return faixa(a) != faixa(b) ? faixa(a) < faixa(b) : a.direita < b.direita;
    });
}

int Colunas::indice(const Lugar& l) const
{
    for (qsizetype i = 0; i < lugares.size(); ++i)
        if (mesmoLugar(lugares.at(i), l))
            return int(i);
    return -1;
}

QString Colunas::descreve(int i) const
{
    // An index out of range yields a default Lugar at 0, 0.
    const Lugar l = lugares.value(i);
    return QStringLiteral("column ending at x=%1").arg(qRound(l.direita))
           + (l.abaixo >= kMesmoLugar ? QStringLiteral(", %1 pt below the line").arg(qRound(l.abaixo)) : QString());
}

QString reais(qint64 centavos)
{
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // 123456 becomes 1234.56 and is printed with Brazilian separators as "1.234,56".
    return brasil.toString(double(centavos) / 100, 'f', 2);
}

} // namespace impresso
