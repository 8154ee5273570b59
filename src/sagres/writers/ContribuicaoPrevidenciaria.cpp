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

// An amount far beyond any field (the cast itself would overflow in the
// database and fail the file without naming the row) comes as null.
QString consultaContribuicao(TdmGeraArquivoTxt& dm, const Contribuicao& c)
{
    QString sql = QStringLiteral("SELECT a.EMPRESA, a.MES, a.TPREGIME, a.DESCREGIME, a.TPFOLHA, a.DESCFOLHA");
    for (const QString& valor : c.valores)
        sql += QStringLiteral(", CASE WHEN ABS(COALESCE(a.%1, 0)) < 1E15 THEN CAST(COALESCE(a.%1, 0) AS NUMERIC(14,2)) "
                              "END AS %1")
                   .arg(valor);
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
        layout << CampoLayout{kLarguraValor, [coluna](ContextoRegistro& r) {
            if (r.nulo(coluna.constData()))
                RecusaValor(QStringLiteral("de ") + QString::fromLatin1(coluna));
            return CampoValor(ValorColuna(r, coluna.constData()));
        }};
    }
    return layout;
}

// The row as the contributions screen shows it.
QString chaveContribuicao(ContextoRegistro& r)
{
    return QString::fromUtf8("ENTIDADE %1, MÊS %2, REGIME %3, FOLHA %4")
        .arg(r.texto("EMPRESA").trimmed(), r.texto("MES").trimmed(), r.texto("TPREGIME").trimmed(),
             r.texto("TPFOLHA").trimmed());
}

EscritorSagres escritorContribuicao(int numero, const char* arquivo, const Contribuicao& c)
{
    return {
        .arquivo = {numero, QString::fromLatin1(arquivo)},
        .consulta = [&c](TdmGeraArquivoTxt& dm) { return consultaContribuicao(dm, c); },
        .chave = chaveContribuicao,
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
