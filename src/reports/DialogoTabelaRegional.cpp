/*
 * The dialog that owns one regional table module. The module is prepared for the connection at
 * construction. Printing copies Tag into the module, reads the rows behind the wait window and
 * shows the table. Both buttons stay disabled for the whole run, and a guard object turns them
 * back on when btnImprimirClick leaves, even by an exception.
 */
#include "reports/DialogoTabelaRegional.h"

#include "reports/uDmTabelasRegionais.h"
#include "reports/uTabelaRegionais.h"
#include "ui_DialogoTabelaRegional.h"

namespace reports {

DialogoTabelaRegional::DialogoTabelaRegional(std::unique_ptr<TdmTabelaRegional> modulo, const QString& legenda,
                                             const QString& titulo, const QString& nota, QWidget* parent,
                                             platform::Connection* conexao)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::DialogoTabelaRegional>()), m_modulo(std::move(modulo))
{
    ui->setupUi(this);
    setWindowTitle(legenda);
    ui->lblTitulo->setText(titulo);
    ui->lblNota->setText(nota);
    PreparaModuloRegional(*m_modulo, conexao, this);
    connect(ui->btnImprimir, &QPushButton::clicked, this, &DialogoTabelaRegional::btnImprimirClick);
    connect(ui->btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

DialogoTabelaRegional::~DialogoTabelaRegional() = default;

void DialogoTabelaRegional::habilitaBotoes(bool habilitados)
{
    ui->btnImprimir->setEnabled(habilitados);
    ui->btnFechar->setEnabled(habilitados);
}

bool DialogoTabelaRegional::botoesHabilitados() const
{
    // True only when both buttons are on, that is when no print is running.
    return ui->btnImprimir->isEnabled() && ui->btnFechar->isEnabled();
}

void DialogoTabelaRegional::btnImprimirClick()
{
    habilitaBotoes(false);
    // Its destructor runs on every exit from this method, so the buttons come back even when
    // reading or showing throws.
    struct Religa {
        DialogoTabelaRegional* d;
        ~Religa() { d->habilitaBotoes(true); }
    } religa{this};
    m_modulo->FormTag = Tag;
    LeComAguarde(*m_modulo, this);
    m_modulo->mostra();
}

} // namespace reports
