/*
 * Field helpers that SAGRES writers share for commitment records: the year of a date column, a
 * unit cut or zero-padded to its width, and the commitment number passed through the module's
 * DEVOLVE_NEMPG before its dots are removed. CamposSubEmpenho lays out four fields in order, and
 * ChaveEmpenho names a failing row by its NEMPG column.
 */
#include "sagres/CampoEmpenho.h"

#include <QDate>

#include "sagres/ArquivoSagres.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uFormatacaoSagres.h"

namespace sagres {

QString CampoAno(ContextoRegistro& r, const char* coluna)
{
    // An invalid date, as from a null column, gives year 0, written as 0000.
    return QStringLiteral("%1").arg(r.data(coluna).year(), 4, 10, QLatin1Char('0'));
}

QString CampoUnidade(ContextoRegistro& r, const char* coluna, int largura)
{
    return ZerosAEsquerdaCorta(r.texto(coluna), largura);
}

QString CampoEmpenho(ContextoRegistro& r, int largura, const char* coluna)
{
    TdmGeraArquivoTxt& dm = r.dm();
    return NumeroSemPontos(dm.DEVOLVE_NEMPG(r.texto(coluna), dm.TipoNEMPG), largura);
}

Layout CamposSubEmpenho()
{
    return {
        {4, [](ContextoRegistro& r) { return r.dm().Mexer; }},
        {10, [](ContextoRegistro& r) { return CampoUnidade(r, "UNIDADE"); }},
        {7, [](ContextoRegistro& r) { return CampoEmpenho(r, 7); }},
        {7, [](ContextoRegistro& r) { return NumeroSemPontos(r.texto("NUMSUB"), 7); }},
    };
}

QString ChaveEmpenho(ContextoRegistro& r)
{
    // Built once on the first call and reused for every row.
    static const auto chave = ChaveDaColuna(QStringLiteral("EMPENHO"), "NEMPG");
    return chave(r);
}

} // namespace sagres
