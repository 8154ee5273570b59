#pragma once
// The extra annex of the regional selector: the kind of commitments
// (budget, extra-budgetary, carried over), then "Imprimir" prints the month
// (Tag) and closes the dialog.

#include <QDialog>
#include <memory>

#include "reports/uDmAnexoExtra.h"

namespace Ui {
class TFRMANEXO_EXTRA;
}

namespace platform {
class Connection;
}

namespace reports {

class TFRMANEXO_EXTRA : public QDialog {
    Q_OBJECT
public:
    explicit TFRMANEXO_EXTRA(QWidget* parent = nullptr, platform::Connection* conexao = nullptr);
    ~TFRMANEXO_EXTRA() override;

    int Tag = 0;         // reference month (1..12)
    QString textoMes;    // the selector's month text

    int rdIndex() const;
    void escolheTipo(int indice);
    void btnImprimirClick();
    TdmAnexoExtra& modulo() { return m_modulo; }

private:
    std::unique_ptr<Ui::TFRMANEXO_EXTRA> ui;
    TdmAnexoExtra m_modulo;
};

} // namespace reports
