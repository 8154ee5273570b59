/*
 * Fills the TC-18 letter module from the dialog and prints it. The constructor preloads today's
 * date and the module's default addressee. BitBtn1Click copies every field into the module before
 * calling Imprime, so Imprime sees the dialog's current values.
 */
#include "reports/UAnexo_Oficio.h"

#include <QDate>

#include "core/uTraduzErroBanco.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/saidas.h"
#include "reports/uDm_Anexo_Oficio.h"
#include "reports/uPeriodoAnexos.h"
#include "ui_UAnexo_Oficio.h"

namespace reports {

// Title bar only: CustomizeWindowHint with just WindowTitleHint leaves out the close and system
// buttons, so the dialog is left through btnCancelar.
TFrmAnexo_Oficio::TFrmAnexo_Oficio(Tdm_Anexo_Oficio& modulo, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TFrmAnexo_Oficio>()), _dm(modulo)
{
    ui->setupUi(this);
    ui->MaskEdit1->setData(QDate::currentDate());
    ui->Memo1->setPlainText(Tdm_Anexo_Oficio::DestinatarioPadrao());
    connect(ui->BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(ui->btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    platform::ui::declaraSaidas({ui->btnCancelar});
}

TFrmAnexo_Oficio::~TFrmAnexo_Oficio() = default;

bool TFrmAnexo_Oficio::BitBtn1Click()
{
    _dm.tag = _dm.FormTag;
    // Zero-padded two-digit month followed by its name: FormTag 3 gives "03 - " followed by
    // NomeMes(3).
    _dm.cbMesRef = QStringLiteral("%1 - %2").arg(_dm.FormTag, 2, 10, QLatin1Char('0')).arg(NomeMes(_dm.FormTag));
    _dm.oficio = ui->Edit2->text();
    _dm.Memo1 = ui->Memo1->toPlainText();
    // A blank date edit leaves the module's date empty instead of converting it.
    _dm.MaskEdit1 = ui->MaskEdit1->vazio() ? QString() : platform::DateToStr(ui->MaskEdit1->data());
    _dm.CheckBox1 = ui->CheckBox1->isChecked();
    try {
        _dm.Imprime();
        return true;
    } catch (const std::exception& e) {
        platform::ui::error(windowTitle(), TextoErro(e), this);
        return false;
    }
}

} // namespace reports
