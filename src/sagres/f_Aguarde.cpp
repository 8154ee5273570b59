/*
 * Builds the borderless wait dialog from its designer form at a fixed 400 by 98 size.
 */
#include "sagres/f_Aguarde.h"

#include "ui_f_Aguarde.h"

TFrmAguarde::TFrmAguarde(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), ui(std::make_unique<Ui::TFrmAguarde>())
{
    ui->setupUi(this);
    setFixedSize(400, 98);
}

TFrmAguarde::~TFrmAguarde() = default;
