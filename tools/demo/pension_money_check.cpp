// The money of the own pension regime serves its benefits only (Lei
// 9.717/1998, art. 1º, III): nothing leaves the fund's accounts but the
// payments of the fund's own commitments (its benefits and the expenses of
// its administration); no transfer takes it to another entity.

#include <QSqlQuery>

#include "demo.h"
#include "law_books.h"
#include "law_checks.h"
#include "pension.h"

namespace demo {

QString checkPensionMoney(Demo& d)
{
    const Entity* fundo = fundEntity(d);
    if (!fundo)
        return {};
    const QString contas = QStringLiteral("SELECT CONTA FROM DESCON WHERE EMPRESA = %1").arg(fundo->empresa);
    QSqlQuery q = d.select(QStringLiteral("SELECT FIRST 1 ID, DTLAN, VALOR, CONTAORIGEM, CONTADESTINO FROM TRANSFENTIDADE "
                                          "WHERE CONTAORIGEM IN (%1) AND VALOR > 0 ORDER BY DTLAN, ID")
                               .arg(contas));
    if (q.next())
        return QStringLiteral("a transferência %1 de %2 tira %3 da conta %4 do RPPS para a conta %5")
            .arg(q.value(0).toString(), dayText(q.value(1).toDate()), inReais(q.value(2).toDouble()),
                 q.value(3).toString(), q.value(4).toString());
    q = d.select(QStringLiteral("SELECT FIRST 1 R.ORDPG, R.PKEMP, R.CONTA, S.EMPRESA FROM RATEIO_PAGAMENTO R "
                                "INNER JOIN DESPES P ON P.PKEMP = R.PKEMP INNER JOIN DESDIS S ON S.FICHA = P.FICHA "
                                "WHERE R.CONTA IN (%1) AND S.EMPRESA <> %2 ORDER BY R.ID")
                     .arg(contas)
                     .arg(fundo->empresa));
    if (q.next())
        return QStringLiteral("a OP %1 (empenho %2, entidade %3) é paga pela conta %4 do RPPS")
            .arg(q.value(0).toString(), q.value(1).toString(), q.value(3).toString(), q.value(2).toString());
    return {};
}

}  // namespace demo
