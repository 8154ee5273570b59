// No payment and no bank movement falls on a day the banks are closed: a
// Saturday, a Sunday or a national holiday. The holidays are those the
// federal law fixes for the whole country (Leis 662/1949, 6.802/1980 and,
// from 2024, 14.759/2023); Carnival, Good Friday and Corpus Christi are
// not national holidays by law and are left out. The opening balances,
// entered on 1 January, are no movement.

#include <QDate>
#include <QSqlQuery>

#include "demo.h"
#include "law_books.h"
#include "law_checks.h"

namespace demo {

namespace {

struct NationalHoliday {
    int mes, dia;
    const char* nome;
    int desde;   // the first year it is a holiday
};
const NationalHoliday kNationalHolidays[] = {
    {1, 1, "Confraternização Universal", 1949},
    {4, 21, "Tiradentes", 1949},
    {5, 1, "Dia do Trabalho", 1949},
    {9, 7, "Independência do Brasil", 1949},
    {10, 12, "Nossa Senhora Aparecida", 1980},
    {11, 2, "Finados", 1949},
    {11, 15, "Proclamação da República", 1949},
    {11, 20, "Dia Nacional de Zumbi e da Consciência Negra", 2024},
    {12, 25, "Natal", 1949},
};

// Why the banks are closed on `dia`; empty on a bank day.
QString bankClosed(const QDate& dia)
{
    if (dia.dayOfWeek() == Qt::Saturday)
        return QStringLiteral("um sábado");
    if (dia.dayOfWeek() == Qt::Sunday)
        return QStringLiteral("um domingo");
    for (const NationalHoliday& f : kNationalHolidays)
        if (dia.month() == f.mes && dia.day() == f.dia && dia.year() >= f.desde)
            return QStringLiteral("feriado nacional (%1)").arg(QString::fromUtf8(f.nome));
    return {};
}

// The dated rows of one table that move money.
struct MoneyMovement {
    const char* sql;    // key, date, what names the row
    const char* linha;  // how the message names the row
};
const MoneyMovement kMoneyMovements[] = {
    {"SELECT REG, DTLAN, CONTA FROM ORDCAI WHERE NOME IS NULL OR NOME NOT STARTING WITH 'Saldo do exerc' ORDER BY REG",
     "o movimento bancário REG %1 (conta %2)"},
    {"SELECT ORDPG, DTLAN, PKEMP FROM RATEIO_PAGAMENTO WHERE ORDPG IS NOT NULL ORDER BY ID",
     "o pagamento OP %1 (empenho %2)"},
    {"SELECT ID, DTLAN, CONTAORIGEM || ' para ' || CONTADESTINO FROM TRANSFENTIDADE ORDER BY ID",
     "a transferência %1 (%2)"},
};

}  // namespace

QString checkBankDays(Demo& d)
{
    for (const MoneyMovement& m : kMoneyMovements) {
        int fechados = 0;
        QString primeiro;
        for (QSqlQuery q = d.select(QString::fromUtf8(m.sql)); q.next();) {
            const QDate dia = q.value(1).toDate();
            const QString motivo = bankClosed(dia);
            if (motivo.isEmpty())
                continue;
            if (++fechados == 1)
                primeiro = QStringLiteral("%1 é de %2, %3")
                               .arg(QString::fromUtf8(m.linha).arg(q.value(0).toString(), q.value(2).toString()),
                                    dayText(dia), motivo);
        }
        if (fechados)
            return QStringLiteral("%1 (%2 em dias sem expediente bancário)").arg(primeiro).arg(fechados);
    }
    return {};
}

}  // namespace demo
