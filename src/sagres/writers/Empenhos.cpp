// Files 14 to 16 of the monthly set: the commitments of the month
// ("Empenhos.txt"), their reversals ("EmpenhoEstorno.txt") and their
// reinforcements ("EmpenhoReforco.txt").

#include "platform/db.h"
#include "platform/text.h"
#include "sagres/ArquivoSagres.h"
#include "sagres/CampoEmpenho.h"
#include "sagres/CampoValor.h"
#include "sagres/ClassificacaoPrograma.h"
#include "sagres/CpfOrdenador.h"
#include "sagres/DescricaoHistorico.h"
#include "sagres/DocumentoCredor.h"
#include "sagres/ElementoDotacao.h"
#include "sagres/HistoricoPrimeiroEmpenho.h"
#include "sagres/Licitacao.h"
#include "sagres/SubElemento.h"
#include "sagres/TabelasEmpenho.h"
#include "sagres/TipoEmpenho.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uFormatacaoSagres.h"

using namespace sagres;

namespace {

// Uses :DTINI and :DTFIM, so only commitments dated within the period are read.
QString periodo()
{
    return QStringLiteral("AND (A.DATAE >= :DTINI AND A.DATAE <= :DTFIM) ");
}

// ---------------------------------------------------------------- Empenhos.txt

const QString kEmpenhos = QStringLiteral("EMPENHOS");
// Shared by the short-history error and the invalid sub-element error.
const QString kSolucaoHistorico = QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS");

QString consultaEmpenhos(TdmGeraArquivoTxt& dm)
{
    // %1 and %2 take the first commitment's history expression and its join, so PRODU is that
    // history. Only positive commitments without a REFORCO mark are read: negative ones go to
    // EmpenhoEstorno.txt and those marked S go to EmpenhoReforco.txt. Action types 3 and 4 become
    // 9, and any other type leaves TIPO_ACAO null. AG_CPF is the CPF of the ordinator whose term
    // covers the commitment date for the row's unit.
    return QStringLiteral(
               "SELECT DISTINCT B.CODLO AS UNIDADE, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA, B.PROJATIV, "
               "A.CATEGORIA, A.GRUPO, A.MODALIDADE, A.ELEMENTO, A.DESDOBRO, B.ELEMENTO AS ELEMENTO_DOTACAO, "
               "A.LICIT, COALESCE(A.PROCLIC, '') AS NUMLIC, A.NEMPG, A.TPEM, A.DATAE, A.VADEM, C.INSMF, "
               "O.NUMERO, O.ANO, C.CODIF, COALESCE(A.FONRO, B.FONRO) AS VINCODIGO_TCE, "
               "CASE WHEN E.TIPO = '1' THEN '1' WHEN E.TIPO = '2' THEN '2' "
               "WHEN E.TIPO IN ('3', '4') THEN '9' END AS TIPO_ACAO, "
               "%1 AS PRODU, "
               "(SELECT DISTINCT X.CPF FROM QUIVA_ORDENADOR Z "
               "INNER JOIN QUIVA_AGENTEPOLITICO X ON Z.CODIGO_AG = X.CODIGO "
               // A term without end date is still running.
               "WHERE Z.DTINI <= A.DATAE AND (Z.DTFIM >= A.DATAE OR Z.DTFIM IS NULL) AND Z.UNIDADE = B.CODLO) "
               "AS AG_CPF "
               "FROM DESPES A "
               "%2"
               "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
               "INNER JOIN DESFOR C ON C.CODIF = A.CODIF "
               "INNER JOIN TABPROJATIV E ON E.PROJATIV = B.PROJATIV "
               "LEFT JOIN CADOBRA O ON O.SEQUENCIAL = A.CODOBRA "
               "WHERE A.VADEM > 0 AND (A.REFORCO = '' OR A.REFORCO IS NULL) AND B.EXTRA = 'N' ")
               .arg(HistoricoPrimeiroEmpenho(QStringLiteral("A"), QStringLiteral("FICHA")),
                    JuncaoPrimeiroEmpenho(QStringLiteral("A"), QStringLiteral("FICHA")))
        + dm.FiltroEmpresa(QStringLiteral("B")) + periodo() + QStringLiteral("ORDER BY A.NEMPG");
}

// What the checks of a commitment derive and its record carries.
struct LinhaEmpenho {
    // Filled by verificaEmpenho for each row and read by reference in the layout's lambdas, so a
    // field is right only once the checks have run for that same row.
    TabelasEmpenho tabelas;

    QString licitacao;
    QString modalidade;
    QString elementoDotacao;
    QString credor;
    QString tipo;
    QString descricao;
    QString subElemento;
};

// Runs once per commitment row. A failed check logs an error through r.Erro without returning
// early, so every derived value is still set.
void verificaEmpenho(LinhaEmpenho& linha, ContextoRegistro& r)
{
    TdmGeraArquivoTxt& dm = r.dm();
    // Read again on every row; exercicio and temSubElementos below come from it.
    LeTabelasEmpenho(linha.tabelas, dm);
    const QString empenho = TdmGeraArquivoTxt::ValorOuVazio(r.texto("NEMPG"));
    const QString idEmpenho = QStringLiteral("EMPENHO: ") + empenho;

    // This is only a first value: it is replaced once the modality is known.
    linha.licitacao = NumeroLicitacao(r.texto("NUMLIC"), kSeculosEmpenhos);

    const QString elemento = platform::trimWin(r.texto("ELEMENTO"));
    // A blank element is not checked against the table.
    if (!elemento.isEmpty() && !ElementoNaTabela(dm, elemento))
        r.Erro(kEmpenhos, idEmpenho, QString::fromUtf8("ELEMENTO DE DESPESA INVÁLIDO"),
               QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\", "
                              "ALTERE E CORRIJA O ELEMENTO DE DESPESA"));
    if (platform::blankWin(r.texto("VINCODIGO_TCE")))
        r.Erro(kEmpenhos, idEmpenho, QString::fromUtf8("FONTE DE RECURSO DE DESPESA INVÁLIDO"),
               QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\", "
                              "ALTERE E CORRIJA A FONTE DE RECURSO DE DESPESA"));

    linha.elementoDotacao = ElementoDotacao(r.texto("ELEMENTO_DOTACAO"));

    const QString natureza = NaturezaDespesa(r.texto("CATEGORIA"), r.texto("GRUPO"), r.texto("MODALIDADE"),
                                             r.texto("ELEMENTO"));
    const DocumentoCredor credor = DocumentoDoCredor(natureza, r.texto("INSMF"), r.texto("CODIF"),
                                                     linha.tabelas.exercicio);
    linha.credor = credor.documento;
    // semDocumento marks a creditor with no usable document. It is reported only for exercises
    // after 2010, so 2010 and earlier pass silently, and the error is keyed by CODIF.
    if (credor.semDocumento && linha.tabelas.exercicio > 2010)
        r.Erro(kEmpenhos, TdmGeraArquivoTxt::ValorOuVazio(r.texto("CODIF")),
               QStringLiteral("CPF/CNPJ DO CREDOR INVALIDO"),
               QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"));

    // A unit with no ordinator in office on the commitment date yields an empty CPF; this error is
    // keyed by the unit, not by the commitment.
    if (CpfOrdenador(r.texto("AG_CPF")).isEmpty())
        r.Erro(kEmpenhos, TdmGeraArquivoTxt::ValorOuVazio(r.texto("UNIDADE")),
               QString::fromUtf8("UNIDADE ORÇ. SEM ORDENADOR DE DESPESA"),
               QString::fromUtf8("INFORME NESSE MÓDULO NO MENU \"CADASTROS AUXILIARES\"> "
                                 "\"CADASTRO DE ORDENADORES DE DESPESA\""));

    linha.modalidade = ModalidadeLicitacao(r.texto("LICIT"), kModalidadesEmpenhos);
    // Modality 9 sends the tender number blank; any other modality pads it to nine digits.
    linha.licitacao = linha.modalidade == QLatin1String("9") ? QString() : NumeroSemPontos(linha.licitacao, 9);

    linha.tipo = TipoEmpenho(r.texto("TPEM"), kTiposEmpenhos);

    // A blank history becomes NADA INFORMADO, which at 14 characters is itself under the
    // 50-character limit checked below.
    linha.descricao = DescricaoOuPadrao(r.texto("PRODU"), 510, QStringLiteral("NADA INFORMADO"));
    if (linha.descricao.size() < 50)
        r.Erro(kEmpenhos, empenho, QString::fromUtf8("HISTÓRIO MENOR QUE 50 CARACTERES"), kSolucaoHistorico);

    // The default sub-element is kept when the tables have no sub-elements or DESDOBRO is blank;
    // otherwise the value checked against cdsSUB replaces it.
    linha.subElemento = SubElementoDoDesdobro(natureza, r.texto("DESDOBRO"));
    if (linha.tabelas.temSubElementos && !platform::blankWin(r.texto("DESDOBRO"))) {
        const SubElementoVerificado sub = VerificaSubElemento(dm.cdsSUB, r.texto("ELEMENTO"), linha.subElemento);
        linha.subElemento = sub.subElemento;
        // The message shows the nature of expense together with kSubElementoPadrao, and it is
        // keyed by the bare commitment number.
        if (sub.invalido)
            r.Erro(kEmpenhos, empenho,
                   QStringLiteral("SUBELEMENTO INFORMADO NO EMPENHO - [") + natureza + QStringLiteral(" (")
                       + kSubElementoPadrao + QStringLiteral(") ] ") + QString::fromUtf8("NÃO É VÁLIDO"),
                   kSolucaoHistorico);
    }
}

// The lambdas capture linha by reference, so linha must outlive the run of the writer returned
// here.
EscritorSagres escritorEmpenhos(LinhaEmpenho& linha)
{
    return {
        .arquivo = {14, QStringLiteral("Empenhos.txt")},
        .consulta = consultaEmpenhos,
        .verifica = [&linha](ContextoRegistro& r) { verificaEmpenho(linha, r); },
        .chave = ChaveEmpenho,
        .layout = Layout{
                      {4, [](ContextoRegistro& r) { return CampoAno(r, "DATAE"); }},
                      {10, [](ContextoRegistro& r) { return CampoUnidade(r, "UNIDADE"); }},
                  }
            + CamposClassificacaoEmpenho()
            + Layout{
            {2, [&linha](ContextoRegistro&) { return NumeroSemPontos(linha.elementoDotacao, 2); }},
            {3, [&linha](ContextoRegistro&) { return linha.subElemento; }},
            {2, [&linha](ContextoRegistro&) { return NumeroSemPontos(linha.modalidade, 2); }},
            {7, [](ContextoRegistro& r) { return CampoEmpenho(r, 7); }},
            {1, [&linha](ContextoRegistro&) { return linha.tipo; }},
            {8, [](ContextoRegistro& r) { return DataDDMMAAAA(r.data("DATAE")); }},
            {16, [](ContextoRegistro& r) { return CampoValor(ValorColuna(r, "VADEM")); }},
            {510, [&linha](ContextoRegistro&) { return linha.descricao; }},
            {14, [&linha](ContextoRegistro&) { return linha.credor; }},
            {9, [&linha](ContextoRegistro&) { return linha.licitacao; }},
            {8, [](ContextoRegistro& r) { return TdmGeraArquivoTxt::FonteRecurso6(r.texto("VINCODIGO_TCE")); }},
            {11, [](ContextoRegistro& r) { return NumeroSemPontos(SomenteDigitos(r.texto("AG_CPF")), 11); }},
            {2, CampoNumero("ELEMENTO", 2)},
        },
    };
}

// ---------------------------------------------------------------- EmpenhoEstorno.txt, EmpenhoReforco.txt

// Reversals: negative commitments, sent as positive amounts;
// reinforcements: positive commitments marked REFORCO 'S'.
QString consultaAlteracoes(TdmGeraArquivoTxt& dm, bool estorno)
{
    // Reversals are stored as negative amounts, so the sum is negated: entries of -100.00 and
    // -50.00 for one commitment give 150.00.
    const QString valor = estorno ? QStringLiteral("SUM(A.VADEM) * -1") : QStringLiteral("SUM(A.VADEM)");
    // Each query reads one kind only: negative amounts, or positive amounts marked REFORCO = S.
    const QString condicao = estorno ? QStringLiteral("(A.VADEM < 0) AND (B.EXTRA = 'N') ")
                                     : QStringLiteral("(A.VADEM > 0) AND (A.REFORCO = 'S') AND (B.EXTRA = 'N') ");
    // Rows sharing unit, number, date, PKEMPA and FICHA are summed into one record. W.PRIMEIRO,
    // from the join that JuncaoPrimeiroEmpenho inserts, is grouped because PRODU is built on it.
    return QStringLiteral("SELECT B.CODLO AS UNIDADE, A.NEMPG, A.DATAE, A.PKEMPA, A.FICHA, ") + valor
        + QStringLiteral(" AS VADEM, ") + HistoricoPrimeiroEmpenho(QStringLiteral("A"), QStringLiteral("FICHA"))
        + QStringLiteral(" AS PRODU FROM DESPES A ") + JuncaoPrimeiroEmpenho(QStringLiteral("A"), QStringLiteral("FICHA"))
        + QStringLiteral("INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                         "INNER JOIN DESFOR C ON C.CODIF = A.CODIF "
                         "WHERE ")
        + condicao + dm.FiltroEmpresa(QStringLiteral("B"))
        + QStringLiteral(" AND (A.DATAE >=  :DTINI AND A.DATAE <= :DTFIM) GROUP BY 1, 2, 3, 4, 5, W.PRIMEIRO");
}

// The number of the commitment that a reversal or reinforcement changes.
QString empenhoAlterado(ContextoRegistro& r)
{
    // Runs one query per record, looking up the commitment whose PKEMP is this row's PKEMPA.
    platform::Query q(r.dm().conexao());
    q.setSql(QStringLiteral("SELECT DESPES.NEMPG  AS \"NUMEST\" FROM DESPES WHERE DESPES.PKEMP = :PKEMPA"));
    // A null PKEMPA is bound as null, which equals no key, so no row is found and the number comes
    // back empty.
    q.setParam(QStringLiteral("PKEMPA"), r.nulo("PKEMPA") ? QVariant() : QVariant(r.texto("PKEMPA").toLongLong()));
    q.open();
    return q.eof() ? QString() : q.asString(QStringLiteral("NUMEST"));
}

EscritorSagres escritorAlteracao(int numero, const QString& arquivo, bool estorno)
{
    // The first field takes dm.Mexer, where Empenhos.txt takes the year of DATAE.
    return {
        .arquivo = {numero, arquivo},
        .consulta = [estorno](TdmGeraArquivoTxt& dm) { return consultaAlteracoes(dm, estorno); },
        .chave = ChaveEmpenho,
        .layout = {
            {4, [](ContextoRegistro& r) { return r.dm().Mexer; }},
            {10, [](ContextoRegistro& r) { return CampoUnidade(r, "UNIDADE"); }},
            {7, [](ContextoRegistro& r) {
                 TdmGeraArquivoTxt& dm = r.dm();
                 // The changed commitment's number goes through DEVOLVE_NEMPG with TipoNEMPG
                 // before it is padded to seven digits; the next field is this row's own number.
                 return NumeroSemPontos(dm.DEVOLVE_NEMPG(empenhoAlterado(r), dm.TipoNEMPG), 7);
             }},
            {7, [](ContextoRegistro& r) { return CampoEmpenho(r, 7); }},
            {8, [](ContextoRegistro& r) { return DataDDMMAAAA(r.data("DATAE")); }},
            {16, [](ContextoRegistro& r) { return CampoValor(ValorColuna(r, "VADEM")); }},
            {150, [](ContextoRegistro& r) {
                 const QString produ = r.texto("PRODU");
                 // The history is first cut by DescricaoHistorico at 510 characters, then
                 // normalised and cut again to the field's 150.
                 const QString descricao = platform::blankWin(produ) ? QStringLiteral("NAO INFORMADO") : DescricaoHistorico(produ, 510);
                 return NormalizaTexto(descricao).left(150);
             }},
        },
    };
}

} // namespace

void TdmGeraArquivoTxt::Empenhos(platform::ClientDataSet& cdsXML_Erros)
{
    // Lives on this stack frame for the whole run, which the writer's lambdas need.
    LinhaEmpenho linha;
    ExecutaEscritor(*this, cdsXML_Erros, escritorEmpenhos(linha));
}

void TdmGeraArquivoTxt::EmpenhoEstorno(platform::ClientDataSet& cdsXML_Erros)
{
    // File 15 uses the reversal query; file 16 below passes false for the reinforcement one.
    ExecutaEscritor(*this, cdsXML_Erros, escritorAlteracao(15, QStringLiteral("EmpenhoEstorno.txt"), true));
}

void TdmGeraArquivoTxt::EmpenhoReforco(platform::ClientDataSet& cdsXML_Erros)
{
    ExecutaEscritor(*this, cdsXML_Erros, escritorAlteracao(16, QStringLiteral("EmpenhoReforco.txt"), false));
}
