/*
 * Builds the frameless help dialog from its form, puts a fixed text in the image label, and ends
 * it with result 2 on "Voltar".
 */
#include "sagres/UHelp.h"

#include <QPushButton>

#include "ui_UHelp.h"

TFrmHelp::TFrmHelp(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), ui(std::make_unique<Ui::TFrmHelp>())
{
    ui->setupUi(this);
    ui->imgSagres->setText(QString::fromUtf8("1 - Caixa  \u2192  111210100000000 - CAIXA"));
    connect(ui->btnVoltar, &QPushButton::clicked, this, [this] { done(2); });
}

TFrmHelp::~TFrmHelp() = default;
