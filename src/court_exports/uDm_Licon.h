#pragma once
// The LICON data module: checks the choices and the five templates, produces
// the workbooks of the tenders and contracts due up to a period end and marks
// as sent to the court the records whose workbooks it wrote, naming the
// others with their reasons (uDm_Licon.cpp); and keeps the lists
// of tenders and contracts already sent, with their searches and releases
// (uDm_LiconEnviados.cpp). The LICON screen has its own instance; the list
// of sent records works on the global `dmLicon`.

#include <QString>
#include <QStringList>

#include <memory>

#include "court_exports/LiconDevidos.h"
#include "court_exports/LiconGerador.h"
#include "platform/dataset/clientdataset.h"
#include "platform/dataset/provider.h"

namespace platform {
class Connection;
class SpreadsheetApp;
class SpreadsheetStarter;
}

namespace licon {
class DonosDasPlanilhas;
}

class TdmLicon {
public:
    // Works on `conexao`, or on the main data module's connection.
    explicit TdmLicon(platform::Connection* conexao = nullptr);
    ~TdmLicon();   // its destroy handler does nothing
    TdmLicon(const TdmLicon&) = delete;
    TdmLicon& operator=(const TdmLicon&) = delete;

    // ---- generation
    // Checks the choices and the templates; sets FILTRO_EMPRESA and fills
    // mErroLista. True when something is wrong (nothing may be generated).
    // vcbGeraLiConPor: 1 = entity group, else one entity.
    bool TEM_ERRO(const QString& vdtFim, const QString& vEmpresa, const QString& vGrupo, int vcbGeraLiConPor);
    // One run with the entity condition of the last TEM_ERRO: the workbooks,
    // then the marks of the records whose workbooks were produced, then the
    // closing message. vdtFim is "dd/mm/yyyy". True when every record due
    // got its workbooks and was marked (also when nothing was due, which the
    // closing message says); a record due left without a workbook stays due
    // and is named with its reason (UltimoResultado.pendentes), and the run
    // answers false without saying "Sucesso". Failures of the database or
    // of Calc are shown and thrown on, and mark nothing.
    bool GERA_LICON(const QString& vdtFim, const QString& vEmpresa, const QString& vGrupo, const QString& vDir);
    QString CaminhoPorTipo(const QString& tipo) const;

    QString CaminhoPlanilha;      // output folder, ending with "/"
    QString CaminhoPlanilhaArq;   // the workbook being produced
    bool ComErro = false;
    bool ARQUIVOEXPORTAR = false;
    QString sDtFim;               // "dd.mm.yyyy"
    QString MsgErro;              // why the last release failed
    QString FILTRO_EMPRESA;       // " AND TABEMPRESA.EMPRESA = '1' " or a group's condition
    QStringList mErroLista;       // lines of the last check
    bool Parar = false;           // cancel request, read between workbooks

    // What a run shows (the screen, the harness); may stay null.
    licon::AcompanhaLicon* Acompanha = nullptr;
    // The Calc of the runs; when null, the first workbook takes the one
    // `Iniciador` started (the screen's) or starts one.
    std::shared_ptr<platform::SpreadsheetApp> Calc;
    platform::SpreadsheetStarter* Iniciador = nullptr;
    // Save every workbook in place instead of showing it.
    bool SempreSalvar = false;
    // What the last run did.
    licon::ResultadoLicon UltimoResultado;

    // Look-ups of the screen.
    platform::ClientDataSet cdsAux{QStringLiteral("cdsAux")};

    // ---- tenders and contracts sent
    platform::ClientDataSet cdsLic{QStringLiteral("cdsLic")};
    platform::ClientDataSet cdsContratos{QStringLiteral("cdsContratos")};

    void AbreTabela_SelecaoLicit();
    // The searches of the sent lists; a sending period that starts after it
    // ends throws platform::Error and leaves the list as it was.
    void pesquisa_licitacao(const QString& CodTCE, const QString& DtEnvioDe, const QString& DtEnvioAte,
                            const QString& Licitacao, const QString& Ano, const QString& Modalidade,
                            const QString& NroModalidade, const QString& ProcAdm, const QString& ProcAno,
                            const QString& Desc, const QString& Situacao);
    void pesquisa_contrato(const QString& Contrato, const QString& DtEnvioDe, const QString& DtEnvioAte,
                           const QString& Licitacao, const QString& Desc);
    // The status click: written at once with the tender's CADLIC mark; a
    // refusal is told and the row shows its stored status again.
    void atualizaStatusLicitacao(const QString& Campo);
    void atualizaStatusContrato(const QString& Campo);
    // A release refused or failed leaves the tender as stored (the list
    // reread), with the reason in MsgErro.
    bool desbloqueiaLicitacao();
    bool desbloqueiaContrato();

    // The modality code of a name of the search list ("" when unknown).
    static QString CodigoModalidade(const QString& nome);

    platform::Connection& Conexao() const { return *m_conexao; }

private:
    // Reserves in the folder the name of every workbook of `planilhas` at
    // once; each that may not be written gets its reason, and each another
    // run of this installation writes is marked so.
    void Reserva(licon::DonosDasPlanilhas& donos, QList<licon::PlanilhaPlanejada>& planilhas);
    static QList<licon::PlanilhaPlanejada> DoTipo(const QList<licon::PlanilhaPlanejada>& planilhas, int tipo);
    void GeraPlanilhas(licon::DonosDasPlanilhas& donos, licon::ExecucaoLicon& execucao,
                       QList<licon::PlanilhaPlanejada>& planilhas);
    void Escreve(licon::ExecucaoLicon& execucao, const QList<licon::PlanilhaPlanejada>& planilhas);
    // Waits, a moment at a time, for another run of this installation that
    // holds some of the names, and takes each over once that run is done
    // with it.
    void AguardaOutraExecucao(licon::DonosDasPlanilhas& donos, licon::ExecucaoLicon& execucao,
                              QList<licon::PlanilhaPlanejada>& planilhas);
    // Sleeps `ms`, the window answering and "Cancelar" heard.
    void Pausa(int ms);
    bool Conclui();
    // Tells the run's records apart and marks those delivered, under the
    // folder's lock when the run wrote into it (`naPasta`).
    void Entrega(licon::DonosDasPlanilhas& donos, const QList<licon::RegistroDevido>& devidos, bool naPasta);
    // Marks as sent the records of UltimoResultado.marcados; one another run
    // marked meanwhile goes to UltimoResultado.porOutraExecucao.
    void MarcaEnviadosTCE();
    // What a run that left records due says: which and why, and which it
    // marked.
    QString TextoPendentes() const;
    // The workbooks the run saved, and those of a former name it removed.
    QString TextoPlanilhas() const;
    // The records another run delivered meanwhile, and the entries of the
    // folder's list refused.
    QString TextoPorOutraExecucao() const;
    QString TextoRecusadas() const;
    // What a run that found nothing due says: no workbook, and which records
    // of the choice were already sent (the screen's box and the command's
    // line alike).
    QString TextoNadaAEnviar();
    void PreparaListas();
    // A statement of this module run through the connection; answers the
    // rows it changed.
    int Executa(const QString& sql, const QVariantMap& parametros = {});

    platform::Connection* m_conexao;
    std::unique_ptr<platform::Provider> dspAux;
    std::unique_ptr<platform::Provider> dspLic;
    std::unique_ptr<platform::Provider> dspContratos;
    QDate m_fim;
};

extern TdmLicon* dmLicon;
