#pragma once
// The CPF check-digit validator of data-entry screens: only blanks, "-",
// ".", "/", "_" and digits are accepted; a text without digits passes (there
// is nothing to check); eleven digits are required, not all equal, with the
// two CPF check digits.

#include <QString>

namespace platform::ui {

bool CPFValido(const QString& texto);

} // namespace platform::ui
