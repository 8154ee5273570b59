#pragma once
// Audit log: writes rows into LOG_DB for record changes, executed SQL texts,
// messages, log-ins and log-outs, with the acting user's CPF taken from
// SENHA. Every data module built on TdmBase owns one.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include "platform/dataset/clientdataset.h"
#include "platform/db.h"

enum class TAcao {
    acIncluiu, acAlterou, acExcluiu, acExecutou, acEntrou, acSaiu, acSQL, acErro, acMsg,
    acLayout, acImplanta, acTermo, acAutoriza, acBackup
};

// The word written into ACAO for an action.
QString TextoAcao(TAcao acao);

// Parameters of an executed SQL text, in order (name, value).
using TParams = QList<QPair<QString, QVariant>>;

class TdmNewLog {
public:
    // Prepares the insert statement (needs `dm` to tell a multi-entity
    // database; without it the single-entity form is used).
    TdmNewLog();

    // The connection of every statement of the module (none at first).
    void setConexaoProjeto(platform::Connection* conexao) { FConexao = conexao; }
    platform::Connection* ConexaoProjeto() const { return FConexao; }
    // When true every logging operation returns at once.
    bool IgnoraLog = false;

    void Log(const QString& _Usuario, const QString& _Tabela, platform::ClientDataSet& _DataSet,
             platform::UpdateKind _UpdateKind);
    void Log(const QString& _Usuario, const QString& _CPF, const QString& _Tabela,
             platform::ClientDataSet& _DataSet, platform::UpdateKind _UpdateKind);
    void Log_ExecSQL(const QString& _Usuario, const QString& _Log, const TParams& _Params);
    void Log_ExecSQL(const QString& _Usuario, const QString& _CPF, const QString& _Log, const TParams& _Params);
    void Log_SQL(const QString& _Usuario, const QString& _Log, TAcao _Acao);
    void Log_SQL(const QString& _Usuario, const QString& _CPF, const QString& _Log, TAcao _Acao);
    // The CPF given to these two is not used: it is resolved from the user.
    void Log_Msg(const QString& _Usuario, const QString& _Log);
    void Log_Msg(const QString& _Usuario, const QString& _CPF, const QString& _Log);
    void Log_Implanta(const QString& _Usuario, const QString& _Log);
    void Log_Implanta(const QString& _Usuario, const QString& _CPF, const QString& _Log);
    void Log_Login(const QString& _Usuario, const QString& _CPF = {});
    void Log_Login_Erro(const QString& _Usuario, const QString& _CPF = {});
    void Log_Login_Completo(const QString& _Usuario, const QString& _CPF, const QString& _Computador,
                            const QString& _UserWindows, const QString& _Ip);
    // Swallows every error.
    void Log_Logout(const QString& _Usuario, const QString& _CPF = {});

    // Prepares the insert statement of LOG_DB.
    void logEstruturaDB();
    // The CPF to record for the user (null when none is known).
    QVariant getUsuarioCPF(const QString& _Usuario, const QString& _CPF);
    // Fills the cache of user and CPF from the log-in values.
    void setUsuarioCPF(const QString& _vZUNK_Login, const QString& _vZUNK_Usuario,
                       const QString& _vZUNK_UsuarioCPF);
    static QString GetEnvVarValue(const QString& VarName);

    // The value text of a field value in a log line.
    static QString FormataValorLog(platform::FieldType tipo, const QVariant& valor);

    // The statement prepared by logEstruturaDB (for inspection).
    QString sqlLogTexto() const { return FSqlLog; }

private:
    struct Insercao {
        QString acao;
        QVariant tabela;
        QString log;
    };
    bool IniciaLog(const QString& usuario, const QString& cpf);
    void Grava(const Insercao& insercao);
    QStringList CamposChave(const QString& sql, const QString& tabela);
    QString LinhaChave(const QStringList& campos, const QString& rotuloAntigo, const QString& rotuloNovo,
                       platform::ClientDataSet& ds, platform::UpdateKind kind);
    bool SenhaDisponivel() const;
    QVariantMap PrimeiraLinhaSenha(const QString& sql);
    QString FiltroEntidade() const;
    QString LinhasMaquina();

    platform::Connection* FConexao = nullptr;
    QString FSqlLog;
    QVariantMap FParams;
    QStringList FOrdemParams;
    QString vUsuarioAtivo;
    QString vUsuarioCPF;
};

// The instance that start-up creates (it gets no connection).
extern TdmNewLog* dmNewLog;
