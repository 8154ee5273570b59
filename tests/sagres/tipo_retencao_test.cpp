#include <gtest/gtest.h>

#include <QMap>

#include "fixture_despesa.h"
#include "sagres/TipoRetencao.h"

using namespace despesa;

namespace {

// Revenue codes of withholdings as a database writes them, under each
// classification in force since before 2018, and the kind the court files
// give them.
struct CasoRetencao {
    const char* codre;
    const char* tipo;
};
const CasoRetencao kCasosRetencao[] = {
    // Before 2018: the service tax, the income tax withheld.
    {"1113.05.01.00", "1"}, {"1113.05.00.00", "1"}, {"1112.04.31.00", "2"}, {"1112.04.10.00", "2"},
    // From 2018 to 2021: the service tax under 1.1.1.8.02.3.x; the income tax
    // as from 2022.
    {"1118.02.31.00", "1"}, {"1118.02.34.00", "1"},
    // From 2022 on: the service tax under its current code; the income tax
    // from 2018 on.
    {"1114.51.11.00", "1"}, {"1114.51.00.00", "1"}, {"1113.03.11.00", "2"}, {"1113.03.41.00", "2"},
    // Any other withholding.
    {"1118.01.00.00", "5"}, {"1118.01.11.00", "5"}, {"1112.50.01.00", "5"}, {"1114.52.00.00", "5"}, {"1113.01.00.00", "5"},
};

} // namespace

TEST(TipoRetencao, BothClassificationsCodesOfTheServiceAndIncomeTaxes)
{
    for (const CasoRetencao& c : kCasosRetencao)
        EXPECT_EQ(sagres::TipoRetencao(QString::fromLatin1(c.codre)), QLatin1String(c.tipo)) << c.codre;
    EXPECT_EQ(sagres::TipoRetencao(QString()), QLatin1String("5"));
}

// Each code of the table withheld from a payment of a commitment of the
// year (file 20) and from one of a carried-over commitment (file 28), each
// case under commitment number 100 + its index: both files give the
// table's kind.
class TiposRetencaoNosArquivos : public FixtureDespesa {
protected:
    void SetUp() override
    {
        FixtureDespesa::SetUp();
        dotacao(1, 1, "0200301", "04", "122", "0001", "2001", "30", "N", "15000000");
        dotacao(7, 1, "0200301", "04", "122", "0001", "2001", "30", "S", "15000000", "321101");
        int i = 0;
        for (const CasoRetencao& c : kCasosRetencao) {
            const int ficha = 50 + i, ano = 100 + i, resto = 200 + i;
            exec("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE) VALUES (:F, 1, :C)", {{"F", ficha}, {"C", c.codre}});
            empenho({.pkemp = ano, .nempg = 100 + i, .ficha = 1, .codif = 1, .data = "2024-03-01", .valor = 500});
            exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, CODLO_ANT) "
                 "VALUES (:P, :N, 7, 1, '2023-10-05', 500, 'OR', '0200301')",
                 {{"P", resto}, {"N", 100 + i}});
            for (const int pkemp : {ano, resto}) {
                exec("INSERT INTO DESCSUB (ID, PKEMP, NUMSUB, FICHA, VALOR, COMP) VALUES (:ID, :P, '1', :F, 10, 'S')",
                     {{"ID", pkemp}, {"P", pkemp}, {"F", ficha}});
                exec("INSERT INTO RECEIT (NLANC, FICHA, PKEMP, NUMSUB, DTLAN, VAREC) "
                     "VALUES (:L, :F, :P, '1', '2024-03-12', 10)",
                     {{"L", pkemp}, {"F", ficha}, {"P", pkemp}});
            }
            ++i;
        }
        referencia("03");
    }

    // The kind of each record of file `nome`, by its commitment number: the
    // fields at `numero` and `tipo` (offset, width) of the layout.
    QMap<int, QString> tipos(const QString& nome, QPair<int, int> numero, int tipo)
    {
        QMap<int, QString> r;
        for (const QByteArray& linha : arquivo(nome).split('\n'))
            if (linha.size() > tipo + 2)
                r.insert(linha.mid(numero.first, numero.second).toInt(), QString::fromLatin1(linha.mid(tipo, 2)));
        return r;
    }
};

TEST_F(TiposRetencaoNosArquivos, EachCodeGivesItsKindInTheYearsAndTheCarriedOverFiles)
{
    dm->Retencao(erros);
    dm->RetencaoRestos(erros);
    // Marker, year, unit; then the commitment number (7 digits in file 20,
    // 10 in file 28), and the kind after the sub-commitment or payment and
    // the amount.
    const QMap<int, QString> doAno = tipos(QStringLiteral("Retencao.txt"), {20, 7}, 50);
    const QMap<int, QString> dosRestos = tipos(QStringLiteral("RetencaoRestos.txt"), {20, 10}, 53);
    int i = 0;
    for (const CasoRetencao& c : kCasosRetencao) {
        const QString esperado = QStringLiteral("0") + QLatin1String(c.tipo);
        EXPECT_EQ(doAno.value(100 + i), esperado) << "Retencao.txt, " << c.codre;
        EXPECT_EQ(dosRestos.value(100 + i), esperado) << "RetencaoRestos.txt, " << c.codre;
        ++i;
    }
    EXPECT_EQ(doAno.size(), i);
    EXPECT_EQ(dosRestos.size(), i);
}
