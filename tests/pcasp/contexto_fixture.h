#pragma once
// A rules context of a given state and exercise over a data access that
// answers the constructor's queries from memory: one installation row, and
// an ESTADOS_PCASP row when one is given ("S"/"N" for revenue, expense and
// plan). Every other statement is recorded and answered with no rows.

#include <QStringList>
#include <memory>

#include "pcasp/uPCASP.h"

namespace pcaspteste {

class DadosEmMemoria : public IPCASPDataAccess {
public:
    QVariantList estado;   // UTILIZA_RECEITA_PADRAO, _DESPESA_, _PLANO_
    QStringList sqlPcasp, sqlContabil;

    platform::DataPacket ExecutaSQLPCASP(const QString& sql) override
    {
        sqlPcasp << sql;
        if (sql.startsWith("select UTILIZA_RECEITA_PADRAO") && !estado.isEmpty())
            return linha({"UTILIZA_RECEITA_PADRAO", "UTILIZA_DESPESA_PADRAO", "UTILIZA_PLANO_PADRAO"}, estado);
        return {};
    }
    platform::DataPacket ExecutaSQL(const QString& sql) override
    {
        sqlContabil << sql;
        if (sql.startsWith("select count(CGC)"))
            return linha({"COUNT"}, {1});
        return {};
    }

    static platform::DataPacket linha(const QStringList& nomes, const QVariantList& valores)
    {
        platform::DataPacket p;
        for (const QString& n : nomes) {
            platform::PacketField f;
            f.name = n;
            p.fields << f;
        }
        p.rows << platform::PacketRow{0, valores};
        return p;
    }
};

// A context of `uf` and `ano`; `padrao` gives the ESTADOS_PCASP row
// (empty: the state has none, so all three tables are its own).
inline std::shared_ptr<TPCASP> contexto(const QString& uf, const QString& ano, const QVariantList& padrao = {})
{
    auto dados = std::make_shared<DadosEmMemoria>();
    dados->estado = padrao;
    return std::make_shared<TPCASP>(uf, ano, dados, -1);
}

} // namespace pcaspteste
