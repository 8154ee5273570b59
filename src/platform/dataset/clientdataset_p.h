#pragma once
// Internals of ClientDataSet shared by its source files.

#include <QMap>

#include <map>
#include <memory>
#include <vector>

#include "platform/dataset/clientdataset.h"

namespace platform {

class Connection;
struct UpdateContext;

struct DataRow {
    QVariantList cur;            // one value per field (calculated ones included)
    QVariantList orig;           // as read; meaningless for an inserted row
    UpdateStatus status = UpdateStatus::Unmodified;
    quint64 seq = 0;             // order in the change log
    bool applied = false;        // written, waiting for the commit
    QVariantList beforeApply;    // values before the keys were read back
};
using RowPtr = std::shared_ptr<DataRow>;

// Records shared by a dataset and its cloned cursors.
struct DataStore {
    QList<FieldDef> defs;
    std::vector<RowPtr> rows;    // storage order, deleted rows included
    quint64 version = 1;
    quint64 seq = 0;
    qint64 tempKey = 0;
};

struct ClientDataSet::Impl {
    ClientDataSet* self = nullptr;
    QString name;
    QList<FieldDef> persistentDefs;
    std::shared_ptr<DataStore> store;
    std::vector<std::unique_ptr<Field>> fields;
    Provider* provider = nullptr;
    QMap<QString, QPair<QString, QVariant>> params;   // upper-case name -> (name, value)
    bool readOnly = false;
    DataSetState state = DataSetState::Inactive;

    std::vector<RowPtr> view;
    quint64 viewVersion = 0;
    RowPtr curRow;
    int cur = -1;
    bool bof = true;
    bool eof = true;

    QVariantList buffer;
    QVariantList bufferStart;    // the buffer when the insert or edit began
    RowPtr editRow;
    bool appending = false;
    DataSetState calcSavedState = DataSetState::Browse;
    QVariantList* calcTarget = nullptr;
    RowPtr filterRow;

    QList<IndexDef> indexes;
    QString indexName;
    QString indexFieldNames;
    std::function<bool(ClientDataSet&)> filter;
    bool filtered = false;

    QString fileName;
    quint64 savedVersion = 0;

    std::map<int, ClientDataSet::Listener> listeners;
    int nextListener = 0;
    void notify(DataSetEvent event, Field* field = nullptr);

    QList<ApplyError> applyErrors;   // of the last ApplyUpdates

    Connection* listenerConnection = nullptr;
    int listenerId = 0;

    // helpers (clientdataset.cpp)
    void checkActive() const;
    DatasetError error(const QString& text) const;
    int fieldIndex(const QString& name) const;
    void buildFields();
    void activate(std::shared_ptr<DataStore> s);
    // The provider's records with the parameters as they are, read into a
    // store of their own (the dataset is not touched), and that store
    // made the dataset's records (AfterOpen, Opened).
    std::shared_ptr<DataStore> readFromProvider();
    void openStore(std::shared_ptr<DataStore> s);
    void touch() { ++store->version; }
    void syncView();
    void rebuildView();
    const QVariantList* currentValues() const;
    QVariantList* writableValues(const Field& field);
    void computeCalc(QVariantList& values);
    bool hasCalcFields() const;
    // The stored fields of two records hold the same values.
    bool sameData(const QVariantList& a, const QVariantList& b) const;
    QVariantList emptyValues() const;
    void scrolled();
    void revertRow(const RowPtr& row);
    void markChanged(const RowPtr& row);
    void internalPost();
    std::vector<RowPtr> pendingChanges() const;
    void markApplied(const RowPtr& row, const QVariantMap& refreshed);
    bool applyChange(const RowPtr& row, int maxErrors, int& errors);   // false: stop
    void recordApplyError(const UpdateContext& ctx, const Error& e);
    void transactionEnded(bool committed);
    void watchTransaction();
    void stopWatching();
    IndexDef currentIndex() const;
};

int compareFieldValues(const QVariant& a, const QVariant& b, bool caseInsensitive);
QStringList splitFieldList(const QString& fields);

} // namespace platform
