/*
 * Turns the two radio buttons of annex TC-17 into index 0 or 1, hands it to the module and prints.
 */
#include "reports/UAnexo_XVII.h"

#include "reports/uDmAnexosExtraCaixa.h"
#include "ui_UAnexo_XVII.h"

namespace reports {

TFrmAnexo_XVII::TFrmAnexo_XVII(TdmAnexo_XVII& modulo, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TFrmAnexo_XVII>()), _dmAnexoXVII(modulo)
{
    ui->setupUi(this);
    connect(ui->BitImprimir, &QPushButton::clicked, this, &TFrmAnexo_XVII::BitImprimirClick);
    connect(ui->BitFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TFrmAnexo_XVII::~TFrmAnexo_XVII() = default;

int TFrmAnexo_XVII::processar() const
{
    return ui->rdSoInscricao->isChecked() ? 0 : 1;
}

// Any index other than 0 checks rdInscricaoBaixa, so processar then returns 1.
void TFrmAnexo_XVII::escolheProcessar(int indice)
{
    (indice == 0 ? ui->rdSoInscricao : ui->rdInscricaoBaixa)->setChecked(true);
}

void TFrmAnexo_XVII::BitImprimirClick()
{
    // The index must reach the module before Imprime reads it; accept then closes the dialog.
    _dmAnexoXVII.radioProcessarIndex = processar();
    _dmAnexoXVII.Imprime();
    accept();
}

} // namespace reports
