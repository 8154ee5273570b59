#include "monitor.h"

#include <QCoreApplication>
#include <QStringList>

#include "platform/db.h"
#include "testdb.h"

namespace testsupport {

QList<TransacaoAberta> TransacoesDoProcesso(const QString& banco)
{
    platform::Connection monitor(QStringLiteral("MONITOR"));
    openConnection(monitor, banco);
    platform::Query q(monitor);
    q.setSql(QStringLiteral(
        "SELECT T.MON$TRANSACTION_ID AS ID, "
        "(SELECT FIRST 1 S.MON$SQL_TEXT FROM MON$STATEMENTS S "
        " WHERE S.MON$TRANSACTION_ID = T.MON$TRANSACTION_ID) AS COMANDO "
        "FROM MON$TRANSACTIONS T JOIN MON$ATTACHMENTS A ON A.MON$ATTACHMENT_ID = T.MON$ATTACHMENT_ID "
        "WHERE A.MON$REMOTE_PID = :PID AND A.MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
        "ORDER BY T.MON$TRANSACTION_ID"));
    q.setParam(QStringLiteral("PID"), QCoreApplication::applicationPid());
    QList<TransacaoAberta> abertas;
    for (q.open(); !q.eof(); q.next()) {
        const QString comando = q.asString(QStringLiteral("COMANDO")).simplified();
        abertas.append({q.asInt64(QStringLiteral("ID")), comando.isEmpty() ? QStringLiteral("sem comando") : comando});
    }
    return abertas;
}

qint64 ProximaTransacao(const QString& banco)
{
    platform::Connection monitor(QStringLiteral("MONITOR"));
    openConnection(monitor, banco);
    return platform::firstRow(monitor, QStringLiteral("SELECT MON$NEXT_TRANSACTION AS N FROM MON$DATABASE"))
        .value(QStringLiteral("N"))
        .toLongLong();
}

QString Descreve(const QList<TransacaoAberta>& transacoes)
{
    QStringList partes;
    for (const TransacaoAberta& t : transacoes)
        partes << QStringLiteral("%1 (%2)").arg(t.id).arg(t.estado);
    return partes.join(QStringLiteral(", "));
}

}  // namespace testsupport
