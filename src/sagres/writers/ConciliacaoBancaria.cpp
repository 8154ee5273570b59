// File 29 of the monthly set: the bank-reconciliation items of the month of
// every bank account ("ConciliacaoBancaria.txt"), numbered across the file.
// Cash accounts (BALCO 3111...) have no reconciliation.

#include "platform/text.h"
#include "sagres/ArquivoSagres.h"
#include "sagres/CampoValor.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uFormatacaoSagres.h"

using namespace sagres;

namespace {

// The reconciliation procedure's item groups and the court's group codes;
// groups outside the table are not sent.
struct GrupoConciliacao {
    int grupo;
    const char* codigo;
};
constexpr GrupoConciliacao kGrupos[] = {
    {1, "2"},
    {2, "5"},
    {3, "3"},
    {4, "4"},
};

QString sqlCodigoGrupo()
{
    QString sql = QStringLiteral("CASE A.GRUPO");
    for (const GrupoConciliacao& g : kGrupos)
        sql += QStringLiteral(" WHEN %1 THEN '%2'").arg(g.grupo).arg(QLatin1String(g.codigo));
    return sql + QStringLiteral(" END");
}

QString consultaConciliacao(TdmGeraArquivoTxt& dm)
{
    // Ordered by account, date and the procedure's group, descending.
    return QStringLiteral("SELECT DISTINCT A.CONTA, ") + sqlCodigoGrupo()
        + QStringLiteral(" AS GRUPO, A.NOME, A.DTLAN, A.CHEQN, (A.CREDI+A.DEBIT) AS VALOR, A.SALDO, B.BALCO, "
                         "B.CLASSPI FROM CONCILIA(:DTFIM) A INNER JOIN DESCON B ON B.CONTA = A.CONTA "
                         "WHERE (NOT B.BALCO LIKE '3111%' OR B.BALCO IS NULL) AND (A.DTLAN >= :DTINI AND "
                         "A.DTLAN <= :DTFIM) AND (((A.GRUPO > 0) AND (A.GRUPO < 5)) AND "
                         // an amount far beyond any field is kept, for its row to
                         // name it, instead of overflowing the cast
                         "(CASE WHEN ABS(A.CREDI+A.DEBIT) >= 1E15 THEN 1 "
                         "WHEN CAST((A.CREDI+A.DEBIT) AS NUMERIC(14,2)) <> 0 THEN 1 ELSE 0 END = 1)) ")
        + dm.FiltroEmpresa(QStringLiteral("B")) + QStringLiteral(" ORDER BY A.CONTA, A.DTLAN, A.GRUPO DESC");
}

// The item's date, or the period's end when the item has none.
QString dataItem(ContextoRegistro& r)
{
    const QDate data = r.data("DTLAN");
    return DataValida(data) ? DataDDMMAAAA(data) : SomenteDigitos(r.dm().sDtFim).left(8);
}

// "1" for an item with a cheque or document number, "4" otherwise.
QString indicadorDocumento(ContextoRegistro& r)
{
    return SomenteDigitos(r.texto("CHEQN")).isEmpty() ? QStringLiteral("4") : QStringLiteral("1");
}

QString descricaoConciliacao(ContextoRegistro& r)
{
    const QString nome = NormalizaTexto(r.texto("NOME"));
    return nome.isEmpty() ? QStringLiteral("SEM DESCRICAO") : nome;
}

// `sequencia` numbers the records of one call, from 1.
EscritorSagres escritorConciliacao(int& sequencia)
{
    return {
        .arquivo = {29, QStringLiteral("ConciliacaoBancaria.txt")},
        .consulta = consultaConciliacao,
        .chave = [](ContextoRegistro& r) {
            return QStringLiteral("CONTA ") + platform::trimWin(r.texto("CONTA")) + QStringLiteral(", ")
                + r.data("DTLAN").toString(QStringLiteral("dd/MM/yyyy"));
        },
        .layout = {
            {12, [](ContextoRegistro& r) { return NumeroSemPontos(platform::trimWin(r.texto("CONTA")), 12); }},
            {8, [&sequencia](ContextoRegistro&) { return NumeroSemPontos(QString::number(++sequencia), 8); }},
            {1, [](ContextoRegistro& r) { return r.texto("GRUPO"); }},
            {150, descricaoConciliacao},
            {8, dataItem},
            {11, [](ContextoRegistro&) { return QStringLiteral("00000000000"); }},
            {16, [](ContextoRegistro& r) { return CampoValor(ValorColuna(r, "VALOR")); }},
            {1, [](ContextoRegistro& r) { return r.texto("CLASSPI"); }},
            {1, indicadorDocumento},
        },
    };
}

} // namespace

void TdmGeraArquivoTxt::ConciliacaoBancaria(platform::ClientDataSet& cdsXML_Erros)
{
    int sequencia = 0;
    ExecutaEscritor(*this, cdsXML_Erros, escritorConciliacao(sequencia));
}
