/*
 * Builds the rows of the yearly expense spreadsheet from a per-event commitment statement. abre
 * runs the statement for the period into QSITUACAO and returns its row count. Each proxima call
 * turns the next row into twenty-five cells in titulos order, and fecha drops the rows. The
 * m_atual cursor is shared by these calls and rewound by GERAR_PLANILHA and fecha. The withholding
 * on each sub-commitment is summed inside the statement and split by the flags of the discount
 * accounts. Q_FICHA_INSS gets the four flags and the account query but is not read on the row
 * path.
 */
#include "reports/uDm_Anexo_anuais_III.h"

#include "sagres/TipoRetencao.h"


// Starts null and is not set anywhere in this file.
Tdm_Anexo_anuais_III* dm_Anexo_anuais_III = nullptr;

namespace {

// The withholding accounts: the extra-budgetary ones and those of the codes
// of the service tax and the income tax withheld, in both classifications
// (sagres/TipoRetencao.h).
QString fichasAnuaisIII()
{
    // Appends the withholding-code predicate after an OR, so an account is taken when it is
    // extra-budgetary or has one of those codes; the result is ordered by account.
    return QStringLiteral("SELECT DISTINCT RECDIS.PREV, RECDIS.INSS, recdis.issqn, recdis.irrf, RECDIS.FICHA,RECTAB.NOMRE "
                          "FROM RECDIS \r\n"
                          "INNER JOIN RECTAB ON RECDIS.CODRE=RECTAB.CODRE\r\n"
                          "INNER JOIN DESCSUB ON DESCSUB.FICHA=RECDIS.FICHA\r\n"
                          "WHERE RECDIS.EXTRA='S' or ")
        + sagres::SqlCodigoDeRetencao(QStringLiteral("rectab.codre"))
        + QStringLiteral("\r\nORDER BY RECDIS.FICHA");
}

// The sum of the commitment's discounts (same sub-commitment) whose account
// meets the condition.
#define DESCONTOS(condicao)                                                                                   \
    "(select COALESCE(sum(y.valor),0) from descsub y inner join recdis r on r.ficha = y.ficha where y.pkemp = " \
    "c.pkemp AND Y.NUMSUB = C.NUMSUB and " condicao ")"

// The event statement; the period is bound (:DTINI, :DTFIM).
const char kSituacaoAnuaisIII[] =
    "select C.NEMPG, C.NUMSUB, CASE WHEN C.LANC='EMPENHO' THEN C.DATAE ELSE NULL END AS DATAE, "
    "case WHEN c.lanc='LIQUIDACAO' then c.datae else null end as DTLIQ, "
    "case WHEN c.lanc='PAGAMENTO' then c.datae else null end as DTPAG, "
    "case WHEN c.lanc='ANULAÇÃO' then c.datae else null end as DTANULA, "
    "case WHEN c.lanc<>'EMPENHO' and c.tpem <> 'OR' then 'S' WHEN C.TPEM='OR' THEN 'O' WHEN C.TPEM='GL' THEN 'G' "
    "WHEN C.TPEM='ES' THEN 'E' ELSE C.TPEM END AS TPEM , DF.NOME, DF.INSMF, DF.ENDER,  df.numero, df.bairro, "
    "df.COMPL, df.CEP,  df.CEPCI, df.UF, CASE WHEN C.LANC='EMPENHO' THEN CAST(SUBSTRING((SELECT FIRST 1 D.PRODU "
    "FROM DESPES D WHERE D.PKEMP=C.PKEMP) FROM 1 FOR 255) AS VARCHAR(255)) WHEN C.LANC='ANULAÇÃO' THEN "
    "CAST(SUBSTRING((SELECT FIRST 1 D.PRODU FROM DESPES D WHERE D.PKEMP=C.PKEMP) FROM 1 FOR 255) AS VARCHAR(255)) "
    "WHEN C.LANC='LIQUIDACAO' THEN CAST(SUBSTRING((SELECT FIRST 1 V.PRODU FROM VIEWLIQ V WHERE V.PKEMP=C.PKEMP) "
    "FROM 1 FOR 255) AS VARCHAR(255)) WHEN C.LANC='PAGAMENTO' THEN CAST(SUBSTRING((SELECT FIRST 1 O.PRODU FROM "
    "ORDPAG O WHERE O.ORDPG IN (SELECT FIRST 1 S.ORDPG FROM SUBORD S WHERE C.PKEMP=S.PKEMP)) FROM 1 FOR 255) AS "
    "VARCHAR (255)) ELSE NULL END AS PRODU , DD.codlo, dd.CFPRO, DD.CATEC, CASE WHEN C.LANC='EMPENHO' THEN "
    "C.VADEM ELSE NULL END AS VADEM, VALIQ, CASE WHEN C.LANC ='PAGAMENTO' THEN C.VAPAG ELSE NULL END AS VAPAG, "
    "case WHEN c.lanc='ANULAÇÃO' then c.VADEM else null end as VANULA, "
    DESCONTOS("r.IRRF = 'S' ") "  AS VLR_IRRF, "
    DESCONTOS("r.ISSQN = 'S'") "  AS VLR_ISSQN, "
    DESCONTOS("r.INSS = 'S' ") "  AS VLR_INSS, "
    DESCONTOS("r.PREV = 'S' ") "  AS VLR_PREV, "
    DESCONTOS("( (r.PREV <> 'S' or (r.PREV IS null)) and (r.INSS <> 'S' or (r.INSS IS null)) and (r.ISSQN <> 'S' "
              "or (r.ISSQN IS null)) and (r.IRRF <> 'S' or (r.IRRF IS null))    )   ") "  AS VLR_OUTROS, "
    "CASE WHEN C.LANC='PAGAMENTO' THEN C.VAPAG - (SELECT COALESCE(SUM(Z.VALOR),0) FROM DESCSUB Z WHERE Z.PKEMP = "
    "C.PKEMP AND Z.NUMSUB = C.NUMSUB AND  Z.COMP = 'S') ELSE NULL END AS VLR_LIQPG , dd.empresa "
    "FROM CALCULA_SITUACAO(:DTFIM) C LEFT JOIN DESFOR DF ON (C.CODIF=DF.CODIF) LEFT JOIN DESPES DP ON "
    "(C.PKEMP=DP.PKEMP) LEFT JOIN DESDIS DD ON (C.FICHA=DD.FICHA) where DP.DATAE >= :DTINI and c.tpem<>'EX' "
    "order by dd.empresa, c.NEMPG, c.ficha, C.NUMSUB, c.tpem, c.CODIF, c.datae ";

#undef DESCONTOS

// Headers in cell order. proxima pushes exactly these twenty-five cells in the same sequence, so
// both must change together.
const char* const kTitulosAnuaisIII[] = {
    "EMPENHO", "SUBEMPENHO", "DATA_EMPENHO", "DATA_LIQUIDACAO", "DATA_PAGTO", "DATA_ANULADO", "TIPO_EMPENHO",
    "FORNECEDOR_NOME", "CNPJ/CPF", "FORNECEDOR_ENDERECO", "HISTORICO", "CODIGO_LOCAL", "FUNCIONAL_PROGRAMATICA",
    "CATEGORIA_ECONOMICA", "VALOR_EMPENHO", "VALOR_LIQUIDADO", "VALOR_PAGTO", "VALOR_ANULADO", "IRRF", "ISSQN",
    "INSS", "RPPS", "OUTROS", "VALOR_LIQ_PAGO", "ENTIDADE"};
// The statement fills only the date of the row's own event (LANC) and leaves the other three null,
// so each row shows a single date.
const char* const kDatas[] = {"DATAE", "DTLIQ", "DTPAG", "DTANULA"};
// The address parts are joined with ", ". An empty part still keeps its separator, so a blank
// complement shows as ", , ".
const char* const kEndereco[] = {"ENDER", "NUMERO", "BAIRRO", "COMPL", "CEP", "CEPCI", "UF"};
// VADEM, VAPAG and VANULA are set only on rows of their own event. The five withholding sums cover
// DESCSUB rows of the same commitment and sub-commitment whose account carries the flag. OUTROS
// takes accounts with none of the four flags set to 'S', a null counting as not set, and an
// account flagged both IRRF and INSS counts in both sums. On payment rows VLR_LIQPG is VAPAG minus
// the discounts marked COMP='S'; for example, 1000 paid with 150 such discounts gives 850.
const char* const kValoresAnuaisIII[] = {"VADEM",    "VALIQ",    "VAPAG",      "VANULA",    "VLR_IRRF",
                                "VLR_ISSQN", "VLR_INSS", "VLR_PREV", "VLR_OUTROS", "VLR_LIQPG"};

} // namespace

// Passes the four flag columns that each withholding account is read with.
Tdm_Anexo_anuais_III::Tdm_Anexo_anuais_III()
    : Q_FICHA_INSS({QStringLiteral("INSS"), QStringLiteral("PREV"), QStringLiteral("IRRF"), QStringLiteral("ISSQN")},
                   fichasAnuaisIII())
{
}

// The procedure receives only the end date. DTINI filters the commitment's own date, not the event
// date, and type 'EX' is left out. The statement is read as UTF-8 because it holds the non-ASCII
// literal 'ANULAÇÃO'.
void Tdm_Anexo_anuais_III::GERAR_PLANILHA(const QDate& dataInicio, const QDate& dataFim)
{
    QSITUACAO.le(*Conexao(), QString::fromUtf8(kSituacaoAnuaisIII),
                 {{QStringLiteral("DTINI"), dataInicio}, {QStringLiteral("DTFIM"), dataFim}});
    m_atual = 0;
}

QStringList Tdm_Anexo_anuais_III::titulos() const
{
    QStringList t;
    for (const char* titulo : kTitulosAnuaisIII)
        t << QString::fromLatin1(titulo);
    return t;
}

int Tdm_Anexo_anuais_III::abre(const QDate& inicio, const QDate& fim)
{
    GERAR_PLANILHA(inicio, fim);
    return QSITUACAO.quantos();
}

bool Tdm_Anexo_anuais_III::proxima(platform::CellRow& linha)
{
    using platform::CellValue;
    // Once every row has been given, this answers false and leaves linha untouched.
    if (m_atual >= QSITUACAO.quantos())
        return false;
    // Advances the cursor before building, so each row is yielded once.
    const int r = m_atual++;
    auto texto = [&](const char* campo) { return QSITUACAO.texto(r, QString::fromLatin1(campo)); };
    QStringList endereco;
    for (const char* campo : kEndereco)
        endereco << texto(campo);

    linha.clear();
    linha << CellValue::text(texto("NEMPG")) << CellValue::text(texto("NUMSUB"));
    for (const char* campo : kDatas)
        linha << CellValue::text(reports::DataPlanilha(QSITUACAO.valor(r, QString::fromLatin1(campo)).toDate()));
    // Type as the statement maps it: 'S' on every non-commitment event unless the type is 'OR',
    // which gives 'O' on any event. On commitment rows 'GL' becomes 'G' and 'ES' becomes 'E';
    // other types pass as stored.
    linha << CellValue::text(texto("TPEM")) << CellValue::text(texto("NOME")) << CellValue::text(texto("INSMF"))
          << CellValue::text(endereco.join(QStringLiteral(", ")))
          << CellValue::text(texto("PRODU")) << CellValue::text(texto("CODLO"))
          << CellValue::text(texto("CFPRO")) << CellValue::text(texto("CATEC"));
    for (const char* campo : kValoresAnuaisIII)
        linha << CellValue::text(reports::ValorPlanilha(QSITUACAO.valor(r, QString::fromLatin1(campo))));
    const QVariant empresa = QSITUACAO.valor(r, QStringLiteral("EMPRESA"));
    // A null entity gives an empty cell instead of 0.
    linha << (empresa.isNull() ? CellValue() : CellValue::integer(empresa.toLongLong()));
    return true;
}

// Drops the rows that were read and rewinds the cursor.
void Tdm_Anexo_anuais_III::fecha()
{
    QSITUACAO.limpa();
    m_atual = 0;
}
