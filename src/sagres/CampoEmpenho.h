#pragma once
// The fields that name a commitment in the liquidation, payment and reversal
// files: the year of a date column, the budget unit and the commitment
// number as the installation formats it.

#include <QString>

#include "sagres/ArquivoSagres.h"

namespace sagres {

// Four-digit year of a date column.
QString CampoAno(ContextoRegistro& r, const char* coluna);
// The unit code zero-padded (or cut) to `largura`.
QString CampoUnidade(ContextoRegistro& r, const char* coluna, int largura = 10);
// `NEMPG` through DEVOLVE_NEMPG with the installation's format, as a number
// of `largura` (a longer number is cut by the record's field width).
QString CampoEmpenho(ContextoRegistro& r, int largura, const char* coluna = "NEMPG");

// The record of a commitment's row as the error log names it:
// "EMPENHO: " and `NEMPG` as stored.
QString ChaveEmpenho(ContextoRegistro& r);

// The head of the liquidation, payment, payment-item and withholding
// records: the exercise (`Mexer`), UNIDADE (10), NEMPG (7) and NUMSUB (7).
Layout CamposSubEmpenho();

} // namespace sagres
