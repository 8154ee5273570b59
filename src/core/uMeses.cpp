/*
 * Gives Portuguese month names: NomeMes maps 1 to 12 to a name and returns an empty string outside
 * that range. MesesReferencia builds labels such as "03 - Março".
 */
#include "core/uMeses.h"

namespace {

const char* const kNomes[] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho",
                              "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};

} // namespace

QString NomeMes(int mes)
{
    if (mes < 1 || mes > 12)
        return {};
    return QString::fromUtf8(kNomes[mes - 1]);
}

QStringList MesesReferencia()
{
    QStringList meses;
    // The field width is 2 and padded with '0', so 3 becomes "03 - Março".
    for (int mes = 1; mes <= 12; ++mes)
        meses << QStringLiteral("%1 - ").arg(mes, 2, 10, QLatin1Char('0')) + NomeMes(mes);
    return meses;
}
