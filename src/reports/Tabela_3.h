#pragma once
// Tabela III of the regional selector: the tender processes of the
// installation typed in a grid (kept in "MORVALICITPROCESSO.XML" of the data
// folder), saved with "&OK" and printed for the reference month (Tag). ↓ on
// the last row adds a row as on every grid of the program (the grid's new
// row, platform/ui/gridcursor.h).

#include <QDialog>
#include <memory>

#include "reports/uDmTabela_III.h"

namespace Ui {
class TTabela_III;
}

namespace platform {
class ClientDataSet;
class Connection;
}

namespace platform::ui {
class ModeloDataSet;
}
class GuardaAlteracoes;

namespace reports {

extern const QString kMsgDadosSalvos;   // "Dados Salvos !"
extern const QString kMsgDadosNaoSalvos;   // heading of a write that failed
extern const QString kPerguntaImprimir;    // "Há alterações não gravadas: ..."

// The question of Ctrl+Del, naming the current row's process.
QString PerguntaExclusaoProcesso(platform::ClientDataSet& cds);

class TTabela_III : public QDialog {
    Q_OBJECT
public:
    // `pastaDados`: the folder of the grid file (RetornaCaminho("D") when empty).
    explicit TTabela_III(QWidget* parent = nullptr, platform::Connection* conexao = nullptr,
                         const QString& pastaDados = {});
    ~TTabela_III() override;

    int Tag = 0;   // reference month (1..12)

    void FormShow();
    // "&OK": writes the rows when they changed since loaded or saved
    // ("Não há alterações para salvar." otherwise). True unless the write
    // failed.
    bool btnOKClick();
    // Prints the rows as saved: with rows typed and not saved it asks
    // (kPerguntaImprimir, "Não" by default) and saves them first; "Não"
    // prints nothing and keeps them.
    void btnImprimirClick();
    // Ctrl+Del deletes the current row after a question that names its
    // process ("Não" by default).
    void excluiLinha();
    // The rows typed and not saved: "Fechar", Esc and the close box ask
    // before they are dropped.
    GuardaAlteracoes* guarda() const { return m_guarda; }

    TdmTabela_III& modulo() { return m_modulo; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    std::unique_ptr<Ui::TTabela_III> ui;
    TdmTabela_III m_modulo;
    platform::ui::ModeloDataSet* m_modelo = nullptr;
    GuardaAlteracoes* m_guarda = nullptr;
    bool m_mostrado = false;
};

} // namespace reports
