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

// A coordinate that cannot be read is never inside, on either axis.
TEST_F(Coordenadas, ANonNumberShowsTheErrorAndIsNotInside)
{
    entidade("PE", "2024");
    auto c = cria();
    const struct {
        bool longitude;
        const char* valor;
        const char* mensagem;
    } casos[] = {
        {false, "1 OR 1=1", "Erro ao verificar se a latitude esta dentro do intervalo permitido! \r"},
        {false, "19,9x", "Erro ao verificar se a latitude esta dentro do intervalo permitido! \r"},
        {true, "abc", "Erro ao verificar se a longitude esta dentro do intervalo permitido! \r"},
        {true, "44;1", "Erro ao verificar se a longitude esta dentro do intervalo permitido! \r"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.valor);
        caixas.boxes.clear();
        const QString valor = QString::fromUtf8(caso.valor);
        EXPECT_FALSE(caso.longitude ? c->LongitudePermitida("3106200", valor) : c->LatitudePermitida("3106200", valor));
        ASSERT_EQ(caixas.boxes.size(), 1);
        EXPECT_EQ(caixas.boxes[0].text, QString::fromUtf8(caso.mensagem) + QString::fromUtf8("'%1' não é um número válido").arg(valor));
        EXPECT_EQ(caixas.boxes[0].icon, platform::ui::Icon::Error);
    }

    // A code with a quote is a value, not SQL.
    caixas.boxes.clear();
    EXPECT_EQ(c->GetIntervaloLatitude("1'--"), "");
    EXPECT_FALSE(c->LatitudePermitida("1' OR '", "19.9"));
    EXPECT_TRUE(caixas.boxes.isEmpty());
}

// An IBGE code longer than the table's seven characters is refused in
// Portuguese before any query; every operation gives its failure answer.
TEST_F(Coordenadas, ACodeTooLongIsRefusedBeforeTheQuery)
{
    entidade("PE", "2024");
    auto c = cria();
    const QString longo = QStringLiteral(" 31062001 ");
    EXPECT_EQ(c->GetIntervaloLatitude(longo), "");
    EXPECT_EQ(c->GetIntervaloLongitude(longo), "");
    EXPECT_FALSE(c->LatitudePermitida(longo, "19.9"));
    EXPECT_FALSE(c->LongitudePermitida(longo, "44"));
    const QString recusa = QString::fromUtf8("Código IBGE do município inválido: '31062001' tem mais de 7 caracteres");
    EXPECT_EQ(caixas.texts(),
              (QStringList{QStringLiteral("Erro ao buscar intervalo de latitude! \r") + recusa,
                           QStringLiteral("Erro ao buscar intervalo de longitude! \r") + recusa,
                           QStringLiteral("Erro ao verificar se a latitude esta dentro do intervalo permitido! \r") + recusa,
                           QStringLiteral("Erro ao verificar se a longitude esta dentro do intervalo permitido! \r") + recusa}));
    EXPECT_EQ(TVerificacoesCadastro::RecusaCodigoIbge(longo), recusa);
    EXPECT_EQ(TVerificacoesCadastro::RecusaCodigoIbge(QStringLiteral(" 3106200 ")), "");
}

TEST_F(Coordenadas, ADatabaseErrorGivesTheFallbacks)
{
    entidade("PE", "2024");
    {
        testsupport::OpenDb dono(banco, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        dono.exec(QStringLiteral("DROP TABLE TABMUNICIPIO"));
    }
    auto c = cria();
    EXPECT_EQ(c->GetIntervaloLatitude("3106200"), "");
    EXPECT_EQ(c->GetIntervaloLongitude("3106200"), "");
    EXPECT_FALSE(c->LatitudePermitida("3106200", "1"));
    EXPECT_FALSE(c->LongitudePermitida("3106200", "1"));
    const QStringList textos = caixas.texts();
    ASSERT_EQ(textos.size(), 4);
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("Erro ao buscar intervalo de latitude! \r")));
    EXPECT_TRUE(textos[1].startsWith(QStringLiteral("Erro ao buscar intervalo de longitude! \r")));
    EXPECT_TRUE(textos[3].startsWith(QStringLiteral("Erro ao verificar se a longitude esta dentro do intervalo permitido! \r")));
}
