#include <gtest/gtest.h>

#include <QStringList>

#include "banco_checker.h"
#include "platform/db.h"
#include "platform/errors.h"

namespace {
const char* const kIsento = "21401757/0001-67";
} // namespace

class VinculoReceita : public BancoChecker {
protected:
    void SetUp() override
    {
        BancoChecker::SetUp();
        pcasp = testsupport::freshPcaspDb(pasta.path());
        ASSERT_FALSE(pcasp.isEmpty());
    }

    void vinculo(const char* uf, const char* exercicio, const char* codre, const char* frg,
                 const char* frc, const char* vingrupo, const char* origem = "N")
    {
        exec(pcasp, QStringLiteral("INSERT INTO TABRECEITA_FONTE (CODRE, EXERCICIO, UF, FONTE_ORIGEM, FRG, FRC, VINGRUPO) "
                                   "VALUES ('%1', '%2', '%3', '%4', %5, %6, '%7')")
                        .arg(QLatin1String(codre), QLatin1String(exercicio), QLatin1String(uf), QLatin1String(origem),
                             frg ? QStringLiteral("'%1'").arg(QLatin1String(frg)) : QStringLiteral("NULL"),
                             frc ? QStringLiteral("'%1'").arg(QLatin1String(frc)) : QStringLiteral("NULL"),
                             QLatin1String(vingrupo)));
    }

    std::unique_ptr<TVerificacoesCadastro> criaComPcasp() { return cria(-1, pcasp); }

    QString pcasp;
};

TEST_F(VinculoReceita, SicomMapBefore2023)
{
    entidade("MG", "2022");
    auto c = criaComPcasp();
    EXPECT_EQ(c->RetornaFoniduso_SICOMMG("48"), "1");
    EXPECT_EQ(c->RetornaFongrupo_SICOMMG("48"), "11");
    EXPECT_EQ(c->RetornaFongrupo_SICOMMG("070"), "00");
    EXPECT_EQ(c->RetornaFongrupo_SICOMMG("93"), "40");
    for (const char* g : {"9", "94", "-1", " "}) {
        EXPECT_EQ(c->RetornaFoniduso_SICOMMG(g), "") << g;
        EXPECT_EQ(c->RetornaFongrupo_SICOMMG(g), "") << g;
    }
    EXPECT_THROW(c->RetornaFongrupo_SICOMMG("4x"), platform::ConversionError);

    exec("UPDATE CADCLI SET MEXER = '2023'");
    EXPECT_EQ(cria(-1, pcasp)->RetornaFongrupo_SICOMMG("48"), "");
}

TEST_F(VinculoReceita, MinasGeraisPrefixesAndTheMend)
{
    entidade("MG", "2022");
    // 1.1.1.8.01.1.1.00: first eight digits; 9.1.1.1.2.50.0.1.00: first ten.
    vinculo("MG", "2022", "1.1.1.8.01.1.1.00", "15", "00", "001");
    vinculo("MG", "2022", "1.1.1.8.01.1.1.10", "15", "40", "002");
    vinculo("MG", "2022", "1.1.1.8.01.1.1.20", "99", "99", "009", "S");
    vinculo("MG", "2021", "1.1.1.8.01.1.1.00", "77", "77", "007");
    vinculo("MG", "2022", "1.1.1.8.01.2.1.00", "88", "88", "008");
    vinculo("MG", "2022", "9.1.1.1.2.50.0.1.00", "16", "00", "003");
    vinculo("MG", "2022", "9.1.1.1.2.50.0.2.00", "17", "00", "004");
    auto c = criaComPcasp();
    EXPECT_TRUE(c->UtilizaVinculoReceitaFonte());
    EXPECT_EQ(c->RetornaFiltroVincReceita("1.1.1.8.01.1.1.00", "frg || frc AS FONTE, codre, exercicio, uf, frg, frc, vingrupo", "FONTE", nullptr),
              "1500, 1540");
    EXPECT_FALSE(c->conexaoPCASP().isOpen());
    EXPECT_EQ(c->RetornaFiltroVincReceita("9.1.1.1.2.50.0.1.00", "frg, codre, exercicio, uf, frc, vingrupo", "FRG", nullptr), "16");

    EXPECT_FALSE(c->ValidaVinculoReceitaFonte("1.1.1.8.01.1.1.00", "15001001", "VINGRUPO", nullptr));
    EXPECT_TRUE(c->ValidaVinculoReceitaFonte("1.1.1.8.01.1.1.00", "002", "VINGRUPO", nullptr));
    EXPECT_TRUE(c->ValidaVinculoReceitaFonte("", "1600", "VINGRUPO", nullptr));
    EXPECT_TRUE(c->ValidaVinculoReceitaFonte("7.7.7.7", "1600", "VINGRUPO", nullptr));   // nothing listed
    EXPECT_EQ(c->MontaFiltroVinculoReceitaFonte("F.VINGRUPO", "1.1.1.8.01.1.1.00", "VINGRUPO", nullptr),
              " AND ((F.VINGRUPO LIKE '001%') OR (F.VINGRUPO LIKE '002%')) ");
    EXPECT_FALSE(c->conexaoPCASP().isOpen());

    // A blank value in the last row: the text ends in ", " and allows
    // nothing more.
    vinculo("MG", "2022", "1.1.1.8.01.1.1.30", "15", "41", " ");
    EXPECT_EQ(c->RetornaFiltroVincReceita("1.1.1.8.01.1.1.00", "vingrupo, codre, exercicio, uf, frg, frc", "VINGRUPO", nullptr),
              "001, 002, ");
    EXPECT_FALSE(c->ValidaVinculoReceitaFonte("1.1.1.8.01.1.1.00", "999", "VINGRUPO", nullptr));
    EXPECT_TRUE(c->ValidaVinculoReceitaFonte("1.1.1.8.01.1.1.00", " 0021", "VINGRUPO", nullptr));
    EXPECT_EQ(c->MontaFiltroVinculoReceitaFonte("V", "1.1.1.8.01.1.1.00", "VINGRUPO", nullptr),
              " AND ((V LIKE '001%') OR (V LIKE '002%')) ");

    // The working query still reads the accounting database.
    platform::Query q(c->conexao());
    q.setSql("SELECT EST FROM CADCLI");
    q.open();
    EXPECT_EQ(q.asString("EST"), "MG");
}

TEST_F(VinculoReceita, GoiasPrefixAndFilters)
{
    entidade("GO", "2023");
    vinculo("GO", "2023", "1.1.1.2.5.9.9.1", "1", "500", "100");
    vinculo("GO", "2023", "1.1.1.2.5.9.9.2", "2", "540", "200");
    vinculo("GO", "2023", "1.1.1.2.6.9.9.2", "2", "600", "200");
    auto c = criaComPcasp();
    EXPECT_TRUE(c->UtilizaVinculoReceitaFonte());
    const QStringList filtros{"FRG=1", "XYZ=5", "FRC= ", "frg=2"};
    EXPECT_EQ(c->RetornaFiltroVincReceita("1.1.1.2.5.9.9.9", "frc, codre, exercicio, uf, frg, vingrupo", "FRC", nullptr), "500, 540");
    EXPECT_EQ(c->RetornaFiltroVincReceita("1.1.1.2.5.9.9.9", "frc, codre, exercicio, uf, frg, vingrupo", "FRC", &filtros), "500");
    // The application group is never checked in GO.
    EXPECT_TRUE(c->ValidaVinculoReceitaFonte("1.1.1.2.50.0.1", "999", " vingrupo ", nullptr));
    EXPECT_EQ(c->MontaFiltroVinculoReceitaFonte("X", "1.1.1.2.50.0.1", "VinGrupo", nullptr), "");
    exec("UPDATE CADCLI SET MEXER = '2024'");
    EXPECT_FALSE(cria(-1, pcasp)->UtilizaVinculoReceitaFonte());
}

TEST_F(VinculoReceita, OnlyTheFundSourceColumnsAreTakenAsTheFieldName)
{
    entidade("MG", "2022");
    vinculo("MG", "2022", "1.1.1.8.01.1.1.00", "15", "00", "001");
    auto c = criaComPcasp();
    for (const char* campo : {"FRG", "frc", "VinGrupo"})
        EXPECT_NO_THROW(c->ValidaVinculoReceitaFonte("1.1.1.8.01.1.1.00", "15", campo, nullptr)) << campo;
    int consultas = 0;
    c->conexaoPCASP().setQueryObserver([&consultas](const QString&, const QVariantMap&) { ++consultas; });
    const char* const recusados[] = {
        "CODRE",
        "VINGRUPO FROM RDB$DATABASE UNION SELECT RDB$RELATION_NAME",
        "FRG, (SELECT COUNT(*) FROM TABRECEITA_FONTE) AS N",
        "VINGRUPO--",
    };
    for (const char* campo : recusados) {
        SCOPED_TRACE(campo);
        for (const bool filtro : {false, true}) {
            try {
                if (filtro)
                    c->MontaFiltroVinculoReceitaFonte("F.FONTE", "1.1.1.8.01.1.1.00", campo, nullptr);
                else
                    c->ValidaVinculoReceitaFonte("1.1.1.8.01.1.1.00", "15", campo, nullptr);
                ADD_FAILURE() << "accepted";
            } catch (const platform::Error& e) {
                EXPECT_EQ(e.message(), QString::fromUtf8("Campo de fonte de recurso inválido: \"%1\". "
                                                         "Os campos aceitos são FRG, FRC e VINGRUPO.")
                                           .arg(QLatin1String(campo)));
            }
        }
    }
    EXPECT_EQ(consultas, 0) << "refused before any query";
}

TEST_F(VinculoReceita, OtherStatesAndTheExemptEntity)
{
    entidade("PE", "2024");
    auto pe = cria();   // the PCASP database does not even exist
    EXPECT_EQ(pe->RetornaFiltroVincReceita("1.1.1.2", "FRG", "FRG", nullptr), "");
    EXPECT_TRUE(pe->ValidaVinculoReceitaFonte("1.1.1.2", "1500", "FRG", nullptr));
    EXPECT_EQ(pe->MontaFiltroVinculoReceitaFonte("F", "1.1.1.2", "FRG", nullptr), "");
    EXPECT_FALSE(pe->UtilizaVinculoReceitaFonte());
    EXPECT_FALSE(pe->conexaoPCASP().isOpen());

    exec(QStringLiteral("UPDATE CADCLI SET EST = 'MG', MEXER = '2017', CGC = '%1'").arg(kIsento));
    auto isento = cria();
    EXPECT_TRUE(isento->Verifica_VuviviVuvirAV());
    EXPECT_FALSE(isento->UtilizaVinculoReceitaFonte());
    EXPECT_EQ(isento->RetornaFiltroVincReceita("1.1.1.2", "FRG", "FRG", nullptr), "");
    EXPECT_TRUE(isento->VALIDA_GRUPO_FR("99"));
    exec("UPDATE CADCLI SET MEXER = '2018'");
    auto depois = cria(-1, pcasp);
    EXPECT_FALSE(depois->Verifica_VuviviVuvirAV());
    EXPECT_TRUE(depois->UtilizaVinculoReceitaFonte());
    EXPECT_FALSE(depois->VALIDA_GRUPO_FR("99"));
}
