/*
 * Builds the rows of the yearly revenue spreadsheet. abre runs the revenue statement for the
 * period into QRECEITA and returns its row count. Each proxima call then turns the next stored row
 * into fifteen cells in the order of titulos, and fecha drops the rows. The m_atual cursor is
 * shared by these calls and is rewound by GERAR_PLANILHA, so rows come out only after abre has
 * run. Q_FICHA_INSS is built here with the withholding-account query and its INSS and PREV flags,
 * and nothing on the row path reads it.
 */
#include "reports/uDm_Anexo_anuais_II.h"


// Starts null and is not set anywhere in this file.
Tdm_Anexo_anuais_II* dm_Anexo_anuais_II = nullptr;

namespace {

// Selects extra-budgetary accounts (EXTRA='S') that have at least one DESCSUB discount row.
// DISTINCT collapses the duplicates that the DESCSUB join makes when an account has many
// discounts.
const char kFichasAnuaisII[] =
    "SELECT DISTINCT RECDIS.PREV, RECDIS.INSS,RECDIS.FICHA,RECTAB.NOMRE FROM RECDIS \r\n"
    "INNER JOIN RECTAB ON RECDIS.CODRE=RECTAB.CODRE\r\n"
    "INNER JOIN DESCSUB ON DESCSUB.FICHA=RECDIS.FICHA\r\n"
    "WHERE RECDIS.EXTRA='S'";

// The revenue statement; the period is bound (:DTINI, :DTFIM).
const char kReceita[] =
    "select rcd.codre, r.dtrec, r.dtlan, (select z.dtlan from receit z where z.varec<0 and rcd.codre not like '9510%' "
    "and z.NLANC=r.NLANC) as dtanula, CAST(SUBSTRING((R.HISTO) FROM 1 FOR 255) AS VARCHAR(255)) AS HISTO, "
    "CASE WHEN RCD.CODRE NOT LIKE '9510%' THEN R.VAREC ELSE (r.varec * -1) END as varec, "
    "CASE when (r.varec<0 and RCD.CODRE NOT LIKE '9510%') then r.varec*-1 ELSE NULL END as varecanula, "
    "(select coalesce(sum(rec.varec)*-1,0) from RECEIT REC where rec.fichadeduz = r.ficha and rec.DTLAN=r.DTLAN "
    "and rec.conta = r.conta) as vlr_fundeb , case when rcd.codre like '1721.01.02%' then "
    "(select coalesce(sum(rece.varec)*0.15,0) FROM receit RECe where rece.ficha in(select recd.ficha from recdis recd "
    "where recd.codre like '1721.01.02%') and rece.DTLAN=r.DTLAN ) else null end as vlr_saude, "
    "(COALESCE(CASE WHEN RCD.CODRE NOT LIKE '9510%' THEN R.VAREC ELSE (r.varec * -1) END,0) -  "
    "coalesce (case WHEN (rcd.CODRE in (select RECORC_DEDUCOES.CODRE from RECORC_DEDUCOES)) then (r.varec*.2) "
    "else null end,0) -   case when rcd.codre like '1721.01.02%' then (select coalesce(sum(rece.varec)*0.15,0) "
    "FROM receit RECe where rece.ficha  in(select recd.ficha from recdis recd where recd.codre like '1721.01.02%') "
    "and rece.DTLAN=r.DTLAN ) else 0 end ) as vlr_liqpg, dsc.banco, dsc.agencia, dsc.conta,rcd.foninduso,"
    "rcd.fonGRUPO,rcd.fonCODIGO, rcd.empresa from receit r  left join recdis rcd on (rcd.ficha=r.ficha) "
    "left join DESCON dsc on (dsc.conta=r.conta) where  R.DTLAN >= :DTINI AND R.DTLAN <= :DTFIM "
    " and rcd.codre not like '9510%'  ORDER BY rcd.empresa, R.DTREC, R.DTLAN,RCD.CODRE, R.NLANC ";

// Headers in cell order. proxima must push exactly these fifteen cells in this order, so a new
// column needs an entry here and a cell at the same place there.
const char* const kTitulosAnuaisII[] = {"CODIGO_RECEITA", "DATA_ARRECACAO", "DATA_LANCADO", "DATA_ANULADO", "HISTORICO",
                                "VALOR_ARRECADO", "VALOR_ANULADO", "FUNDEB", "SAUDE", "VLR_LIQPG", "BANCO", "AGENCIA",
                                "CONTA_CORRENTE", "FONTE_RECURSO", "ENTIDADE"};
// Amount fields, each formatted with ValorPlanilha. In the statement, VLR_LIQPG is VAREC minus 20
// % when the code is in RECORC_DEDUCOES, and minus the 15 % day sum for '1721.01.02' codes. For
// example, 1000 on a RECORC_DEDUCOES code outside '1721.01.02' gives 1000 − 200 − 0 = 800.
const char* const kValoresAnuaisII[] = {"VAREC", "VARECANULA", "VLR_FUNDEB", "VLR_SAUDE", "VLR_LIQPG"};

} // namespace

// Hands FichasRetencao the two flag columns together with the query that selects them.
Tdm_Anexo_anuais_II::Tdm_Anexo_anuais_II()
    : Q_FICHA_INSS({QStringLiteral("INSS"), QStringLiteral("PREV")}, QString::fromLatin1(kFichasAnuaisII))
{
}

// Binds the statement's DTLAN bounds, both inclusive, and rewinds the cursor so the next proxima
// starts at the first row.
void Tdm_Anexo_anuais_II::GERAR_PLANILHA(const QDate& dataInicio, const QDate& dataFim)
{
    QRECEITA.le(*Conexao(), QString::fromLatin1(kReceita),
                {{QStringLiteral("DTINI"), dataInicio}, {QStringLiteral("DTFIM"), dataFim}});
    m_atual = 0;
}

QStringList Tdm_Anexo_anuais_II::titulos() const
{
    QStringList t;
    for (const char* titulo : kTitulosAnuaisII)
        t << QString::fromLatin1(titulo);
    return t;
}

// Gives the number of rows proxima will yield; zero means an empty sheet.
int Tdm_Anexo_anuais_II::abre(const QDate& inicio, const QDate& fim)
{
    GERAR_PLANILHA(inicio, fim);
    return QRECEITA.quantos();
}

bool Tdm_Anexo_anuais_II::proxima(platform::CellRow& linha)
{
    using platform::CellValue;
    // Once every row has been given, this answers false and leaves linha untouched.
    if (m_atual >= QRECEITA.quantos())
        return false;
    // Takes the current row and advances the cursor before building, so each row is yielded
    // exactly once.
    const int r = m_atual++;
    auto texto = [&](const char* campo) { return QRECEITA.texto(r, QString::fromLatin1(campo)); };
    auto data = [&](const char* campo) {
        return CellValue::text(reports::DataPlanilha(QRECEITA.valor(r, QString::fromLatin1(campo)).toDate()));
    };
    // The caller may reuse linha, so it is emptied before cells are appended.
    linha.clear();
    linha << CellValue::text(texto("CODRE")) << data("DTREC") << data("DTLAN") << data("DTANULA")
          << CellValue::text(texto("HISTO"));
    for (const char* campo : kValoresAnuaisII)
        linha << CellValue::text(reports::ValorPlanilha(QRECEITA.valor(r, QString::fromLatin1(campo))));
    linha << CellValue::text(texto("BANCO")) << CellValue::text(texto("AGENCIA")) << CellValue::text(texto("CONTA"))
          << CellValue::text(texto("FONINDUSO") + "_" + texto("FONGRUPO") + "_" + texto("FONCODIGO"));
    const QVariant empresa = QRECEITA.valor(r, QStringLiteral("EMPRESA"));
    // A null entity, as from a revenue entry with no distribution row under the left join, gives
    // an empty cell instead of 0.
    linha << (empresa.isNull() ? CellValue() : CellValue::integer(empresa.toLongLong()));
    return true;
}

// Drops the rows that were read and rewinds the cursor.
void Tdm_Anexo_anuais_II::fecha()
{
    QRECEITA.limpa();
    m_atual = 0;
}
