#pragma once
// Statements of a report, kept beside its layout: ":/forms/relatorios/" +
// form + ".sql", sections introduced by "-- [name]".

#include <QString>

namespace reports {

// The statement `secao` of the form's file. Throws platform::Error when the
// file or the section is missing.
QString TextoSql(const QString& formulario, const QString& secao);

} // namespace reports
