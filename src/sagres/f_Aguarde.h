#pragma once
// Wait window: a small borderless "Aguarde..." shown while a report is
// prepared.

#include <QDialog>

#include <memory>

namespace Ui {
class TFrmAguarde;
}

class TFrmAguarde : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAguarde(QWidget* parent = nullptr);
    ~TFrmAguarde() override;

    std::unique_ptr<Ui::TFrmAguarde> ui;
};
