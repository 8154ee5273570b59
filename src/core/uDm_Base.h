#pragma once
// Base of the report, spreadsheet and generation data modules: every SQL
// dataset of a module follows one connection (dm->Conexao unless the module
// sets another, e.g. the previous exercise's, and sets it back afterwards);
// the module carries the texts through which it reports to its screen and
// owns its audit-log module.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

#include "core/uDm_Log.h"
#include "platform/dataset/clientdataset.h"
#include "platform/dataset/provider.h"
#include "platform/db.h"
#include "platform/packet.h"

enum tCondicao { tIndefinida, tConsultando, tIncluindo, tAlterando, tExcluindo };

class TdmBase {
public:
    // DataModuleCreate: creates `_Log`, then binds the module to dm->Conexao
    // when `dm` exists.
    TdmBase();
    virtual ~TdmBase();
    TdmBase(const TdmBase&) = delete;
    TdmBase& operator=(const TdmBase&) = delete;

    platform::Connection* Conexao() const { return FConexao; }
    // Binds the module, its log and every registered SQL dataset to `Value`.
    void GravaConexao(platform::Connection* Value);

    // Scratch queries of every module, bound to `Conexao` (recreated when
    // the connection changes; null while the module has no connection).
    platform::Query* sqlAux() const { return FSqlAux.get(); }
    platform::Query* sqlValida() const { return FSqlValida.get(); }
    platform::Query* sqlBusca() const { return FSqlBusca.get(); }
    platform::Query* sqlAtualiza() const { return FSqlAtualiza.get(); }
    platform::Query* sqlPGE() const { return FSqlPGE.get(); }

    QString MsgSucesso;
    QString MsgErro;
    QString MsgPergunta;
    QString ComponenteFocus;
    QString TabFocus;
    QString TabFocus2;
    QString ComponenteClick;
    tCondicao Condicao = tIndefinida;
    int Erros = 0;
    std::unique_ptr<TdmNewLog> _Log;

    QString Zunk_Empresa() const;
    QString Zunk_Usuario() const;
    QString Zunk_Codigo() const;
    QString Zunk_Login() const;
    bool Incluindo() const { return Condicao == tIncluindo; }
    bool Alterando() const { return Condicao == tAlterando; }

    // Empties every message text (not `Condicao`).
    void LimparMsgs();
    // Adds an error text to MsgErro once, after two carriage returns.
    void Tratar_Erro_Base(const QString& vErro);
    // "#," + mask + ";-#," + mask with the regional separators; empty = 0.
    QString FormataComMascara(const QString& vMascara, const QVariant& vValor) const;
    // Next key of the table's generator; -1 on any failure.
    QVariant Gerar_PGE(const QString& vTabela);
    // Loads each packet into the module's client dataset of the same position
    // and applies their changes in one transaction; returns the first
    // dataset's data. Throws when anything fails (rows refused included);
    // the named datasets end closed.
    platform::DataPacket _Salvar(const QStringList& vClientDataSets, const QList<platform::DataPacket>& vDados);

protected:
    // A provider of the module (its SQL dataset): follows `Conexao`.
    void RegistraProvider(platform::Provider& provider);
    // A client dataset of the module, found by name by _Salvar.
    void RegistraClientDataSet(platform::ClientDataSet& dataset);

private:
    void AtribuirConexaoPadrao();

    platform::Connection* FConexao = nullptr;
    std::unique_ptr<platform::Query> FSqlAux, FSqlValida, FSqlBusca, FSqlAtualiza, FSqlPGE;
    std::vector<platform::Provider*> FProviders;
    std::vector<platform::ClientDataSet*> FClientDataSets;
};

// The plain instance that start-up creates.
extern TdmBase* dmBase;
