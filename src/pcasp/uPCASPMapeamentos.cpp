// Account mappings of expense natures and revenue codes, the contra account
// of the event group "8.13-22", auxiliary files and the movement probes.

#include "pcasp/uPCASP.h"

#include <QStringList>

#include "pcasp/uPCASPCodigos.h"
#include "pcasp/uPCASPConsulta.h"
#include "platform/errors.h"
#include "platform/text.h"

using pcasp::campo;
using pcasp::literalSql;
using pcasp::texto;
using pcasp::trocaMarcadorConta;

namespace {

// Takes the text of the named column, which `campo` reads from the packet, and passes it through
// `trocaMarcadorConta`.
QString filtroDe(const platform::DataPacket& p, const QString& coluna)
{
    return trocaMarcadorConta(texto(campo(p, coluna)));
}

// The movement probes of a month, in the order they are tried: {ANO} is the
// exercise, {MM} the month ("01".."12") and {FILTRO} the entity filter
// qualified by the alias the probe names.
struct SondaMovimento {
    const char* sql;
    // The column that the entity filter compares, qualified by the probe's own alias.
    const char* aliasEmpresa;
};

// The probes run in this order and stop at the first one that returns a row. Only the first probe
// uses {ANO}. In that probe {FILTRO} is followed directly by "and", so the filter's trailing space
// keeps the SQL well formed.
constexpr SondaMovimento kSondasMes[] = {
    {"select first 1 a.reg from ordcai a inner join descon_detalhe b on b.conta = a.conta and b.contad = a.contad "
     "inner join descon c on c.conta = a.conta where a.dtlan > '01.01.{ANO}' {FILTRO}"
     "and (cast(a.debit as numeric(14,2)) > 0  or cast(a.credi as numeric(14,2)) > 0) "
     "and extract(month from a.dtlan) = '{MM}'",
     "c.empresa"},
    {"select first 1 a.pkemp from despes a inner join desdis b on b.ficha = a.ficha where b.extra = 'N' "
     "and cast(a.vadem as numeric(14,2)) > 0 and extract(month from a.datae) = '{MM}' {FILTRO}",
     "b.empresa"},
    {"select first 1 v.pkemp from viewliq v inner join despes a on a.pkemp = v.pkemp inner join desdis b "
     "on b.ficha = a.ficha where b.extra = 'N' and cast(v.vadem as numeric(14,2)) > 0 "
     "and extract(month from v.datae) = '{MM}' {FILTRO}",
     "b.empresa"},
    {"select first 1 a.nlanc from desald a inner join desdis b on b.ficha = a.ficha where b.extra = 'N' "
     "and cast(a.valor as numeric(14,2)) > 0 and extract(month from a.dtlan) = '{MM}' {FILTRO}",
     "b.empresa"},
    {"select first 1 a.nlanc from recalp a inner join recdis b on b.ficha = a.ficha where b.extra = 'N' "
     "and cast(a.valor as numeric(14,2)) > 0 and extract(month from a.dtlan) = '{MM}' {FILTRO}",
     "b.empresa"},
};

// "and <alias>  = '<code>' " for an entity code, empty for a blank one; a
// code that is no whole number is refused.
QString filtroEmpresa(const QString& empresa, const QString& coluna)
{
    // Example: " 12 " gives "and b.empresa  = " followed by the literal of "12" and a space. "12a"
    // fails the whole-number test and raises `platform::Error`.
    const QString codigo = platform::trimWin(empresa);
    if (codigo.isEmpty())
        return {};
    bool numero = false;
    codigo.toLongLong(&numero);
    if (!numero)
        throw platform::Error(QString::fromUtf8("Código de empresa inválido: \"%1\".").arg(empresa));
    return "and " + coluna + "  = " + literalSql(codigo) + ' ';
}

// Fills a template: every {NAME} by its value, in one pass, so a value is
// never read as another placeholder.
QString preenche(const QString& modelo, const QList<QPair<QString, QString>>& valores)
{
    // Scans the template once, character by character. At a '{' it tries each name in turn. A
    // brace that starts no known name is copied as it is. The output is never scanned again, so a
    // value containing "{ANO}" stays literal.
    QString saida;
    int i = 0;
    while (i < modelo.size()) {
        bool trocou = false;
        if (modelo.at(i) == QLatin1Char('{')) {
            for (const auto& [nome, valor] : valores) {
                const QString marca = '{' + nome + '}';
                if (modelo.mid(i, marca.size()) == marca) {
                    saida += valor;
                    i += marca.size();
                    trocou = true;
                    break;
                }
            }
        }
        if (!trocou)
            saida += modelo.at(i++);
    }
    return saida;
}

} // namespace

std::shared_ptr<IPCASPDespesaResult> TPCASP::GetDespesa(const QString& Natureza)
{
    auto resultado = std::make_shared<TPCASPDespesaResult>();
    const TCatec catec(Natureza);
    const TPCASPUF uf = UfObrigatoria(FEstado);
    // The key comes from `TCatec` for the state and the exercise, and is searched within the
    // expense UF and the exercise.
    platform::DataPacket linha = FDataAccess->ExecutaSQLPCASP(
        "select * from TABCATEC where CATEC = " + literalSql(catec.ToString(uf, FExercicio)) + ' '
        + "and uf = " + literalSql(F_UF_DESPESA) + ' ' + "and ano = " + literalSql(FExercicio) + ' ');
    // Only for RS: when the main table has no row, the raw nature is looked up in `tabcatec_sub`
    // among rows that are valid and not yet imported.
    if (linha.rows.isEmpty() && FEstado == QLatin1String("RS"))
        linha = FDataAccess->ExecutaSQL("select * from tabcatec_sub where catecsub = " + literalSql(Natureza)
                                        + " and valido = 'S' and importado = 'N' ");
    // With no row the result object is returned with nothing set. It is never null.
    if (linha.rows.isEmpty())
        return resultado;
    resultado->SetFiltroDebito(filtroDe(linha, "EMPENHO_DEBITO"));
    resultado->SetFiltroCredito(filtroDe(linha, "EMPENHO_CREDITO"));
    resultado->SetContaDebito(texto(campo(linha, "CONTA_VARIACAO")));
    resultado->SetContaCredito(texto(campo(linha, "CONTA_COMPETEN")));
    return resultado;
}

std::shared_ptr<IPCASPReceitaResult> TPCASP::GetReceita(const QString& Codigo)
{
    auto resultado = std::make_shared<TPCASPReceitaResult>();
    const TCodre codre(Codigo);
    QString chave = codre.ToString(UfObrigatoria(FEstado), FExercicio);
    // Dots are removed because `tabreceita` keys are compared without them.
    chave.remove(QLatin1Char('.'));
    const platform::DataPacket linha = FDataAccess->ExecutaSQLPCASP(
        "select * from tabreceita where codre = " + literalSql(chave) + ' ' + "and uf = "
        + literalSql(F_UF_RECEITA) + ' ' + "and ano = " + literalSql(FExercicio) + ' ');
    if (linha.rows.isEmpty())
        return resultado;
    resultado->SetFiltroBalcoPatrimV(filtroDe(linha, "FILTRO_VARIACAO"));
    resultado->SetFiltroBalcoPatrimC(filtroDe(linha, "FILTRO_COMPETEN"));
    resultado->SetContaBalcoPatrimV(texto(campo(linha, "CONTA_VARIACAO")));
    resultado->SetContaBalcoPatrimC(texto(campo(linha, "CONTA_COMPETEN")));
    return resultado;
}

QString TPCASP::GetContaContrapartida(const QString& Conta)
{
    // Reads the previous exercise's rows of event 8.13-22 whose accounts start with 2, in GRUPO
    // order. The answer depends on that order.
    const platform::DataPacket linhas = FDataAccess->ExecutaSQLPCASP(
        "select GRUPO,CONTA,D_C from GRUPO where EVENTO='8.13-22' AND CONTA LIKE '2%' AND ANO="
        + literalSql(QString::number(ExercicioAno() - 1)) + " AND UF = " + literalSql(F_UF_PLANO)
        + " ORDER BY GRUPO");
    const int colConta = linhas.indexOf("CONTA");
    const int colDC = linhas.indexOf("D_C");
    for (int i = 0; i < linhas.rows.size(); ++i) {
        const QVariantList& valores = linhas.rows.at(i).values;
        // Only the first row carrying the account decides the answer. Example: rows A (D) then B
        // (C). For A the answer is B; for B it is empty, because B is a credit row.
        if (texto(valores.value(colConta)) != Conta)
            continue;
        // The debit row's contra account is the next row; a debit row that
        // is the last one has none.
        if (texto(valores.value(colDC)) == QLatin1String("D") && i + 1 < linhas.rows.size())
            return texto(linhas.rows.at(i + 1).values.value(colConta));
        return {};
    }
    return {};
}

QVariant TPCASP::GetArquivoAuxiliar(const QString& NomeArquivo)
{
    const platform::DataPacket linha = FDataAccess->ExecutaSQLPCASP(
        "select codigo,dados from arq_aux where nomearq = " + literalSql(NomeArquivo.toUpper()));
    if (linha.rows.isEmpty())
        return {};
    const QVariant dados = campo(linha, "DADOS");
    // A null DADOS yields an empty QVariant. Otherwise the value is returned as a byte array.
    return dados.isNull() ? QVariant() : QVariant(dados.toByteArray());
}

bool TPCASP::TemMovimentoMes(int Mes, const QString& Empresa)
{
    const QString ano = QString::number(ExercicioAno());
    // Month 0 asks whether any entity is open for the year. Its diary opening must not be 'N'
    // (null counts as 'S'), its end date must fall on or after 1 January or be null, and its start
    // date must fall on or before 1 January or be null.
    if (Mes == 0) {
        const QString sql =
            "select first 1 a.empresa from tabempresa a where coalesce(a.abertura_diario, 'S') = 'S'  "
            "and (cast(a.data_ext as date) >= '01.01." + ano + "' or a.data_ext is null) "
            "and (cast(a.data_inicio as date) <= '01.01." + ano + "' or a.data_inicio is null)"
            + filtroEmpresa(Empresa, "a.empresa");
        return !FDataAccess->ExecutaSQL(sql).rows.isEmpty();
    }
    // Months outside 1..12 give false without running any query.
    if (Mes < 1 || Mes > 12)
        return false;
    // Zero-padded to two digits, so 3 becomes "03".
    const QString mm = QStringLiteral("%1").arg(Mes, 2, 10, QLatin1Char('0'));
    for (const SondaMovimento& sonda : kSondasMes) {
        // The filter is rebuilt for each probe because each probe names its own alias. An invalid
        // entity code throws on the first probe, before any query runs.
        const QString sql = preenche(QString::fromLatin1(sonda.sql),
                                     {{"ANO", ano}, {"MM", mm},
                                      {"FILTRO", filtroEmpresa(Empresa, QString::fromLatin1(sonda.aliasEmpresa))}});
        if (!FDataAccess->ExecutaSQL(sql).rows.isEmpty())
            return true;
    }
    return false;
}
