// Client dataset <-> data packet: the records with their change log
// (RowState of each row and the CHANGE_LOG triples: row, original row, state).

#include <algorithm>
#include <map>

#include "platform/dataset/clientdataset.h"
#include "platform/dataset/clientdataset_p.h"
#include "platform/files.h"

namespace platform {

namespace {

// Attribute key under which a field's provider flags travel in a packet field.
const QString kProvFlags = QStringLiteral("PROVFLAGS");
// Flags assumed when the attribute is absent; it equals FieldDef's default providerFlags.
constexpr int kDefaultFlags = pfInUpdate | pfInWhere;

PacketField toPacketField(const FieldDef& f)
{
    PacketField p;
    p.name = f.name;
    p.type = f.type;
    p.size = f.size;
    p.scale = f.scale;
    p.required = f.required;
    p.readOnly = f.readOnly;
    // Only non-default flags are written. On reading, a missing attribute leaves FieldDef's
    // default, so a round trip restores the same flags either way.
    if (f.providerFlags != kDefaultFlags)
        p.attributes.insert(kProvFlags, f.providerFlags);
    return p;
}

FieldDef fromPacketField(const PacketField& p)
{
    FieldDef f;
    f.name = p.name;
    f.type = p.type;
    f.size = p.size;
    f.scale = p.scale;
    f.required = p.required;
    f.readOnly = p.readOnly;
    if (p.attributes.contains(kProvFlags))
        f.providerFlags = p.attributes.value(kProvFlags).toInt();
    return f;
}

// Any status other than Inserted, Deleted or Modified, that is Unmodified, maps to RowUnmodified.
int stateOf(UpdateStatus s)
{
    switch (s) {
    case UpdateStatus::Inserted: return RowInserted;
    case UpdateStatus::Deleted: return RowDeleted;
    case UpdateStatus::Modified: return RowModified;
    default: return RowUnmodified;
    }
}

} // namespace

// Only Calculated fields are left out; InternalCalc fields are written as columns. columns maps
// each packet column to its index in the store's definitions.
DataPacket ClientDataSet::Data()
{
    d->checkActive();
    CheckBrowseMode();
    DataPacket packet;
    QList<int> columns;   // stored fields (calculated ones are not)
    for (int i = 0; i < d->store->defs.size(); ++i) {
        if (d->store->defs[i].kind == FieldKind::Calculated)
            continue;
        columns << i;
        packet.fields << toPacketField(d->store->defs[i]);
    }
    auto pick = [&](const QVariantList& values) {
        QVariantList out;
        for (int c : columns)
            out << values.value(c);
        return out;
    };
    // row and original are 1-based packet row numbers, taken as the row count right after the
    // append; original is 0 when there is no original row.
    struct Logged { quint64 seq; int row; int original; int state; };
    std::vector<Logged> log;
    for (const RowPtr& r : d->store->rows) {
        // A modified record becomes two packet rows, the original and then the changed one.
        // Example: orig {1,"A"}, cur {1,"B"} gives rows {1,"A"} and {null,"B"}, and a log entry
        // (2, 1, RowModified).
        if (r->status == UpdateStatus::Modified) {
            packet.rows << PacketRow{RowOriginal, pick(r->orig)};
            const int original = int(packet.rows.size());
            // The changed row holds only the values that changed.
            QVariantList changed;
            for (int c : columns) {
                // Values are the same when both are null, or both are non-null and compare equal
                // case-sensitively.
                const bool same = r->orig[c].isNull() == r->cur[c].isNull()
                    && (r->cur[c].isNull() || compareFieldValues(r->orig[c], r->cur[c], false) == 0);
                changed << (same ? QVariant() : r->cur[c]);
            }
            packet.rows << PacketRow{RowModified, changed};
            log.push_back({r->seq, int(packet.rows.size()), original, RowModified});
        } else {
            // A deleted row is written with the values it was read with; inserted and unmodified
            // rows use their current values.
            packet.rows << PacketRow{stateOf(r->status), pick(r->status == UpdateStatus::Deleted ? r->orig : r->cur)};
            if (r->status != UpdateStatus::Unmodified)
                log.push_back({r->seq, int(packet.rows.size()), 0, stateOf(r->status)});
        }
    }
    // The change log follows change order (seq), not storage order. The stable sort keeps storage
    // order for equal seq.
    std::stable_sort(log.begin(), log.end(), [](const Logged& a, const Logged& b) { return a.seq < b.seq; });
    for (const Logged& l : log)
        packet.changeLog << l.row << l.original << l.state;
    return packet;
}

// Packet columns come first, then the persistent non-Data definitions. stored counts only the
// packet's columns.
void ClientDataSet::setData(const DataPacket& packet)
{
    Close();
    auto s = std::make_shared<DataStore>();
    for (const PacketField& p : packet.fields)
        s->defs << fromPacketField(p);
    for (const FieldDef& p : d->persistentDefs)
        if (p.kind != FieldKind::Data)
            s->defs << p;
    const int stored = int(packet.fields.size());

    // Order of the changes: position of each row in the change log.
    std::map<int, quint64> order;
    // The log is read in triples. The map key is the 1-based row number and the value is the
    // triple's 1-based position; an incomplete trailing triple is ignored. Example: {2,1,s, 3,0,t}
    // gives order[2]=1, order[3]=2.
    for (int i = 0; i + 2 < packet.changeLog.size(); i += 3)
        order[packet.changeLog[i]] = quint64(i / 3 + 1);

    d->store = s;
    d->buildFields();
    auto values = [&](const QVariantList& in) {
        QVariantList out;
        for (int i = 0; i < s->defs.size(); ++i) {
            // Columns past the packet's (the appended non-Data definitions) start null. Every
            // value goes through coerceToFieldType.
            QVariant v = i < stored ? in.value(i) : QVariant();
            // A packet holds BCD values as decimal text with a point.
            if (s->defs[i].type == FieldType::Bcd && v.typeId() == QMetaType::QString)
                v = v.toString().toDouble();
            out << coerceToFieldType(s->defs[i], v);
        }
        return out;
    };
    RowPtr pendingOriginal;
    for (int n = 0; n < packet.rows.size(); ++n) {
        const PacketRow& pr = packet.rows[n];
        const quint64 seq = order.count(n + 1) ? order[n + 1] : 0;
        // A changed row that follows a pending original is merged into that original's record
        // rather than stored as its own. A null in it means "kept the original". Example: orig
        // {1,"A"}, changed {null,"B"} gives cur {1,"B"}.
        if (pr.rowState & RowModified && pendingOriginal) {
            // Values absent from the changed row kept their original value.
            QVariantList cur = pendingOriginal->orig;
            const QVariantList changed = values(pr.values);
            for (int i = 0; i < stored; ++i)
                if (!changed[i].isNull())
                    cur[i] = changed[i];
            pendingOriginal->cur = cur;
            pendingOriginal->status = UpdateStatus::Modified;
            // The sequence comes from the change log; a row not listed there takes the next
            // counter value.
            pendingOriginal->seq = seq ? seq : ++s->seq;
            pendingOriginal.reset();
            continue;
        }
        auto row = std::make_shared<DataRow>();
        row->cur = values(pr.values);
        row->orig = row->cur;
        if (pr.rowState & RowDeleted) {
            row->status = UpdateStatus::Deleted;
        } else if (pr.rowState & RowInserted) {
            row->status = UpdateStatus::Inserted;
        } else if (pr.rowState & RowModified) {
            row->status = UpdateStatus::Modified;
        }
        if (row->status != UpdateStatus::Unmodified)
            row->seq = seq ? seq : ++s->seq;
        // Only an original row that is not also deleted waits for its changed row. Any other row
        // clears the pending one.
        pendingOriginal = (pr.rowState & RowOriginal) && !(pr.rowState & RowDeleted) ? row : nullptr;
        s->rows.push_back(row);
    }
    // Later changes are numbered after every loaded one.
    for (const RowPtr& r : s->rows)
        s->seq = std::max(s->seq, r->seq);
    // After computeCalc, an unmodified row gets orig equal to cur. Modified, inserted and deleted
    // rows keep orig as it was set above.
    for (const RowPtr& r : s->rows) {
        d->computeCalc(r->cur);
        if (r->status == UpdateStatus::Unmodified)
            r->orig = r->cur;
    }
    d->activate(s);
    if (AfterOpen)
        AfterOpen(*this);
    d->notify(DataSetEvent::Opened);
}

// Data() runs before any writing, so its checks come first. savedVersion is set only once the
// write returns; a throwing write leaves it unchanged.
void ClientDataSet::SaveToFile(const QString& path, PacketFormat format)
{
    const DataPacket packet = Data();
    if (format == PacketFormat::Xml)
        writeXmlPacketFile(path, packet);
    else
        writeFileSafely(path, writeBinaryPacket(packet));
    d->savedVersion = d->store->version;
}

void ClientDataSet::LoadFromFile(const QString& path)
{
    // savedVersion is taken from the store that setData has just installed.
    setData(readPacketFile(path));
    d->savedVersion = d->store->version;
}

// Only stored here; SaveToFile and LoadFromFile take the path as an argument instead.
void ClientDataSet::setFileName(const QString& path) { d->fileName = path; }
QString ClientDataSet::FileName() const { return d->fileName; }

} // namespace platform
