#pragma once
// One way to save what a screen changed: the pending changes of its client
// datasets are applied in one transaction of their connection, which commits
// only when every row was written. Otherwise it rolls back, and every change
// stays pending and shown, to be corrected or cancelled. The answer tells
// what happened: saved, the rows the database refused with its reason, or
// the error that stopped the save.
//
//   const SaveResult r = SaveChanges(conexao, {&cdsFonte});
//   if (!r.saved()) ...   // core/uGravacao.h tells it in Portuguese

#include <QList>
#include <QString>

#include <exception>
#include <functional>

#include "platform/dataset/clientdataset.h"

namespace platform {

class Connection;

struct RefusedRow {
    QString dataset;    // the dataset's name
    ApplyError error;   // the row and the database's reason
};

struct SaveResult {
    enum class Outcome { Saved, Refused, Failed };
    Outcome outcome = Outcome::Saved;
    QList<RefusedRow> refused;    // Refused: the rows not written, in the order tried
    std::exception_ptr failure;   // Failed: what stopped the save
    bool saved() const { return outcome == Outcome::Saved; }
};

// What the screen does inside the same transaction, before and after the
// changes are applied (both optional); an exception there fails the save.
struct SaveSteps {
    std::function<void()> before;
    std::function<void()> after;
};

// Posts a pending edit of each dataset, then applies the datasets' changes in
// the connection's transaction (started when none is active) and ends it:
// commit when everything was written, rollback otherwise. Inactive datasets
// and datasets without changes are passed over.
SaveResult SaveChanges(Connection& connection, const QList<ClientDataSet*>& datasets, const SaveSteps& steps = {});

} // namespace platform
