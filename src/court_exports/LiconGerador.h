#pragma once
// The frame shared by the five LICON workbook kinds: the main query of the
// kind, and for every record due a workbook filled with the cells of the
// layout. Where Calc shows workbooks, a copy of the template in the output
// folder (or the output of an earlier run) is opened and handed to the user
// (shown, unsaved, bound to its file). Where the program saves the workbook
// itself, every run starts from a fresh copy of the template and saves it
// over the output as .xls, so the file holds exactly this run's data.

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

#include "court_exports/LiconLayouts.h"

namespace platform {
class Connection;
class SpreadsheetApp;
class SpreadsheetStarter;
}

namespace licon {

// What a run shows and asks while it works (the LICON screen, the harness).
class AcompanhaLicon {
public:
    virtual ~AcompanhaLicon() = default;
    virtual void inicioRun() {}
    // descricao: the workbook kind in the user's words.
    virtual void inicioTipo(const QString& /*descricao*/, int /*registros*/, int /*tipo*/, int /*tipos*/) {}
    // A workbook produced: `linhas` detail rows were written into it.
    virtual void registro(int /*feitos*/, const QString& /*arquivo*/, int /*linhas*/) {}
    // The workbook of a record could not be produced, and why.
    virtual void naoProduzido(const QString& /*arquivo*/, const QString& /*motivo*/) {}
    // The kind `tipo` of `tipos` is done.
    virtual void fimTipo(int /*tipo*/, int /*tipos*/) {}
    virtual void fimRun() {}
    // Lets the window process its events (the "Cancelar" button).
    virtual void processa() {}
};

// What a run did: the workbooks produced, those handed over unsaved and
// those saved, and the records whose workbook could not be produced.
struct ResultadoLicon {
    QStringList produzidos;    // full names, in the order of the run
    QStringList salvos;        // saved in place (no window to show them)
    QStringList naoProduzidos; // "Licitação 12/2024 (Licitacao_...xls): reason"
};

struct ExecucaoLicon {
    platform::Connection* conexao = nullptr;
    QDate fim;                  // period end
    QString filtroEmpresa;      // " AND TABEMPRESA.EMPRESA = '1' " or ""
    QString pasta;              // output folder, ending with "/"
    QString pastaModelos;       // the "TD" folder, ending with "/"
    // The Calc to use; when null, the first workbook takes the one
    // `iniciador` started, or starts one.
    std::shared_ptr<platform::SpreadsheetApp>* calc = nullptr;
    platform::SpreadsheetStarter* iniciador = nullptr;
    // Save every workbook in place even where Calc could show it.
    bool sempreSalvar = false;
    AcompanhaLicon* acompanha = nullptr;
    // Read between workbooks: a true answer ends the run with platform::Abort.
    std::function<bool()> parar;
};

// The statement with the entity condition put in for its alias.
QString ComCondicao(const QString& comando, const QString& filtroEmpresa);

// The record as the user finds it: "Licitação 12/2024", "Contrato 0002/24".
QString RotuloLicitacao(const QString& numero, const QString& ano);
QString RotuloContrato(const QString& codigo);

// The workbook's name (without folder) of a main row, made of the row's own
// columns (platform::fileNamePart), so that it depends on the record alone,
// never on which records a run takes. A contract's workbook is named after
// its tender; the tender's first contract (column PRIMEIRO_CONTRATO of the
// main statement) keeps that name, any other adds its own code:
// "Contrato_por_itens_2024_12.xls", "Contrato_por_itens_2024_12_0002_24.xls".
QString NomeArquivo(const ConfiguracaoLicon& configuracao, const std::function<QString(const QString&)>& coluna);

// The text a cell receives for a query value: numbers and dates in the
// regional text form (decimal comma, dd/mm/yyyy), null as an empty text,
// fixed-length texts without their trailing blanks.
QString TextoCelula(const QVariant& valor);

// Runs one workbook kind. Database and Calc failures are thrown (after which
// nothing is to be marked); a record whose file could not be made is listed
// in the result and the run goes on.
void GeraTipo(const ConfiguracaoLicon& configuracao, ExecucaoLicon& execucao, ResultadoLicon& resultado,
              int tipo, int tipos);

} // namespace licon
