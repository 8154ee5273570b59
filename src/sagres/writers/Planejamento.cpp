// Files 1 to 4 of the monthly set: the budget laws ("Orcamento.txt"), the
// budget units, the programmes and the actions.

#include <QDate>

#include "platform/db.h"
#include "platform/text.h"
#include "sagres/ArquivoSagres.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uFormatacaoSagres.h"

using namespace sagres;

namespace {

// True when sDtIni's characters at zero-based index 4 and 5 are "01", which is the month when
// sDtIni is written year first.
bool janeiro(const TdmGeraArquivoTxt& dm)
{
    return dm.sDtIni.mid(4, 2) == QLatin1String("01");
}

// The registration condition of a file: rows registered in the period;
// in January every row.
QString condicaoCadastro(const TdmGeraArquivoTxt& dm, const QString& conector, const QString& coluna)
{
    // In January no condition is added, so every registered row is read.
    if (janeiro(dm))
        return {};
    // For example, conector " AND" with column "T.DT_INSERIR" gives " AND (T.DT_INSERIR >= :DTINI
    // AND T.DT_INSERIR<= :DTFIM)". The caller picks " WHERE" or " AND" according to whether its
    // query already has a WHERE.
    return conector + QStringLiteral(" (") + coluna + QStringLiteral(" >= :DTINI AND ") + coluna
        + QStringLiteral("<= :DTFIM)");
}

// ---------------------------------------------------------------- Orcamento.txt

// A law number as five digits or more, then the exercise year.
QString lei(ContextoRegistro& r, const char* coluna)
{
    // With a four-character Mexer, a law of up to five digits fills the 9-wide fields of the
    // layout exactly.
    return NumeroSemPontos(r.texto(coluna), 5) + r.dm().Mexer;
}

// One approval-date check: the column read, plus the error and fix texts given as UTF-8.
struct VerificaAprovacao {
    const char* coluna;
    const char* erro;
    const char* solucao;
};

const VerificaAprovacao kAprovacoes[] = {
    {"DTVIGENCIA_PPA", "DATA DA APROVAÇÃO DO PPA INVALIDA",
     "INFORME NO MODULO PPA/LDO MENU PROGRAMAS DO PPA, LEI DO PPA"},
    {"DTVIGENCIA_LDO", "DATA DA APROVAÇÃO DA LDO INVALIDA",
     "INFORME NO MODULO PPA/LDO MENU PROGRAMAS DA LDO, LEI DA LDO"},
    {"DTVIGENCIA_LOA", "DATA DA APROVAÇÃO DA LOA INVALIDA",
     "INFORME NO MODULO PPA/LDO MENU PROGRAMAS DA LDO, LEI DA LOA"},
};

// One law-number check: the column, the error type shown, and the error and fix texts in UTF-8.
struct VerificaLei {
    const char* coluna;
    const char* tipo;
    const char* erro;
    const char* solucao;
};

const VerificaLei kLeis[] = {
    {"LEI_PPA", "PPA/LDO", "NUMERO DA LEI ORCAMENTARIA INVALIDO",
     "INFORME NO MODULO PPA/LDO MENU PROGRAMAS DO PPA, LEI DO PPA"},
    {"LEI_LDO", "PPA/LDO", "NUMERO DA LEI LDO INVALIDO",
     "INFORME NO MODULO PPA/LDO MENU PROGRAMAS DA LDO, LEI DA LDO"},
    {"LEI_ORC", "ORÇAMENTO", "NUMERO DA LEI ORÇAMENTARIA INVALIDO",
     "INFORME NO MODULO ORÇAMENTO, MENU PARÂMETROS, ITEM ORÇAMENTÁRIO, CAMPO Nº DA LEI"},
};

void verificaOrcamento(ContextoRegistro& r)
{
    // Dates two or more years before the exercise fail, so for exercise N any year up to N - 2 is
    // rejected. A non-numeric Mexer gives toInt 0 and a limit of -2.
    const int limite = r.dm().Mexer.toInt() - 2;
    // Every check runs without stopping at the first failure, so one row can log several errors.
    for (const VerificaAprovacao& v : kAprovacoes) {
        const QDate data = r.data(v.coluna);
        if (!DataValida(data) || data.year() <= limite)
            r.Erro(QStringLiteral("PPA/LDO"), sagres::kIdVazio, QString::fromUtf8(v.erro), QString::fromUtf8(v.solucao));
    }
    // A law column that is blank by blankWin logs its own error, and the remaining laws are still
    // checked.
    for (const VerificaLei& v : kLeis)
        if (platform::blankWin(r.texto(v.coluna)))
            r.Erro(QString::fromUtf8(v.tipo), sagres::kIdVazio, QString::fromUtf8(v.erro), QString::fromUtf8(v.solucao));
}

// Writes a single record with the exercise's budget, LDO and PPA dates and laws.
const EscritorSagres kOrcamento = {
    .arquivo = {1, QStringLiteral("Orcamento.txt"), false},
    .encerraAntes = [](TdmGeraArquivoTxt& dm) {
        // When the initial check is enabled, STATUS_TXT becomes "3" and true is returned;
        // otherwise false is returned and nothing changes.
        if (!dm.camposValidacao.CheckInicialAtivado)
            return false;
        dm.STATUS_TXT = QStringLiteral("3");
        return true;
    },
    .consulta = [](TdmGeraArquivoTxt&) {
        // The main row is the PPA_CADASTRO entry with TIPO_LANC NV and MODULO PPA. The budget law,
        // the LDO law and date, and DTVIGENCIA_LOA come from FIRST 1 subqueries and are null when
        // nothing matches; with no such PPA row there is no result at all.
        return QStringLiteral(
            "SELECT P.LEI AS LEI_PPA, P.DTAPROV AS DTVIGENCIA_PPA, "
            "(SELECT FIRST 1 O.LEI FROM PARAMORC O) AS LEI_ORC, "
            "(SELECT FIRST 1 V.DTAPROV FROM PPA_CADASTRO V WHERE V.TIPO_LANC = 'NV' AND V.MODULO = 'PPA') AS DTVIGENCIA_LOA, "
            "(SELECT FIRST 1 L.LEI FROM PPA_CADASTRO L WHERE L.TIPO_LANC = 'NV' AND L.MODULO = 'LDO') AS LEI_LDO, "
            "(SELECT FIRST 1 L.DTAPROV FROM PPA_CADASTRO L WHERE L.TIPO_LANC = 'NV' AND L.MODULO = 'LDO') AS DTVIGENCIA_LDO "
            "FROM PPA_CADASTRO P WHERE P.TIPO_LANC = 'NV' AND P.MODULO = 'PPA'");
    },
    .semLinhas = [](ArquivoSagres& arquivo) {
        // Runs when the query returns nothing: it logs the missing registration and sets
        // STATUS_TXT to "3", as encerraAntes does.
        arquivo.Erro(QStringLiteral("PPA/LDO"), sagres::kIdVazio, QString::fromUtf8("CADASTRO NÃO ENCONTRADO"),
                     QStringLiteral("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DA LDO, LEI DA LDO"));
        arquivo.dm().STATUS_TXT = QStringLiteral("3");
    },
    .verifica = verificaOrcamento,
    .layout = {
        {4, [](ContextoRegistro& r) { return r.dm().Mexer; }},
        {8, [](ContextoRegistro& r) { return DataDDMMAAAA(r.data("DTVIGENCIA_LOA")); }},
        {9, [](ContextoRegistro& r) { return lei(r, "LEI_ORC"); }},
        {8, [](ContextoRegistro& r) { return DataDDMMAAAA(r.data("DTVIGENCIA_LDO")); }},
        {9, [](ContextoRegistro& r) { return lei(r, "LEI_LDO"); }},
        {8, [](ContextoRegistro& r) { return DataDDMMAAAA(r.data("DTVIGENCIA_PPA")); }},
        {9, [](ContextoRegistro& r) { return lei(r, "LEI_PPA"); }},
    },
    .registroUnico = true,
};

// ---------------------------------------------------------------- UnidadeOrcamentaria.txt

QString consultaUnidades(TdmGeraArquivoTxt& dm)
{
    // Stored on the data module as well as used here, so FILTRA_DATA holds this file's date
    // condition after the query is built.
    dm.FILTRA_DATA = condicaoCadastro(dm, QStringLiteral(" AND"), QStringLiteral("T.DT_INSERIR"));
    // The same company and date condition is appended to all three branches, each of which aliases
    // DESDIS as D and TABUNIDADE as T.
    const QString filtro = dm.FiltroEmpresa(QStringLiteral("D")) + dm.FILTRA_DATA;
    // NOME is cut to 60 characters and is empty when null, and CODAUDESP is 0 when the company has
    // none. The trailing space lets FROM follow directly.
    const QString colunas = QStringLiteral(
        "COALESCE(SUBSTRING(T.NOME FROM 1 FOR 60), '') AS NOME, "
        "CAST(COALESCE(E.CODAUDESP, 0) AS INTEGER) AS CODAUDESP ");
    // Three branches: units of non-extra allocations; units recorded as CODLO_ANT on commitments
    // whose allocation has a known company; and units of carried-over allocations whose
    // commitments have positive VADEM in CALCULA_APAGAR(:DTINI). UNION removes rows equal in all
    // three columns, and the result is ordered by unit, name and audit code.
    return QStringLiteral("SELECT DISTINCT T.CODLO AS UNIDADE, ") + colunas
        + QStringLiteral("FROM TABUNIDADE T "
                         "INNER JOIN DESDIS D ON D.CODLO = T.CODLO "
                         "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                         "WHERE D.EXTRA = 'N' AND COALESCE(T.CODLO, '') <> ''")
        + filtro
        + QStringLiteral(" UNION SELECT DISTINCT P.CODLO_ANT AS UNIDADE, ") + colunas
        + QStringLiteral("FROM DESPES P "
                         "INNER JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT "
                         "LEFT JOIN DESDIS D ON D.FICHA = P.FICHA "
                         "LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                         "WHERE E.EMPRESA IS NOT NULL AND COALESCE(P.CODLO_ANT, '') <> ''")
        + filtro
        + QStringLiteral(" UNION SELECT DISTINCT P.CODLO_ANT AS UNIDADE, ") + colunas
        + QStringLiteral("FROM CALCULA_APAGAR(:DTINI) C "
                         "INNER JOIN DESDIS D ON D.FICHA = C.FICHA "
                         "INNER JOIN DESPES P ON P.PKEMP = C.PKEMP "
                         "LEFT JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT "
                         "LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                         "WHERE D.BALCO LIKE '3211%' AND C.VADEM > 0 AND COALESCE(P.CODLO_ANT, '') <> ''")
        + filtro + QStringLiteral(" ORDER BY 1, 2, 3");
}

// True when TABUNIDADE has at least one row whose CODLO matches codigo under LIKE. Each call opens
// its own query, so this runs once per record checked.
bool unidadeExiste(TdmGeraArquivoTxt& dm, const QString& codigo)
{
    platform::Query q(dm.conexao());
    q.setSql(QStringLiteral("SELECT * FROM TABUNIDADE WHERE COALESCE(CODLO,'') LIKE :CODIGO"));
    q.setParam(QStringLiteral("CODIGO"), codigo);
    q.open();
    return !q.eof();
}

void verificaUnidade(ContextoRegistro& r)
{
    const QString tipo = QStringLiteral("UNIDADE ORCAMENTARIA");
    const QString unidade = r.texto("UNIDADE");
    // The checks are tried in order and stop at the first failure: a blank code, then a code
    // absent from TABUNIDADE, then a blank name.
    if (platform::blankWin(unidade)) {
        r.Erro(tipo, sagres::kIdVazio, QStringLiteral("CODIGO DA UNIDADE ORCAMENTARIA INVALIDO"),
               QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA"));
    } else if (!unidadeExiste(r.dm(), unidade)) {
        // Reachable from the third branch of the query, whose LEFT JOIN to TABUNIDADE lets a
        // CODLO_ANT through without a matching unit.
        r.Erro(tipo, sagres::kIdVazio,
               QString::fromUtf8("CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL"),
               QStringLiteral("ALTERE OS EMPENHOS DE RESTOS A PAGAR INFORMANDO UMA UNIDADE EXISTENTE"));
    } else if (platform::blankWin(r.texto("NOME"))) {
        // Only this error identifies the unit, in parentheses, through ValorOuVazio.
        r.Erro(tipo, QLatin1Char('(') + TdmGeraArquivoTxt::ValorOuVazio(unidade) + QLatin1Char(')'),
               QStringLiteral("DENOMINACAO DA UNIDADE ORCAMENTARIA INVALIDO"),
               QStringLiteral("INFORME OU CADASTRE-A NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA"));
    }
}

// Writes the unit padded or cut to 10 characters by ZerosAEsquerdaCorta, then the normalised name
// and the 6-wide audit code.
const EscritorSagres kUnidadeOrcamentaria = {
    .arquivo = {2, QStringLiteral("UnidadeOrcamentaria.txt")},
    .consulta = consultaUnidades,
    .verifica = verificaUnidade,
    .layout = {
        {10, [](ContextoRegistro& r) { return ZerosAEsquerdaCorta(r.texto("UNIDADE"), 10); }},
        {50, [](ContextoRegistro& r) { return NormalizaTexto(r.texto("NOME")); }},
        {6, [](ContextoRegistro& r) { return NumeroSemPontos(r.texto("CODAUDESP"), 6); }},
    },
};

// ---------------------------------------------------------------- Programas.txt

const EscritorSagres kProgramas = {
    .arquivo = {3, QStringLiteral("Programas.txt")},
    .consulta = [](TdmGeraArquivoTxt& dm) {
        // Uses " WHERE" because the programme query has no WHERE of its own. In January
        // FILTRA_DATA is empty and every programme is read.
        dm.FILTRA_DATA = condicaoCadastro(dm, QStringLiteral(" WHERE"), QStringLiteral("A.DT_INSERIR"));
        return QStringLiteral("SELECT DISTINCT A.PROGRAMA, A.NOME, B.OBJETIVOS FROM TABPROGRAMA A "
                              "LEFT JOIN PPATABPROGRAMAS B ON B.PROGRAMA = A.PROGRAMA ")
            + dm.FILTRA_DATA;
    },
    .verifica = [](ContextoRegistro& r) {
        if (platform::blankWin(r.texto("NOME")))
            r.Erro(QStringLiteral("PROGRAMAS"), sagres::kIdVazio, QStringLiteral("DENOMINACAO DO PROGRAMA INVALIDO"),
                   QStringLiteral("INFORME NO MODULO PPA/LDO MENU CADASTRO, TABELA DE PROGRAMAS"));
    },
    .layout = {
        {4, [](ContextoRegistro& r) { return NumeroSemPontos(r.texto("PROGRAMA"), 4); }},
        {70, [](ContextoRegistro& r) {
             // Cut to 69 characters inside the 70-wide field.
             return NormalizaTexto(r.texto("NOME")).left(69);
         }},
        {150, [](ContextoRegistro& r) {
             QString objetivos = r.texto("OBJETIVOS");
             // Blank objectives are written as NADA INFORMADO.
             if (platform::blankWin(objetivos))
                 objetivos = QStringLiteral("NADA INFORMADO");
             // Normalised twice and cut to 149 characters for the 150-wide field.
             return NormalizaTexto(NormalizaTexto(objetivos)).left(149);
         }},
    },
};

// ---------------------------------------------------------------- Acao.txt

const EscritorSagres kAcao = {
    .arquivo = {4, QStringLiteral("Acao.txt")},
    .consulta = [](TdmGeraArquivoTxt& dm) {
        // Follows the same pattern as Programas: " WHERE" on TABPROJATIV's insertion date, empty
        // in January.
        dm.FILTRA_DATA = condicaoCadastro(dm, QStringLiteral(" WHERE"), QStringLiteral("TABPROJATIV.DT_INSERIR"));
        // TIPO values '1' and '2' pass through unchanged; anything else, null included, becomes
        // '9'. The LEFT JOIN to DESORC can repeat an action once per matching row, and DISTINCT
        // folds those repeats back into one.
        return QStringLiteral(
                   "SELECT DISTINCT TABPROJATIV.PROJATIV, TABPROJATIV.NOME, "
                   "CASE WHEN TABPROJATIV.TIPO = '1' THEN '1' WHEN TABPROJATIV.TIPO = '2' THEN '2' "
                   "ELSE '9' END AS TIPO_ACAO "
                   "FROM TABPROJATIV LEFT JOIN DESORC ON DESORC.PROJATIV = TABPROJATIV.PROJATIV ")
            + dm.FILTRA_DATA;
    },
    .verifica = [](ContextoRegistro& r) {
        // A blank name logs an error identified by the action code through ValorOuVazio.
        if (platform::blankWin(r.texto("NOME")))
            r.Erro(QStringLiteral("ACAO"), TdmGeraArquivoTxt::ValorOuVazio(r.texto("PROJATIV")),
                   QStringLiteral("DENOMINACAO DA ACAO INVALIDA"),
                   QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA, PROJETO"));
    },
    .layout = {
        {6, [](ContextoRegistro& r) { return NumeroSemPontos(r.texto("PROJATIV"), 6); }},
        {70, [](ContextoRegistro& r) { return NormalizaTexto(r.texto("NOME")); }},
        {1, [](ContextoRegistro& r) { return r.texto("TIPO_ACAO"); }},
    },
};

} // namespace

// Hands the file-1 writer and cdsXML_Erros to ExecutaEscritor together with this data module.
void TdmGeraArquivoTxt::Orcamento(platform::ClientDataSet& cdsXML_Erros)
{
    ExecutaEscritor(*this, cdsXML_Erros, kOrcamento);
}

// Hands the file-2 writer to ExecutaEscritor; its query also sets FILTRA_DATA on this data module.
void TdmGeraArquivoTxt::UnidadeOrcamentaria(platform::ClientDataSet& cdsXML_Erros)
{
    ExecutaEscritor(*this, cdsXML_Erros, kUnidadeOrcamentaria);
}

// Hands the file-3 writer to ExecutaEscritor; its query also sets FILTRA_DATA on this data module.
void TdmGeraArquivoTxt::Programas(platform::ClientDataSet& cdsXML_Erros)
{
    ExecutaEscritor(*this, cdsXML_Erros, kProgramas);
}

// Hands the file-4 writer to ExecutaEscritor; its query also sets FILTRA_DATA on this data module.
void TdmGeraArquivoTxt::Acao(platform::ClientDataSet& cdsXML_Erros)
{
    ExecutaEscritor(*this, cdsXML_Erros, kAcao);
}
