/*
 * The bank picker: a search dialog over BANCOS ordered by code, with five columns and the
 * statement's row colours.
 */
#include "reports/Bancos.h"

#include "ui_Bancos.h"

// Set by the opener; the destructor clears it only while it still points at that instance.
reports::TFRMBancos* FRMBancos = nullptr;

namespace reports {

const CoresPesquisa kCoresPesquisaExtrato = {QColor(0xEF, 0xEF, 0xE6), QColor(0xF7, 0xF7, 0xEF),
                                             QColor(0xF7, 0xDE, 0x9C)};

TFRMBancos::TFRMBancos(QWidget* parent, platform::Connection* conexao)
    : TDialogoPesquisa(parent, conexao, QStringLiteral("cdsBancos"), QStringLiteral("select * from BANCOS ORDER BY BANCO")),
      cdsBancos(Dataset()), ui(std::make_unique<Ui::TFRMBancos>())
{
    ui->setupUi(this);
    // The five columns are shown with no caption of their own and without the flag set.
    Liga(ui->DBGrid1,
         {{QStringLiteral("BANCO"), {}, false},
          {QStringLiteral("SIGLA"), {}, false},
          {QStringLiteral("NOME"), {}, false},
          {QStringLiteral("DTINIC"), {}, false},
          {QStringLiteral("CONVENIO"), {}, false}},
         kCoresPesquisaExtrato, ui->btnOK, ui->btnCancelar);
}

TFRMBancos::~TFRMBancos()
{
    // A newer picker assigned to FRMBancos in the meantime is left untouched.
    if (FRMBancos == this)
        FRMBancos = nullptr;
}

} // namespace reports
