#include "core/uTPCASPDataZUNK.h"

#include "core/uDm.h"
#include "platform/dataset/clientdataset.h"
#include "platform/dataset/provider.h"

namespace {

// Reads every row of `sql` through a provider and a client dataset and
// returns their data packet. Database errors reach the caller.
platform::DataPacket Executa(platform::Connection* conexao, const QString& sql)
{
    if (!conexao)
        return {};
    platform::Provider dsp(*conexao);
    dsp.setUpdateMode(platform::UpdateMode::WhereKeyOnly);
    platform::ClientDataSet cds;
    cds.setProvider(&dsp);
    cds.setCommandText(sql);
    cds.Open();
    platform::DataPacket pacote = cds.Data();
    cds.Close();
    return pacote;
}

} // namespace

TPCASPDataZUNK::TPCASPDataZUNK(platform::Connection* conexao, platform::Connection* conexaoPCASP)
    : _conexao(conexao)
    , _conexaoPCASP(conexaoPCASP)
{
}

platform::DataPacket TPCASPDataZUNK::ExecutaSQLPCASP(const QString& sql)
{
    return Executa(_conexaoPCASP ? _conexaoPCASP : (dm ? &dm->ConexaoPCASP : nullptr), sql);
}

platform::DataPacket TPCASPDataZUNK::ExecutaSQL(const QString& sql)
{
    return Executa(_conexao ? _conexao : (dm ? &dm->Conexao : nullptr), sql);
}
