/*
 * Ties a data module to one connection. The constructor creates the log and then attaches
 * dm->Conexao when `dm` exists. GravaConexao rebuilds the five scratch queries on the new
 * connection and moves every registered provider to it. The registration lists hold pointers to
 * the module's providers and client datasets, and _Salvar finds datasets in them by name, loads
 * packets into them and applies the changes in one transaction. The message helpers build up the
 * texts the screen reads.
 */
#include "core/uDm_Base.h"

#include "core/uDm.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/text.h"

TdmBase* dmBase = nullptr;

TdmBase::TdmBase()
{
    // `_Log` must exist before AtribuirConexaoPadrao runs, so that GravaConexao hands the
    // connection to it as well.
    _Log = std::make_unique<TdmNewLog>();
    AtribuirConexaoPadrao();
}

TdmBase::~TdmBase() = default;

void TdmBase::AtribuirConexaoPadrao()
{
    if (dm)
        GravaConexao(&dm->Conexao);
}

void TdmBase::GravaConexao(platform::Connection* Value)
{
    FConexao = Value;
    if (_Log)
        _Log->setConexaoProjeto(Value);
    // Each query is replaced rather than rebound: any pointer obtained earlier from sqlAux() and
    // the like points to a destroyed query after this.
    for (auto* consulta : {&FSqlAux, &FSqlValida, &FSqlBusca, &FSqlAtualiza, &FSqlPGE})
        consulta->reset(Value ? new platform::Query(*Value) : nullptr);
    // With a null Value the providers keep their previous connection; only the queries are
    // cleared.
    if (Value)
        for (platform::Provider* provider : FProviders)
            provider->setConnection(*Value);
}

void TdmBase::RegistraProvider(platform::Provider& provider)
{
    FProviders.push_back(&provider);
    // A provider registered while there is no connection receives one at the next GravaConexao.
    if (FConexao)
        provider.setConnection(*FConexao);
}

void TdmBase::RegistraClientDataSet(platform::ClientDataSet& dataset)
{
    FClientDataSets.push_back(&dataset);
}

QString TdmBase::Zunk_Empresa() const { return dm ? dm->getZUNK_Empresa() : QString(); }
QString TdmBase::Zunk_Usuario() const { return dm ? dm->getZUNK_Usuario() : QString(); }
QString TdmBase::Zunk_Codigo() const { return dm ? dm->getZUNK_Codigo() : QString(); }
QString TdmBase::Zunk_Login() const { return dm ? dm->getZUNK_Login() : QString(); }

void TdmBase::LimparMsgs()
{
    for (QString* texto : {&MsgSucesso, &MsgErro, &MsgPergunta, &ComponenteFocus, &ComponenteClick, &TabFocus,
                           &TabFocus2})
        texto->clear();
}

void TdmBase::Tratar_Erro_Base(const QString& vErro)
{
    if (platform::trimWin(vErro).isEmpty())
        return;
    // "Operation aborted" is stored as "Operação Cancelada". The duplicate check is a substring
    // test, so a text already contained in MsgErro is not added again.
    const QString texto = vErro == QLatin1String("Operation aborted") ? QStringLiteral("Operação Cancelada") : vErro;
    if (MsgErro.contains(texto))
        return;
    if (platform::trimWin(MsgErro).isEmpty())
        MsgErro = texto;
    else
        MsgErro += QStringLiteral("\r\r") + texto;
}

QString TdmBase::FormataComMascara(const QString& vMascara, const QVariant& vValor) const
{
    // Null or empty values format as zero. With mask "0.00" the pattern becomes "#,0.00;-#,0.00".
    const double valor = platform::isNullValue(vValor) || vValor.toString().isEmpty() ? 0.0 : vValor.toDouble();
    return platform::FormatFloat(QStringLiteral("#,") + vMascara + QStringLiteral(";-#,") + vMascara, valor);
}

QVariant TdmBase::Gerar_PGE(const QString& vTabela)
{
    try {
        platform::Query* q = FSqlPGE.get();
        if (!q)
            return -1;
        q->close();
        // Table names come from the program's own code; quotes are doubled all the same.
        const QString tabela = platform::trimWin(vTabela).toUpper().replace(QLatin1Char('\''), QStringLiteral("''"));
        // Reads column ID of GEN_PK called for the table with step 1. Any exception here, or a
        // missing query, yields -1.
        q->setSql(QStringLiteral("SELECT ID FROM GEN_PK('") + tabela + QStringLiteral("', 1)"));
        q->open();
        const QVariant id = q->value(0);
        q->close();
        return id;
    } catch (...) {
        return -1;
    }
}

platform::DataPacket TdmBase::_Salvar(const QStringList& vClientDataSets, const QList<platform::DataPacket>& vDados)
{
    std::vector<platform::ClientDataSet*> datasets;
    for (const QString& nome : vClientDataSets) {
        platform::ClientDataSet* encontrado = nullptr;
        // The loop has no break, so when two registered datasets share a name the last one is
        // used.
        for (platform::ClientDataSet* ds : FClientDataSets)
            if (platform::sameText(ds->Name(), nome))
                encontrado = ds;
        if (!encontrado)
            throw platform::Error(QStringLiteral("Component '") + nome + QStringLiteral("' not found"));
        datasets.push_back(encontrado);
    }
    auto fechaTodos = [&] {
        for (platform::ClientDataSet* ds : datasets)
            ds->Close();
    };
    if (!FConexao)
        throw platform::DatasetError(QStringLiteral("SQLConnection property required for this operation"));
    int erros = 0;
    try {
        // Packets pair with datasets by position, and unmatched ones on either side are not
        // loaded. Every listed dataset with pending changes is still applied below.
        for (size_t i = 0; i < datasets.size() && int(i) < vDados.size(); ++i)
            datasets[i]->setData(vDados.at(int(i)));
        FConexao->startTransaction();
        for (platform::ClientDataSet* ds : datasets)
            if (ds->ChangeCount() > 0)
                erros += ds->ApplyUpdates(0);
    } catch (...) {
        // rollback runs only when the failure came after startTransaction; a failed setData
        // reaches here before any transaction exists.
        if (FConexao->inTransaction())
            FConexao->rollback();
        fechaTodos();
        throw;
    }
    if (erros != 0) {
        // Refused rows are a failure, not a success without data.
        FConexao->rollback();
        fechaTodos();
        throw platform::DatasetError(QString::number(erros) + QStringLiteral(" error(s) applying updates"));
    }
    FConexao->commit();
    // The data is taken before fechaTodos closes every named dataset.
    platform::DataPacket resultado = datasets.empty() ? platform::DataPacket{} : datasets.front()->Data();
    fechaTodos();
    return resultado;
}
