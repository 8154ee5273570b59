#pragma once
// The small wait window shown without waiting while a long loop runs:
// borderless, centred, "Aguarde..." with a picture, a message line and a
// thin gauge (hidden while its maximum is 1).

#include <QWidget>
#include <memory>

#include "core/InterceptTForm.h"

class QLabel;
class QProgressBar;

namespace Ui {
class TfrmAguardeVista;
}

class TfrmAguardeVista : public Intercept::TForm<QWidget> {
    Q_OBJECT
public:
    explicit TfrmAguardeVista(QWidget* parent = nullptr);
    ~TfrmAguardeVista() override;

    QLabel* Img() const;
    QLabel* lblCaption() const;
    QLabel* Lmens1() const;
    QProgressBar* PROGRESS() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmAguardeVista> ui;
};

extern TfrmAguardeVista* frmAguardeVista;
