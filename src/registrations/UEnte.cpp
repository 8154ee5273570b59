/*
 * Loads and saves four keys of section MORVA_2014 in the file ArquivoParametrosEnte names. Every
 * show reads the file into the three code fields and the checkbox. The loaded values are then
 * marked as the guard's saved baseline. Saving writes all four keys through SalvaFora only when
 * the guard reports pending changes. After a successful write, the baseline moves to the new
 * values.
 */
#include "registrations/UEnte.h"

#include <QLineEdit>
#include <QPushButton>

#include "core/GuardaAlteracoes.h"
#include "core/uGravacao.h"
#include "core/uRetornaCaminho.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/ui/digitacao.h"
#include "platform/ui/messagebox.h"
#include "ui_UEnte.h"

namespace {
// The same section is used for both reading and writing.
const QString kSecaoEnte = QStringLiteral("MORVA_2014");
} // namespace

QString ArquivoParametrosEnte()
{
    // The file name is joined to the folder RetornaCaminho returns for "D".
    return platform::joinPath(RetornaCaminho(QStringLiteral("D")), QStringLiteral("MORVAPARAM.ini"));
}

TFrmEnte::TFrmEnte(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFrmEnte>())
{
    ui->setupUi(this);
    // The transferring unit's SAGRES code and the court's extra-budgetary
    // codes: digits without a sign.
    platform::ui::declaraDigitacao(ui->edEnte, platform::ui::codigoNumerico(6));
    for (QLineEdit* codigo : {ui->edReceita, ui->edDespesa})
        platform::ui::declaraDigitacao(codigo, platform::ui::codigoNumerico(8));
    connect(ui->btnSalvar, &QPushButton::clicked, this, &TFrmEnte::btnSalvarClick);
    // The guard watches no dataset, only the four widgets given next.
    m_guarda = new GuardaAlteracoes(this, {});
    m_guarda->campos({ui->edEnte, ui->edReceita, ui->edDespesa, ui->chLicita});
    m_guarda->saidas({ui->btnVoltar});
}

TFrmEnte::~TFrmEnte() = default;

void TFrmEnte::FormShow()
{
    platform::IniFile ini(ArquivoParametrosEnte());
    ui->edEnte->setText(ini.readString(kSecaoEnte, QStringLiteral("ENTE_TRANS")));
    ui->edReceita->setText(ini.readString(kSecaoEnte, QStringLiteral("CAM_REC_EXTRA")));
    ui->edDespesa->setText(ini.readString(kSecaoEnte, QStringLiteral("CAM_DEP_EXTRA")));
    // Only the exact text "1" checks the box. A missing key or any other value leaves it
    // unchecked.
    ui->chLicita->setChecked(ini.readString(kSecaoEnte, QStringLiteral("LICITACAO")) == QLatin1String("1"));
    // The values just read become the baseline, so loading them counts as no change.
    m_guarda->marcaSalvos();
}

bool TFrmEnte::btnSalvarClick()
{
    // SalvaFora gets the pending flag, and the lambda runs only to do the write.
    const Salvamento salvamento = SalvaFora(m_guarda->pendente(), [this] {
        platform::IniFile ini(ArquivoParametrosEnte());
        ini.writeString(kSecaoEnte, QStringLiteral("ENTE_TRANS"), ui->edEnte->text());
        ini.writeString(kSecaoEnte, QStringLiteral("CAM_REC_EXTRA"), ui->edReceita->text());
        ini.writeString(kSecaoEnte, QStringLiteral("CAM_DEP_EXTRA"), ui->edDespesa->text());
        // Written as "1" or "0", the form the reading above expects.
        ini.writeString(kSecaoEnte, QStringLiteral("LICITACAO"), ui->chLicita->isChecked() ? "1" : "0");
    });
    AvisoGravacao aviso;
    aviso.titulo = QString::fromUtf8("ATENÇÃO");
    aviso.sucesso = kParametroSalvo;
    aviso.cabecalho = kParametroNaoSalvo;
    if (!MostraSalvamento(salvamento, aviso, PedidoSalvar::Usuario, this))
        return false;
    m_guarda->marcaSalvos();
    return true;
}

void TFrmEnte::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Reloads on every show, spontaneous ones included, so values typed and not saved are replaced
    // by the file's.
    FormShow();
}
