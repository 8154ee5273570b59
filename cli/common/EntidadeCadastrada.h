// An entity code given on a command line is one of the database's entities
// (TABEMPRESA), or the command refuses it: a run for an entity that does not
// exist would end as a success over an empty report or file.
#pragma once

#include <QString>

#include <optional>

namespace platform {
class Connection;
}

namespace cli {

// The name of entity `empresa`, or nothing when the database has none.
std::optional<QString> NomeDaEntidade(platform::Connection& conexao, qint64 empresa);
// The name of the first entity of audit unit `codigo`, or nothing.
std::optional<QString> NomeDaUnidadeAuditoria(platform::Connection& conexao, qint64 codigo);

// The refusal: "Entidade Contábil <código> não cadastrada!", as the SAGRES
// screen says it.
QString TextoEntidadeNaoCadastrada(const QString& codigo);

// Ends the command with the refusal on standard error (kRecusado) when
// `empresa` is not an entity of the database.
void ExigeEntidade(platform::Connection& conexao, qint64 empresa);

}  // namespace cli
