#include "reports/Anexo_EXTRA.h"

#include "reports/uTabelaRegionais.h"
#include "ui_Anexo_EXTRA.h"

namespace reports {

// A dialog that chooses the kind of commitments and prints the month in Tag. The module is
// prepared for the region at construction. On "Imprimir", the month, its text and the kind are
// copied into the module, the rows are read behind the wait window, the report is shown and the
// dialog closes with accept.
TFRMANEXO_EXTRA::TFRMANEXO_EXTRA(QWidget* parent, platform::Connection* conexao)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TFRMANEXO_EXTRA>())
{
    ui->setupUi(this);
    PreparaModuloRegional(m_modulo, conexao, this);
    connect(ui->btnImprimir, &QPushButton::clicked, this, &TFRMANEXO_EXTRA::btnImprimirClick);
    connect(ui->btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TFRMANEXO_EXTRA::~TFRMANEXO_EXTRA() = default;

int TFRMANEXO_EXTRA::rdIndex() const
{
    // rdExtra gives 1, rdRestos gives 2, and anything else, including rdOrcamentarios, gives 0.
    if (ui->rdExtra->isChecked())
        return 1;
    return ui->rdRestos->isChecked() ? 2 : 0;
}

void TFRMANEXO_EXTRA::escolheTipo(int indice)
{
    (indice == 1 ? ui->rdExtra : indice == 2 ? ui->rdRestos : ui->rdOrcamentarios)->setChecked(true);
}

void TFRMANEXO_EXTRA::btnImprimirClick()
{
    m_modulo.FormTag = Tag;
    m_modulo.textoMes = textoMes;
    m_modulo.tipo = TipoEmpenhos(rdIndex());
    LeComAguarde(m_modulo, this);
    m_modulo.mostra();
    // The dialog closes only after the report has been shown.
    accept();
}

} // namespace reports
