/*
 * Reads the rows of the provider's statement and writes each changed row back as one parameterised
 * INSERT, UPDATE or DELETE. fetch turns every result column into a FieldDef, asking the system
 * tables for the written table's primary key and each text BLOB's sub-type, and records in
 * provider flags which columns may be written. applyRow reads those flags from the UpdateContext:
 * pfInUpdate picks the columns written, while pfInKey and pfInWhere pick what whereClause
 * compares. One Statement numbers every bound value of a statement.
 */
#include "platform/dataset/provider.h"

#include <QRegularExpression>

#include "platform/dataset/clientdataset_p.h"
#include "platform/dataset/datasettexts.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace platform {

namespace texts = datasettexts;

namespace {

// Firebird SQL type codes (without the null bit).
enum SqlType {
    SqlVarying = 448, SqlText = 452, SqlDouble = 480, SqlFloat = 482, SqlLong = 496,
    SqlShort = 500, SqlTimestamp = 510, SqlBlob = 520, SqlDate = 570, SqlTime = 560,
    SqlInt64 = 580, SqlBoolean = 32764
};

// Integer codes with a positive scale become Bcd, so a SqlLong of scale 2 is Bcd and of scale 0
// Integer. A BLOB reported as QByteArray starts as Memo, which fetch may still turn into Blob
// after reading its sub-type; any code not listed reads as String.
FieldType fieldTypeOfColumn(const ColumnInfo& c)
{
    switch (c.sqlType) {
    case SqlVarying: return FieldType::String;
    case SqlText: return FieldType::FixedString;
    case SqlDouble:
    case SqlFloat: return FieldType::Float;
    case SqlShort: return c.scale > 0 ? FieldType::Bcd : FieldType::SmallInt;
    case SqlLong: return c.scale > 0 ? FieldType::Bcd : FieldType::Integer;
    case SqlInt64: return c.scale > 0 ? FieldType::Bcd : FieldType::LargeInt;
    case SqlTimestamp: return FieldType::DateTime;
    case SqlDate: return FieldType::Date;
    case SqlTime: return FieldType::Time;
    case SqlBoolean: return FieldType::Boolean;
    case SqlBlob: return c.metaTypeId == QMetaType::QByteArray ? FieldType::Memo : FieldType::Blob;
    default: return FieldType::String;
    }
}

bool isBlobType(FieldType t) { return t == FieldType::Memo || t == FieldType::Blob; }

// A bare upper-case identifier stays bare; anything else is double-quoted with inner quotes
// doubled, so CLIENTE stays CLIENTE and Cliente becomes "Cliente", keeping its case.
QString quoteName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    if (plain.match(name).hasMatch())
        return name;
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// Reverses quoteName for one name: a quoted name loses the outer quotes and has doubled quotes
// halved, keeping its case; any other name is upper-cased.
QString unquoteName(const QString& name)
{
    if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
        return name.mid(1, name.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return upperAscii(name);
}

// The key columns come back in key order, or none when the table has no primary key. The name is
// compared exactly, so it must be given in its stored form.
QStringList primaryKeyOf(Connection& connection, const QString& table)
{
    Query q(connection);
    q.setSql(QStringLiteral(
        "SELECT TRIM(S.RDB$FIELD_NAME) AS CAMPO FROM RDB$RELATION_CONSTRAINTS C "
        "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
        "WHERE C.RDB$RELATION_NAME = :TABELA AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
        "ORDER BY S.RDB$FIELD_POSITION"));
    q.setParam(QStringLiteral("TABELA"), table);
    q.open();
    QStringList keys;
    for (; !q.eof(); q.next())
        keys << q.asString(QStringLiteral("CAMPO"));
    return keys;
}

// Sub-type of a table's BLOB column: 1 holds text, anything else bytes; -1
// when the column is not one of the table's own (a computed or aliased one).
int blobSubTypeOf(Connection& connection, const QString& table, const QString& column)
{
    Query q(connection);
    q.setSql(QStringLiteral(
        "SELECT F.RDB$FIELD_SUB_TYPE AS SUBTIPO FROM RDB$RELATION_FIELDS R "
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
        "WHERE R.RDB$RELATION_NAME = :TABELA AND R.RDB$FIELD_NAME = :CAMPO"));
    q.setParam(QStringLiteral("TABELA"), table);
    q.setParam(QStringLiteral("CAMPO"), column);
    q.open();
    return q.eof() ? -1 : q.value(0).toInt();
}

// Builds "WHERE" conditions and their parameters.
struct Statement {
    QStringList parts;
    QVariantMap params;
    int next = 0;
    QString bind(const QVariant& v)
    {
        const QString name = QStringLiteral("P%1").arg(next++);
        params.insert(name, v);
        return u':' + name;
    }
};

// Picks the columns that identify the row and compares each with its old value. WhereKeyOnly takes
// the pfInKey fields, and WhereAll takes every pfInWhere data field but BLOBs. WhereChanged takes
// the key plus, for a Modify, each changed pfInWhere non-BLOB field. An empty choice throws
// NoKeySpecified, so no UPDATE or DELETE runs without a WHERE.
QString whereClause(const UpdateContext& ctx, UpdateMode mode, Statement& st)
{
    QList<int> cols;
    QList<int> keys;
    for (int i = 0; i < ctx.fields.size(); ++i) {
        const FieldDef& f = ctx.fields[i];
        if (f.kind != FieldKind::Data)
            continue;
        if (f.providerFlags & pfInKey)
            keys << i;
    }
    switch (mode) {
    case UpdateMode::WhereKeyOnly:
        if (keys.isEmpty())
            throw DatasetError(texts::NoKeySpecified);
        cols = keys;
        break;
    case UpdateMode::WhereAll:
        for (int i = 0; i < ctx.fields.size(); ++i) {
            const FieldDef& f = ctx.fields[i];
            if (f.kind == FieldKind::Data && (f.providerFlags & pfInWhere) && !isBlobType(f.type))
                cols << i;
        }
        break;
    case UpdateMode::WhereChanged:
        cols = keys;
        if (ctx.kind == UpdateKind::Delete && keys.isEmpty())
            return whereClause(ctx, UpdateMode::WhereAll, st);
        if (ctx.kind == UpdateKind::Modify)
            for (int i = 0; i < ctx.fields.size(); ++i)
                if (!cols.contains(i) && ctx.changed(i) && (ctx.fields[i].providerFlags & pfInWhere)
                    && !isBlobType(ctx.fields[i].type))
                    cols << i;
        break;
    }
    if (cols.isEmpty())
        throw DatasetError(texts::NoKeySpecified);
    QStringList conds;
    for (int i : cols) {
        const QString col = quoteName(ctx.fields[i].name);
        const QVariant v = ctx.oldValues.value(i);
        // A null old value becomes IS NULL, since = NULL matches no row: after an UPDATE bound its
        // SET value as :P0, key ID with old value 7 and NOME with a null old value give WHERE ID =
        // :P1 AND NOME IS NULL.
        conds << (v.isNull() ? col + QStringLiteral(" IS NULL") : col + QStringLiteral(" = ") + st.bind(v));
    }
    return QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
}

} // namespace

// ------------------------------------------------------------------ UpdateContext

int UpdateContext::indexOf(const QString& name) const
{
    // Searches the fields by name with sameText; -1 when none matches, and oldValue and newValue
    // then return an invalid QVariant.
    for (int i = 0; i < fields.size(); ++i)
        if (sameText(fields[i].name, name))
            return i;
    return -1;
}

QVariant UpdateContext::oldValue(const QString& name) const { return oldValues.value(indexOf(name)); }
QVariant UpdateContext::newValue(const QString& name) const { return newValues.value(indexOf(name)); }

// For an insert any non-null new value counts as changed, and for a delete nothing does. For a
// modify a switch between null and non-null counts, and two non-null values go to
// compareFieldValues.
bool UpdateContext::changed(int i) const
{
    if (kind == UpdateKind::Insert)
        return !newValues.value(i).isNull();
    if (kind == UpdateKind::Delete)
        return false;
    const QVariant a = oldValues.value(i);
    const QVariant b = newValues.value(i);
    if (a.isNull() || b.isNull())
        return a.isNull() != b.isNull();
    return compareFieldValues(a, b, false) != 0;
}

// Every field loses the three flags and gets them back from the lists: a written field gets
// pfInUpdate and pfInWhere, and a key field gets pfInKey and pfInWhere. A field in neither list is
// no longer written nor compared.
void UpdateContext::setWrittenFields(const QStringList& written, const QStringList& keys)
{
    for (FieldDef& f : fields) {
        int flags = f.providerFlags & ~(pfInUpdate | pfInKey | pfInWhere);
        bool w = false, k = false;
        for (const QString& n : written) w = w || sameText(n, f.name);
        for (const QString& n : keys) k = k || sameText(n, f.name);
        if (w) flags |= pfInUpdate | pfInWhere;
        if (k) flags |= pfInKey | pfInWhere;
        f.providerFlags = flags;
    }
}

// ------------------------------------------------------------------ Provider

QString firstFromTable(const QString& sql)
{
    const qsizetype n = sql.size();
    int depth = 0;
    qsizetype i = 0;
    auto isIdent = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'') {
            // A doubled quote inside a literal is stepped over as one escaped quote; the literal
            // ends at a lone quote or, when unterminated, at the end of the text.
            qsizetype j = i + 1;
            while (j < n && !(sql[j] == u'\'' && (j + 1 >= n || sql[j + 1] != u'\''))) j += sql[j] == u'\'' ? 2 : 1;
            i = j + 1;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype j = sql.indexOf(u'\n', i);
            i = j < 0 ? n : j;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype j = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = j < 0 ? n : j + 2;
        } else if (c == u'(') {
            ++depth; ++i;
        } else if (c == u')') {
            --depth; ++i;
        } else if (isIdent(c) || c == u'"') {
            qsizetype j = i;
            if (c == u'"') {
                j = sql.indexOf(u'"', i + 1);
                j = j < 0 ? n : j + 1;
            } else {
                while (j < n && isIdent(sql[j])) ++j;
            }
            const QString word = sql.mid(i, j - i);
            i = j;
            if (depth == 0 && upperAscii(word) == QLatin1String("FROM")) {
                while (i < n && sql[i].isSpace()) ++i;
                qsizetype k = i;
                if (k < n && sql[k] == u'"') {
                    k = sql.indexOf(u'"', k + 1);
                    k = k < 0 ? n : k + 1;
                } else {
                    while (k < n && isIdent(sql[k])) ++k;
                }
                return unquoteName(sql.mid(i, k - i));
            }
        } else {
            ++i;
        }
    }
    return {};
}

Provider::Provider(Connection& connection) : m_connection(&connection) {}

QString Provider::tableName() const
{
    return m_table.isEmpty() ? firstFromTable(m_sql) : upperAscii(m_table.trimmed());
}

// The primary key is read only for a known table on a provider that is not read-only, so a
// read-only provider never marks pfInKey. Every fetched value is coerced to its field's type.
Provider::Result Provider::fetch(const QVariantMap& params)
{
    Query q(*m_connection);
    q.setSql(m_sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    const QString table = tableName();
    QStringList keys;
    if (!table.isEmpty() && !m_readOnly)
        keys = primaryKeyOf(*m_connection, table);

    Result result;
    QStringList used;
    for (const ColumnInfo& c : q.columns()) {
        FieldDef f;
        // A repeated column name gets "_1", "_2" ... as the platform names it.
        f.name = c.name;
        // For example the columns ID, NOME, ID, ID become ID, NOME, ID_1, ID_2.
        for (int n = 1; used.contains(f.name, Qt::CaseInsensitive); ++n)
            f.name = c.name + QStringLiteral("_%1").arg(n);
        used << f.name;
        f.type = fieldTypeOfColumn(c);
        // The driver hands every BLOB over as bytes; only a text BLOB is
        // decoded, so a stored file keeps every byte.
        if (f.type == FieldType::Memo && !c.table.isEmpty()) {
            const int subTipo = blobSubTypeOf(*m_connection, c.table, c.name);
            if (subTipo >= 0 && subTipo != 1)
                f.type = FieldType::Blob;
        }
        // Text types other than Memo keep the column's size, as does Bcd; every other field gets
        // 0.
        f.size = isTextType(f.type) && f.type != FieldType::Memo ? c.size : (f.type == FieldType::Bcd ? c.size : 0);
        f.scale = c.scale;
        f.origin = c.table;
        // Only the written table's own columns are written back; a joined or
        // computed column is there to be read.
        const bool own = !table.isEmpty() && sameText(c.table, table) && !used.mid(0, used.size() - 1).contains(c.name, Qt::CaseInsensitive);
        f.providerFlags = own ? (pfInUpdate | pfInWhere) : 0;
        if (own && f.name == c.name && keys.contains(c.name, Qt::CaseInsensitive))
            f.providerFlags |= pfInKey;
        f.required = own && c.required;
        result.fields << f;
    }
    for (; !q.eof(); q.next()) {
        QVariantList row;
        for (int i = 0; i < result.fields.size(); ++i) {
            QVariant v = q.value(i);
            if (result.fields[i].type == FieldType::Memo && !v.isNull())
                v = QString::fromUtf8(v.toByteArray());
            row << coerceToFieldType(result.fields[i], v);
        }
        result.rows << row;
    }
    return result;
}

// A table name already on the context wins over the provider's. The handler runs before the table
// is checked and may set applied to skip the provider's own write. A Modify or Delete that affects
// no row throws RecordChanged, because the row no longer matches its old values.
void Provider::applyRow(UpdateContext& ctx)
{
    if (ctx.tableName.isEmpty())
        ctx.tableName = tableName();
    if (BeforeUpdateRecord)
        BeforeUpdateRecord(ctx);
    if (ctx.applied)
        return;
    if (ctx.tableName.isEmpty())
        throw DatasetError(texts::NoTableName);
    const QString table = quoteName(ctx.tableName);
    Statement st;
    QString sql;
    switch (ctx.kind) {
    case UpdateKind::Insert: {
        QStringList cols, values, returning;
        for (int i = 0; i < ctx.fields.size(); ++i) {
            const FieldDef& f = ctx.fields[i];
            if (f.kind != FieldKind::Data)
                continue;
            // Key fields are read back even when they are not written, such as a key left null for
            // a trigger to fill.
            if (f.providerFlags & pfInKey)
                returning << quoteName(f.name);
            // Null values are left out of the INSERT, so column defaults apply; when every value
            // is null, DEFAULT VALUES is used.
            if (!(f.providerFlags & pfInUpdate) || ctx.newValues.value(i).isNull())
                continue;
            cols << quoteName(f.name);
            values << st.bind(ctx.newValues.value(i));
        }
        sql = cols.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
        if (!returning.isEmpty()) {
            // Keys assigned by triggers come back with the insert.
            sql += QStringLiteral(" RETURNING ") + returning.join(QStringLiteral(", "));
            // With RETURNING the insert runs through Query::open so the returned row can be read.
            // Its values go into refreshed under the unquoted field names, and the method returns
            // before the row-count check.
            Query q(*m_connection);
            q.setSql(sql);
            for (auto it = st.params.begin(); it != st.params.end(); ++it)
                q.setParam(it.key(), it.value());
            q.open();
            if (!q.eof())
                for (const QString& r : returning)
                    ctx.refreshed.insert(unquoteName(r), q.value(q.fieldIndex(unquoteName(r))));
            return;
        }
        break;
    }
    case UpdateKind::Modify: {
        QStringList sets;
        for (int i = 0; i < ctx.fields.size(); ++i) {
            const FieldDef& f = ctx.fields[i];
            if (f.kind != FieldKind::Data || !(f.providerFlags & pfInUpdate) || !ctx.changed(i))
                continue;
            sets << quoteName(f.name) + QStringLiteral(" = ") + st.bind(ctx.newValues.value(i));
        }
        if (sets.isEmpty())
            return;   // nothing written changed
        sql = QStringLiteral("UPDATE %1 SET %2").arg(table, sets.join(QStringLiteral(", ")));
        sql += whereClause(ctx, m_mode, st);
        break;
    }
    case UpdateKind::Delete:
        sql = QStringLiteral("DELETE FROM %1").arg(table);
        sql += whereClause(ctx, m_mode, st);
        break;
    }
    const int rows = m_connection->execute(sql, st.params);
    if (ctx.kind != UpdateKind::Insert && rows == 0)
        throw DatasetError(texts::RecordChanged);
}

} // namespace platform
