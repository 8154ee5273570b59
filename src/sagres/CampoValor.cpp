#include "sagres/CampoValor.h"

#include "sagres/ArquivoSagres.h"
#include "sagres/uFormatacaoSagres.h"

namespace sagres {

QString CampoValor(double valor)
{
    return NumeroSemPontos(ValorFixoTexto(valor, 2), 16);
}

QString CampoValorComSinal(double valor)
{
    return NumeroSemPontosComSinal(ValorFixoTexto(valor, 2), 16);
}

double ValorColuna(ContextoRegistro& r, const char* coluna)
{
    // The driver's text of a number uses "." whatever the regional settings.
    return r.texto(coluna).toDouble();
}

} // namespace sagres
