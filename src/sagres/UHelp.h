#pragma once
// Help form: how to link the cash account in the court's system after the
// January files ("&Voltar" closes it with cancel).

#include <QDialog>

#include <memory>

namespace Ui {
class TFrmHelp;
}

class TFrmHelp : public QDialog {
    Q_OBJECT
public:
    explicit TFrmHelp(QWidget* parent = nullptr);
    ~TFrmHelp() override;

    std::unique_ptr<Ui::TFrmHelp> ui;
};
