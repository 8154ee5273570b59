/*
 * Lists the tenders and contracts still owed to the court up to a period end, each with the reason
 * no workbook kind takes it, and settles a run's outcome against that list. RegistrosDevidos runs
 * the two queries on one Query in turn. Apura then splits the records into `marcados` and
 * `pendentes` using the workbooks the run produced (`comPlanilha`) and its failures
 * (`semPlanilha`). SeparaEntreguesPorOutra works on the `pendentes` that Apura filled. It asks the
 * database about each record again and moves those now marked as sent to `porOutraExecucao`.
 */
#include "court_exports/LiconDevidos.h"

#include <QStringList>

#include "platform/db.h"
#include "platform/format.h"

namespace licon {

namespace {

// The tenders due, with what a workbook kind needs of them: the modality of
// their year (every kind joins it), and outside works and engineering
// services items and a session (the adjudication tests read them).
const char kLicitacoesDevidas[] =
    "select z.NLICITACAO, a.NUMPRO, a.ANO, a.CODMOD, a.ANOMOD, coalesce(a.ESPECIETCE, '1') as ESPECIE, "
    "(select count(*) from MODLIC m where m.CODMOD = a.CODMOD) as MODALIDADES, "
    "(select count(*) from MODLICANO ma where ma.ANOMOD = a.ANOMOD and ma.CODMOD = a.CODMOD) as MODALIDADES_ANO, "
    "(select count(*) from CADPROLIC i where i.NUMLIC = a.NUMLIC) as ITENS, "
    "(select count(*) from CADLIC_SESSAO s where s.NUMLIC = a.NUMLIC) as SESSOES "
    "from CADLIC a inner join CADLICITACAO z on z.NUMLIC = a.NUMLIC "
    "where (a.DATAE <= :FIM) and a.COMP = '3' and (z.ENVIOU_TCE is null or z.ENVIOU_TCE <> 'S') [condicao a.] "
    "order by a.ANO, a.NUMPRO, z.NLICITACAO";

// The contracts due, with their items and those of a lote (the contract
// kinds take a contract with an item of a lote).
const char kContratosDevidos[] =
    "select a.CODIGO, "
    "(select count(*) from CONTRATOSITEMLICIT c where c.CONTRATO = a.CODIGO) as ITENS, "
    "(select count(*) from CONTRATOSITEMLICIT c where c.CONTRATO = a.CODIGO and c.LOTELIC is not null) as ITENS_LOTE "
    "from CONTRATOS a inner join CADLICITACAO x on x.NLICITACAO = a.NUMLIC inner join CADLIC z on z.NUMLIC = x.NUMLIC "
    "where (a.DTASSI <= :FIM) and z.LIBERACOMPRA = 'S' and (a.ENVIOU_TCE is null or a.ENVIOU_TCE <> 'S') [condicao a.] "
    "order by a.CODIGO";

// The tests run in order and the first one that fails gives the reason. For example, if CODMOD is
// "3" and has no MODLIC row, the answer is "a modalidade 3 não está cadastrada" and the year is
// never looked at. When every count read here passes, the reason given is the items' situation in
// the last session, which this query does not read.
QString SemPlanilhaLicitacao(const platform::Query& q)
{
    const QString modalidade = q.asString(QStringLiteral("CODMOD")).trimmed();
    const QString ano = q.asString(QStringLiteral("ANOMOD")).trimmed();
    if (modalidade.isEmpty())
        return QStringLiteral("a licitação não tem modalidade");
    if (q.asInteger(QStringLiteral("MODALIDADES")) == 0)
        return QStringLiteral("a modalidade %1 não está cadastrada").arg(modalidade);
    if (ano.isEmpty())
        return QStringLiteral("a licitação não tem o ano da modalidade");
    if (q.asInteger(QStringLiteral("MODALIDADES_ANO")) == 0)
        return QStringLiteral("a modalidade %1 não está cadastrada para o ano %2").arg(modalidade, ano);
    // ESPECIETCE comes through the coalesce, so a null value reads as "1" and still goes through
    // the item and session tests.
    const QString especie = q.asString(QStringLiteral("ESPECIE")).trimmed();
    // Kinds 5 and 6 get no reason once their modality passes: their items and sessions are never
    // tested.
    if (especie == QLatin1String("5") || especie == QLatin1String("6"))
        return {};
    if (q.asInteger(QStringLiteral("ITENS")) == 0)
        return QStringLiteral("a licitação não tem itens");
    if (q.asInteger(QStringLiteral("SESSOES")) == 0)
        return QStringLiteral("a licitação não tem sessão de julgamento");
    return QStringLiteral("a situação dos itens na última sessão não se enquadra na adjudicação por lotes nem por itens");
}

// A reason is empty only when the contract has at least one item with a lote. For example, three
// items with no LOTELIC give "nenhum item do contrato tem lote".
QString SemPlanilhaContrato(const platform::Query& q)
{
    if (q.asInteger(QStringLiteral("ITENS")) == 0)
        return QStringLiteral("o contrato não tem itens");
    if (q.asInteger(QStringLiteral("ITENS_LOTE")) == 0)
        return QStringLiteral("nenhum item do contrato tem lote");
    return {};
}

// Collects every failure recorded for the record, in the order of `semPlanilha`; duplicates are
// kept.
QStringList Motivos(const ResultadoLicon& resultado, const RegistroLicon& registro)
{
    QStringList motivos;
    for (const PendenciaLicon& p : resultado.semPlanilha)
        if (p.registro == registro)
            motivos << p.motivo;
    return motivos;
}

bool Contem(const QList<PendenciaLicon>& lista, const RegistroLicon& registro)
{
    for (const PendenciaLicon& p : lista)
        if (p.registro == registro)
            return true;
    return false;
}

} // namespace

QList<RegistroDevido> RegistrosDevidos(platform::Connection& conexao, const QDate& fim, const QString& filtroEmpresa)
{
    QList<RegistroDevido> devidos;
    platform::Query q(conexao);
    // ComCondicao puts the entity filter in place of the "[condicao a.]" marker, rewriting its
    // TABEMPRESA. prefix as a.
    q.setSql(ComCondicao(QString::fromLatin1(kLicitacoesDevidas), filtroEmpresa));
    q.setParam(QStringLiteral("FIM"), fim);
    for (q.open(); !q.eof(); q.next())
        devidos.append({{RegistroLicon::Tipo::Licitacao, q.asString(QStringLiteral("NLICITACAO")),
                         RotuloLicitacao(q.asString(QStringLiteral("NUMPRO")), q.asString(QStringLiteral("ANO")),
                                         q.asString(QStringLiteral("NLICITACAO")))},
                        SemPlanilhaLicitacao(q)});
    // The Query is closed before its SQL is replaced for the contracts.
    q.close();
    q.setSql(ComCondicao(QString::fromLatin1(kContratosDevidos), filtroEmpresa));
    q.setParam(QStringLiteral("FIM"), fim);
    for (q.open(); !q.eof(); q.next()) {
        const QString codigo = q.asString(QStringLiteral("CODIGO"));
        devidos.append({{RegistroLicon::Tipo::Contrato, codigo, RotuloContrato(codigo)}, SemPlanilhaContrato(q)});
    }
    q.close();
    return devidos;
}

void Apura(const QList<RegistroDevido>& devidos, ResultadoLicon& resultado)
{
    // Both lists are rebuilt, so calling this again does not pile up entries.
    resultado.marcados.clear();
    resultado.pendentes.clear();
    // A record that produced one kind's workbook but failed another's has a reason, so it is not
    // marked. The contains check stops a record with several workbooks from being marked twice.
    for (const RegistroLicon& registro : resultado.comPlanilha)
        if (!resultado.marcados.contains(registro) && Motivos(resultado, registro).isEmpty())
            resultado.marcados << registro;
    for (const RegistroDevido& devido : devidos) {
        if (resultado.marcados.contains(devido.registro))
            continue;
        QStringList motivos = Motivos(resultado, devido.registro);
        // A record with no recorded failure and an empty list reason gets "nenhuma planilha foi
        // gerada".
        if (motivos.isEmpty())
            motivos << (devido.semPlanilha.isEmpty() ? QStringLiteral("nenhuma planilha foi gerada") : devido.semPlanilha);
        // Several reasons for one record are joined into one text with "; ".
        resultado.pendentes.append({devido.registro, motivos.join(QStringLiteral("; "))});
    }
    // A workbook that failed is its record's pending whatever the list says.
    for (const PendenciaLicon& falha : resultado.semPlanilha)
        if (!Contem(resultado.pendentes, falha.registro))
            resultado.pendentes.append({falha.registro, Motivos(resultado, falha.registro).join(QStringLiteral("; "))});
}

QString TextoPendencia(const PendenciaLicon& pendencia)
{
    return pendencia.registro.rotulo + QStringLiteral(": ") + pendencia.motivo;
}

// The key column depends on the record's type. A missing row, or an ENVIOU_TCE that is not "S"
// once trimmed, gives no date.
std::optional<QDate> EnviadoEm(platform::Connection& conexao, const RegistroLicon& registro)
{
    platform::Query q(conexao);
    q.setSql(registro.tipo == RegistroLicon::Tipo::Contrato
                 ? QStringLiteral("select ENVIOU_TCE, DTENVIO_TCE from CONTRATOS where CODIGO = :CHAVE")
                 : QStringLiteral("select ENVIOU_TCE, DTENVIO_TCE from CADLICITACAO where NLICITACAO = :CHAVE"));
    q.setParam(QStringLiteral("CHAVE"), registro.chave);
    q.open();
    std::optional<QDate> enviado;
    if (!q.eof() && q.asString(QStringLiteral("ENVIOU_TCE")).trimmed() == QLatin1String("S"))
        enviado = q.asDate(QStringLiteral("DTENVIO_TCE"));
    q.close();
    return enviado;
}

// An invalid date is written as "data não informada" rather than formatted.
QString EntreguePorOutra(const QDate& enviadoEm)
{
    return QStringLiteral("entregue por outra execução, que o marcou como enviado ao TCE em %1")
        .arg(enviadoEm.isValid() ? platform::DateToStr(enviadoEm) : QStringLiteral("data não informada"));
}

// This sends one query per pending record. `pendentes` is rebuilt in its original order instead of
// being erased from while it is iterated.
void SeparaEntreguesPorOutra(platform::Connection& conexao, ResultadoLicon& resultado)
{
    QList<PendenciaLicon> pendentes;
    for (const PendenciaLicon& p : std::as_const(resultado.pendentes)) {
        if (const std::optional<QDate> enviado = EnviadoEm(conexao, p.registro))
            resultado.porOutraExecucao.append({p.registro, EntreguePorOutra(*enviado)});
        else
            pendentes << p;
    }
    resultado.pendentes = pendentes;
}

} // namespace licon
