#pragma once
// The budget units that the accounting database uses: units with budget
// allocations of an existing entity, units of commitments, and units of
// commitments still payable at the start of the year. Both the all-units
// registration of managers and orderers and the unit search list them.

#include <QString>
#include <QVariantMap>

// The union of the three selections (PODER, CODLO, NOME) ordered by PODER,
// each restricted by `condicao` (over T.CODLO and T.NOME; "" for none). With
// `semCadastroTambem`, the payable commitments also yield units that have no
// row in TABUNIDADE (with a null name). Takes the parameter :DATA_APAGAR.
QString SelecaoUnidades(const QString& condicao, bool semCadastroTambem);
// The value of :DATA_APAGAR: 1 January of the exercise `mexer`.
QVariantMap ParametrosUnidades(const QString& mexer);
