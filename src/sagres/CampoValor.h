#pragma once
// Amount fields of the SAGRES files: two decimals with the regional decimal
// separator, no thousands separator, zero-padded to 16 characters.

#include <QString>

namespace sagres {

class ContextoRegistro;

// ValorFixoTexto with 2 decimals, then NumeroSemPontos to 16 (the sign is lost).
QString CampoValor(double valor);
// The same keeping a minus sign in front (NumeroSemPontosComSinal).
QString CampoValorComSinal(double valor);

// A numeric column of the row being written; null gives 0.
double ValorColuna(ContextoRegistro& r, const char* coluna);

} // namespace sagres
