// Files 24 and 25 of the monthly set: the commitments of earlier years still
// payable at the opening of the year, sent with the January files
// ("RestosInscritos.txt"), and the month's reversals of such commitments
// ("EstornoRestos.txt"). A commitment is carried over when the account code
// of its allocation begins with "3211".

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

// ---------------------------------------------------------------- RestosInscritos.txt

const QString kRestos = QStringLiteral("RESTOS INSCRITOS");
const QString kSolucaoEmpenho = QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\"");
const QString kSolucaoHistoricoRestos =
    QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\", ALTERE E CORRIJA O HISTORICO DE DESPESA");

// Gives the opening balances: CALCULA_APAGAR at DTINI returns each commitment's processed and
// unprocessed amounts still payable. A row is kept when its sheet's account begins with 3211 and
// VADEM is above zero. The previous-year strings are cut by position: CFPRO_ANT characters 1-2,
// 4-6, 8-11 and 13-16, and CATEC_ANT characters 1, 3, 5-6, 8-9 and 11-12. TIPO_ACAO maps type 1 to
// "1", 2 to "2", and 3 and 4 to "9"; any other type gives NULL.
QString consultaRestosInscritos(TdmGeraArquivoTxt& dm)
{
    // The %1 placeholder must stay in this first literal, since arg is applied to it before the
    // join text is appended. GROUP BY ordinals 1 to 22 cover the columns up to TIPO_ACAO, so
    // adding a column ahead of them shifts the grouping. W.PRIMEIRO names an alias this string
    // does not define, so JuncaoPrimeiroEmpenho's text has to supply it.
    return QStringLiteral(
               "SELECT D.CODLO_ANT AS UNIDADE, B.EMPRESA, "
               "SUBSTRING(COALESCE(D.CFPRO_ANT, '') FROM 1 FOR 2) AS FUNCAO, "
               "SUBSTRING(COALESCE(D.CFPRO_ANT, '') FROM 4 FOR 3) AS SUBFUNCAO, "
               "SUBSTRING(COALESCE(D.CFPRO_ANT, '') FROM 8 FOR 4) AS PROGRAMA, "
               "SUBSTRING(COALESCE(D.CFPRO_ANT, '') FROM 13 FOR 4) AS PROJATIV, "
               "E.PROJATIV AS PROJATIV_VALID, "
               "SUBSTRING(COALESCE(D.CATEC_ANT, '') FROM 1 FOR 1) AS CATEGORIA, "
               "SUBSTRING(COALESCE(D.CATEC_ANT, '') FROM 3 FOR 1) AS GRUPO, "
               "SUBSTRING(COALESCE(D.CATEC_ANT, '') FROM 5 FOR 2) AS MODALIDADE, "
               "SUBSTRING(COALESCE(D.CATEC_ANT, '') FROM 8 FOR 2) AS ELEMENTO, "
               "SUBSTRING(COALESCE(D.CATEC_ANT, '') FROM 11 FOR 2) AS DESDOBRO, "
               "D.LICIT, COALESCE(D.PROCLIC, '') AS NUMLIC, D.NEMPG, D.TPEM, D.DATAE, F.INSMF, F.CODIF, "
               "COALESCE(D.FONRO, B.FONRO) AS VINCODIGO_TCE, D.REFORCO, "
               "CASE WHEN E.TIPO = '1' THEN '1' WHEN E.TIPO = '2' THEN '2' "
               "WHEN E.TIPO IN ('3', '4') THEN '9' END AS TIPO_ACAO, "
               "0 AS EMP_REFORCO, "
               "%1 AS PRODU, "
               // The orderer of the unit at the opening date; a term without end is open.
               "(SELECT FIRST 1 X.CPF FROM QUIVA_ORDENADOR Z "
               "INNER JOIN QUIVA_AGENTEPOLITICO X ON X.CODIGO = Z.CODIGO_AG "
               "WHERE Z.DTINI <= :DTINI AND (Z.DTFIM >= :DTINI OR Z.DTFIM IS NULL) AND Z.UNIDADE = D.CODLO_ANT) "
               "AS AG_CPF, "
               "SUM(D.VADEM) AS VADEM, SUM(A.PROCESSADO) AS PROCESSADO, SUM(A.NPROCESSADO) AS NPROCESSADO "
               "FROM CALCULA_APAGAR(:DTINI) A "
               "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
               "INNER JOIN DESPES D ON D.PKEMP = A.PKEMP ")
               .arg(HistoricoPrimeiroEmpenho(QStringLiteral("D"), QStringLiteral("CODLO_ANT")))
        + JuncaoPrimeiroEmpenho(QStringLiteral("D"), QStringLiteral("CODLO_ANT"))
        + QStringLiteral("INNER JOIN DESFOR F ON F.CODIF = A.CODIF "
                         "INNER JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = B.VINCODIGO "
                         "LEFT JOIN TABPROJATIV E ON E.PROJATIV = SUBSTRING(COALESCE(D.CFPRO_ANT, '') FROM 13 FOR 4) "
                         "WHERE (B.BALCO LIKE '3211%') "
                         "AND (A.VADEM > 0) ")
        + dm.FiltroEmpresa(QStringLiteral("B"))
        + QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22, W.PRIMEIRO ");
}

// What the checks of a carried-over commitment derive and its record carries.
struct LinhaResto {
    // Refreshed by LeTabelasEmpenho at the start of every row's checks. Its exercicio and
    // temSubElementos steer the creditor and sub-element checks.
    TabelasEmpenho tabelas;

    // Each row's checks overwrite every field below; credor is cleared for units beginning with
    // "99". So no value carries over to the next record, and the layout lambdas read the fields as
    // those checks left them.
    QString cpfOrdenador;
    QString licitacao;
    QString modalidade;
    QString credor;
    QString tipo;
    QString descricao;
    QString subElemento;
};

// Checks of a row whose unit does not begin with "99": creditor, orderer,
// programme classification and project or activity.
void verificaClassificacao(LinhaResto& linha, ContextoRegistro& r, const QString& natureza,
                           const QString& idEmpenho)
{
    const QString insmf = r.texto("INSMF");
    // The record gets this document even when the check below reports the creditor.
    linha.credor = DocumentoDoCredor(natureza, insmf, r.texto("CODIF"), linha.tabelas.exercicio).documento;
    // Reported only for non-personnel natures, from the exercise year named in the condition
    // onward, when INSMF holds no digits at all.
    if (!NaturezaDePessoal(natureza) && linha.tabelas.exercicio >= 2011 && SomenteDigitos(insmf).isEmpty())
        r.Erro(kRestos, TdmGeraArquivoTxt::ValorOuVazio(r.texto("CODIF")), QStringLiteral("CPF/CNPJ CREDOR INVALIDO"),
               QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"));

    // Empty when CpfOrdenador derives nothing from AG_CPF, the orderer found for the unit at
    // DTINI.
    if (linha.cpfOrdenador.isEmpty())
        r.Erro(kRestos, TdmGeraArquivoTxt::ValorOuVazio(r.texto("UNIDADE")),
               QString::fromUtf8("UNIDADE ORÇ. SEM ORDENADOR DE DESPESA"),
               QString::fromUtf8("INFORME NESSE MÓDULO NO MENU \"CADASTROS AUXILIARES\"> "
                                 "\"CADASTRO DE ORDENADORES DE DESPESA\""));

    const QString projativ = r.texto("PROJATIV");
    // Raises one error when any of the four parts is blank, as platform::blankWin judges them.
    if (platform::blankWin(r.texto("FUNCAO")) || platform::blankWin(r.texto("SUBFUNCAO")) || platform::blankWin(r.texto("PROGRAMA")) || platform::blankWin(projativ))
        r.Erro(kRestos, idEmpenho, QStringLiteral("EMPENHO - FUNCAO, SUB, PROG,PROJATIV IVALIDO"), kSolucaoEmpenho);
    // PROJATIV_VALID is blank when the LEFT JOIN found no TABPROJATIV row for the code. A code of
    // 2001 with no match reports "...INVALIDO(2001)". A blank code reports both this error and the
    // previous one.
    if (platform::blankWin(r.texto("PROJATIV_VALID")))
        r.Erro(kRestos, idEmpenho,
               platform::blankWin(projativ) ? QStringLiteral("EMPENHO - PROJETO ATIVIDADE NAO PODE SER VAZIO")
                               : QStringLiteral("EMPENHO - PROJETO ATIVIDADE INVALIDO(") + projativ + QLatin1Char(')'),
               kSolucaoEmpenho);
}

void verificaSubElemento(LinhaResto& linha, ContextoRegistro& r, const QString& natureza)
{
    TdmGeraArquivoTxt& dm = r.dm();
    // Derived first, so the record has a value even when the tables hold no sub-elements and no
    // check is made.
    linha.subElemento = SubElementoDoDesdobro(natureza, r.texto("DESDOBRO"));
    if (!linha.tabelas.temSubElementos)
        return;
    // A valid result replaces the derived value with the one VerificaSubElemento returns. The
    // error below identifies the row by bare NEMPG, not by idEmpenho.
    const SubElementoVerificado sub = VerificaSubElemento(dm.cdsSUB, r.texto("ELEMENTO"), linha.subElemento);
    if (!sub.invalido) {
        linha.subElemento = sub.subElemento;
        return;
    }
    // Neither the pair nor (element, 999) is in the table, or the codes are
    // not numbers: the sub-element goes as derived, with the error.
    r.Erro(kRestos, r.texto("NEMPG"),
           QStringLiteral("SUBELEMENTO INFORMADO NO EMPENHO - [") + natureza + QStringLiteral(" (")
               + linha.subElemento + QStringLiteral(") ] ") + QString::fromUtf8("NÃO É VÁLIDO"),
           QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS"));
}

void verificaResto(LinhaResto& linha, ContextoRegistro& r)
{
    TdmGeraArquivoTxt& dm = r.dm();
    // Read first, because verificaClassificacao needs the exercise and verificaSubElemento needs
    // temSubElementos from these tables.
    LeTabelasEmpenho(linha.tabelas, dm);
    const QString nempg = r.texto("NEMPG");
    const QString sufixoEntidade = QStringLiteral("  - ENTIDADE: ") + r.texto("EMPRESA");
    const QString idEmpenho = QStringLiteral("EMPENHO: ") + nempg + sufixoEntidade;

    linha.cpfOrdenador = CpfOrdenador(r.texto("AG_CPF"));
    // Provisional; replaced below once the modality is known.
    linha.licitacao = NumeroLicitacao(r.texto("NUMLIC"), kSeculosRestos);

    const QString natureza = NaturezaDespesa(r.texto("CATEGORIA"), r.texto("GRUPO"), r.texto("MODALIDADE"),
                                             r.texto("ELEMENTO"));
    const QString unidade = r.texto("UNIDADE");
    const QString erroUnidade = QString::fromUtf8("EMPENHO/ENTIDADE - UNIDADE ORÇAMENTÁRIA INVÁLIDA");
    const QString solucaoUnidade =
        QString::fromUtf8("INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\", ALTERE E CORRIJA A UNIDADE ORÇAMENTÁRIA");
    // A blank unit does not begin with "99", so it is reported here and still goes through the
    // classification checks.
    if (platform::blankWin(unidade))
        r.Erro(kRestos, QStringLiteral("EMPENHO: ") + TdmGeraArquivoTxt::ValorOuVazio(nempg) + sufixoEntidade,
               erroUnidade, solucaoUnidade);
    // Units beginning with "99" get the unit error and skip the creditor, orderer and
    // classification checks.
    if (unidade.startsWith(QLatin1String("99"))) {
        r.Erro(kRestos, idEmpenho, erroUnidade, solucaoUnidade);
        linha.credor.clear();   // no creditor is computed for these units: blanks
    } else {
        verificaClassificacao(linha, r, natureza, idEmpenho);
    }

    linha.modalidade = ModalidadeLicitacao(r.texto("LICIT"), kModalidadesRestos);
    // Modalities "9" and "6" send no bid number; any other modality sends the number fitted to
    // nine digits.
    linha.licitacao = linha.modalidade == QLatin1String("9") || linha.modalidade == QLatin1String("6")
        ? QString()
        : NumeroSemPontos(linha.licitacao, 9);

    linha.tipo = TipoEmpenho(r.texto("TPEM"), kTiposRestos);

    const QString elemento = platform::trimWin(r.texto("ELEMENTO"));
    // The element is trimmed first; an empty element is not checked here.
    if (!elemento.isEmpty() && !ElementoNaTabela(dm, elemento))
        r.Erro(kRestos, idEmpenho, QString::fromUtf8("ELEMENTO DE DESPESA INVÁLIDO"),
               QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\", "
                              "ALTERE E CORRIJA O ELEMENTO DE DESPESA"));

    linha.descricao = DescricaoHistorico(r.texto("PRODU"), 510);
    // A blank result of DescricaoHistorico gets the mandatory-field error. Otherwise a
    // 49-character text is reported as short, and 50 characters pass.
    if (platform::blankWin(linha.descricao))
        r.Erro(kRestos, idEmpenho, QString::fromUtf8("HISTÓRICO É DE PREENCHIMENTO OBRIGATÓRIO"), kSolucaoHistoricoRestos);
    else if (linha.descricao.size() < 50)
        r.Erro(kRestos, idEmpenho, QString::fromUtf8("HISTÓRIO MENOR QUE 50 CARACTERES"), kSolucaoHistoricoRestos);

    // Runs last, as it uses the nature built from category, group, modality and element.
    verificaSubElemento(linha, r, natureza);
}

// The verification and several fields hold linha by reference, so it must outlive ExecutaEscritor;
// RestosInscritos keeps it on its stack for the call.
EscritorSagres escritorRestosInscritos(LinhaResto& linha)
{
    // Makes a field that writes the named column's amount. coluna points to a string literal, so
    // it stays valid for the whole run.
    auto valor = [](const char* coluna) {
        return [coluna](ContextoRegistro& r) { return CampoValor(ValorColuna(r, coluna)); };
    };
    // The record starts with the year of DATAE and the unit, then CamposClassificacaoEmpenho's
    // fields, then the rest. The element's two digits are written twice, and the record ends with
    // eight zeros.
    return {
        .arquivo = {24, QStringLiteral("RestosInscritos.txt")},
        // Sent with the January files only; other months leave the file
        // empty with status "1".
        .encerraAntes = [](TdmGeraArquivoTxt& dm) { return dm.sDtIni.mid(4, 2) != QLatin1String("01"); },
        .consulta = consultaRestosInscritos,
        .verifica = [&linha](ContextoRegistro& r) { verificaResto(linha, r); },
        .chave = ChaveEmpenho,
        .layout = Layout{
                      {4, [](ContextoRegistro& r) { return QString::number(r.data("DATAE").year()); }},
                      {10, [](ContextoRegistro& r) { return ZerosAEsquerdaCorta(r.texto("UNIDADE"), 10); }},
                  }
            + CamposClassificacaoEmpenho()
            + Layout{
            {2, CampoNumero("ELEMENTO", 2)},
            {3, [&linha](ContextoRegistro&) { return linha.subElemento; }},
            {2, [&linha](ContextoRegistro&) { return NumeroSemPontos(linha.modalidade, 2); }},
            {10, [](ContextoRegistro& r) { return CampoEmpenho(r, 10); }},
            {1, [&linha](ContextoRegistro&) { return linha.tipo; }},
            {8, [](ContextoRegistro& r) { return DataDDMMAAAA(r.data("DATAE")); }},
            {16, valor("VADEM")},
            {510, [&linha](ContextoRegistro&) { return linha.descricao; }},
            {14, [&linha](ContextoRegistro&) { return linha.credor; }},
            {8, [](ContextoRegistro& r) { return TdmGeraArquivoTxt::FonteRecurso6(r.texto("VINCODIGO_TCE")); }},
            {16, valor("PROCESSADO")},
            {16, valor("NPROCESSADO")},
            {11, [&linha](ContextoRegistro&) { return linha.cpfOrdenador; }},
            {9, [&linha](ContextoRegistro&) { return linha.licitacao; }},
            {2, CampoNumero("ELEMENTO", 2)},
            {8, [](ContextoRegistro&) { return QStringLiteral("00000000"); }},
        },
    };
}

// ---------------------------------------------------------------- EstornoRestos.txt

QString consultaEstornoRestos(TdmGeraArquivoTxt& dm)
{
    // Reversals are the period's commitments with negative VADEM on 3211 sheets; VALOR negates the
    // amount, so -250.00 is written as 250.00. NUMEST, DATAE and DTLIQ come from the reversed
    // commitment found through PKEMPA, and each is NULL when no row matches.
    return QStringLiteral("SELECT DISTINCT A.CODLO_ANT AS UNIDADE, "
                          "(SELECT D.NEMPG FROM DESPES D WHERE D.PKEMP = A.PKEMPA) AS NUMEST, "
                          "(SELECT D.DATAE FROM DESPES D WHERE D.PKEMP = A.PKEMPA) AS DATAE, "
                          "(SELECT D.DTLIQ FROM DESPES D WHERE D.PKEMP = A.PKEMPA) AS DTLIQ, "
                          "A.NEMPG, A.DATAE AS DATAEST, (A.VADEM*-1) AS VALOR, A.PRODU, A.DTLIQ AS DTLIQEST "
                          "FROM DESPES A "
                          "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                          "WHERE (A.VADEM < 0) AND (A.DATAE >= :DTINI AND A.DATAE <= :DTFIM) ")
        + dm.FiltroEmpresa(QStringLiteral("B")) + QStringLiteral(" AND (B.BALCO LIKE '3211%') ");
}

// There is no verifica, so reversals get no checks. The year and the 10-character number come from
// the reversed commitment's DATAE and NUMEST; the date comes from the reversal's own DATAEST.
const EscritorSagres kEstornoRestos = {
    .arquivo = {25, QStringLiteral("EstornoRestos.txt")},
    .consulta = consultaEstornoRestos,
    .chave = ChaveEmpenho,
    .layout = {
        {4, [](ContextoRegistro& r) { return QString::number(r.data("DATAE").year()); }},
        {10, [](ContextoRegistro& r) { return ZerosAEsquerdaCorta(r.texto("UNIDADE"), 10); }},
        {10, [](ContextoRegistro& r) { return CampoEmpenho(r, 10, "NUMEST"); }},
        {7, [](ContextoRegistro& r) { return CampoEmpenho(r, 7); }},
        {8, [](ContextoRegistro& r) { return DataDDMMAAAA(r.data("DATAEST")); }},
        {16, [](ContextoRegistro& r) { return CampoValor(ValorColuna(r, "VALOR")); }},
        {120, [](ContextoRegistro& r) {
             // The default is put in before NormalizaTexto, so it is normalized too.
             return NormalizaTexto(DescricaoOuPadrao(r.texto("PRODU"), 120, QStringLiteral("NAO INFORMADO")));
         }},
        {1, [](ContextoRegistro&) { return QStringLiteral("0"); }},
    },
};

} // namespace

void TdmGeraArquivoTxt::RestosInscritos(platform::ClientDataSet& cdsXML_Erros)
{
    // A fresh LinhaResto per call; the writer only borrows it.
    LinhaResto linha;
    ExecutaEscritor(*this, cdsXML_Erros, escritorRestosInscritos(linha));
}

void TdmGeraArquivoTxt::EstornoRestos(platform::ClientDataSet& cdsXML_Erros)
{
    ExecutaEscritor(*this, cdsXML_Erros, kEstornoRestos);
}
