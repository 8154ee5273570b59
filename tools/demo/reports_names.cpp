// Names the expense annexes print beside the codes of the budget records:
// powers, organs, economic categories (with their upper levels) and actions,
// taken from the codes the budget step used.

#include "demo.h"
#include "steps.h"

namespace demo {

namespace {

// A code and its name as UTF-8 text, so that names with accents reach the tables through
// QString::fromUtf8.
struct Nome {
    const char* codigo;
    const char* nome;
};

// Inserted into TABPODER as they stand, whether or not the budget records use them.
const Nome kPoderes[] = {{"01", "PODER LEGISLATIVO"}, {"02", "PODER EXECUTIVO"}, {"03", "REGIME PRÓPRIO DE PREVIDÊNCIA"}};

// Categories, groups, modalities and elements in use.
const Nome kNaturezas[] = {
    {"3.0.00.00.00", "DESPESAS CORRENTES"},
    {"3.1.00.00.00", "PESSOAL E ENCARGOS SOCIAIS"},
    {"3.1.90.00.00", "APLICAÇÕES DIRETAS"},
    {"3.1.90.01.00", "APOSENTADORIAS E REFORMAS"},
    {"3.1.90.03.00", "PENSÕES"},
    {"3.1.90.11.00", "VENCIMENTOS E VANTAGENS FIXAS - PESSOAL CIVIL"},
    {"3.1.90.13.00", "OBRIGAÇÕES PATRONAIS"},
    {"3.1.91.00.00", "APLICAÇÃO DIRETA - OPERAÇÕES INTRA-ORÇAMENTÁRIAS"},
    {"3.1.91.13.00", "OBRIGAÇÕES PATRONAIS"},
    {"3.3.00.00.00", "OUTRAS DESPESAS CORRENTES"},
    {"3.3.90.00.00", "APLICAÇÕES DIRETAS"},
    {"3.3.90.30.00", "MATERIAL DE CONSUMO"},
    {"3.3.90.32.00", "MATERIAL, BEM OU SERVIÇO PARA DISTRIBUIÇÃO GRATUITA"},
    {"3.3.90.36.00", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA FÍSICA"},
    {"3.3.90.39.00", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA"},
    {"4.0.00.00.00", "DESPESAS DE CAPITAL"},
    {"4.4.00.00.00", "INVESTIMENTOS"},
    {"4.4.90.00.00", "APLICAÇÕES DIRETAS"},
    {"4.4.90.51.00", "OBRAS E INSTALAÇÕES"},
    {"4.4.90.52.00", "EQUIPAMENTOS E MATERIAL PERMANENTE"},
    {"4.6.00.00.00", "AMORTIZAÇÃO DA DÍVIDA"},
    {"4.6.90.71.00", "PRINCIPAL DA DÍVIDA CONTRATUAL RESGATADO"},
    {"9.9.99.99.00", "RESERVA DE CONTINGÊNCIA"},
};

} // namespace

void buildReportsNames(Demo& d)
{
    for (const Nome& p : kPoderes)
        d.insert("TABPODER", {{"PODER", p.codigo}, {"NOME", QString::fromUtf8(p.nome)}});
    // Each organ not named yet is named after its first unit.
    QSqlQuery orgaos = d.select("SELECT D.PODER, D.ORGAO, MIN(U.NOME) FROM DESDIS D "
                                "LEFT JOIN TABUNIDADE U ON U.CODLO = D.CODLO "
                                "WHERE D.PODER IS NOT NULL AND D.ORGAO IS NOT NULL AND NOT EXISTS "
                                "(SELECT 1 FROM TABORGAO O WHERE O.PODER = D.PODER AND O.ORGAO = D.ORGAO) "
                                "GROUP BY D.PODER, D.ORGAO");
    while (orgaos.next())
        d.insert("TABORGAO", {{"PODER", orgaos.value(0)}, {"ORGAO", orgaos.value(1)},
                              {"NOME", orgaos.value(2).toString().isEmpty()
                                           ? QStringLiteral("ÓRGÃO %1").arg(orgaos.value(1).toString())
                                           : orgaos.value(2)}});
    // The nature codes that budget sheets or commitments carry, trimmed. UNION merges the two
    // sources before trimming.
    QStringList emUso;
    QSqlQuery catec = d.select("SELECT DISTINCT CATEC FROM DESDIS WHERE CATEC IS NOT NULL "
                               "UNION SELECT DISTINCT CATEC FROM DESPES WHERE CATEC IS NOT NULL");
    while (catec.next())
        emUso << catec.value(0).toString().trimmed();
    // Every table entry is inserted, including the upper levels such as "3.0.00.00.00" that no
    // record uses, so the annexes find a title at each level.
    for (const Nome& n : kNaturezas) {
        const QString codigo = QString::fromLatin1(n.codigo);
        // Drops the table's code from the in-use list, so the loop below only inserts codes the
        // table lacks and no code gets two rows.
        emUso.removeAll(codigo);
        // The five dotted levels fill the level columns. For example, "3.1.90.11.00" gives
        // category 3, group 1, modality 90, element 11 and subdivision 00. QStringList::value
        // returns an empty string for a level that is missing.
        const QStringList partes = codigo.split('.');
        d.insert("TABCATEC", {{"CATEC", codigo}, {"NOME", QString::fromUtf8(n.nome)}, {"CATEGORIA", partes.value(0)},
                              {"GRUPO", partes.value(1)}, {"MODALIDADE", partes.value(2)},
                              {"ELEMENTO", partes.value(3)}, {"DESDOBRO", partes.value(4)}});
    }
    // Each of these codes gets "NATUREZA " plus its code, split into levels the same way.
    for (const QString& codigo : emUso) {   // any other nature in use keeps a plain name
        const QStringList partes = codigo.split('.');
        d.insert("TABCATEC", {{"CATEC", codigo}, {"NOME", QStringLiteral("NATUREZA ") + codigo},
                              {"CATEGORIA", partes.value(0)}, {"GRUPO", partes.value(1)},
                              {"MODALIDADE", partes.value(2)}, {"ELEMENTO", partes.value(3)},
                              {"DESDOBRO", partes.value(4)}});
    }
    // One row per distinct action, project and name. An action whose project has no row in
    // TABPROJATIV gets "AÇÃO " plus its action code.
    QSqlQuery acoes = d.select("SELECT DISTINCT D.ACAO, D.PROJATIV, P.NOME FROM DESDIS D "
                               "LEFT JOIN TABPROJATIV P ON P.PROJATIV = D.PROJATIV "
                               "WHERE D.ACAO IS NOT NULL AND D.PROJATIV IS NOT NULL");
    while (acoes.next())
        d.insert("TABACAO", {{"ACAO", acoes.value(0)}, {"PROJATIV", acoes.value(1)},
                             {"NOME", acoes.value(2).toString().isEmpty()
                                          ? QStringLiteral("AÇÃO %1").arg(acoes.value(0).toString())
                                          : acoes.value(2)}});
}

} // namespace demo
