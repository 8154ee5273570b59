#pragma once
// The entity of the annex catalogue given on a command line: "00"
// consolidated, an entity number, or "U" followed by an audit-unit code,
// named as the catalogue lists it.

#include <QString>

#include "reports/uDespachoAnexos.h"

namespace platform {
class Connection;
}

namespace cli {

enum class LeituraEntidade {
    Escolhida,     // `e` is filled
    FormaInvalida, // none of the three forms (a sign, a comma, a letter ...)
    Inexistente,   // no entity of the database has that number or audit unit
};

// Reads `texto` into `e`; `recusa` gets why the form is not one of the three
// (in the words of the commands' other number options, Argumentos.h) or the
// refusal of an entity that does not exist.
LeituraEntidade EntidadeDoCatalogo(platform::Connection& conexao, const QString& texto, reports::EscolhaEntidade& e,
                                   QString* recusa = nullptr);

} // namespace cli
