#include "platform/transactionkind.h"

#include <ibase.h>

#include <dlfcn.h>

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

namespace {

thread_local TransactionKind* t_innermost = nullptr;
std::atomic<long> g_started{0};

// One attachment of a transaction, as isc_start_multiple takes it.
struct TransactionElement {
    isc_db_handle* database;
    int parametersLength;
    const char* parameters;
};

// The client library's isc_start_multiple, found in the library the driver
// loaded. The programs do not link the library: loaded at start instead of
// with the driver, what it keeps of a server connection until the process
// ends would be told as leaks by the sanitized builds' check at exit.
using StartMultiple = ISC_STATUS (*)(ISC_STATUS*, isc_tr_handle*, short, void*);

StartMultiple startMultiple()
{
    static const StartMultiple encontrada = []() -> StartMultiple {
        for (const char* nome : {"libfbclient.so.2", "libfbclient.so"}) {
            void* biblioteca = dlopen(nome, RTLD_NOW | RTLD_NOLOAD);
            if (!biblioteca)
                biblioteca = dlopen(nome, RTLD_NOW);
            if (biblioteca)
                if (void* funcao = dlsym(biblioteca, "isc_start_multiple"))
                    return reinterpret_cast<StartMultiple>(funcao);
        }
        return nullptr;
    }();
    return encontrada;
}

} // namespace

// The parameter block of one kind of transaction.
struct TransactionParameters {
    std::vector<char> block;

    explicit TransactionParameters(const TransactionKind* kind)
    {
        const bool reads = kind && kind->m_access == TransactionAccess::Read;
        const int wait = kind ? kind->m_lockWaitSeconds : kLockWaitSeconds;
        block = {isc_tpb_version3, char(reads ? isc_tpb_read : isc_tpb_write), isc_tpb_read_committed,
                 isc_tpb_rec_version, isc_tpb_wait, isc_tpb_lock_timeout, 4};
        const auto seconds = std::uint32_t(wait > 0 ? wait : 1);   // 0 would mean no wait at all
        for (int i = 0; i < 4; ++i)
            block.push_back(char((seconds >> (8 * i)) & 0xFF));   // little-endian, as the engine reads it
        if (!kind || reads)
            return;
        for (const std::string& table : kind->m_reservedTables) {
            block.push_back(isc_tpb_lock_write);
            block.push_back(char(table.size()));
            block.insert(block.end(), table.begin(), table.end());
            block.push_back(isc_tpb_protected);
        }
    }
};

// Tells the innermost kind that the transaction it was asked for could not
// start.
struct TransactionStart {
    static void failed()
    {
        if (t_innermost)
            t_innermost->m_startFailed = true;
    }
};

TransactionKind::TransactionKind(TransactionAccess access, int lockWaitSeconds,
                                 std::vector<std::string> reservedTables)
    : m_outer(t_innermost), m_access(access), m_lockWaitSeconds(lockWaitSeconds),
      m_reservedTables(std::move(reservedTables))
{
    t_innermost = this;
}

TransactionKind::~TransactionKind() { t_innermost = m_outer; }

long transactionsStartedWithKind() { return g_started.load(); }

} // namespace platform

// In front of the client library's function of the same name (the QIBASE
// driver calls it with one attachment and no parameters): the attachments
// asked with the engine's defaults get the parameters of the thread's
// innermost TransactionKind; the transaction starts through
// isc_start_multiple, which takes the same elements as an array.
extern "C" ISC_STATUS isc_start_transaction(ISC_STATUS* status, isc_tr_handle* transaction, short count, ...)
{
    const platform::TransactionParameters kind(platform::t_innermost);
    std::vector<platform::TransactionElement> elements(count > 0 ? count : 0);
    va_list args;
    va_start(args, count);
    for (platform::TransactionElement& e : elements) {
        e.database = va_arg(args, isc_db_handle*);
        e.parametersLength = va_arg(args, int);
        e.parameters = va_arg(args, const char*);
        if (e.parametersLength == 0 || !e.parameters) {
            e.parameters = kind.block.data();
            e.parametersLength = int(kind.block.size());
            ++platform::g_started;
        }
    }
    va_end(args);
    const platform::StartMultiple inicia = platform::startMultiple();
    if (!inicia) {
        // No client library to start it: the engine's "unavailable" status.
        status[0] = isc_arg_gds;
        status[1] = isc_unavailable;
        status[2] = isc_arg_end;
        platform::TransactionStart::failed();
        return status[1];
    }
    const ISC_STATUS resultado = inicia(status, transaction, count, elements.data());
    if (resultado != 0)
        platform::TransactionStart::failed();
    return resultado;
}
