#include "registrations/UParamCaixa.h"

#include <QPushButton>

#include "core/GuardaAlteracoes.h"
#include "core/uDm.h"
#include "core/uGravacao.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/modal.h"
#include "registrations/ConsultasCadastro.h"
#include "sagres/UHelp.h"
#include "ui_UParamCaixa.h"

TFrmParamCaixa::TFrmParamCaixa(QWidget* parent) : TFrmParamCaixa(dm->Conexao, parent) {}

TFrmParamCaixa::TFrmParamCaixa(platform::Connection& conexao, QWidget* parent)
    : QDialog(parent), dspCadcli(conexao), cdsCadcli(QStringLiteral("cdsCadcli")),
      ui(std::make_unique<Ui::TFrmParamCaixa>()), m_conexao(conexao)
{
    ui->setupUi(this);
    dspCadcli.setCommandText(TextoSqlCadastro(QStringLiteral("UParamCaixa"), QStringLiteral("instalacao")));
    dspCadcli.setUpdateMode(platform::UpdateMode::WhereChanged);
    cdsCadcli.setProvider(&dspCadcli);
    // An account code: written without a sign, as wide as its column.
    platform::ui::ligaCampo(ui->edCaixa, cdsCadcli, QStringLiteral("QUIVACAIXA"), platform::CodeRule());
    connect(ui->btnSalvar, &QPushButton::clicked, this, &TFrmParamCaixa::btnSalvarClick);
    auto* guarda = new GuardaAlteracoes(this, {&cdsCadcli});
    guarda->saidas({ui->btnVoltar});
    connect(ui->btnHelp, &QPushButton::clicked, this, [this] {
        TFrmHelp ajuda(this);
        platform::ui::MostraModal(&ajuda);
    });
}

TFrmParamCaixa::~TFrmParamCaixa() = default;

void TFrmParamCaixa::FormShow()
{
    cdsCadcli.Close();
    cdsCadcli.Open();
    if (!cdsCadcli.IsEmpty())
        cdsCadcli.Edit();
}

bool TFrmParamCaixa::btnSalvarClick()
{
    AvisoGravacao aviso;
    aviso.sucesso = QString::fromUtf8("Alteração Salva Com Sucesso!");
    const bool gravou = Grava(m_conexao, {&cdsCadcli}, aviso, this);
    // The row stays open for typing: after a refusal, as typed.
    if (cdsCadcli.Active() && !cdsCadcli.IsEmpty())
        cdsCadcli.Edit();
    return gravou;
}

void TFrmParamCaixa::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}
