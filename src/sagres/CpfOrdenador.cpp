/*
 * Reduces an orderer's AG_CPF to an 11-digit number, or to an empty text when it has no digit.
 */
#include "sagres/CpfOrdenador.h"

#include "platform/text.h"
#include "sagres/uFormatacaoSagres.h"

namespace sagres {

QString CpfOrdenador(const QString& agCpf)
{
    const QString digitos = platform::trimWin(SomenteDigitos(agCpf));
    return digitos.isEmpty() ? QString() : NumeroSemPontos(digitos, 11);
}

} // namespace sagres
