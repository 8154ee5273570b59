/*
 * Builds the paying-account and document-kind layouts of the payment-item records. Readers are
 * wrapped so that the fields tied to a kind blank themselves from TIPODOCFINAN, which is read
 * again for each row.
 */
#include "sagres/DocumentoFinanceiro.h"

#include <QStringList>

#include "platform/text.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uFormatacaoSagres.h"

namespace sagres {

QString TipoDocumento(ContextoRegistro& r)
{
    return platform::trimWin(r.texto("TIPODOCFINAN"));
}

// The kinds are copied into a QStringList because the initializer_list's storage ends with the
// call. The row's trimmed kind is compared exactly, so "02" does not match "2".
PreparoCampo SoParaDocumentos(std::initializer_list<const char*> tipos, PreparoCampo valor)
{
    QStringList lista;
    for (const char* t : tipos)
        lista << QLatin1String(t);
    return [lista, valor](ContextoRegistro& r) { return lista.contains(TipoDocumento(r)) ? valor(r) : QString(); };
}

PreparoCampo DadoBancario(const char* coluna, int largura)
{
    return [coluna, largura](ContextoRegistro& r) {
        const QString tipo = TipoDocumento(r);
        // Any other kind, an empty one included, gets the bank data.
        if (tipo == QLatin1String("2") || tipo == QLatin1String("4") || tipo == QLatin1String("5"))
            return QString();
        return NumeroSemPontos(r.texto(coluna), largura);
    };
}

Layout CamposContaPagadora()
{
    return {
        {12, [](ContextoRegistro& r) {
             // BALCO is compared untrimmed, while CONTA is trimmed before padding.
             if (r.texto("BALCO") == QLatin1String("311101"))
                 return QStringLiteral("000000000000");
             return NumeroSemPontos(platform::trimWin(r.texto("CONTA")), 12);
         }},
        {6, SoParaDocumentos({"2"}, [](ContextoRegistro& r) { return NumeroSemPontos(r.texto("CHEQN"), 6); })},
        {11, SoParaDocumentos({"3"}, [](ContextoRegistro& r) { return NumeroSemPontos(r.texto("CHEQN"), 11); })},
        {3, DadoBancario("BANCO", 3)},
        {6, DadoBancario("AGENCIA", 6)},
        {12, DadoBancario("CONTA", 12)},
        {8, [](ContextoRegistro& r) {
             return NumeroSemPontos(TdmGeraArquivoTxt::FonteRecurso6(r.texto("VINCODIGO_TCE")), 8);
         }},
        {1, [](ContextoRegistro& r) { return r.texto("CLASSPI"); }},
    };
}

Layout CamposTipoDocumento()
{
    return {
        {6, [](ContextoRegistro& r) { return NumeroSemPontos(TipoDocumento(r), 2); }},
        {77, SoParaDocumentos({"5"}, [](ContextoRegistro& r) { return platform::trimWin(r.texto("DESFOR_PIX")); })},
    };
}

} // namespace sagres
