#include <gtest/gtest.h>

#include <QStringList>

#include "consulta_contacorrente.h"

#include "platform/errors.h"

// Select lists and keys built from items are compared as item lists (split
// at the commas outside parentheses), so the blanks next to a comma do not
// matter while the items, their order and their letters do.
namespace {

using pcasp::contacorrente::Divide;

const QString kFonteAte2017 = QStringLiteral(" CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo ");
const QString kFonteAte2022 = QStringLiteral(
    "SUBSTRING(LPAD(nullif(CONDIA_TCE.foncodigo, ''), 2, '0') from 2 for 1) || "
    "SUBSTRING(LPAD(nullif(CONDIA_TCE.vingrupo, ''), 3, '0') from 2 for 2)");
const QString kFonte2023 = QStringLiteral(" CONDIA_TCE.fonINDUSO||CONDIA_TCE.fonGRUPO||CONDIA_TCE.foncodigo ");

QString fonteDoAno(int ano)
{
    return ano <= 2022 ? kFonteAte2022 : kFonte2023;
}

QVariant mg(int ano, int tipo, const char* modo, const QVariant& antes = {})
{
    return pcasp::ContaCorrente(pcasp::ContextoContaCorrente{"MG", QString::number(ano), fonteDoAno(ano)}, tipo,
                                QString::fromLatin1(modo), antes);
}

QStringList itensMG(int ano, int tipo, const char* modo)
{
    return Divide(mg(ano, tipo, modo).toString());
}

} // namespace

TEST(ContaCorrenteLinhas, ItemsSplitAndAliasesDrop)
{
    EXPECT_EQ(Divide("A, COALESCE(B, '0,0') AS B ,C"), QStringList({"A", "COALESCE(B, '0,0') AS B", "C"}));
    EXPECT_EQ(Divide(""), QStringList());
    struct Caso {
        const char* item;
        const char* chave;
    };
    const Caso casos[] = {
        {"CONDIA_TCE.TIPO_MOV AS TIPOEMP_RPPS", "CONDIA_TCE.TIPO_MOV"},
        {"COALESCE(CONDIA_TCE.CDACAO, '0000') AS CDACAO", "COALESCE(CONDIA_TCE.CDACAO, '0000')"},
        {"CAST(CONDIA_TCE.X AS VARCHAR(3))", "CAST(CONDIA_TCE.X AS VARCHAR(3))"},   // AS inside parentheses
        {"CONDIA_TCE.UG", "CONDIA_TCE.UG"},
        {"CASE WHEN A THEN 1 END AS X", "CASE WHEN A THEN 1 END"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(pcasp::contacorrente::SemAlias(c.item), QString::fromLatin1(c.chave)) << c.item;
}

TEST(ContaCorrenteMG, AnsweredTypesPerBand)
{
    struct Caso {
        int ano;
        int quantos;
        int ultimo;
    };
    for (const Caso c : {Caso{2020, 19, 28}, Caso{2019, 19, 28}, Caso{2021, 22, 31}, Caso{2022, 22, 31},
                         Caso{2023, 23, 32}, Caso{2030, 23, 32}}) {
        int respondidos = 0;
        for (int tipo = -1; tipo <= 40; ++tipo) {
            const bool responde = mg(c.ano, tipo, "A").isValid();
            respondidos += responde;
            EXPECT_EQ(responde, tipo == 0 || (tipo >= 11 && tipo <= c.ultimo)) << c.ano << " type " << tipo;
            EXPECT_EQ(mg(c.ano, tipo, "S").isValid(), responde) << c.ano << " type " << tipo;
            EXPECT_EQ(mg(c.ano, tipo, "G").isValid(), responde && tipo != 0) << c.ano << " type " << tipo;
            EXPECT_EQ(mg(c.ano, tipo, "TCEG").isValid(), mg(c.ano, tipo, "TCES").isValid());
        }
        EXPECT_EQ(respondidos, c.quantos) << c.ano;
    }
}

TEST(ContaCorrenteMG, ColumnNamesByBand)
{
    struct Caso {
        int ano;
        int tipo;
        QString nomes;   // empty: no answer
    };
    const Caso casos[] = {
        {2024, 5, ""},
        {2020, 29, ""},
        {2021, 29, "UG, BALCO, FONCODIGO, VINGRUPO, ISF"},
        {2023, 29, "UG, BALCO, DIVIDACONSOLIDADA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, ISF"},
        {2022, 32, ""},
        {2023, 33, ""},
        {2020, 20, "UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDACAO, FONCODIGO, "
                   "VINGRUPO, VINCODIGO, FORN_IDENT, FORN_TIPO, ANO_DOC"},
        {2021, 20, "UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDACAO, FONCODIGO, "
                   "VINGRUPO, VINCODIGO, FORN_IDENT, FORN_TIPO, ANO_DOC"},
        {2019, 19, "UG, BALCO, FORN_IDENT, FORN_TIPO"},
        {2023, 32, "UG, BALCO, ISF, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO, CONTA"},
    };
    for (const Caso& c : casos) {
        const QVariant r = mg(c.ano, c.tipo, "A");
        if (c.nomes.isEmpty())
            EXPECT_FALSE(r.isValid()) << c.ano << " type " << c.tipo;
        else
            EXPECT_EQ(r.toStringList(), Divide(c.nomes)) << c.ano << " type " << c.tipo;
    }
}

TEST(ContaCorrenteMG, SelectListsAndKeys)
{
    // Type 20: CDACAO gains NULLIF from 2021.
    EXPECT_EQ(itensMG(2020, 20, "S").at(8), "CONDIA_TCE.CDACAO");
    EXPECT_EQ(itensMG(2021, 20, "S").at(8), "COALESCE(NULLIF(CONDIA_TCE.CDACAO, ''), '0000') AS CDACAO");
    EXPECT_EQ(itensMG(2021, 20, "G").at(8), "COALESCE(NULLIF(CONDIA_TCE.CDACAO, ''), '0000')");
    // Type 15 selects IE, which its names do not carry; type 19 the reverse with FORN_TIPO.
    EXPECT_EQ(itensMG(2023, 15, "S"), QStringList({"CONDIA_TCE.UG", "CONDIA_TCE.BALCO", kIsf + " AS ISF", "CONDIA_TCE.IE"}));
    EXPECT_EQ(itensMG(2023, 15, "G"), QStringList({"CONDIA_TCE.UG", "CONDIA_TCE.BALCO", kIsf, "CONDIA_TCE.IE"}));
    EXPECT_EQ(itensMG(2022, 19, "S"), colunas("UG, BALCO, FORN_IDENT"));
    // Type 30: the alias of TIPO_MOV goes in the key.
    EXPECT_EQ(itensMG(2023, 30, "S").last(), "CONDIA_TCE.TIPO_MOV AS TIPOEMP_RPPS");
    EXPECT_EQ(itensMG(2023, 30, "G").last(), "CONDIA_TCE.TIPO_MOV");
    // The FONRO expression and its key.
    EXPECT_EQ(itensMG(2023, 12, "S").at(6), "COALESCE(CONDIA_TCE.FONRO,0) AS FONRO");
    EXPECT_EQ(itensMG(2023, 12, "G").at(6), "COALESCE(CONDIA_TCE.FONRO,0)");
    // Keys with an order of their own.
    EXPECT_EQ(itensMG(2022, 14, "G"),
              colunas("UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV").mid(0, 8)
                  + QStringList{"COALESCE(CONDIA_TCE.CDACAO, '0000')"}
                  + colunas("VINGRUPO, VINCODIGO, FONCODIGO, NDOC, ANO_DOC"));
    EXPECT_EQ(itensMG(2023, 14, "G").mid(9),
              colunas("VINGRUPO, VINCODIGO, FONINDUSO, FONGRUPO, FONCODIGO")
                  + QStringList{"COALESCE(CONDIA_TCE.FONRO,0)"} + colunas("NDOC, ANO_DOC"));
    EXPECT_EQ(itensMG(2020, 16, "G"), colunas("UG, BALCO") + QStringList{kIsf} + colunas("FONCODIGO, VINCODIGO, VINGRUPO"));
    EXPECT_EQ(itensMG(2024, 16, "G"), colunas("UG, BALCO") + QStringList{kIsf}
                                        + colunas("FONINDUSO, FONGRUPO, FONCODIGO")
                                        + QStringList{"COALESCE(CONDIA_TCE.FONRO,0)"} + colunas("VINCODIGO, VINGRUPO"));
    // Type 0 has a select list but no key and no TCE answer.
    EXPECT_EQ(itensMG(2024, 0, "S"), colunas("UG, BALCO") + QStringList{kIsf + " AS ISF"});
    for (const char* modo : {"G", "TCES", "TCEG"})
        for (const int ano : {2020, 2022, 2023})
            EXPECT_FALSE(mg(ano, 0, modo).isValid()) << modo << ano;
}

TEST(ContaCorrenteMG, SourceItemsFollowTheContextsExpression)
{
    const QStringList tipo11 = QStringList{"CONDIA_TCE.UG", "CONDIA_TCE.BALCO", "CONDIA_TCE.CDCATEC", "TABUNIDADE.CODTCE"}
        + colunas("CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDACAO");
    for (const QString& fonte : {kFonteAte2017, kFonteAte2022, kFonte2023}) {
        const pcasp::ContextoContaCorrente contexto{"MG", "2022", fonte};
        const QString tces = pcasp::ContaCorrente(contexto, 11, "TCES").toString();
        const QString tceg = pcasp::ContaCorrente(contexto, 11, "TCEG").toString();
        // The expression stands unchanged, blanks included.
        EXPECT_TRUE(tces.endsWith(", " + fonte + " AS FONTERECURSO")) << tces.toStdString();
        EXPECT_TRUE(tceg.endsWith(", " + fonte)) << tceg.toStdString();
        EXPECT_EQ(Divide(tces).mid(0, 9), tipo11);
        EXPECT_EQ(Divide(tceg), tipo11 + QStringList{fonte.trimmed()});
        // Type 16 in 2021 and 2022: the source only for financial entries.
        EXPECT_EQ(Divide(pcasp::ContaCorrente(contexto, 16, "TCES").toString()).last(),
                  "CASE WHEN " + kIsf + " = 'F' THEN " + fonte + " ELSE NULL END AS FONTERECURSO");
    }
    // Type 20: the key has ANO_DOC where the select list has TIPORECURSO up
    // to 2022, and nothing in its place from 2023.
    const QStringList tces2022 = itensMG(2022, 20, "TCES");
    EXPECT_TRUE(tces2022.last().startsWith("CASE WHEN ((CONDIA_TCE.ANO_DOC = (SELECT FIRST 1 CADCLI.MEXER FROM CADCLI))"));
    EXPECT_TRUE(tces2022.last().endsWith("ELSE '2'||CONDIA_TCE.ANO_DOC END AS TIPORECURSO"));
    EXPECT_EQ(itensMG(2022, 20, "TCEG").last(), "CONDIA_TCE.ANO_DOC");
    EXPECT_EQ(itensMG(2022, 20, "TCEG").size(), tces2022.size());
    EXPECT_EQ(itensMG(2023, 20, "TCEG").size(), itensMG(2023, 20, "TCES").size() - 1);
    EXPECT_EQ(itensMG(2023, 20, "TCEG").last(), "CONDIA_TCE.ANO_DOC");
    // The amendment of FONRO from 2023.
    EXPECT_EQ(itensMG(2023, 31, "TCES").at(7), "CASE WHEN COALESCE(CONDIA_TCE.FONRO,0) not IN (3110,3120,3210,3220,7000,7001) "
                                             "THEN 0 ELSE COALESCE(CONDIA_TCE.FONRO,0) end AS FONRO");
    EXPECT_EQ(itensMG(2023, 31, "TCES").mid(8, 3), QStringList({"CONDIA_TCE.NUMCONTRATO", "CONDIA_TCE.ano_contrato",
                                                             "CONDIA_TCE.contrato"}));
    // "as S".
    EXPECT_EQ(mg(2023, 25, "TCES"), mg(2023, 25, "S"));
}

TEST(ContaCorrenteMG, ModesAreExactAndTheYearIsAlwaysRead)
{
    const QVariant antes(QStringLiteral("anterior"));
    for (const char* modo : {"a", "s", "g", "tces", "Tceg", "X", ""})
        EXPECT_EQ(mg(2023, 11, modo, antes), antes) << modo;
    // TCES belongs to MG alone.
    EXPECT_EQ(pcasp::ContaCorrente("PE", "2023", 2, "TCES", antes), antes);
    EXPECT_EQ(pcasp::ContaCorrente("DF", "2023", 2, "TCES", antes), antes);
    // The year is converted on every call, also for a type without answer.
    for (const int tipo : {11, 5, -1})
        EXPECT_THROW(pcasp::ContaCorrente("MG", "20x3", tipo, "A", antes), platform::Error) << tipo;
}
