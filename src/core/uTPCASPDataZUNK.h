#pragma once
// The PCASP rules context's data access in this program: runs an SQL text on
// the PCASP database or on the accounting database and hands the rows back
// as a data packet. Without connections of its own it uses dm's.

#include <QString>

#include "pcasp/uPCASPDataAccess.h"
#include "platform/db.h"
#include "platform/packet.h"

class TPCASPDataZUNK : public IPCASPDataAccess {
public:
    // Empty connections fall back to dm->Conexao and dm->ConexaoPCASP.
    explicit TPCASPDataZUNK(platform::Connection* conexao = nullptr,
                            platform::Connection* conexaoPCASP = nullptr);

    platform::DataPacket ExecutaSQLPCASP(const QString& sql) override;
    platform::DataPacket ExecutaSQL(const QString& sql) override;

private:
    platform::Connection* _conexao;
    platform::Connection* _conexaoPCASP;
};
