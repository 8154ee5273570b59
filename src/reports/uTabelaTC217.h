#pragma once
// Rows of the report table for the pension-fund reports and the Resolução
// TC 217 annexes (restos a pagar IV-A to V-B, education and health XVI).

#include <vector>

#include "reports/uTabelaRelatorios.h"

namespace reports {

void AcrescentaAnexosTC217(std::vector<LinhaRelatorio>& tabela);

} // namespace reports
