#pragma once
// Amount fields of the SAGRES files: two decimals with the regional decimal
// separator, no thousands separator, zero-padded to 16 characters.

#include <QString>

namespace sagres {

class ContextoRegistro;

// The width of every amount field.
inline constexpr int kLarguraValor = 16;

// ValorFixoTexto with 2 decimals, then NumeroSemPontos to 16 (the sign is
// lost). An amount whose text is longer than the field (13 digits before the
// decimals) is never cut: it throws RegistroRecusado (ArquivoSagres.h).
QString CampoValor(double valor);
// The same keeping a minus sign in front (NumeroSemPontosComSinal).
QString CampoValorComSinal(double valor);

// A numeric column of the row being written; null gives 0.
double ValorColuna(ContextoRegistro& r, const char* coluna);

// The refusal of an amount that does not fit its field; `valor` is the
// amount's text, or the column's name when the database could not give it.
[[noreturn]] void RecusaValor(const QString& valor);

} // namespace sagres
