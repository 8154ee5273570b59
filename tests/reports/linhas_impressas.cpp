#include "linhas_impressas.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace impresso {

namespace {

// "1.234,56", "-1.234,56", "(1.234,56)", "1.234,56-", "1.234,56+".
const QRegularExpression& padraoQuantia()
{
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

double meio(const testsupport::PalavraPdf& p)
{
    return p.caixa.center().y();
}

Linha montaLinha(int pagina, const QList<testsupport::PalavraPdf>& palavras)
{
    Linha l;
    l.pagina = pagina;
    l.palavras = palavras;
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
        q.centavos = (m.captured(3).remove(QLatin1Char('.')) + m.captured(4)).toLongLong();
        if (!m.captured(1).isEmpty() || !m.captured(2).isEmpty())
            q.centavos = -q.centavos;
        q.esquerda = p.caixa.left();
        q.direita = p.caixa.right();
        q.topo = p.caixa.top();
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
    l.topo = topo;
    return l;
}

QList<Linha> linhas(const QString& pdf)
{
    QList<Linha> resultado;
    const QList<QList<testsupport::PalavraPdf>> paginas = testsupport::palavrasPdf(pdf);
    for (qsizetype n = 0; n < paginas.size(); ++n) {
        QList<testsupport::PalavraPdf> palavras = paginas.at(n);
        std::stable_sort(palavras.begin(), palavras.end(),
                         [](const auto& a, const auto& b) { return meio(a) < meio(b); });
        QList<testsupport::PalavraPdf> linha;
        const auto fecha = [&] {
            std::stable_sort(linha.begin(), linha.end(),
                             [](const auto& a, const auto& b) { return a.caixa.left() < b.caixa.left(); });
            if (!linha.isEmpty())
                resultado << montaLinha(int(n) + 1, linha);
            linha.clear();
        };
        for (const testsupport::PalavraPdf& p : palavras) {
            if (!linha.isEmpty() && meio(p) - meio(linha.first()) > kMesmaLinha)
                fecha();
            linha << p;
        }
        fecha();
    }
    return resultado;
}

QString reais(qint64 centavos)
{
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    return brasil.toString(double(centavos) / 100, 'f', 2);
}

} // namespace impresso
