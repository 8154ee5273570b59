/*
 * Looks up the year's basic rate and turns a limit, an amount and its base into a failure message
 * when the amount's fraction falls on the wrong side of the limit.
 */
#include "law_limits.h"

namespace demo {

namespace {

// 0.0725 gives "7,25 %", with a decimal comma.
QString percent(double fracao)
{
    return QString::number(fracao * 100, 'f', 2).replace('.', ',') + QStringLiteral(" %");
}

}  // namespace

double selicOf(int ano)
{
    for (const BasicRate& r : kSelic)
        if (r.ano == ano)
            return r.taxa;
    // The negative value tells checkInterest that the year is missing from kSelic.
    return -1;
}

QString breaks(const LawLimit& limite, const QString& quem, double valor, double base)
{
    // A zero or negative base counts a positive amount as 100 % and any other as 0 %. Otherwise
    // the plain ratio applies: 80 on a base of 1000 is 8 %, which breaks a 7 % maximum.
    const double fracao = base > 0 ? valor / base : (valor > 0 ? 1.0 : 0.0);
    const bool mantido = limite.minimo ? fracao >= limite.fracao : fracao <= limite.fracao;
    if (mantido)
        return {};
    return QStringLiteral("%1: %2 tem %3 de %4 (%5), %6 %7")
        .arg(QString::fromUtf8(limite.regra), quem, QString::number(valor, 'f', 2), QString::number(base, 'f', 2),
             percent(fracao), limite.minimo ? QStringLiteral("o mínimo é") : QStringLiteral("o máximo é"),
             percent(limite.fracao));
}

}  // namespace demo
