#pragma once
// What the three yearly spreadsheet screens share: the period edits (Enter
// and Down go to the next field, Up to the previous one; the period is the
// screen's PeriodFields, checked before the run and, on two of the screens,
// when the end date is left), the file panel with its save dialog (a folder
// typed there gets the sheet's file inside it, under its default name), the
// exercise's dates, and the run with its wait form, after which the screen
// closes. The screen starts its Calc when it shows and ends it when it
// closes.

#include <QDialog>

#include <memory>

#include "core/InterceptTForm.h"

class QLineEdit;
class QPushButton;

namespace platform {
class Connection;
class SpreadsheetStarter;
namespace ui {
class DateEditVazio;
class PeriodFields;
class RunGuard;
}
}

namespace reports {

class FontePlanilha;

class TelaPlanilhaAnual : public Intercept::TForm<QDialog> {
    Q_OBJECT
public:
    // 99: opened from the regional selector (the exercise's dates and the
    // file panel); 1..12: a month, the file panel hidden.
    int Tag = 0;

    void btnAbrirClick();
    // The run; true when the file was created (the screen then closes).
    bool gera();

protected:
    TelaPlanilhaAnual(QWidget* parent, platform::Connection* conexao);
    ~TelaPlanilhaAnual() override;
    void showEvent(QShowEvent* event) override;
    void done(int resultado) override;

    struct Campos {
        platform::ui::DateEditVazio* EvIni;
        platform::ui::DateEditVazio* EvFim;
        QLineEdit* edCaminho;
        QPushButton* btnAbrir;
        QPushButton* gerar;
        QPushButton* fechar;
    };
    // Wires the fields; verificaOrdem: leaving the end date checks the period.
    void liga(const Campos& campos, bool verificaOrdem);
    // "01/01/" and "31/12/" + the exercise year (MEXER of CADCLI).
    void datasDoExercicio();
    // The month's dates (the start on day 02 for January).
    void datasDoMes(int mes);

    virtual FontePlanilha& fonte() = 0;
    virtual QString legendaCarga() const = 0;
    // The file's name when a folder is typed as the path ("ANUAIS.xls").
    virtual QString nomeArquivo() const = 0;
    platform::Connection& conexao() const;

    bool eventFilter(QObject* objeto, QEvent* evento) override;

    Campos c{};

private:
    platform::Connection* m_conexao;
    std::unique_ptr<platform::SpreadsheetStarter> m_calc;
    platform::ui::RunGuard* m_guarda = nullptr;   // refuses to close during a run
    platform::ui::PeriodFields* m_periodo = nullptr;
};

} // namespace reports
