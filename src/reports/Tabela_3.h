#pragma once
// Tabela III of the regional selector: the tender processes of the
// installation typed in a grid (kept in "MORVALICITPROCESSO.XML" of the data
// folder), saved with "&OK" and printed for the reference month (Tag).

#include <QDialog>
#include <memory>

#include "reports/uDmTabela_III.h"

namespace Ui {
class TTabela_III;
}

namespace platform {
class Connection;
}

namespace platform::ui {
class ModeloDataSet;
}

namespace reports {

extern const QString kMsgDadosSalvos;   // "Dados Salvos !"

class TTabela_III : public QDialog {
    Q_OBJECT
public:
    // `pastaDados`: the folder of the grid file (RetornaCaminho("D") when empty).
    explicit TTabela_III(QWidget* parent = nullptr, platform::Connection* conexao = nullptr,
                         const QString& pastaDados = {});
    ~TTabela_III() override;

    int Tag = 0;   // reference month (1..12)

    void FormShow();
    void btnOKClick();
    void btnImprimirClick();
    // Down on the last row adds a row; Ctrl+Del deletes the current one.
    void novaLinha();
    void excluiLinha();

    TdmTabela_III& modulo() { return m_modulo; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    std::unique_ptr<Ui::TTabela_III> ui;
    TdmTabela_III m_modulo;
    platform::ui::ModeloDataSet* m_modelo = nullptr;
    bool m_mostrado = false;
};

} // namespace reports
