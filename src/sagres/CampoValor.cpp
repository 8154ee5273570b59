#include "sagres/CampoValor.h"

#include <cmath>

#include "sagres/ArquivoSagres.h"
#include "sagres/uFormatacaoSagres.h"

namespace sagres {

namespace {

// Beyond 18 digits (or not a number) the fixed text turns into the general
// form ("1E20"), which would pass for a short amount.
QString cabeNoCampo(const QString& campo, double valor)
{
    if (!std::isfinite(valor) || std::fabs(valor) >= 1e13 || campo.size() > kLarguraValor)
        RecusaValor(ValorFixoTexto(valor, 2));
    return campo;
}

} // namespace

QString CampoValor(double valor)
{
    return cabeNoCampo(NumeroSemPontos(ValorFixoTexto(valor, 2), kLarguraValor), valor);
}

QString CampoValorComSinal(double valor)
{
    return cabeNoCampo(NumeroSemPontosComSinal(ValorFixoTexto(valor, 2), kLarguraValor), valor);
}

double ValorColuna(ContextoRegistro& r, const char* coluna)
{
    // The driver's text of a number uses "." whatever the regional settings.
    return r.texto(coluna).toDouble();
}

void RecusaValor(const QString& valor)
{
    throw RegistroRecusado(
        QString::fromUtf8("O valor %1 não cabe nas %2 posições do campo de valor do arquivo.").arg(valor).arg(kLarguraValor),
        QString::fromUtf8("Corrija o valor no cadastro do registro e gere os arquivos novamente."));
}

} // namespace sagres
