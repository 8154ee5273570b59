/*
 * Builds each figure the checks compare by composing SQL over the revenue (RECEIT/RECDIS), expense
 * (DESPES/DESDIS) and cash tables, then reducing it to one number through sumOf. Year filters come
 * from inTheYear on the exercise in d, so a figure covers one exercise unless its query leaves the
 * filter out. The RCL is the revenue query less each deduction line and less the FUNDEB's
 * month-by-month line. The previous year's tax revenue opens that year's database under its own
 * connection and closes it before returning.
 */
#include "law_books.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "calendar.h"
#include "dbscript/dbscript.h"
#include "demo.h"

namespace demo {

namespace {

// The revenue lines of the RCL annex: budget revenue 1... of the links of
// the direct administration (classes other than 'A' and 'L') and of the
// indirect (class 'A', types 'A', 'F' and 'E').
const QString kRclRevenue = QStringLiteral(
    "SELECT SUM(R.VAREC) FROM RECEIT R INNER JOIN RECDIS F ON F.FICHA = R.FICHA "
    "INNER JOIN VINCODIGO V ON V.VINGRUPO = F.VINGRUPO AND V.VINCODIGO = F.VINCODIGO "
    "WHERE F.CODRE LIKE '1%' AND ((V.CLASSE <> 'A' AND V.CLASSE <> 'L') OR (V.CLASSE = 'A' AND V.TIPO IN ('A', 'F', 'E'))) "
    "AND %1");

// Its deductions but the FUNDEB's, each line's condition on the revenue sheet F.
const char* const kRclDeductions[] = {
    "F.CODRE LIKE '171%' AND F.TIPO = 'TI'",
    "(SUBSTRING(F.CODRE FROM 1 FOR 10) IN ('1210.29.07', '1210.29.08', '1210.29.09', '1210.29.10', '1210.29.11', "
    "'1210.29.12') OR (F.CODRE LIKE '12%' AND F.TIPO = 'CS'))",
    "(F.CODRE LIKE '1210.46%' OR (F.CODRE LIKE '12%' AND F.TIPO = 'CF'))",
    "F.TIPO = 'RP'",
    "F.TIPO = 'OD'",
};

// Each condition is pasted before the year filter with AND; the conditions that contain OR are
// wrapped in parentheses in the table, so the year filter bounds the whole line.
QString deductionSql(const Demo& d, const char* condicao)
{
    return QStringLiteral("SELECT SUM(R.VAREC) FROM RECEIT R INNER JOIN RECDIS F ON F.FICHA = R.FICHA WHERE %1 AND %2")
        .arg(QLatin1String(condicao), inTheYear(d, "R.DTLAN"));
}

// The FUNDEB's line, month by month: what the FUNDEB returned (1724...),
// up to what was deducted for it (95... and 97..., negative).
double fundebDeduction(Demo& d)
{
    // Month number to (returned by the FUNDEB, deducted for it); a month with no rows is absent
    // and adds nothing.
    std::map<int, std::pair<double, double>> meses;
    for (QSqlQuery q = d.select(QStringLiteral(
             "SELECT EXTRACT(MONTH FROM R.DTLAN), SUM(CASE WHEN F.CODRE LIKE '1724%' THEN R.VAREC ELSE 0 END), "
             "SUM(CASE WHEN F.CODRE LIKE '97%' OR F.CODRE LIKE '95%' THEN R.VAREC ELSE 0 END) "
             "FROM RECEIT R INNER JOIN RECDIS F ON F.FICHA = R.FICHA WHERE %1 GROUP BY 1")
                                    .arg(inTheYear(d, "R.DTLAN")));
         q.next();)
        meses[q.value(0).toInt()] = {q.value(1).toDouble(), q.value(2).toDouble()};
    double soma = 0;
    for (const auto& [mes, valores] : meses) {
        const auto [fundo, deducoes] = valores;
        // Takes the smaller of the two per month, deductions being negative: returned 1000 against
        // -800 deducted adds 800, while returned 500 adds 500. A month that returned nothing is
        // skipped.
        if (fundo > 0)
            soma += fundo <= -deducoes ? fundo : -deducoes;
    }
    return soma;
}

// The revenue of taxes and transfers of taxes: `tributos`, the FPM and the
// ITR (1721.01), the State's shares (1722.01).
QString taxRevenueSql(const char* tributos, int ano)
{
    // Takes the year itself rather than inTheYear because previousTaxRevenue runs it against the
    // previous exercise's database; EXTRA = 'N' keeps only budget revenue sheets.
    return QStringLiteral("SELECT SUM(R.VAREC) FROM RECEIT R INNER JOIN RECDIS F ON F.FICHA = R.FICHA "
                          "WHERE F.EXTRA = 'N' AND (F.CODRE STARTING WITH '%1' OR F.CODRE STARTING WITH '1721.01' "
                          "OR F.CODRE STARTING WITH '1722.01') AND EXTRACT(YEAR FROM R.DTLAN) = %2")
        .arg(QLatin1String(tributos))
        .arg(ano);
}

}  // namespace

double sumOf(Demo& d, const QString& sql)
{
    QSqlQuery q = d.select(sql);
    // A null SUM over no matching rows also converts to 0.0, so callers cannot tell an empty set
    // from a zero total.
    return q.next() ? q.value(0).toDouble() : 0.0;
}

QString inReais(double valor)
{
    // Point as the decimal separator, no grouping: 1234.5 gives "1234.50".
    return QString::number(valor, 'f', 2);
}

QString dayText(const QDate& dia)
{
    return dia.toString(QStringLiteral("dd/MM/yyyy"));
}

QString rowsOnClosedDays(Demo& d, const char* sql, const char* linha, const char* quais,
                         QString (*fechado)(const QDate&))
{
    qint64 fechados = 0;
    QString primeiro;
    // Column 0 is the date, column 1 the count the row stands for, and columns 2 and 3 the keys
    // `linha` names it by.
    for (QSqlQuery q = d.select(QString::fromUtf8(sql)); q.next();) {
        const QDate dia = q.value(0).toDate();
        const QString motivo = fechado(dia);
        if (motivo.isEmpty())
            continue;
        // Only the first closed row is named, but the counts of every closed row are added: rows
        // counting 3 and 2 end as "(5 quais)".
        if (fechados == 0) {
            const QString nome = q.value(3).isNull()
                                     ? QString::fromUtf8(linha).arg(q.value(2).toString())
                                     : QString::fromUtf8(linha).arg(q.value(2).toString(), q.value(3).toString());
            primeiro = QStringLiteral("%1 é de %2, %3").arg(nome, dayText(dia), motivo);
        }
        fechados += q.value(1).toLongLong();
    }
    if (!fechados)
        return {};
    return QStringLiteral("%1 (%2 %3)").arg(primeiro).arg(fechados).arg(QString::fromUtf8(quais));
}

const Entity* entityOfKind(const Demo& d, int tipo)
{
    // Returns the first entity of that type in d.entities order; the pointer is valid only while
    // that list is unchanged.
    for (const Entity& e : d.entities)
        if (e.tipo == tipo)
            return &e;
    return nullptr;
}

QString inTheYear(const Demo& d, const char* coluna)
{
    return QStringLiteral("EXTRACT(YEAR FROM %1) = %2").arg(QLatin1String(coluna)).arg(d.year);
}

double netRevenueIntraDeduction(Demo& d)
{
    return sumOf(d, deductionSql(d, kRclDeductions[0]));
}

double currentNetRevenue(Demo& d)
{
    // netRevenueIntraDeduction reads the first of these deduction lines, so checkIntraBudget
    // compares against the same figure the RCL subtracts.
    double rcl = sumOf(d, kRclRevenue.arg(inTheYear(d, "R.DTLAN")));
    for (const char* condicao : kRclDeductions)
        rcl -= sumOf(d, deductionSql(d, condicao));
    return rcl - fundebDeduction(d);
}

double personnelExpense(Demo& d, const QString& empresas)
{
    const QString ano = inTheYear(d, "H.DATAE");
    // Gross figure: the year's commitments on natures 3.1; `empresas` is pasted into the IN list
    // as given.
    const double bruta = sumOf(d, QStringLiteral("SELECT SUM(H.VADEM) FROM DESPES H INNER JOIN DESDIS S ON S.FICHA = H.FICHA "
                                                 "WHERE S.EMPRESA IN (%1) AND H.CATEC LIKE '3.1.%' AND %2")
                                      .arg(empresas, ano));
    // Each nature is deducted only with the sheet types beside it, so a 3.1.__.94 commitment on a
    // sheet of another type stays in the expense.
    const double deducoes = sumOf(
        d, QStringLiteral("SELECT SUM(H.VADEM) FROM DESPES H INNER JOIN DESDIS S ON S.FICHA = H.FICHA "
                          "WHERE S.EMPRESA IN (%1) AND %2 AND ((H.CATEC LIKE '3.1.__.94%' AND S.TIPO IN ('ID', 'DV')) "
                          "OR (H.CATEC LIKE '3.1.__.91%' AND S.TIPO = 'DJ') "
                          "OR ((H.CATEC LIKE '3.1.__.01%' OR H.CATEC LIKE '3.1.__.03%') AND S.TIPO = 'PR'))")
               .arg(empresas, ano));
    return bruta - deducoes;
}

double owedAtYearEnd(Demo& d, int empresa)
{
    // No year filter here, so carried-over commitments count; the withholdings and extra-budgetary
    // commitments below are the year's only.
    const double empenhado = sumOf(d, QStringLiteral("SELECT SUM(P.VADEM) FROM DESPES P INNER JOIN DESDIS S "
                                                     "ON S.FICHA = P.FICHA WHERE S.EMPRESA = %1")
                                          .arg(empresa));
    // Only payment splits that carry a payment order count as paid.
    const double pago = sumOf(d, QStringLiteral("SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R INNER JOIN DESPES P "
                                                "ON P.PKEMP = R.PKEMP INNER JOIN DESDIS S ON S.FICHA = P.FICHA "
                                                "WHERE R.ORDPG IS NOT NULL AND S.EMPRESA = %1")
                                     .arg(empresa));
    const double retido = sumOf(d, QStringLiteral("SELECT SUM(E.VAREC) FROM RECEIT E INNER JOIN RECDIS F "
                                                  "ON F.FICHA = E.FICHA WHERE F.EXTRA = 'S' AND F.EMPRESA = %1 AND %2")
                                       .arg(empresa)
                                       .arg(inTheYear(d, "E.DTLAN")));
    const double retidoEmpenhado = sumOf(d, QStringLiteral("SELECT SUM(P.VADEM) FROM DESPES P INNER JOIN DESDIS S "
                                                           "ON S.FICHA = P.FICHA WHERE S.EXTRA = 'S' AND S.EMPRESA = %1 "
                                                           "AND %2")
                                                .arg(empresa)
                                                .arg(inTheYear(d, "P.DATAE")));
    // Example: committed 10 000, paid 7 000, withheld 500 and extra-budgetary committed 300 give 3
    // 200.
    return empenhado - pago + retido - retidoEmpenhado;
}

double cashAtYearEnd(Demo& d, int empresa)
{
    // Sums all movements of the entity's accounts with no date filter, a missing credit or debit
    // taken as zero.
    return sumOf(d, QStringLiteral("SELECT SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)) FROM ORDCAI O "
                                   "INNER JOIN DESCON C ON C.CONTA = O.CONTA WHERE C.EMPRESA = %1")
                        .arg(empresa));
}

double taxRevenue(Demo& d, const char* tributos)
{
    return sumOf(d, taxRevenueSql(tributos, d.year));
}

double previousTaxRevenue(Demo& d, const char* tributos)
{
    // The previous exercise itself has no earlier database and answers with its own year's figure.
    if (d.previousExercise)
        return taxRevenue(d, tributos);
    // The installation's databases are ARQ<year>/ZUNK<year>.FDB, the
    // previous exercise's closed once it is filled.
    QString arquivo = QSqlDatabase::database(QStringLiteral("morva-demo-%1").arg(d.year), false).databaseName();
    const QString pasta = QStringLiteral("ARQ%1/ZUNK%1.FDB");
    // Swaps the year in the folder and file name of the current connection's path to reach the
    // previous exercise's file.
    arquivo.replace(pasta.arg(d.year), pasta.arg(d.year - 1));
    const QString nome = QStringLiteral("morva-demo-conferencia-%1").arg(d.year - 1);
    double soma = -1;
    {
        QSqlDatabase anterior = dbscript::openDatabase(arquivo, nome);
        if (anterior.isOpen()) {
            QSqlQuery q(anterior);
            if (q.exec(taxRevenueSql(tributos, d.year - 1)) && q.next())
                soma = q.value(0).toDouble();
        }
    }
    dbscript::closeDatabase(nome);
    // soma stays -1 when the database does not open, the query fails or it returns no row; the run
    // is then failed and -1 returned.
    if (soma < 0)
        d.fail(QStringLiteral("não foi possível ler a receita do exercício anterior em %1").arg(arquivo));
    return soma;
}

}  // namespace demo
