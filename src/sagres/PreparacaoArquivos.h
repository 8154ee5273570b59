#pragma once
// The data module made ready for the file steps, as the generation run makes
// it once its checks are behind it: exercise, period, entity filter, January
// marks, an empty error log, the prefix and the output path. Tools that run
// the steps without the checks (benchmark, tests) use it.

#include <QString>

class TdmGeraArquivoTxt;

namespace platform {
class ClientDataSet;
}

namespace sagres {

struct EscolhasArquivos {
    QString referencia;   // "01" to "12"
    QString empresa;      // entity code, or a comma-separated list
    QString unidade;      // SAGRES unit code
    QString pasta;        // output folder
};

// Returns false (with dm.MsgErro set) when the entity or unit code is refused.
bool PreparaArquivos(TdmGeraArquivoTxt& dm, platform::ClientDataSet& erros, const EscolhasArquivos& e);

} // namespace sagres
