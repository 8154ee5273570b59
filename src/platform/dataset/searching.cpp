// Order, search and filter of a client dataset's records, and cloned cursors.

#include "platform/dataset/clientdataset.h"
#include "platform/dataset/clientdataset_p.h"
#include "platform/text.h"

namespace platform {

// ------------------------------------------------------------------ order, search, filter

void ClientDataSet::setIndexFieldNames(const QString& fields)
{
    // Setting field names clears the index name, and setIndexName clears the field names, so only
    // one of the two orders the records.
    d->indexFieldNames = fields;
    d->indexName.clear();
    if (d->store) d->touch();
    if (Active()) d->notify(DataSetEvent::DataChanged);
}

QString ClientDataSet::IndexFieldNames() const { return d->indexFieldNames; }

void ClientDataSet::AddIndex(const IndexDef& index)
{
    d->indexes << index;
    if (d->store) d->touch();
}

void ClientDataSet::setIndexName(const QString& name)
{
    d->indexName = name;
    d->indexFieldNames.clear();
    if (d->store) d->touch();
    if (Active()) d->notify(DataSetEvent::DataChanged);
}

QString ClientDataSet::IndexName() const { return d->indexName; }

// The wanted value is coerced to the field's type first; one that cannot be coerced matches
// nothing instead of throwing. A null matches only a null. Text honours loCaseInsensitive, and
// loPartialKey as a prefix test, so Silva matches si with both options; other types ignore the
// options.
static bool valuesMatch(const FieldDef& def, const QVariant& have, const QVariant& wanted, int options)
{
    QVariant w;
    try {
        w = coerceToFieldType(def, wanted);
    } catch (const Error&) {
        return false;
    }
    if (have.isNull() || w.isNull())
        return have.isNull() && w.isNull();
    if (isTextType(def.type)) {
        const Qt::CaseSensitivity cs = (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        if (options & loPartialKey)
            return have.toString().startsWith(w.toString(), cs);
        return have.toString().compare(w.toString(), cs) == 0;
    }
    return compareFieldValues(have, w, false) == 0;
}

// A pending edit is posted first, then the view is searched in order and its first match becomes
// the current row; without a match the cursor stays where it was.
bool ClientDataSet::Locate(const QString& fields, const QVariantList& values, int options)
{
    d->checkActive();
    CheckBrowseMode();
    const QStringList names = splitFieldList(fields);
    QList<int> cols;
    for (const QString& n : names)
        cols << FieldByName(n).Index();
    d->syncView();
    for (int r = 0; r < int(d->view.size()); ++r) {
        bool all = true;
        for (int k = 0; k < cols.size() && all; ++k)
            all = valuesMatch(d->store->defs[cols[k]], d->view[r]->cur[cols[k]], values.value(k), options);
        if (all) {
            d->cur = r;
            d->curRow = d->view[r];
            d->bof = d->eof = false;
            d->scrolled();
            return true;
        }
    }
    return false;
}

// The match is the same as Locate's but exact and case-sensitive, and it neither posts nor moves
// the cursor; no match gives an invalid QVariant.
QVariant ClientDataSet::Lookup(const QString& keyFields, const QVariantList& values, const QString& resultField)
{
    d->checkActive();
    const QStringList names = splitFieldList(keyFields);
    QList<int> cols;
    for (const QString& n : names)
        cols << FieldByName(n).Index();
    const int result = FieldByName(resultField).Index();
    d->syncView();
    for (const RowPtr& row : d->view) {
        bool all = true;
        for (int k = 0; k < cols.size() && all; ++k)
            all = valuesMatch(d->store->defs[cols[k]], row->cur[cols[k]], values.value(k), 0);
        if (all)
            return row->cur[result];
    }
    return {};
}

bool ClientDataSet::FindKey(const QVariantList& values)
{
    d->checkActive();
    const IndexDef index = d->currentIndex();
    if (index.fields.isEmpty())
        throw d->error(QStringLiteral("No index currently active"));
    // Only as many leading index fields as values given are used, so with an index on UF;CIDADE
    // one value locates by UF alone; the match is exact, never partial.
    QStringList used = index.fields.mid(0, values.size());
    return Locate(used.join(u';'), values, index.caseInsensitive ? loCaseInsensitive : 0);
}

void ClientDataSet::setFilter(std::function<bool(ClientDataSet&)> predicate)
{
    d->filter = std::move(predicate);
    if (d->store) d->touch();
}

void ClientDataSet::setFiltered(bool filtered)
{
    d->filtered = filtered;
    if (d->store) d->touch();
    if (Active()) {
        d->notify(DataSetEvent::DataChanged);
        First();
    }
}

bool ClientDataSet::Filtered() const { return d->filtered; }

// The source must be active. This dataset is closed, then shares the source's provider and store,
// so both cursors see the same rows.
void ClientDataSet::CloneCursor(ClientDataSet& source)
{
    source.d->checkActive();
    Close();
    d->provider = source.d->provider;
    d->activate(source.d->store);
}

} // namespace platform
