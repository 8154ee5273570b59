#pragma once
// A reusable lookup dialog: the caller gives a base SELECT (`filtro`) and the
// start of a condition ending in "LIKE " (`campo`); the user types a text
// and the dialog lists the rows whose condition matches the text anywhere
// (in upper case). The caller reads the chosen row from `cds` after OK.

#include <QDialog>
#include <QString>
#include <memory>

#include "platform/dataset/clientdataset.h"
#include "platform/dataset/provider.h"

namespace Ui {
class TfrmCosulta;
}

namespace platform::ui {
class ModeloDataSet;
}

class TfrmCosulta : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCosulta(QWidget* parent = nullptr);
    ~TfrmCosulta() override;

    QString filtro;
    QString campo;
    platform::ClientDataSet cds{QStringLiteral("cds")};
    Ui::TfrmCosulta* form() const { return ui.get(); }

    // "Pesquisar": the typed text is bound as the pattern '%TEXT%'.
    void spPesquisarClick();
    void DimensionarGrid();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmCosulta> ui;
    platform::Provider dsp;
    platform::ui::ModeloDataSet* m_modelo = nullptr;
    bool m_mostrado = false;
};
