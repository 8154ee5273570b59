// The council's money (CF art. 29-A): what the town hall passes it in the
// year (its transfers, a reversal netting its transfer) is at most 7 % of
// the previous exercise's tax revenue and transfers of taxes (law_books.h;
// the first exercise of the installation, which has no previous one, its
// own), passed in twelfths (each month the same amount, by the 20th); the
// council's payroll (3.1.90.11 committed) is at most 70 % of it; and its
// budget (its allocations with their amendments) is within the same 7 %,
// the year's transfers at most that budget (CF art. 168: the twelfths are
// of the council's allocations; a supplement opened after they were set
// may leave them below).

#include <QDate>
#include <QSqlQuery>

#include <cmath>
#include <map>

#include "demo.h"
#include "law_books.h"
#include "law_checks.h"
#include "law_limits.h"

namespace demo {

namespace {

// The last day of the month by which each twelfth is passed.
constexpr int kTwelfthDay = 20;

// Each month's transfers to the council, and the last day one was made.
struct Twelfth {
    double valor = 0;
    QDate ultimo;
    QString transferencia;
};

QString twelfths(const std::map<int, Twelfth>& meses, double ano)
{
    const double duodecimo = std::round(ano / 12 * 100) / 100;
    for (int mes = 1; mes <= 12; ++mes) {
        const auto m = meses.find(mes);
        const double valor = m == meses.end() ? 0.0 : m->second.valor;
        if (m == meses.end() || std::abs(valor - duodecimo) > 0.12)
            return QStringLiteral("a Câmara recebe no mês %1 %2, onde o duodécimo de %3 seria %4")
                .arg(mes)
                .arg(inReais(valor), inReais(ano), inReais(duodecimo));
        if (m->second.ultimo.day() > kTwelfthDay)
            return QStringLiteral("o duodécimo da Câmara do mês %1 (transferência %2) é passado em %3, depois do dia %4")
                .arg(mes)
                .arg(m->second.transferencia, dayText(m->second.ultimo))
                .arg(kTwelfthDay);
    }
    return {};
}

}  // namespace

QString checkCouncil(Demo& d)
{
    const Entity* camara = entityOfKind(d, 2);
    if (!camara)
        return {};
    std::map<int, Twelfth> meses;
    double recebido = 0;
    for (QSqlQuery q = d.select(QStringLiteral("SELECT ID, DTLAN, VALOR FROM TRANSFENTIDADE WHERE ENTIDADEDESTINO = %1 "
                                               "AND %2 ORDER BY DTLAN, ID")
                                    .arg(camara->empresa)
                                    .arg(inTheYear(d, "DTLAN")));
         q.next();) {
        const QDate dia = q.value(1).toDate();
        Twelfth& m = meses[dia.month()];
        m.valor += q.value(2).toDouble();
        if (q.value(2).toDouble() > 0) {
            m.ultimo = dia;
            m.transferencia = q.value(0).toString();
        }
        recebido += q.value(2).toDouble();
    }
    const QString quem = QStringLiteral("a Câmara em %1").arg(d.year);
    const double base = previousTaxRevenue(d, "11");
    if (QString falha = breaks(kCouncilTransfers, quem, recebido, base); !falha.isEmpty())
        return falha + QStringLiteral(" (receita tributária e de transferências do exercício anterior)");
    if (QString falha = twelfths(meses, recebido); !falha.isEmpty())
        return falha;
    const double folha = sumOf(d, QStringLiteral("SELECT SUM(P.VADEM) FROM DESPES P INNER JOIN DESDIS S ON S.FICHA = P.FICHA "
                                                 "WHERE S.EMPRESA = %1 AND S.EXTRA = 'N' "
                                                 "AND S.CATEC STARTING WITH '3.1.90.11' AND %2")
                                      .arg(camara->empresa)
                                      .arg(inTheYear(d, "P.DATAE")));
    return breaks(kCouncilPayroll, quem, folha, recebido);
}

QString checkCouncilBudget(Demo& d)
{
    const Entity* camara = entityOfKind(d, 2);
    if (!camara)
        return {};
    const QString fichas = QStringLiteral("SELECT FICHA FROM DESDIS WHERE EMPRESA = %1 AND EXTRA = 'N'").arg(camara->empresa);
    const double dotacoes = sumOf(d, QStringLiteral("SELECT SUM(DOTAC) FROM DESDIS WHERE FICHA IN (%1)").arg(fichas))
                            + sumOf(d, QStringLiteral("SELECT SUM(VALOR) FROM DESALD WHERE FICHA IN (%1)").arg(fichas));
    const QString falha = breaks(kCouncilBudget, QStringLiteral("a Câmara em %1").arg(d.year), dotacoes,
                                 previousTaxRevenue(d, "11"));
    if (!falha.isEmpty())
        return falha + QStringLiteral(" (receita tributária e de transferências do exercício anterior)");
    const double recebido = sumOf(d, QStringLiteral("SELECT SUM(VALOR) FROM TRANSFENTIDADE WHERE ENTIDADEDESTINO = %1 AND %2")
                                         .arg(camara->empresa)
                                         .arg(inTheYear(d, "DTLAN")));
    if (std::round(recebido * 100) > std::round(dotacoes * 100))
        return QStringLiteral("a Câmara recebe em %1 duodécimos de %2, além das suas dotações de %3 (CF, art. 168)")
            .arg(d.year)
            .arg(inReais(recebido), inReais(dotacoes));
    return {};
}

}  // namespace demo
