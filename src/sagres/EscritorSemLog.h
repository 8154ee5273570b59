#pragma once
// Runs a writer that takes no error log (the chart-of-accounts list and the
// revenue relationship): a failure leaves STATUS_TXT "0" and the run's
// `ComErro` as it was, since no row of it can reach the user's log.

#include "sagres/ArquivoSagres.h"

namespace sagres {

void ExecutaEscritorSemLog(TdmGeraArquivoTxt& dm, const EscritorSagres& escritor);

} // namespace sagres
