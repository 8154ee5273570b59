#pragma once
// Relationship of the entity's funding sources (FONCODIGO) to the court's
// resource-source codes: F2 on a row opens the resource-source list and puts
// the chosen code into FONCODIGOTCE; "&OK" saves the list.

#include <QDialog>
#include <QString>
#include <memory>

#include "platform/dataset/clientdataset.h"
#include "platform/dataset/provider.h"

class QPushButton;
namespace platform::ui {
class ModeloDataSet;
}

namespace platform {
class Connection;
}
namespace platform::ui {
class GradeDados;
}

namespace Ui {
class TFFonte;
}

class TFFonte : public QDialog {
    Q_OBJECT
public:
    // On dm->Conexao, tables from the table-definition folder.
    explicit TFFonte(QWidget* parent = nullptr);
    TFFonte(platform::Connection& conexao, QWidget* parent, const QString& pastaTabelas = {});
    ~TFFonte() override;

    platform::ui::GradeDados* DBGrid1;
    QPushButton* btnOK;
    QPushButton* btncancelar;
    platform::Provider dspFonte;
    platform::ClientDataSet cdsFonte;

    // Reopens the list on its first row.
    void FormShow();
    // F2: relate the current row to a court resource source.
    void LocalizaFonte();
    // "&OK": saves every change in one transaction and tells success after
    // the commit; a refused row rolls everything back, is named with the
    // database's reason, and the changes stay pending. True on success.
    bool btnOKClick();

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void atualizaGrade();

    std::unique_ptr<Ui::TFFonte> ui;
    platform::Connection& m_conexao;
    platform::ui::ModeloDataSet* m_modelo;
    QString m_pasta;
};
