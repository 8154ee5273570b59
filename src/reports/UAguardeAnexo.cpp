#include "reports/UAguardeAnexo.h"

#include "ui_UAguardeAnexo.h"

namespace reports {

TFrmAguardeAnexo::TFrmAguardeAnexo(const QString& legenda, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), ui(std::make_unique<Ui::TFrmAguardeAnexo>())
{
    ui->setupUi(this);
    ui->btnAguarde->setText(legenda);
    setFixedSize(360, 110);
}

TFrmAguardeAnexo::~TFrmAguardeAnexo() = default;

QString TFrmAguardeAnexo::legenda() const
{
    return ui->btnAguarde->text();
}

} // namespace reports
