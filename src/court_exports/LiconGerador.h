#pragma once
// The frame shared by the five LICON workbook kinds: the main query of the
// kind, and for every record due a workbook filled with the cells of the
// layout. A run first reads the main rows of every kind and the names of
// their workbooks (PlanejaPlanilhas), so that it may reserve every name in
// the output folder at once (LiconArquivos.h); then each kind writes the
// workbooks whose names were reserved. Every run starts from a fresh copy of
// the template and saves it over the output as .xls, so the file holds
// exactly this run's data; where Calc shows workbooks, the saved file is
// then opened and handed to the user.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

#include "court_exports/LiconLayouts.h"
#include "court_exports/LiconNomes.h"

namespace platform {
class Connection;
class SpreadsheetApp;
class SpreadsheetStarter;
}

namespace licon {

// A tender or a contract a run delivers: a tender by its court record
// (NLICITACAO), a contract by its code, as stored.
struct RegistroLicon {
    enum class Tipo { Licitacao, Contrato };
    Tipo tipo = Tipo::Licitacao;
    QString chave;
    QString rotulo;   // as the user finds it: "Licitação 12/2024, registro 101", "Contrato '0002/24'"
    bool operator==(const RegistroLicon& outro) const { return tipo == outro.tipo && chave == outro.chave; }
};

// A record and why a workbook of it (or every workbook of it) was not produced.
struct PendenciaLicon {
    RegistroLicon registro;
    QString motivo;
};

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
    // At the end of a run that left records due, before its message: each
    // with its reason.
    virtual void pendentes(const QList<PendenciaLicon>& /*pendentes*/) {}
    // The kind `tipo` of `tipos` is done.
    virtual void fimTipo(int /*tipo*/, int /*tipos*/) {}
    virtual void fimRun() {}
    // Lets the window process its events (the "Cancelar" button).
    virtual void processa() {}
    // The run waits for another run of this installation, which writes
    // some of its workbooks: `texto` says so.
    virtual void aguarda(const QString& /*texto*/) {}
};

// What a run did: the workbooks produced and saved, and the records whose workbook could not be produced; at its
// end, the records marked as sent and those left due.
struct ResultadoLicon {
    QStringList produzidos;    // full names, in the order of the run
    QStringList salvos;        // saved in place
    QStringList naoProduzidos; // "Licitação 12/2024, registro 101 (Licitacao_...xls): reason"
    QList<RegistroLicon> comPlanilha;   // the record of each workbook produced
    QList<PendenciaLicon> semPlanilha;  // the record of each workbook not produced
    QList<RegistroLicon> marcados;      // marked as sent by the run
    QList<PendenciaLicon> pendentes;    // due and left without their workbooks
    QStringList apagadas;      // full names of workbooks the marked records held under a former name, removed
    QStringList anteriores;    // same, as an earlier version's list holds them: kept (maybe another installation's)
    // Due, and marked as sent meanwhile by another run of this installation
    // (two workstations at once): each with what happened.
    QList<PendenciaLicon> porOutraExecucao;
    // Entries of the folder's list refused (none followed), with why.
    QStringList recusadas;
};

// A workbook the main query of a kind asks for: the kind (its index in
// ConfiguracoesLicon), the record, the name in the output folder and the
// main row; `recusa` says why it may not be written there (empty once its
// name is reserved); `emOutraExecucao` when another run of this
// installation that still runs holds the name (`recusa` says which): not
// written, and reserved again once that run is done.
struct PlanilhaPlanejada {
    int tipo = 0;
    RegistroLicon registro;
    QString nome;
    QVariantMap linha;
    QString recusa;
    bool emOutraExecucao = false;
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

// The text a cell receives for a query value: numbers and dates in the
// regional text form (decimal comma, dd/mm/yyyy), null as an empty text,
// fixed-length texts without their trailing blanks.
QString TextoCelula(const QVariant& valor);

// The workbooks the main queries of `configuracoes` ask for, kind by kind
// in the order of a run. A database failure is thrown.
QList<PlanilhaPlanejada> PlanejaPlanilhas(const QList<ConfiguracaoLicon>& configuracoes, const ExecucaoLicon& execucao);

// Writes the workbooks `planilhas` of the kind `configuracao` (number
// `tipo` of `tipos` in the run). Database and Calc failures are thrown
// (after which nothing is to be marked); a workbook that may not be written
// (its `recusa`), or whose file could not be made (a link, what is no
// regular file, a workbook open in LibreOffice or one this system user may
// not replace at its name: LiconArquivos.h), is listed in the result and
// the run goes on. One another run of this installation holds is passed
// over.
void GeraTipo(const ConfiguracaoLicon& configuracao, ExecucaoLicon& execucao, const QList<PlanilhaPlanejada>& planilhas,
              ResultadoLicon& resultado, int tipo, int tipos);

} // namespace licon
