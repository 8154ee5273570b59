/*
 * Saves several client datasets in one transaction: pending edits are posted, each active dataset
 * with changes applies them, and refused rows are gathered per dataset. The transaction is
 * committed only when no row was refused. A refusal or any exception rolls it back quietly,
 * including a transaction the caller had started, and sets the outcome to Refused or Failed.
 */
#include "platform/dataset/savechanges.h"

#include "platform/db.h"

namespace platform {

namespace {

void rollbackQuietly(Connection& connection)
{
    try {
        if (connection.inTransaction())
            connection.rollback();
    } catch (...) {
        // The connection is gone: nothing was committed.
    }
}

} // namespace

SaveResult SaveChanges(Connection& connection, const QList<ClientDataSet*>& datasets, const SaveSteps& steps)
{
    SaveResult result;
    try {
        for (ClientDataSet* ds : datasets)
            if (ds->Active())
                ds->CheckBrowseMode();
        connection.ensureOpen();
        if (!connection.inTransaction())
            connection.startTransaction();
        if (steps.before)
            steps.before();
        for (ClientDataSet* ds : datasets) {
            if (!ds->Active() || ds->ChangeCount() == 0)
                continue;
            ds->ApplyUpdates(-1);
            for (const ApplyError& e : ds->LastApplyErrors())
                result.refused.append({ds->Name(), e});
        }
        // The after step runs only when every row was written, still inside the transaction.
        if (result.refused.isEmpty() && steps.after)
            steps.after();
        if (result.refused.isEmpty()) {
            connection.commit();
            return result;
        }
    } catch (...) {
        result.failure = std::current_exception();
    }
    rollbackQuietly(connection);
    result.outcome = result.failure ? SaveResult::Outcome::Failed : SaveResult::Outcome::Refused;
    return result;
}

} // namespace platform
