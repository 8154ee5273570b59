#include "registrations/UCaminhoNotas.h"

#include <QLineEdit>
#include <QPushButton>

#include "core/uRetornaCaminho.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/filedialogs.h"
#include "ui_UCaminhoNotas.h"

namespace {
const QString kSecao = QStringLiteral("MORVA_2014");
const QString kChave = QStringLiteral("BLOCO_NOTAS");
} // namespace

QString ArquivoConfiguracaoNotas()
{
    return platform::findFileNoCase(DiretorioIni(QStringLiteral("ZUNK.INI")), QStringLiteral("Zunk.ini"));
}

TfrmCaminhoNotas::TfrmCaminhoNotas(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmCaminhoNotas>())
{
    ui->setupUi(this);
    edCaminho = ui->edCaminho;
    connect(ui->btnProcurar, &QPushButton::clicked, this, &TfrmCaminhoNotas::btnProcurarClick);
    connect(ui->btnSalvar, &QPushButton::clicked, this, &TfrmCaminhoNotas::btnSalvarClick);
}

TfrmCaminhoNotas::~TfrmCaminhoNotas() = default;

void TfrmCaminhoNotas::FormShow()
{
    platform::IniFile ini(ArquivoConfiguracaoNotas());
    edCaminho->setText(ini.readString(kSecao, kChave));
}

void TfrmCaminhoNotas::btnProcurarClick()
{
    const QString arquivo = platform::ui::askOpenFileName(this, windowTitle(), edCaminho->text(),
                                                          QStringLiteral("Aplicativos (*)"));
    if (!arquivo.isEmpty())
        edCaminho->setText(arquivo);
}

bool TfrmCaminhoNotas::btnSalvarClick()
{
    try {
        platform::IniFile ini(ArquivoConfiguracaoNotas());
        ini.writeString(kSecao, kChave, edCaminho->text());
    } catch (const platform::Error& e) {
        platform::ui::error(QStringLiteral("ROV-AD"), e.message(), this);
        return false;
    }
    platform::ui::information(QStringLiteral("ROV-AD"), QString::fromUtf8("Parâmetro Salvo Com Sucesso!"), this);
    return true;
}

void TfrmCaminhoNotas::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}
