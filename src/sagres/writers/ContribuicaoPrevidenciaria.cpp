// Files 51 and 52 of the monthly set: the month's social-security
// contributions of the employer ("ContribuicaoPrevidenciariaPatronal.txt")
// and of the insured staff ("ContribuicaoPrevidenciariaSegurado.txt"), per
// pension regime and payroll type.

#include <QStringList>

#include "sagres/ArquivoSagres.h"
#include "sagres/CampoValor.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uFormatacaoSagres.h"

using namespace sagres;

namespace {

// The contribution table and its amount columns in the record's order.
struct Contribuicao {
    const char* tabela;
    QStringList valores;
};

const Contribuicao kPatronal = {
    "MORVA_CPP",
    {"VLBASECALC", "VLREMUN", "VLDEVIDO", "VLCONTAB", "VLBENEFICIO", "VLRECOLHIDO", "VLRECOLHIDO_MULTAS"}};
const Contribuicao kSegurado = {
    "MORVA_CPS", {"VLBASECALC", "VLRETIDO", "VLCONTAB", "VLRECOPRIN", "VLRECOMTJUROS"}};

QString consultaContribuicao(TdmGeraArquivoTxt& dm, const Contribuicao& c)
{
    QString sql = QStringLiteral("SELECT a.TPREGIME, a.DESCREGIME, a.TPFOLHA, a.DESCFOLHA");
    for (const QString& valor : c.valores)
        sql += QStringLiteral(", CAST(COALESCE(a.%1, 0) AS NUMERIC(14,2)) AS %1").arg(valor);
    return sql + QStringLiteral(" FROM ") + QString::fromLatin1(c.tabela) + QStringLiteral(" a WHERE a.MES = '")
        + dm.vMES + QStringLiteral("' ") + dm.FiltroEmpresa(QStringLiteral("a"))
        + QStringLiteral(" ORDER BY a.TPREGIME, a.TPFOLHA");
}

// Regime and payroll type, one character each; then the amounts.
Layout layoutContribuicao(const Contribuicao& c)
{
    Layout layout = {
        {1, [](ContextoRegistro& r) { return ZerosADireita(r.texto("TPREGIME"), 1); }},
        {1, [](ContextoRegistro& r) { return ZerosADireita(r.texto("TPFOLHA"), 1); }},
    };
    for (const QString& valor : c.valores) {
        const QByteArray coluna = valor.toLatin1();
        layout << CampoLayout{16, [coluna](ContextoRegistro& r) { return CampoValor(ValorColuna(r, coluna.constData())); }};
    }
    return layout;
}

EscritorSagres escritorContribuicao(int numero, const char* arquivo, const Contribuicao& c)
{
    return {
        .arquivo = {numero, QString::fromLatin1(arquivo)},
        .consulta = [&c](TdmGeraArquivoTxt& dm) { return consultaContribuicao(dm, c); },
        .layout = layoutContribuicao(c),
    };
}

const EscritorSagres kContribuicaoPatronal =
    escritorContribuicao(51, "ContribuicaoPrevidenciariaPatronal.txt", kPatronal);
const EscritorSagres kContribuicaoSegurado =
    escritorContribuicao(52, "ContribuicaoPrevidenciariaSegurado.txt", kSegurado);

} // namespace

void TdmGeraArquivoTxt::ContribuicaoPrevidenciariaPatronal(platform::ClientDataSet& cdsXML_Erros)
{
    ExecutaEscritor(*this, cdsXML_Erros, kContribuicaoPatronal);
}

void TdmGeraArquivoTxt::ContribuicaoPrevidenciariaSegurado(platform::ClientDataSet& cdsXML_Erros)
{
    ExecutaEscritor(*this, cdsXML_Erros, kContribuicaoSegurado);
}
