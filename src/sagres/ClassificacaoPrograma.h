#pragma once
// The programme classification of an allocation or commitment as the
// allocation, amendment and commitment files send it: function,
// sub-function, programme, project or activity and the kind of action.

#include <functional>

#include "sagres/ArquivoSagres.h"

namespace sagres {

// A column as a number of `largura` (NumeroSemPontos).
std::function<QString(ContextoRegistro&)> CampoNumero(const char* coluna, int largura);

// FUNCAO (2), SUBFUNCAO (3), PROGRAMA (4), PROJATIV (6), TIPO_ACAO (1).
Layout CamposPrograma();

// The head of the allocation and amendment records: the exercise, the unit
// (UNIDADE), the programme classification, the resource source
// (VINCODIGO_TCE) and the six zeros that follow it.
Layout CamposDotacao();

// The classification of the commitment records: the programme
// classification, six zeros, CATEGORIA (1), GRUPO (1) and MODALIDADE (2).
Layout CamposClassificacaoEmpenho();

} // namespace sagres
