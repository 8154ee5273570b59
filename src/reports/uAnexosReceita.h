#pragma once
// Configurations of the revenue annexes (TC-02, TC-03, TC-08): their statements over
// the revenue levels of RECEITA_NIVEL, calculated fields, totals and layouts.

#include <QDate>
#include <utility>

#include "reports/uDmAnexoConsulta.h"

namespace reports {

ConfiguracaoAnexo ConfiguracaoAnexo_II();     // Balancete da Receita
ConfiguracaoAnexo ConfiguracaoAnexo_III();    // Balancete de Metas de Arrecadação
ConfiguracaoAnexo ConfiguracaoAnexo_VIII();

// First and last day of bimester `bimestre` (1 to 6) of `ano`; the first
// bimester starts on 2 January.
std::pair<QDate, QDate> PeriodoBimestre(int bimestre, int ano);
// A revenue code of the top level: a digit and "000.00.00.00".
bool NivelSuperior(const QString& codre);   // Comparativo da Receita Orçada com a Arrecadada

// Differences of a revenue row between forecast and collection: a forecast
// above zero not reached goes to "PARA (-)" and a surplus to "PARA (+)"
// (positive); on a deduction row (forecast 0 or below) a collection below the
// forecast goes negative to "PARA (-)" and one above it to "PARA (+)".
// Empty when they are equal.
struct Diferencas {
    QVariant mais;
    QVariant menos;
};
Diferencas DiferencasReceita(double previsto, double atual);

} // namespace reports
