#pragma once
// How the PCASP rules context reads its two databases: it hands an SQL text to
// a data access and gets the whole result set back as a data packet.

#include <QString>

#include "platform/packet.h"

class IPCASPDataAccess {
public:
    virtual ~IPCASPDataAccess() = default;
    // Runs `sql` on the PCASP rules database ("TCE_PCASP.FDB").
    virtual platform::DataPacket ExecutaSQLPCASP(const QString& sql) = 0;
    // Runs `sql` on the entity's accounting database.
    virtual platform::DataPacket ExecutaSQL(const QString& sql) = 0;
};
