// Every payment reversal names the payment it reverses, as the court's files
// read it: the instalment the reversal is entered on (RATEIO_PAGAMENTO.NUMSUB,
// which "PagamentoEstorno.txt" reports) was paid on or before the reversal,
// and it names (DESSUB.NUMSUBA) the instalment whose payment it undoes,
// whose first payment row ("PagamentoRestoEstorno.txt" reports it for a
// carried-over commitment) is a payment of the commitment made on or before
// the reversal.

#include <QSqlQuery>

#include <map>
#include <utility>

#include "demo.h"
#include "law_books.h"
#include "law_checks.h"

namespace demo {

namespace {

using ChaveDaParcela = std::pair<int, int>;   // commitment key, instalment number

// The first payment row of an instalment (the lowest ID) and the first day
// one of its rows paid it.
struct PagamentosDaParcela {
    double primeiroValor = 0;
    QDate primeiroDia;
    QDate pagaEm;
};

}  // namespace

QString checkPaymentReversalNames(Demo& d)
{
    std::map<ChaveDaParcela, PagamentosDaParcela> parcelas;
    struct Estorno { int ordpg; ChaveDaParcela parcela; QDate dia; };
    QList<Estorno> estornos;
    for (QSqlQuery q = d.select(QStringLiteral("SELECT PKEMP, NUMSUB, DTLAN, VALOR, ORDPG FROM RATEIO_PAGAMENTO "
                                               "WHERE ORDPG IS NOT NULL AND PKEMP IS NOT NULL ORDER BY ID"));
         q.next();) {
        const ChaveDaParcela parcela{q.value(0).toInt(), q.value(1).toInt()};
        const QDate dia = q.value(2).toDate();
        const double valor = q.value(3).toDouble();
        PagamentosDaParcela& p = parcelas[parcela];
        if (!p.primeiroDia.isValid()) {
            p.primeiroDia = dia;
            p.primeiroValor = valor;
        }
        if (valor > 0 && (!p.pagaEm.isValid() || dia < p.pagaEm))
            p.pagaEm = dia;
        if (valor < 0)
            estornos.append({q.value(4).toInt(), parcela, dia});
    }
    std::map<ChaveDaParcela, QVariant> nomeadas;
    for (QSqlQuery q = d.select(QStringLiteral("SELECT PKEMP, NUMSUB, NUMSUBA FROM DESSUB")); q.next();)
        nomeadas[{q.value(0).toInt(), q.value(1).toInt()}] = q.value(2);

    for (const Estorno& e : estornos) {
        const QString qual = QStringLiteral("o estorno de pagamento OP %1 (empenho de chave %2, parcela %3, de %4)")
                                 .arg(e.ordpg)
                                 .arg(e.parcela.first)
                                 .arg(e.parcela.second)
                                 .arg(dayText(e.dia));
        const PagamentosDaParcela& propria = parcelas[e.parcela];
        if (!propria.pagaEm.isValid() || propria.pagaEm > e.dia)
            return qual + QStringLiteral(": a parcela não foi paga até o dia do estorno");
        const auto nomeada = nomeadas.find(e.parcela);
        if (nomeada == nomeadas.end() || nomeada->second.isNull())
            return qual + QStringLiteral(": a parcela não nomeia a parcela cujo pagamento estorna");
        const ChaveDaParcela estornada{e.parcela.first, nomeada->second.toInt()};
        const auto pagamentos = parcelas.find(estornada);
        if (pagamentos == parcelas.end() || pagamentos->second.primeiroValor <= 0
            || pagamentos->second.primeiroDia > e.dia)
            return qual + QStringLiteral(": nomeia a parcela %1, cujo primeiro lançamento não é um pagamento feito até o "
                                         "dia do estorno")
                              .arg(estornada.second);
    }
    return {};
}

}  // namespace demo
