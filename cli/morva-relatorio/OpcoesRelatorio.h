// The options morva-relatorio takes in place of a report's option dialog
// (--option NAME=VALUE): which report takes which name, and the values each
// takes. A name the report does not take, or a value its option does not,
// is refused before anything is read, never ignored or read as another.
#pragma once

#include <QMap>
#include <QString>

namespace cli {

// The options, as the help shows them: "TC-01: variante=0|1|2; ...".
QString AjudaOpcoesRelatorio();

// Reads "NAME=VALUE" into `opcoes` (the name in lower case) for the report
// `relatorio` (its code, as the tables give it). Empty when taken; else why
// not, in Portuguese. A date is kept as the regional settings write it (the
// form the report reads).
QString LeOpcaoRelatorio(const QString& relatorio, const QString& texto, QMap<QString, QString>& opcoes);

}  // namespace cli
