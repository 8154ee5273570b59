#include "registrations/UEnte.h"

#include <QLineEdit>
#include <QPushButton>

#include "core/uRetornaCaminho.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/ui/digitacao.h"
#include "platform/ui/messagebox.h"
#include "ui_UEnte.h"

namespace {
const QString kSecaoEnte = QStringLiteral("MORVA_2014");
} // namespace

QString ArquivoParametrosEnte()
{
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
    connect(ui->btnVoltar, &QPushButton::clicked, this, [this] { done(platform::ui::mrCancel); });
}

TFrmEnte::~TFrmEnte() = default;

void TFrmEnte::FormShow()
{
    platform::IniFile ini(ArquivoParametrosEnte());
    ui->edEnte->setText(ini.readString(kSecaoEnte, QStringLiteral("ENTE_TRANS")));
    ui->edReceita->setText(ini.readString(kSecaoEnte, QStringLiteral("CAM_REC_EXTRA")));
    ui->edDespesa->setText(ini.readString(kSecaoEnte, QStringLiteral("CAM_DEP_EXTRA")));
    ui->chLicita->setChecked(ini.readString(kSecaoEnte, QStringLiteral("LICITACAO")) == QLatin1String("1"));
}

bool TFrmEnte::btnSalvarClick()
{
    try {
        platform::IniFile ini(ArquivoParametrosEnte());
        ini.writeString(kSecaoEnte, QStringLiteral("ENTE_TRANS"), ui->edEnte->text());
        ini.writeString(kSecaoEnte, QStringLiteral("CAM_REC_EXTRA"), ui->edReceita->text());
        ini.writeString(kSecaoEnte, QStringLiteral("CAM_DEP_EXTRA"), ui->edDespesa->text());
        ini.writeString(kSecaoEnte, QStringLiteral("LICITACAO"), ui->chLicita->isChecked() ? "1" : "0");
    } catch (const platform::Error& e) {
        platform::ui::error(QStringLiteral("ROV-AD"), e.message(), this);
        return false;
    }
    platform::ui::showMessage({QString::fromUtf8("ATENÇÃO"), QString::fromUtf8("Parâmetro Salvo Com Sucesso!"),
                               platform::ui::Icon::Information, platform::ui::btOk, 0, {}},
                              this);
    return true;
}

void TFrmEnte::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}
