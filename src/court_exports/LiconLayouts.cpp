/*
 * Builds the fixed description of the five LICON workbook kinds: for each, the main statement that
 * picks the tenders or contracts due, the detail statements of its sheet sections, the parts of
 * its file name and the cells each column fills. Every statement is put together from the shared
 * pieces below once, on the first call of ConfiguracoesLicon, and kept for the rest of the
 * program. The statements carry the parameters :FIM, :NLICITACAO or :CONTRATO and a "[condicao
 * x.]" placeholder, which ComCondicao replaces with the entity condition for alias x. A tender
 * detail is a union of member selects (lote, global tender without lote, item) summed by an outer
 * select.
 */
#include "court_exports/LiconLayouts.h"

#include <QStringList>

namespace licon {

namespace {

// ---------------------------------------------------------------- main statements

// The tenders due: closed, edital up to the period end, not marked sent.
// `especie` is the species test; `adjudicacao` the test inside the exists
// (empty: no exists test).
QString PrincipalLicitacao(const QString& colunas, const QString& adjudicacao, const QString& especie)
{
    // PROCLIC is split by position: a value such as "000123/24" gives NR_PROCESSO "000123"
    // (characters 1 to 6) and ANO_PROCESSO "2024" ("20" followed by characters 8 and 9).
    QString sql = QStringLiteral(
                      "select distinct z.NLICITACAO, a.NUMPRO as NR_LICITACAO, a.ANO as ANO_LICITACAO, "
                      "substring(a.PROCLIC from 1 for 6) as NR_PROCESSO, '20'||substring(a.PROCLIC from 8 for 2) as ANO_PROCESSO, "
                      "m.DESCMOD as MODALIDADE, ")
                  + colunas
                  + QStringLiteral(
                      " from CADLIC a inner join CADLICITACAO z on z.NUMLIC = a.NUMLIC "
                      "inner join MODLICANO ma on ma.ANOMOD = a.ANOMOD and ma.CODMOD = a.CODMOD "
                      "inner join MODLIC m on m.CODMOD = ma.CODMOD "
                      "where (a.DATAE <= :FIM) and (z.ENVIOU_TCE is null or z.ENVIOU_TCE <> 'S') and a.COMP = '3' ");
    // The exists test looks only at the status rows of the tender's latest session (its max
    // SESSAO), so adjudications from earlier sessions do not decide the kind.
    if (!adjudicacao.isEmpty())
        sql += QStringLiteral(
                   "and exists ( select i.NUMLIC from CADPROLIC I inner join CADLIC l on l.NUMLIC = i.NUMLIC "
                   "inner join CADLIC_SESSAO SS on SS.NUMLIC = I.NUMLIC and SS.SESSAO = "
                   "(select max(A.SESSAO) from CADLIC_SESSAO A where A.NUMLIC = I.NUMLIC) "
                   "left join CADPRO_STATUS S on S.NUMLIC = SS.NUMLIC and S.SESSAO = SS.SESSAO and S.LOTELIC = I.LOTELIC "
                   "where l.NUMLIC = a.NUMLIC ")
               + adjudicacao + QStringLiteral(" ) ");
    // A null ESPECIETCE counts as '1', so such a tender falls outside obras. The result is ordered
    // by ANO_LICITACAO, then NR_LICITACAO, then NLICITACAO.
    return sql + QStringLiteral("and coalesce(a.ESPECIETCE, '1') ") + especie
           + QStringLiteral(" [condicao a.] order by 3,2,1");
}

// Codes 1, 2, 3, 4 and 7 have their own wording, and any other code, null included, reads
// 'Compras'.
const QString kColunasCompras = QStringLiteral(
    "a.TIPO_ORC_TCE as TIPO_ORCAMENTO, a.ZONA_TERRITORIAL_TCE as ZONA_TERRITORIAL, a.DATAE, a.DISCR as OBJETO, "
    "case when a.ESPECIETCE = '1' THEN 'Compras' when a.ESPECIETCE = '2' THEN 'Alienação de Bens' "
    "when a.ESPECIETCE = '3' THEN 'Concessão' when a.ESPECIETCE = '4' THEN 'Locação de Bens' "
    "when a.ESPECIETCE = '7' THEN 'Outros Serviços' else 'Compras' end as NATUREZA");

// There is no else branch. The engineering main query only admits species '5' and '6', so NATUREZA
// is always one of these two.
const QString kColunasEngenharia = QStringLiteral(
    "a.DATAE, a.DISCR as OBJETO, "
    "case when a.ESPECIETCE = '5' THEN 'Obras' when a.ESPECIETCE = '6' THEN 'Serviços de Engenharia' end as NATUREZA");

// A tender counts as global when its DISCR7 contains GLOBAL, and a null DISCR7 counts as not
// global.
const QString kGlobal = QStringLiteral("(coalesce(l.DISCR7, '') like '%GLOBAL%')");

// Global tenders with a status row for a whole lote (no item, lote filled) are adjudicated by
// lotes.
const QString kAdjudicacaoPorLotes =
    QStringLiteral("and ") + kGlobal + QStringLiteral(" and (coalesce(s.ITEM, -1) = -1) and (coalesce(s.LOTELIC, '') <> '')");
// Global tenders whose status has neither item nor lote, and every non-global tender, are
// adjudicated by items. Because S is a left join, a global tender with no status row at all gets
// ITEM -1 and LOTELIC '' and lands here.
const QString kAdjudicacaoPorItens = QStringLiteral(
    "and (((coalesce(l.DISCR7, '') like '%GLOBAL%') and (coalesce(s.ITEM, -1) = -1) and (coalesce(s.LOTELIC, '') = '')) "
    "or ((coalesce(l.DISCR7, '') not like '%GLOBAL%')))");

// Both tests are applied to coalesce(ESPECIETCE, '1'), so tenders without a species always go to
// the purchase kinds.
const QString kForaDeObras = QStringLiteral("not in ('5', '6')");
const QString kObras = QStringLiteral("in ('5', '6')");

// The contracts due: signed up to the period end, with an item of a lote,
// of a tender released for purchase, not marked sent.
const QString kFromContrato = QStringLiteral(
    " from CONTRATOS a inner join CADLICITACAO x on x.NLICITACAO = a.NUMLIC inner join CADLIC z on z.NUMLIC = x.NUMLIC "
    "left join CONTRATOSITEMLICIT c on c.CONTRATO = a.CODIGO "
    "where c.LOTELIC is not null and (a.DTASSI <= :FIM) ");
// A contract is only due once its tender is released for purchase (LIBERACOMPRA 'S') and while it
// is not marked sent. The placeholder receives the entity condition for CONTRATOS.
const QString kContratoDevido =
    QStringLiteral("and z.LIBERACOMPRA = 'S' and (a.ENVIOU_TCE is null or a.ENVIOU_TCE <> 'S') [condicao a.] ");

// The join to the contract items repeats each contract once per item, and distinct brings it back
// to one row. Rows are ordered by ANO_LICITACAO, NR_LICITACAO, then CODIGO.
const QString kPrincipalContrato =
    QStringLiteral("select distinct a.CODIGO, z.NUMPRO as NR_LICITACAO, z.ANO as ANO_LICITACAO, "
                   "case when a.TIPOCO = '01' THEN 'Compras' when a.TIPOCO = '02' THEN 'Alienação de Bens' "
                   "when a.TIPOCO = '03' THEN 'Concessão' when a.TIPOCO = '04' THEN 'Locação de Bens' "
                   "when a.TIPOCO = '05' THEN 'Obras' when a.TIPOCO = '06' THEN 'Serviços de Engenharia' "
                   "when a.TIPOCO = '07' THEN 'Outros Serviços' else 'Outros Serviços' end as NATUREZA")
    + kFromContrato + kContratoDevido + QStringLiteral("order by 3,2,1");

// ---------------------------------------------------------------- tender details

// The members of a tender detail statement.
enum class Membro { Lote, GlobalSemLote, Item };

struct TipoMembro {
    const char* chaves;   // [keys], with %1 for the description column
    const char* status;   // [status]
    const char* vencedor; // [winner]
    const char* tipo;     // [kind]
    // When true, the member takes its values from ValoresLote and reads only the first item of
    // each lote.
    bool lote;            // a lote (QTD_ITENS 1) rather than an item
};

// The winning supplier of a lote is taken from the tender's released quotes ('L'): a row where the
// supplier is the winner and quoted a positive unit price.
const char kPrimeiroVencedor[] =
    "cf.codif = (SELECT FIRST 1 CFAUX.GANHOU FROM VCADORC CFAUX INNER JOIN CADORC COAUX ON COAUX.ID_CADORC = CFAUX.ID_CADORC "
    "WHERE COAUX.NUMLIC = L.NUMLIC AND (COAUX.LIBERADO_TELA = 'L') AND CFAUX.CODIF = CFAUX.GANHOU "
    "AND (cast(CFAUX.VLRUNI as numeric(18,5)) > 0))";
// For a single item, the quote row itself must be the winner's and carry a positive unit price.
const char kVencedorDoItem[] = "(cast(CF.VLRUNI as numeric(18,5)) > 0) and cf.codif = cf.ganhou";

// Indexed by Membro.
const TipoMembro kMembros[] = {
    {"I.LOTELIC as NR_LOTE, I.LOTELIC as NR_ITEM, cast('LOTE' as varchar(500)) as %1, "
     "cast('UN' as varchar(2)) as UNIDADE_MEDIDA, cast(1 as double precision) as QTD_ITENS",
     "and S.LOTELIC = I.LOTELIC", kPrimeiroVencedor,
     "and (coalesce(l.DISCR7, '') like '%GLOBAL%') and (coalesce(s.ITEM, -1) = -1) and (coalesce(s.LOTELIC, '') <> '')",
     true},
    {"coalesce(I.LOTELIC, '1') as NR_LOTE, coalesce(I.LOTELIC, '1') as NR_ITEM, cast('LOTE' as varchar(500)) as %1, "
     "cast('UN' as varchar(2)) as UNIDADE_MEDIDA, cast(1 as double precision) as QTD_ITENS",
     "", kPrimeiroVencedor,
     "and (coalesce(l.DISCR7, '') like '%GLOBAL%') and (coalesce(s.ITEM, -1) = -1) and (coalesce(s.LOTELIC, '') = '')",
     true},
    {"coalesce(S.ITEMP, I.item) as NR_LOTE, I.ITEM as NR_ITEM, cast(substring(P.DISC1 from 1 for 500) as varchar(500)) as %1, "
     "U.SIGLA as UNIDADE_MEDIDA, I.QUAN1 as QTD_ITENS",
     "and S.ITEM = I.ITEM", kVencedorDoItem, "and (coalesce(l.DISCR7, '') not like '%GLOBAL%')", false},
};

// Cast rounds both values to NUMERIC(14,2) inside the member, and Simples leaves them as stored,
// so the outer sum works on unrounded values.
enum class Valores { Cast, Simples };

// An item's values: its unit estimate and unit price. Indexed by Valores.
const char* const kValores[] = {
    "cast(I.VAMED1 as NUMERIC(14,2)) as VL_UNITARIO_ESTIMADO, cast(CFIM.VAUNF as NUMERIC(14,2)) as VL_UNITARIO",
    "I.VAMED1 as VL_UNITARIO_ESTIMADO, CFIM.VAUNF as VL_UNITARIO",
};

// The items of the lote of item I (a global tender without lotes is lote '1').
const QString kItensDoLote = QStringLiteral(
    "from CADPROLIC I2 where I2.NUMLIC = I.NUMLIC and coalesce(I2.LOTELIC, '1') = coalesce(I.LOTELIC, '1')");

// A lote is one unit: its estimate is what its items' estimates come to
// (unit estimate times quantity), comparable with the price it was awarded
// for (CADPRO_FINAL of the lote).
QString ValoresLote(Valores valores)
{
    // Example: a lote holding 2 units estimated at 10.00 and 3 units at 5.50 has an estimate of
    // 2*10.00 + 3*5.50 = 36.50.
    const QString estimado = QStringLiteral("(select sum(I2.QUAN1 * I2.VAMED1) ") + kItensDoLote + QLatin1Char(')');
    if (valores == Valores::Simples)
        return estimado + QStringLiteral(" as VL_UNITARIO_ESTIMADO, CFIM.VAUNF as VL_UNITARIO");
    return QStringLiteral("cast(") + estimado
           + QStringLiteral(" as NUMERIC(14,2)) as VL_UNITARIO_ESTIMADO, cast(CFIM.VAUNF as NUMERIC(14,2)) as VL_UNITARIO");
}

// The lote's row is read on its first item only, so that its awarded value
// comes once however many items it holds.
QString PrimeiroItemDoLote()
{
    // Example: for a lote holding items 4, 5 and 6, only the row of item 4 passes, so CFIM.VAUNF
    // of the lote is counted once instead of three times.
    return QStringLiteral(" and I.ITEM = (select min(I2.ITEM) ") + kItensDoLote + QLatin1Char(')');
}

struct ParteMembro {
    Membro membro;
    Valores valores;
};

// One member of a tender detail statement.
QString MembroDetalhe(const ParteMembro& parte, const QString& descricao, const QString& especie)
{
    // kMembros is indexed by the enum's value, so its rows must stay in the order Lote,
    // GlobalSemLote, Item.
    const TipoMembro& t = kMembros[int(parte.membro)];
    return QStringLiteral(
               "select distinct z.NLICITACAO, L.NUMPRO as NR_LICITACAO, L.ANO as ANO_LICITACAO, m.DESCMOD as MODALIDADE, "
               "F.AUDESP_NUMERO as NR_DOCUMENTO, ")
           + QString::fromUtf8(t.chaves).arg(descricao) + QStringLiteral(", ")
           + (t.lote ? ValoresLote(parte.valores) : QString::fromLatin1(kValores[int(parte.valores)]))
           + QStringLiteral(
               ", I.PERC_BDI as PC_BDI_ESTIMADO, CFIM.PERC_BDI as PC_BDI_HOMOLOGADO from CADPROLIC I "
               "inner join CADPROLIC_DETALHE IDX on IDX.NUMLIC = I.NUMLIC and IDX.ITEM_CADPROLIC = I.ITEM "
               "inner join CADLIC L on L.NUMLIC = I.NUMLIC inner join CADLICITACAO Z on Z.NUMLIC = L.NUMLIC "
               "inner join MODLICANO ma on ma.ANOMOD = l.ANOMOD and ma.CODMOD = l.CODMOD "
               "inner join MODLIC m on m.CODMOD = ma.CODMOD "
               "inner join CADLIC_SESSAO SS on SS.NUMLIC = I.NUMLIC and SS.SESSAO = "
               "(select max(A.SESSAO) from CADLIC_SESSAO A where A.NUMLIC = I.NUMLIC) "
               "left join CADPRO_STATUS S on S.NUMLIC = SS.NUMLIC and S.SESSAO = SS.SESSAO ")
           + QString::fromLatin1(t.status)
           + QStringLiteral(
               " left join CADPRO_FINAL CFIM on CFIM.NUMLIC = s.NUMLIC and CFIM.ULT_SESSAO = s.SESSAO and CFIM.ITEMP = s.ITEMP "
               "and ((L.COMP = '3' and CFIM.SUBEM = 1) or (L.COMP <> '3')) "
               "inner join CADEST P on P.CADPRO = I.CADPRO left join CADUNIMEDIDA U on U.SIGLA = P.UNID1 "
               "left join CADLOTELIC LO on LO.NUMLIC = I.NUMLIC and LO.LOTELIC = I.LOTELIC "
               "left join CADPROLIC_DETALHE LID on LID.NUMLIC = I.NUMLIC and LID.ITEM_CADPROLIC = I.ITEM "
               "left join VCADORC CF on CF.ID_CADORC = LID.ID_CADORC and CF.ITEM = LID.ITEMORC and ")
           + QString::fromLatin1(t.vencedor)
           + QStringLiteral(
               " left join PROLICS PS on PS.NUMLIC = I.NUMLIC and PS.CODIF = (select min(X.CODIF) from PROLICS X "
               "where X.NUMLIC = I.NUMLIC and coalesce(x.STATUS, 'A') = 'A') "
               "left join PROLICS PS1 on PS1.NUMLIC = I.NUMLIC and PS1.CODIF = (select min(X.CODIF) from PROLICS X "
               "where X.NUMLIC = I.NUMLIC and coalesce(x.STATUS, 'A') = 'A' and exists(select first 1 cpf.codif "
               "from CADPRO_FINAL cpf where cpf.numlic = x.numlic and cpf.ult_sessao = x.sessao and cpf.codif = x.codif "
               "and CPF.ITEMP = S.ITEMP and cpf.subem = 1)) "
               "left join DESFOR F on F.CODIF = coalesce(PS1.CODIF,coalesce(PS.CODIF, CF.CODIF)) "
               "left join CADORC SOL on SOL.ID_CADORC = LID.ID_CADORC left join DESDIS FI on FI.FICHA = I.FICHA "
               "where (l.DATAE <= :FIM) and l.COMP = '3' and Z.NLICITACAO = :NLICITACAO "
               "and (z.ENVIOU_TCE is null or z.ENVIOU_TCE <> 'S') ")
           + QString::fromLatin1(t.tipo) + (t.lote ? PrimeiroItemDoLote() : QString())
           + QStringLiteral(" and coalesce(l.ESPECIETCE, '1') ") + especie
           + QStringLiteral(" [condicao l.]");
}

// The outer aggregation over the union of the members.
QString DetalheLicitacao(const QString& descricao, const QList<ParteMembro>& membros, const QString& especie)
{
    // union, not union all: a row that two members produce identically appears once before it is
    // summed.
    QStringList uniao;
    for (const ParteMembro& parte : membros)
        uniao << MembroDetalhe(parte, descricao, especie);
    // Columns 1 to 10 (NLICITACAO through QTD_ITENS, the description included) form the group, and
    // the four values are summed within it. Lotes and items are sorted as integers, so lote "2"
    // comes before "10".
    return QStringLiteral("select NLICITACAO, NR_LICITACAO, ANO_LICITACAO, MODALIDADE, NR_DOCUMENTO, NR_LOTE, NR_ITEM, ")
           + descricao
           + QStringLiteral(
               ", UNIDADE_MEDIDA, QTD_ITENS, sum(VL_UNITARIO_ESTIMADO) as VL_UNITARIO_ESTIMADO, sum(VL_UNITARIO) as VL_UNITARIO, "
               "sum(PC_BDI_ESTIMADO) as PC_BDI_ESTIMADO, sum(PC_BDI_HOMOLOGADO) as PC_BDI_HOMOLOGADO from ( ")
           + uniao.join(QStringLiteral(" union "))
           + QStringLiteral(
               " ) as TB group by 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 "
               "order by MODALIDADE, ANO_LICITACAO, NR_LICITACAO, CAST(NR_LOTE AS INTEGER), CAST(NR_ITEM AS INTEGER)");
}

// These names are both the alias the detail statement gives the description and the column the
// layouts below map to a cell, so each must match in both places.
const QString kDsLote = QStringLiteral("DS_LOTE");
const QString kDsItem = QStringLiteral("DS_ITEM");

// ---------------------------------------------------------------- contract details

QString DetalheContrato(const QString& colunas, const QString& fim)
{
    // kFromContrato ends its where clause with the period test, so the contract filter and then
    // the due test follow it joined by and.
    return colunas + kFromContrato + QStringLiteral("and a.CODIGO = :CONTRATO ") + kContratoDevido + fim;
}

// VL_LOTE sums the unit prices of the lote's items. Because QTD and UND are part of the group, a
// lote whose items differ in quantity or unit gives one row per distinct pair.
const QString kLotesContrato = DetalheContrato(
    QStringLiteral("select distinct a.CODIGO, z.NUMPRO as NR_LICITACAO, z.ANO as ANO_LICITACAO, "
                   "coalesce(c.LOTELIC, 0) as NR_LOTE, cast('LOTE' as varchar(500)) as NOME_LOTE, "
                   "c.UND as UNIMEDIDA_LOTE, c.QTD as QTD_LOTE, sum(c.VLUNIT) as VL_LOTE"),
    QStringLiteral("group by 1,2,3,4,5,6,7 order by 3,2,1"));

// distinct merges identical item rows of a contract. kItensContrato below has no distinct and
// keeps them all.
const QString kItensDosLotesContrato = DetalheContrato(
    QStringLiteral("select distinct a.CODIGO, z.NUMPRO as NR_LICITACAO, z.ANO as ANO_LICITACAO, "
                   "coalesce(c.LOTELIC, 0) as NR_LOTE, coalesce(c.ITEM, 0) as NR_ITEM, c.DESCR as NOME_ITEM, "
                   "c.QTD as QTD_ITEM, c.UND as UNIMEDIDA_ITEM, c.VLUNIT as VL_ITEM"),
    QStringLiteral("order by 3,2,1"));

const QString kItensContrato = DetalheContrato(
    QStringLiteral("select a.CODIGO, z.NUMPRO as NR_LICITACAO, z.ANO as ANO_LICITACAO, coalesce(c.ITEM, 0) as NR_ITEM, "
                   "c.DESCR as NOME_ITEM, c.QTD as QTD_ITEM, c.UND as UNIMEDIDA_ITEM, c.VLUNIT as VL_ITEM"),
    QStringLiteral("order by 3,2,1"));

// ---------------------------------------------------------------- names and cells

const QList<ParteNome> NomeLicitacao(const char* prefixo)
{
    // Every column named here (MODALIDADE, NR_PROCESSO, ANO_LICITACAO, NR_LICITACAO) is selected
    // by PrincipalLicitacao, and the file name can only draw on columns of the main row.
    return {{prefixo, "MODALIDADE"}, {"_Proc_", "NR_PROCESSO"}, {"_AnoNro_", "ANO_LICITACAO"}, {"_", "NR_LICITACAO"}};
}

const QList<ParteNome> NomeContrato(const char* prefixo)
{
    // Both columns are selected by kPrincipalContrato.
    return {{prefixo, "ANO_LICITACAO"}, {"_", "NR_LICITACAO"}};
}

QList<CelulaPrincipal> IdentificacaoLicitacao(const char* adjudicacao)
{
    // B4 to B9 take columns of the main row. B10 names no column and carries the adjudication text
    // given.
    return {{"B4", "NR_PROCESSO", nullptr},   {"B5", "ANO_PROCESSO", nullptr}, {"B6", "NR_LICITACAO", nullptr},
            {"B7", "MODALIDADE", nullptr},    {"B8", "ANO_LICITACAO", nullptr}, {"B9", "NATUREZA", nullptr},
            {"B10", nullptr, adjudicacao}};
}

QList<CelulaPrincipal> IdentificacaoContrato(const char* adjudicacao)
{
    return {{"B4", "NR_LICITACAO", nullptr}, {"B5", "ANO_LICITACAO", nullptr}, {"B6", "NATUREZA", nullptr},
            {"B7", nullptr, adjudicacao}};
}

// Puts the five kinds together in the order of a run. A kind's position in this list is the index
// PlanilhaPlanejada keeps as its tipo.
QList<ConfiguracaoLicon> Monta()
{
    // Both statements list the same Lote member and differ only in the name of the description
    // column, so the "Itens dos Lotes" sheet receives the same lote rows under DS_ITEM.
    const QString lotesPorLotes = DetalheLicitacao(kDsLote, {{Membro::Lote, Valores::Cast}}, kForaDeObras);
    const QString itensPorLotes = DetalheLicitacao(kDsItem, {{Membro::Lote, Valores::Cast}}, kForaDeObras);
    const QString itensPorItens = DetalheLicitacao(
        kDsItem, {{Membro::GlobalSemLote, Valores::Cast}, {Membro::Item, Valores::Cast}}, kForaDeObras);
    // The engineering lotes sum lote and item values unrounded (Simples) and only the global
    // member rounded. The budget below reverses this for its global member.
    const QString lotesEngenharia = DetalheLicitacao(
        kDsLote,
        {{Membro::GlobalSemLote, Valores::Cast}, {Membro::Lote, Valores::Simples}, {Membro::Item, Valores::Simples}},
        kObras);
    const QString orcamentoEngenharia = DetalheLicitacao(
        kDsItem,
        {{Membro::GlobalSemLote, Valores::Simples}, {Membro::Lote, Valores::Cast}, {Membro::Item, Valores::Cast}},
        kObras);

    // Reordering these entries changes the tipo index of every kind after the moved one.
    return {
        {"GeraLicitacaoPorLotes",
         "Licitações adjudicadas por lotes",
         "licon_planilha_orcamento-adjudicacao_por_lotes.xls",
         false,
         NomeLicitacao("Licitacao_por_lotes_Modalidade_"),
         PrincipalLicitacao(kColunasCompras, kAdjudicacaoPorLotes, kForaDeObras),
         {{"Identificação", IdentificacaoLicitacao("Por Lotes")}, {"Dados Básicos", {{"B8", "OBJETO", nullptr}}}},
         {{"Lotes", 6, lotesPorLotes,
           {{"A", "NR_LOTE"}, {"B", "DS_LOTE"}, {"C", "QTD_ITENS"}, {"D", "UNIDADE_MEDIDA"},
            {"E", "VL_UNITARIO_ESTIMADO"}, {"F", "NR_DOCUMENTO"}, {"G", "QTD_ITENS"}, {"H", "VL_UNITARIO"}}},
          {"Itens dos Lotes", 5, itensPorLotes,
           {{"A", "NR_LOTE"}, {"B", "NR_ITEM"}, {"C", "DS_ITEM"}, {"H", "PC_BDI_ESTIMADO"}, {"I", "QTD_ITENS"},
            {"J", "UNIDADE_MEDIDA"}, {"K", "VL_UNITARIO_ESTIMADO"}, {"M", "PC_BDI_HOMOLOGADO"}, {"N", "VL_UNITARIO"}}}}},
        {"GeraLicitacaoPorItens",
         "Licitações adjudicadas por itens",
         "licon_planilha_orcamento-adjudicacao_por_itens.xls",
         false,
         NomeLicitacao("Licitacao_por_itens_Modalidade_"),
         PrincipalLicitacao(kColunasCompras, kAdjudicacaoPorItens, kForaDeObras),
         {{"Identificação", IdentificacaoLicitacao("Por Itens")}, {"Dados Básicos", {{"B8", "OBJETO", nullptr}}}},
         {{"Itens", 6, itensPorItens,
           {{"A", "NR_ITEM"}, {"B", "DS_ITEM"}, {"G", "PC_BDI_ESTIMADO"}, {"H", "QTD_ITENS"}, {"I", "UNIDADE_MEDIDA"},
            {"J", "VL_UNITARIO_ESTIMADO"}, {"L", "NR_DOCUMENTO"}, {"M", "PC_BDI_HOMOLOGADO"}, {"N", "QTD_ITENS"},
            {"O", "VL_UNITARIO"}}}}},
        {"GeraLicitacaoEngenharia",
         "Licitações de obras e serviços de engenharia",
         "licon-planilha-orcamento-adjudicacao-engenharia.xls",
         false,
         NomeLicitacao("Licitacao_engenharia_Modalidade_"),
         PrincipalLicitacao(kColunasEngenharia, {}, kObras),
         {{"Dados da Licitação",
           {{"B4", "NR_PROCESSO", nullptr}, {"C4", "ANO_PROCESSO", nullptr}, {"B5", "MODALIDADE", nullptr},
            {"C5", "DATAE", nullptr}, {"B6", "NR_LICITACAO", nullptr}, {"C6", "ANO_LICITACAO", nullptr},
            {"B7", "OBJETO", nullptr}}}},
         // The lotes go below the identification, on the same sheet.
         {{"Dados da Licitação", 12, lotesEngenharia,
           {{"A", "NR_LOTE"}, {"B", "DS_LOTE"}, {"C", "VL_UNITARIO_ESTIMADO"}, {"E", "NR_DOCUMENTO"}, {"F", "VL_UNITARIO"}}},
          {"Orçamento", 5, orcamentoEngenharia,
           {{"A", "NR_LOTE"}, {"D", "NR_ITEM"}, {"H", "DS_ITEM"}, {"I", "UNIDADE_MEDIDA"}, {"J", "QTD_ITENS"},
            {"K", "VL_UNITARIO_ESTIMADO"}, {"M", "PC_BDI_ESTIMADO"}, {"O", "VL_UNITARIO"}, {"P", "PC_BDI_HOMOLOGADO"}}}}},
        {"GeraContratoPorLotes",
         "Contratos por lotes",
         "licon_planilha_contrato_por_lotes.xls",
         true,
         NomeContrato("Contrato_por_lotes_"),
         kPrincipalContrato,
         {{"Identificação", IdentificacaoContrato("Por Lotes")}},
         {{"Lotes", 5, kLotesContrato,
           {{"A", "NR_LOTE"}, {"B", "NOME_LOTE"}, {"E", "QTD_LOTE"}, {"F", "UNIMEDIDA_LOTE"}, {"G", "VL_LOTE"}}},
          {"Itens dos Lotes", 5, kItensDosLotesContrato,
           {{"A", "NR_LOTE"}, {"B", "NR_ITEM"}, {"C", "NOME_ITEM"}, {"F", "QTD_ITEM"}, {"G", "UNIMEDIDA_ITEM"},
            {"H", "VL_ITEM"}}}}},
        {"GeraContratoPorItens",
         "Contratos por itens",
         "licon_planilha_contrato_por_itens.xls",
         true,
         NomeContrato("Contrato_por_itens_"),
         kPrincipalContrato,
         {{"Identificação", IdentificacaoContrato("Por Itens")}},
         {{"Itens", 5, kItensContrato,
           {{"M", "CODIGO"}, {"A", "NR_ITEM"}, {"B", "NOME_ITEM"}, {"F", "QTD_ITEM"}, {"G", "UNIMEDIDA_ITEM"},
            {"H", "VL_ITEM"}}}}},
    };
}

} // namespace

const QList<ConfiguracaoLicon>& ConfiguracoesLicon()
{
    // The list is built on the first call only, and C++ makes that initialisation happen once even
    // with concurrent callers. The reference stays valid until the program ends.
    static const QList<ConfiguracaoLicon> configuracoes = Monta();
    return configuracoes;
}

QStringList PlanilhasDoModelo(const ConfiguracaoLicon& configuracao)
{
    // Collects the sheets of the main cells first and then those of the sections, each once, in
    // the order first met. For the engineering kind, "Dados da Licitação" (main), "Dados da
    // Licitação" (section, skipped) and "Orçamento" give two names. The names are read as UTF-8
    // because they carry accents.
    QStringList nomes;
    auto inclui = [&](const char* nome) {
        const QString n = QString::fromUtf8(nome);
        if (!nomes.contains(n))
            nomes << n;
    };
    for (const PlanilhaPrincipal& p : configuracao.planilhas)
        inclui(p.planilha);
    for (const SecaoDetalhe& s : configuracao.detalhes)
        inclui(s.planilha);
    return nomes;
}

} // namespace licon
