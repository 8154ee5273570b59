// File 11 of the monthly set: the initial revenue forecast
// ("PrevisaoReceita.txt") by revenue code and entity; in January also the
// forecast deductions, sent as "915" and the first digits of their code.

#include "sagres/ArquivoSagres.h"
#include "sagres/CampoValor.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uFormatacaoSagres.h"

using namespace sagres;

namespace {

// Builds the forecast statement: the initial budgeted amount of each revenue row, summed by the
// first 11 characters of its level code and by the entity's court unit. Zero forecasts, empty
// level codes and revenue codes beginning with 9510 are left out.
QString consultaPrevisao(TdmGeraArquivoTxt& dm)
{
    // Read once and appended to both halves of the UNION, so the January deductions are limited to
    // the same entities as the forecast.
    const QString filtro = dm.FiltroEmpresa(QStringLiteral("E"));
    QString sql = QStringLiteral(
                      "SELECT SUBSTRING(A.N8 FROM 1 FOR 11) AS CODRE, E.CODAUDESP, "
                      "SUM(COALESCE(A.ORCADA_INICIAL, 0)) AS TOTOR "
                      "FROM RECEITA_NIVEL(:DTINI, :DTFIM) A "
                      "INNER JOIN RECDIS R ON R.FICHA = A.FICHA "
                      "INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA "
                      "WHERE COALESCE(A.N8, '') <> ''")
        + filtro
        + QStringLiteral(" AND COALESCE(A.ORCADA_INICIAL, 0) <> 0 AND SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510' "
                         "GROUP BY 1, 2");
    // Compares the two characters at offsets 4 and 5 of sDtIni with "01", and only then adds the
    // deductions. Their code is "915" followed by the first 11 characters of the deduction code,
    // cast to VARCHAR(15) to match the first half's code column. UNION, unlike UNION ALL, also
    // drops rows that repeat across the halves.
    if (dm.sDtIni.mid(4, 2) == QLatin1String("01"))
        sql += QStringLiteral(
                   " UNION SELECT CAST('915' || SUBSTRING(D.CODRE FROM 1 FOR 11) AS VARCHAR(15)) AS CODRE, "
                   "E.CODAUDESP, SUM(COALESCE(D.VALOR, 0)) AS TOTOR "
                   "FROM RECORC_DEDUCOES D "
                   "INNER JOIN RECDIS R ON R.FICHA = D.FICHA "
                   "INNER JOIN RECTAB T ON T.CODRE = R.CODRE "
                   "INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA "
                   "WHERE R.EXTRA = 'N' AND SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510' AND T.VALIDO = 'S'")
            + filtro + QStringLiteral(" GROUP BY 1, 2");
    return sql;
}

// Four fields per record: Mexer (4), the revenue code reduced to digits and fitted to 11, the
// TOTOR sum (16) and the court unit (6).
const EscritorSagres kPrevisaoReceita = {
    .arquivo = {11, QStringLiteral("PrevisaoReceita.txt")},
    // "Não Exportar Arquivos Iniciais": the file stays empty, the status "1".
    .encerraAntes = [](TdmGeraArquivoTxt& dm) { return dm.camposValidacao.CheckInicialAtivado; },
    .consulta = consultaPrevisao,
    .chave = ChaveDaColuna(QStringLiteral("RECEITA"), "CODRE"),
    .layout = {
        {4, [](ContextoRegistro& r) { return r.dm().Mexer; }},
        {11, [](ContextoRegistro& r) { return ZerosAEsquerdaCorta(SomenteDigitos(r.texto("CODRE")), 11); }},
        {16, [](ContextoRegistro& r) { return CampoValor(ValorColuna(r, "TOTOR")); }},
        {6, [](ContextoRegistro& r) { return NumeroSemPontos(r.texto("CODAUDESP"), 6); }},
    },
};

} // namespace

void TdmGeraArquivoTxt::PrevisaoReceita(platform::ClientDataSet& cdsXML_Erros)
{
    ExecutaEscritor(*this, cdsXML_Erros, kPrevisaoReceita);
}
