/*
 * Database checks run before the court files are generated. Each verifica* check clears the
 * module's messages, then queries dm.conexao() with parameters taken from dm.camposValidacao,
 * dm.Mexer and the period literals dm.sDtIni and dm.sDtFim. It returns true to go on. On false it
 * leaves text for the screen: MsgErro for a stop, MsgPergunta for a question, FMsgAux for a
 * detail, and ComponenteFocus for the field to focus. Some checks also fill cdsErro, cdsCheques,
 * cdsRESTOS or cdsXMLConta and the report header cabecalho, for the screen to show as a list. The
 * checks that convert the entity code with toLongLong turn a non-number into 0, so they depend on
 * verificaCamposObrigatorios having passed first.
 */
#include "sagres/VerificacoesSagres.h"

#include <QRegularExpression>
#include <QSet>

#include <exception>

#include "platform/db.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uFormatacaoSagres.h"

namespace sagres {

namespace {

// CR separates lines within one message; CRLF separates its paragraphs.
const QChar CR(u'\r');
const QString CRLF = QStringLiteral("\r\n");

// Converts each part from UTF-8 and joins them with CR, so an empty part gives a blank line.
QString linhas(std::initializer_list<const char*> partes)
{
    QStringList l;
    for (const char* p : partes)
        l << QString::fromUtf8(p);
    return l.join(CR);
}

// 'dd.mm.yyyy' -> date.
QDate dataDoLiteral(const QString& literal)
{
    // The period literals are stored quoted. The quotes are stripped before parsing, and a
    // malformed literal gives an invalid QDate.
    QString t = literal;
    t.remove(QLatin1Char('\''));
    return QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
}

bool inteiro(const QString& texto, qint64* valor = nullptr)
{
    // One to nine digits with optional surrounding blanks, so every accepted value fits easily in
    // qint64. " 12 " passes and stores 12; "-5", "1.0", "" and a ten-digit number are refused.
    static const QRegularExpression re(QStringLiteral(R"(^\s*\d{1,9}\s*$)"));
    if (!re.match(texto).hasMatch())
        return false;
    if (valor)
        *valor = texto.trimmed().toLongLong();
    return true;
}

struct Consulta {
    platform::Query q;
    // The query is opened in the constructor and lives as long as the Consulta, so callers can
    // walk its rows and read them by name.
    Consulta(platform::Connection& c, const QString& sql, const QVariantMap& params) : q(c)
    {
        q.setSql(sql);
        for (auto it = params.begin(); it != params.end(); ++it)
            q.setParam(it.key(), it.value());
        q.open();
    }
};

QVariant umValor(platform::Connection& c, const QString& sql, const QVariantMap& params = {})
{
    Consulta k(c, sql, params);
    return k.q.eof() || k.q.value(0).isNull() ? QVariant() : k.q.value(0);
}

void defineCampos(platform::ClientDataSet& cds,
                  std::initializer_list<std::tuple<const char*, platform::FieldType, int>> campos)
{
    // Closing and recreating the dataset throws away any rows from an earlier call, so each check
    // starts with an empty list.
    cds.Close();
    cds.FieldDefs().clear();
    for (const auto& [nome, tipo, tamanho] : campos)
        cds.AddFieldDef(QString::fromLatin1(nome), tipo, tamanho);
    cds.CreateDataSet();
}

// Copies the query's rows into `cds` by field name.
void copiaLinhas(platform::Query& q, platform::ClientDataSet& cds)
{
    // Copying goes by position, not by name: query column i goes to field i, up to the smaller
    // count. So each query's column order must match the field definitions it fills. The dataset
    // ends on its first row.
    const QStringList campos = cds.FieldNames();
    for (; !q.eof(); q.next()) {
        cds.Append();
        for (int i = 0; i < campos.size() && i < q.fieldCount(); ++i)
            cds.Fields(i).setValue(q.value(i));
        cds.Post();
    }
    cds.First();
}

} // namespace

VerificacoesSagres::VerificacoesSagres(TdmGeraArquivoTxt& modulo) : dm(modulo)
{
    using platform::FieldType;
    // All four datasets are defined here, so each exists, empty, before any check has run.
    defineCampos(cdsErro, {{"EMPRESA", FieldType::Integer, 0}, {"TIPO", FieldType::String, 60},
                           {"CHAVE", FieldType::String, 30}, {"VALOR", FieldType::String, 30},
                           {"ERRO", FieldType::String, 250}, {"SOLUCAO", FieldType::String, 250}});
    defineCampos(cdsCheques, {{"CODLO", FieldType::String, 8}, {"ORDPG", FieldType::Integer, 0},
                              {"EMPRESA", FieldType::Integer, 0}, {"NEMPG", FieldType::Integer, 0},
                              {"NUMSUB", FieldType::Integer, 0}, {"EXTRACT", FieldType::Integer, 0},
                              {"COUNT", FieldType::Integer, 0}});
    defineCampos(cdsRESTOS, {{"EMPRESA", FieldType::Integer, 0}, {"NEMPG", FieldType::Integer, 0},
                             {"DATAE", FieldType::DateTime, 0}, {"VADEM", FieldType::Float, 0},
                             {"ANO_RESTO", FieldType::String, 4}});
    defineCampos(cdsXMLConta, {{"sagres", FieldType::String, 60}, {"conta", FieldType::String, 60},
                               {"contac", FieldType::String, 60}, {"banco", FieldType::String, 10},
                               {"agencia", FieldType::String, 10}, {"recur", FieldType::String, 60},
                               {"empresa", FieldType::String, 10}});
}

VerificacoesSagres::~VerificacoesSagres() = default;

CabecalhoRelatorio VerificacoesSagres::LeCabecalho() const
{
    CabecalhoRelatorio c;
    c.exercicio = QStringLiteral("Exercício: ") + dm.Mexer;
    // Only the first CADCLI row is read. An empty table leaves name, address and CGC blank, with
    // only the exercise line filled.
    Consulta k(dm.conexao(), QStringLiteral("SELECT CLNT1, ENDERE, CGC FROM CADCLI"), {});
    if (!k.q.eof()) {
        c.nome = k.q.asString(QStringLiteral("CLNT1")).trimmed();
        c.endereco = k.q.asString(QStringLiteral("ENDERE")).trimmed();
        c.cgc = k.q.asString(QStringLiteral("CGC")).trimmed();
    }
    return c;
}

// The conditions are tested in order and the first failure wins: a month chosen, a four-digit
// exercise, an entity filled in, a reference not starting with "==", and an entity that is a whole
// number. The exercise failure names no field to focus.
bool VerificacoesSagres::verificaCamposObrigatorios()
{
    try {
        dm.LimparMensagens();
        const TCamposValidacao& c = dm.camposValidacao;
        if (c.MesSagresIndex == -1) {
            dm.MsgErro = QString::fromUtf8("Escolha o Mês de Referência !");
            dm.ComponenteFocus = QStringLiteral("cboMesSAGRES");
            return false;
        }
        // The exercise goes into the period's date literals: four digits only.
        static const QRegularExpression ano(QStringLiteral(R"(^\d{4}$)"));
        if (!ano.match(dm.Mexer).hasMatch()) {
            dm.MsgErro = QString::fromUtf8("O Exercício (") + dm.Mexer + QString::fromUtf8(") não é Válido!");
            return false;
        }
        if (c.Empresa.isEmpty()) {
            dm.MsgErro = QString::fromUtf8("Entidade Contábil, Não Pode Ficar Vazio!");
            dm.ComponenteFocus = QStringLiteral("edEmpresa");
            return false;
        }
        if (c.MesSagres.startsWith(QLatin1String("=="))) {
            dm.MsgErro = QString::fromUtf8("Selecione uma Referência Válida!");
            dm.ComponenteFocus = QStringLiteral("cboMesSAGRES");
            return false;
        }
        // The entity code goes into the checks' queries: a whole number only.
        if (!inteiro(c.Empresa)) {
            dm.MsgErro = QString::fromUtf8("Código da Entidade inválido: informe um número inteiro.");
            dm.ComponenteFocus = QStringLiteral("edEmpresa");
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        dm.MsgErro = QString::fromUtf8(e.what());
        return false;
    }
}

bool VerificacoesSagres::verificaEntidadeEUnidade()
{
    dm.LimparMensagens();
    const TCamposValidacao& c = dm.camposValidacao;
    // The unit code names the files and filters the data, whatever the
    // entity's kind or the options: a whole number only.
    if (!inteiro(c.Unidade)) {
        dm.MsgErro = QString::fromUtf8("Código da Unidade Gestora inválido: informe um número inteiro.");
        dm.ComponenteFocus = QStringLiteral("edUnidade");
        return false;
    }
    qint64 empresa = 0;
    // The entity already passed verificaCamposObrigatorios, so this call only converts it. Had it
    // not passed, empresa would stay 0.
    inteiro(c.Empresa, &empresa);
    if (!umValor(dm.conexao(), QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA = :E"),
                 {{QStringLiteral("E"), empresa}}).isValid()) {
        dm.MsgErro = QString::fromUtf8("Entidade Contábil %1 não cadastrada!").arg(empresa);
        dm.ComponenteFocus = QStringLiteral("edEmpresa");
        return false;
    }
    return true;
}

bool VerificacoesSagres::verificaCompetencia13()
{
    dm.LimparMensagens();
    // Only reference "13" is checked. It needs a diary row with IE 33 or 34 dated the last day of
    // the exercise's December.
    if (dm.camposValidacao.MesSagres.left(2) != QLatin1String("13"))
        return true;
    const QVariant existe = umValor(dm.conexao(),
        QStringLiteral("SELECT FIRST 1 1 FROM CONDIA_TCE WHERE IE IN (33,34) AND DATAE = :DATA"),
        {{QStringLiteral("DATA"), QDate(dm.Mexer.toInt(), 12, 31)}});
    if (existe.isValid())
        return true;
    dm.MsgErro = QString::fromUtf8(
        "Efetue a Finalização do Diário antes de efetuar o envio da Referência 13 (Final Anual)!");
    return false;
}

// Shared by the two unit checks. It lists commitments in CALCULA_APAGAR(data) whose former unit
// code (CODLO_ANT) is missing from TABUNIDADE, into cdsErro. Unlike the verifica* checks, it
// returns true when something was found. The selected columns follow cdsErro's field order because
// copiaLinhas copies by position.
bool VerificacoesSagres::unidadesInexistentes(const QDate& data)
{
    Consulta k(dm.conexao(), QString::fromUtf8(
        "SELECT DISTINCT  D.EMPRESA,  CAST('EMPENHO' AS VARCHAR(60)) AS \"TIPO\",  "
        "CAST(P.NEMPG AS VARCHAR(30)) AS \"CHAVE\",  CAST(P.CODLO_ANT AS VARCHAR(30)) AS \"VALOR\",  "
        "CAST('CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL' AS VARCHAR(250)) AS \"ERRO\",  "
        "CAST('ALTERE O EMPENHO DE RESTOS A PAGAR INFORMANDO UMA UNIDADE EXISTENTE' AS VARCHAR(250)) AS \"SOLUCAO\" "
        "FROM CALCULA_APAGAR(:DATA) C INNER JOIN DESDIS D ON D.FICHA = C.FICHA "
        "INNER JOIN DESPES P ON P.PKEMP = C.PKEMP "
        "WHERE P.CODLO_ANT NOT IN(SELECT T.CODLO FROM TABUNIDADE T) ORDER BY 1, 2"),
        {{QStringLiteral("DATA"), data}});
    using platform::FieldType;
    defineCampos(cdsErro, {{"EMPRESA", FieldType::Integer, 0}, {"TIPO", FieldType::String, 60},
                           {"CHAVE", FieldType::String, 30}, {"VALOR", FieldType::String, 30},
                           {"ERRO", FieldType::String, 250}, {"SOLUCAO", FieldType::String, 250}});
    copiaLinhas(k.q, cdsErro);
    return !cdsErro.IsEmpty();
}

bool VerificacoesSagres::verificaUnidadeOrcamentaria()
{
    dm.LimparMensagens();
    // Runs as of the first day of the exercise. A problem sets both a stop text and a question,
    // and loads the header for the cdsErro report.
    if (!unidadesInexistentes(QDate(dm.Mexer.toInt(), 1, 1)))
        return true;
    cabecalho = LeCabecalho();
    dm.MsgErro = QString::fromUtf8("Foi Encontrado Problemas nas Unidades Orçamentárias de Restos a Pagar!");
    dm.MsgPergunta = QString::fromUtf8(
        "Foi Encontrado Problemas nos Códigos de Unidades Orçamentárias!, Deseja Interromper a Exportação?");
    return false;
}

bool VerificacoesSagres::verificaInconsistenciaUnidadeOrcamentaria()
{
    dm.LimparMensagens();
    // Same query from a fixed start date. When nothing is found, FMsgAux gets a success text
    // instead of staying empty.
    if (!unidadesInexistentes(QDate(2010, 1, 1))) {
        dm.FMsgAux = QString::fromUtf8("Nenhuma Inconsistência Referente as Unidades Orçamentárias Encontrada!");
        return true;
    }
    cabecalho = LeCabecalho();
    return false;
}

bool VerificacoesSagres::verificaTabelasVazias()
{
    dm.LimparMensagens();
    struct Tabela { const char* sql; const char* msg; };
    // Tested in the order listed, and the first table with no rows stops the run with its own
    // instructions. The "\r" in these texts breaks lines just as CR does elsewhere.
    static const Tabela tabelas[] = {
        {"SELECT COUNT(*) TOT FROM QUIVA_AGENTEPOLITICO",
         "Não foi Encontrado Nenhum Agente Político Cadastrado, Cadastre-os antes de Continuar!\r"
         "Acesse o Menu \"Cadastros Auxiliares\" > \"Cadastro de Agentes Políticos\""},
        {"SELECT COUNT(*) TOT FROM QUIVA_ORDENADOR",
         "Não foi Encontrado Nenhum Ordenador de Despesa Cadastrado, Cadastre-os antes de Continuar!\r"
         "Acesse o Menu \"Cadastros Auxiliares\" > \"Cadastro de Ordenadores de Despesas\""},
        {"SELECT COUNT(*) TOT FROM QUIVA_GESTOR",
         "Não foi Encontrado Nenhum Gestor Cadastrado, Cadastre-os antes de Continuar!\r"
         "Acesse o Menu \"Cadastros Auxiliares\" > \"Cadastro de Gestores\""},
    };
    for (const Tabela& t : tabelas) {
        // A NULL or missing count becomes 0 and is treated as an empty table.
        if (umValor(dm.conexao(), QString::fromLatin1(t.sql)).toLongLong() == 0) {
            dm.MsgErro = QString::fromUtf8(t.msg);
            return false;
        }
    }
    return true;
}

bool VerificacoesSagres::verificaOrdemPagamento()
{
    dm.LimparMensagens();
    // Payments of the entity within the period marked COMP = 'S' that have no apportionment row:
    // the LEFT JOIN leaves ID NULL for them. Only the first such payment is named in FMsgAux.
    Consulta k(dm.conexao(), QStringLiteral(
        "SELECT ORDPAG.ORDPG,ORDPAG.ORDPGSEQ,ORDPAG.EMPRESA FROM ORDPAG LEFT JOIN RATEIO_PAGAMENTO RP "
        "ON RP.ORDPG=ORDPAG.ORDPG  WHERE    ID IS NULL  AND ORDPAG.COMP='S' AND ORDPAG.EMPRESA = :E "
        "AND ORDPAG.DTPAG>=:I AND ORDPAG.DTPAG<=:F"),
        {{QStringLiteral("E"), dm.camposValidacao.Empresa.trimmed().toLongLong()},
         {QStringLiteral("I"), dataDoLiteral(dm.sDtIni)},
         {QStringLiteral("F"), dataDoLiteral(dm.sDtFim)}});
    if (k.q.eof())
        return true;
    dm.MsgErro = linhas({"Foram encontrados alguns pagamentos sem especificação do empenho!",
                         "Entre no módulo contas, no menu \"Conta Corrente\" - \"Ordem de pagamento\" - "
                         "\"Efetuar Rateio dos cheques p/ empenhos\"!"});
    dm.FMsgAux = QString::fromUtf8("Se o Rateio já foi efetuado. Então verifique um possível problema com a "
                                   "ORDEM DE PAGAMENTO N.")
        + k.q.asString(QStringLiteral("ORDPGSEQ")) + QStringLiteral(" ENTIDADE:")
        + k.q.asString(QStringLiteral("EMPRESA")) + QStringLiteral("!");
    return false;
}

bool VerificacoesSagres::verificaRateioPagamento()
{
    dm.LimparMensagens();
    // Commitments whose apportioned total in the period differs, at two decimals, from what DESSUB
    // paid in the same period. Item '99999' is left out. If a commitment has no DESSUB payment,
    // its sum is NULL, the comparison is unknown, and the commitment is not listed. Only the first
    // commitment found is named.
    Consulta k(dm.conexao(), QStringLiteral(
        "SELECT B.PKEMP,b.nempg,SUM(B.VALOR) RATEIO,(SELECT SUM(A.VAPAG) FROM DESSUB A WHERE A.DTPAG>=:I AND "
        "A.DTPAG<=:F AND A.PKEMP=B.PKEMP) DESSUB,SUM(B.VALOR) -(SELECT SUM(A.VAPAG) "
        "FROM DESSUB A WHERE A.PKEMP=B.PKEMP AND   A.DTPAG>=:I AND A.DTPAG<=:F ) Dif "
        "FROM RATEIO_PAGAMENTO B WHERE  B.DTLAN>=:I AND B.DTLAN<=:F AND ITEM <> '99999' GROUP BY 1,2 "
        "HAVING CAST(SUM(B.VALOR) AS NUMERIC(14,2)) <>CAST((SELECT SUM(A.VAPAG) FROM DESSUB A WHERE "
        "A.PKEMP=B.PKEMP AND A.DTPAG>=:I AND A.DTPAG<=:F ) AS  NUMERIC(14,2)) "),
        {{QStringLiteral("I"), dataDoLiteral(dm.sDtIni)}, {QStringLiteral("F"), dataDoLiteral(dm.sDtFim)}});
    if (k.q.eof())
        return true;
    dm.MsgErro = linhas({"Foram encontrados alguns Empenhos com problemas no rateio de pagamento!",
                         "Entre no módulo contas, no menu \"Conta Corrente\" - \"Ordem de pagamento\" - "
                         "\"Efetuar Rateio dos cheques p/ empenhos\"!"});
    dm.FMsgAux = QString::fromUtf8("Se o Rateio já foi efetuado. Então verifique um possível problema com o "
                                   "empenho N. ")
        + k.q.asString(QStringLiteral("NEMPG")) + QStringLiteral("!");
    return false;
}

bool VerificacoesSagres::verificaTipoEntidade()
{
    dm.LimparMensagens();
    // The type is kept in dm.TIPOENTIDADE for later use when the check passes. A NULL or blank
    // type fails.
    dm.TIPOENTIDADE = umValor(dm.conexao(), QStringLiteral("SELECT TIPO FROM TABEMPRESA WHERE EMPRESA = :E"),
                              {{QStringLiteral("E"), dm.camposValidacao.Empresa.trimmed().toLongLong()}})
                          .toString()
                          .trimmed();
    if (!dm.TIPOENTIDADE.isEmpty())
        return true;
    dm.MsgErro = linhas({"Tipo da Entidade Não Definido!",
                         "Entre no módulo contas, no menu \"Cadastro Auxiliares\" - \"Entidades Contábeis\" - "
                         "\"TIPO DE ENTIDADE\""});
    return false;
}

bool VerificacoesSagres::verificaPagtoChequeConta()
{
    dm.LimparMensagens();
    if (!dm.MontaFiltroEmpresa())
        return false;   // MsgErro names the refused code; no question
    // Groups apportionment rows by unit, order, entity, commitment, sub-entry and year. Any group
    // with more than one row is a payment spread over several cheques or accounts. The seven
    // columns land in cdsCheques by position, so the two unnamed expressions fill EXTRACT and
    // COUNT.
    Consulta k(dm.conexao(), QStringLiteral(
        "SELECT C.CODLO, A.ORDPG, A.EMPRESA, A.NEMPG, A.NUMSUB, EXTRACT(YEAR FROM A.DTLAN), COUNT(*)  "
        "FROM RATEIO_PAGAMENTO A         INNER JOIN DESPES B ON B.PKEMP = A.PKEMP         "
        "INNER JOIN DESFOR D ON D.CODIF = B.CODIF         INNER JOIN DESDIS C ON C.FICHA = B.FICHA         "
        "INNER JOIN DESCON E ON E.CONTA = A.CONTA         "
        "INNER JOIN VINCODIGO G ON B.VINGRUPO = G.VINGRUPO AND B.VINCODIGO = G.VINCODIGO  "
        "WHERE      (A.DTLAN >= :I AND A.DTLAN <= :F)  AND (B.VADEM > 0)  AND (A.CHEQN <> 'DESCONTO') ")
        + dm.FiltroEmpresa(QStringLiteral("A"))
        + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6  HAVING COUNT(*) > 1"),
        {{QStringLiteral("I"), dataDoLiteral(dm.sDtIni)}, {QStringLiteral("F"), dataDoLiteral(dm.sDtFim)}});
    using platform::FieldType;
    defineCampos(cdsCheques, {{"CODLO", FieldType::String, 8}, {"ORDPG", FieldType::Integer, 0},
                              {"EMPRESA", FieldType::Integer, 0}, {"NEMPG", FieldType::Integer, 0},
                              {"NUMSUB", FieldType::Integer, 0}, {"EXTRACT", FieldType::Integer, 0},
                              {"COUNT", FieldType::Integer, 0}});
    copiaLinhas(k.q, cdsCheques);
    if (cdsCheques.IsEmpty())
        return true;
    dm.MsgErro = linhas({"Reveja os pagamentos efetuado com vários cheque ou várias ",
                         "contas numa mesma ordem de pagamento. Faça uma parcela para ",
                         "cada cheque e/ou conta individualmente.", "",
                         "A seguir será demostrado um relatório com as Ordens de pagamentos que ",
                         "estão nessa situação"});
    dm.MsgPergunta = QString::fromUtf8("Deseja interromper a exportação dos Arquivos ?");
    return false;
}

bool VerificacoesSagres::verificaLancamentosDiario()
{
    dm.LimparMensagens();
    // Counts the opening and monthly entries (IE 1 to 4) in the period. When there are none, only
    // MsgPergunta is set, with no stop text.
    const qint64 total = umValor(dm.conexao(), QStringLiteral(
        "SELECT COUNT(*) AS TOT FROM CONDIA_TCE P WHERE (P.IE IN (1,2,3,4)) AND (P.DATAE >= :I AND P.DATAE <= :F)"),
        {{QStringLiteral("I"), dataDoLiteral(dm.sDtIni)}, {QStringLiteral("F"), dataDoLiteral(dm.sDtFim)}})
                             .toLongLong();
    if (total != 0)
        return true;
    dm.MsgPergunta = QString::fromUtf8("Não Encontrados os lançamentos iniciais/mensais do Diário,") + CRLF
        + QString::fromUtf8("é Importante efetuar os lançamentos iniciais/mensais antes de gerar os Arquivos!")
        + CRLF + CRLF + QString::fromUtf8("Mesmo assim Deseja Continuar ?");
    return false;
}

bool VerificacoesSagres::verificaDataFinal()
{
    dm.LimparMensagens();
    // Only months are compared: the check passes when the latest routine entry (IE 4 to 31) falls
    // in a month at or after the month of the period end. With the period ending in month 5 and
    // the last entry in month 4, the question is asked. An empty diary gives an invalid date and
    // asks too. Years are not compared.
    const QDate x = dataDoLiteral(dm.sDtFim);
    const QVariant ultima = umValor(dm.conexao(),
        QStringLiteral("SELECT MAX(DATAE) AS \"DATA\" FROM CONDIA_TCE WHERE IE > 3 AND IE < 32"));
    const QDate data = ultima.toDate();
    if (data.isValid() && data.month() >= x.month())
        return true;
    dm.MsgPergunta = linhas({"A data final informada para geração dos arquivos é maior que a ultima data encontrada nos",
                             "lançamentos do Diário [ZUNK], esses arquivos só poderão ser gerados no período informado após",
                             "efetuar os lançamentos de rotina para o mesmo período!"})
        + CRLF + CRLF + QString::fromUtf8("Mesmo assim Deseja Continuar ?");
    return false;
}

bool VerificacoesSagres::verificaRelacionamentoEntidades()
{
    dm.LimparMensagens();
    // Counts every entity without a SAGRES code (NULL or 0), not just the chosen one.
    const qint64 qtd = umValor(dm.conexao(), QStringLiteral(
        "SELECT COUNT(*) AS QTD FROM TABEMPRESA WHERE (TABEMPRESA.CODAUDESP IS NULL) or (TABEMPRESA.CODAUDESP = 0)"))
                           .toLongLong();
    if (qtd == 0)
        return true;
    dm.MsgErro = linhas({"Existem Entidades sem o Relacionamento com os Códigos do SAGRES ",
                         "Para Corrigir Acesse o Menu \"Relacionamento das Tabelas\" item \"Relacionamento das "
                         "Entidades Contábeis (ZUNK - SAGRES)\""});
    return false;
}

// Terms without a unit that start or end in the reference month: the
// orderer and manager files report exactly those terms (by the month alone)
// and leave out one whose unit is empty.
bool VerificacoesSagres::termosSemUnidade()
{
    // Returns true at the first table with such a term, and false only when both counts are zero.
    // The match is on the month number alone, so a term from any year counts.
    for (const char* tabela : {"QUIVA_ORDENADOR", "QUIVA_GESTOR"}) {
        const qint64 semUnidade = umValor(dm.conexao(), QStringLiteral(
            "SELECT COUNT(*) TOT FROM %1 O INNER JOIN QUIVA_AGENTEPOLITICO A ON O.CODIGO_AG = A.CODIGO "
            "WHERE ((EXTRACT (MONTH FROM O.DTINI) = :MES) OR (EXTRACT (MONTH FROM O.DTFIM) = :MES)) "
            "AND ((O.UNIDADE IS NULL) OR (O.UNIDADE = ''))").arg(QLatin1String(tabela)),
            {{QStringLiteral("MES"), dataDoLiteral(dm.sDtIni).month()}})
                                      .toLongLong();
        if (semUnidade != 0)
            return true;
    }
    return false;
}

bool VerificacoesSagres::verificaOrdenadores()
{
    dm.LimparMensagens();
    if (termosSemUnidade()) {
        dm.MsgErro = linhas({"Existem Ordenadores e ou Gestores Com Preenchimento Incorreto!",
                             "as colunas \"COD\" e \"UNIDADE\" devem ficar preenchidas, verifique",
                             "Para Corrigir Acesse o Menu \"Cadastros Auxiliares\" itens:",
                             "     \"Cadastro de Ordenadores de Despesas (por Unidade Orçamentária)\"",
                             "     \"Cadastro de Gestores (por Unidade Orçamentária)\""});
        return false;
    }
    // The terms covering a commitment's date, read as the commitment file
    // reads them: a term without an end date is still running. Two of them
    // in a unit would stop that file.
    Consulta k(dm.conexao(), QStringLiteral(
        "SELECT DISTINCT   B.EMPRESA,   B.CODLO AS UNIDADE FROM   DESPES A   INNER JOIN DESDIS B     "
        "ON B.FICHA      = A.FICHA WHERE       (A.VADEM > 0)   AND (B.EXTRA = 'N')   "
        "AND (A.DATAE >= :I AND A.DATAE <= :F) ")
        + dm.FiltroEmpresa(QStringLiteral("B"), QStringLiteral("B.EMPRESA"))
        + QStringLiteral("  AND (SELECT COUNT(*)              FROM QUIVA_ORDENADOR Z              "
                         "INNER JOIN QUIVA_AGENTEPOLITICO X ON Z.CODIGO_AG = X.CODIGO                 WHERE "
                         "                    (A.DATAE >= Z.DTINI)                 "
                         "AND (A.DATAE <= Z.DTFIM OR Z.DTFIM IS NULL) "
                         "                AND (Z.UNIDADE = B.CODLO)) > 1"),
        {{QStringLiteral("I"), dataDoLiteral(dm.sDtIni)}, {QStringLiteral("F"), dataDoLiteral(dm.sDtFim)}});
    if (k.q.eof())
        return true;
    // Builds a list such as "[12] [15] ", one bracket per row returned.
    QString lista;
    for (; !k.q.eof(); k.q.next())
        lista += QLatin1Char('[') + k.q.asString(QStringLiteral("UNIDADE")).trimmed() + QStringLiteral("] ");
    dm.MsgErro = QString::fromUtf8("Existem mais de um Ordenador de Despesa para a(s) Unidade(s) listadas abaixo:")
        + CRLF + CRLF + lista + CRLF + CRLF
        + QString::fromUtf8("Corrija nesse módulo em \"Cadastro\" >\"Ordenadores por Unidade Orçamentária\"")
        + CRLF + CRLF + QString::fromUtf8("Operação será cancelada!");
    return false;
}

bool VerificacoesSagres::verificaRestos()
{
    dm.LimparMensagens();
    // Remainders (BALCO starting with 3211) whose commitment year equals CADCLI's exercise. They
    // are not limited to the entity or the period. The rows go to cdsRESTOS by position for the
    // report.
    Consulta k(dm.conexao(), QStringLiteral(
        "SELECT D.EMPRESA, A.NEMPG, A.DATAE, A.VADEM, A.ANO_RESTO FROM DESPES A INNER JOIN DESDIS D "
        "ON D.FICHA = A.FICHA WHERE D.BALCO LIKE '3211%' AND EXTRACT(YEAR FROM A.DATAE) = (SELECT MEXER FROM CADCLI) "
        "AND A.VADEM > 0 ORDER BY D.EMPRESA, A.NEMPG"), {});
    using platform::FieldType;
    defineCampos(cdsRESTOS, {{"EMPRESA", FieldType::Integer, 0}, {"NEMPG", FieldType::Integer, 0},
                             {"DATAE", FieldType::DateTime, 0}, {"VADEM", FieldType::Float, 0},
                             {"ANO_RESTO", FieldType::String, 4}});
    copiaLinhas(k.q, cdsRESTOS);
    if (cdsRESTOS.IsEmpty())
        return true;
    dm.MsgErro = linhas({"Existem Restos à Pagar com Data do Empenho Dentro do Exercício Atual!",
                         "Será Necessário Corrigir Essas Informações Antes de Continuar", "",
                         "Será Exibido a Seguir uma Lista com Todos Esses Empenhos Relacionados",
                         "Não é Recomendado Continuar Sem Corrigir Esse Problema!"});
    dm.MsgPergunta = QString::fromUtf8(
        "Foi Encontrado Problemas nos Restos à Pagar!, Deseja Interromper a Exportação?");
    cabecalho = LeCabecalho();
    return false;
}

bool VerificacoesSagres::confronta(double contas, double diario, const QString& titulo, const QString& tracos,
                                   const QString& primeiraLinha, const QString& segundaLinha)
{
    const double a = Arredonda(contas, 2);
    const double b = Arredonda(diario, 2);
    // Both sides are compared in whole cents after Arredonda(…, 2): 1234.56 against 1234.50 gives
    // 123456 against 123450, a mismatch, and the message shows both values in "#,##0.00".
    if (qRound64(a * 100) == qRound64(b * 100))
        return true;
    dm.MsgErro = primeiraLinha + CR + segundaLinha + CR + CR + titulo + CR
        + QString::fromUtf8("MÓDULO CONTAS           = ") + platform::FormatFloat(QStringLiteral("#,##0.00"), a) + CR
        + QString::fromUtf8("MÓDULO DIÁRIO-PCASP = ") + platform::FormatFloat(QStringLiteral("#,##0.00"), b) + CR
        + tracos;
    return false;
}

bool VerificacoesSagres::CONFRONTA_RECEITA_CONTAS_CONDIA_TCE()
{
    // A NULL sum on either side becomes 0.0 through the invalid QVariant. Receipts are for
    // non-extra fichas of the entity. The diary side is credits minus debits on 6212/6213, leaving
    // out IE 32 to 34, with UG equal to the entity.
    const QVariantMap p{{QStringLiteral("I"), dataDoLiteral(dm.sDtIni)},
                        {QStringLiteral("F"), dataDoLiteral(dm.sDtFim)},
                        {QStringLiteral("E"), dm.camposValidacao.Empresa.trimmed().toLongLong()}};
    const double contas = umValor(dm.conexao(), QStringLiteral(
        "SELECT CAST(SUM(VAREC) AS NUMERIC(14,2)) TOTAL FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA=RECEIT.FICHA "
        "WHERE RECEIT.DTLAN>=:I AND RECEIT.DTLAN<=:F AND EXTRA='N' AND RECDIS.EMPRESA = :E"), p).toDouble();
    const double diario = umValor(dm.conexao(), QStringLiteral(
        "SELECT CAST(SUM(CREDI)-SUM(DEBIT) AS NUMERIC(14,2)) TOTAL FROM CONDIA_TCE WHERE DATAE>=:I AND DATAE<=:F "
        "AND ((BALCO LIKE '6212%') OR (BALCO LIKE '6213%'))AND IE NOT IN ('32','33','34') AND UG = :E"), p).toDouble();
    return confronta(contas, diario,
                     QString::fromUtf8("----------------TOTAL ORÇAMENTÁRIO DE RECEITAS---------------"),
                     QStringLiteral("-------------------------------------------------------------"),
                     QString::fromUtf8("Receitas orçamentárias lançadas no periodo não estão atualizadas no diário Razão."),
                     QString::fromUtf8("Efetue novamente no diário razão os lançamentos de rotina do periodo! "));
}

bool VerificacoesSagres::CONFRONTA_DESPESA_CONTAS_CONDIA_TCE()
{
    const QVariantMap p{{QStringLiteral("I"), dataDoLiteral(dm.sDtIni)},
                        {QStringLiteral("F"), dataDoLiteral(dm.sDtFim)},
                        {QStringLiteral("E"), dm.camposValidacao.Empresa.trimmed().toLongLong()}};
    // Commitments with non-zero VADEM on non-extra fichas of the entity, set against debits minus
    // credits on 52292 in the diary, with the same IE exclusions.
    const double contas = umValor(dm.conexao(), QStringLiteral(
        "SELECT SUM(DESPES.VADEM)TOTAL FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA WHERE "
        "DESPES.DATAE>=:I AND DESPES.DATAE<=:F AND EXTRA='N'  AND VADEM<>0 AND DESDIS.EMPRESA = :E"), p).toDouble();
    const double diario = umValor(dm.conexao(), QStringLiteral(
        "SELECT SUM(DEBIT)-SUM(CREDI) TOTAL FROM CONDIA_TCE WHERE DATAE>=:I AND DATAE<=:F AND BALCO LIKE '52292%' "
        "AND IE NOT IN ('32','33','34') AND UG = :E"), p).toDouble();
    return confronta(contas, diario,
                     QString::fromUtf8("-------------TOTAL ORÇAMENTÁRIO DE DESPESAS EMPENHADAS-----------"),
                     QStringLiteral("-----------------------------------------------------------------"),
                     QString::fromUtf8("Despesas orçamentárias (OR,GL,ES,AD) lançadas no periodo não estão atualizadas "
                                       "no diário Razão. "),
                     QString::fromUtf8("Efetue novamente no diário razão os lançamentos de rotina do periodo!"));
}

bool VerificacoesSagres::verificaBalancete()
{
    dm.LimparMensagens();
    qint64 unidade = 0;
    // Without a numeric unit code there is nothing to look up, so the check passes.
    if (!inteiro(dm.camposValidacao.Unidade, &unidade))
        return true;   // no entity carries a code that is not a number
    QStringList faltando;
    Consulta k(dm.conexao(), QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = :U order by 1"),
               {{QStringLiteral("U"), unidade}});
    // In the quoted 'dd.mm.yyyy' literal, position 0 holds the quote, so characters 4 and 5 are
    // the month digits.
    const QString mes = dm.sDtIni.mid(4, 2);
    // Every entity sharing the unit's CODAUDESP is checked. A missing monthly trial balance counts
    // only when that entity has routine entries (IE > 3). For example, with entities 3 and 7
    // sharing the code, where only 7 has entries and neither has a trial balance, the message
    // lists "(7)".
    for (; !k.q.eof(); k.q.next()) {
        const qint64 empresa = k.q.asInt64(QStringLiteral("EMPRESA"));
        const qint64 balancete = umValor(dm.conexao(),
            QStringLiteral("SELECT COUNT(*) AS TOT FROm CONPLA_TCE_MES WHERE CONPLA_TCE_MES.MES = :MES AND "
                           "CONPLA_TCE_MES.UG = :UG"),
            {{QStringLiteral("MES"), mes}, {QStringLiteral("UG"), empresa}}).toLongLong();
        if (balancete != 0)
            continue;
        const qint64 rotina = umValor(dm.conexao(),
            QStringLiteral("SELECT COUNT(*) AS TOT FROm CONDIA_TCE WHERE IE > 3 AND UG = :UG"),
            {{QStringLiteral("UG"), empresa}}).toLongLong();
        if (rotina > 0)
            faltando << QString::number(empresa);
    }
    if (faltando.isEmpty())
        return true;
    dm.MsgErro = QString::fromUtf8("Não foi encontrado o Balancete Mensal para a(s) entidade(s): ") + CR
        + QLatin1Char('(') + faltando.join(QStringLiteral(", ")) + QLatin1Char(')') + CR + CR
        + QString::fromUtf8("Recalcule os Balancetes no Diário antes de Gerar o Arquivos para o SAGRES");
    return false;
}

bool VerificacoesSagres::verificaContas()
{
    dm.LimparMensagens();
    using platform::FieldType;
    defineCampos(cdsXMLConta, {{"sagres", FieldType::String, 60}, {"conta", FieldType::String, 60},
                               {"contac", FieldType::String, 60}, {"banco", FieldType::String, 10},
                               {"agencia", FieldType::String, 10}, {"recur", FieldType::String, 60},
                               {"empresa", FieldType::String, 10}});
    Consulta k(dm.conexao(), QStringLiteral(
        "SELECT  DESCON.CONTA, DESCON.BANCO, DESCON.AGENCIA, DESCON.RECUR,  DESCON.BALCO_TCE, DESCON.EMPRESA, "
        "DESCON.CONTAC, DESCON.CLASSPI,  TABEMPRESA.CODAUDESP FROM DESCON INNER JOIN TABEMPRESA ON "
        "TABEMPRESA.EMPRESA = DESCON.EMPRESA WHERE DESCON.BALCO_TCE NOT LIKE '111110100%' ")
        + dm.FiltroEmpresa(QStringLiteral("DESCON")), {});
    // Every account is appended. A key seen a second time goes into repetidas, which ends up
    // holding each duplicated key once.
    QSet<QString> vistas, repetidas;
    for (; !k.q.eof(); k.q.next()) {
        // Accounts whose BALCO_TCE starts with 111110100 are left out. Duplicates are detected on
        // the key that these two helpers build from CONTA, not on the raw text.
        const QString chave = NumeroSemPontos(NumeroComDigito(k.q.asString(QStringLiteral("CONTA"))), 12);
        if (vistas.contains(chave))
            repetidas.insert(chave);
        vistas.insert(chave);
        cdsXMLConta.Append();
        cdsXMLConta.FieldByName(QStringLiteral("sagres")).setValue(chave);
        cdsXMLConta.FieldByName(QStringLiteral("conta")).setValue(k.q.asString(QStringLiteral("CONTA")).trimmed());
        cdsXMLConta.FieldByName(QStringLiteral("contac")).setValue(k.q.asString(QStringLiteral("CONTAC")).trimmed());
        cdsXMLConta.FieldByName(QStringLiteral("banco")).setValue(k.q.asString(QStringLiteral("BANCO")).trimmed());
        cdsXMLConta.FieldByName(QStringLiteral("agencia")).setValue(k.q.asString(QStringLiteral("AGENCIA")).trimmed());
        cdsXMLConta.FieldByName(QStringLiteral("recur")).setValue(k.q.asString(QStringLiteral("RECUR")).trimmed());
        cdsXMLConta.FieldByName(QStringLiteral("empresa")).setValue(k.q.asString(QStringLiteral("EMPRESA")).trimmed());
        cdsXMLConta.Post();
    }
    if (repetidas.isEmpty())
        return true;
    // Sorting by the key keeps the duplicates side by side in the report. The filter leaves only
    // rows whose key is in repetidas, so each key shown has at least two rows.
    cdsXMLConta.setIndexFieldNames(QStringLiteral("sagres"));
    cdsXMLConta.setFilter([repetidas](platform::ClientDataSet& ds) {
        return repetidas.contains(ds.FieldByName(QStringLiteral("sagres")).AsString());
    });
    cdsXMLConta.setFiltered(true);
    cdsXMLConta.First();
    if (cdsXMLConta.IsEmpty())
        return true;
    dm.MsgErro = linhas({"Foram encontradas contas bancárias em duplicidade. É de extrema importância eliminar essas "
                         "duplicidades. ",
                         "Para tanto será necessário alterar uma ou mais contas para que assim possam ficar "
                         "diferentes entre si.", "",
                         "A seguir, será demonstrado um relatório com as contas bancárias que estão nessa situação"});
    dm.MsgPergunta = QString::fromUtf8("Deseja interromper a exportação dos Arquivos ?");
    // The header for the duplicate-account report that the screen shows after the messages.
    cabecalho = LeCabecalho();
    return false;
}

} // namespace sagres
