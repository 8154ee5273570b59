#pragma once
// Transfer parameters kept in "MORVAPARAM.ini" of the data folder: the
// transferring unit's SAGRES code, the extra-budgetary codes of transfers
// to the municipal council and the tender option.

#include <QDialog>
#include <memory>

class GuardaAlteracoes;
namespace Ui {
class TFrmEnte;
}

class TFrmEnte : public QDialog {
    Q_OBJECT
public:
    explicit TFrmEnte(QWidget* parent = nullptr);
    ~TFrmEnte() override;

    void FormShow();
    // Writes the four keys when a value changed ("Não há alterações para
    // salvar." otherwise). Returns true unless the write failed.
    bool btnSalvarClick();
    Ui::TFrmEnte* form() const { return ui.get(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFrmEnte> ui;
    GuardaAlteracoes* m_guarda;   // values typed and not saved
};

// Full path of "MORVAPARAM.ini" in the data folder.
QString ArquivoParametrosEnte();
