#pragma once
// The CPF check-digit rule of the registration files (agents, technicians):
// an empty value passes; otherwise only digits and the separators blank,
// "-", ".", "/" and "_" are allowed, the digits must be exactly eleven, not
// all equal, and end in the two CPF check digits.

#include <QString>

namespace sagres {

bool CpfValido(const QString& cpf);

} // namespace sagres
