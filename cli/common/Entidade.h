#pragma once
// The entity of the annex catalogue given on a command line: "00"
// consolidated, an entity number, or "U" followed by an audit-unit code,
// named as the catalogue lists it.

#include <QString>

#include "reports/uDespachoAnexos.h"

namespace platform {
class Connection;
}

namespace bench {

// False when the text is none of the three forms.
bool EntidadeDoCatalogo(platform::Connection& conexao, const QString& texto, reports::EscolhaEntidade& e);

} // namespace bench
