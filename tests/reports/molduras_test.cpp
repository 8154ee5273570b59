// The built-in layouts: a text aligned right inside a framed box ends
// before the frame's right line (column heads such as "Saldo Disponível"
// once touched it).

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QXmlStreamReader>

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
