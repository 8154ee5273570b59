// Files 26 to 28 of the monthly set: the month's payments of carried-over
// commitments ("PagamentosRestos.txt"), their items with paying account,
// financial document and resource source ("ItemPagamentosRestos.txt"), and
// the withholdings made on them ("RetencaoRestos.txt"), whose payment is
// sought among the items read by file 27 of the same run.

#include <QHash>

#include "platform/db.h"
#include "platform/text.h"
#include "sagres/ArquivoSagres.h"
#include "sagres/CampoEmpenho.h"
#include "sagres/CampoValor.h"
#include "sagres/DocumentoFinanceiro.h"
#include "sagres/TipoDocFinanceiro.h"
#include "sagres/TipoRetencao.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uFormatacaoSagres.h"

using namespace sagres;

namespace {

// Produces the commitment number as written in files 26 to 28: NEMPG converted by DEVOLVE_NEMPG
// according to the data module's TipoNEMPG, then given to NumeroSemPontos for 10 characters.
QString empenho(ContextoRegistro& r)
{
    TdmGeraArquivoTxt& dm = r.dm();
    return NumeroSemPontos(dm.DEVOLVE_NEMPG(r.texto("NEMPG"), dm.TipoNEMPG), 10);
}

// The fields every record of these files begins with.
const Layout kCabecalho = {
    {4, [](ContextoRegistro& r) { return QString::number(r.data("DATAE").year()); }},
    {10, [](ContextoRegistro& r) { return ZerosAEsquerdaCorta(r.texto("UNIDADE"), 10); }},
    {10, empenho},
};

// Every layout of files 26 to 28 goes through here, so a change to kCabecalho changes all three
// files at once.
Layout comCabecalho(const Layout& campos)
{
    return kCabecalho + campos;
}

// The payments of carried-over commitments in the period, made from bank
// accounts (first branch) and from cash accounts (second branch).
QString consultaPagamentosRestos(TdmGeraArquivoTxt& dm, const QString& colunasBanco, const QString& colunasCaixa,
                           const QString& juncoes)
{
    // Builds one branch of the union. juncoes sits between the fixed joins and WHERE, so a
    // non-empty value must end with a space. The account condition must end with a space too,
    // since UNION ALL or ORDER BY follows it directly.
    auto ramo = [&](const QString& colunas, const QString& conta) {
        // Takes only carried-over allocations (C.BALCO starting with 3211) and positive shares.
        // The bank branch (paying account BALCO not starting with 3111, or null) and the cash
        // branch (starting with 3111) exclude each other, so UNION ALL repeats no row. ORDER BY 2,
        // 3 sorts the whole union by its second and third columns, so every column list passed
        // here must put NEMPG and ID there.
        return QStringLiteral("SELECT DISTINCT ") + colunas
            + QStringLiteral(" FROM RATEIO_PAGAMENTO A "
                             "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                             "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                             "INNER JOIN DESCON D ON A.CONTA = D.CONTA ")
            + juncoes + QStringLiteral("WHERE ") + dm.FiltroPeriodo(QStringLiteral("A.DTLAN"))
            + dm.FiltroEmpresa(QStringLiteral("C"))
            + QStringLiteral(" AND (C.BALCO LIKE '3211%') AND (A.VALOR > 0) AND ") + conta;
    };
    // By commitment number, then by payment, so that the rows of one payment
    // are read together.
    return ramo(colunasBanco, QStringLiteral("(NOT D.BALCO LIKE '3111%' OR D.BALCO IS NULL) "))
        + QStringLiteral("UNION ALL ") + ramo(colunasCaixa, QStringLiteral("(D.BALCO LIKE '3111%') "))
        + QStringLiteral("ORDER BY 2, 3");
}

// Fix and error texts shared by files 26 and 27 when a row's unit holds no digit.
const QString kSolucaoUnidade =
    QString::fromUtf8("INFORME NO MÓDULO CONTAS \"DESPESA\"> \"EMPENHO\"> CAMPO \"LOCAL\"");
const QString kErroUnidade = QString::fromUtf8("UNINADE NÃO INFORMADA NO CADASTRO DO EMPENHO");

// Error identifier shared by files 26 and 27: "EMPENHO: " followed by NEMPG as read.
QString idEmpenho(ContextoRegistro& r)
{
    return QStringLiteral("EMPENHO: ") + r.texto("NEMPG");
}

// ---------------------------------------------------------------- PagamentosRestos.txt

const QString kColunasPagamento = QStringLiteral("B.CODLO_ANT AS UNIDADE, A.NEMPG, A.ID, B.DATAE, A.DTLAN");

// Both branches select the same five columns, so file 26 gets one row per unit, commitment,
// payment, commitment date and payment date.
const EscritorSagres kPagamentosRestos = {
    .arquivo = {26, QStringLiteral("PagamentosRestos.txt")},
    .consulta = [](TdmGeraArquivoTxt& dm) {
        return consultaPagamentosRestos(dm, kColunasPagamento, kColunasPagamento, QString());
    },
    .verifica = [](ContextoRegistro& r) {
        // A unit with no digit at all, such as empty or "ABC", logs an error, while "0012" passes.
        if (platform::trimWin(SomenteDigitos(r.texto("UNIDADE"))).isEmpty())
            r.Erro(QStringLiteral("PAGAMENTOSRESTOS"), idEmpenho(r), kErroUnidade, kSolucaoUnidade);
    },
    .chave = ChaveEmpenho,
    .layout = comCabecalho({
        {7, [](ContextoRegistro& r) { return r.numero("ID", 7); }},
        {8, [](ContextoRegistro& r) { return DataDDMMAAAA(r.data("DTLAN")); }},
    }),
};

// ---------------------------------------------------------------- ItemPagamentosRestos.txt

QString colunasItem(TdmGeraArquivoTxt& dm, bool caixa)
{
    // For cash accounts the paying account is twelve zeros and the class is "1". The casts keep
    // these columns type-compatible with the bank branch, where the values come from the share and
    // from DESCON.
    const QString conta = caixa ? QStringLiteral("CAST('000000000000' AS VARCHAR(12)) AS CONTA")
                                : QStringLiteral("A.CONTA");
    const QString classe = caixa ? QStringLiteral("CAST('1' AS VARCHAR(2)) AS CLASSPI") : QStringLiteral("D.CLASSPI");
    // UNIDADE, NEMPG and ID must stay first, second and third so that ORDER BY 2, 3 keeps a
    // payment's items together. TIPODOCFINAN is built on aliases F and G, which only the joins
    // added for file 27 supply.
    return QStringLiteral("B.CODLO_ANT AS UNIDADE, A.NEMPG, A.ID, A.DTLAN, A.VALOR, ") + conta
        + QStringLiteral(", D.BALCO, A.CHEQN, B.DATAE, ") + classe
        + QStringLiteral(", CASE WHEN A.NUMSUB = 0 THEN B.DOCUM "
                         "ELSE (SELECT FIRST 1 S.DOC FROM DESSUB S WHERE S.PKEMP = A.PKEMP) END AS NRNOTA, "
                         "COALESCE(B.FONRO, C.FONRO) AS VINCODIGO_TCE, ")
        + SqlTipoDocFinanceiro(dm.tiposDocFinanceiro(), QStringLiteral("F"), QStringLiteral("G"))
        + QStringLiteral(" AS TIPODOCFINAN, A.DESFOR_PIX, D.AGENCIA, D.BANCO");
}

// The item counter: rows of one unit, commitment and payment read one after
// the other are numbered 1, 2, 3 ...; any other row starts again at 1.
struct ContadorItem {
    // Key of the previous row counted, empty before the first row.
    QString anterior;
    // Item number of the row last counted; it is 0 until conta first runs.
    int item = 0;

    void conta(ContextoRegistro& r)
    {
        // The 0x1F separator keeps the parts apart, so unit "1" with commitment "23" and unit "12"
        // with commitment "3" give different keys.
        const QString chave = r.texto("UNIDADE") + QChar(0x1F) + r.texto("NEMPG") + QChar(0x1F) + r.texto("ID");
        // For example, rows keyed (U1, 5, 9), (U1, 5, 9), (U1, 5, 10), (U1, 5, 9) are numbered 1,
        // 2, 1, 1. Only consecutive repeats count up, which is why the query sorts by commitment
        // and payment.
        item = chave == anterior ? item + 1 : 1;
        anterior = chave;
    }
};

// Identifies a run by its period and company filter. File 28 uses the IDs recorded by file 27 only
// while this key is unchanged.
QString chavePagamentosLidos(const TdmGeraArquivoTxt& dm)
{
    return dm.sDtIni + dm.sDtFim + dm.FILTRO_EMPRESA;
}

EscritorSagres escritorItemPagamentosRestos(ContadorItem& contador)
{
    // Captured by value in verifica, because this local ends when the function returns.
    const QString rotulo = QStringLiteral("PAGAMENTOS RESTOS");
    return {
        .arquivo = {27, QStringLiteral("ItemPagamentosRestos.txt")},
        .consulta = [](TdmGeraArquivoTxt& dm) {
            // The inner joins to TIPO_DOC_FINANCEIRO and DESCON_DETALHE leave out items without a
            // financial-document type or account detail. Those payments are neither written here
            // nor recorded for file 28.
            return consultaPagamentosRestos(dm, colunasItem(dm, false), colunasItem(dm, true),
                                      QStringLiteral("INNER JOIN TIPO_DOC_FINANCEIRO F ON F.CODIGO = A.TIPODOCFINAN "
                                                     "INNER JOIN DESCON_DETALHE G ON G.CONTA = A.CONTA "
                                                     "AND G.CONTAD = A.CONTAD "));
        },
        .verifica = [&contador, rotulo](ContextoRegistro& r) {
            TdmGeraArquivoTxt& dm = r.dm();
            // Recorded before the checks, so a row that logs an error still counts as a payment
            // read.
            dm.cdsValida.ids << r.texto("ID").toLongLong();
            // The missing source and the missing unit are checked independently, so one row can
            // log both errors.
            if (platform::trimWin(SomenteDigitos(r.texto("VINCODIGO_TCE"))).isEmpty())
                r.Erro(rotulo, idEmpenho(r),
                       QString::fromUtf8("RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDOS"),
                       QString::fromUtf8("INFORME NESSE MÓDULO NO MENU \"RELACIONAMENTO DAS TABELAS\"> "
                                         "\"RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO\""));
            if (platform::trimWin(SomenteDigitos(r.texto("UNIDADE"))).isEmpty())
                r.Erro(rotulo, idEmpenho(r), kErroUnidade, kSolucaoUnidade);
            // Counting happens here, and the item field reads contador.item afterwards, so this
            // relies on verifica running for each row before that row's layout. contador is held
            // by reference and must outlive the writer; ItemPagamentosRestos keeps it local for
            // the whole call.
            contador.conta(r);
        },
        .chave = ChaveEmpenho,
        .layout = comCabecalho({
            {7, [](ContextoRegistro& r) { return r.numero("ID", 7); }},
            {16, [](ContextoRegistro& r) { return CampoValorComSinal(ValorColuna(r, "VALOR")); }},
        }) + CamposContaPagadora()
            + Layout{{7, [&contador](ContextoRegistro&) { return NumeroSemPontos(QString::number(contador.item), 7); }}}
            + CamposTipoDocumento(),
    };
}

// ---------------------------------------------------------------- RetencaoRestos.txt

// One row per commitment and withholding kind (TipoRetencao.h): the sum of
// that kind's withholdings in the period, its entry kind by the sum's sign.
QString consultaRetencoesRestos(TdmGeraArquivoTxt& dm)
{
    // Sums VAREC per unit, commitment, PKEMP, commitment date and withholding kind. HAVING drops
    // zero sums, so TIPOLANC is 1 or 2 and never null: +30 and -50 of one kind give -20 with
    // TIPOLANC 2. Although DESDIS is left-joined, the BALCO condition drops withholdings whose
    // commitment has no allocation row.
    return QStringLiteral("SELECT DISTINCT B.CODLO_ANT AS UNIDADE, B.NEMPG, A.PKEMP, B.DATAE, ")
        + SqlTipoRetencao(QStringLiteral("D.CODRE"))
        + QStringLiteral(" AS TIPO, SUM(A.VAREC) AS VAREC, "
                         "CASE WHEN SUM(A.VAREC) > 0 THEN '1' WHEN SUM(A.VAREC) < 0 THEN '2' END AS TIPOLANC "
                         "FROM RECEIT A "
                         "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                         "LEFT JOIN DESDIS C ON C.FICHA = B.FICHA "
                         "LEFT JOIN RECDIS D ON D.FICHA = A.FICHA "
                         "WHERE ")
        + dm.FiltroPeriodo(QStringLiteral("A.DTLAN")) + dm.FiltroEmpresa(QStringLiteral("C"))
        + QStringLiteral(" AND (C.BALCO LIKE '3211%') "
                         "GROUP BY 1, 2, 3, 4, 5 "
                         "HAVING SUM(A.VAREC) <> 0 "
                         "ORDER BY 1, 2, 3, 4, 5");
}

// The payments of the withholdings' commitments, read once per file at its
// first record (one query instead of one per record).
struct BuscasRetencao {
    // Set before the query runs, so the lookup happens at most once per instance, even when the
    // key does not match or no row comes back.
    bool lidas = false;
    QHash<qint64, QList<qint64>> pagamentos;   // commitment -> its payments in the period, lowest ID first

    void le(TdmGeraArquivoTxt& dm)
    {
        lidas = true;
        // Runs only when file 27 ran with the same period and company filter. Otherwise pagamentos
        // stays empty and every withholding gets an empty payment.
        if (dm.cdsValida.chave == chavePagamentosLidos(dm)) {
            platform::Query q(dm.conexao());
            // Uses the same period, company, carried-over and positive-share conditions as file
            // 27, without its account branches or extra joins. ORDER BY R.ID makes each
            // commitment's list ascending.
            q.setSql(QStringLiteral("SELECT R.PKEMP, R.ID FROM RATEIO_PAGAMENTO R "
                                    "INNER JOIN DESPES B ON B.PKEMP = R.PKEMP "
                                    "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                                    "INNER JOIN DESCON D ON R.CONTA = D.CONTA "
                                    "WHERE ")
                     + dm.FiltroPeriodo(QStringLiteral("R.DTLAN")) + dm.FiltroEmpresa(QStringLiteral("C"))
                     + QStringLiteral("AND (C.BALCO LIKE '3211%') AND (R.VALOR > 0) "
                                      "ORDER BY R.ID"));
            // Called before open, so that the period parameters used by the FiltroPeriodo text are
            // set on this query.
            dm.ParametrosPeriodo(q);
            // A commitment with several payments gets one list entry per row, appended in
            // ascending ID order.
            for (q.open(); !q.eof(); q.next())
                pagamentos[q.asInt64(QStringLiteral("PKEMP"))] << q.asInt64(QStringLiteral("ID"));
        }
    }

    // Loads lazily from the layout: the first record triggers le, and later records reuse the same
    // hash.
    BuscasRetencao& de(ContextoRegistro& r)
    {
        if (!lidas)
            le(r.dm());
        return *this;
    }
};

qint64 pkempDoRegistro(ContextoRegistro& r)
{
    // toLongLong yields 0 for empty or non-numeric text, so such a row looks up commitment 0.
    return r.texto("PKEMP").toLongLong();
}

// The withholding's payment: the first (lowest ID) of its commitment's
// payments in the period that file 27 of this run read; empty when none.
QString pagamentoDaRetencao(ContextoRegistro& r, BuscasRetencao& buscas)
{
    // value() returns an empty list for an unknown commitment without adding it to the hash.
    const QList<qint64> ids = buscas.de(r).pagamentos.value(pkempDoRegistro(r));
    // For example, payments 12, 15 and 20, with only 15 and 20 recorded by file 27, give "15".
    for (const qint64 id : ids) {
        if (r.dm().cdsValida.ids.contains(id))
            return QString::number(id);
    }
    return {};
}

EscritorSagres escritorRetencaoRestos(BuscasRetencao& buscas)
{
    return {
        .arquivo = {28, QStringLiteral("RetencaoRestos.txt")},
        .consulta = consultaRetencoesRestos,
        .chave = ChaveEmpenho,
        .layout = comCabecalho({
            {7, [&buscas](ContextoRegistro& r) { return NumeroSemPontos(pagamentoDaRetencao(r, buscas), 7); }},
            {16, [](ContextoRegistro& r) { return CampoValor(ValorColuna(r, "VAREC")); }},
            {2, [](ContextoRegistro& r) { return r.numero("TIPO", 2); }},
            {1, [](ContextoRegistro& r) { return r.numero("TIPOLANC", 1); }},
        }),
    };
}

} // namespace

// Hands the file-26 writer and cdsXML_Erros to ExecutaEscritor together with this data module.
void TdmGeraArquivoTxt::PagamentosRestos(platform::ClientDataSet& cdsXML_Erros)
{
    ExecutaEscritor(*this, cdsXML_Erros, kPagamentosRestos);
}

void TdmGeraArquivoTxt::ItemPagamentosRestos(platform::ClientDataSet& cdsXML_Erros)
{
    // The payments read are kept for "RetencaoRestos.txt" of this run only.
    cdsValida = {chavePagamentosLidos(*this), {}};
    // Creates a fresh counter per run, held by reference by the writer, so numbering starts at 1
    // on the first row.
    ContadorItem contador;
    ExecutaEscritor(*this, cdsXML_Erros, escritorItemPagamentosRestos(contador));
}

void TdmGeraArquivoTxt::RetencaoRestos(platform::ClientDataSet& cdsXML_Erros)
{
    // Creates a fresh lookup per run, so payments are read again on each call and never reused
    // from an earlier one.
    BuscasRetencao buscas;
    ExecutaEscritor(*this, cdsXML_Erros, escritorRetencaoRestos(buscas));
}
