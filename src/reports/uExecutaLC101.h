#pragma once
// The two tables of the fiscal-responsibility law the LC 101 selector offers
// (item, command code, list texts) and one run of either: the module is
// created, given the month text and the connections, runs (preview on
// screen, or a PDF file) and is freed however the run ends.

#include <QString>
#include <vector>

class QWidget;

namespace platform {
class Connection;
}

namespace reports {

struct ItemLC101 {
    const char* codigo;          // command code
    const char* anexo;           // list column "ANEXOS"
    const char* demonstrativo;   // list column "DEMONSTRATIVO"
};
// Index = item of the list.
const std::vector<ItemLC101>& ItensLC101();
// Item of a command code (without case), or -1.
int ItemLC101PorCodigo(const QString& codigo);

struct SaidaLC101 {
    QString arquivoPdf;          // empty: preview on screen
    QWidget* janela = nullptr;
    QString pastaModelos;        // "RTM" folder; empty: no template
    QString pastaDados;          // empty: the data folder ("D")
};

// `mesRef`: "01 - Janeiro" ... "12 - Dezembro". Throws whatever the run
// throws.
void ExecutaLC101(int item, const QString& mesRef, platform::Connection& conexao, platform::Connection* anterior,
                  const SaidaLC101& saida);

} // namespace reports
