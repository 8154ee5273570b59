#include <gtest/gtest.h>

#include "banco_checker.h"
#include "platform/db.h"
#include "platform/format.h"
#include "platform/ui/messagebox.h"

class Coordenadas : public BancoChecker {
protected:
    void SetUp() override
    {
        BancoChecker::SetUp();
        testsupport::pinBrazilianFormat();
        exec("INSERT INTO TABMUNICIPIO (CODIGO, LATITUDE_MINIMA, LATITUDE_MAXIMA, LONGITUDE_MINIMA, LONGITUDE_MAXIMA) "
             "VALUES ('3106200', 19.5, 20.1, 43.8, 44.1)");
    }
    platform::ui::RecordingSink caixas;
};

TEST_F(Coordenadas, MinasGeraisNegatesTheStoredRanges)
{
    entidade("MG", "2024");
    auto c = cria();
    EXPECT_EQ(c->GetIntervaloLatitude(" 3106200 "), "Latitude entre: -20,1 e -19,5");
    EXPECT_EQ(c->GetIntervaloLongitude("3106200"), "Longitude entre: -44,1 e -43,8");
    EXPECT_TRUE(c->LatitudePermitida("3106200", "-19,9"));
    EXPECT_TRUE(c->LatitudePermitida("3106200", "-19.5"));   // bounds are inside
    EXPECT_TRUE(c->LatitudePermitida("3106200", "-20.1"));
    EXPECT_FALSE(c->LatitudePermitida("3106200", "19.9"));
    EXPECT_TRUE(c->LongitudePermitida("3106200", " -44 "));
    EXPECT_TRUE(caixas.boxes.isEmpty());
}

TEST_F(Coordenadas, OtherStatesReadTheRangesAsStored)
{
    entidade("PE", "2024");
    auto c = cria();
    EXPECT_EQ(c->GetIntervaloLatitude("3106200"), "Latitude entre: 19,5 e 20,1");
    EXPECT_TRUE(c->LatitudePermitida("3106200", "19,9"));
    EXPECT_FALSE(c->LatitudePermitida("3106200", "-19,9"));
    EXPECT_FALSE(c->LatitudePermitida("3106200", "20.11"));

    // Unknown code, blank code, blank coordinate.
    EXPECT_EQ(c->GetIntervaloLatitude("9999999"), "");
    EXPECT_FALSE(c->LatitudePermitida("9999999", "19.9"));
    EXPECT_FALSE(c->LongitudePermitida("9999999", "44"));
    EXPECT_EQ(c->GetIntervaloLongitude("  "), "");
    EXPECT_TRUE(c->LatitudePermitida(" ", "19.9"));
    EXPECT_TRUE(c->LongitudePermitida("3106200", " "));
    EXPECT_TRUE(caixas.boxes.isEmpty());

    // The working query still serves the other operations.
    EXPECT_EQ(c->RetornaParametroConfig("CONTAS", "CONTROLE_EXTRA"), "");
}

TEST_F(Coordenadas, ANonNumberShowsTheErrorAndNeverReachesTheQuery)
{
    entidade("PE", "2024");
    auto c = cria();
    EXPECT_FALSE(c->LatitudePermitida("3106200", "1 OR 1=1"));
    EXPECT_TRUE(c->LongitudePermitida("3106200", "abc"));
    ASSERT_EQ(caixas.boxes.size(), 2);
    EXPECT_EQ(caixas.boxes[0].text,
              QStringLiteral("Erro ao verificar se a latitude esta dentro do intervalo permitido! \r"
                             "'1 OR 1=1' não é um número válido"));
    EXPECT_EQ(caixas.boxes[0].icon, platform::ui::Icon::Error);
    EXPECT_TRUE(caixas.boxes[1].text.startsWith(
        QStringLiteral("Erro ao verificar se a longitude esta dentro do intervalo permitido! \r")));

    // A code with a quote is a value, not SQL.
    EXPECT_EQ(c->GetIntervaloLatitude("1'--"), "");
    EXPECT_FALSE(c->LatitudePermitida("1' OR '", "19.9"));
    EXPECT_EQ(caixas.boxes.size(), 2);
}

TEST_F(Coordenadas, ADatabaseErrorGivesTheFallbacks)
{
    entidade("PE", "2024");
    auto c = cria();
    // A code longer than the column makes the database refuse the query.
    const QString longo = QStringLiteral("31062001");
    EXPECT_EQ(c->GetIntervaloLatitude(longo), "");
    EXPECT_EQ(c->GetIntervaloLongitude(longo), "");
    EXPECT_FALSE(c->LatitudePermitida(longo, "1"));
    EXPECT_TRUE(c->LongitudePermitida(longo, "1"));
    const QStringList textos = caixas.texts();
    ASSERT_EQ(textos.size(), 4);
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("Erro ao buscar intervalo de latitude! \r")));
    EXPECT_TRUE(textos[1].startsWith(QStringLiteral("Erro ao buscar intervalo de longitude! \r")));
}
