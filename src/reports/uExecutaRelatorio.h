#pragma once
// One run of a report of the table: creates its module, hands over the
// values the catalogue decided, runs it (its option dialog on screen, or
// `imprime`), and frees the module however the run ends.

#include <QMap>
#include <QString>

class QWidget;

namespace platform {
class Connection;
}

namespace reports {

struct Despacho;
struct PedidoAnexo;

struct SaidaRelatorio {
    QString arquivoPdf;              // empty: preview on screen
    QWidget* janela = nullptr;       // owner of preview and dialogs
    QString pastaModelos;            // "RTM" folder; empty: no template
    QMap<QString, QString> opcoes;   // report options (e.g. "variante")
    bool usaDialogo = true;          // a report with an option dialog shows it
};

// Throws whatever the run throws (after freeing the module).
void ExecutaRelatorio(const Despacho& despacho, const PedidoAnexo& pedido, platform::Connection& conexao,
                      const QString& nomeCliente, const SaidaRelatorio& saida);

} // namespace reports
