#pragma once
// The resource-source list: shows the court's resource sources (built from
// the built-in rows when the table is missing); the caller reads the chosen
// row's CODIGO from `cdsXML` when the dialog returns OK.

#include <QDialog>
#include <QString>
#include <memory>

#include "platform/dataset/clientdataset.h"

class QLabel;
class QPushButton;
class QStatusBar;
namespace platform::ui {
class ModeloDataSet;
}

namespace platform::ui {
class GradeDados;
}

namespace Ui {
class TFLFonte;
}

class TFLFonte : public QDialog {
    Q_OBJECT
public:
    // `pastaTabelas` empty: the table-definition folder.
    explicit TFLFonte(QWidget* parent = nullptr, const QString& pastaTabelas = {});
    ~TFLFonte() override;

    QLabel* lblFONTE;
    platform::ui::GradeDados* DBGrid1;
    QPushButton* btnOK;
    QPushButton* btncancelar;
    QStatusBar* StatusBar1;
    platform::ClientDataSet cdsXML;

    // Loads the table (building it when missing) and shows the row count.
    void FormShow();
    // The first status panel's text.
    QString textoStatus() const;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFLFonte> ui;
    platform::ui::ModeloDataSet* m_modelo;
    QString m_pasta;
};
