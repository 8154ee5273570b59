#pragma once
// The client dataset: records held in memory with a change log, read through
// a Provider from the database or built in memory, edited record by record
// and written back by ApplyUpdates.
//
//   Provider dsp(connection);
//   dsp.setCommandText("SELECT * FROM PESSOA WHERE ID = :ID");
//   dsp.setUpdateMode(UpdateMode::WhereKeyOnly);
//   ClientDataSet cds("cdsPESSOA");
//   cds.setProvider(&dsp);
//   cds.setParam("ID", 0);
//   cds.Open();
//   cds.Append(); cds.FieldByName("NOME").setValue("Ana"); cds.Post();
//   int errors = cds.ApplyUpdates(-1);   // -1: no limit on errors
//
// In-memory datasets: AddFieldDef(...) then CreateDataSet().
// The change log compares with what was read (or last saved): a record
// edited back to those values is no change (ChangeCount leaves it out).
// Applied changes leave the change log only when their transaction commits:
// inside an explicit transaction of the connection they stay pending until
// the commit (a rollback leaves every change pending and visible); without
// one, ApplyUpdates runs its own transaction and commits unless the errors
// passed maxErrors.
// Errors are platform::DatasetError with the platform's English texts
// (datasettexts.h); database failures while applying are reported to
// OnUpdateError of the provider and OnReconcileError of the dataset.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

#include "platform/dataset/field.h"
#include "platform/errors.h"
#include "platform/packet.h"

namespace platform {

class Provider;

enum class DataSetState { Inactive, Browse, Edit, Insert, CalcFields };
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };
enum class UpdateKind { Modify, Insert, Delete };
enum class DataAction { Fail, Abort, Retry };                    // post errors
enum class ReconcileAction { Skip, Abort, Merge, Correct, Cancel, Refresh };

// What changed, for the listeners of a dataset (data-aware controls).
enum class DataSetEvent {
    Opened,        // opened or created
    Closed,
    Scrolled,      // another record became current
    StateChanged,  // insert, edit, post or cancel
    FieldChanged,  // a field of the current record was assigned
    DataChanged,   // records deleted, applied, reverted, reordered or filtered
    Destroyed,     // the dataset is going away: forget it
};

enum LocateOption { loCaseInsensitive = 1, loPartialKey = 2 };

struct IndexDef {
    QString name;
    QStringList fields;
    QStringList descFields;   // fields sorted descending
    bool caseInsensitive = false;
    bool unique = false;      // a duplicate fails the post with "Key violation"
};

enum class PacketFormat { Xml, Binary };

// A change that ApplyUpdates could not write: the row (as it was to be
// written; as read, for a delete) and the reason the database gave.
struct ApplyError {
    UpdateKind kind = UpdateKind::Modify;
    QVariantMap values;          // field name -> value
    QString message;             // the error's text
    bool databaseError = false;  // raised by the database, not by the dataset
    bool refusedByProgram = false;   // a RowRefused: the message is the user's
};

class ClientDataSet {
public:
    explicit ClientDataSet(const QString& name = {});
    ~ClientDataSet();
    ClientDataSet(const ClientDataSet&) = delete;
    ClientDataSet& operator=(const ClientDataSet&) = delete;

    QString Name() const;

    // ---- definition
    // Before opening: a persistent definition (kept over Close/Open; with a
    // provider it adds calculated fields and settings of the columns read).
    // On an open dataset: a new field, empty in every record. The reference
    // is valid until the next AddFieldDef.
    FieldDef& AddFieldDef(const QString& name, FieldType type, int size = 0, bool required = false);
    QList<FieldDef>& FieldDefs();
    void CreateDataSet();                       // empty in-memory dataset
    void setProvider(Provider* provider);
    Provider* provider() const;
    void setCommandText(const QString& sql);    // the provider's statement
    void setParam(const QString& name, const QVariant& value);
    QVariant Param(const QString& name) const;
    QStringList ParamNames() const;             // the statement's ":NAME"s, then others set
    bool HasParam(const QString& name) const;
    void setReadOnly(bool readOnly);

    // ---- open and close
    void Open();
    void Close();
    bool Active() const;
    void setActive(bool active) { active ? Open() : Close(); }
    void Refresh();                             // reads again, keeps the position by record number
    // Reads again with the parameters as they are now, in place of the
    // records held, which are let go only once the read succeeded: a read
    // that fails (a server that does not answer) leaves the dataset, and
    // what shows it, as it was. Otherwise as Close() then Open().
    void Reopen();
    DataSetState State() const;

    // ---- fields
    int FieldCount() const;
    Field& Fields(int index);
    Field& FieldByName(const QString& name);    // DatasetError "Name: Field 'X' not found"
    Field* FindField(const QString& name);
    QStringList FieldNames() const;

    // ---- navigation
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    bool Eof() const;
    bool Bof() const;
    bool IsEmpty() const;
    int RecordCount() const;
    int RecNo() const;                          // 1-based, 0 when empty
    void setRecNo(int recNo);

    // ---- editing
    void Append();
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Posts a pending insert or edit with a value changed; one left as it
    // began (Modified() false) is cancelled, so an untouched new record is
    // dropped and an untouched edit logs no change.
    void CheckBrowseMode();
    // Inserting or editing, with a value of the record changed since the
    // insert or edit began (the new record's defaults do not count).
    bool Modified() const;

    // ---- change log
    int ChangeCount() const;
    UpdateStatus GetUpdateStatus() const;       // of the current record
    int ApplyUpdates(int maxErrors);            // returns the number of errors
    // The changes the last ApplyUpdates could not write, in the order tried.
    const QList<ApplyError>& LastApplyErrors() const;
    void CancelUpdates();
    void RevertRecord();
    void MergeChangeLog();
    qint64 NextTemporaryKey();                  // -1, -2, -3 ... per dataset

    // ---- order, search, filter
    void setIndexFieldNames(const QString& fields);   // "A;B"
    QString IndexFieldNames() const;
    void AddIndex(const IndexDef& index);
    void setIndexName(const QString& name);
    QString IndexName() const;
    bool FindKey(const QVariantList& values);          // on the current index
    bool Locate(const QString& fields, const QVariantList& values, int options = 0);
    QVariant Lookup(const QString& keyFields, const QVariantList& values, const QString& resultField);
    void setFilter(std::function<bool(ClientDataSet&)> predicate);
    void setFiltered(bool filtered);
    bool Filtered() const;

    // ---- data packets
    DataPacket Data();
    void setData(const DataPacket& packet);
    void SaveToFile(const QString& path, PacketFormat format = PacketFormat::Xml);
    void LoadFromFile(const QString& path);
    // With a file name, Open() without a provider loads that file, and
    // Close() saves the records there (binary packet) when they changed since
    // they were loaded or saved, or when the file does not exist.
    void setFileName(const QString& path);
    QString FileName() const;

    // A cursor over the records of another dataset: changes made through
    // either are seen by both; order, filter and position are its own.
    void CloneCursor(ClientDataSet& source);

    // ---- events
    std::function<void(ClientDataSet&)> BeforeOpen, AfterOpen, OnNewRecord, BeforeInsert,
        AfterInsert, BeforeEdit, AfterEdit, BeforePost, AfterPost, BeforeDelete, AfterDelete,
        AfterCancel, AfterScroll, OnCalcFields;
    std::function<void(ClientDataSet&, const Error&, DataAction&)> OnPostError;
    std::function<void(ClientDataSet&, const Error&, UpdateKind, ReconcileAction&)> OnReconcileError;

    // Listeners: any number of them, told of every change after the single
    // handlers above ran. `field` is the assigned field for FieldChanged,
    // nullptr otherwise. AddListener returns the id RemoveListener takes.
    using Listener = std::function<void(ClientDataSet&, DataSetEvent, Field* field)>;
    int AddListener(Listener listener);
    void RemoveListener(int id);

    // Internal, for Field and Provider.
    struct Impl;
    Impl& impl() { return *d; }

private:
    std::unique_ptr<Impl> d;
};

} // namespace platform
