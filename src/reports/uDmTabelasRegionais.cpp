/*
 * Builds and prints the regional supplier tables for reference month FormTag of the exercise in
 * CADCLI.MEXER. Each table's abre clears its rows and runs its form's statements with the last day
 * of that month as parameter `data`, adding columns computed from each row. mostra passes the rows
 * to imprimeTabela, which titles the report and fills its header without signatures when it
 * prints. Tabela II first reads every commitment number of each supplier, so that its row can list
 * them.
 */
#include "reports/uDmTabelasRegionais.h"

#include <QHash>

#include "platform/db.h"
#include "reports/uConsultaMedidas.h"
#include "reports/uSqlRelatorio.h"
#include "reports/uTabelaRegionais.h"

namespace reports {

namespace {

const QString kFormI = QStringLiteral("Tabela_I");
const QString kFormII = QStringLiteral("Tabela_II");

// Trimmed text of field `nome`; a missing field gives an empty string.
QString campo(const QVariantMap& linha, const char* nome)
{
    return linha.value(QLatin1String(nome)).toString().trimmed();
}

} // namespace

QDate UltimoDiaRegional(int mes, int ano)
{
    // Day 1 gives the month's length: month 4 gives day 30, and month 2 gives day 28 or 29 by the
    // year. A month outside 1 to 12 gives an invalid date.
    const QDate primeiro(ano, mes, 1);
    return QDate(ano, mes, primeiro.daysInMonth());
}

QString MesRefRegional(int mes, int ano)
{
    // The month is padded to two digits, so 3 gives "03/" followed by the year.
    return QStringLiteral("%1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ano);
}

QString EnderecoCompleto(const QString& ender, const QString& compl_, const QString& cepci, const QString& uf,
                         const QString& cep)
{
    // Each part is added only when it is not empty, and UF follows with "/" even without the city.
    // ENDER "E" with an empty CEPCI and UF "U" gives "E/U".
    QString e = ender;
    if (!compl_.isEmpty())
        e += QStringLiteral(" - ") + compl_;
    if (!cepci.isEmpty())
        e += QStringLiteral(" - ") + cepci;
    if (!uf.isEmpty())
        e += QLatin1Char('/') + uf;
    if (!cep.isEmpty())
        e += QStringLiteral(" - ") + cep;
    return e;
}

QString LicitacaoDeOrigem(const QString& licit, const QString& numlic)
{
    // The match is exact and case-sensitive, and the callers trim the field first. Otherwise the
    // number follows a space, even when the number is empty.
    if (licit == QLatin1String("DISPENSA"))
        return QStringLiteral("não há");
    return licit + QLatin1Char(' ') + numlic;
}

int TdmTabelaRegional::Exercicio() const
{
    // A MEXER that is not a number gives 0.
    return LeCliente().MEXER.toInt();
}

QDate TdmTabelaRegional::UltimoDia() const
{
    return UltimoDiaRegional(FormTag, Exercicio());
}

QString TdmTabelaRegional::MesRef() const
{
    return MesRefRegional(FormTag, Exercicio());
}

void TdmTabelaRegional::imprimeTabela(const QString& formulario, platform::report::DataPipeline& dados, int item)
{
    platform::report::Report relatorio(formulario);
    CarregaLayout(relatorio, formulario);
    // The module's own name, when set, takes the place of the regional list's name.
    relatorio.title = Nome.isEmpty() ? NomeItemRegional(item) : Nome;
    relatorio.data = &dados;
    // Computed once, so the header callback captures the text instead of reading FormTag at print
    // time.
    const QString mesRef = MesRef();
    relatorio.beforePrint = [this, mesRef](platform::report::Report& r) {
        PreencheCabecalho(r, mesRef, Assinaturas::Nenhuma);
    };
    Saida(relatorio);
}

void TdmTabela_I::abre()
{
    // Clearing first keeps a second run from adding to the rows.
    qrTabela.clear();
    ConsultaMedidas(TextoSql(kFormI, QStringLiteral("tabela")))
        .calculado(QStringLiteral("cpEndereco"),
                   [](const QVariantMap& l) {
                       return EnderecoCompleto(campo(l, "ENDER"), campo(l, "COMPL"), campo(l, "CEPCI"),
                                               campo(l, "UF"), campo(l, "CEP"));
                   })
        .calculado(QStringLiteral("cpLicitacao"),
                   [](const QVariantMap& l) { return LicitacaoDeOrigem(campo(l, "LICIT"), campo(l, "NUMLIC")); })
        .executa(*Conexao(), {{"data", UltimoDia()}}, qrTabela);
}

void TdmTabela_I::mostra()
{
    imprimeTabela(kFormI, qrTabela, 0);
}

void TdmTabela_II::abre()
{
    qrTabela.clear();
    // The same cut-off date serves both statements.
    const QDate data = UltimoDia();
    // Every commitment number of each supplier, in order (the list is kept
    // whole: the column wraps).
    QHash<QString, QStringList> empenhos;
    platform::Query q(*Conexao());
    q.setSql(TextoSql(kFormII, QStringLiteral("empenhos")));
    q.setParam(QStringLiteral("data"), data);
    // Rows whose supplier code or commitment number is null are skipped.
    for (q.open(); !q.eof(); q.next())
        if (!q.isNull(QStringLiteral("CODIF")) && !q.isNull(QStringLiteral("NEMPG")))
            empenhos[q.asString(QStringLiteral("CODIF")).trimmed()] << q.asString(QStringLiteral("NEMPG")).trimmed();
    q.close();
    ConsultaMedidas(TextoSql(kFormII, QStringLiteral("tabela")))
        .calculado(QStringLiteral("LISTA"),
                   [&empenhos](const QVariantMap& l) { return empenhos.value(campo(l, "CODIF")).join(QStringLiteral(", ")); })
        .executa(*Conexao(), {{"data", data}}, qrTabela);
}

void TdmTabela_II::mostra()
{
    imprimeTabela(kFormII, qrTabela, 1);
}

} // namespace reports
