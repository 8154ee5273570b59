// The consistency checks of the current exercise's accounting database:
// negative allotments, inconsistent commitment situations, entries dated
// outside the exercise, misclassified commitments and payment orders, and
// (some states and years) sheets whose fund sources differ between the
// accounts and the budget. One step corrects data: it re-points the extra
// commitments carried over from the previous exercise (CADCLI.CORR_EXTRA).

#include <QStringList>

#include <memory>

#include "checker/ListagemVerificacao.h"
#include "checker/Verificacoes_Cadastro.h"
#include "core/BancosInstalacao.h"
#include "platform/dataset/provider.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/text.h"

namespace {

using checker::CondicaoVerificacao;
using checker::Listagem;

// Exercises before this one skip the extra-commitment correction in VERIFICACOES_COM_ERRO.
constexpr int kPrimeiroAnoCorrecao = 2012;

// Added to the output when the correction fails, or when the previous exercise cannot be opened.
const char* const kErroCorrecao = "*** ERRO ao efetuar a conferência dos empenhos extras ***";

// Checks 1, 3 and 4, before the commitment situation's lines and after.
const Listagem kSaldoNegativo{
    nullptr,
    "SELECT A.EMPRESA, A.FICHA, A.SATUA FROM DESDIS A WHERE CAST(SATUA AS NUMERIC(14,2))<0 AND (A.EXTRA = 'N') ",
    "", "",
    {"  ********************    URGENTE ***************************",
     "  As seguintes fichas de despesa estão com SALDOS DE DOTAÇÃO NEGATIVOS!!!",
     "  Providencie a correção da dotação através de decretos de suplementação ou com anulação de empenhos!!!",
     "  Esse erro só ocorre em casos que o banco de dados esta com problemas estruturais e com triggers de verificação de saldos desligadas ou com mal funcionamento!!!",
     "  O banco deve ser enviado ao suporte técnico ou Representação para correção e inspeção para verificar possível correção do problema!!!",
     "  Após corrigir os saldos o script 8943 deve ser executado novamente até que o banco possa ser enviado para correção !!!",
     "  ********************    URGENTE ***************************"},
    "Ficha n.º {FICHA} --- Entidade: {EMPRESA} --SALDO DE DOTAÇÃO {SATUA:#.0,00}"};

// Receipts and budget commitments dated outside the exercise; when both lists are empty, the three
// separator lines are not added.
const std::vector<Listagem> kForaDoExercicio{
    {nullptr,
     "SELECT NLANC,FICHA,DTLAN FROM RECEIT WHERE (DTLAN<'01.01.{ANO}' OR DTLAN>'31.12.{ANO}') ",
     "", "", {},
     "Receita Numero {NLANC} no dia {DTLAN:data}! Não podem haver receitas efetuadas fora do exercício! Altere a data ou zere a receita!"},
    {nullptr,
     "SELECT DESPES.NEMPG,despes.TPEM,despes.DATAE,despes.VADEM FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA AND DESDIS.DB=DESPES.DB WHERE EXTRA='N' AND (DATAE<'01.01.{ANO}' OR DATAE>'31.12.{ANO}') ",
     "DESDIS", "",
     {"", "ERRO:EXISTEM EMPENHOS COM DATA FORA DO EXERCÍCIO!",
      "SOLUÇÃO: Altere a data dos empenhos abaixo para o data correta ou zere o valor do empenho!"},
     "Empenho Numero {NEMPG}-{TPEM} no valor de {VADEM:#,0.00} !",
     {""}},
};

// Checks 5 to 8.
const std::vector<Listagem> kClassificacao{
    {nullptr,
     "select a.*, b.empresa from despes a inner join desdis b on b.ficha = a.ficha and b.db=a.db where b.extra ='N' and a.tpem = 'EX' ",
     "b", "order by b.ficha, a.nempg",
     {"Os seguintes empenhos estão classificadas com fichas Orçamentárias e com o Tipo do Empenho Extra-Orçamentário!!! ",
      "Entre na tela de empenho e efetue a alteração ou reincorpore!!! "},
     "Empenho n.º {NEMPG} - Entidade: {EMPRESA}"},
    {nullptr,
     "select a.* from ordpag a where a.comp = 'S' ",
     "a", "and not exists (select b.ordpg from subord b where b.ordpg = a.ordpg and b.db=a.db)",
     {"As seguintes Ordens de Pagamento estão pagas e não constam os empenhos!!! ",
      "Entre na Ordem de Pagamento (tecla F10) e efetue a correção!!! "},
     "Ordem de Pagamento n.º {ORDPGSEQ} - Entidade: {EMPRESA}"},
    {[](const CondicaoVerificacao& c) { return c.pcasp == QLatin1String("S"); },
     "SELECT A.FICHA, B.CODRE, C.NOMRE, a.empresa FROM RECDIS A INNER JOIN RECORC B ON B.FICHA = A.FICHA and  B.DB=A.DB INNER JOIN RECTAB C ON C.CODRE = A.CODRE AND C.DB=A.DB WHERE COALESCE(A.CONTR_VARIACAO,'0') <> COALESCE(B.CONTR_VARIACAO,'0') ",
     "A", "",
     {"As seguintes Fichas de Receita estão com o Controle de Variação divergente do Orçamento com o Contas!!! "},
     "Ficha n.º {FICHA}-{CODRE} --- Entidade: {EMPRESA}"},
};

// Check 8 (SP, exercise text "2020"); the entity code condition is bound.
const Listagem kCategoriaExcluida{
    nullptr,
    "SELECT A.NEMPG, A.FICHA, A.CATEC FROM DESPES A INNER JOIN TABCATEC B ON B.CATEGORIA = A.CATEGORIA AND B.GRUPO = A.GRUPO AND B.MODALIDADE = A.MODALIDADE AND B.ELEMENTO = A.ELEMENTO AND B.DESDOBRO = A.DESDOBRO AND A.DB=B.DB INNER JOIN DESDIS C ON C.FICHA = A.FICHA AND C.DB=A.DB WHERE COALESCE(B.EXCLUIDO,'N') = 'S' ",
    "A", " ORDER BY A.NEMPG ",
    {"Os Empenhos abaixo estão com Categoria Econômica inválida para o AUDESP!!! "},
    "Empenho n.º {NEMPG}- Ficha: {FICHA} --- Categoria: {CATEC}"};

// Check 2: the three ways a commitment's situation can be inconsistent.
struct Situacao {
    // Name of a 0/1 column that situacaoSql's final select adds.
    const char* flag;
    // Heading written once, when at least one row has the flag.
    const char* titulo;
    // Template filled from the current row by checker::preencheLinha.
    const char* linha;
};

// The array order fixes the report order; a commitment with several flags is listed under each of
// them.
const Situacao kSituacoes[] = {
    {"C_APAGAR",
     "Inconsistência encontrada com o valor a pagar dos seguintes empenhos! Tire a situação do empenho e verifique a possível solução!",
     "EMPENHO:{NEMPG} A PAGAR:{APAGAR:#,##0.00} A PAGAR PROCESSADO:{PROCESSADO:#,##0.00} A PAGAR NÃO PROCESSADO: {NPROCESSADO:#,##0.00}"},
    {"C_APROCESSAR",
     "Inconsistência encontrada com o valor a pagar processado dos seguintes empenhos! Tire a situação do empenho e verifique a possível solução!",
     "ENTIDADE:{EMPRESA}->   EMPENHO:{NEMPG}     VALOR A PAGAR PROCESSADO ESTÁ NEGATIVO:{PROCESSADO:#,##0.00}"},
    {"C_ALIQUIDAR",
     "Inconsistência encontrada com o valor Liquidado maior que o empenhado dos seguintes empenhos! Tire a situação do empenho e verifique a possível solução!",
     "ENTIDADE:{EMPRESA}->   EMPENHO:{NEMPG:000000}/{TPEM}\r     EMPENHADO:{VADEM:#,##0.00}\r     LIQUIDADO:{VALIQ:#,##0.00}\r\r"},
};

// Check 10: the fund-source fields compared between the accounts and the
// budget, with the text of each difference.
struct CampoDivergente {
    // Column compared between the accounts table and the budget table.
    const char* campo;
    // Alias of the 'S'/'N' column divergenciaSql builds for this field.
    const char* flag;
    // Appended to the sheet's line for each field that differs; the trailing comma of the last one
    // added becomes a period.
    const char* texto;
};

const CampoDivergente kCamposDivergentes[] = {
    {"FONINDUSO", "FONINDUSO_DIFERENTE", " \"Identificador de Uso\" da Fonte de Recurso (IDUSO),"},
    {"FONCODIGO", "FONCODIGO_DIFERENTE", " \"Código\" da Fonte de Recurso,"},
    {"FONGRUPO", "FONGRUPO_DIFERENTE", " \"Grupo\" da Fonte de Recurso,"},
    {"FONRO", "FONRO_DIFERENTE", " \"Detalhamento\" da Fonte de Recurso (FONRO),"},
    {"VINGRUPO", "VINGRUPO_DIFERENTE", " \"Grupo\" do Código de Aplicação,"},
    {"VINCODIGO", "VINCODIGO_DIFERENTE", " \"Código\" do Código de Aplicação."},
};

struct TipoDivergencia {
    const char* tipo;
    const char* titulo;
};

// Tipo values match the literals divergenciaSql selects; the report lists expenses before receipts
// whatever order the rows arrive in.
const TipoDivergencia kTiposDivergencia[] = {
    {"DESPESA", "As seguintes Fichas da Despesa estão com informações divergentes no módulo contas e no módulo orçamento:"},
    {"RECEITA", "As seguintes Fichas da Receita estão com informações divergentes no módulo contas e no módulo orçamento:"},
};

// A sums each commitment's amounts from CALCULA_SITUACAO at 31 December of the exercise. APAGAR is
// VADEM−VAPAG; PROCESSADO simplifies to VALIQ−VAPAG and NPROCESSADO to VADEM−VALIQ. Example: VADEM
// 100, VALIQ 120, VAPAG 50 give APAGAR 50, PROCESSADO 70 and NPROCESSADO −20, so C_APAGAR is 1;
// ALIQUIDAR −20 also sets C_ALIQUIDAR. Only rows with at least one flag are returned.
QString situacaoSql(int ano, bool comEmpresa, const QString& filtroDD)
{
    // COALESCE makes a commitment with no amounts sum to 0 instead of NULL; %1 is replaced by each
    // column in turn.
    const QString soma = QStringLiteral("CAST(COALESCE(SUM(CS.%1), 0) AS NUMERIC(15,2))");
    const QString vadem = soma.arg(QLatin1String("VADEM"));
    const QString valiq = soma.arg(QLatin1String("VALIQ"));
    const QString vapag = soma.arg(QLatin1String("VAPAG"));
    // The argument order sets the meaning: for PROCESSADO, (vadem, vapag, valiq) fill (%1 − %2) −
    // (%1 − %3).
    const QStringList linhas{
        QStringLiteral("WITH A AS ("),
        QStringLiteral("  SELECT CS.PKEMP, CS.NEMPG, CS.TPEM, DD.EMPRESA,"),
        QStringLiteral("         %1 AS VADEM, %2 AS VALIQ, %3 AS VAPAG,").arg(vadem, valiq, vapag),
        QStringLiteral("         CAST(%1 - %2 AS NUMERIC(15,2)) AS APROCESSAR,").arg(valiq, vapag),
        QStringLiteral("         CAST(%1 - %2 AS NUMERIC(15,2)) AS APAGAR,").arg(vadem, vapag),
        QStringLiteral("         CAST(%1 - %2 AS NUMERIC(15,2)) AS ALIQUIDAR,").arg(vadem, valiq),
        QStringLiteral("         CAST((%1 - %2) - (%1 - %3) AS NUMERIC(15,2)) AS PROCESSADO,").arg(vadem, vapag, valiq),
        QStringLiteral("         CAST((%1 - %2) - (%3 - %2) AS NUMERIC(15,2)) AS NPROCESSADO").arg(vadem, vapag, valiq),
        QStringLiteral("  FROM CALCULA_SITUACAO('31.12.%1') CS").arg(ano),
        QStringLiteral("  INNER JOIN DESDIS DD ON DD.FICHA = CS.FICHA AND DD.DB = CS.DB"),
        QStringLiteral("  WHERE (DD.EXTRA = 'N' OR"),
        QStringLiteral("        (DD.EXTRA = 'S' AND"),
        QStringLiteral("         DD.BALCO LIKE '3211%'))"),
        comEmpresa ? QStringLiteral("  AND DD.EMPRESA = :EMPRESA") : QString(),
        QStringLiteral("  ") + filtroDD,
        QStringLiteral("  GROUP BY 1, 2, 3, 4),"),
        QStringLiteral("B AS ("),
        QStringLiteral("  SELECT A.*,"),
        QStringLiteral("         IIF(A.APAGAR < 0 OR A.PROCESSADO < 0 OR A.NPROCESSADO < 0, 1, 0) AS C_APAGAR,"),
        QStringLiteral("         IIF(A.APROCESSAR < 0, 1, 0) AS C_APROCESSAR,"),
        QStringLiteral("         IIF(A.ALIQUIDAR < 0, 1, 0) AS C_ALIQUIDAR"),
        QStringLiteral("  FROM A)"),
        QStringLiteral("SELECT * FROM B"),
        QStringLiteral("WHERE B.C_APAGAR >= 1 OR B.C_APROCESSAR >= 1 OR B.C_ALIQUIDAR >= 1"),
    };
    // When comEmpresa is false, its line is an empty string and still joins as a blank line.
    return linhas.join(QStringLiteral("\r\n"));
}

QString divergenciaSql()
{
    QStringList flags;
    QStringList condicoes;
    for (const CampoDivergente& c : kCamposDivergentes) {
        // Each field adds its flag column and its "differs" condition, so a sheet is selected when
        // any listed field differs.
        flags << QStringLiteral("IIF(a.%1 <> b.%1, 'S', 'N') AS %2").arg(QString::fromUtf8(c.campo), QString::fromUtf8(c.flag));
        condicoes << QStringLiteral("a.%1 <> b.%1").arg(QString::fromUtf8(c.campo));
    }
    // The %1 to %3 placeholders remain until the two arg calls below, which fill in the type
    // literal and the two table names.
    const QString select = QStringLiteral("select '%1' as tipo, a.ficha, ") + flags.join(QStringLiteral(", "))
        + QStringLiteral(" from %2 a inner join %3 b on b.ficha = a.ficha where (")
        + condicoes.join(QStringLiteral(" or ")) + QStringLiteral(") ");
    // Receipt rows come first in the union; order by 1,2 then sorts by type and sheet.
    return select.arg(QStringLiteral("RECEITA"), QStringLiteral("recdis"), QStringLiteral("recorc"))
        + QStringLiteral("UNION ALL ")
        + select.arg(QStringLiteral("DESPESA"), QStringLiteral("desdis"), QStringLiteral("desorc"))
        + QStringLiteral("order by 1,2");
}

// The entity code of the constructor: empty, or a whole number.
QString entidadeNumerica(const QString& empresa)
{
    // Trimmed, so " 12 " yields "12"; an empty result means no entity filter.
    const QString texto = platform::trimWin(empresa);
    if (texto.isEmpty())
        return {};
    bool ok = false;
    texto.toInt(&ok);
    if (!ok)
        throw platform::conversionError(empresa, platform::ConversionKind::Integer);
    return texto;
}

} // namespace

bool TVerificacoesCadastro::AbreBancoAnterior(const QString& path, QString& motivo)
{
    // Cleared first, so an empty motivo after a false return means the previous database is absent
    // rather than broken.
    motivo.clear();
    try {
        // Closed first, so a connection left open by an earlier run can be pointed at the new
        // path.
        ConexaoAnt->close();
        ConexaoAnt->setDatabase(path);
        ConexaoAnt->open();
        // Sets the _DB context on the previous database to this object's FDB.
        ConexaoAnt->execute(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('_DB', :VALOR);"),
                            {{QStringLiteral("VALOR"), QString::number(FDB)}});
        return true;
    } catch (const platform::Error& e) {
        // An absent database returns false with no reason, and corrigeEmpenhosExtras treats that
        // as having no previous exercise.
        if (!BancoAnteriorAusente(path, e.message().trimmed()))
            motivo = MensagemAnteriorNaoAbre(path, e.message().trimmed());
        return false;
    }
}

QString TVerificacoesCadastro::caminhoBancoAnterior() const
{
    const int ano = platform::StrToInt(Mexer);
    // Every occurrence of the exercise text in the path is replaced, so "base2024.fdb" with Mexer
    // "2024" gives "base2023.fdb". A path without it comes back unchanged.
    return QString(Conexao->database()).replace(Mexer, QString::number(ano - 1));
}

QStringList TVerificacoesCadastro::VERIFICACOES_COM_ERRO()
{
    const int ano = platform::StrToInt(Mexer);
    // Raises for a non-numeric entity code before any query runs.
    const QString empresa = entidadeNumerica(Empresa);
    QVariantMap params;
    // EMPRESA is bound only when an entity was given, matching the :EMPRESA conditions that are
    // added only in that case.
    if (!empresa.isEmpty())
        params.insert(QStringLiteral("EMPRESA"), empresa.toInt());

    // The check dataset, freed with this operation whatever happens.
    platform::Query qryAux(*Conexao);
    platform::Provider dspAux(qryAux.connection());
    Intercept::TClientDataSet cdsAux(QStringLiteral("CDS_AUX_VERIFICA"));
    cdsAux.setProvider(&dspAux);

    QStringList linhas;
    const auto filtro = [this](const QString& alias) { return FiltroDB(alias, QStringLiteral("AND")); };
    const CondicaoVerificacao condicao{UF, ano, PCASP, QString()};

    checker::executaListagens(qryAux, {kSaldoNegativo}, condicao, filtro, linhas);
    // The situation query must fill cdsAux before listaSituacaoEmpenhos filters it.
    verificaSituacaoEmpenhos(cdsAux, ano, !empresa.isEmpty(), params);
    listaSituacaoEmpenhos(cdsAux, linhas);
    checker::executaListagens(qryAux, kForaDoExercicio, condicao, filtro, linhas);
    // Three blank lines separate the errors above from the classification lists, and only when
    // something was reported.
    if (!linhas.isEmpty())
        linhas << QString() << QString() << QString();
    checker::executaListagens(qryAux, kClassificacao, condicao, filtro, linhas);
    // Compares the exercise as text, so only exactly "2020" in SP runs this check.
    if (UF == QLatin1String("SP") && Mexer == QLatin1String("2020")) {
        // The entity condition, the sheet filter and the ORDER BY are appended in that order after
        // the base select.
        const QString sql = QString::fromUtf8(kCategoriaExcluida.sql)
            + (empresa.isEmpty() ? QString() : QStringLiteral(" AND C.EMPRESA = :EMPRESA "))
            + filtro(QStringLiteral("A")) + QString::fromUtf8(kCategoriaExcluida.depois);
        checker::executaListagem(qryAux, kCategoriaExcluida, sql, params, linhas);
    }
    // 'C' and 'V' are the marks corrigeEmpenhosExtras writes, and either one skips the correction;
    // it also runs only from kPrimeiroAnoCorrecao on.
    if (ano >= kPrimeiroAnoCorrecao && CORR_EXTRA != QLatin1String("C") && CORR_EXTRA != QLatin1String("V"))
        corrigeEmpenhosExtras(linhas);
    // Listed last, so it may add its own blank line after everything above.
    if (UF == QLatin1String("RR") && ano >= 2018)
        listaFontesDivergentes(linhas);
    return linhas;
}

void TVerificacoesCadastro::verificaSituacaoEmpenhos(Intercept::TClientDataSet& cds, int ano,
                                                     bool comEmpresa, const QVariantMap& params)
{
    cds.Close();
    cds.setCommandText(situacaoSql(ano, comEmpresa, FiltroDB(QStringLiteral("DD"), QStringLiteral("AND"))));
    // params holds EMPRESA only when comEmpresa is true, so the bound parameters always match the
    // SQL.
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        cds.setParam(it.key(), it.value());
    cds.Open();
}

void TVerificacoesCadastro::listaSituacaoEmpenhos(Intercept::TClientDataSet& cds, QStringList& linhas)
{
    const auto campo = [&cds](const QString& nome) { return cds.FieldByName(nome).Value(); };
    for (const Situacao& s : kSituacoes) {
        const QString flag = QString::fromUtf8(s.flag);
        // Each flag is listed in turn by filtering the same open dataset; IsEmpty then reflects
        // the filtered rows.
        cds.setFilter([flag](platform::ClientDataSet& d) { return d.FieldByName(flag).AsInteger() >= 1; });
        cds.setFiltered(true);
        if (cds.IsEmpty())
            continue;
        linhas << QString::fromUtf8(s.titulo);
        for (cds.First(); !cds.Eof(); cds.Next())
            linhas << checker::preencheLinha(s.linha, campo);
    }
    // The filter is dropped and the dataset closed, so it is left ready for its next use.
    cds.setFiltered(false);
    cds.setFilter(nullptr);
    cds.Close();
}

void TVerificacoesCadastro::marcaCorrecao(const QString& valor)
{
    // valor is spliced into the SQL as it stands: 'V', 'C' or NULL.
    Conexao->execute(QStringLiteral("update cadcli set corr_extra = ") + valor + QLatin1Char(' ')
                     + FiltroDB(QString(), QStringLiteral("WHERE")));
}

void TVerificacoesCadastro::corrigeEmpenhosExtras(QStringList& linhas)
{
    try {
        const QString anterior = caminhoBancoAnterior();
        // A path without the year would point the correction at this
        // exercise's own rows: taken as no previous exercise.
        QString motivo;
        // When the derived path equals the current one, AbreBancoAnterior is never called, so
        // motivo stays empty and aberto is false.
        const bool aberto = anterior != Conexao->database() && AbreBancoAnterior(anterior, motivo);
        if (!motivo.isEmpty()) {
            // Nothing marked or begun yet: the check says why it could not
            // look at the previous exercise.
            linhas << QString::fromUtf8(kErroCorrecao) << motivo.split(QLatin1Char('\r'));
            return;
        }
        bool mudou = false;
        if (aberto) {
            // The mark, the re-pointed commitments and the outcome form one
            // transaction: a run stopped half-way (killed, a lost
            // connection) leaves the state as it was, and the next run
            // does the work.
            if (!Conexao->inTransaction())
                TD->start();
            // The 'V' mark is written inside the transaction, so a rollback removes it along with
            // any re-pointed sheets.
            marcaCorrecao(QStringLiteral("'V'"));
            const int erros = reapontaEmpenhosExtras(mudou);
            // Partial writes raise, which sends control to the catch below, where the rollback
            // undoes the mark and every applied change.
            if (mudou && erros != 0)
                throw platform::Error(QStringLiteral("%1 empenho(s) extra(s) não gravado(s)").arg(erros));
            // Committed only when something changed; with no change, the branch below rolls back
            // and clears the mark.
            if (mudou) {
                marcaCorrecao(QStringLiteral("'C'"));
                if (Conexao->inTransaction())
                    TD->commit();
            }
        }
        // Also reached when the previous database was absent; the mark is cleared outside any
        // transaction and the datasets and previous connection are closed.
        if (!mudou) {
            if (Conexao->inTransaction())
                TD->rollback();
            marcaCorrecao(QStringLiteral("NULL"));
            CDSAUX->Close();
            CDSANT->Close();
            CDSVERIFICA->Close();
            ConexaoAnt->close();
        }
    } catch (const platform::Error&) {
        // Drops a pending edit on the commitment dataset before the rollback.
        if (CDSVERIFICA->Active())
            CDSVERIFICA->Cancel();
        if (Conexao->inTransaction())
            TD->rollback();
        marcaCorrecao(QStringLiteral("NULL"));
        linhas << QString::fromUtf8(kErroCorrecao);
    }
}

int TVerificacoesCadastro::reapontaEmpenhosExtras(bool& mudou)
{
    // The three datasets form a chain. Each current commitment's PKEMPE is found in CDSANT by
    // PKEMP. CDSANT's FICHA, which holds the extra code, is found in CDSAUX by EXTRA_ANT, and that
    // gives the sheet the commitment should point to.
    CDSVERIFICA->Close();
    // No index, so First/Next follow the query order while rows are edited.
    CDSVERIFICA->setIndexFieldNames(QString());
    CDSVERIFICA->setCommandText(QStringLiteral("SELECT PKEMP, PKEMPE, FICHA FROM DESPES WHERE PKEMPE IS NOT NULL ")
                                + FiltroDB(QString(), QStringLiteral("AND")));
    CDSVERIFICA->Open();
    CDSANT->Close();
    CDSANT->setCommandText(
        QStringLiteral("select a.pkemp, a.nempg, a.tpem, c.extra as ficha from despes a inner join desdis b on b.ficha = a.ficha and b.db=a.db inner join extra c on c.extra = b.ficha_extra and c.empresa=b.empresa and c.db=b.db where b.extra = 'S' and substring(b.balco from 1 for 4) not in ('3237', '3211') and a.vadem > 0 and cast(a.vadem as numeric(14,2)) - (cast(a.vapag as numeric(14,2)) + cast(a.anula as numeric(14,2))) <> 0 ")
        + FiltroDB(QStringLiteral("b"), QStringLiteral("AND")) + QStringLiteral("order by a.pkemp "));
    // FindKey searches on the index fields, so these index settings are required for the lookups
    // below.
    CDSANT->setIndexFieldNames(QStringLiteral("PKEMP"));
    CDSANT->Open();
    CDSAUX->Close();
    CDSAUX->setCommandText(
        QStringLiteral("select a.ficha, b.extra_ant from desdis a inner join extra b on b.extra = a.ficha_extra and b.empresa=a.empresa and a.db=b.db ")
        + FiltroDB(QStringLiteral("a"), QStringLiteral("where")));
    CDSAUX->setIndexFieldNames(QStringLiteral("EXTRA_ANT"));
    CDSAUX->Open();

    int erros = 0;
    for (CDSVERIFICA->First(); !CDSVERIFICA->Eof(); CDSVERIFICA->Next()) {
        if (!CDSANT->FindKey({CDSVERIFICA->FieldByName(QStringLiteral("PKEMPE")).Value()}))
            continue;
        if (!CDSAUX->FindKey({CDSANT->FieldByName(QStringLiteral("FICHA")).Value()}))
            continue;
        const int ficha = CDSAUX->FieldByName(QStringLiteral("FICHA")).AsInteger();
        // Rows already on the right sheet are skipped, so a second run changes nothing.
        if (ficha == CDSVERIFICA->FieldByName(QStringLiteral("FICHA")).AsInteger())
            continue;
        CDSVERIFICA->Edit();
        CDSVERIFICA->FieldByName(QStringLiteral("FICHA")).setValue(ficha);
        CDSVERIFICA->Post();
        // Each row is applied at once; ApplyUpdates returns the errors, which are summed while
        // mudou is still set.
        erros += CDSVERIFICA->ApplyUpdates(-1);
        mudou = true;
    }
    return erros;
}

void TVerificacoesCadastro::listaFontesDivergentes(QStringList& linhas)
{
    CDSAUX->Close();
    CDSAUX->setIndexFieldNames(QString());
    CDSAUX->setCommandText(divergenciaSql());
    CDSAUX->Open();
    for (const TipoDivergencia& t : kTiposDivergencia) {
        const QString tipo = QString::fromUtf8(t.tipo);
        CDSAUX->setFilter([tipo](platform::ClientDataSet& d) {
            return d.FieldByName(QStringLiteral("TIPO")).AsString() == tipo;
        });
        CDSAUX->setFiltered(true);
        if (CDSAUX->IsEmpty())
            continue;
        // The blank separator is added only when earlier checks produced lines.
        if (!linhas.isEmpty())
            linhas << QString();
        linhas << QString::fromUtf8(t.titulo);
        for (CDSAUX->First(); !CDSAUX->Eof(); CDSAUX->Next()) {
            QString linha = QStringLiteral("Ficha ") + CDSAUX->FieldByName(QStringLiteral("FICHA")).AsString()
                + QLatin1Char(':');
            for (const CampoDivergente& c : kCamposDivergentes)
                if (platform::trimWin(CDSAUX->FieldByName(QString::fromUtf8(c.flag)).AsString()) == QLatin1String("S"))
                    linha += QString::fromUtf8(c.texto);
            // The last difference ends with a comma unless it is the application code; "Ficha 12:
            // … Grupo do Código de Aplicação," becomes "….".
            if (linha.endsWith(QLatin1Char(',')))
                linha.replace(linha.size() - 1, 1, QLatin1Char('.'));
            linhas << linha;
        }
    }
    // The filter is removed but CDSAUX is left open.
    CDSAUX->setFiltered(false);
    CDSAUX->setFilter(nullptr);
}
