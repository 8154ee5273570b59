/*
 * Holds what the relationship screen reads and writes. A constant table gives each mode's texts,
 * and SQL is built per mode with an optional entity condition. A sorted court-code table serves
 * classification and code checks, and the revenue list is written back row by row. The lists built
 * by SqlListaDoModo come back as ClientDataSets, which AtualizaReceitaExtra later walks.
 * CodigosTCE is filled once by DaTabela and only read after that.
 */
#include "registrations/RelacionamentoTabelas.h"

#include <algorithm>

#include "core/uFuncoes.h"
#include "platform/dataset/clientdataset.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace {

// Definicao finds entries by their modo field, not by position. The deduction mode draws its codes
// from the same court table as the budget-revenue mode.
const DefinicaoModo kModos[] = {
    {ModoRelacao::ReceitaOrcamentaria, "RelacionamentodasReceitasdeDeduo1",
     "   Relacionamento das Receitas Orçamentárias", "tabOrcamentaria", "Relacionamento da Receita Orçamentária",
     "Código da Receita Orçamentária", "11", "CODRE", "NOMRE", TabelaTCE::ReceitaOrcamentaria},
    {ModoRelacao::Deducao, "RelacionamentodasReceitasdeDeduo2", "   Relacionamento das Receitas de Deduções",
     "tabDeducao", "Relacionamento das Receitas de Dedução", "Códigos das Receitas de Dedução", "15",
     "CODRE_REF", "NOMRE", TabelaTCE::ReceitaOrcamentaria},
    {ModoRelacao::ReceitaExtra, "RelacionamentodasReceitasExtra1", "   Relacionamento da Receita Extra", "tReceita",
     "Relacionamento da Receita Extraorçamentária", "Código da Receita Extra", "08", "CODRE", "NOMRE",
     TabelaTCE::ReceitaExtra},
    {ModoRelacao::DespesaExtra, "RelacionamentodasDespesasExtra1", "   Relacionamento da Despesa Extra", "tDespesa",
     "Relacionamento da Despesa Extraorçamentária", "Código da Despesa Extra", "03", "CODLO", "NOME",
     TabelaTCE::DespesaExtra},
};

// Null columns of the lists that their statement does not read.
QString nulo(const char* tipo, const char* nome)
{
    // Example: nulo("INTEGER", "EMPRESA") gives CAST(NULL AS INTEGER) AS EMPRESA. Both arguments
    // are read as Latin-1.
    return QStringLiteral("CAST(NULL AS %1) AS %2").arg(QLatin1String(tipo), QLatin1String(nome));
}

// One part of a union: the columns shared by every part and the part's own
// court account, sources and conditions.
QString parteReceitaExtra(const QString& balcoTce, const QString& origem, const QString& condicoes)
{
    // The column order is COD_TCE, FICHA, CODRE, NOMRE, BALCO_TCE, EMPRESA, EXP_TCE, which is why
    // the unions end with ORDER BY 5. `origem` goes just before WHERE and must be empty or end in
    // a space. `condicoes` must begin with AND.
    return QStringLiteral("SELECT RECDIS.COD_TCE, RECDIS.FICHA, RECDIS.CODRE, RECTAB.NOMRE, ") + balcoTce
        + QStringLiteral(" AS BALCO_TCE, ") + nulo("INTEGER", "EMPRESA")
        + QStringLiteral(", RECDIS.EXP_TCE FROM RECDIS INNER JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE ") + origem
        + QStringLiteral("WHERE RECDIS.EXTRA = 'S' ") + condicoes;
}

// This has the same seven-column shape, with the unit code and name in third and fourth place, so
// ORDER BY 5 again sorts on BALCO_TCE.
QString parteDespesaExtra(const QString& balcoTce, const QString& origem, const QString& condicoes)
{
    return QStringLiteral("SELECT DESDIS.COD_TCE, DESDIS.FICHA, DESDIS.CODLO, TABUNIDADE.NOME, ") + balcoTce
        + QStringLiteral(" AS BALCO_TCE, ") + nulo("INTEGER", "EMPRESA")
        + QStringLiteral(", DESDIS.EXP_TCE FROM DESDIS INNER JOIN TABUNIDADE ON TABUNIDADE.CODLO = DESDIS.CODLO ")
        + origem + QStringLiteral("WHERE DESDIS.EXTRA = 'S' ") + condicoes;
}

int contagem(platform::Connection& conexao, const QString& sql)
{
    // The statement must name its count TOT, because the value is read from the row the query
    // opens on.
    platform::Query q(conexao);
    q.setSql(sql);
    q.open();
    return q.asInteger(QStringLiteral("TOT"));
}

} // namespace

const DefinicaoModo& Definicao(ModoRelacao modo)
{
    for (const DefinicaoModo& d : kModos)
        if (d.modo == modo)
            return d;
    throw platform::Error(QStringLiteral("Unknown relationship mode"));
}

const QList<ModoRelacao>& TodosModos()
{
    static const QList<ModoRelacao> modos = {ModoRelacao::ReceitaOrcamentaria, ModoRelacao::Deducao,
                                             ModoRelacao::ReceitaExtra, ModoRelacao::DespesaExtra};
    return modos;
}

ListaRelacao ListaDoModo(ModoRelacao modo)
{
    switch (modo) {
    case ModoRelacao::Deducao: return ListaRelacao::Deducoes;
    case ModoRelacao::DespesaExtra: return ListaRelacao::Despesas;
    default: return ListaRelacao::Receitas;
    }
}

// ---------------------------------------------------------------- entity choice

int EntidadeDaEscolha(const QString& escolha)
{
    // Only the first two characters count. "07 - X" gives 7, while "7 - X" gives -1 because the
    // space is not a digit.
    const QString numero = escolha.left(2);
    if (numero.size() != 2 || !numero.at(0).isDigit() || !numero.at(1).isDigit())
        return -1;
    return numero.toInt();
}

QString ItemEntidade(int empresa, const QString& nome)
{
    return QStringLiteral("%1").arg(empresa, 2, 10, QLatin1Char('0')) + QStringLiteral(" - ") + nome;
}

QString CondicaoEntidade(int empresa, ListaRelacao lista)
{
    // Entity 0, or any number outside 1..99, adds no condition, so every entity is listed.
    if (empresa < 1 || empresa > 99)
        return {};
    const QString tabela = lista == ListaRelacao::Despesas ? QStringLiteral("DESDIS") : QStringLiteral("RECDIS");
    // Example: entity 5 gives " AND RECDIS.EMPRESA =05 ". The deduction list also gets RECDIS, the
    // table it joins.
    return QStringLiteral(" AND %1.EMPRESA =%2 ").arg(tabela).arg(empresa, 2, 10, QLatin1Char('0'));
}

// ---------------------------------------------------------------- statements

QString SqlReceitaOrcamentaria()
{
    // Takes no entity condition. Sheet-only columns are typed nulls, so the field names match the
    // extra-revenue list, in a different order.
    return QStringLiteral("SELECT RECTAB.COD_TCE, RECTAB.CODRE, RECTAB.NOMRE, ") + nulo("INTEGER", "FICHA")
        + QStringLiteral(", ") + nulo("VARCHAR(21)", "BALCO_TCE") + QStringLiteral(", ") + nulo("INTEGER", "EMPRESA")
        + QStringLiteral(", ") + nulo("VARCHAR(1)", "EXP_TCE")
        + QStringLiteral(" FROM RECTAB INNER JOIN RECDIS R ON R.CODRE = RECTAB.CODRE "
                         "WHERE SUBSTRING(RECTAB.CODRE FROM 1 FOR 1) IN ('1', '2', '3', '4', '7', '8') "
                         "ORDER BY RECTAB.CODRE");
}

QString SqlDeducoes(const QString& condicaoEntidade)
{
    // The shown code is D.CODRE with its first character replaced by '9', and ORDER BY 2 sorts on
    // that rewritten code. The entity condition follows the EXTRA = 'N' test directly.
    return QStringLiteral("SELECT D.COD_TCE, CAST('9' || SUBSTRING(D.CODRE FROM 2 FOR 10) AS VARCHAR(15)) AS CODRE, "
                          "D.FICHA, D.CODRE_REF, T.CODRE_ORIGEM, T.NOMRE "
                          "FROM RECORC_DEDUCOES D "
                          "INNER JOIN RECDIS ON RECDIS.FICHA = D.FICHA "
                          "INNER JOIN RECTAB T ON T.CODRE = D.CODRE "
                          "WHERE RECDIS.EXTRA = 'N' ")
        + condicaoEntidade
        + QStringLiteral(" AND SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510' AND T.VALIDO = 'S' ORDER BY 2");
}

QString SqlReceitaExtra(const QString& condicaoEntidade, bool exibicao)
{
    const QString extra = QStringLiteral(
        "INNER JOIN EXTRA ON EXTRA.EXTRA = RECDIS.FICHA_EXTRA AND EXTRA.EMPRESA = RECDIS.EMPRESA ");
    // The two parts split on whether BALCO begins with 3237. The first part takes EXTRA's account,
    // falling back to the sheet's own; it requires an EXTRA row, and in the show form it also
    // requires the sheet's own BALCO_TCE. The second part gets a fixed account. UNION drops
    // repeated rows.
    return parteReceitaExtra(QStringLiteral("COALESCE(EXTRA.BALCO_TCE, RECDIS.BALCO_TCE)"), extra,
                             condicaoEntidade + QStringLiteral(" AND RECDIS.BALCO NOT LIKE '3237%' ")
                                 + (exibicao ? QStringLiteral("AND RECDIS.BALCO_TCE IS NOT NULL ") : QString()))
        + QStringLiteral(" UNION ")
        + parteReceitaExtra(QStringLiteral("CAST('451120100' AS VARCHAR(21))"), {},
                            condicaoEntidade + QStringLiteral(" AND RECDIS.BALCO LIKE '3237%' "))
        + QStringLiteral(" ORDER BY 5");
}

QString SqlDespesaExtra(const QString& condicaoEntidade, bool exibicao)
{
    const QString extra = QStringLiteral(
        "INNER JOIN EXTRA ON EXTRA.EXTRA = DESDIS.FICHA_EXTRA AND EXTRA.EMPRESA = DESDIS.EMPRESA ");
    // Here the sheet's own account comes first, and the show form tests this whole expression
    // rather than a single column.
    const QString contaPropria = QStringLiteral("COALESCE(DESDIS.BALCO_TCE, EXTRA.BALCO_TCE)");
    struct Parte {
        const char* conta;
        const char* condicao;
    };
    // The fixed parts are chosen by BALCO prefix, and the 3211 sheets are split again by RPROC.
    // The own-account part excludes both prefixes, so no sheet lands in two parts.
    static const Parte kFixas[] = {
        {"351120100", " AND DESDIS.BALCO LIKE '3237%' "},
        {"532200000", " AND DESDIS.BALCO LIKE '3211%' AND DESDIS.RPROC = 'S' "},
        {"531200000", " AND DESDIS.BALCO LIKE '3211%' AND DESDIS.RPROC = 'N' "},
    };
    QString sql = parteDespesaExtra(contaPropria, extra,
                                    condicaoEntidade
                                        + QStringLiteral(" AND DESDIS.BALCO NOT LIKE '3237%' "
                                                         "AND DESDIS.BALCO NOT LIKE '3211%' ")
                                        + (exibicao ? QStringLiteral("AND ") + contaPropria
                                                          + QStringLiteral(" IS NOT NULL ")
                                                    : QString()));
    for (const Parte& p : kFixas)
        sql += QStringLiteral(" UNION ")
            + parteDespesaExtra(QStringLiteral("CAST('%1' AS VARCHAR(21))").arg(QLatin1String(p.conta)), {},
                                condicaoEntidade + QLatin1String(p.condicao));
    return sql + QStringLiteral(" ORDER BY 5");
}

QString SqlListaDoModo(ModoRelacao modo, const QString& condicaoEntidade, bool exibicao)
{
    switch (modo) {
    case ModoRelacao::ReceitaOrcamentaria: return SqlReceitaOrcamentaria();
    case ModoRelacao::Deducao: return SqlDeducoes(condicaoEntidade);
    case ModoRelacao::ReceitaExtra: return SqlReceitaExtra(condicaoEntidade, exibicao);
    case ModoRelacao::DespesaExtra: return SqlDespesaExtra(condicaoEntidade, exibicao);
    }
    // This is reached only for a value outside the enum, since the switch covers all four modes.
    return {};
}

int ReceitasExtraSemRelacao(platform::Connection& conexao)
{
    // Counts the sheets of every entity. A sheet whose CODRE has no RECTAB row is left out by the
    // inner join.
    return contagem(conexao, QStringLiteral("SELECT COUNT(*) AS TOT FROM RECDIS INNER JOIN RECTAB ON "
                                            "RECTAB.CODRE=RECDIS.CODRE WHERE RECDIS.EXTRA='S' ")
                                 + QStringLiteral(" AND RECDIS.COD_TCE IS NULL"));
}

int DespesasExtraSemRelacao(platform::Connection& conexao)
{
    return contagem(conexao, QStringLiteral("SELECT COUNT(*)  AS TOT FROM DESDIS INNER JOIN TABUNIDADE ON "
                                            "TABUNIDADE.CODLO=DESDIS.CODLO WHERE  DESDIS.EXTRA='S' ")
                                 + QStringLiteral(" AND DESDIS.COD_TCE IS NULL"));
}

// ---------------------------------------------------------------- court codes

CodigosTCE::CodigosTCE(QStringList codigos) : m_carregada(true), m_codigos(std::move(codigos))
{
    // Sorting lets primeiroComPrefixo do a binary search, while the set gives contem a direct
    // lookup. A repeated code counts once in the set.
    std::sort(m_codigos.begin(), m_codigos.end());
    m_conjunto = QSet<QString>(m_codigos.cbegin(), m_codigos.cend());
}

CodigosTCE CodigosTCE::DaTabela(platform::ClientDataSet& cds)
{
    QStringList codigos;
    // An inactive dataset gives a table marked not loaded. An open but empty one gives a loaded
    // table with no codes.
    if (!cds.Active())
        return {};
    platform::Field& codigo = cds.FieldByName(QStringLiteral("CODIGO"));
    for (cds.First(); !cds.Eof(); cds.Next())
        codigos << platform::trimWin(codigo.AsString());
    cds.First();
    return CodigosTCE(codigos);
}

QString CodigosTCE::primeiroComPrefixo(const QString& prefixo) const
{
    // Codes that begin with the prefix sort together at or just after it, so the lower bound finds
    // the first of them. Example: with codes 111, 1112 and 112, prefix 111 gives 111. Prefix 1113
    // lands on 112, which does not start with it, so the result is empty.
    const auto it = std::lower_bound(m_codigos.cbegin(), m_codigos.cend(), prefixo);
    return it != m_codigos.cend() && it->startsWith(prefixo) ? *it : QString();
}

QString ChaveClassificacao(const QString& codre)
{
    // Example: "1.1.1.2.01.01.00" is cut to "1.1.1.2.01.0" and becomes "1112010".
    return codre.left(12).remove(QLatin1Char('.'));
}

QString ClassificaReceita(const CodigosTCE& tabela, const QString& codre)
{
    return tabela.primeiroComPrefixo(ChaveClassificacao(codre));
}

bool CodigoTceValido(const CodigosTCE& tabela, const QString& codTce)
{
    // Emptiness is judged on the trimmed code. An unloaded table makes every code invalid.
    return !platform::trimWin(codTce).isEmpty() && tabela.carregada() && tabela.contem(SomenteDigitos(codTce));
}

QString RecusaCodigoTce(const CodigosTCE& tabela, TabelaTCE arquivo, const QString& codTce)
{
    const QString codigo = platform::trimWin(codTce);
    if (codigo.isEmpty() || CodigoTceValido(tabela, codigo))
        return {};
    const QString nome = NomeArquivoTabelaTCE(arquivo);
    // The wording depends on whether the table file was loaded: either the code cannot be checked,
    // or it is missing from the table.
    if (!tabela.carregada())
        return QString::fromUtf8("O código \"%1\" não pode ser conferido: a tabela do TCE %2 não foi encontrada. "
                                 "Relacione o código com F2.").arg(codigo, nome);
    return QString::fromUtf8("O código \"%1\" não existe na tabela do TCE %2. Escolha o código com F2.")
        .arg(codigo, nome);
}

QString RecusaLinhaRelacionada(const CodigosTCE& tabela, TabelaTCE arquivo, const QString& codTceAntes,
                               const QString& codTce, bool marcada, const QString& codigoProprio)
{
    // Compared trimmed: a code that only lost the blanks of its column is
    // not a new one.
    const QString codigo = platform::trimWin(codTce);
    const bool novo = codigo != platform::trimWin(codTceAntes);
    // Example: the stored code was "123 ", the new code is "123" and the row is unmarked, so there
    // is nothing to check. A code equal to codigoProprio passes even when the table lacks it.
    if ((!novo && !marcada) || (!codigoProprio.isEmpty() && codigo == platform::trimWin(codigoProprio)))
        return {};
    if (marcada && codigo.isEmpty())
        return QString::fromUtf8("A linha está marcada para envio ao TCE sem código do TCE. "
                                 "Escolha o código com F2 ou desmarque a linha.");
    // Reached when the row is marked, or when the code changed. An unmarked row whose code was
    // cleared is accepted here as unrelated.
    return RecusaCodigoTce(tabela, arquivo, codigo);
}

// ---------------------------------------------------------------- write-back

void AtualizaReceitaExtra(platform::Connection& conexao, platform::ClientDataSet& lista, ModoRelacao modo)
{
    // Any mode other than the extra-revenue one updates by revenue code alone. It touches every
    // non-extra sheet of that code, and a null EXTRA counts as not extra.
    const bool porFicha = modo == ModoRelacao::ReceitaExtra;
    const QString sql = porFicha
        ? QStringLiteral("UPDATE RECDIS SET EXP_TCE = :EXP_TCE, COD_TCE = :COD_TCE "
                         "WHERE FICHA = :FICHA AND CODRE = :CODRE")
        : QStringLiteral("UPDATE RECDIS SET EXP_TCE = :EXP_TCE, COD_TCE = :COD_TCE WHERE CODRE = :CODRE "
                         "AND COALESCE(EXTRA, 'N') <> 'S'");
    try {
        for (lista.First(); !lista.Eof(); lista.Next()) {
            const QString marca = lista.FieldByName(QStringLiteral("EXP_TCE")).AsString();
            QVariantMap parametros{
                {QStringLiteral("EXP_TCE"), marca.isEmpty() ? QStringLiteral("N") : marca},
                {QStringLiteral("COD_TCE"), lista.FieldByName(QStringLiteral("COD_TCE")).AsString()},
                {QStringLiteral("CODRE"), lista.FieldByName(QStringLiteral("CODRE")).AsString()}};
            if (porFicha)
                parametros.insert(QStringLiteral("FICHA"), lista.FieldByName(QStringLiteral("FICHA")).AsInteger());
            conexao.execute(sql, parametros);
        }
    } catch (const platform::Error& e) {
        // The cursor goes back to the first row even on failure. Updates already run for earlier
        // rows are not undone here.
        lista.First();
        throw platform::DatabaseError(QStringLiteral("Erro: ") + e.message());
    }
    lista.First();
}
