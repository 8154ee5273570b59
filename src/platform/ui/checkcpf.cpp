/*
 * Validates a CPF: ASCII digits are kept, blanks and "-./_" skipped, any other character fails; no
 * digits passes; else eleven digits, not all equal, must match both check digits.
 */
#include "platform/ui/checkcpf.h"

namespace platform::ui {

namespace {

int digitoVerificador(const QString& digitos, int quantos)
{
    int soma = 0;
    for (int i = 0; i < quantos; ++i)
        soma += digitos[i].digitValue() * (quantos + 1 - i);
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

} // namespace

bool CPFValido(const QString& texto)
{
    QString digitos;
    for (const QChar c : texto) {
        if (c.isDigit() && c.unicode() < 128)
            digitos += c;
        else if (!QStringLiteral(" -./_").contains(c))
            return false;
    }
    if (digitos.isEmpty())
        return true;
    if (digitos.size() != 11 || digitos.count(digitos[0]) == 11)
        return false;
    return digitoVerificador(digitos, 9) == digitos[9].digitValue()
        && digitoVerificador(digitos, 10) == digitos[10].digitValue();
}

} // namespace platform::ui
