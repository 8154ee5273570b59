#pragma once
// How the process's database transactions start. Qt's Firebird driver starts
// every transaction (an explicit one, and the one of its own that each
// statement outside it runs in) with the engine's defaults: a read-write
// snapshot that waits on a locked record for as long as the lock stays. The
// driver takes no parameters for them, so this library puts its own
// isc_start_transaction in front of the client library's (every program
// linking the library exports it, see CMakeLists.txt) and starts each
// transaction asked with the defaults with the parameters of the work it
// serves:
//
//   - reads: read-only, read committed (latest committed version of each
//     record): a read never holds back the engine's garbage collection and
//     never sees a snapshot older than its statement;
//   - writes and explicit transactions: read-write, read committed, waiting
//     on a record another connection holds at most a bound of seconds (the
//     lock time-out), after which the statement fails as on an update
//     conflict (db.h: RecordInUse);
//   - an explicit transaction may reserve tables for its writes (protected
//     write): another transaction that writes one of them, or reserves it,
//     waits for it to end, within its own bound; reads go on.
//
// A transaction started with parameters of its own is left as asked. A
// start that fails is told to the innermost TransactionKind, so that the
// statement that asked knows nothing of it began on the server (db.h: a
// statement that met a server lost since the last one runs again).

#include <string>
#include <vector>

namespace platform {

enum class TransactionAccess { Read, Write };

// How long a statement waits on a record another connection holds, unless
// its connection says otherwise (Connection::setLockWaitSeconds).
inline constexpr int kLockWaitSeconds = 10;

// While alive, the transactions the driver starts on this thread get these
// parameters (the innermost one wins). Outside every TransactionKind they
// are those of a write with kLockWaitSeconds.
class TransactionKind {
public:
    // `reservedTables`: tables a write reserves (their names as the
    // database stores them, upper case).
    TransactionKind(TransactionAccess access, int lockWaitSeconds, std::vector<std::string> reservedTables = {});
    ~TransactionKind();
    TransactionKind(const TransactionKind&) = delete;
    TransactionKind& operator=(const TransactionKind&) = delete;

    // A transaction asked while this kind was the innermost one could not
    // start: the statement that needed it did nothing on the server.
    bool startFailed() const { return m_startFailed; }

private:
    TransactionKind* m_outer;
    TransactionAccess m_access;
    int m_lockWaitSeconds;
    bool m_startFailed = false;
    std::vector<std::string> m_reservedTables;
    friend struct TransactionParameters;
    friend struct TransactionStart;
};

// How many transactions the process started through these parameters: 0
// after a transaction started means the program was linked without the
// exported isc_start_transaction, and its transactions wait without end.
long transactionsStartedWithKind();

} // namespace platform
