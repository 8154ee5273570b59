/*
 * Turns a caught exception into the error and the solution of a log row, choosing by the
 * exception's dynamic type.
 */
#include "sagres/ErroExcecao.h"

#include "core/uTraduzErroBanco.h"
#include "platform/errors.h"

namespace sagres {

ErroExcecao ErroDaExcecao(const std::exception& falha)
{
    // Tested before platform::Error, so a database error always takes the translated sentence.
    if (const auto* banco = dynamic_cast<const platform::DatabaseError*>(&falha))
        return {FraseErroBanco(banco->message()), SolucaoErroBanco(ClassificaErroBanco(banco->message()).tipo)};
    const QString geral = SolucaoErroBanco(TipoErroBanco::Outro);
    if (const auto* proprio = dynamic_cast<const platform::Error*>(&falha))
        return {proprio->message(), geral};
    // The what() text of any other std::exception is left out of the row.
    return {QString::fromUtf8("Ocorreu um erro inesperado no sistema."), geral};
}

} // namespace sagres
