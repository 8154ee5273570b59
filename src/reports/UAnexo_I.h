#pragma once
// The option dialog of annex TC-01: the user picks the kind of balance
// ("Financeiro - Orçamentário", "Financeiro - Função", "Financeiro - Grupo
// Econ.") and prints it; the dialog stays open so several kinds can be
// printed in one visit.

#include <QDialog>
#include <memory>

namespace Ui {
class TFrmAnexo_I;
}

namespace reports {

class TdmAnexo_I;

class TFrmAnexo_I : public QDialog {
    Q_OBJECT
public:
    TFrmAnexo_I(TdmAnexo_I& modulo, QWidget* parent = nullptr);
    ~TFrmAnexo_I() override;

    int variante() const;
    void escolheVariante(int indice);
    // "Imprimir": prints the chosen kind.
    void btnprintClick();

private:
    std::unique_ptr<Ui::TFrmAnexo_I> ui;
    TdmAnexo_I& _dmAnexoI;
};

} // namespace reports
