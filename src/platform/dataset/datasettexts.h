/*
 * Declares the dataset error texts as inline QString constants, so one shared instance of each is
 * used wherever the header is included. Texts holding %1 are filled with QString::arg; field.cpp
 * passes the field's display name to FieldReadOnly when a read-only field is assigned. The other
 * constants are plain messages without placeholders.
 */
#pragma once
// The platform's English dataset error texts. The error handlers match these
// texts literally, so they are kept exactly as the platform words them.

#include <QString>

namespace platform::datasettexts {

inline const QString KeyViolation = QStringLiteral("Key violation");
// %1 takes the field's name or label, following the same arg pattern as FieldReadOnly.
inline const QString FieldRequired = QStringLiteral("Field '%1' must have a value");
inline const QString NotEditing = QStringLiteral("Dataset not in edit or insert mode");
inline const QString DataSetClosed = QStringLiteral("Cannot perform this operation on a closed dataset");
inline const QString DataSetOpen = QStringLiteral("Cannot perform this operation on an open dataset");
inline const QString EmptyDataSet = QStringLiteral("Cannot perform this operation on an empty dataset");
inline const QString FieldNotFound = QStringLiteral("Field '%1' not found");
// Thrown by Field::setValue unless the dataset is in the CalcFields state.
inline const QString FieldReadOnly = QStringLiteral("Field '%1' cannot be modified");
inline const QString RecordNotFound = QStringLiteral("Record not found");
inline const QString RecordChanged = QStringLiteral("Record not found or changed by another user");
inline const QString NoKeySpecified = QStringLiteral("Unable to find record. No key specified");
inline const QString MissingProvider = QStringLiteral("Missing data provider or data packet");
inline const QString NoTableName = QStringLiteral("Unable to resolve the table to update");
inline const QString ReadOnlyDataSet = QStringLiteral("Cannot modify a read-only dataset");

} // namespace platform::datasettexts
