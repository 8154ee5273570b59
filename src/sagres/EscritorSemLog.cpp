/*
 * Runs a writer against a throwaway log dataset and then puts back the ComErro flag it had before,
 * so errors the writer records never change the run's flag.
 */
#include "sagres/EscritorSemLog.h"

#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uLogErros.h"

namespace sagres {

void ExecutaEscritorSemLog(TdmGeraArquivoTxt& dm, const EscritorSagres& escritor)
{
    platform::ClientDataSet semLog(QStringLiteral("cdsSemLog"));
    CriaLogErros(semLog);
    const bool comErro = dm.ComErro;
    ExecutaEscritor(dm, semLog, escritor);
    dm.ComErro = comErro;
}

} // namespace sagres
