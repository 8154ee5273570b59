// The change log of a client dataset: pending changes, their undoing, and
// ApplyUpdates, which writes them through the provider and drops them from
// the log only when their transaction commits.

#include <algorithm>

#include "platform/dataset/clientdataset.h"
#include "platform/dataset/clientdataset_p.h"
#include "platform/dataset/datasettexts.h"
#include "platform/dataset/provider.h"
#include "platform/db.h"

namespace platform {

namespace texts = datasettexts;

// ------------------------------------------------------------------ change log

int ClientDataSet::ChangeCount() const
{
    // Each row that is not Unmodified counts once. Deleted rows count too, since they stay in the
    // store until they are merged or committed.
    if (d->state == DataSetState::Inactive)
        return 0;
    int n = 0;
    for (const RowPtr& r : d->store->rows)
        if (r->status != UpdateStatus::Unmodified)
            ++n;
    return n;
}

UpdateStatus ClientDataSet::GetUpdateStatus() const
{
    // In Insert state the answer is Inserted, without looking at the current row.
    if (d->state == DataSetState::Insert)
        return UpdateStatus::Inserted;
    d->syncView();
    return d->curRow ? d->curRow->status : UpdateStatus::Unmodified;
}

void ClientDataSet::CancelUpdates()
{
    d->checkActive();
    Cancel();
    // The loop walks a copy of the list of row pointers, so changes that revertRow makes to the
    // store's list cannot disturb it.
    const auto rows = d->store->rows;
    for (const RowPtr& r : rows)
        if (r->status != UpdateStatus::Unmodified)
            d->revertRow(r);
    d->syncView();
    d->notify(DataSetEvent::DataChanged);
}

void ClientDataSet::RevertRecord()
{
    d->checkActive();
    Cancel();
    d->syncView();
    if (d->curRow)
        d->revertRow(d->curRow);
    d->syncView();
    d->notify(DataSetEvent::DataChanged);
}

void ClientDataSet::MergeChangeLog()
{
    d->checkActive();
    CheckBrowseMode();
    auto& rows = d->store->rows;
    // Deleted rows leave the store, and every remaining row becomes Unmodified with its current
    // values as its originals, so the next ApplyUpdates sends nothing for them.
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [](const RowPtr& r) { return r->status == UpdateStatus::Deleted; }),
               rows.end());
    for (const RowPtr& r : rows) {
        r->status = UpdateStatus::Unmodified;
        r->orig = r->cur;
        r->seq = 0;
        r->applied = false;
    }
    d->touch();
    d->syncView();
}

// Keys count down from -1: the first call gives -1, the second -2.
qint64 ClientDataSet::NextTemporaryKey() { return -(++d->store->tempKey); }

// Only rows marked applied in the ended transaction change here. Other pending changes stay in the
// log either way.
void ClientDataSet::Impl::transactionEnded(bool committed)
{
    stopWatching();
    if (state == DataSetState::Inactive)
        return;
    auto& rows = store->rows;
    if (committed) {
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [](const RowPtr& r) {
                                      return r->applied && r->status == UpdateStatus::Deleted;
                                  }),
                   rows.end());
        for (const RowPtr& r : rows) {
            if (!r->applied)
                continue;
            r->status = UpdateStatus::Unmodified;
            r->orig = r->cur;
            r->seq = 0;
            r->applied = false;
        }
    } else {
        // Nothing was written: every change is pending again, as it was.
        for (const RowPtr& r : rows) {
            if (!r->applied)
                continue;
            r->applied = false;
            // beforeApply holds cur as it was before the provider's refreshed values were merged
            // in, so a rollback restores the user's edits. An empty one leaves cur as it is.
            if (!r->beforeApply.isEmpty())
                r->cur = r->beforeApply;
            r->beforeApply.clear();
        }
    }
    touch();
    syncView();
    notify(DataSetEvent::DataChanged);
}

void ClientDataSet::Impl::watchTransaction()
{
    // One listener at most is registered on the provider's connection. transactionEnded removes it
    // first, so each transaction is handled once.
    if (listenerConnection)
        return;
    listenerConnection = &provider->connection();
    listenerId = listenerConnection->addTransactionListener(
        [this](bool committed) { transactionEnded(committed); });
}

void ClientDataSet::Impl::stopWatching()
{
    if (!listenerConnection)
        return;
    listenerConnection->removeTransactionListener(listenerId);
    listenerConnection = nullptr;
    listenerId = 0;
}

namespace {

UpdateKind kindOf(UpdateStatus status)
{
    return status == UpdateStatus::Inserted ? UpdateKind::Insert
         : status == UpdateStatus::Deleted  ? UpdateKind::Delete
                                            : UpdateKind::Modify;
}

} // namespace

std::vector<RowPtr> ClientDataSet::Impl::pendingChanges() const
{
    std::vector<RowPtr> changes;
    for (const RowPtr& r : store->rows)
        if (r->status != UpdateStatus::Unmodified && !r->applied)
            changes.push_back(r);
    // Sorting by seq replays changes in the order they were made. A stable sort keeps store order
    // for rows with an equal seq.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const RowPtr& a, const RowPtr& b) { return a->seq < b->seq; });
    return changes;
}

void ClientDataSet::Impl::markApplied(const RowPtr& row, const QVariantMap& refreshed)
{
    row->applied = true;
    // cur is saved before refreshed values overwrite it, for a rollback to restore. Refreshed keys
    // that name no field are ignored.
    row->beforeApply = row->cur;
    for (auto it = refreshed.begin(); it != refreshed.end(); ++it) {
        const int i = fieldIndex(it.key());
        if (i >= 0)
            row->cur[i] = coerceToFieldType(store->defs[i], it.value());
    }
}

// Returns whether the apply loop goes on. A row whose error the provider answers with Ignore
// counts as applied and not as an error.
bool ClientDataSet::Impl::applyChange(const RowPtr& row, int maxErrors, int& errors)
{
    UpdateContext ctx;
    ctx.kind = kindOf(row->status);
    ctx.fields = store->defs;
    ctx.oldValues = row->orig;
    ctx.newValues = row->cur;
    ctx.dataset = self;
    try {
        provider->applyRow(ctx);
        markApplied(row, ctx.refreshed);
        return true;
    } catch (const ConnectionLost&) {
        // Not the row's fault: the save stops, every change still pending.
        throw;
    } catch (const Error& e) {
        UpdateResponse response = UpdateResponse::Skip;
        if (provider->OnUpdateError)
            provider->OnUpdateError(e, ctx.kind, response);
        if (response == UpdateResponse::Ignore) {
            markApplied(row, {});
            return true;
        }
        ++errors;
        recordApplyError(ctx, e);
        ReconcileAction action = ReconcileAction::Skip;
        if (self->OnReconcileError)
            self->OnReconcileError(*self, e, ctx.kind, action);
        if (action == ReconcileAction::Cancel)
            revertRow(row);
        // The loop stops on Abort from either handler, or once errors exceed maxErrors. For
        // example, maxErrors 0 stops at the first error and maxErrors 2 at the third, while a
        // negative value never stops for the count.
        return response != UpdateResponse::Abort && action != ReconcileAction::Abort
            && (maxErrors < 0 || errors <= maxErrors);
    }
}

void ClientDataSet::Impl::recordApplyError(const UpdateContext& ctx, const Error& e)
{
    ApplyError erro;
    erro.kind = ctx.kind;
    // A delete reports the row's original values, and every other kind the values that were sent.
    const QVariantList& valores = ctx.kind == UpdateKind::Delete ? ctx.oldValues : ctx.newValues;
    for (int i = 0; i < ctx.fields.size() && i < valores.size(); ++i)
        erro.values.insert(ctx.fields.at(i).name, valores.at(i));
    erro.message = e.message();
    erro.databaseError = dynamic_cast<const DatabaseError*>(&e) != nullptr;
    erro.refusedByProgram = dynamic_cast<const RowRefused*>(&e) != nullptr;
    applyErrors.append(erro);
}

const QList<ApplyError>& ClientDataSet::LastApplyErrors() const
{
    return d->applyErrors;
}

int ClientDataSet::ApplyUpdates(int maxErrors)
{
    d->checkActive();
    d->applyErrors.clear();
    CheckBrowseMode();
    if (!d->provider)
        throw d->error(texts::MissingProvider);
    const std::vector<RowPtr> changes = d->pendingChanges();
    if (changes.empty())
        return 0;

    // Without the caller's transaction the apply runs in one of its own.
    Connection& connection = d->provider->connection();
    connection.ensureOpen();
    // When the caller's transaction is already open, this call neither commits nor rolls back; the
    // listener settles the applied rows when that transaction ends.
    const bool ownTransaction = !connection.inTransaction();
    if (ownTransaction)
        connection.startTransaction();
    d->watchTransaction();

    int errors = 0;
    bool completed = true;
    try {
        // The first row that asks to stop makes completed false, and the rows after it stay
        // pending.
        for (const RowPtr& row : changes)
            if (!(completed = d->applyChange(row, maxErrors, errors)))
                break;
    } catch (...) {
        // Any exception, ConnectionLost included, rolls back only a transaction this call started,
        // and then propagates.
        if (ownTransaction)
            connection.rollback();
        d->touch();
        throw;
    }
    if (ownTransaction) {
        if (!completed) {
            connection.rollback();
        } else {
            try {
                connection.commit();
            } catch (...) {
                // A failed commit may have ended the transaction already, so rollback is tried
                // only while one is still open.
                if (connection.inTransaction())
                    connection.rollback();
                throw;
            }
        }
    }
    d->touch();
    d->syncView();
    d->notify(DataSetEvent::DataChanged);
    // This is the count of rows that failed. Those rows were not marked applied, so they stay
    // pending unless Cancel reverted them.
    return errors;
}

} // namespace platform
