#pragma once
// The main data module: the three connections of the run, the shared scratch
// queries, the installation record and the PCASP rules context. One instance,
// `dm`, lives from start-up to the end of the run.

#include <QString>
#include <QtGlobal>
#include <memory>

#include "platform/dataset/clientdataset.h"
#include "platform/dataset/provider.h"
#include "platform/db.h"
#include "platform/errors.h"

class TCadCli;
class IPCASP;

// Raised by a before-connect handler after it told the user that the program
// ends (missing database, missing driver). Carries no text of its own: the
// message was already shown.
class TerminaPrograma : public platform::Abort {
public:
    TerminaPrograma() = default;
    QString className() const override { return "TerminaPrograma"; }
};

class Tdm {
public:
    // Builds the connections and queries; connects nothing.
    Tdm();
    // DataModuleDestroy: disconnects `Conexao`; frees `Cadcli`, releases
    // `PCASP_OBJ`.
    ~Tdm();
    Tdm(const Tdm&) = delete;
    Tdm& operator=(const Tdm&) = delete;

    // Start-up of the module: connects `Conexao`, creates `Cadcli`, opens
    // `qrCliente`, creates the PCASP rules context. Throws on any failure
    // (TerminaPrograma after a shown "finalizado" message).
    void DataModuleCreate();
    void DataModuleDestroy();

    // Before-connect handlers (installed on the connections by the
    // constructor; they run at every connection attempt).
    void ConexaoBeforeConnect();
    void ConexaoAntBeforeConnect();
    void ConexaoPCASPBeforeConnect();

    // Handlers of the registration datasets cdsAGENTE, cdsGESTOR,
    // cdsORDENADOR and cdsRESPO (uDm_Datasets.cpp).
    // New record: CODIGO = 0; the insert trigger assigns the real key.
    static void cdsCadastroNewRecord(platform::ClientDataSet& DataSet);
    // Post error: shows the translation through TrataErroBanco; Action
    // stays Fail, so the post still fails with the same error.
    static void cdsCadastroPostError(platform::ClientDataSet& DataSet, const platform::Error& E,
                                     platform::DataAction& Action);
    // Reconcile error: a failed delete is cancelled (the row comes back);
    // any other failed change stays pending for correction.
    static void cdsCadastroReconcileError(platform::ClientDataSet& DataSet, const platform::Error& E,
                                          platform::UpdateKind UpdateKind, platform::ReconcileAction& Action);

    QString getZUNK_Empresa() const;
    QString getZUNK_Usuario() const;
    QString getZUNK_Login() const;
    QString getZUNK_Codigo() const;

    // Connections (accounting database of the exercise, of the previous
    // exercise, and the PCASP rules database).
    platform::Connection Conexao;
    platform::Connection ConexaoAnt;
    platform::Connection ConexaoPCASP;

    // Scratch queries on `Conexao`: callers set the SQL text, open or execute,
    // read and close in one go.
    platform::Query qrAux;
    platform::Query qrAtualiza;
    // The installation row ("SELECT * FROM CADCLI"), opened at start-up.
    platform::Query qrCliente;

    // Shared client datasets on `Conexao`, each over its own provider.
    // cdsAux is a scratch dataset: callers set its command text and open it.
    platform::Provider dspAux{Conexao};
    platform::Provider dspEntidade{Conexao};
    platform::Provider dspAGENTE{Conexao};
    platform::Provider dspORDENADOR{Conexao};
    platform::Provider dspGESTOR{Conexao};
    platform::Provider dspRESPO{Conexao};
    platform::Provider dspMORVA_CPP{Conexao};
    platform::Provider dspMORVA_CPS{Conexao};
    platform::ClientDataSet cdsAux{QStringLiteral("cdsAux")};
    platform::ClientDataSet CdsEntidade{QStringLiteral("CdsEntidade")};
    platform::ClientDataSet cdsAGENTE{QStringLiteral("cdsAGENTE")};
    platform::ClientDataSet cdsORDENADOR{QStringLiteral("cdsORDENADOR")};
    platform::ClientDataSet cdsGESTOR{QStringLiteral("cdsGESTOR")};
    platform::ClientDataSet cdsRESPO{QStringLiteral("cdsRESPO")};
    platform::ClientDataSet cdsMORVA_CPP{QStringLiteral("cdsMORVA_CPP")};
    platform::ClientDataSet cdsMORVA_CPS{QStringLiteral("cdsMORVA_CPS")};

    // Installation record (owned) and PCASP rules context (shared).
    TCadCli* Cadcli = nullptr;
    std::shared_ptr<IPCASP> PCASP_OBJ;

    // `MEXER` and `EST` of the installation row, read at start-up.
    QString Exercicio;
    QString Estado;

private:
    // Statements, update modes and handlers of the shared client datasets.
    void PreparaDatasets();

    platform::Transaction m_transacao{Conexao};
    // Set when DataModuleCreate finished: a later failed reconnection no
    // longer ends the program; it fails the action that needed it.
    bool m_iniciado = false;
};

extern Tdm* dm;

// The transaction that registration, relationship and correction screens
// start on dm->Conexao and commit or roll back themselves; null while no
// main data module exists.
extern platform::Transaction* Transacao;

// The program's file name in upper case ("MORVA"); names grid-layout files.
extern QString NomeExecutavel;
// Login values of the suite; nothing in this program sets them.
extern QString ZUNK_Empresa;
extern QString ZUNK_Usuario;
extern QString ZUNK_Login;
extern QString ZUNK_Codigo;

// The script level the database must have at least.
constexpr int NROSCRIPT_MINIMO = 14059;

// True when VERSAO.NROSCRIPT is at least 14059; otherwise, when avisaUsuario,
// shows the update message and returns false.
bool VerificaVersaoBanco(bool avisaUsuario);
// Runs "SELECT EMPRESA FROM TABEMPRESA WHERE TIPO = 2 " + condicao on
// dm->qrAux and tells whether a row came back; the query is left open.
bool ExisteEmpresaTipo2(const QString& condicao);
// "(PREFIXOEMPRESA=1 OR PREFIXOEMPRESA=7)" for the entities of a group, or ""
// when the group has none. `grupo` must be a whole number (else "").
QString FiltroGrupoEmpresas(const QString& prefixo, const QString& grupo);
// Number of the last day of the month.
quint16 UltimoDiaDoMes(quint16 mes, quint16 ano);
