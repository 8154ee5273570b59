// File 32 of the monthly set: the suppliers stored under the reference month
// in SAGRES_FORNECEDOR ("Fornecedores.txt"), after the reference has been
// rebuilt by GRAVA_Fornecedores. January empties the table first, so each
// supplier is sent once in the exercise: under the first reference that
// found it. The file's outcome goes to STATUS_TXT_FORNECEDOR.

#include <optional>

#include "platform/db.h"
#include "sagres/ArquivoSagres.h"
#include "sagres/TabelasCompartilhadas.h"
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
    dm.conexao().execute(QStringLiteral("DELETE FROM SAGRES_FORNECEDOR"));
    dm.GRAVA_Fornecedores(erros, QStringLiteral("01.") + dm.Mexer);
}

// The table is held from its rebuild until the file has read the
// reference's rows: a run of another workstation (of any entity: the table is
// by reference) neither rebuilds it nor reads a half-made one meanwhile. The
// rebuild is saved before the file takes its name.
EscritorSagres escritorFornecedores(platform::ClientDataSet& erros,
                                    std::optional<ReconstrucaoExclusiva>& reconstrucao)
{
    const auto conclui = [&reconstrucao](auto&) { reconstrucao->conclui(); };
    return {
        .arquivo = {32, QStringLiteral("Fornecedores.txt")},
        .encerraAntes = [&erros, &reconstrucao](TdmGeraArquivoTxt& dm) {
            reconstrucao.emplace(dm.conexao(), kTabelaFornecedores);
            reconstroiReferencia(dm, erros);
            return false;
        },
        .consulta = [](TdmGeraArquivoTxt& dm) {
            return QStringLiteral("SELECT * FROM SAGRES_FORNECEDOR WHERE REF = '") + referenciaDoPeriodo(dm)
                + QStringLiteral("'");
        },
        .semLinhas = conclui,
        .layout = {
            {14, [](ContextoRegistro& r) { return NumeroSemPontos(NormalizaTexto(r.texto("CPFCNPJ")), 14); }},
            {80, [](ContextoRegistro& r) { return NormalizaTexto(r.texto("NOME")); }},
            {1, [](ContextoRegistro& r) { return r.texto("TIPO"); }},
            {2, [](ContextoRegistro& r) { return NormalizaTexto(r.texto("UF")); }},
            {60, [](ContextoRegistro& r) { return NormalizaTexto(r.texto("CIDADE")); }},
        },
        .aposRegistros = conclui,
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
    // A failure was told by the frame; its transaction is dropped here.
    std::optional<ReconstrucaoExclusiva> reconstrucao;
    ExecutaEscritor(*this, cdsXML_Erros, escritorFornecedores(cdsXML_Erros, reconstrucao));
    if (STATUS_TXT != QLatin1String("1"))
        STATUS_TXT_FORNECEDOR = STATUS_TXT;
    STATUS_TXT = statusAnterior;
}
