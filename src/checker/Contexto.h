#pragma once
// The entity context the code validators read: state, exercise text, CNPJ
// and whether the entity uses the standard chart of accounts.

#include <QString>

namespace checker {

struct Contexto {
    QString uf;
    QString mexer;
    QString cgc;
    bool planoPadrao = false;
};

// The one entity exempt from the MG links up to 2017. The year is converted
// only for that entity (platform::ConversionError when it is not a number).
bool verificaVuviviVuvirAV(const Contexto& contexto);

} // namespace checker
