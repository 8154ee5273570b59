// Files 34, 43 and 44 of the monthly set: the reversals of liquidations of
// the year's own commitments ("LiquidacaoEstorno.txt"), the liquidations of
// carried-over commitments ("LiquidacaoRestos.txt") and their reversals
// ("LiquidacaoRestosEstorno.txt"). A commitment is carried over when its
// allocation's BALCO begins with "3211"; a null BALCO counts as the year's
// own. Reversed amounts are negated before they are summed, so every amount
// is written positive.

#include "sagres/ArquivoSagres.h"
#include "sagres/CampoEmpenho.h"
#include "sagres/CampoValor.h"
#include "sagres/DescricaoHistorico.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uFormatacaoSagres.h"

using namespace sagres;

namespace {

const QString kNadaInformado = QStringLiteral("NADA INFORMADO");

// ---------------------------------------------------------------- reversals (34 and 44)

// What tells the two reversal files apart.
struct TipoEstorno {
    const char* unidade;     // the budget-unit column
    const char* condicoes;   // the allocation's conditions
    int larguraEmpenho;      // width of the commitment number
};

const TipoEstorno kEstornoDoExercicio = {
    "B.CODLO", " AND (NOT B.BALCO LIKE '3211%' OR B.BALCO IS NULL)  AND (A.VADEM < 0)  AND (B.EXTRA = 'N') ", 7};
const TipoEstorno kEstornoDeRestos = {"D.CODLO_ANT", " AND (B.BALCO LIKE '3211%')  AND (A.VADEM < 0) ", 10};

// One record per commitment, sub-commitment and date: the liquidation
// entries are read once each (a further join of VIEWLIQ would repeat every
// entry once per entry referring to it, multiplying the sums).
QString consultaEstorno(TdmGeraArquivoTxt& dm, const TipoEstorno& tipo)
{
    return QStringLiteral("SELECT DISTINCT ") + QLatin1String(tipo.unidade)
        + QStringLiteral(" AS UNIDADE, D.DATAE AS DTEMP, D.NEMPG, A.NUMSUB, A.DATAE AS DTLIQ, "
                         "SUM(A.VADEM*-1) AS VALOR "
                         "FROM VIEWLIQ A "
                         "INNER JOIN DESPES D ON D.PKEMP = A.PKEMP "
                         "INNER JOIN DESDIS B ON B.FICHA = D.FICHA "
                         "INNER JOIN DESFOR C ON C.CODIF = D.CODIF "
                         "WHERE ")
        + dm.FiltroPeriodo(QStringLiteral("A.DATAE")) + QLatin1String(tipo.condicoes)
        + dm.FiltroEmpresa(QStringLiteral("B")) + QStringLiteral(" GROUP BY 1,2,3,4,5");
}

EscritorSagres escritorEstorno(const DefinicaoArquivo& arquivo, const TipoEstorno& tipo)
{
    const int larguraEmpenho = tipo.larguraEmpenho;
    return {
        .arquivo = arquivo,
        .consulta = [&tipo](TdmGeraArquivoTxt& dm) { return consultaEstorno(dm, tipo); },
        .chave = ChaveEmpenho,
        .layout = {
            {4, [](ContextoRegistro& r) { return CampoAno(r, "DTEMP"); }},
            {10, [](ContextoRegistro& r) { return CampoUnidade(r, "UNIDADE"); }},
            {larguraEmpenho, [larguraEmpenho](ContextoRegistro& r) { return CampoEmpenho(r, larguraEmpenho); }},
            {7, [](ContextoRegistro& r) { return NumeroSemPontos(r.texto("NUMSUB"), 7); }},
            {8, [](ContextoRegistro& r) { return DataDDMMAAAA(r.data("DTLIQ")); }},
            {16, [](ContextoRegistro& r) { return CampoValor(ValorColuna(r, "VALOR")); }},
            {150, [](ContextoRegistro&) { return kNadaInformado; }},
        },
    };
}

// ---------------------------------------------------------------- LiquidacaoRestos.txt (43)

QString consultaLiquidacaoRestos(TdmGeraArquivoTxt& dm)
{
    return QStringLiteral("SELECT EXTRACT(YEAR FROM P.DATAE) AS ANOEMPENHO, P.CODLO_ANT AS UNIDADE, P.NEMPG, "
                          "A.NUMSUB, A.DATAE, A.PRODU, P.FONRO AS VINCODIGO_TCE, SUM(A.VADEM) AS VALOR "
                          "FROM VIEWLIQ A "
                          "INNER JOIN DESPES P ON P.PKEMP = A.PKEMP "
                          "INNER JOIN DESDIS B ON B.FICHA = P.FICHA "
                          "INNER JOIN DESFOR C ON C.CODIF = P.CODIF "
                          "WHERE ")
        + dm.FiltroPeriodo(QStringLiteral("A.DATAE"))
        + QStringLiteral(" AND (B.BALCO LIKE '3211%') AND (A.VADEM > 0) ") + dm.FiltroEmpresa(QStringLiteral("B"))
        + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7");
}

const EscritorSagres kLiquidacaoRestos = {
    .arquivo = {43, QStringLiteral("LiquidacaoRestos.txt")},
    .consulta = consultaLiquidacaoRestos,
    .chave = ChaveEmpenho,
    .layout = {
        {4, [](ContextoRegistro& r) { return r.texto("ANOEMPENHO"); }},
        {10, [](ContextoRegistro& r) { return CampoUnidade(r, "UNIDADE"); }},
        {10, [](ContextoRegistro& r) { return CampoEmpenho(r, 10); }},
        {7, [](ContextoRegistro& r) { return NumeroSemPontos(r.texto("NUMSUB"), 7); }},
        {8, [](ContextoRegistro& r) { return DataDDMMAAAA(r.data("DATAE")); }},
        {16, [](ContextoRegistro& r) { return CampoValor(ValorColuna(r, "VALOR")); }},
        {1, [](ContextoRegistro&) { return QStringLiteral("9"); }},
        {44, [](ContextoRegistro&) { return NumeroSemPontos(QStringLiteral("0"), 44); }},
        {8, [](ContextoRegistro& r) { return TdmGeraArquivoTxt::FonteRecurso6(r.texto("VINCODIGO_TCE")); }},
        {510, [](ContextoRegistro& r) { return DescricaoOuPadrao(r.texto("PRODU"), 510, kNadaInformado); }},
    },
};

} // namespace

void TdmGeraArquivoTxt::LiquidacaoEstorno(platform::ClientDataSet& cdsXML_Erros)
{
    ExecutaEscritor(*this, cdsXML_Erros,
                    escritorEstorno({34, QStringLiteral("LiquidacaoEstorno.txt")}, kEstornoDoExercicio));
}

void TdmGeraArquivoTxt::LiquidacaoRestos(platform::ClientDataSet& cdsXML_Erros)
{
    ExecutaEscritor(*this, cdsXML_Erros, kLiquidacaoRestos);
}

void TdmGeraArquivoTxt::LiquidacaoRestosEstorno(platform::ClientDataSet& cdsXML_Erros)
{
    ExecutaEscritor(*this, cdsXML_Erros,
                    escritorEstorno({44, QStringLiteral("LiquidacaoRestosEstorno.txt")}, kEstornoDeRestos));
}
