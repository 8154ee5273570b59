// Fund-source consistency of the revenue and expense sheets and their extra
// accounts: completes the extra accounts' empty codes from their sheets,
// synchronises the detail (FONRO) both ways where the entity uses it, and
// lists what is still missing or disagrees, with where to mend it.

#include <QStringList>

#include "checker/ListagemVerificacao.h"
#include "checker/Verificacoes_Cadastro.h"
#include "platform/format.h"
#include "platform/text.h"

namespace {

using checker::CondicaoVerificacao;
using checker::Listagem;

// Line template for the sheet listings; the braced names match the EMPRESA and FICHA columns that
// those listing queries select.
const char* const kLinhaFicha = "Ficha n.º {FICHA} --- Entidade: {EMPRESA}";

// Gates the empty-detail listing on UF being "RO" alone, while the synchronisation in
// VERIFICACOES_DESCON_DETALHE also runs when HABIL_FONRO is "S".
bool sempreFonro(const CondicaoVerificacao& c) { return c.uf == QLatin1String("RO"); }
bool emSP(const CondicaoVerificacao& c) { return c.uf == QLatin1String("SP"); }
// The year comes from Mexer, parsed by platform::StrToInt when the condition is built.
bool desde2019(const CondicaoVerificacao& c) { return c.ano >= 2019; }
bool superavitProibido(const CondicaoVerificacao& c)
{
    // True for every UF except MT and MG, and only from year 2023 on; for example, UF "SP" in 2023
    // is true and UF "MG" in 2024 is false.
    return c.uf != QLatin1String("MT") && c.uf != QLatin1String("MG") && c.ano >= 2023;
}

// One kind of sheet: its table, the fill of the extra accounts from it, its
// listing checks (before and after the detail synchronisation) and its
// divergence check.
struct TipoFicha {
    const char* tabela;
    // The fill and synchronisation queries alias the sheet's columns with this prefix (for example
    // REC_FONGRUPO), so the extra account's own columns and the sheet's copies can be read from
    // the same row.
    const char* prefixo;        // column prefix of the fill query
    // Selects extra accounts that have any of FONINDUSO, FONGRUPO or FONCODIGO empty and that are
    // linked to a sheet with at least one of them set; preencheExtras then copies field by field.
    const char* preenchimento;  // fill query
    // Selects only pairs where exactly one side's FONRO is null, restricted to sheets with EXTRA =
    // 'N' or FICHA >= 9000.
    const char* sincronizacao;  // detail synchronisation query
    // Run before the synchronisation, so empty fund codes are reported as they stood after the
    // fill.
    std::vector<Listagem> antes;
    // Run after the synchronisation, so the empty-detail check sees FONRO values that it has just
    // copied.
    std::vector<Listagem> depois;
    // Compares a sheet with its linked extra account field by field; the SQL ends with a complete
    // WHERE clause so that the DB filter can be appended.
    const char* divergencia;
    const char* tituloDivergencia;
    // Ends in \r\n because listaDivergencias appends the field-by-field explanation straight after
    // it.
    const char* linhaDivergencia;
};

// In the divergence query, COALESCE(...,-1) makes a null FONINDUSO or FONRO against a set one
// count as a difference while two nulls match; the plain <> on the text fields yields unknown when
// either side is null, so those nulls alone list nothing.
const TipoFicha kReceita{
    "RECDIS", "REC_",
    "SELECT A.EMPRESA, A.EXTRA, A.FONINDUSO, A.FONGRUPO, A.FONCODIGO, A.FONRO,    B.FONINDUSO AS REC_FONINDUSO, B.FONGRUPO AS REC_FONGRUPO, B.FONCODIGO AS REC_FONCODIGO, B.FONRO AS REC_FONRO FROM EXTRA A LEFT JOIN RECDIS B ON B.EMPRESA = A.EMPRESA AND B.FICHA_EXTRA = A.EXTRA AND A.DB=B.DB WHERE ((A.FONINDUSO IS NULL) OR (TRIM(A.FONGRUPO) = '' OR A.FONGRUPO IS NULL) OR (TRIM(A.FONCODIGO) = '' OR A.FONCODIGO IS NULL))  AND ((B.FONINDUSO IS NOT NULL) OR (TRIM(B.FONGRUPO) <> '' AND B.FONGRUPO IS NOT NULL) OR (TRIM(B.FONCODIGO) <> '' AND B.FONCODIGO IS NOT NULL)) ",
    "SELECT A.EMPRESA, A.EXTRA, A.FONRO, B.FONRO AS REC_FONRO FROM EXTRA A LEFT JOIN RECDIS B ON B.EMPRESA = A.EMPRESA AND B.FICHA_EXTRA = A.EXTRA AND B.DB=A.DB WHERE ((A.FONRO IS NULL AND B.FONRO IS NOT NULL) OR (A.FONRO IS NOT NULL AND B.FONRO IS NULL))  AND (B.EXTRA = 'N' OR B.FICHA >= 9000) ",
    {
        {nullptr, "SELECT A.EMPRESA, A.FICHA FROM RECDIS A WHERE A.FONINDUSO IS NULL AND (A.EXTRA = 'N' OR A.FICHA >= 9000) ", "A", "",
         {"As seguintes fichas de receita estão com a fonte iduso vazio !!!"}, kLinhaFicha},
        {nullptr, "SELECT A.EMPRESA, A.FICHA FROM RECDIS A WHERE (TRIM(A.FONGRUPO) = '' OR A.FONGRUPO IS NULL) AND (A.EXTRA = 'N' OR A.FICHA >= 9000) ", "A", "",
         {"As seguintes fichas de receita estão com a fonte grupo vazio !!!"}, kLinhaFicha},
        {nullptr, "SELECT A.EMPRESA, A.FICHA FROM RECDIS A WHERE (TRIM(A.FONCODIGO) = '' OR A.FONCODIGO IS NULL) AND (A.EXTRA = 'N' OR A.FICHA >= 9000) ", "A", "",
         {"As seguintes fichas de receita estão com a fonte código vazio !!!"}, kLinhaFicha},
    },
    {
        {sempreFonro, "SELECT A.EMPRESA, A.FICHA FROM RECDIS A WHERE A.FONRO IS NULL AND (A.EXTRA = 'N' OR A.FICHA >= 9000) ", "A", "",
         {"As seguintes fichas de receita estão com a fonte detalhada vazia !!!"}, kLinhaFicha},
        {nullptr, "SELECT A.EMPRESA, A.FICHA FROM RECDIS A WHERE (TRIM(A.VINGRUPO) = '' OR A.VINGRUPO IS NULL) AND (A.EXTRA = 'N' OR A.FICHA >= 9000) ", "A", "",
         {"As seguintes fichas de receita estão com a vínculo grupo vazio !!!"}, kLinhaFicha},
        {nullptr, "SELECT A.EMPRESA, A.FICHA FROM RECDIS A WHERE (TRIM(A.VINCODIGO) = '' OR A.VINCODIGO IS NULL) AND (A.EXTRA = 'N' OR A.FICHA >= 9000) ", "A", "",
         {"As seguintes fichas de receita estão com a vínculo código vazio !!!"}, kLinhaFicha},
        {emSP, "SELECT A.EMPRESA, A.FICHA FROM RECDIS A WHERE (TRIM(A.VINGRUPO) = '001' AND TRIM(A.VINCODIGO) = '001') ", "A", "",
         {"As seguintes fichas de receita estão com a vínculo 001 001. Este vínculo é inválido para o AUDESP !!!"}, kLinhaFicha},
    },
    "SELECT A.EMPRESA, A.FICHA, A.FICHA_EXTRA FROM RECDIS A INNER JOIN EXTRA B ON B.EMPRESA = A.EMPRESA AND B.EXTRA = A.FICHA_EXTRA AND B.DB=A.DB WHERE ((A.VINGRUPO <> B.VINGRUPO)     OR (A.VINCODIGO <> B.VINCODIGO)     OR (COALESCE(A.FONINDUSO,-1) <> COALESCE(B.FONINDUSO,-1))     OR (A.FONGRUPO <> B.FONGRUPO)     OR (A.FONCODIGO <> B.FONCODIGO)     OR (A.FONTE_STN <> B.FONTE_STN)     OR (COALESCE(A.FONRO,-1) <> COALESCE(B.FONRO,-1))) AND (A.FICHA >= 9000) ",
    "Existe(m) divergência(s) entre vínculo ou fonte de recurso para as seguintes fichas de receita !!!",
    "Ficha Rec. n.º {FICHA} --- Ficha Extra: {FICHA_EXTRA} --- Entidade: {EMPRESA}  \r\n"};

// Same shape as kReceita over DESDIS with the DES_ prefix; the fill query aliases the sheet as C,
// and the other queries alias it as B.
const TipoFicha kDespesa{
    "DESDIS", "DES_",
    "SELECT A.EMPRESA, A.EXTRA, A.FONINDUSO, A.FONGRUPO, A.FONCODIGO, A.FONRO,  C.FONINDUSO AS DES_FONINDUSO, C.FONGRUPO AS DES_FONGRUPO, C.FONCODIGO AS DES_FONCODIGO, C.FONRO AS DES_FONRO FROM EXTRA A LEFT JOIN DESDIS C ON C.EMPRESA = A.EMPRESA AND C.FICHA_EXTRA = A.EXTRA  AND C.DB=A.DB WHERE ((A.FONINDUSO IS NULL) OR (TRIM(A.FONGRUPO) = '' OR A.FONGRUPO IS NULL) OR (TRIM(A.FONCODIGO) = '' OR A.FONCODIGO IS NULL))  AND ((C.FONINDUSO IS NOT NULL) OR (TRIM(C.FONGRUPO) <> '' AND C.FONGRUPO IS NOT NULL) OR (TRIM(C.FONCODIGO) <> '' AND C.FONCODIGO IS NOT NULL)) ",
    "SELECT A.EMPRESA, A.EXTRA, A.FONRO, B.FONRO AS DES_FONRO FROM EXTRA A LEFT JOIN DESDIS B ON B.EMPRESA = A.EMPRESA AND B.FICHA_EXTRA = A.EXTRA AND A.DB=B.DB WHERE ((A.FONRO IS NULL AND B.FONRO IS NOT NULL) OR (A.FONRO IS NOT NULL AND B.FONRO IS NULL))  AND (B.EXTRA = 'N' OR B.FICHA >= 9000) ",
    {
        {nullptr, "SELECT A.EMPRESA, A.FICHA FROM DESDIS A WHERE A.FONINDUSO IS NULL AND (A.EXTRA = 'N' OR A.FICHA >= 9000) ", "A", "",
         {"As seguintes fichas de despesa estão com a fonte iduso vazio !!!"}, kLinhaFicha},
        {nullptr, "SELECT A.EMPRESA, A.FICHA FROM DESDIS A WHERE (TRIM(A.FONGRUPO) = '' OR A.FONGRUPO IS NULL) AND (A.EXTRA = 'N' OR A.FICHA >= 9000) ", "A", "",
         {"As seguintes fichas de despesa estão com a fonte grupo vazio !!!"}, kLinhaFicha},
        {nullptr, "SELECT A.EMPRESA, A.FICHA FROM DESDIS A WHERE (TRIM(A.FONCODIGO) = '' OR A.FONCODIGO IS NULL) AND (A.EXTRA = 'N' OR A.FICHA >= 9000) ", "A", "",
         {"As seguintes fichas de despesa estão com a fonte código vazio !!!"}, kLinhaFicha},
    },
    {
        {sempreFonro, "SELECT A.EMPRESA, A.FICHA FROM DESDIS A WHERE A.FONRO IS NULL AND (A.EXTRA = 'N' OR A.FICHA >= 9000) ", "A", "",
         {"As seguintes fichas de despesa estão com a fonte detalhada vazia !!!"}, kLinhaFicha},
        {nullptr, "SELECT A.EMPRESA, A.FICHA FROM DESDIS A WHERE (TRIM(A.VINGRUPO) = '' OR A.VINGRUPO IS NULL) AND (A.EXTRA = 'N' OR A.FICHA >= 9000) ", "A", "",
         {"As seguintes fichas de despesa estão com a vínculo grupo vazio !!!"}, kLinhaFicha},
        {nullptr, "SELECT A.EMPRESA, A.FICHA FROM DESDIS A WHERE (TRIM(A.VINCODIGO) = '' OR A.VINCODIGO IS NULL) AND (A.EXTRA = 'N' OR A.FICHA >= 9000) ", "A", "",
         {"As seguintes fichas de despesa estão com a vínculo código vazio !!!"}, kLinhaFicha},
        {emSP, "SELECT A.EMPRESA, A.FICHA FROM DESDIS A WHERE (TRIM(A.VINGRUPO) = '001' AND TRIM(A.VINCODIGO) = '001') ", "A", "",
         {"As seguintes fichas de despesa estão com a vínculo 001 001. Este vínculo é inválido para o AUDESP !!!"}, kLinhaFicha},
    },
    "SELECT A.EMPRESA, A.FICHA, A.FICHA_EXTRA FROM DESDIS A INNER JOIN EXTRA B ON B.EMPRESA = A.EMPRESA AND B.EXTRA = A.FICHA_EXTRA AND A.DB=B.DB WHERE ((A.VINGRUPO <> B.VINGRUPO)    OR (A.VINCODIGO <> B.VINCODIGO)    OR (COALESCE(A.FONINDUSO,-1) <> COALESCE(B.FONINDUSO,-1))    OR (A.FONGRUPO <> B.FONGRUPO)    OR (A.FONCODIGO <> B.FONCODIGO)    OR (A.FONTE_STN <> B.FONTE_STN)    OR (COALESCE(A.FONRO,-1) <> COALESCE(B.FONRO,-1))) AND (A.FICHA >= 9000) ",
    "Existe(m) divergência(s) entre vínculo ou fonte de recurso para as seguintes fichas de despesa !!!",
    "Ficha Desp. n.º {FICHA} --- Ficha Extra: {FICHA_EXTRA} --- Entidade: {EMPRESA}  \r\n"};

// The STN fund source and the bank-account details, after both kinds of sheet.
const std::vector<Listagem> kFonteStn{
    {desde2019, "SELECT A.EMPRESA, A.EXTRA FROM EXTRA A WHERE (TRIM(A.FONTE_STN) = '' OR A.FONTE_STN IS NULL) AND (SUBSTRING(A.BALCO FROM 1 FOR 4) NOT IN ('3211')) ", "A", "",
     {"As seguintes Fichas Extras estão com a Fonte STN vazia!!! "}, "Extra n.º {EXTRA} --- Entidade: {EMPRESA}"},
    {desde2019, "SELECT A.EMPRESA, A.FICHA FROM RECDIS A WHERE (TRIM(A.FONTE_STN) = '' OR A.FONTE_STN IS NULL) ", "A", "",
     {"As seguintes Fichas Extras de Receitas estão com a Fonte STN vazia!!! "}, kLinhaFicha},
    {desde2019, "SELECT A.EMPRESA, A.FICHA FROM DESDIS A WHERE (TRIM(A.FONTE_STN) = '' OR A.FONTE_STN IS NULL) AND (A.EXTRA = 'S' AND SUBSTRING(A.BALCO FROM 1 FOR 4) NOT IN ('3211')) ", "A", "",
     {"As seguintes Fichas Extras de Despesas estão com a Fonte STN vazia!!! "}, kLinhaFicha},
    {desde2019, "SELECT DISTINCT B.EMPRESA, A.CONTA FROM DESCON_DETALHE A INNER JOIN DESCON B ON B.PK_DESCON = A.FK_DESCON WHERE (TRIM(A.FONTE_STN) = '' OR A.FONTE_STN IS NULL)", nullptr, "",
     {"Detalhamentos de Contas Bancárias estão com a Fonte STN vazia!!! ",
      "Solução: Informe a Fonte STN para o Detalhamento da Conta através do cadastro de Conta Bancária."},
     "Conta n.º {CONTA} --- Entidade: {EMPRESA}"},
    {superavitProibido, "SELECT DD.*,CASE WHEN (CT.IDENTIFICADOR_SUP_FINAN = 'P') THEN 'PLANO' ELSE 'DET' END AS ERRADO FROM DESCON_DETALHE DD INNER JOIN DESCON D ON D.PK_DESCON = DD.FK_DESCON INNER JOIN CONPLA_TCE CT ON CT.BALCO = DD.BALCO_TCE AND CT.DB = DD.DB WHERE ((DD.ISF = 'P') OR (CT.IDENTIFICADOR_SUP_FINAN = 'P')) AND DD.BALCO_ZUNK LIKE '3114%' ", nullptr, "",
     {"ERRO: Existe Detalhamento de Aplicação Financeira (Conta Bancária) ou sua Conta Contábil com \"Identificador Superávit Financeiro\" igual a \"P\" ",
      "A partir de 2023 não é mais permitido!"},
     "Conta Bancária n.º {CONTA} --- Detalhamento Número: {CONTADNUM}"},
};

// The fields a fill copies into an empty extra account, in order.
const char* const kCamposPreenchidos[] = {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"};

// The fields of the divergence explanation, in order, with their code table
// join: inner joins for VINGRUPO, left joins (DISTINCT) for the others.
struct CampoExplicado {
    // Also names the code table: the explanation query joins the table of the same name as alias
    // v.
    const char* campo;
    // Written against alias A (the DESDIS row) and alias v (the code table).
    const char* juncao;   // the code table's match (FONTE_STN holds no DB)
};

// Order matters: SolucaoDivergenciaFicha appends one message per field in this order.
const CampoExplicado kCamposExplicados[] = {
    {"VINGRUPO", "v.VINGRUPO = A.VINGRUPO AND v.DB = A.DB"},
    {"VINCODIGO", "v.VINGRUPO = A.VINGRUPO AND v.VINCODIGO = A.VINCODIGO AND v.DB = A.DB"},
    {"FONINDUSO", "v.FONINDUSO = A.FONINDUSO AND v.DB = A.DB"},
    {"FONGRUPO", "v.FONGRUPO = A.FONGRUPO AND v.DB = A.DB"},
    {"FONCODIGO", "v.FONCODIGO = A.FONCODIGO AND v.DB = A.DB"},
    {"FONTE_STN", "v.FONTE_STN = A.FONTE_STN"},
    {"FONRO", "v.FONRO = A.FONRO AND v.DB = A.DB"},
};

} // namespace

// Returns the trimmed VALOR of the first matching CONFIG_ZUNK row under the unaliased DB filter,
// or an empty string when there is no row.
QString TVerificacoesCadastro::leParametroConfig(const QString& modulo, const QString& parametro)
{
    platform::Query q(*Conexao);
    q.setSql(QStringLiteral("SELECT VALOR FROM CONFIG_ZUNK WHERE modulo = :MODULO AND parametro = :PARAMETRO ")
             + FiltroDB(QString(), QStringLiteral("AND")));
    q.setParam(QStringLiteral("MODULO"), modulo);
    q.setParam(QStringLiteral("PARAMETRO"), parametro);
    q.open();
    return q.eof() ? QString() : platform::trimWin(q.asString(QStringLiteral("VALOR")));
}

// Returns false when the fill query yields no rows. For each row and each of the four fields, it
// writes the sheet's value into EXTRA only when the account's value is empty and the sheet's is
// not, so a value already set is never overwritten. For example, an empty FONGRUPO with
// REC_FONGRUPO '01' gives UPDATE EXTRA SET FONGRUPO = '01'. FONRO is copied from any row the query
// selects, even though the query's WHERE clause does not test it.
bool TVerificacoesCadastro::preencheExtras(const char* sql, const QString& prefixo)
{
    // Qrx is shared by every step of this check, so it is closed before each reuse.
    Qrx->close();
    Qrx->setSql(QString::fromUtf8(sql) + FiltroDB(QStringLiteral("A"), QStringLiteral("AND")));
    Qrx->open();
    if (Qrx->eof())
        return false;
    for (; !Qrx->eof(); Qrx->next()) {
        for (const char* campo : kCamposPreenchidos) {
            const QString c = QString::fromUtf8(campo);
            const QString valor = Qrx->asString(prefixo + c);
            // Skips the field if the account already has it or the sheet has nothing to give.
            if (!Qrx->asString(c).isEmpty() || valor.isEmpty())
                continue;
            // The field name is built into the SQL because a column cannot be bound; it comes only
            // from kCamposPreenchidos.
            Conexao->execute(QStringLiteral("UPDATE EXTRA SET %1 = :VALOR WHERE EMPRESA = :EMPRESA AND EXTRA = :EXTRA").arg(c),
                             {{QStringLiteral("VALOR"), valor},
                              {QStringLiteral("EMPRESA"), Qrx->value(QStringLiteral("EMPRESA"))},
                              {QStringLiteral("EXTRA"), Qrx->value(QStringLiteral("EXTRA"))}});
        }
    }
    return true;
}

// Copies FONRO to whichever side lacks it, because the query only returns rows where exactly one
// side is null. When the value goes from an extra account to a sheet, the update touches every row
// of tabela with that company and FICHA_EXTRA. For example, EXTRA.FONRO empty with DES_FONRO 7
// sets EXTRA.FONRO to 7.
void TVerificacoesCadastro::sincronizaFonro(const char* sql, const QString& tabela, const QString& prefixo)
{
    Qrx->close();
    Qrx->setSql(QString::fromUtf8(sql) + FiltroDB(QStringLiteral("A"), QStringLiteral("AND")));
    Qrx->open();
    for (; !Qrx->eof(); Qrx->next()) {
        const QString daConta = Qrx->asString(QStringLiteral("FONRO"));
        const QString daFicha = Qrx->asString(prefixo + QStringLiteral("FONRO"));
        // Both updates are keyed by the row's EMPRESA and EXTRA, so each branch copies the shared
        // key and only adds VALOR.
        const QVariantMap chave{{QStringLiteral("EMPRESA"), Qrx->value(QStringLiteral("EMPRESA"))},
                                {QStringLiteral("EXTRA"), Qrx->value(QStringLiteral("EXTRA"))}};
        if (daConta.isEmpty() && !daFicha.isEmpty()) {
            QVariantMap p = chave;
            p.insert(QStringLiteral("VALOR"), daFicha);
            Conexao->execute(QStringLiteral("UPDATE EXTRA SET FONRO = :VALOR WHERE EMPRESA = :EMPRESA AND EXTRA = :EXTRA"), p);
        } else if (!daConta.isEmpty() && daFicha.isEmpty()) {
            QVariantMap p = chave;
            p.insert(QStringLiteral("VALOR"), daConta);
            Conexao->execute(QStringLiteral("UPDATE %1 SET FONRO = :VALOR WHERE EMPRESA = :EMPRESA AND FICHA_EXTRA = :EXTRA").arg(tabela), p);
        }
    }
}

// Appends the title only when at least one row diverges, then one filled line per row, each
// followed by the explanation of that sheet's fields.
void TVerificacoesCadastro::listaDivergencias(const char* sql, const char* titulo, const char* linha,
                                              QStringList& linhas)
{
    Qrx->close();
    Qrx->setSql(QString::fromUtf8(sql) + FiltroDB(QStringLiteral("A"), QStringLiteral("AND")));
    Qrx->open();
    if (Qrx->eof())
        return;
    linhas << QString::fromUtf8(titulo);
    // Lets checker::preencheLinha pull each braced name from the current row of Qrx.
    const auto campo = [this](const QString& nome) { return Qrx->value(nome); };
    for (; !Qrx->eof(); Qrx->next())
        linhas << checker::preencheLinha(linha, campo)
                + SolucaoDivergenciaFicha(Qrx->asString(QStringLiteral("FICHA")),
                                          Qrx->asString(QStringLiteral("FICHA_EXTRA")));
}

// For each field in kCamposExplicados, it looks up a DESDIS row by sheet number or by extra
// account, with the linked account and the field's code table. It reads only the first row
// returned and explains the first of these that holds: the sheet's value is empty, the account's
// is empty, the code is missing from the table, or the two differ. The heading is added as soon as
// any query returns a row, so a result can be just the heading when no case matches.
QString TVerificacoesCadastro::SolucaoDivergenciaFicha(const QString& Ficha, const QString& FichaExtra)
{
    platform::Query qaux(*Conexao);
    QString resultado;
    for (const CampoExplicado& c : kCamposExplicados) {
        const QString campo = QString::fromUtf8(c.campo);
        // Only VINGRUPO uses inner joins, so a VINGRUPO missing from the extra account or its code
        // table returns no row and that field is skipped; the other fields use left joins with
        // DISTINCT.
        const bool interna = campo == QLatin1String("VINGRUPO");
        const QString juncao = interna ? QStringLiteral("INNER JOIN") : QStringLiteral("LEFT JOIN");
        qaux.close();
        qaux.setSql(QStringLiteral("SELECT %1 a.FICHA, A.%2 AS A, B.%2 AS B, v.%2 AS C FROM DESDIS A "
                                   "%3 EXTRA B ON B.EMPRESA = A.EMPRESA AND B.EXTRA = A.FICHA_EXTRA AND B.DB = A.DB "
                                   "%3 %2 v ON %4 "
                                   "WHERE (A.FICHA = :FICHA OR B.EXTRA = :FICHA_EXTRA) ")
                        .arg(interna ? QString() : QStringLiteral("DISTINCT"), campo, juncao, QString::fromUtf8(c.juncao))
                    + FiltroDB(QStringLiteral("A"), QStringLiteral("AND")));
        qaux.setParam(QStringLiteral("FICHA"), Ficha);
        // An empty extra account number is bound as null, so B.EXTRA = :FICHA_EXTRA never matches
        // and only the sheet number selects rows.
        qaux.setParam(QStringLiteral("FICHA_EXTRA"), FichaExtra.isEmpty() ? QVariant() : QVariant(FichaExtra));
        qaux.open();
        if (qaux.eof())
            continue;
        if (resultado.isEmpty())
            resultado = QStringLiteral("Solução Ficha Desp. n° ") + Ficha + QStringLiteral(" - ");
        const QString a = qaux.asString(QStringLiteral("A"));
        const QString b = qaux.asString(QStringLiteral("B"));
        if (a.isEmpty())
            resultado += QStringLiteral("Informe o ") + campo
                + QStringLiteral(" nos dados da Ficha, em: menu Despesa -> 5 - Fichas de Despesa -> 1 - Manutenção de Ficha \r\n");
        else if (b.isEmpty())
            resultado += QStringLiteral("Informe o ") + campo
                + QStringLiteral(" nos dados da Ficha Extra, em: menu Despesa -> 5 - Fichas de Despesa -> 3 - Ficha Extra - Manutenção\r\n");
        else if (qaux.asString(QStringLiteral("C")).isEmpty())
            resultado += QStringLiteral("O ") + campo
                + QStringLiteral(" informado nas Ficha não existe em: menu Cadastros Auxiliares -> 6 - Vínculos (Código de Aplicação)\r\n");
        else if (a != b)
            resultado += QStringLiteral("Verrifique, os dados do ") + campo
                + QStringLiteral(" da Ficha e da Ficha Extra, os mesmo estão em desacordo. ") + campo
                + QStringLiteral(" Ficha: ") + a + QStringLiteral(", Ficha Extra: ") + b + QStringLiteral("\r\n");
    }
    return resultado;
}

// Runs in a fixed order. It reads HABIL_FONRO and fills the extra accounts. Then, for revenue and
// then for expense, it runs the before-listings, synchronises FONRO, runs the after-listings and
// lists divergences. The STN and bank-detail listings run last.
QStringList TVerificacoesCadastro::VERIFICACOES_DESCON_DETALHE()
{
    const QString habilFonro = leParametroConfig(QStringLiteral("CONTAS"), QStringLiteral("HABIL_FONRO"));
    const CondicaoVerificacao condicao{UF, platform::StrToInt(Mexer), PCASP, habilFonro};
    // The detail is synchronised both ways where UF is "RO" or the HABIL_FONRO parameter is "S".
    const bool sincroniza = UF == QLatin1String("RO") || habilFonro == QLatin1String("S");
    const auto filtro = [this](const QString& alias) { return FiltroDB(alias, QStringLiteral("AND")); };
    QStringList linhas;

    // The expense fill runs only when the revenue fill query returned rows.
    if (preencheExtras(kReceita.preenchimento, QString::fromUtf8(kReceita.prefixo)))
        preencheExtras(kDespesa.preenchimento, QString::fromUtf8(kDespesa.prefixo));
    for (const TipoFicha* tipo : {&kReceita, &kDespesa}) {
        // Each listing's condition is checked against condicao and its query is filtered by
        // FiltroDB on the listing's alias; all output is appended to linhas in order.
        checker::executaListagens(*Qrx, tipo->antes, condicao, filtro, linhas);
        if (sincroniza)
            sincronizaFonro(tipo->sincronizacao, QString::fromUtf8(tipo->tabela), QString::fromUtf8(tipo->prefixo));
        checker::executaListagens(*Qrx, tipo->depois, condicao, filtro, linhas);
        listaDivergencias(tipo->divergencia, tipo->tituloDivergencia, tipo->linhaDivergencia, linhas);
    }
    // After both sheet types, so the STN checks see the extra accounts as they stand after the
    // fill and synchronisation.
    checker::executaListagens(*Qrx, kFonteStn, condicao, filtro, linhas);
    return linhas;
}
