/*
 * Defines the entity-group picker on the shared lookup dialog, giving it its statement, dataset
 * name, two columns and row colours.
 */
#include "core/LocalizaEmpGrupo.h"

#include "ui_LocalizaEmpGrupo.h"

TFLocalizaEmpGrupo* FLocalizaEmpGrupo = nullptr;

TFLocalizaEmpGrupo::TFLocalizaEmpGrupo(QWidget* parent, platform::Connection* conexao)
    : TDialogoPesquisa(parent, conexao, QStringLiteral("cdsLocGrupo"),
                       QStringLiteral("select GRUPO, DESCRICAO  from TABEMPGRUPO\r\norder by GRUPO"))
    , cdsLocGrupo(Dataset())
    , ui(std::make_unique<Ui::TFLocalizaEmpGrupo>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Both columns are titled with their field names and have no highlight. Liga makes the OK and
    // cancel buttons end the dialog.
    Liga(ui->gridpesquisa, {{QStringLiteral("GRUPO"), {}, false}, {QStringLiteral("DESCRICAO"), {}, false}},
         {QColor(239, 239, 230), QColor(247, 247, 239), QColor(247, 222, 156)}, ui->btnok, ui->btncancel);
}

TFLocalizaEmpGrupo::~TFLocalizaEmpGrupo() = default;
