#pragma once
// Configurations of the expense annexes (TC-05, TC-06, TC-09, TC-10, TC-11, TC-16): their statements,
// calculated fields and layouts.

#include "reports/uDmAnexoConsulta.h"

namespace reports {

ConfiguracaoAnexo ConfiguracaoAnexo_V();     // Despesa Realizada Por Categoria Econômica
ConfiguracaoAnexo ConfiguracaoAnexo_VI();    // Balancete da Despesa
ConfiguracaoAnexo ConfiguracaoAnexo_IX();    // Comparativo da Despesa Autorizada com a Realizada
ConfiguracaoAnexo ConfiguracaoAnexo_X();     // Suplementações e Reduções Orçamentárias
ConfiguracaoAnexo ConfiguracaoAnexo_XI();    // Demonstrativo da Evolução e Execução Orçamentária
ConfiguracaoAnexo ConfiguracaoAnexo_XVI();   // Quadro de Detalhamento de Créditos Adicionais

// Kind of an additional credit by DESALD.IE ("1" .. "5"); empty otherwise.
QString EspecieCredito(const QString& ie);

// Heading of a functional code in TC-09: the action's name when characters
// 18 to 21 of CFPRO are not "0000", else the project/activity's name.
QString TituloFuncional(const QString& cfpro, const QString& acao, const QString& projativ);

} // namespace reports
