#pragma once
// The CPF of the payment orderer (ordenador de despesa) of a budget unit, as
// the commitment files send it.

#include <QString>

namespace sagres {

// The digits of `AG_CPF` as an 11-digit number; empty when it has no digit
// (the unit has no orderer on the date).
QString CpfOrdenador(const QString& agCpf);

} // namespace sagres
