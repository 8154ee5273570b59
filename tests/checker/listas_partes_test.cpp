#include <gtest/gtest.h>

#include <QSet>
#include <QString>
#include <QStringList>

#include <stdexcept>

#include "checker/FonteStn.h"
#include "checker/ListasPartes.h"
#include "checker/ListasStn.h"
#include "checker/MapaSicom.h"
#include "checker/ValidaPartes.h"
#include "core/uFuncoes.h"
#include "platform/errors.h"

using namespace checker;

namespace {

void confereQuantidades(const TabelaListas& tabela)
{
    for (const DefinicaoLista& d : tabela.definicoes()) {
        const ListaCodigos& lista = tabela.lista(QString::fromUtf8(d.nome));
        EXPECT_EQ(lista.quantidade(), d.quantidade) << d.nome;
        for (const ListaCodigos::Grupo& g : lista.grupos()) {
            if (g.paresDeclarados >= 0) {
                EXPECT_EQ(g.paresContados, g.paresDeclarados) << d.nome;
            }
        }
    }
}

} // namespace

TEST(ListasPartes, EveryListHasItsCountAndEveryRuleFindsItsList)
{
    confereQuantidades(listasPartes());
    confereQuantidades(listasStn());
    for (const QString& nome : nomesListasPartesUsadas())
        EXPECT_NO_THROW(listasPartes().lista(nome)) << nome.toStdString();
}

TEST(ListasPartes, WrittenFromAnotherList)
{
    const ListaCodigos& s24 = listasPartes().lista("S24");
    const ListaCodigos& ce2023 = listasPartes().lista("GRUPO CE 2023");
    for (qint64 v : {711, 720, 721, 898})
        EXPECT_FALSE(ce2023.contem(v)) << v;
    for (qint64 v : s24.valores()) {
        if (v != 711 && v != 720 && v != 721 && v != 898) {
            EXPECT_TRUE(ce2023.contem(v)) << v;
        }
    }
    EXPECT_TRUE(listasPartes().lista("CODIGO TO 2022 and later").contem(9013));
    EXPECT_TRUE(listasPartes().lista("CODIGO MS 2023").contem(7350));
    // "without" then "with": 118-119 come back in 2021 with 129.
    EXPECT_TRUE(listasPartes().lista("GRUPO PI 2021").contem(118));
    EXPECT_FALSE(listasPartes().lista("GRUPO PI 2020").contem(118));
    EXPECT_THROW(ListaCodigos(DefinicaoLista{"x", 0, kValores, "S24 without 1"}), std::logic_error);
    EXPECT_THROW(listasPartes().lista("S25"), std::logic_error);
}

TEST(MapaSicom, CoversEveryGroupOnce)
{
    EXPECT_EQ(mapaSicom().size(), 17);
    QList<int> vezes(94, 0);
    int fora = 0;
    for (const LinhaSicom& linha : mapaSicom())
        for (qint64 g : gruposSicom(linha).valores()) {
            if (g >= 0 && g <= 93)
                ++vezes[int(g)];
            else
                ++fora;
        }
    EXPECT_EQ(fora, 0);
    for (int g = 0; g <= 93; ++g)
        EXPECT_EQ(vezes[g], 1) << g;
}

// Each exercise accepts exactly the codes its list text names.
TEST(FonteStn, AcceptedSetIsTheListText)
{
    for (int ano = 2019; ano <= 2026; ++ano) {
        const QString mexer = QString::number(ano);
        const QStringList codigos = retornaListaFonteStn(mexer).split(QStringLiteral(", "));
        QSet<qint64> doTexto;
        for (const QString& c : codigos) {
            ASSERT_TRUE(c.startsWith('\'') && c.endsWith('\'')) << c.toStdString();
            doTexto.insert(SomenteDigitos(c).toLongLong());
        }
        const ListaCodigos* lista = codigosStn(ano);
        ASSERT_NE(lista, nullptr);
        EXPECT_EQ(doTexto.size(), lista->quantidade()) << ano;
        EXPECT_EQ(codigos.size(), lista->quantidade()) << ano;
        for (qint64 v : lista->valores()) {
            EXPECT_TRUE(doTexto.contains(v)) << ano << " " << v;
            EXPECT_TRUE(validaFonteStn(mexer, QString::number(v))) << ano << " " << v;
        }
    }
    const QString t2020 = retornaListaFonteStn("2020");
    EXPECT_TRUE(t2020.contains("'1.214.2100'"));
    EXPECT_TRUE(t2020.contains("'2.560.0000'"));
    EXPECT_TRUE(retornaListaFonteStn("2022").contains("'9.500'"));
    EXPECT_EQ(retornaListaFonteStn("2018"), "");
}

TEST(FonteStn, CodesAndComplementsByYear)
{
    struct Caso {
        const char* mexer;
        const char* f;
        bool codigo;
    };
    const Caso codigos[] = {
        {"2019", "1.001.0000", true}, {"2019", "10010000", true}, {"2019", "01.001.0000", true},
        {"2019", "1.001", false}, {"2019", "1.410.0111", true}, {"2020", "1.410.0111", false},
        {"2020", "1.410.0000", true}, {"2019", "1.214.2100", false}, {"2020", "1.214.2100", true},
        {"2021", "2.214.2100", true}, {"2019", "2.420.0391", true}, {"2019", "2.410.0391", false},
        {"2021", "1.129.0060", true}, {"2020", "1.129.0060", false},
        {"2022", "1.500", true}, {"2022", "2.500", true}, {"2022", "9.500", true},
        {"2022", "1.500.0000", false}, {"2022", "9.502", false}, {"2023", "9.502", true},
        {"2023", "1.720", false}, {"2024", "1.720", true}, {"2030", "1.720", true},
        {"2018", "", true}, {"2018", "letras", true}, {"2019", "", false}, {"2024", "abc", false},
    };
    for (const Caso& c : codigos)
        EXPECT_EQ(validaFonteStn(c.mexer, c.f), c.codigo) << c.mexer << " " << c.f;

    const Caso complementos[] = {
        {"2023", "3210", true}, {"2022", "3210", false}, {"2030", "3220", true},
        {"2022", "1001", true}, {"2021", "1001", false}, {"2020", "1.111", true},
        {"2020", "0000", false}, {"2024", "", false}, {"2019", "qualquer", true},
    };
    for (const Caso& c : complementos)
        EXPECT_EQ(validaComplFonteStn(c.mexer, c.f), c.codigo) << c.mexer << " " << c.f;

    EXPECT_THROW(validaFonteStn("2024", "12345678901"), platform::ConversionError);
    EXPECT_THROW(validaFonteStn("2024", "2147483648"), platform::ConversionError);
    EXPECT_THROW(validaFonteStn("ano", "1.500"), platform::ConversionError);
    EXPECT_THROW(retornaListaFonteStn("ano"), platform::ConversionError);
    EXPECT_NO_THROW(validaFonteStn("2018", "12345678901"));
}
