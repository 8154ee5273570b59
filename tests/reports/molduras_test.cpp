// The built-in layouts: a text aligned right inside a framed box ends
// before the frame's right line (column heads such as "Saldo Disponível"
// once touched it), and the first row under the page header starts below
// the bottom line of the header's box (TABELA I's first row lay on it).

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

struct Caixa {
    QString nome;
    double esquerda = 0, topo = 0, largura = 0, altura = 0;
    double direita() const { return esquerda + largura; }
};

Caixa caixa(const QXmlStreamAttributes& a)
{
    return Caixa{a.value("name").toString(), a.value("left").toDouble(), a.value("top").toDouble(),
                 a.value("width").toDouble(), a.value("height").toDouble()};
}

bool emolduraTexto(const Caixa& moldura, const Caixa& texto)
{
    return texto.topo >= moldura.topo - 0.01 && texto.topo + texto.altura <= moldura.topo + moldura.altura + 0.5
           && texto.esquerda >= moldura.esquerda && texto.direita() <= moldura.direita() + 0.01;
}

// "FrmAnexo_VI.xml: cabSALDODISPONIVEL termina 0.2 mm antes de
// fundoUnidade" for each right-aligned text of a band that ends less than
// half a millimetre before the right line of a frame around it.
QStringList encostados(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {arquivo + ": não abriu"};
    QStringList achados;
    QList<Caixa> molduras, textos;
    auto confere = [&] {
        for (const Caixa& m : molduras)
            for (const Caixa& t : textos)
                if (emolduraTexto(m, t) && m.direita() - t.direita() < 0.5)
                    achados << QStringLiteral("%1: %2 termina %3 mm antes de %4")
                                   .arg(arquivo.section('/', -1), t.nome)
                                   .arg(m.direita() - t.direita())
                                   .arg(m.nome);
        molduras.clear();
        textos.clear();
    };
    QXmlStreamReader xml(&f);
    while (!xml.atEnd()) {
        xml.readNext();
        const auto nome = xml.name();
        const bool faixa = nome == QLatin1String("band") || nome == QLatin1String("header")
                           || nome == QLatin1String("footer");
        if (faixa && (xml.isStartElement() || xml.isEndElement())) {
            confere();
        } else if (xml.isStartElement() && nome == QLatin1String("rect")) {
            if (xml.attributes().value("pen") != QLatin1String("0"))
                molduras << caixa(xml.attributes());
        } else if (xml.isStartElement() && xml.attributes().value("align") == QLatin1String("right")) {
            textos << caixa(xml.attributes());
        }
    }
    if (xml.hasError())
        achados << arquivo + ": " + xml.errorString();
    return achados;
}

// Room between the bottom line of the page header's box and the texts of
// the first row, in millimetres: an accent over a capital reaches the top
// of its text's box.
constexpr double kFolgaSobOCabecalho = 0.3;

// One report of a layout file (the file's, or a sub-report's): where its
// page header's lowest line runs (its lower edge) and where the first text
// of the bands that follow the page header begins.
struct Cabecalho {
    double altura = 0;
    std::optional<double> linha;     // in the page header
    std::optional<double> primeiro;  // in the detail and the group headers
};

// "Tabela_I.xml: a primeira linha começa 0.1 mm abaixo da linha do
// cabeçalho" for each report whose first row starts less than the room
// below the lowest line of its page header.
QStringList colados(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {arquivo + ": não abriu"};
    QStringList achados;
    std::vector<Cabecalho> relatorios;
    enum class Faixa { Outra, Cabecalho, Linhas };
    std::vector<Faixa> faixas;
    QXmlStreamReader xml(&f);
    while (!xml.atEnd()) {
        xml.readNext();
        const auto nome = xml.name();
        const QXmlStreamAttributes a = xml.attributes();
        if (nome == QLatin1String("report")) {
            if (xml.isStartElement()) {
                relatorios.emplace_back();
            } else if (xml.isEndElement() && !relatorios.empty()) {
                const Cabecalho& c = relatorios.back();
                if (c.linha && c.primeiro && c.altura + *c.primeiro < *c.linha + kFolgaSobOCabecalho)
                    achados << QStringLiteral("%1: a primeira linha começa %2 mm abaixo da linha do cabeçalho")
                                   .arg(arquivo.section('/', -1))
                                   .arg(c.altura + *c.primeiro - *c.linha);
                relatorios.pop_back();
            }
            continue;
        }
        if (relatorios.empty())
            continue;
        Cabecalho& c = relatorios.back();
        const bool faixa = nome == QLatin1String("band") || nome == QLatin1String("header")
                           || nome == QLatin1String("footer");
        if (faixa && xml.isStartElement()) {
            const QStringView tipo = a.value("kind");
            if (tipo == QLatin1String("pageHeader")) {
                faixas.push_back(Faixa::Cabecalho);
                c.altura = a.value("height").toDouble();
            } else {
                faixas.push_back(tipo == QLatin1String("detail") || nome == QLatin1String("header") ? Faixa::Linhas
                                                                                                    : Faixa::Outra);
            }
        } else if (faixa && xml.isEndElement() && !faixas.empty()) {
            faixas.pop_back();
        } else if (xml.isStartElement() && !faixas.empty()) {
            const double topo = a.value("top").toDouble();
            const double altura = a.value("height").toDouble();
            const double pena = a.hasAttribute("pen") ? a.value("pen").toDouble() : 0.2;
            if (faixas.back() == Faixa::Cabecalho && pena > 0) {
                std::optional<double> y;
                if (nome == QLatin1String("rect"))
                    y = topo + altura;
                else if (nome == QLatin1String("line"))
                    y = altura > a.value("width").toDouble() ? topo + altura : topo;
                if (y)
                    c.linha = std::max(c.linha.value_or(0), *y + pena / 2);
            } else if (faixas.back() == Faixa::Linhas && nome != QLatin1String("line") && nome != QLatin1String("rect")
                       && nome != QLatin1String("region") && nome != QLatin1String("image")
                       && nome != QLatin1String("subreport")) {
                c.primeiro = std::min(c.primeiro.value_or(topo), topo);
            }
        }
    }
    if (xml.hasError())
        achados << arquivo + ": " + xml.errorString();
    return achados;
}

} // namespace

TEST(Molduras, RightAlignedTextsEndBeforeTheFrameAroundThem)
{
    QStringList achados;
    int layouts = 0;
    for (QDirIterator it(":/forms/relatorios", {"*.xml"}); it.hasNext(); ++layouts)
        achados << encostados(it.next());
    EXPECT_GT(layouts, 30);
    EXPECT_TRUE(achados.isEmpty()) << achados.join('\n').toStdString();
}

TEST(Molduras, TheFirstRowStartsBelowThePageHeadersBox)
{
    QStringList achados;
    int layouts = 0;
    for (QDirIterator it(":/forms/relatorios", {"*.xml"}); it.hasNext(); ++layouts)
        achados << colados(it.next());
    EXPECT_GT(layouts, 30);
    EXPECT_TRUE(achados.isEmpty()) << achados.join('\n').toStdString();
}
