#pragma once
// The file steps of a SAGRES run in the court's order: the file, the step
// caption, the writer and which status it leaves. The generation screen and
// the headless harness both walk this list.

#include <QList>
#include <QString>

#include <functional>

#include "platform/dataset/clientdataset.h"

class TdmGeraArquivoTxt;

namespace sagres {

struct PassoArquivo {
    QString arquivo;    // "Orcamento.txt"
    QString legenda;    // "1. ORCAMENTO"
    // The writer; empty while the file has no writer in this program yet.
    std::function<void(TdmGeraArquivoTxt&, platform::ClientDataSet&)> escritor;
    bool statusFornecedor = false;   // the step reads STATUS_TXT_FORNECEDOR
};

// The 41 steps, in run order.
const QList<PassoArquivo>& PassosArquivos();

// The status code a step leaves after its writer ran.
QString StatusDoPasso(const PassoArquivo& passo, const TdmGeraArquivoTxt& dm);

} // namespace sagres
