#pragma once
// The tenders and contracts already marked as sent to the court, with their
// searches, the status click and the release ("Desbloquear") that lets the
// next LICON run take a record again. Works on the global `dmLicon`.

#include <QDialog>

#include <memory>

class QLineEdit;
class QModelIndex;

namespace platform::ui {
class ModeloDataSet;
class PeriodFields;
}

namespace Ui {
class TFrmSelecaoLicit;
}

class TFrmSelecaoLicit : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelecaoLicit(QWidget* parent = nullptr);
    ~TFrmSelecaoLicit() override;

    // Handlers.
    void FormShow();
    void btnPesquisaClick();
    void btnPesquisaCClick();
    void DBGrid3CellClick(const QModelIndex& indice);
    void DBGrid1CellClick(const QModelIndex& indice);
    void DBGrid3TitleClick(int coluna);
    void DBGrid1TitleClick(int coluna);
    void MenuItem3Click();   // tender release
    void MenuItem1Click();   // contract release
    void edtlicitacaoExit(QLineEdit* campo);
    void edContratoExit();

    std::unique_ptr<Ui::TFrmSelecaoLicit> ui;
    platform::ui::ModeloDataSet* modeloLicitacoes = nullptr;
    platform::ui::ModeloDataSet* modeloContratos = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void preparaGrades();
    bool mostrado = false;
    // The sending periods of the two searches.
    platform::ui::PeriodFields* periodoLicitacoes = nullptr;
    platform::ui::PeriodFields* periodoContratos = nullptr;
};
