// File 32 of the monthly set: the suppliers stored under the reference month
// in SAGRES_FORNECEDOR ("Fornecedores.txt"), after the reference has been
// rebuilt by GRAVA_Fornecedores. January empties the table first, so each
// supplier is sent once in the exercise: under the first reference that
// found it. The file's outcome goes to STATUS_TXT_FORNECEDOR.

#include "sagres/ArquivoSagres.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uFormatacaoSagres.h"

using namespace sagres;

namespace {

// "MM.YYYY" of the period's end.
QString referenciaDoPeriodo(const TdmGeraArquivoTxt& dm)
{
    return dm.DtFim.toString(QStringLiteral("MM.yyyy"));
}

bool mesDeJaneiro(const TdmGeraArquivoTxt& dm)
{
    return dm.sDtIni.mid(4, 2) == QLatin1String("01");   // 'dd.MM.yyyy'
}

// January starts the exercise's table again; every month stores the
// suppliers of its own period under its own reference. The table is emptied
// in the rebuild's transaction: a rebuild that fails keeps the earlier table.
void reconstroiReferencia(TdmGeraArquivoTxt& dm, platform::ClientDataSet& erros)
{
    if (!mesDeJaneiro(dm)) {
        dm.GRAVA_Fornecedores(erros, referenciaDoPeriodo(dm));
        return;
    }
    platform::Transaction transacao(dm.conexao());
    const bool propria = !transacao.inTransaction();
    if (propria)
        transacao.start();
    try {
        dm.conexao().execute(QStringLiteral("DELETE FROM SAGRES_FORNECEDOR"));
        dm.GRAVA_Fornecedores(erros, QStringLiteral("01.") + dm.Mexer);
        if (propria)
            transacao.commit();
    } catch (...) {
        if (propria && transacao.inTransaction())
            transacao.rollback();
        throw;
    }
}

EscritorSagres escritorFornecedores(platform::ClientDataSet& erros)
{
    return {
        .arquivo = {32, QStringLiteral("Fornecedores.txt")},
        .encerraAntes = [&erros](TdmGeraArquivoTxt& dm) {
            reconstroiReferencia(dm, erros);
            return false;
        },
        .consulta = [](TdmGeraArquivoTxt& dm) {
            return QStringLiteral("SELECT * FROM SAGRES_FORNECEDOR WHERE REF = '") + referenciaDoPeriodo(dm)
                + QStringLiteral("'");
        },
        .layout = {
            {14, [](ContextoRegistro& r) { return NumeroSemPontos(NormalizaTexto(r.texto("CPFCNPJ")), 14); }},
            {80, [](ContextoRegistro& r) { return NormalizaTexto(r.texto("NOME")); }},
            {1, [](ContextoRegistro& r) { return r.texto("TIPO"); }},
            {2, [](ContextoRegistro& r) { return NormalizaTexto(r.texto("UF")); }},
            {60, [](ContextoRegistro& r) { return NormalizaTexto(r.texto("CIDADE")); }},
        },
    };
}

} // namespace

void TdmGeraArquivoTxt::Fornecedores(platform::ClientDataSet& cdsXML_Erros)
{
    // The frame keeps its outcome in STATUS_TXT, which this file leaves as
    // it was: "3" (no supplier) and "0" (a failure) pass to the supplier
    // status; "1" keeps what GRAVA_Fornecedores left there.
    const QString statusAnterior = STATUS_TXT;
    STATUS_TXT_FORNECEDOR = QStringLiteral("1");
    ExecutaEscritor(*this, cdsXML_Erros, escritorFornecedores(cdsXML_Erros));
    if (STATUS_TXT != QLatin1String("1"))
        STATUS_TXT_FORNECEDOR = STATUS_TXT;
    STATUS_TXT = statusAnterior;
}
