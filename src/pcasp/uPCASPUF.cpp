#include "pcasp/uPCASPUF.h"

const QStringList& ListaUf()
{
    static const QStringList lista = {
        "AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
        "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
    return lista;
}

int UfIndex(const QString& uf)
{
    return ListaUf().indexOf(uf);
}

QString UfSigla(TPCASPUF uf)
{
    return ListaUf().value(int(uf));
}
