/*
 * Checks a CPF by keeping its digits, refusing any other character except the listed separators.
 * It then requires eleven digits that are not all the same and compares the two check digits
 * computed by weighted sums modulo 11.
 */
#include "sagres/ValidaCPF.h"

namespace sagres {

namespace {

bool separador(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('.')
        || c == QLatin1Char('/') || c == QLatin1Char('_');
}

// Check digit over the first `n` digits, weights n+1 down to 2.
int digitoVerificador(const QString& digitos, int n)
{
    int soma = 0;
    for (int i = 0; i < n; ++i)
        soma += digitos.at(i).digitValue() * (n + 1 - i);
    const int resto = soma % 11;
    // A remainder of 0 or 1 gives digit 0, otherwise 11 minus the remainder: a sum of 100 leaves
    // 1, giving 0, and 105 leaves 6, giving 5.
    return resto < 2 ? 0 : 11 - resto;
}

} // namespace

bool CpfValido(const QString& cpf)
{
    if (cpf.isEmpty())
        return true;
    QString digitos;
    for (const QChar c : cpf) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos += c;
        else if (!separador(c))
            return false;
    }
    if (digitos.size() != 11)
        return false;
    if (digitos.count(digitos.at(0)) == 11)
        return false;
    return digitoVerificador(digitos, 9) == digitos.at(9).digitValue()
        && digitoVerificador(digitos, 10) == digitos.at(10).digitValue();
}

} // namespace sagres
