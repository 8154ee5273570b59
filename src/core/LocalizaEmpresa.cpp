/*
 * Defines the entity picker on the shared lookup dialog, giving it its statement, dataset name,
 * three columns and row colours.
 */
#include "core/LocalizaEmpresa.h"

#include "ui_LocalizaEmpresa.h"

TFrmPesquisaEmpresa* FrmPesquisaEmpresa = nullptr;

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(QWidget* parent, platform::Connection* conexao)
    : TDialogoPesquisa(parent, conexao, QStringLiteral("cdsLocEmpresa"),
                       QStringLiteral("select EMPRESA, NOME, CODAUDESP \r\nfrom TABEMPRESA \r\norder by EMPRESA"))
    , cdsLocEmpresa(Dataset())
    , ui(std::make_unique<Ui::TFrmPesquisaEmpresa>())
{
    ui->setupUi(this);
    // CODAUDESP is titled SAGRES and highlighted with a bold, underlined, centred header. The
    // other two columns show their field names.
    Liga(ui->gridpesquisa,
         {{QStringLiteral("EMPRESA"), {}, false},
          {QStringLiteral("NOME"), {}, false},
          {QStringLiteral("CODAUDESP"), QStringLiteral("SAGRES"), true}},
         {QColor(218, 218, 197), QColor(249, 249, 247), QColor(255, 182, 108)}, ui->btnOk, ui->BitBtn1);
}

TFrmPesquisaEmpresa::~TFrmPesquisaEmpresa() = default;
