#pragma once
// The run of a yearly spreadsheet (commitments, revenue, expense): the
// checks of the screen's fields, the data, a hidden Calc workbook with the
// captions in row 1 and one row per record, saved as .xls at the chosen path
// and announced. The three screens and the headless harness share it.

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "platform/spreadsheet_values.h"

namespace platform {
class SpreadsheetApp;
class SpreadsheetStarter;
}

namespace reports {

// The data of one sheet: a data module of the yearly sheets.
class FontePlanilha {
public:
    virtual ~FontePlanilha() = default;
    // Row 1.
    virtual QStringList titulos() const = 0;
    // Reads the records of the period; returns how many there are.
    virtual int abre(const QDate& inicio, const QDate& fim) = 0;
    // The cells of the next record, in column order; false after the last.
    virtual bool proxima(platform::CellRow& linha) = 0;
    virtual void fecha() = 0;
};

// What the run shows while it works (the wait form, or nothing).
class AcompanhaPlanilha {
public:
    virtual ~AcompanhaPlanilha() = default;
    virtual void legenda(const QString&) {}
    virtual void maximo(int) {}
    virtual void posicao(int) {}
    virtual void fim() {}
};

// The field to focus after a refused check.
enum class CampoPlanilha { Nenhum, Caminho, DataInicial, DataFinal };

// The checks of the run, in order, each with its message box: the path
// (empty, or a folder that does not exist: "Caminho do Arquivo não Informado
// ou Inválido."), the start date and the end date (empty: "Data Inicial
// Inválida!", "Data Final Inválida!"), then whether the folder takes the
// file (the file and the system's reason), so that a folder that cannot be
// written is told before any work.
CampoPlanilha VerificaCamposPlanilha(const QString& caminho, const QDate& inicio, const QDate& fim);

// The run after the checks: data, workbook, file, messages. A period that
// starts after it ends is never read: platform::Error, before anything. `calc` is a Calc
// already started (the harness times its start apart); without it one is
// started for the run and ended after it. On a failure the wait form goes,
// the hidden workbook is closed and the error is shown. True when the file
// was created and announced.
bool ExecutaPlanilhaAnual(FontePlanilha& fonte, const QDate& inicio, const QDate& fim, const QString& caminho,
                          const QString& legendaCarga, AcompanhaPlanilha& acompanha,
                          std::shared_ptr<platform::SpreadsheetApp> calc = {});
// The same with the Calc a screen started when it opened (asked for once the
// data are read, so both starts overlap).
bool ExecutaPlanilhaAnual(FontePlanilha& fonte, const QDate& inicio, const QDate& fim, const QString& caminho,
                          const QString& legendaCarga, AcompanhaPlanilha& acompanha, platform::SpreadsheetStarter& calc);

// The path as saved: the name typed, with ".xls" added only when it does
// not already end so (in any case), as the save dialog gives it.
QString ComExtensaoXls(const QString& caminho);

// Values as the revenue and expense sheets write them: a date as the text
// " DD/MM/YYYY" (empty for no date) and an amount as the text "#,##0.00" of
// the regional settings, after conversion to a currency value (null = 0).
QString DataPlanilha(const QDate& data);
QString ValorPlanilha(const QVariant& valor);

} // namespace reports
