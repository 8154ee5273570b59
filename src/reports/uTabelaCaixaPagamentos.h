#pragma once
// Rows of the report table for the extra-budgetary, cash and bank, payment
// and personnel annexes and the covering letter.

#include <vector>

#include "reports/uTabelaRelatorios.h"

namespace reports {

void AcrescentaCaixaPagamentos(std::vector<LinhaRelatorio>& tabela);

} // namespace reports
