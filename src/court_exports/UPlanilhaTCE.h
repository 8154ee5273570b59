#pragma once
// The court expense spreadsheet screen: a month of the exercise or a period,
// an entity (none: all, consolidated), payments only, carried-over
// commitments; "Criar Panilha .xls" hands the filled workbook to the user.
// The screen starts its Calc when it shows and ends it when it closes.

#include <QDate>
#include <QDialog>

#include <memory>

#include "core/InterceptTForm.h"
#include "court_exports/uDm_PlanilhaTCE.h"

namespace platform {
class Connection;
class SpreadsheetStarter;
namespace ui {
class CampoCodigo;
class ListaDigitavel;
class PeriodFields;
class RunGuard;
}
}

namespace Ui {
class TFrmPlanilhaExecel;
}

// The period of the run: both dates when both are filled; else the month
// whose number leads the month list's text (01 to 12) in `exercicio`, from
// its first to its last day. False when neither gives one.
bool PeriodoPlanilhaTCE(const QString& textoMes, const QDate& dataIni, const QDate& dataFim, int exercicio,
                        QDate* inicio, QDate* fim);

class TFrmPlanilhaExecel : public Intercept::TForm<QDialog> {
    Q_OBJECT
public:
    explicit TFrmPlanilhaExecel(QWidget* parent = nullptr, platform::Connection* conexao = nullptr);
    ~TFrmPlanilhaExecel() override;

    void FormShow();
    void btnEntidadeClick();
    // The entity code field (empty: every entity).
    platform::ui::CampoCodigo* entidade() const { return m_entidade; }
    // True when the sheet was handed over.
    bool BitPlanilhaClick();

    QString mexer;
    // Where the sheet is saved when it cannot be shown (default: the export
    // folder, named by the period).
    QString arquivoSemJanela;

    std::unique_ptr<Ui::TFrmPlanilhaExecel> ui;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int resultado) override;

private:
    platform::Connection& conexao() const;

    platform::Connection* m_conexao;
    std::unique_ptr<TdmPlanilhaExcel> _dmPlanilhaExcel;
    std::unique_ptr<platform::SpreadsheetStarter> m_calc;
    bool m_mostrada = false;
    platform::ui::RunGuard* m_guarda = nullptr;   // refuses to close during a run
    platform::ui::CampoCodigo* m_entidade = nullptr;
    platform::ui::ListaDigitavel* m_mes = nullptr;
    platform::ui::PeriodFields* m_periodo = nullptr;
};
