#pragma once
// The two tables of the fiscal-responsibility law the LC 101 selector offers
// (command code, list texts, the run of the table) and one run of either:
// the module is created, given the month text and the connections, runs
// (preview on screen, or a PDF file) and is freed however the run ends.

#include <QString>
#include <vector>

class QWidget;

namespace platform {
class Connection;
}

namespace reports {

struct SaidaLC101 {
    QString arquivoPdf;          // empty: preview on screen
    QWidget* janela = nullptr;
    QString pastaModelos;        // "RTM" folder; empty: no template
    QString pastaDados;          // empty: the data folder ("D")
};

struct ItemLC101 {
    const char* codigo;          // command code
    const char* anexo;           // list column "ANEXOS"
    const char* demonstrativo;   // list column "DEMONSTRATIVO"
    // The run of the item's table for the month text.
    void (*executa)(const QString& mesRef, platform::Connection& conexao, platform::Connection* anterior,
                    const SaidaLC101& saida);
};
// The items of the list, in the order shown.
const std::vector<ItemLC101>& ItensLC101();
// Place in the list of the item of a command code (without case), or -1.
int ItemLC101PorCodigo(const QString& codigo);

// Runs the item at place `item` of the list. `mesRef`: "01 - Janeiro" ...
// "12 - Dezembro". Throws whatever the run throws.
void ExecutaLC101(int item, const QString& mesRef, platform::Connection& conexao, platform::Connection* anterior,
                  const SaidaLC101& saida);

} // namespace reports
