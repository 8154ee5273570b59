#pragma once
// The pieces of the MSC information complements.

#include <QString>

namespace pcasp {

// The text of a named piece ("S1", "L22", "T4", "H8", "M1"); platform::Error
// for an unknown name.
QString FragmentoMsc(const QString& nome);
int QuantidadeFragmentosMsc();

} // namespace pcasp
