/*
 * Builds and opens the statement behind the court expense spreadsheet. Parte turns each of the
 * five rows of kEventos into one SELECT with a shared column list; the rows differ only in table
 * aliases, which date and amount columns are filled, the FROM clause and the amount condition.
 * comando joins these SELECTs with UNION and orders them by the first four columns.
 * preparaDadosPlanilha checks the period, gives cdsDESPESA a fresh read-only provider on the
 * connection and opens it with that statement.
 */
#include "court_exports/uDm_PlanilhaTCE.h"

#include "platform/typedinput.h"

namespace {

// What tells the five kinds of event apart; the rest of the column list is
// shared, with each kind's aliases of commitment (DESPES), account (DESDIS)
// and supplier (DESFOR).
struct Evento {
    // Written as the ORDEM column, so it is the fourth sort key. comando also uses it to pick out
    // the payment events 3 and 4.
    int ordem;
    // The table aliases that Parte prefixes to commitment, account and supplier columns. They
    // differ per event because each FROM clause names the joined tables differently.
    const char* empenho;
    const char* conta;
    const char* fornecedor;
    // An SQL expression for the SUB column. Events without sub-commitments give a constant 0.
    const char* sub;
    // Each event fills exactly one of the four date columns and leaves the other three as NULL.
    const char* dataEmpenho;
    const char* dataLiquidacao;
    const char* dataPagamento;
    const char* dataAnulacao;
    const char* ordemPagamento;
    const char* contaBancaria;
    // Amount expressions. Each event puts its value in one amount column and kZero in the rest, so
    // every SELECT of the UNION has the same column types.
    const char* vEmp;
    const char* vLiq;
    const char* vPag;
    const char* vAnu;
    const char* vOutros;
    const char* vLiquido;
    // The FROM clause. Every event joins TABEMPRESA as E, because the ENTIDADE column and the
    // entity filter both use alias E.
    const char* origem;
    const char* antesDaData;   // amount condition placed before the dates
    // Compared with both period bounds, inclusive.
    const char* campoData;
    const char* depoisDaData;  // amount condition placed after them
};

// A typed zero, so the unused amount columns have the same type in every branch of the UNION.
const char kZero[] = "CAST(0 AS DOUBLE PRECISION)";

// Order matters: comando keeps event 3 back and emits it only when it reaches event 4, so 3 must
// come before 4.
const Evento kEventos[] = {
    {1, "A", "B", "C", "CAST(0 AS INTEGER)", "A.DATAE", "NULL", "NULL", "NULL", "''", "''", "A.VADEM", kZero, kZero,
     kZero, kZero, kZero,
     "FROM DESPES A    INNER JOIN DESDIS B ON B.FICHA = A.FICHA    INNER JOIN DESFOR C ON C.CODIF = A.CODIF    "
     "INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA",
     "(A.VADEM > 0) AND ", "A.DATAE", ""},
    {2, "P", "B", "C", "A.NUMSUB", "NULL", "A.DATAE", "NULL", "NULL", "''", "''", kZero, "A.VADEM", kZero, kZero, kZero,
     kZero,
     "FROM VIEWLIQ A    INNER JOIN DESPES P ON P.PKEMP = A.PKEMP    INNER JOIN DESDIS B ON B.FICHA = P.FICHA    "
     "INNER JOIN DESFOR C ON C.CODIF = P.CODIF    INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA",
     "", "A.DATAE", "AND (A.VADEM > 0) "},
    {3, "B", "C", "D", "A.NUMSUB", "NULL", "NULL", "A.DTLAN", "NULL", "CAST(A.ORDPG AS VARCHAR(20))", "A.CONTA", kZero,
     kZero, kZero, kZero, "CAST(COALESCE(A.DESCO,0) AS DOUBLE PRECISION)", kZero,
     "FROM RATEIO_PAGAMENTO A    INNER JOIN DESPES B ON B.PKEMP = A.PKEMP    INNER JOIN DESFOR D ON D.CODIF = B.CODIF    "
     "INNER JOIN DESDIS C ON C.FICHA = B.FICHA    INNER JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA",
     "", "A.DTLAN", "AND (A.DESCO > 0) "},
    {4, "B", "C", "D", "A.NUMSUB", "NULL", "NULL", "A.DTLAN", "NULL", "CAST(A.ORDPG AS VARCHAR(20))", "A.CONTA", kZero,
     kZero, "A.VALOR", kZero, kZero,
     "CAST((COALESCE(A.VALOR,0)-COALESCE(A.ANULA,0)-COALESCE(A.DESCO,0)) AS DOUBLE PRECISION)",
     "FROM RATEIO_PAGAMENTO A    INNER JOIN DESPES B ON B.PKEMP = A.PKEMP    INNER JOIN DESFOR D ON D.CODIF = B.CODIF    "
     "INNER JOIN DESDIS C ON C.FICHA = B.FICHA    INNER JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA",
     "", "A.DTLAN", "AND (A.VALOR <> 0) "},
    {5, "A", "B", "C", "CAST(0 AS INTEGER)", "NULL", "NULL", "NULL", "A.DATAE", "''", "''", kZero, kZero, kZero,
     "A.VADEM", kZero, kZero,
     "FROM DESPES A    INNER JOIN DESDIS B ON B.FICHA = A.FICHA    INNER JOIN DESFOR C ON C.CODIF = A.CODIF    "
     "INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA",
     "(A.VADEM < 0) AND ", "A.DATAE", ""},
};

QString Literal(const QDate& data)
{
    // Formats a date as a quoted day.month.year literal with two-digit day and month and a
    // four-digit year, for example '05.03.yyyy'.
    return QStringLiteral("'") + data.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("'");
}

QString Parte(const Evento& e, const QString& dtIni, const QString& dtFim, const QString& filtroConta,
              const QString& filtroEmpresa)
{
    // Each alias gets a trailing dot so it can prefix column names directly.
    const QString p = QString::fromLatin1(e.empenho) + '.';
    const QString b = QString::fromLatin1(e.conta) + '.';
    const QString c = QString::fromLatin1(e.fornecedor) + '.';
    QString t = QStringLiteral("SELECT DISTINCT     ") + b + "EMPRESA, " + p + "NEMPG, " + e.sub + " AS SUB, CAST("
                + QString::number(e.ordem) + " AS INTEGER) AS \"ORDEM\",     " + e.dataEmpenho + " AS DATAE, "
                + e.dataLiquidacao + " AS \"DATALIQ\", " + e.dataPagamento + " AS \"DATAPAG\", " + e.dataAnulacao
                + " AS \"DATAANULA\",     CASE      WHEN " + p + "TPEM = 'ES' THEN 'E'      WHEN " + p
                + "TPEM = 'GL' THEN 'G'      WHEN " + p + "TPEM = 'OR' THEN 'O'      WHEN " + p
                + "TPEM = 'AN' THEN 'A'      WHEN " + b + "EXTRA = 'S' THEN 'R'     END AS TIPO,     " + c + "NOME, "
                + c + "INSMF, " + c + "ENDER, " + c + "NUMERO, " + c + "BAIRRO, " + c + "CEPCI, " + c + "UF,     "
                + "CAST(SUBSTRING(" + p + "PRODU FROM 1 FOR 200) AS VARCHAR(200)) AS \"PRODU\",     COALESCE(" + p
                + "CODLO_ANT, " + b + "CODLO) AS \"CODLO\",     " + b + "FUNCAO, " + b + "SUBFUNCAO,     COALESCE(" + p
                + "CFPRO_ANT, " + b + "CFPRO) AS \"FUNCIONAL\",     COALESCE(" + p + "CATEC_ANT, " + b
                + "CATEC) AS \"CATEC\",     E.NOME AS \"ENTIDADE\",     " + p + "PROCLIC,     " + e.ordemPagamento
                + " AS \"ORD_PAG\",     " + e.contaBancaria + " AS \"CONTA_BANCARIA\",     " + e.vEmp
                + " AS \"VEMP\",     " + e.vLiq + " AS \"VLIQ\",     " + e.vPag + " AS \"VPAG\",     " + e.vAnu
                + " AS \"VANU\",     " + kZero + " AS \"VIR\",     " + kZero + " AS \"VISS\",     " + kZero
                + " AS \"VINSS\",     " + kZero + " AS \"VRPPS\",     " + e.vOutros + " AS \"VOUTROS\",     "
                + e.vLiquido + " AS \"VLIQUIDO\" " + e.origem + " WHERE     " + e.antesDaData + "(" + e.campoData
                + " >= " + dtIni + " AND " + e.campoData + " <= " + dtFim + ") " + e.depoisDaData;
    // filtroConta is written against alias B. Events 3 and 4 use C for DESDIS, where B is DESPES,
    // so every "B." becomes that event's account alias. Without this, the EXTRA and BALCO tests
    // would point at the wrong table.
    QString conta = filtroConta;
    if (b != QLatin1String("B."))
        conta.replace(QStringLiteral("B."), b);
    // The account and entity filters come last, after the event's own trailing amount condition.
    return t + conta + filtroEmpresa;
}

} // namespace

QString TdmPlanilhaExcel::comando(const QString& empresa, const QDate& dtIni, const QDate& dtFim, bool chRestos,
                                  bool chPagamentos)
{
    // A blank or all-space code means no entity filter. Otherwise toLongLong turns the code into a
    // number, and text that is not a number becomes 0.
    const QString codigo = empresa.trimmed();
    const QString filtroEmpresa = codigo.isEmpty() ? QString()
                                                   : QStringLiteral(" AND (E.EMPRESA = ")
                                                         + QString::number(codigo.toLongLong()) + QStringLiteral(") ");
    // With chRestos, extra-budget accounts are kept only when their BALCO starts with 3211.
    // Without it, only non-extra accounts are kept.
    const QString filtroConta = chRestos
                                    ? QStringLiteral(" AND ((B.EXTRA = 'N') or ((B.EXTRA = 'S') AND (B.BALCO LIKE '3211%'))) ")
                                    : QStringLiteral(" AND (B.EXTRA = 'N') ");
    QStringList partes;
    QString pagamentos;
    for (const Evento& e : kEventos) {
        // With chPagamentos, only events 3 and 4 are kept. The statement is then just "3 UNION 4"
        // with the ORDER BY.
        const bool pagamento = e.ordem == 3 || e.ordem == 4;
        if (!pagamento && chPagamentos)
            continue;
        const QString parte = Parte(e, Literal(dtIni), Literal(dtFim), filtroConta, filtroEmpresa);
        if (e.ordem == 3) {
            pagamentos = parte;
            continue;
        }
        // Events 3 and 4 go in as a single entry, so the list holds four parts, for example 1, 2,
        // 3∪4, 5.
        partes << (e.ordem == 4 ? pagamentos + QStringLiteral(" UNION  ") + parte : parte);
    }
    // Positional ordering by EMPRESA, NEMPG, SUB, ORDEM.
    return partes.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY 1, 2, 3, 4");
}

void TdmPlanilhaExcel::preparaDadosPlanilha(const QString& empresa, const QDate& dtIni, const QDate& dtFim,
                                            bool chRestos, bool chPagamentos)
{
    cdsDESPESA.Close();
    // The check runs before any query, so a reversed period leaves the dataset closed.
    platform::RequirePeriod(dtIni, dtFim);
    dspDESPESA = std::make_unique<platform::Provider>(*Conexao());
    dspDESPESA->setReadOnly(true);
    cdsDESPESA.setProvider(dspDESPESA.get());
    cdsDESPESA.setReadOnly(true);
    cdsDESPESA.setCommandText(comando(empresa, dtIni, dtFim, chRestos, chPagamentos));
    cdsDESPESA.Open();
    cdsDESPESA.First();
}

QString TdmPlanilhaExcel::exercicio()
{
    // Reads MEXER from the first CADCLI row, with surrounding spaces trimmed.
    return platform::firstRow(*Conexao(), QStringLiteral("SELECT MEXER FROM CADCLI")).value("MEXER").toString().trimmed();
}
