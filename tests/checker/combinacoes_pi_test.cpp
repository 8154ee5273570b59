#include <gtest/gtest.h>

#include <QString>

#include "checker/CombinacoesPI.h"
#include "platform/errors.h"

using namespace checker;

namespace {

const QString kComplemento = QString::fromUtf8(
    "Conforme tabela auxiliar do SAGRES as possíveis combinações corretas para o complemento de fonte ");
const QString kFonte = QString::fromUtf8(
    "Conforme tabela auxiliar do SAGRES as possíveis combinações corretas para a Fonte ");

QString msgComplemento(const QString& fonro, const QString& lista)
{
    return kComplemento + '"' + fonro + QStringLiteral("\" seriam apenas as Fontes \"") + lista + '"';
}

QString msgFonte(const QString& fongrupo, const QString& lista)
{
    return kFonte + '"' + fongrupo + QString::fromUtf8("\" seriam apenas os grupos de código de aplicação \"")
        + lista + '"';
}

} // namespace

// The partners of each row are the numbers its text names.
TEST(CombinacoesPI, EveryRowsPartnersAreTheNumbersOfItsText)
{
    EXPECT_EQ(combinacoesComplementoPI().size(), 28);
    for (const QList<LinhaCombinacao>* tabela : {&combinacoesComplementoPI(), &combinacoesVingrupoPI()}) {
        for (const LinhaCombinacao& linha : *tabela) {
            if (linha.parceiros == Parceiros::Qualquer)
                continue;
            const QList<qint64> numeros = numerosDoTexto(linha.texto);
            ASSERT_FALSE(numeros.isEmpty()) << linha.chaves;
            const ListaCodigos chaves(DefinicaoLista{"x", 0, kValores, linha.chaves});
            const QString mexer = QString::number(std::max(linha.de, 2017));
            const QString chave = QString::number(chaves.valores().front());
            for (qint64 n : numeros) {
                QString msg;
                const bool permitido = tabela == &combinacoesComplementoPI()
                    ? validaComplFonteSagresPI(mexer, QString::number(n), chave, msg)
                    : validaVingrupoSagresPI(mexer, chave, QString::number(n), msg);
                EXPECT_EQ(permitido, linha.parceiros == Parceiros::Lista) << linha.chaves << " " << n;
            }
        }
    }
}

TEST(CombinacoesPI, ComplementMessages)
{
    struct Caso {
        const char* mexer;
        const char* grupo;
        const char* fonro;
        bool ok;
        QString msg;
    };
    const Caso casos[] = {
        {"2020", "410", "1111", true, {}},
        {"2020", "420", "1111", false, msgComplemento("1111", "001, 090, 410, 930, 940, 990")},
        {"2020", "420", "9999", false, msgComplemento("9999", "410,420")},
        {"2020", "500", "9999", true, {}},
        {"2022", "801", "9999", false, msgComplemento("9999", "800 e 801")},
        {"2022", "604", "3111", true, {}},
        {"2022", "605", "3111", false, msgComplemento("3111", "600, 601, 602, 603, 631 ou 659")},
        {"2020", "214", "2100", false, msgComplemento("2100", "")},
        {"2021", "214", "2100", true, {}},
        {"2023", "123", "9999", true, {}},
        {"2023", "123", "0000", true, {}},
        {"2023", "569", "3112", false, msgComplemento("3112", "")},
        {"2022", "569", "3112", true, {}},
        {"2024", "abc", "  ", true, {}},
        {"2021", "1", " ", true, {}},
        {"2024", "705", "9120", true, {}},
        {"2023", "705", "9120", false, msgComplemento("9120", "704")},
        {"2030", "705", "9120", true, {}},
        {"2019", "x", "y", true, {}},
    };
    for (const Caso& c : casos) {
        QString msg = "antes";
        EXPECT_EQ(validaComplFonteSagresPI(c.mexer, c.grupo, c.fonro, msg), c.ok) << c.mexer << " " << c.grupo << " " << c.fonro;
        EXPECT_EQ(msg, c.msg) << c.mexer << " " << c.grupo << " " << c.fonro;
    }
    QString msg;
    EXPECT_THROW(validaComplFonteSagresPI("2023", "1", "11 11", msg), platform::ConversionError);
    EXPECT_THROW(validaComplFonteSagresPI("2023", "x", "1111", msg), platform::ConversionError);
    EXPECT_THROW(validaComplFonteSagresPI("ano", "1", "1111", msg), platform::ConversionError);
}

TEST(CombinacoesPI, ApplicationGroupMessages)
{
    struct Caso {
        const char* mexer;
        const char* grupo;
        const char* vingrupo;
        bool ok;
        QString msg;
    };
    const Caso casos[] = {
        {"2022", "500", "150", false, msgFonte("500", "120, 1501, 200, 215, 220, 300, 315,999")},
        {"2022", "500", "1501", true, {}},
        {"2023", "500", "150", true, {}},
        {"2018", "970", "000", true, {}},
        {"2018", "970", "001", false, msgFonte("970", "000")},
        {"2017", "008", "230", true, {}},
        {"2016", "908", "230", false, msgFonte("908", "200,210,220")},
        {"2022", "869", "qualquer", true, {}},
        {"2023", "804", "999", true, {}},
        {"2024", "804", "999", false, msgFonte("804", "")},
        {"2024", "721", "999", true, {}},
        {"2023", "721", "999", false, msgFonte("721", "")},
        {"2021", "118", "270", true, {}},
        {"2020", "118", "270", false, msgFonte("118", "")},
        {"2020", "1", "110", true, {}},
        {"2024", "0500", " ", false, QStringLiteral("Fonte de recurso \"0500\"") + QString::fromUtf8(" inválido para o SAGRES!")},
        {"2024", " ", "   ", false, QStringLiteral("Fonte de recurso \" \"") + QString::fromUtf8(" inválido para o SAGRES!")},
    };
    for (const Caso& c : casos) {
        QString msg = "antes";
        EXPECT_EQ(validaVingrupoSagresPI(c.mexer, c.grupo, c.vingrupo, msg), c.ok) << c.mexer << " " << c.grupo << " " << c.vingrupo;
        EXPECT_EQ(msg, c.msg) << c.mexer << " " << c.grupo << " " << c.vingrupo;
    }
    QString msg;
    EXPECT_THROW(validaVingrupoSagresPI("2023", " ", "120", msg), platform::ConversionError);
    EXPECT_THROW(validaVingrupoSagresPI("2023", "500", "12x", msg), platform::ConversionError);
}
