#include <gtest/gtest.h>

#include <QStringList>

#include "consulta_contacorrente.h"


// Select lists made by the rule are compared as item lists, quoted ones
// byte for byte.
namespace {

QVariant mt(const char* ano, int tipo, const char* modo)
{
    return pcasp::ContaCorrente(QStringLiteral("MT"), QString::fromLatin1(ano), tipo, QString::fromLatin1(modo),
                                kSemResposta);
}

bool respondeMT(const char* ano, int tipo, const char* modo)
{
    return mt(ano, tipo, modo) != QVariant(kSemResposta);
}

QStringList itensMT(const char* ano, int tipo)
{
    return pcasp::contacorrente::Divide(mt(ano, tipo, "S").toString());
}

} // namespace

TEST(ContaCorrenteMT, AnsweredTypesPerBand)
{
    const QList<int> semResposta = {35, 36, 38, 39, 45, 46, 51, 52, 53, 54, 67};
    for (const char* ano : {"2014", "2016", "2015 ", "02015", "x"}) {
        int n = 0;
        for (int tipo = -2; tipo <= 90; ++tipo) {
            const bool esperado = tipo >= 0 && tipo <= 83 && !semResposta.contains(tipo);
            EXPECT_EQ(respondeMT(ano, tipo, "A"), esperado) << ano << " type " << tipo;
            EXPECT_EQ(respondeMT(ano, tipo, "S"), esperado) << ano << " type " << tipo;
            EXPECT_FALSE(respondeMT(ano, tipo, "G"));
            n += esperado;
        }
        EXPECT_EQ(n, 73);
    }
    for (int tipo = -2; tipo <= 90; ++tipo) {
        EXPECT_EQ(respondeMT("2015", tipo, "A"), tipo >= 0 && tipo <= 27) << tipo;
        EXPECT_EQ(respondeMT("2015", tipo, "S"), tipo >= 0 && tipo <= 27) << tipo;
        EXPECT_FALSE(respondeMT("2015", tipo, "G"));
    }
}

TEST(ContaCorrenteMT, Answers)
{
    EXPECT_FALSE(respondeMT("2015", 28, "A"));
    EXPECT_EQ(mt("2016", 28, "A").toStringList(), QStringList({"UG", "BALCO", "CODDIVIDA_FUNDADA", "PROCESSO"}));
    // Type 66: seventeen elements, one of them two names.
    const QStringList tipo66 = mt("2020", 66, "A").toStringList();
    EXPECT_EQ(tipo66.size(), 17);
    EXPECT_EQ(tipo66.at(9), "FORN_IDENT, CDFUNCAO");
    EXPECT_EQ(tipo66.last(), "TIPO_MSC");
    EXPECT_FALSE(respondeMT("2015", 66, "A"));
    // Type 3: the rule in the other years, quoted in 2015; the same names.
    EXPECT_EQ(itensMT("2016", 3), colunas("UG, BALCO, FORN_TIPO, FORN_IDENT"));
    EXPECT_EQ(mt("2015", 3, "S"), QVariant("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_IDENT"));
    EXPECT_EQ(mt("2015", 3, "A"), mt("2016", 3, "A"));
    for (const char* ano : {"2015", "2016"})
        EXPECT_EQ(itensMT(ano, 0), colunas("UG, BALCO") + QStringList{kIsfComAlias}) << ano;
    EXPECT_EQ(mt("2016", 37, "A").toStringList(), QStringList({"UG", "BALCO"}));
    // CDCATEC carries the subdesdobro, which gives no item of its own.
    EXPECT_EQ(itensMT("2016", 11), colunas("UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV")
                                     + QStringList{kCdcatec} + colunas("FONINDUSO, FONGRUPO, FONCODIGO, FONRO"));
    EXPECT_EQ(itensMT("2015", 11), colunas("UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV")
                                     + QStringList{kCdcatec});
    // Quoted select lists.
    EXPECT_EQ(mt("2016", 47, "S"),
              QVariant("CONDIA_TCE.UG, CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.FONINDUSO, 0) AS FONINDUSO, "
                       "CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, CONDIA_TCE.FONRO "));
    EXPECT_EQ(mt("2016", 82, "S"), mt("2016", 24, "S"));
    EXPECT_EQ(mt("2015", 12, "S"), QVariant("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC, "
                                            "CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO "));
    EXPECT_TRUE(mt("2016", 81, "S").toString().endsWith(
        "CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, '00') AS CDCATEC, CONDIA_TCE.FONINDUSO, "
        "CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, CONDIA_TCE.FONRO, CONDIA_TCE.TIPO_MSC"));
    EXPECT_FALSE(respondeMT("2016", 3, "s"));
}
