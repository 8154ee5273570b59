#pragma once
// The court's change type of a budget amendment, from the amendment's kind
// `IE`, whether its allocation had an initial amount and the sign of the
// amended amount.

#include <QString>

namespace sagres {

// "1" .. "13" by the table below; an empty text when `IE` is none of "1" to
// "5", "8" or "9" (the caller writes "00" and reports the kind).
//
//   IE     | initial amount       | no initial amount
//   "1"    | "4" (> 0) / "11"     | "8" (> 0) / "11"
//   "2"    | "3"                  | "9"
//   "3"    | "2"                  | "7"
//   "4"    | "1"                  | "6"
//   "5"    | "2"                  | "2"
//   "8","9"| "13" (> 0) / "12" (< 0), "" for 0, either way
QString TipoAlteracao(const QString& ie, bool temDotacaoInicial, double valor);

} // namespace sagres
