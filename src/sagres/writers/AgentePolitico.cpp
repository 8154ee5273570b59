// Files 36 to 39 of the monthly set: the political agents registered in the
// month ("AgentePolitico.txt"), the payment orderers ("Ordenador.txt") and
// budget-unit managers ("Gestor.txt") whose term starts or ends in the
// month, and the technicians responsible for the data
// ("TecnicoResponsavel.txt").

#include "platform/text.h"
#include "sagres/ArquivoSagres.h"
#include "sagres/ValidaCPF.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uFormatacaoSagres.h"

using namespace sagres;

namespace {

// The reference month as the two digits of sDtIni ('01.03.2024' -> 03).
QString mesReferencia(const TdmGeraArquivoTxt& dm)
{
    // Every caller reads the reference month through this one function. semCadastro compares the
    // result with "01", and the SQL of this file puts it straight into its month conditions.
    return dm.sDtIni.mid(4, 2);
}

QString cpf(ContextoRegistro& r)
{
    // The CPF is reduced to its digits first and then given to NumeroSemPontos with width 11. The
    // agent, orderer, manager and technician records all use this same form of the field.
    return NumeroSemPontos(SomenteDigitos(r.texto("CPF")), 11);
}

QString texto(ContextoRegistro& r, const char* coluna)
{
    // Used for the free-text columns: names, issuing body, city, state and address parts.
    return NormalizaTexto(r.texto(coluna));
}

// An e-mail address is sent as stored, trimmed (NormalizaTexto would
// upper-case it and drop its hyphens and underscores).
QString email(ContextoRegistro& r)
{
    return platform::trimWin(r.texto("EMAIL"));
}

// The checks of a registration file: each failing check logs its text under
// the person's CPF; only the first of a person reaches the log.
struct Verificacao {
    // Returns true when the record fails the check; `erro` is the message logged in that case.
    bool (*falha)(ContextoRegistro&);
    const char* erro;
};

// Each failing check leads to its own r.Erro call. All of them carry the same kind and solution
// text, and the raw CPF column is the identifier.
void verificaCadastro(ContextoRegistro& r, const char* tipo, const char* solucao,
                      std::initializer_list<Verificacao> verificacoes)
{
    // Checks run in list order. A row that fails three checks makes three Erro calls, in that
    // order.
    for (const Verificacao& v : verificacoes)
        if (v.falha(r))
            r.Erro(QString::fromUtf8(tipo), r.texto("CPF"), QString::fromUtf8(v.erro), QString::fromUtf8(solucao));
}

bool cpfInvalido(ContextoRegistro& r)
{
    // Validation gets the stored CPF, only trimmed. It does not get the digits-only form that
    // cpf() writes to the record.
    return !CpfValido(platform::trimWin(r.texto("CPF")));
}

// An empty month: in January the court must know that nobody is registered
// (error and status "3"); other months simply have no new rows (status "1").
std::function<void(ArquivoSagres&)> semCadastro(const char* tipo, const char* erro, const char* solucao)
{
    // The lambda captures the three pointers by value. Callers pass literals or namespace
    // constants, which outlive the writer.
    return [=](ArquivoSagres& arquivo) {
        if (mesReferencia(arquivo.dm()) == QLatin1String("01")) {
            // kIdVazio is the identifier because no row exists to name the error.
            arquivo.Erro(QString::fromUtf8(tipo), sagres::kIdVazio, QString::fromUtf8(erro), QString::fromUtf8(solucao));
            arquivo.dm().STATUS_TXT = QStringLiteral("3");
        } else {
            arquivo.dm().STATUS_TXT = QStringLiteral("1");
        }
    };
}

// ---------------------------------------------------------------- AgentePolitico.txt

const char* const kTipoAgente = "AGENTE POLITICO";
// The empty-month error and every row check share this solution text.
const char* const kSolucaoAgente = "INFORME NESSE MODULO CADASTRO AUXILIARES MENU AGENTES POLITICOS";

// Selects agents whose DATA month equals the reference month and who are linked to a manager term
// of a unit whose entity passes FiltroEmpresa on alias D. DISTINCT turns an agent with several
// manager terms into one row. Only the month is compared, so a March run matches March of any
// year.
QString consultaAgentes(TdmGeraArquivoTxt& dm)
{
    return QStringLiteral(
               "SELECT DISTINCT A.CODIGO, A.CPF, A.RG, A.ORGAO, A.NOME, A.MUNICIPIO, A.UF, A.EMAIL, A.TIPO, A.DATA "
               "FROM QUIVA_AGENTEPOLITICO A "
               "INNER JOIN QUIVA_GESTOR B ON B.CODIGO_AG = A.CODIGO "
               "INNER JOIN DESDIS C ON C.CODLO = B.UNIDADE "
               "INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA "
               "WHERE ((EXTRACT(MONTH FROM A.DATA)) = ")
        + mesReferencia(dm) + QStringLiteral(") ") + dm.FiltroEmpresa(QStringLiteral("D"));
}

void verificaAgente(ContextoRegistro& r)
{
    verificaCadastro(r, kTipoAgente, kSolucaoAgente, {
        {[](ContextoRegistro& c) { return platform::blankWin(c.texto("TIPO")); }, "TIPO INVÁLIDO OU NÃO INFORMADO"},
        {[](ContextoRegistro& c) { return platform::blankWin(c.texto("EMAIL")); }, "EMAIL NO CADASTRO INVALIDA"},
        {cpfInvalido, "CPF AGENTE POLITICO INVALIDO"},
        {[](ContextoRegistro& c) { return platform::blankWin(c.texto("RG")); }, "RG NO CADASTRO INVALIDA"},
        {[](ContextoRegistro& c) { return platform::blankWin(c.texto("ORGAO")); }, "ORGAO EXPEDITOR NO CADASTRO INVALIDA"},
    });
}

// Record of 205 characters: CPF 11, RG 11, issuing body 10, name 60, city 60, state 2, e-mail 50,
// type 1. TIPO is written as stored, without normalising.
const EscritorSagres kAgentePolitico = {
    .arquivo = {36, QStringLiteral("AgentePolitico.txt")},
    .consulta = consultaAgentes,
    .semLinhas = semCadastro(kTipoAgente, "NENHUM AGENTE POLITICO CADASTRADO OU DATA NÃO INFORMADA!",
                             kSolucaoAgente),
    .verifica = verificaAgente,
    .layout = {
        {11, cpf},
        {11, [](ContextoRegistro& r) { return NumeroSemPontos(r.texto("RG"), 11); }},
        {10, [](ContextoRegistro& r) { return texto(r, "ORGAO"); }},
        {60, [](ContextoRegistro& r) { return texto(r, "NOME"); }},
        {60, [](ContextoRegistro& r) { return texto(r, "MUNICIPIO"); }},
        {2, [](ContextoRegistro& r) { return texto(r, "UF"); }},
        {50, email},
        {1, [](ContextoRegistro& r) { return r.texto("TIPO"); }},
    },
};

// ---------------------------------------------------------------- Ordenador.txt, Gestor.txt

// The orderer and manager files share one query over their term table:
// terms starting (type "1") or ending (type "2") in the month, of the units
// that have allocations, commitments of the year or carried-over
// commitments still payable, of the chosen entities.
struct Mandato {
    const char* tabela;     // "QUIVA_ORDENADOR O"
    const char* alias;      // "O"
    const char* colunas;    // the select list before TIPO
    const char* juncaoUnidade;   // how the first branch joins the term table
    const char* juncaoDespesa;   // how branches 2 and 3 join it
};

// The orderer joins all three branches on its own unit. The manager joins the commitment branches
// through P.CODLO_ANT instead.
const Mandato kOrdenador = {"QUIVA_ORDENADOR O", "O", "O.UNIDADE, A.CPF, O.DTINI AS DATA",
                            "O.UNIDADE = T.CODLO", "O.UNIDADE = T.CODLO"};
const Mandato kGestor = {"QUIVA_GESTOR G", "G", "A.CPF, G.DTINI AS DATA, G.UNIDADE",
                         "G.UNIDADE = T.CODLO", "G.UNIDADE = P.CODLO_ANT"};

// Builds three SELECTs that share the select list and the closing filter, then merges them with
// UNION. In TIPO the start test comes first: a term that starts and ends in the reference month
// gets TIPO '1', once.
QString consultaMandatos(TdmGeraArquivoTxt& dm, const Mandato& m)
{
    const QString mes = mesReferencia(dm);
    const QString a = QString::fromLatin1(m.alias);
    const QString selecao = QStringLiteral("SELECT DISTINCT ") + QString::fromLatin1(m.colunas)
        + QStringLiteral(", CASE WHEN EXTRACT(MONTH FROM ") + a + QStringLiteral(".DTINI) = ") + mes
        + QStringLiteral(" THEN '1' WHEN EXTRACT(MONTH FROM ") + a + QStringLiteral(".DTFIM) = ") + mes
        + QStringLiteral(" THEN '2' END AS TIPO ");
    // Joins the term table on the given condition and then the agent by CODIGO_AG. This is what
    // supplies A.CPF to the select list.
    const auto juncaoMandato = [&](const char* condicao) {
        return QStringLiteral("INNER JOIN ") + QString::fromLatin1(m.tabela) + QStringLiteral(" ON ")
            + QString::fromLatin1(condicao)
            + QStringLiteral(" INNER JOIN QUIVA_AGENTEPOLITICO A ON ") + a + QStringLiteral(".CODIGO_AG = A.CODIGO ");
    };
    // The month condition here uses the same `mes` and the same two columns as the CASE in
    // `selecao`. So every row that passes has TIPO '1' or '2', never null.
    const QString fim = dm.FiltroEmpresa(QStringLiteral("D")) + QStringLiteral(" AND ((EXTRACT(MONTH FROM ") + a
        + QStringLiteral(".DTINI) = ") + mes + QStringLiteral(") or (EXTRACT(MONTH FROM ") + a
        + QStringLiteral(".DTFIM) = ") + mes + QStringLiteral(")) ");
    // Branches 2 and 3 reach the unit through P.CODLO_ANT, so commitments with a null or empty
    // CODLO_ANT are excluded.
    const QString codloAnterior = QStringLiteral("AND ((NOT P.CODLO_ANT IS NULL) AND (P.CODLO_ANT <> '')) ");
    // Branch 1: units with an allocation where D.EXTRA = 'N' and a non-empty unit code.
    const QString comAlocacao = selecao
        + QStringLiteral("FROM TABUNIDADE T "
                         "INNER JOIN DESDIS D ON D.CODLO = T.CODLO "
                         "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA ")
        + juncaoMandato(m.juncaoUnidade)
        + QStringLiteral("WHERE (D.EXTRA = 'N') AND ((NOT T.CODLO IS NULL) AND (T.CODLO <> '')) ") + fim;
    // Branch 2: the commitments in DESPES, tied to their allocation by FICHA.
    const QString comEmpenho = selecao
        + QStringLiteral("FROM DESPES P "
                         "INNER JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT "
                         "INNER JOIN DESDIS D ON D.FICHA = P.FICHA "
                         "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA ")
        + juncaoMandato(m.juncaoDespesa)
        + QStringLiteral("WHERE (NOT E.EMPRESA IS NULL) ") + codloAnterior + fim;
    // Branch 3: rows of CALCULA_APAGAR for the period start with VADEM above zero, whose
    // allocation BALCO begins with '3211'.
    const QString comRestos = selecao
        + QStringLiteral("FROM CALCULA_APAGAR(:DTINI) C "
                         "INNER JOIN DESDIS D ON D.FICHA = C.FICHA "
                         "INNER JOIN DESPES P ON P.PKEMP = C.PKEMP "
                         "INNER JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT "
                         "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA ")
        + juncaoMandato(m.juncaoDespesa)
        + QStringLiteral("WHERE (D.BALCO LIKE '3211%') AND (C.VADEM > 0) ") + codloAnterior + fim;
    // UNION also removes a term that several branches find. A unit with both an allocation and a
    // commitment yields one row.
    return comAlocacao + QStringLiteral(" UNION ") + comEmpenho + QStringLiteral(" UNION ") + comRestos;
}

QString unidade(ContextoRegistro& r)
{
    return ZerosAEsquerdaCorta(r.texto("UNIDADE"), 10);
}

QString data(ContextoRegistro& r)
{
    // Both queries alias DTINI as DATA. An end-of-term row (TIPO '2') therefore still carries the
    // start date.
    return DataDDMMAAAA(r.data("DATA"));
}

QString tipo(ContextoRegistro& r)
{
    return r.texto("TIPO");
}

// Record: CPF 11, unit 10, date 8, type 1, 30 characters in all. This writer sets neither
// `semLinhas` nor `verifica`.
const EscritorSagres kOrdenadorArquivo = {
    .arquivo = {37, QStringLiteral("Ordenador.txt")},
    .consulta = [](TdmGeraArquivoTxt& dm) { return consultaMandatos(dm, kOrdenador); },
    .layout = {{11, cpf}, {10, unidade}, {8, data}, {1, tipo}},
};

// The same four fields as the orderer, in the order CPF, date, type, unit.
const EscritorSagres kGestorArquivo = {
    .arquivo = {38, QStringLiteral("Gestor.txt")},
    .consulta = [](TdmGeraArquivoTxt& dm) { return consultaMandatos(dm, kGestor); },
    .layout = {{11, cpf}, {8, data}, {1, tipo}, {10, unidade}},
};

// ---------------------------------------------------------------- TecnicoResponsavel.txt

const char* const kTipoTecnico = "TÉCNICO RESPONSÁVEL";
const char* const kSolucaoTecnico = "INFORME NESSE MODULO CADASTRO AUXILIARES MENU CADASTRO DO TÉCNICO RESPONSÁVEL";

// The company that supplies this software (field 5).
const QString kFornecedorSoftware = QStringLiteral("ROV-AD");

// The active technicians: the registration screen stores "N" in ATIVO when
// "Desativar esse Responsável" is ticked.
const QString kConsultaTecnicos = QStringLiteral(
    "SELECT CPF, CRC, NOME, TIPO, RAZAO, CNPJ, DDDFONE, FONE, CELULAR, EMAIL, ENDERECO, NUMERO, "
    "COMPLEMENTO, BAIRRO, MUNICIPIO, ESTADO, CEP FROM QUIVA_RESPOSANVEL "
    "WHERE (ATIVO IS NULL OR TRIM(ATIVO) = '' OR ATIVO = 'S')");

// A technician type that is blank or equal to "6" fails.
void verificaTecnico(ContextoRegistro& r)
{
    verificaCadastro(r, kTipoTecnico, kSolucaoTecnico, {
        {cpfInvalido, "CPF DO TÉCNICO INVALIDO"},
        {[](ContextoRegistro& c) { return platform::blankWin(c.texto("TIPO")) || c.texto("TIPO") == QLatin1String("6"); },
         "TIPO INVÁLIDO OU NÃO INFORMADO"},
        {[](ContextoRegistro& c) { return platform::blankWin(c.texto("EMAIL")); }, "EMAIL NO CADASTRO INVALIDA"},
    });
}

CampoLayout textoDe(int largura, const char* coluna)
{
    // The column pointer is captured as is. Every caller passes a string literal, so the pointer
    // stays valid for the writer's life.
    return {largura, [coluna](ContextoRegistro& r) { return texto(r, coluna); }};
}

CampoLayout numeroDe(int largura, const char* coluna)
{
    // The width is captured too, so NumeroSemPontos pads or cuts to exactly the field's width.
    return {largura, [coluna, largura](ContextoRegistro& r) { return NumeroSemPontos(r.texto(coluna), largura); }};
}

// The query ignores `dm`, so every active technician is sent on every run, whatever the entity or
// month. The record is 509 characters, and its fourth field is always kFornecedorSoftware.
const EscritorSagres kTecnicoResponsavel = {
    .arquivo = {39, QStringLiteral("TecnicoResponsavel.txt")},
    .consulta = [](TdmGeraArquivoTxt&) { return kConsultaTecnicos; },
    .semLinhas = semCadastro(kTipoTecnico, "NENHUM TÉCNICO RESPONSÁVEL CADASTRADO!", kSolucaoTecnico),
    .verifica = verificaTecnico,
    .layout = {
        {11, cpf},
        textoDe(60, "NOME"),
        textoDe(70, "RAZAO"),
        {70, [](ContextoRegistro&) { return kFornecedorSoftware; }},
        {50, email},
        textoDe(50, "ENDERECO"),
        textoDe(4, "NUMERO"),
        textoDe(50, "COMPLEMENTO"),
        textoDe(30, "BAIRRO"),
        textoDe(60, "MUNICIPIO"),
        textoDe(2, "ESTADO"),
        numeroDe(8, "CEP"),
        numeroDe(2, "DDDFONE"),
        numeroDe(8, "FONE"),
        numeroDe(9, "CELULAR"),
        numeroDe(14, "CNPJ"),
        numeroDe(10, "CRC"),
        {1, tipo},
    },
};

} // namespace

// Each of these four methods only hands its writer to ExecutaEscritor along with the error
// dataset.
void TdmGeraArquivoTxt::AgentePolitico(platform::ClientDataSet& cdsXML_Erros)
{
    ExecutaEscritor(*this, cdsXML_Erros, kAgentePolitico);
}

void TdmGeraArquivoTxt::Ordenador(platform::ClientDataSet& cdsXML_Erros)
{
    ExecutaEscritor(*this, cdsXML_Erros, kOrdenadorArquivo);
}

void TdmGeraArquivoTxt::Gestor(platform::ClientDataSet& cdsXML_Erros)
{
    ExecutaEscritor(*this, cdsXML_Erros, kGestorArquivo);
}

void TdmGeraArquivoTxt::TecnicoResponsavel(platform::ClientDataSet& cdsXML_Erros)
{
    ExecutaEscritor(*this, cdsXML_Erros, kTecnicoResponsavel);
}
