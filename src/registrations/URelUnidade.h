#pragma once
// Asks the budget unit shown in the court's inconsistency report and
// previews the commitments of that unit kept under other entities.

#include <QDialog>

class QLineEdit;
namespace platform {
class Connection;
}

class TfrmRelUnidade : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRelUnidade(QWidget* parent = nullptr);
    TfrmRelUnidade(platform::Connection& conexao, QWidget* parent);

    QLineEdit* edUO;

    // "Imprimir": checks the unit, reads the rows and previews the report.
    void btnprintClick();

private:
    platform::Connection& m_conexao;
};
