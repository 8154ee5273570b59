#pragma once
// What the Firebird server's monitoring tables say of the transactions a
// database's connections hold, for the tests that hold a program to ending
// its transactions. Read through a connection of the test's own, each time
// in a fresh transaction (a monitoring snapshot lasts its transaction).

#include <QList>
#include <QString>

namespace testsupport {

struct TransacaoAberta {
    qint64 id = 0;
    QString estado;   // what it runs, or "sem comando" between statements
};

// The transactions of this process's other connections to `banco`
// ("host:/path", through the server: the server knows a client process by
// its id), oldest first.
QList<TransacaoAberta> TransacoesDoProcesso(const QString& banco);

// The number the server gives the next transaction started on `banco`:
// every transaction started from now on is at least this one.
qint64 ProximaTransacao(const QString& banco);

// "123 (SELECT ...), 130 (sem comando)": for a failure's message.
QString Descreve(const QList<TransacaoAberta>& transacoes);

}  // namespace testsupport
