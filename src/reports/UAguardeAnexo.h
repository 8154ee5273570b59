#pragma once
// The wait window of every annex run: borderless, centred, a picture and a
// flat button with the report's caption ("Aguarde !!!" or "Aguarde !!! (Pode
// Demorar)"). It has no behaviour; the catalogue shows it without modality
// while the report is prepared.

#include <QDialog>
#include <memory>

namespace Ui {
class TFrmAguardeAnexo;
}

namespace reports {

class TFrmAguardeAnexo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAguardeAnexo(const QString& legenda, QWidget* parent = nullptr);
    ~TFrmAguardeAnexo() override;
    QString legenda() const;

private:
    std::unique_ptr<Ui::TFrmAguardeAnexo> ui;
};

} // namespace reports
