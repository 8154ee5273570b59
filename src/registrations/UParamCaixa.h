#pragma once
// The accounting account used as the general cash account
// (CADCLI.QUIVACAIXA, the installation's single row).

#include <QDialog>
#include <memory>

#include "platform/dataset/clientdataset.h"
#include "platform/dataset/provider.h"

namespace platform {
class Connection;
}
namespace Ui {
class TFrmParamCaixa;
}

class TFrmParamCaixa : public QDialog {
    Q_OBJECT
public:
    explicit TFrmParamCaixa(QWidget* parent = nullptr);
    TFrmParamCaixa(platform::Connection& conexao, QWidget* parent);
    ~TFrmParamCaixa() override;

    platform::Provider dspCadcli;
    platform::ClientDataSet cdsCadcli;

    // Reopens the installation row in edit state.
    void FormShow();
    // Saves in one transaction and tells the outcome: the success after the
    // commit, or the refusal with the typed value kept. True when saved.
    bool btnSalvarClick();
    Ui::TFrmParamCaixa* form() const { return ui.get(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFrmParamCaixa> ui;
    platform::Connection& m_conexao;
};
