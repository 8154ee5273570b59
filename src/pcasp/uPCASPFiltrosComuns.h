#pragma once
// Pieces shared by the fiscal-grouping filters.

#include <QString>
#include <QStringList>

namespace pcasp {

// A condition model with its aliases filled in: "@" stands for the first
// alias and "~" for the second (neither character occurs in the models).
// An alias is inserted unchanged, so a blank one leaves ".COLUMN".
QString comAlias(const QString& modelo, const QString& alias, const QString& alias2 = {});

// "(col LIKE '_.550%' OR col LIKE '_.551%' ...)" for three-digit codes.
QString alternativasLike(const QString& coluna, const QStringList& codigos);

// An alias is set when it is not blank after trimming.
bool aliasDefinido(const QString& alias);

} // namespace pcasp
