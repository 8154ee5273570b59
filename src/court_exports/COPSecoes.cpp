/*
 * Builds the SQL text of each COP section and lists the sections in file order. Each Consulta
 * function returns one statement that uses :EMPRESA, :INI and :FIM only where it needs them, and
 * the run binds only the names a statement holds. The two expense sections splice in one
 * correlated subquery per entry of kSomasDespesa or kSomasRecurso. The skip rules test the same
 * names, so a sum added to a table reaches the statement, the skip test and the layout field with
 * that alias. SecoesCOP pairs each statement builder with its layout and optional skip rule.
 */
#include "court_exports/COPSecoes.h"

#include <QStringList>

#include "platform/db.h"

namespace cop {

namespace {

const QString kPeriodo = QStringLiteral(" >= :INI AND %1 <= :FIM");

// Example: "DESALD.DTLAN" gives "DESALD.DTLAN >= :INI AND DESALD.DTLAN <= :FIM"; both ends of the
// period are included.
QString noPeriodo(const QString& data)
{
    return data + kPeriodo.arg(data);
}

// ---------------------------------------------------------------- "D"

// One period sum of an expense line: its table and join, the value summed,
// the sign test and the date.
struct SomaDespesa {
    const char* nome;
    const char* tabela;
    const char* valor;
    // Appended right after the value, so ">=0" puts zero values with the positive sum and "<0"
    // takes only negative values.
    const char* sinal;
    const char* data;
    // Compared with D.FICHA, the DESDIS row of the outer statement; the PKEMP joins bring in the
    // FICHA for liquidations, payments and retentions.
    const char* ficha;
};

const char* const kDesald = "DESALD";
const char* const kDespes = "DESPES";
const char* const kLiquidacao = "VIEWLIQ INNER JOIN DESPES ON DESPES.PKEMP = VIEWLIQ.PKEMP";
const char* const kPagamento = "RATEIO_PAGAMENTO INNER JOIN DESPES ON DESPES.PKEMP = RATEIO_PAGAMENTO.PKEMP";
const char* const kRetencao = "DESSUB INNER JOIN DESPES ON DESPES.PKEMP = DESSUB.PKEMP";

// clang-format off
const SomaDespesa kSomasDespesa[] = {
    {"SUPLEMENTADO",     kDesald,     "DESALD.VALOR",           ">=0", "DESALD.DTLAN",           "DESALD.FICHA"},
    {"REDUZIDO",         kDesald,     "DESALD.VALOR",           "<0",  "DESALD.DTLAN",           "DESALD.FICHA"},
    {"EMPENHADO",        kDespes,     "DESPES.VADEM",           ">=0", "DESPES.DATAE",           "DESPES.FICHA"},
    {"ANULADO",          kDespes,     "DESPES.VADEM",           "<0",  "DESPES.DATAE",           "DESPES.FICHA"},
    {"LIQUIDADO",        kLiquidacao, "VIEWLIQ.VADEM",          ">=0", "VIEWLIQ.DATAE",          "DESPES.FICHA"},
    {"ESTORNADO",        kLiquidacao, "VIEWLIQ.VADEM",          "<0",  "VIEWLIQ.DATAE",          "DESPES.FICHA"},
    {"PAGO",             kPagamento,  "RATEIO_PAGAMENTO.VALOR", ">=0", "RATEIO_PAGAMENTO.DTLAN", "DESPES.FICHA"},
    {"PAGO_ESTORNADO",   kPagamento,  "RATEIO_PAGAMENTO.VALOR", "<0",  "RATEIO_PAGAMENTO.DTLAN", "DESPES.FICHA"},
    {"RETIDO",           kRetencao,   "DESSUB.VADEM",           ">=0", "DESSUB.DATAE",           "DESPES.FICHA"},
    {"RETIDO_ESTORNADO", kRetencao,   "DESSUB.VADEM",           "<0",  "DESSUB.DATAE",           "DESPES.FICHA"},
};
// clang-format on

QString somaDespesa(const SomaDespesa& s)
{
    const QString valor = QString::fromLatin1(s.valor);
    // Example for SUPLEMENTADO: COALESCE((SELECT SUM(DESALD.VALOR) FROM DESALD WHERE
    // (DESALD.VALOR>=0) AND (DESALD.FICHA = D.FICHA) AND (DESALD.DTLAN >= :INI AND DESALD.DTLAN <=
    // :FIM)), 0) AS SUPLEMENTADO. COALESCE turns a ficha with no entries in the period into 0
    // rather than NULL.
    return QStringLiteral("COALESCE((SELECT SUM(%1) FROM %2 WHERE (%1%3) AND (%4 = D.FICHA) AND (%5)), 0) AS %6")
        .arg(valor, QString::fromLatin1(s.tabela), QString::fromLatin1(s.sinal), QString::fromLatin1(s.ficha),
             noPeriodo(QString::fromLatin1(s.data)), QString::fromLatin1(s.nome));
}

// ---------------------------------------------------------------- "U"

struct SomaRecurso {
    const char* nome;
    const char* tabela;
    const char* valor;
    const char* data;
    // true selects VINCODIGO.TIPO 'R'; false selects 'U' or 'O'.
    bool ordinario;
};

// clang-format off
const SomaRecurso kSomasRecurso[] = {
    {"EMPENHADO_ORD", kDespes,     "DESPES.VADEM",           "DESPES.DATAE",           true},
    {"EMPENHADO_VIN", kDespes,     "DESPES.VADEM",           "DESPES.DATAE",           false},
    {"LIQUIDADO_ORD", kLiquidacao, "VIEWLIQ.VADEM",          "VIEWLIQ.DATAE",          true},
    {"LIQUIDADO_VIN", kLiquidacao, "VIEWLIQ.VADEM",          "VIEWLIQ.DATAE",          false},
    {"PAGO_ORD",      kPagamento,  "RATEIO_PAGAMENTO.VALOR", "RATEIO_PAGAMENTO.DTLAN", true},
    {"PAGO_VIN",      kPagamento,  "RATEIO_PAGAMENTO.VALOR", "RATEIO_PAGAMENTO.DTLAN", false},
};
// clang-format on

QString somaRecurso(const SomaRecurso& s)
{
    const QString recurso = s.ordinario ? QStringLiteral("(VINCODIGO.TIPO = 'R')")
                                        : QStringLiteral("((VINCODIGO.TIPO = 'U') OR (VINCODIGO.TIPO = 'O'))");
    // The inner subquery sums one ficha's values in the period, found through its DESDIS link to
    // VINCODIGO. The outer SUM adds those per-ficha totals over every DESDIS row in the FUNCAO,
    // SUBFUNCAO, PROGRAMA and CATEC group of the outer statement.
    return QStringLiteral("SUM( COALESCE((SELECT SUM(%1) FROM %2 "
                          "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                          "INNER JOIN VINCODIGO ON VINCODIGO.VINGRUPO = DESDIS.VINGRUPO "
                          "AND VINCODIGO.VINCODIGO = DESDIS.VINCODIGO "
                          "WHERE (DESPES.FICHA = D.FICHA) AND (%3) AND %4), 0)) AS %5")
        .arg(QString::fromLatin1(s.valor), QString::fromLatin1(s.tabela), noPeriodo(QString::fromLatin1(s.data)),
             recurso, QString::fromLatin1(s.nome));
}

// ---------------------------------------------------------------- "B"

QString nivelConta(const QString& tabela)
{
    // Characters 5-6 of BALCO equal to "00" give 'S', and anything else gives 'A'. COALESCE turns
    // a NULL BALCO into empty text, so it also gets 'A'.
    return QStringLiteral("CASE CAST(SUBSTRING(COALESCE(%1.BALCO,'') FROM 5 FOR 2) AS VARCHAR(2)) "
                          "WHEN '00' THEN 'S' ELSE 'A' END")
        .arg(tabela);
}

QString sistemaConta(const QString& tabela)
{
    // A first character of 1 to 4 maps to O, F, P or C. The CASE has no ELSE, so any other first
    // character gives NULL.
    return QStringLiteral("CASE CAST(SUBSTRING(COALESCE(%1.BALCO,'') FROM 1 FOR 1) AS VARCHAR(1)) "
                          "WHEN '1' THEN 'O' WHEN '2' THEN 'F' WHEN '3' THEN 'P' WHEN '4' THEN 'C' END")
        .arg(tabela);
}

// One member of the plan UNION: the entity's CONPLA_ZUNK accounts inserted within the period. No
// CONDIA or CONPLA_FUNCAO column is selected, so rows those joins repeat are identical, and the
// UNION removes them. The trailing blank lets the caller append "UNION " directly.
QString membroPlanoZunk(const QString& nivel)
{
    return QStringLiteral("SELECT CONPLA_ZUNK.BALCO, CONPLA_ZUNK.TITCO, CONPLA_ZUNK.D_C, %1 AS NIVEL, %2 AS SISTEMA "
                          "FROM CONPLA_ZUNK "
                          "LEFT JOIN CONDIA ON CONDIA.BALCO = CONPLA_ZUNK.BALCO AND CONDIA.EMPRESA = CONPLA_ZUNK.EMPRESA "
                          "LEFT JOIN CONPLA_FUNCAO ON CONPLA_FUNCAO.BALCO = CONPLA_ZUNK.BALCO "
                          "WHERE NOT CONPLA_ZUNK.BALCO IS NULL "
                          "AND (CONPLA_ZUNK.DT_INSERIR >= :INI AND CONPLA_ZUNK.DT_INSERIR <= :FIM) "
                          "AND (CONPLA_ZUNK.EMPRESA = :EMPRESA) ")
        .arg(nivel, sistemaConta(QStringLiteral("CONPLA_ZUNK")));
}

// ---------------------------------------------------------------- "E"

const char* const kMesesExcesso[] = {"VJANEIRO", "VFEVEREIRO", "VMARCO",    "VABRIL",   "VMAIO",     "VJUNHO",
                                     "VJULHO",   "VAGOSTO",    "VSETEMBRO", "VOUTUBRO", "VNOVEMBRO", "VDEZEMBRO"};

// ---------------------------------------------------------------- skip rules

bool todasZero(const platform::Query& linha, const QStringList& colunas)
{
    // An empty column list gives true.
    for (const QString& c : colunas)
        if (linha.asFloat(c) != 0)
            return false;
    return true;
}

// Outside a period ending in January, an expense line without movement in
// the period writes no line (January writes every line, with its dotation).
bool pulaDespesa(const platform::Query& linha, const PeriodoCOP& periodo)
{
    // Built once, from the table the statement is built from, so the tested columns are exactly
    // the sum aliases.
    static const QStringList somas = [] {
        QStringList l;
        for (const SomaDespesa& s : kSomasDespesa)
            l << QString::fromLatin1(s.nome);
        return l;
    }();
    // Example: for a period from February to March, a row whose ten sums are all 0 is skipped,
    // whatever its DOTAC.
    return periodo.fim.month() != 1 && todasZero(linha, somas);
}

bool pulaRecurso(const platform::Query& linha, const PeriodoCOP&)
{
    static const QStringList somas = [] {
        QStringList l;
        for (const SomaRecurso& s : kSomasRecurso)
            l << QString::fromLatin1(s.nome);
        return l;
    }();
    // Skips a group whose six sums are all 0, in any period.
    return todasZero(linha, somas);
}

} // namespace

QString ConsultaIdentificacao(const PeriodoCOP&)
{
    // A TIPO code that is not listed gives NULL.
    return QStringLiteral("SELECT NOME, CGC, CASE TIPO WHEN 1 THEN 1 WHEN 4 THEN 2 WHEN 6 THEN 3 WHEN 5 THEN 4 "
                          "WHEN 2 THEN 5 WHEN 8 THEN 6 END AS TIPO FROM TABEMPRESA WHERE EMPRESA = :EMPRESA");
}

QString ConsultaReceitas(const PeriodoCOP&)
{
    // RECEITA_NIVEL is called with the period as its arguments, and rows with an empty N6 are left
    // out. CODRE keeps the first 10 characters of N6. GROUP BY 1, 2, 3, 4 sums the initial
    // forecast and the collection for each ficha, code, name and source group.
    return QStringLiteral("SELECT DISTINCT R.FICHA, SUBSTRING(COALESCE(A.N6,'') FROM 1 FOR 10) AS CODRE, N.NOMRE, "
                          "R.FONGRUPO, SUM(A.ORCADA_INICIAL) AS PREVISAO, SUM(A.MES) AS ARRECADADO, "
                          "CAST('1' AS VARCHAR(1)) AS TIPO "
                          "FROM RECEITA_NIVEL(:INI, :FIM) A "
                          "INNER JOIN RECDIS R ON R.FICHA = A.FICHA "
                          "INNER JOIN RECTAB N ON N.CODRE = R.CODRE "
                          "WHERE (A.N6 <> '') AND (R.EMPRESA = :EMPRESA) GROUP BY 1, 2, 3, 4");
}

QString ConsultaDespesas(const PeriodoCOP&)
{
    QStringList somas;
    for (const SomaDespesa& s : kSomasDespesa)
        somas << somaDespesa(s);
    // The fixed part ends with ", " so the joined sums follow as further columns. The TIPO_DESPESA
    // cases are tried in order: DOTAC above 0 gives '1' whatever CREDITO holds, DOTAC 0 with
    // CREDITO NULL or 'ES' gives '2', CREDITO 'EX' gives '3', and any other row gives NULL.
    return QStringLiteral("SELECT DISTINCT D.FICHA, D.ORGAO, (D.ORGAO||D.UNIDADE) AS UNIDADE, D.FUNCAO, D.SUBFUNCAO, "
                          "D.PROGRAMA, D.PROJATIV, D.ACAO, D.CATEC, D.FONGRUPO, D.DOTAC, T.NOME, "
                          "CASE P.TIPO WHEN 1 THEN 1 WHEN 2 THEN 2 WHEN 3 THEN 0 WHEN 4 THEN 0 END AS TIPO_ACAO, "
                          "CASE WHEN (D.DOTAC > 0) THEN '1' "
                          "WHEN ((D.DOTAC = 0) AND (D.CREDITO IS NULL OR D.CREDITO = 'ES')) THEN '2' "
                          "WHEN (D.CREDITO = 'EX') THEN '3' END AS TIPO_DESPESA, ")
        + somas.join(QStringLiteral(", "))
        + QStringLiteral(" FROM DESDIS D "
                         "INNER JOIN TABCATEC T ON T.CATEGORIA = D.CATEGORIA AND T.GRUPO = D.GRUPO "
                         "AND T.MODALIDADE = D.MODALIDADE AND T.ELEMENTO = D.ELEMENTO AND T.DESDOBRO = D.DESDOBRO "
                         "INNER JOIN TABPROJATIV P ON P.PROJATIV = D.PROJATIV "
                         "WHERE D.EMPRESA = :EMPRESA AND D.EXTRA = 'N'");
}

QString ConsultaDespesasRecurso(const PeriodoCOP&)
{
    QStringList somas;
    for (const SomaRecurso& s : kSomasRecurso)
        somas << somaRecurso(s);
    // One row per FUNCAO, SUBFUNCAO, PROGRAMA and CATEC among the entity's lines with EXTRA 'N'.
    return QStringLiteral("SELECT DISTINCT D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.CATEC, ")
        + somas.join(QStringLiteral(", "))
        + QStringLiteral(" FROM DESDIS D WHERE D.EMPRESA = :EMPRESA AND D.EXTRA = 'N' GROUP BY 1, 2, 3, 4");
}

// A period starting in January adds every synthetic account of CONPLA (of
// every entity): an analytic account inserted in the period then also comes
// with level "S".
QString ConsultaPlanoContas(const PeriodoCOP& periodo)
{
    // The first two members give each account inserted in the period once with the level from
    // nivelConta and once with 'S'. When the computed level is already 'S' the two rows are equal,
    // and UNION keeps only one.
    QString sql = membroPlanoZunk(nivelConta(QStringLiteral("CONPLA_ZUNK"))) + QStringLiteral("UNION ")
        + membroPlanoZunk(QStringLiteral("CAST('S' AS VARCHAR(1))"));
    // The LIKE pattern is appended after .arg(), so arg never scans its "%". This member has no
    // entity or date filter.
    if (periodo.inicio.month() == 1)
        sql += QStringLiteral("UNION SELECT DISTINCT CONPLA.BALCO, CONPLA.TITCO, CONPLA.D_C, %1 AS NIVEL, %2 AS SISTEMA "
                              "FROM CONPLA LEFT JOIN CONPLA_FUNCAO ON CONPLA_FUNCAO.BALCO = CONPLA.BALCO ")
                   .arg(nivelConta(QStringLiteral("CONPLA")), sistemaConta(QStringLiteral("CONPLA")))
            + QStringLiteral("WHERE CONPLA.BALCO LIKE '%00'");
    return sql;
}

QString ConsultaContabil(const PeriodoCOP&)
{
    // Shared by the C, T and M sections, so the statement runs once for each of them. EMPRESA is
    // selected for CodigoNivel, and debits and credits are summed per account over the period.
    return QStringLiteral("SELECT C.BALCO, C.TITCO, C.EMPRESA, SUM(C.DEBIT) AS DEBIT, SUM(C.CREDI) AS CREDI "
                          "FROM CONDIA C WHERE (C.EMPRESA = :EMPRESA) AND (NOT C.BALCO IS NULL) "
                          "AND (C.DATAE >= :INI AND C.DATAE <= :FIM) GROUP BY 1, 2, 3 ORDER BY 1");
}

QString ConsultaOrgaoUnidade(const PeriodoCOP&)
{
    // Takes no parameters: it reads every unit except those whose PODER starts with '9', ordered
    // by ORGAO and then by the combined UNIDADE.
    return QStringLiteral("SELECT T.ORGAO, O.NOME AS NORCAO, (T.ORGAO||T.UNIDADE) AS UNIDADE, T.NOME AS NUNIDADE "
                          "FROM TABUNIDADE T INNER JOIN TABORGAO O ON O.PODER = T.PODER AND O.ORGAO = T.ORGAO "
                          "WHERE NOT T.PODER LIKE '9%' ORDER BY 1, 3");
}

QString ConsultaProjetoAtividade(const PeriodoCOP&)
{
    // TIPO is mapped with the same CASE as TIPO_ACAO in ConsultaDespesas.
    return QStringLiteral("SELECT T.PROJATIV, T.NOME, T.INDICADOR, "
                          "CASE T.TIPO WHEN 1 THEN 1 WHEN 2 THEN 2 WHEN 3 THEN 0 WHEN 4 THEN 0 END AS TIPO "
                          "FROM TABPROJATIV T");
}

QString ConsultaSubPrograma(const PeriodoCOP&)
{
    return QStringLiteral("SELECT T.PROGRAMA, T.NOME, T.OBJETIVO FROM TABPROGRAMA T");
}

QString ConsultaFonteRecursos(const PeriodoCOP&)
{
    return QStringLiteral("SELECT T.FONGRUPO, T.FONGRUPODESC FROM FONGRUPO T");
}

// The excess of a month is its forecast less what was collected in that
// month up to the period end; a month without collection gives 0.
QString ConsultaExcesso(const PeriodoCOP&)
{
    QStringList meses;
    // The first arg fills both %1 with the month's alias, and the second puts the month number
    // into %2. Example: for m = 3 the column tests EXTRACT(MONTH ...)=3 and is named VMARCO.
    for (int m = 1; m <= 12; ++m)
        meses << QStringLiteral("COALESCE((SUM(P.%1)-(SELECT SUM(RECEIT.VAREC) FROM RECEIT "
                                "WHERE (EXTRACT(MONTH FROM RECEIT.DTLAN)=%2) AND (RECEIT.DTLAN <= :FIM))), 0) AS %1")
                     .arg(QString::fromLatin1(kMesesExcesso[m - 1]))
                     .arg(m);
    // Aggregates without a GROUP BY, so the statement returns exactly one row and the E section
    // writes one line.
    return QStringLiteral("SELECT COALESCE((SELECT SUM(RECDIS.TOTOR) FROM RECDIS WHERE RECDIS.EXTRA = 'N'), 0) AS TOTOR, ")
        + meses.join(QStringLiteral(", ")) + QStringLiteral(" FROM PREREC P");
}

QString ConsultaBaixaRestos(const PeriodoCOP&)
{
    // One row per month with payments in the period, for lines whose DESDIS.BALCO starts with
    // 3211. MES is the month number that the layout's Mes2 field writes.
    return QStringLiteral("SELECT EXTRACT(MONTH FROM R.DTLAN) AS MES, COALESCE(SUM(R.VALOR),0) AS VALOR "
                          "FROM RATEIO_PAGAMENTO R INNER JOIN DESPES E ON E.PKEMP = R.PKEMP "
                          "INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
                          "WHERE (D.BALCO LIKE '3211%') AND (R.DTLAN >= :INI AND R.DTLAN <= :FIM) "
                          "GROUP BY EXTRACT(MONTH FROM R.DTLAN)");
}

// Built on the first call and kept from then on. Each entry holds the screen caption, the status
// label, the statement builder, the layout and the skip rule; nullptr writes every row. The list
// order is the order of the sections in the file, and its 14 entries are the total shown by the
// overall gauge.
const QList<SecaoCOP>& SecoesCOP()
{
    // clang-format off
    static const QList<SecaoCOP> secoes = {
        {QString::fromUtf8("Identificação da Entidade"), QString::fromUtf8("Tabela de Identificação da Entidade"),
         ConsultaIdentificacao, &kIdentificacao, nullptr},
        {QString::fromUtf8("R - Registro de Receitas"), QString::fromUtf8("Registro de Receitas"),
         ConsultaReceitas, &kReceitas, nullptr},
        {QString::fromUtf8("D - Registro de Despesas"), QString::fromUtf8("Registro de Despesas"),
         ConsultaDespesas, &kDespesas, pulaDespesa},
        {QString::fromUtf8("U - Despesas - Total por Recurso Ordinário/Vinculado"),
         QString::fromUtf8("Despesas - Total por Recurso Ordinário/Vinculado"),
         ConsultaDespesasRecurso, &kDespesasRecurso, pulaRecurso},
        {QString::fromUtf8("B - Registro de Plano de Contas"), QString::fromUtf8("Registro de Plano de Contas"),
         ConsultaPlanoContas, &kPlanoContas, nullptr},
        {QString::fromUtf8("C - Registro Contábeis"), QString::fromUtf8("Registro Contábeis"),
         ConsultaContabil, &kContabeis, nullptr},
        {QString::fromUtf8("T - Registro de Contas Contábeis (TC01 Balancete do Razão)"),
         QString::fromUtf8("Registro de Contas Contábeis (TC01 Balancete do Razão)"),
         ConsultaContabil, &kBalanceteRazao, nullptr},
        {QString::fromUtf8("1 - Registro Orgão/Unidade"), QString::fromUtf8("Registro Orgão/Unidade"),
         ConsultaOrgaoUnidade, &kOrgaoUnidade, nullptr},
        {QString::fromUtf8("1 - Registro Projetos/Atividades/Operações"),
         QString::fromUtf8("Registro Projetos/Atividades/Operações"),
         ConsultaProjetoAtividade, &kProjetoAtividade, nullptr},
        {QString::fromUtf8("3 - Registro SubPrograma"), QString::fromUtf8("Registro SubPrograma"),
         ConsultaSubPrograma, &kSubPrograma, nullptr},
        {QString::fromUtf8("4 - Registro Fonte de Recursos"), QString::fromUtf8("Registro Fonte de Recursos"),
         ConsultaFonteRecursos, &kFonteRecursos, nullptr},
        {QString::fromUtf8("E - Registro Excesso de Arrecadação"), QString::fromUtf8("Registro Excesso de Arrecadação"),
         ConsultaExcesso, &kExcesso, nullptr},
        {QString::fromUtf8("M - Registro Movimentação Contábil"), QString::fromUtf8("Registro Movimentação Contábil"),
         ConsultaContabil, &kMovimentacao, nullptr},
        {QString::fromUtf8("O - Registro de Baixa de Empenhos de Restos a Pagar"),
         QString::fromUtf8("Registro de Baixa de Empenhos de Restos a Pagar"),
         ConsultaBaixaRestos, &kBaixaRestos, nullptr},
    };
    // clang-format on
    return secoes;
}

} // namespace cop
