#pragma once
// The court revenue table importer: turns the court's budget-revenue code
// workbook (.xlsx or .xls; first sheet, one code per row from row 8 on:
// code, description, type) into the budget-revenue table file that the
// pickers and the relationship screen read ("MORVA_RECEITAORC_2022.XML" in
// the table-definition folder). The file is replaced only when the whole
// sheet was read and written.

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

#include "platform/packet.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace platform {
class Workbook;
}

namespace Ui {
class TfrmImportaXLS;
}

// First row of codes in the court's sheet.
constexpr int PRIMEIRA_LINHA_RECEITAS = 8;

// The table of the sheet's rows from row 8 to its last used row whose first
// column is not blank: CODIGO (text 30), DESCRICAO (text 255), TIPO (text 1)
// from columns 1, 2 and 3, each cut to its field's width. `aoLer` is told of
// every row read (row number and the first column's text).
platform::DataPacket TabelaReceitasDaPlanilha(const platform::Workbook& planilha,
                                              const std::function<void(int, const QString&)>& aoLer = {});

class TfrmImportaXLS : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImportaXLS(QWidget* parent = nullptr);
    ~TfrmImportaXLS() override;

    QLineEdit* edCaminho;
    QLineEdit* edSalvar;
    QPushButton* BitLocalizar;
    QPushButton* BitAgis;
    QLabel* lblProgresso;
    QProgressBar* RzProgressBar1;
    // The exercise of the database (CADCLI.MEXER), read on show; it names the
    // table file written.
    QString Mexer;

    void FormShow();
    void BitLocalizarClick();
    // "Gerar Arquivos XML": writes "MORVA_RECEITAORC_" + Mexer + ".XML" into
    // the output folder. Returns true when the table was written. A
    // workbook that cannot be read raises platform::Error and leaves the
    // old table in place.
    bool BitAgisClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmImportaXLS> ui;
};
