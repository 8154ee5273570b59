#include "reports/UAnexo_I.h"

#include <QButtonGroup>

#include "reports/uDmAnexo_I.h"
#include "ui_UAnexo_I.h"

namespace reports {

TFrmAnexo_I::TFrmAnexo_I(TdmAnexo_I& modulo, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TFrmAnexo_I>()), _dmAnexoI(modulo)
{
    ui->setupUi(this);
    connect(ui->btnprint, &QPushButton::clicked, this, &TFrmAnexo_I::btnprintClick);
    connect(ui->btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

TFrmAnexo_I::~TFrmAnexo_I() = default;

int TFrmAnexo_I::variante() const
{
    if (ui->rdFuncao->isChecked())
        return TdmAnexo_I::FinanceiroFuncao;
    if (ui->rdGrupo->isChecked())
        return TdmAnexo_I::FinanceiroGrupo;
    return TdmAnexo_I::FinanceiroOrcamentario;
}

void TFrmAnexo_I::escolheVariante(int indice)
{
    (indice == 1 ? ui->rdFuncao : indice == 2 ? ui->rdGrupo : ui->rdOrcamentario)->setChecked(true);
}

void TFrmAnexo_I::btnprintClick()
{
    _dmAnexoI.Imprime(variante());
}

} // namespace reports
