#pragma once
// The transfer of the court expense events into a Calc workbook: the 32
// columns the court asks for, a bold caption row, the events grouped under a
// bold line per entity; then the workbook is handed to the user (shown
// unsaved where LibreOffice has a window, else saved as .xls and named).

#include <QDate>
#include <QString>

#include <memory>

class TdmPlanilhaExcel;

namespace platform {
class SpreadsheetApp;
class SpreadsheetStarter;
}

namespace court_exports {

struct EscolhasPlanilhaTCE {
    QString empresa;   // empty: every entity
    QDate inicio;
    QDate fim;
    bool restos = false;       // "Mostrar os Empenhos de Restos à Pagar"
    bool pagamentos = false;   // "Gerar Somente os Pagamentos"
};

// The screen's progress bar and notice.
class AcompanhaTransferencia {
public:
    virtual ~AcompanhaTransferencia() = default;
    virtual void inicio(int) {}
    virtual void avanca(int) {}
    virtual void fim() {}
};

// One column of the sheet: caption and width in characters.
struct ColunaPlanilhaTCE {
    const char* titulo;
    int largura;
};
inline constexpr int kColunasPlanilhaTCE = 32;
extern const ColunaPlanilhaTCE kColunasTCE[kColunasPlanilhaTCE];

// The run after the period was decided. `arquivo`: where to save when the
// workbook cannot be shown (or always, when `sempreSalvar`); a folder that
// does not take it is told before the rows are written. `calc`: a Calc
// already started; else one is started. Database errors are not caught here;
// the failure box of the transfer names the file and the reason. True when
// the sheet was handed over.
bool TransfereParaPlanilha(TdmPlanilhaExcel& dm, const EscolhasPlanilhaTCE& escolhas, const QString& arquivo,
                           bool sempreSalvar, AcompanhaTransferencia& acompanha,
                           std::shared_ptr<platform::SpreadsheetApp> calc = {});
// The same with the Calc the screen started when it opened.
bool TransfereParaPlanilha(TdmPlanilhaExcel& dm, const EscolhasPlanilhaTCE& escolhas, const QString& arquivo,
                           bool sempreSalvar, AcompanhaTransferencia& acompanha, platform::SpreadsheetStarter& calc);

} // namespace court_exports
