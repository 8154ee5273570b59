/*
 * Edits one path setting kept in an ini file. Each show reads the setting into the field and marks
 * it saved. "Procurar" replaces the field from a file dialog. "Salvar" passes the guard's pending
 * state and the write to SalvaFora, then reports the outcome through MostraSalvamento.
 */
#include "registrations/UCaminhoNotas.h"

#include <QLineEdit>
#include <QPushButton>

#include "core/GuardaAlteracoes.h"
#include "core/uGravacao.h"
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
    // The screen closes by its close box only.
    m_guarda = new GuardaAlteracoes(this, {});
    m_guarda->campos({edCaminho});
}

TfrmCaminhoNotas::~TfrmCaminhoNotas() = default;

void TfrmCaminhoNotas::FormShow()
{
    platform::IniFile ini(ArquivoConfiguracaoNotas());
    edCaminho->setText(ini.readString(kSecao, kChave));
    // Marking the loaded text as saved keeps it from counting as a change.
    m_guarda->marcaSalvos();
}

void TfrmCaminhoNotas::btnProcurarClick()
{
    const QString arquivo = platform::ui::askOpenFileName(this, windowTitle(), edCaminho->text(),
                                                          QStringLiteral("Aplicativos (*)"));
    // A cancelled dialog returns an empty name and leaves the field unchanged.
    if (!arquivo.isEmpty())
        edCaminho->setText(arquivo);
}

bool TfrmCaminhoNotas::btnSalvarClick()
{
    const Salvamento salvamento = SalvaFora(m_guarda->pendente(), [this] {
        platform::IniFile ini(ArquivoConfiguracaoNotas());
        ini.writeString(kSecao, kChave, edCaminho->text());
    });
    AvisoGravacao aviso;
    aviso.titulo = QStringLiteral("ROV-AD");
    aviso.sucesso = kParametroSalvo;
    aviso.cabecalho = kParametroNaoSalvo;
    // When saving fails, the guard is not marked saved, so the typed path stays pending.
    if (!MostraSalvamento(salvamento, aviso, PedidoSalvar::Usuario, this))
        return false;
    m_guarda->marcaSalvos();
    return true;
}

void TfrmCaminhoNotas::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // There is no first-show guard here. Every show rereads the file and replaces any path typed
    // but not saved.
    FormShow();
}
