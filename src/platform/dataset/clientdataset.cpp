/*
 * Holds a dataset's records in memory behind a change log and shows them through a filtered,
 * sorted view that is rebuilt lazily. Rows are shared between the DataStore and the view. The view
 * is rebuilt whenever viewVersion falls behind store->version. Navigation moves cur and curRow
 * within the view. Edit and Insert work on a separate buffer, which internalPost writes back into
 * the store as Modified or Inserted rows; deletes only mark a row. Calculated fields and filters
 * are evaluated by pointing currentValues at a temporary target, which Field reads and writes go
 * through.
 */
#include "platform/dataset/clientdataset.h"

#include <QFile>

#include <algorithm>

#include "platform/dataset/clientdataset_p.h"
#include "platform/dataset/datasettexts.h"
#include "platform/dataset/provider.h"
#include "platform/db.h"
#include "platform/text.h"

namespace platform {

namespace texts = datasettexts;

// ------------------------------------------------------------------ helpers

QStringList splitFieldList(const QString& fields)
{
    // Splits on ';' and trims each part, so "A; ;B;" yields ["A", "B"] and an all-blank string
    // yields an empty list.
    QStringList out;
    for (const QString& f : fields.split(u';', Qt::SkipEmptyParts)) {
        const QString t = f.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

// Returns a negative, zero or positive result for use as a sort key. Two nulls are equal, and a
// null sorts before any value.
int compareFieldValues(const QVariant& a, const QVariant& b, bool caseInsensitive)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    // If either side is a string, both sides are compared as text, so 10 against "9" compares "10"
    // with "9" and gives -1.
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString().compare(b.toString(),
                                    caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    // Values that cannot be ordered, for example of unrelated types, count as equal.
    const auto order = QVariant::compare(a, b);
    if (order == QPartialOrdering::Less)
        return -1;
    if (order == QPartialOrdering::Greater)
        return 1;
    return 0;
}

void ClientDataSet::Impl::checkActive() const
{
    if (state == DataSetState::Inactive)
        throw DatasetError(texts::DataSetClosed);
}

// Prefixes the message with the dataset name when there is one: name "cds" and text "X" give "cds:
// X".
DatasetError ClientDataSet::Impl::error(const QString& text) const
{
    return DatasetError(name.isEmpty() ? text : name + QStringLiteral(": ") + text);
}

// Walks the fields list but reads store->defs. This relies on buildFields keeping both lists the
// same length. The name match uses sameText, so it can differ in case or surrounding spaces.
int ClientDataSet::Impl::fieldIndex(const QString& fieldName) const
{
    const QString wanted = fieldName.trimmed();
    for (int i = 0; i < int(fields.size()); ++i)
        if (sameText(store->defs[i].name, wanted))
            return i;
    return -1;
}

// Rebuilds one Field per definition. It must run after any change to store->defs, or indexes taken
// from fields go stale.
void ClientDataSet::Impl::buildFields()
{
    fields.clear();
    for (int i = 0; i < store->defs.size(); ++i)
        fields.push_back(std::make_unique<Field>(*self, i));
}

// Takes a store and puts the dataset in Browse on its first row, with bof set; eof is set only
// when there are no rows.
void ClientDataSet::Impl::activate(std::shared_ptr<DataStore> s)
{
    store = std::move(s);
    buildFields();
    state = DataSetState::Browse;
    viewVersion = 0;
    curRow.reset();
    cur = -1;
    syncView();
    cur = view.empty() ? -1 : 0;
    curRow = view.empty() ? nullptr : view[0];
    bof = true;
    eof = view.empty();
}

bool ClientDataSet::Impl::hasCalcFields() const
{
    for (const FieldDef& f : store->defs)
        if (f.kind != FieldKind::Data)
            return true;
    return false;
}

// Does nothing without an OnCalcFields handler or a non-Data field.
void ClientDataSet::Impl::computeCalc(QVariantList& values)
{
    if (!self->OnCalcFields || !hasCalcFields())
        return;
    // Calculated slots are cleared first, so a value the handler does not assign is left null
    // rather than kept from before.
    for (int i = 0; i < store->defs.size(); ++i)
        if (store->defs[i].kind != FieldKind::Data)
            values[i] = QVariant();
    // While the handler runs, state is CalcFields and calcTarget points at values, so Field reads
    // and writes land in this list. The previous target and state are restored on both exit paths,
    // which lets a nested call unwind correctly.
    QVariantList* savedTarget = calcTarget;
    const DataSetState savedState = state;
    calcSavedState = state;
    calcTarget = &values;
    state = DataSetState::CalcFields;
    try {
        self->OnCalcFields(*self);
    } catch (...) {
        calcTarget = savedTarget;
        state = savedState;
        throw;
    }
    calcTarget = savedTarget;
    state = savedState;
}

QVariantList ClientDataSet::Impl::emptyValues() const
{
    QVariantList v;
    for (int i = 0; i < store->defs.size(); ++i)
        v << QVariant();
    return v;
}

// indexFieldNames takes priority over a named index. When neither is set, the result has no fields
// and the view keeps store order.
IndexDef ClientDataSet::Impl::currentIndex() const
{
    if (!indexFieldNames.isEmpty()) {
        IndexDef def;
        def.fields = splitFieldList(indexFieldNames);
        return def;
    }
    for (const IndexDef& i : indexes)
        if (sameText(i.name, indexName))
            return i;
    return {};
}

// Deleted rows never appear in the view.
void ClientDataSet::Impl::rebuildView()
{
    view.clear();
    for (const RowPtr& r : store->rows) {
        if (r->status == UpdateStatus::Deleted)
            continue;
        // filterRow makes Field reads inside the predicate see the row being tested. It is cleared
        // even when the predicate throws.
        if (filtered && filter) {
            filterRow = r;
            bool keep = false;
            try {
                keep = filter(*self);
            } catch (...) {
                filterRow.reset();
                throw;
            }
            filterRow.reset();
            if (!keep)
                continue;
        }
        view.push_back(r);
    }
    const IndexDef index = currentIndex();
    if (!index.fields.isEmpty()) {
        // For example, fields "A;B" with descFields ["B"] give keys [(indexOf A, false), (indexOf
        // B, true)].
        QList<QPair<int, bool>> keys;   // field index, descending
        for (const QString& f : index.fields) {
            const int i = fieldIndex(f);
            if (i < 0)
                throw error(texts::FieldNotFound.arg(f));
            bool desc = false;
            for (const QString& dsc : index.descFields)
                desc = desc || sameText(dsc, f);
            keys << qMakePair(i, desc);
        }
        // stable_sort keeps rows whose keys tie in store order. An unknown index field throws
        // above, before any sorting starts.
        std::stable_sort(view.begin(), view.end(), [&](const RowPtr& a, const RowPtr& b) {
            for (const auto& k : keys) {
                const int c = compareFieldValues(a->cur[k.first], b->cur[k.first], index.caseInsensitive);
                if (c != 0)
                    return k.second ? c > 0 : c < 0;
            }
            return false;
        });
    }
    // The version is recorded before repositioning, so syncView treats this view as current.
    viewVersion = store->version;
    // If the current row is still visible the position follows it. Otherwise cur is clamped into
    // the new view: with cur 7 and 5 rows left it becomes 4, and that row becomes current.
    const auto it = std::find(view.begin(), view.end(), curRow);
    if (it != view.end()) {
        cur = int(it - view.begin());
    } else {
        cur = view.empty() ? -1 : std::clamp(cur, 0, int(view.size()) - 1);
        curRow = cur < 0 ? nullptr : view[cur];
    }
    if (view.empty())
        bof = eof = true;
}

void ClientDataSet::Impl::syncView()
{
    if (store && viewVersion != store->version)
        rebuildView();
}

// The source is chosen by precedence: a calculation in progress, then a row being filtered, then
// the edit buffer, then the current row. Only the last case may rebuild the view, which needs the
// const_cast.
const QVariantList* ClientDataSet::Impl::currentValues() const
{
    if (calcTarget)
        return calcTarget;
    if (filterRow)
        return &filterRow->cur;
    if (state == DataSetState::Edit || state == DataSetState::Insert)
        return &buffer;
    const_cast<Impl*>(this)->syncView();
    return curRow ? &curRow->cur : nullptr;
}

// During CalcFields only non-Data fields are writable. A Data field falls through and raises
// NotEditing, because the state is neither Edit nor Insert.
QVariantList* ClientDataSet::Impl::writableValues(const Field& field)
{
    if (state == DataSetState::CalcFields && field.Kind() != FieldKind::Data)
        return calcTarget;
    if (state == DataSetState::Edit || state == DataSetState::Insert)
        return &buffer;
    if (state == DataSetState::Inactive)
        throw DatasetError(texts::DataSetClosed);
    throw error(texts::NotEditing);
}

void ClientDataSet::Impl::scrolled()
{
    if (self->AfterScroll)
        self->AfterScroll(*self);
    notify(DataSetEvent::Scrolled);
}

// The loop walks a copy. A listener removed by an earlier one is skipped by the count check, and
// one added during the loop is first told of the next event.
void ClientDataSet::Impl::notify(DataSetEvent event, Field* field)
{
    if (listeners.empty())
        return;
    // A listener may add or remove listeners while it runs.
    const auto copy = listeners;
    for (const auto& [id, listener] : copy)
        if (listeners.count(id))
            listener(*self, event, field);
}

// Ids come from a counter that only grows, so a removed id is not handed out again.
int ClientDataSet::AddListener(Listener listener)
{
    const int id = ++d->nextListener;
    d->listeners[id] = std::move(listener);
    return id;
}

void ClientDataSet::RemoveListener(int id)
{
    d->listeners.erase(id);
}

void ClientDataSet::Impl::markChanged(const RowPtr& row)
{
    // The store-wide sequence orders changes by when they were made. Clearing applied marks the
    // row as not yet written.
    row->seq = ++store->seq;
    row->applied = false;
}

// An inserted row is removed from the store. A modified or deleted row gets its read values back,
// with calculated fields recomputed. In both cases the row leaves the change log with seq 0.
void ClientDataSet::Impl::revertRow(const RowPtr& row)
{
    if (row->status == UpdateStatus::Inserted) {
        store->rows.erase(std::remove(store->rows.begin(), store->rows.end(), row), store->rows.end());
    } else if (row->status != UpdateStatus::Unmodified) {
        row->cur = row->orig;
        row->status = UpdateStatus::Unmodified;
        computeCalc(row->cur);
    }
    row->applied = false;
    row->seq = 0;
    touch();
}

// ------------------------------------------------------------------ basics

ClientDataSet::ClientDataSet(const QString& name) : d(std::make_unique<Impl>())
{
    d->self = this;
    d->name = name;
    d->store = std::make_shared<DataStore>();
}

ClientDataSet::~ClientDataSet()
{
    // Listeners are told before the file watch stops, while the dataset is still usable.
    d->notify(DataSetEvent::Destroyed);
    d->stopWatching();
}

QString ClientDataSet::Name() const { return d->name; }

// Refused during Edit or Insert, because the buffer would be one value short.
FieldDef& ClientDataSet::AddFieldDef(const QString& name, FieldType type, int size, bool required)
{
    if (d->state == DataSetState::Edit || d->state == DataSetState::Insert)
        throw d->error(texts::DataSetOpen);
    FieldDef def;
    def.name = name;
    def.type = type;
    def.size = size;
    def.required = required;
    if (d->state == DataSetState::Inactive) {
        d->persistentDefs << def;
        return d->persistentDefs.last();
    }
    // Added to an open dataset: every record gets an empty value.
    d->store->defs << def;
    // Every value list of each row grows by one slot. beforeApply is padded only when it is
    // non-empty, so an empty list stays empty.
    for (const RowPtr& r : d->store->rows) {
        r->cur << QVariant();
        r->orig << QVariant();
        if (!r->beforeApply.isEmpty())
            r->beforeApply << QVariant();
    }
    d->buildFields();
    return d->store->defs.last();
}

QList<FieldDef>& ClientDataSet::FieldDefs()
{
    // While inactive, the persistent definitions are returned; while open, those of the live
    // store.
    return d->state == DataSetState::Inactive ? d->persistentDefs : d->store->defs;
}

// A new store starts from a copy of persistentDefs, so later edits to the live defs do not change
// the persistent ones.
void ClientDataSet::CreateDataSet()
{
    if (d->state != DataSetState::Inactive)
        Close();
    auto s = std::make_shared<DataStore>();
    s->defs = d->persistentDefs;
    d->activate(s);
    if (AfterOpen)
        AfterOpen(*this);
    d->notify(DataSetEvent::Opened);
}

void ClientDataSet::setProvider(Provider* provider) { d->provider = provider; }
Provider* ClientDataSet::provider() const { return d->provider; }

void ClientDataSet::setCommandText(const QString& sql)
{
    if (!d->provider)
        throw d->error(texts::MissingProvider);
    d->provider->setCommandText(sql);
}

void ClientDataSet::setParam(const QString& name, const QVariant& value)
{
    // Keys are stored upper-cased, so "id" and "ID" are one parameter. The spelling from the last
    // call is kept for display.
    d->params.insert(upperAscii(name.trimmed()), qMakePair(name.trimmed(), value));
}

QVariant ClientDataSet::Param(const QString& name) const
{
    return d->params.value(upperAscii(name.trimmed())).second;
}

QStringList ClientDataSet::ParamNames() const
{
    QStringList names;
    // The parameters of the provider's statement, then any other set here.
    if (d->provider) {
        Query q(d->provider->connection());
        q.setSql(d->provider->commandText());
        for (const QString& n : q.paramNames()) {
            const auto it = d->params.constFind(n);
            names << (it != d->params.constEnd() ? it->first : n);
        }
    }
    // Names set here but absent from the statement are added after it. The check ignores case, so
    // no name appears twice.
    for (const auto& p : d->params)
        if (!names.contains(p.first, Qt::CaseInsensitive))
            names << p.first;
    return names;
}

bool ClientDataSet::HasParam(const QString& name) const
{
    return ParamNames().contains(name.trimmed(), Qt::CaseInsensitive);
}

void ClientDataSet::setReadOnly(bool readOnly) { d->readOnly = readOnly; }

// Does nothing when already open. A file is loaded only when there is no provider and the file
// exists; otherwise a missing provider raises MissingProvider.
void ClientDataSet::Open()
{
    if (d->state != DataSetState::Inactive)
        return;
    if (BeforeOpen)
        BeforeOpen(*this);
    if (!d->provider && !d->fileName.isEmpty() && QFile::exists(d->fileName)) {
        LoadFromFile(d->fileName);
        return;
    }
    d->openStore(d->readFromProvider());
}

void ClientDataSet::Reopen()
{
    // With nothing open or no provider there are no records to keep, so this is a plain Close then
    // Open.
    if (d->state == DataSetState::Inactive || !d->provider) {
        Close();
        Open();
        return;
    }
    if (BeforeOpen)
        BeforeOpen(*this);
    // Read before anything is let go: a read that fails leaves the records.
    std::shared_ptr<DataStore> s = d->readFromProvider();
    Close();
    d->openStore(std::move(s));
}

// Parameters are passed under the names they were set with.
std::shared_ptr<DataStore> ClientDataSet::Impl::readFromProvider()
{
    if (!provider)
        throw error(texts::MissingProvider);
    QVariantMap values;
    for (const auto& p : params)
        values.insert(p.first, p.second);
    Provider::Result result = provider->fetch(values);

    auto s = std::make_shared<DataStore>();
    // Columns read, with what the persistent definitions say about them,
    // then the calculated fields.
    for (FieldDef f : result.fields) {
        // Columns are matched to persistent definitions by name. Those definitions contribute
        // display and constraint settings, and a size only when it is positive.
        for (const FieldDef& p : persistentDefs) {
            if (sameText(p.name, f.name)) {
                f.providerFlags = p.providerFlags;
                f.displayFormat = p.displayFormat;
                f.displayLabel = p.displayLabel;
                f.readOnly = p.readOnly;
                f.required = p.required;
                if (p.size > 0)
                    f.size = p.size;
            }
        }
        s->defs << f;
    }
    for (const FieldDef& p : persistentDefs)
        if (p.kind != FieldKind::Data)
            s->defs << p;
    // The number of appended calculated fields. With 3 columns read and 2 calculated defs, extra
    // is 2 and every row is padded to 5 values.
    const int extra = int(s->defs.size() - result.fields.size());
    for (QVariantList row : result.rows) {
        for (int i = 0; i < extra; ++i)
            row << QVariant();
        auto r = std::make_shared<DataRow>();
        r->cur = row;
        s->rows.push_back(r);
    }
    return s;
}

// The store must be set before computeCalc, which reads store->defs and writes through the fields.
// orig is copied after the calculation, so calculated values are part of what a revert restores.
void ClientDataSet::Impl::openStore(std::shared_ptr<DataStore> s)
{
    store = s;
    buildFields();
    for (const RowPtr& row : s->rows) {
        computeCalc(row->cur);
        row->orig = row->cur;
    }
    activate(s);
    if (self->AfterOpen)
        self->AfterOpen(*self);
    notify(DataSetEvent::Opened);
}

void ClientDataSet::Close()
{
    if (d->state == DataSetState::Inactive)
        return;
    // A pending edit is dropped before the file save, so the buffer is not written.
    if (d->state == DataSetState::Edit || d->state == DataSetState::Insert)
        Cancel();
    // Saves only when the records changed since the last load or save, or the file is missing.
    if (!d->fileName.isEmpty() && (d->store->version != d->savedVersion || !QFile::exists(d->fileName)))
        SaveToFile(d->fileName, PacketFormat::Binary);
    d->state = DataSetState::Inactive;
    d->store = std::make_shared<DataStore>();
    d->fields.clear();
    d->view.clear();
    d->curRow.reset();
    d->cur = -1;
    d->bof = d->eof = true;
    d->notify(DataSetEvent::Closed);
}

bool ClientDataSet::Active() const { return d->state != DataSetState::Inactive; }

void ClientDataSet::Refresh()
{
    d->checkActive();
    CheckBrowseMode();
    // Pending changes would be lost by the reread, so Refresh refuses instead.
    if (ChangeCount() > 0)
        throw d->error(QStringLiteral("Must apply updates before refreshing data"));
    const int recNo = RecNo();
    Close();
    Open();
    // The old position is clamped: on record 7 with 5 records after the reread, the cursor lands
    // on 5.
    if (recNo > 0 && RecordCount() > 0)
        setRecNo(std::min(recNo, RecordCount()));
}

DataSetState ClientDataSet::State() const { return d->state; }

// ------------------------------------------------------------------ fields

int ClientDataSet::FieldCount() const { return int(d->fields.size()); }

Field& ClientDataSet::Fields(int index)
{
    // Both a negative index and an index equal to FieldCount throw.
    if (index < 0 || index >= int(d->fields.size()))
        throw d->error(QStringLiteral("List index out of bounds (%1)").arg(index));
    return *d->fields[index];
}

Field& ClientDataSet::FieldByName(const QString& name)
{
    Field* f = FindField(name);
    if (!f)
        throw d->error(texts::FieldNotFound.arg(name));
    return *f;
}

Field* ClientDataSet::FindField(const QString& name)
{
    const int i = d->fieldIndex(name);
    return i < 0 ? nullptr : d->fields[i].get();
}

QStringList ClientDataSet::FieldNames() const
{
    QStringList names;
    for (const FieldDef& f : d->store->defs)
        names << f.name;
    return names;
}

// ------------------------------------------------------------------ navigation

void ClientDataSet::First()
{
    // CheckBrowseMode posts or cancels a pending insert or edit, so navigation always starts from
    // Browse.
    d->checkActive();
    CheckBrowseMode();
    d->syncView();
    d->cur = d->view.empty() ? -1 : 0;
    d->curRow = d->cur < 0 ? nullptr : d->view[0];
    d->bof = true;
    d->eof = d->view.empty();
    d->scrolled();
}

void ClientDataSet::Last()
{
    d->checkActive();
    CheckBrowseMode();
    d->syncView();
    d->cur = int(d->view.size()) - 1;
    d->curRow = d->cur < 0 ? nullptr : d->view[d->cur];
    d->eof = true;
    d->bof = d->view.empty();
    d->scrolled();
}

// Example: 5 records, cur 3, distance 4 gives target 7 and clamped 4, so moved is 1 and eof is
// true. The same call from cur 4 moves 0 and AfterScroll does not fire.
int ClientDataSet::MoveBy(int distance)
{
    d->checkActive();
    CheckBrowseMode();
    d->syncView();
    if (d->view.empty()) {
        d->bof = d->eof = true;
        return 0;
    }
    const int target = d->cur + distance;
    const int last = int(d->view.size()) - 1;
    const int clamped = std::clamp(target, 0, last);
    const int moved = clamped - d->cur;
    d->eof = target > last;
    d->bof = target < 0;
    d->cur = clamped;
    d->curRow = d->view[d->cur];
    if (moved != 0) {
        // A real move away from an end clears that end's flag. A move that hit the other end has
        // already set its flag from target.
        if (distance > 0) d->bof = false;
        if (distance < 0) d->eof = false;
        d->scrolled();
    }
    return moved;
}

void ClientDataSet::Next() { MoveBy(1); }
void ClientDataSet::Prior() { MoveBy(-1); }
bool ClientDataSet::Eof() const { return d->state == DataSetState::Inactive || d->eof; }
bool ClientDataSet::Bof() const { return d->state == DataSetState::Inactive || d->bof; }

bool ClientDataSet::IsEmpty() const
{
    if (d->state == DataSetState::Inactive)
        return true;
    d->syncView();
    // During an Insert the dataset is not empty even with no stored records, because the new
    // record counts.
    return d->view.empty() && d->state != DataSetState::Insert;
}

int ClientDataSet::RecordCount() const
{
    if (d->state == DataSetState::Inactive)
        throw DatasetError(texts::DataSetClosed);
    d->syncView();
    return int(d->view.size());
}

int ClientDataSet::RecNo() const
{
    if (d->state == DataSetState::Inactive)
        return 0;
    d->syncView();
    return d->cur + 1;
}

void ClientDataSet::setRecNo(int recNo)
{
    d->checkActive();
    CheckBrowseMode();
    d->syncView();
    // Accepts 1 to RecordCount and throws RecordNotFound otherwise.
    if (recNo < 1 || recNo > int(d->view.size()))
        throw d->error(texts::RecordNotFound);
    d->cur = recNo - 1;
    d->curRow = d->view[d->cur];
    d->bof = d->eof = false;
    d->scrolled();
}

// ------------------------------------------------------------------ editing

void ClientDataSet::CheckBrowseMode()
{
    d->checkActive();
    if (d->state != DataSetState::Edit && d->state != DataSetState::Insert)
        return;
    // An insert or edit left as it began is no change: a new record in which
    // nothing was typed is dropped, never stored.
    if (Modified())
        Post();
    else
        Cancel();
}

static void startInsert(ClientDataSet& ds, ClientDataSet::Impl& d, bool appending)
{
    d.checkActive();
    ds.CheckBrowseMode();
    // Refused when either the dataset or its provider is read-only.
    if (d.readOnly || (d.provider && d.provider->readOnly()))
        throw d.error(datasettexts::ReadOnlyDataSet);
    if (ds.BeforeInsert)
        ds.BeforeInsert(ds);
    d.buffer = d.emptyValues();
    d.editRow.reset();
    d.appending = appending;
    // Insert is set before OnNewRecord, so the handler can assign fields into the buffer. If the
    // handler throws, the state goes back to Browse and no record is created.
    d.state = DataSetState::Insert;
    try {
        if (ds.OnNewRecord)
            ds.OnNewRecord(ds);
        d.computeCalc(d.buffer);
    } catch (...) {
        d.state = DataSetState::Browse;
        throw;
    }
    if (appending)
        d.eof = true;
    if (ds.AfterInsert)
        ds.AfterInsert(ds);
    // The snapshot is taken after OnNewRecord and AfterInsert, so their defaults do not make
    // Modified() true.
    d.bufferStart = d.buffer;
    d.notify(DataSetEvent::StateChanged);
}

void ClientDataSet::Append() { startInsert(*this, *d, true); }
void ClientDataSet::Insert() { startInsert(*this, *d, false); }

void ClientDataSet::Edit()
{
    d->checkActive();
    if (d->state == DataSetState::Edit || d->state == DataSetState::Insert)
        return;
    d->syncView();
    // With no current record, Edit starts an insert instead.
    if (!d->curRow) {
        Insert();
        return;
    }
    if (d->readOnly || (d->provider && d->provider->readOnly()))
        throw d->error(texts::ReadOnlyDataSet);
    if (BeforeEdit)
        BeforeEdit(*this);
    d->buffer = d->curRow->cur;
    d->editRow = d->curRow;
    d->state = DataSetState::Edit;
    if (AfterEdit)
        AfterEdit(*this);
    d->bufferStart = d->buffer;
    d->notify(DataSetEvent::StateChanged);
}

// Compares only Data fields. value(i) returns null past the end of a list, so lists of different
// lengths do not go out of bounds.
bool ClientDataSet::Impl::sameData(const QVariantList& a, const QVariantList& b) const
{
    for (int i = 0; i < store->defs.size(); ++i) {
        if (store->defs[i].kind != FieldKind::Data)
            continue;
        const QVariant x = a.value(i);
        const QVariant y = b.value(i);
        // Null against non-null is a difference. Two nulls are equal.
        if (x.isNull() != y.isNull() || (!y.isNull() && compareFieldValues(x, y, false) != 0))
            return false;
    }
    return true;
}

bool ClientDataSet::Modified() const
{
    if (d->state != DataSetState::Edit && d->state != DataSetState::Insert)
        return false;
    return !d->sameData(d->bufferStart, d->buffer);
}

void ClientDataSet::Impl::internalPost()
{
    // Required fields.
    for (int i = 0; i < store->defs.size(); ++i) {
        const FieldDef& f = store->defs[i];
        // Read-only and calculated fields are exempt. The message uses the display label when
        // there is one.
        if (f.required && !f.readOnly && f.kind == FieldKind::Data && buffer[i].isNull())
            throw DatasetError(texts::FieldRequired.arg(f.displayLabel.isEmpty() ? f.name : f.displayLabel));
    }
    // Unique indexes.
    for (const IndexDef& index : indexes) {
        if (!index.unique)
            continue;
        QList<int> cols;
        for (const QString& f : index.fields)
            cols << fieldIndex(f);
        for (const RowPtr& r : store->rows) {
            // The row being edited and deleted rows do not conflict with the buffer.
            if (r == editRow || r->status == UpdateStatus::Deleted)
                continue;
            bool same = true;
            for (int c : cols)
                same = same && c >= 0 && compareFieldValues(r->cur[c], buffer[c], index.caseInsensitive) == 0;
            if (same)
                throw DatasetError(texts::KeyViolation);
        }
    }
    // An append to an unordered, unfiltered view goes at its end without
    // rebuilding it (error logs take thousands of appends).
    const bool appendToView = state == DataSetState::Insert && appending && viewVersion == store->version
        && currentIndex().fields.isEmpty() && !(filtered && filter);
    if (state == DataSetState::Insert) {
        auto row = std::make_shared<DataRow>();
        row->cur = buffer;
        row->orig = emptyValues();
        row->status = UpdateStatus::Inserted;
        markChanged(row);
        auto at = store->rows.end();
        // Insert goes before the current row and Append goes at the end. If the current row is no
        // longer in the store, the new row also goes at the end.
        if (!appending && curRow) {
            const auto it = std::find(store->rows.begin(), store->rows.end(), curRow);
            if (it != store->rows.end())
                at = it;
        }
        store->rows.insert(at, row);
        curRow = row;
    } else {
        // Read before markChanged clears applied.
        const bool written = editRow->applied;
        editRow->cur = buffer;
        if (editRow->status == UpdateStatus::Unmodified)
            editRow->status = UpdateStatus::Modified;
        markChanged(editRow);
        // A record edited back to what was read (or last saved) holds no
        // change: the log compares with what is stored, not with the edits
        // made. One already written in the open transaction stays pending.
        if (editRow->status == UpdateStatus::Modified && !written && sameData(editRow->cur, editRow->orig)) {
            editRow->status = UpdateStatus::Unmodified;
            editRow->seq = 0;
        }
        curRow = editRow;
    }
    state = DataSetState::Browse;
    editRow.reset();
    buffer.clear();
    touch();
    // Adds the new row to the view directly and marks the view current, so the following syncView
    // has nothing to rebuild.
    if (appendToView) {
        view.push_back(curRow);
        viewVersion = store->version;
        cur = int(view.size()) - 1;
    }
    syncView();
    bof = eof = false;
}

void ClientDataSet::Post()
{
    d->checkActive();
    if (d->state != DataSetState::Edit && d->state != DataSetState::Insert)
        return;
    if (BeforePost)
        BeforePost(*this);
    // Retry reruns internalPost with the buffer as it is, which the handler may have changed. Fail
    // rethrows the original error and Abort throws Abort. BeforePost runs only once.
    for (;;) {
        try {
            d->internalPost();
            break;
        } catch (const Error& e) {
            if (!OnPostError)
                throw;
            DataAction action = DataAction::Fail;
            OnPostError(*this, e, action);
            if (action == DataAction::Fail)
                throw;
            if (action == DataAction::Abort)
                throw Abort();
        }
    }
    if (AfterPost)
        AfterPost(*this);
    d->notify(DataSetEvent::StateChanged);
}

void ClientDataSet::Cancel()
{
    d->checkActive();
    if (d->state != DataSetState::Edit && d->state != DataSetState::Insert)
        return;
    // A new record only ever existed in the buffer, so dropping the buffer discards it.
    d->state = DataSetState::Browse;
    d->buffer.clear();
    d->editRow.reset();
    d->syncView();
    d->eof = d->view.empty();
    if (AfterCancel)
        AfterCancel(*this);
    d->notify(DataSetEvent::StateChanged);
}

void ClientDataSet::Delete()
{
    d->checkActive();
    // A record still being inserted is cancelled rather than deleted.
    if (d->state == DataSetState::Insert) {
        Cancel();
        return;
    }
    if (d->state == DataSetState::Edit)
        Cancel();
    d->syncView();
    if (!d->curRow)
        throw DatasetError(texts::EmptyDataSet);
    if (d->readOnly || (d->provider && d->provider->readOnly()))
        throw d->error(texts::ReadOnlyDataSet);
    if (BeforeDelete)
        BeforeDelete(*this);
    const RowPtr row = d->curRow;
    // A row inserted since reading is removed with no trace in the log. Any other row keeps its
    // read values, so the logged delete carries what was read.
    if (row->status == UpdateStatus::Inserted) {
        d->store->rows.erase(std::remove(d->store->rows.begin(), d->store->rows.end(), row),
                             d->store->rows.end());
    } else {
        row->cur = row->orig;
        row->status = UpdateStatus::Deleted;
        d->markChanged(row);
    }
    // Stay on the record that took the deleted one's place.
    const int at = d->cur;
    d->curRow.reset();
    d->touch();
    // When the view is rebuilt, the null curRow is not found, so rebuildView clamps cur to this
    // position and the next record becomes current.
    d->cur = at;
    d->syncView();
    d->bof = d->cur <= 0;
    d->eof = d->view.empty() || at >= int(d->view.size());
    if (AfterDelete)
        AfterDelete(*this);
    d->notify(DataSetEvent::DataChanged);
}

} // namespace platform
