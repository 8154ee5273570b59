#pragma once
// Field definitions and the field objects of a client dataset. A field reads
// and writes the dataset's current record (or its edit buffer while the
// dataset is editing or inserting):
//
//   ds.FieldByName("NOME").AsString();
//   ds.Edit(); ds.FieldByName("VALOR").setValue(10.5); ds.Post();

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

#include "platform/packet.h"

namespace platform {

class ClientDataSet;

// What the provider does with a field when it writes changes back.
enum ProviderFlag {
    pfInUpdate = 1,   // written by INSERT and UPDATE
    pfInWhere = 2,    // compared in the WHERE of the where-all and where-changed modes
    pfInKey = 4,      // part of the key that finds the row
    pfHidden = 8,
};

enum class FieldKind { Data, Calculated, InternalCalc };

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;        // characters for texts, precision for BCD
    int scale = 0;       // decimals for BCD
    bool required = false;
    bool readOnly = false;
    FieldKind kind = FieldKind::Data;
    int providerFlags = pfInUpdate | pfInWhere;
    QString displayFormat;   // FormatFloat / FormatDateTime mask
    QString displayLabel;
    QString origin;          // source table of the column, when known
};

// Is the type a text type (cut to size on assignment)?
bool isTextType(FieldType type);
// Converts a value to the field's type; text is converted strictly
// (ConversionError with the platform's texts). Null stays null.
QVariant coerceToFieldType(const FieldDef& def, const QVariant& value);

class Field {
public:
    Field(ClientDataSet& dataset, int index) : m_dataset(&dataset), m_index(index) {}

    const FieldDef& def() const;
    FieldDef& def();
    int Index() const { return m_index; }
    QString FieldName() const { return def().name; }
    QString DisplayName() const;
    FieldType DataType() const { return def().type; }
    int Size() const { return def().size; }
    bool Required() const { return def().required; }
    void setRequired(bool required) { def().required = required; }
    bool ReadOnly() const { return def().readOnly; }
    void setReadOnly(bool readOnly) { def().readOnly = readOnly; }
    FieldKind Kind() const { return def().kind; }
    int ProviderFlags() const { return def().providerFlags; }
    void setProviderFlags(int flags) { def().providerFlags = flags; }
    QString DisplayFormat() const { return def().displayFormat; }
    void setDisplayFormat(const QString& mask) { def().displayFormat = mask; }

    QVariant Value() const;
    void setValue(const QVariant& value);   // converts, cuts texts to Size(); "" -> null
    bool IsNull() const { return Value().isNull(); }
    void Clear() { setValue(QVariant()); }

    QString AsString() const;            // null -> ""
    int AsInteger() const;               // null -> 0; text converted strictly
    qint64 AsLargeInt() const;
    double AsFloat() const;              // null -> 0
    double AsCurrency() const { return AsFloat(); }
    bool AsBoolean() const;
    QDate AsDate() const;                // null -> invalid date
    QDateTime AsDateTime() const;
    void setAsString(const QString& text) { setValue(text.isEmpty() ? QVariant() : QVariant(text)); }
    void setAsInteger(int v) { setValue(v); }
    void setAsFloat(double v) { setValue(v); }
    void setAsDateTime(const QDateTime& v) { setValue(v); }
    // Text as shown: numbers and dates through the display format.
    QString DisplayText() const;

    // Values of the current record as the change log holds them: the value
    // read from the database (null for an inserted row) and, when the field
    // was changed or inserted, the value to be written.
    QVariant OldValue() const;
    std::optional<QVariant> NewValue() const;

private:
    ClientDataSet* m_dataset;
    int m_index;
};

} // namespace platform
