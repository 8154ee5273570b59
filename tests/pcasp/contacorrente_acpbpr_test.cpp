#include <gtest/gtest.h>

#include <QStringList>

#include "consulta_contacorrente.h"

#include "platform/errors.h"

// Quoted texts are compared byte for byte, blanks included.
namespace {

// The answer as one text: "A" names joined by "|", kSemResposta when the
// catalogue left the result alone.
QString resposta(const char* uf, const char* ano, int tipo, const char* modo)
{
    const QVariant antes(kSemResposta);
    const QVariant r = pcasp::ContaCorrente(QString::fromLatin1(uf), QString::fromLatin1(ano), tipo,
                                            QString::fromLatin1(modo), antes);
    return r.typeId() == QMetaType::QStringList ? r.toStringList().join(QLatin1Char('|')) : r.toString();
}

struct Caso {
    const char* uf;
    const char* ano;
    int tipo;
    const char* modo;
    QString esperado;
};

} // namespace

TEST(ContaCorrenteACPBPR, Answers)
{
    const Caso casos[] = {
        // AC: the empty text is an answer; the key is the select list.
        {"AC", "2024", 0, "S", ""},
        {"AC", "2024", 0, "G", ""},
        {"AC", "2024", 0, "A", "UG|BALCO"},
        {"AC", "x", 1, "G", "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT"},
        {"AC", "2024", 7, "S",
         "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC, CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, "
         "CONDIA_TCE.CDSUBFUNCAO,CONDIA_TCE.CDPROGRAMA,CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDCATEC, "
         "CONDIA_TCE.FONGRUPO, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO "},
        {"AC", "2024", 9, "A", "UG|BALCO|CONTRATO|ANO_CONTRATO"},
        {"AC", "2024", 10, "A", kSemResposta},
        {"AC", "2024", 3, "g", kSemResposta},
        // PR: keys for types 0 and 3 only.
        {"PR", "2024", 0, "A", "UG|BALCO|ISF"},
        {"PR", "2024", 0, "G",
         "CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, "
         "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"},
        {"PR", "2024", 3, "G",
         "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.VINGRUPO, "
         "CONDIA_TCE.VINCODIGO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"},
        {"PR", "2024", 2, "G", kSemResposta},
        {"PR", "2024", 1, "A", kSemResposta},
        {"PR", "2024", 4, "S", kSemResposta},
        {"PR", "x", 14, "S",
         "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.UO,CONDIA_TCE.UE,CONDIA_TCE.DATA_XML,CONDIA_TCE.ANO_DOC,"
         "CONDIA_TCE.NDOC "},
        {"PR", "2024", 0, "g", kSemResposta},
        // PB: keys by band.
        {"PB", "2016", 4, "G", "REPLACE(CONDIA_TCE.CODRE,'.','') "},
        {"PB", "2021", 4, "A", "UG|BALCO|CODRE|VINCODIGO_TCE"},
        {"PB", "2022", 4, "A", "UG|BALCO|CODRE|FONCODIGO"},
        {"PB", "2022", 4, "S", "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODRE, CONDIA_TCE.FONCODIGO"},
        {"PB", "2021", 3, "G", "COALESCE(VINCODIGO.VINCODIGO_TCE, '00')"},
        {"PB", "2022", 3, "G", "CONDIA_TCE.FONCODIGO"},
        {"PB", "2022", 3, "A", "UG|BALCO|VINGRUPO|VINCODIGO"},
        {"PB", "2010", 0, "G", "'Sem conta corrente'"},
        {"PB", "2030", 0, "G", "'Sem conta corrente'"},
        {"PB", "2016", 5, "G",
         "RIGHT('0000000000000'||CONDIA_TCE.CONTA,13)||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) "},
        {"PB", "2017", 5, "G",
         "DESCON.BANCO||RIGHT('000000'||replace(DESCON.AGENCIA, '-', ''),6)||RIGHT('0000000000000'||"
         "replace(CONDIA_TCE.CONTA, '-', ''),13)||CASE DESCON_DETALHE.BALCO_TCE WHEN '111115000' THEN 2 WHEN "
         "'111115001' THEN 3 WHEN '111115002' THEN 4 WHEN '111115003' THEN 5 WHEN '111115004' THEN 6 WHEN "
         "'111115099' THEN 7 ELSE 1 END|| COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) "},
        {"PB", "2017", 6, "G",
         "REPLACE(COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),'XXXXX')||RIGHT('00'||CONDIA_TCE.CDFUNCAO,2)||"
         "RIGHT('000'||CONDIA_TCE.CDSUBFUNCAO,3)||RIGHT('0000'||CONDIA_TCE.CDPROGRAMA,4)||"
         "RIGHT('0000'||CONDIA_TCE.CDPROJATIV,4)||LEFT(CONDIA_TCE.CDCATEC,9),'.','')||VINCODIGO.VINCODIGO_TCE"},
        {"PB", "x", 2, "A", "UG|BALCO|CODLO|NDOC|ANO_DOC"},
        {"PB", "x", 8, "S",
         "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODLO, CONDIA_TCE.ANO_DOC, CONDIA_TCE.NDOC, CONDIA_TCE.NUMLIQ,"
         "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF "},
        {"PB", "x", 10, "G", "CONDIA_TCE.EXERC_COMPET||CONDIA_TCE.CDPROGRAMA||CONDIA_TCE.CDPROJATIV "},
        {"PB", "x", 3, "S", "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO "},
        {"PB", "2024", 11, "A", kSemResposta},
        {"PB", "2024", 1, "g", kSemResposta},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(resposta(c.uf, c.ano, c.tipo, c.modo), c.esperado) << c.uf << " " << c.ano << " " << c.tipo << c.modo;
    // The long PB key of revenue from 2017, beginning and end.
    const QString chave = resposta("PB", "2017", 4, "G");
    EXPECT_TRUE(chave.startsWith("case  when CONDIA_TCE.CODRE like '95%' then (select first 1  "));
    EXPECT_TRUE(chave.endsWith("'.', ''))) end || VINCODIGO.VINCODIGO_TCE || VINCODIGO.VINCODIGO_TCE"));
}

TEST(ContaCorrenteACPBPR, AnsweredTypes)
{
    EXPECT_EQ(respondidos("AC", "2024", "A"), 10);
    EXPECT_EQ(respondidos("AC", "2024", "G"), 10);
    EXPECT_EQ(respondidos("PR", "2024", "S"), 6);
    EXPECT_EQ(respondidos("PR", "2024", "G"), 2);
    for (const char* ano : {"2016", "2017", "2021", "2022"})
        for (const char* modo : {"A", "S", "G"})
            EXPECT_EQ(respondidos("PB", ano, modo), 11) << ano << modo;
}

TEST(ContaCorrenteACPBPR, PBReadsTheYearOnlyWhereItsAnswerDependsOnIt)
{
    const struct {
        int tipo;
        const char* modo;
    } comAno[] = {{3, "G"}, {4, "A"}, {4, "S"}, {4, "G"}, {5, "G"}, {6, "G"}};
    for (const auto& c : comAno)
        EXPECT_THROW(resposta("PB", "dois mil", c.tipo, c.modo), platform::Error) << c.tipo << c.modo;
    // AC and PR never read it.
    EXPECT_NO_THROW(resposta("AC", "", 4, "G"));
    EXPECT_NO_THROW(resposta("PR", "", 3, "G"));
}
