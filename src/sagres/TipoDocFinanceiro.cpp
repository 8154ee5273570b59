#include "sagres/TipoDocFinanceiro.h"

#include "platform/db.h"

namespace sagres {

QString ClasseTipoDocFinanceiro(const QString& descr)
{
    const QString d = descr.toUpper();
    if (d.contains(QLatin1String("CHEQUE")))
        return QStringLiteral("2");
    if (d.contains(QLatin1String("DEBIT")))
        return QStringLiteral("3");
    if (d.contains(QLatin1String("PIX")))
        return QStringLiteral("5");
    return {};
}

TiposDocFinanceiro LeTiposDocFinanceiro(platform::Connection& conexao)
{
    TiposDocFinanceiro tipos;
    platform::Query q(conexao);
    q.setSql(QStringLiteral("SELECT CODIGO, DESCR FROM TIPO_DOC_FINANCEIRO ORDER BY CODIGO"));
    q.open();
    for (; !q.eof(); q.next()) {
        const QString classe = ClasseTipoDocFinanceiro(q.asString(QStringLiteral("DESCR")));
        const QString codigo = q.asString(QStringLiteral("CODIGO"));
        if (classe == QLatin1String("2"))
            tipos.cheque << codigo;
        else if (classe == QLatin1String("3"))
            tipos.debito << codigo;
        else if (classe == QLatin1String("5"))
            tipos.pix << codigo;
    }
    return tipos;
}

namespace {

// "WHEN <tipo>.CODIGO IN ('a', 'b') THEN '<classe>' ", nothing for no codes.
QString ramo(const QString& tipo, const QStringList& codigos, const QString& classe)
{
    if (codigos.isEmpty())
        return {};
    QStringList literais;
    for (QString c : codigos)
        literais << QLatin1Char('\'') + c.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
    return QStringLiteral("WHEN %1.CODIGO IN (%2) THEN '%3' ").arg(tipo, literais.join(QLatin1String(", ")), classe);
}

} // namespace

// The descriptions are classified in C++ (LeTiposDocFinanceiro) and the
// query only compares codes: UPPER() on the description made the embedded
// engine load its collation library again in the middle of the run, which
// cost more than the rest of a small run's queries together.
QString SqlTipoDocFinanceiro(const TiposDocFinanceiro& tipos, const QString& tipo, const QString& detalhe)
{
    return QStringLiteral("CASE ") + ramo(tipo, tipos.cheque, QStringLiteral("2"))
        + ramo(tipo, tipos.debito, QStringLiteral("3"))
        + QStringLiteral("WHEN %1.BALCO_TCE LIKE '1111101%' THEN '4' ").arg(detalhe)
        + ramo(tipo, tipos.pix, QStringLiteral("5")) + QStringLiteral("ELSE '1' END");
}

} // namespace sagres
