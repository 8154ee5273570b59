/*
 * Builds the pension fund's budget-execution report as two in-memory tables, revenue and expense.
 * Each line holds a budget code, an indented caption and two amounts: the period's, and the total
 * from the exercise's first day up to its end. abre clears both tables and reads each part's
 * per-code sums once through the form's SQL sections. It then passes every line and its LIKE
 * patterns to IncluirConta, which names the line from the chart and adds up the matching sums.
 * imprime calls abre, binds revenue to the main band and expense to the subreport, and shows the
 * rule only on TOTAL rows.
 */
#include "reports/uDm_FunPrev_I.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "platform/db.h"
#include "platform/report/model.h"
#include "reports/uSomasPorCodigo.h"
#include "reports/uSqlRelatorio.h"

namespace reports {

namespace {

// Names both the form's SQL text sections and the layout that imprime loads.
const QString kFormFunPrevI = QStringLiteral("FrmFunPrev_I");
// Shared column set of qrRec and qrDes, in the order IncluirConta fills them.
const QStringList kCamposFunPrevI{QStringLiteral("CONTA"), QStringLiteral("NOME"), QStringLiteral("VALMES"), QStringLiteral("VALACU")};

// A line: its code and the codes it adds up (SQL LIKE patterns).
struct LinhaOrcamento {
    const char* conta;
    std::initializer_list<const char*> padroes;
};

// The fund's chart as the court's model sets it. Each part's TOTAL adds up
// its top lines (revenue 1000.00.00 and 2000.00.00; expense 3.0.00.00 and
// 4.0.00.00), so that it is the sum of the lines printed above it.
const LinhaOrcamento kReceitas[] = {
    {"1000.00.00", {"1210.29.01%", "1210.29.07%", "1210.46.01%", "1320%", "1321%", "1910%", "1912%", "1920%",
                    "1922.99%", "1990.99%"}},
    {"1200.00.00", {"1210.29.01%", "1210.29.07%", "1210.46.01%"}},
    {"1210.00.00", {"1210.29.01%", "1210.29.07%", "1210.46.01%"}},
    {"1210.29.00", {"1210.29.01%", "1210.29.07%"}},
    {"1210.29.01", {"1210.29.01%"}},
    {"1210.29.07", {"1210.29.07%"}},
    {"1210.46.00", {"1210.46.01%"}},
    {"1210.46.01", {"1210.46.01%"}},
    {"1300.00.00", {"1320%", "1321%"}},
    {"1320.00.00", {"1320%"}},
    {"1321.00.00", {"1321%"}},
    {"1900.00.00", {"1910%", "1912%", "1920%", "1922.99%", "1990.99%"}},
    {"1910.00.00", {"1910%"}},
    {"1912.00.00", {"1912%"}},
    {"1920.00.00", {"1920%"}},
    {"1922.00.00", {"1922.99%"}},
    {"1922.99.00", {"1922.99%"}},
    {"1990.00.00", {"1990.99%"}},
    {"1990.99.00", {"1990.99%"}},
    {"2000.00.00", {"2590%"}},
    {"2500.00.00", {"2590%"}},
    {"2590.00.00", {"2590%"}},
};
// Only these lines' patterns are gathered for the revenue TOTAL, since each top line already
// covers the codes of the lines under it.
const char* const kReceitasDoTopo[] = {"1000.00.00", "2000.00.00"};

// Personnel expense codes: each is printed as a line of its own, and together they make 3.1.00.00.
const char* const kDespesasUmaConta[] = {"3.1.90.01", "3.1.90.03", "3.1.90.05", "3.1.90.09"};
// Service expense codes: each is a line of its own, and together they make 3.3.00.00.
const char* const kDespesasServicos[] = {"3.3.90.30", "3.3.90.33", "3.3.90.35", "3.3.90.36",
                                         "3.3.90.39", "3.3.90.93", "3.3.90.47"};

// Each code of `contas` as a pattern of its own ("3.1.90.01%").
QStringList padroesDasContas(const auto& contas)
{
    QStringList l;
    for (const char* c : contas)
        l << QString::fromLatin1(c) + QLatin1Char('%');
    return l;
}

// The expense lines in order, each with the codes it adds up (SQL LIKE
// patterns of the economic category): a group adds up the codes of the
// lines under it, the TOTAL those of the two top groups.
QList<QPair<QString, QStringList>> linhasDespesaFunPrev()
{
    const QStringList pessoal = padroesDasContas(kDespesasUmaConta);
    const QStringList servicos = padroesDasContas(kDespesasServicos);
    const QStringList capital = Padroes({"4.5.90.63%"});
    QList<QPair<QString, QStringList>> l;
    // Append order is print order, with each group before its sub-lines: 18 lines in all,
    // including TOTAL.
    l.append({QStringLiteral("3.0.00.00"), pessoal + servicos});
    l.append({QStringLiteral("3.1.00.00"), pessoal});
    for (const char* c : kDespesasUmaConta)
        l.append({QString::fromLatin1(c), {QString::fromLatin1(c) + QLatin1Char('%')}});
    l.append({QStringLiteral("3.3.00.00"), servicos});
    for (const char* c : kDespesasServicos)
        l.append({QString::fromLatin1(c), {QString::fromLatin1(c) + QLatin1Char('%')}});
    for (const char* c : {"4.0.00.00", "4.5.00.00", "4.5.90.63"})
        l.append({QString::fromLatin1(c), capital});
    l.append({QStringLiteral("TOTAL"), pessoal + servicos + capital});
    return l;
}

// Characters `de` to the end of `conta` (1-based) equal `texto`.
bool trecho(const QString& conta, int de, const char* texto)
{
    // mid takes a 0-based index, hence de - 1; for example, trecho("1210.29.00", 9, "00") compares
    // "00" with "00".
    return conta.mid(de - 1) == QLatin1String(texto);
}

QString nome(platform::Connection& c, const QString& sql, const QString& conta)
{
    platform::Query q(c);
    q.setSql(sql);
    q.setParam(QStringLiteral("CONTA"), conta);
    q.open();
    // When no chart row matches, the name is empty and the caption is only the indentation.
    return q.eof() ? QString() : q.value(0).toString().trimmed();
}

} // namespace

// The tests run from the top level down, because "1000.00.00" would also pass every later test.
// "1000.00.00" gets no blanks, "1200.00.00" gets 2, "1210.00.00" 4, "1210.29.00" 6 and
// "1210.29.01" 8.
QString RecuoReceita(const QString& conta)
{
    if (trecho(conta, 2, "000.00.00"))
        return {};
    if (trecho(conta, 3, "00.00.00"))
        return QStringLiteral("  ");
    if (trecho(conta, 6, "00.00"))
        return QStringLiteral("    ");
    if (trecho(conta, 9, "00"))
        return QStringLiteral("      ");
    return QStringLiteral("        ");
}

QString RecuoDespesa(const QString& conta)
{
    if (trecho(conta, 3, "0.00.00"))
        return {};
    if (trecho(conta, 5, "00.00"))
        return QStringLiteral("  ");
    if (trecho(conta, 8, "00"))
        return QStringLiteral("    ");
    return QStringLiteral("      ");
}

TdmFunPrev_I::TdmFunPrev_I() : qrRec(kCamposFunPrevI), qrDes(kCamposFunPrevI) {}

void TdmFunPrev_I::IncluirConta(const QString& conta, const QStringList& padroes, platform::report::MemoryTable& destino,
                                const QList<SomasCodigo>& somas)
{
    platform::Connection& c = *Conexao();
    // The target table's identity decides which chart names the line; any table other than qrRec
    // is treated as expense.
    const bool receita = &destino == &qrRec;
    QString titulo;
    // TOTAL lines get an empty caption and no name lookup.
    if (conta != QLatin1String("TOTAL") && receita) {
        titulo = RecuoReceita(conta) +
                 nome(c, QStringLiteral("select nomre from rectab where substring(codre from 1 for 10) = :CONTA"), conta);
        if (conta == QLatin1String("1321.00.00"))
            titulo += QStringLiteral(" (Rend. Aplicação)");
    } else if (conta != QLatin1String("TOTAL")) {
        titulo = RecuoDespesa(conta) +
                 nome(c, QStringLiteral("select nome from tabcatec where substring(catec from 1 for 9) = :CONTA"), conta);
    }
    // Index 0 is the MES sum and index 1 the ACUMULADO sum, in the order abre requests them;
    // QList::value gives 0 for an index that is missing.
    const QList<double> valores = SomaPorPadroes(somas, padroes);
    destino.append({{"CONTA", conta}, {"NOME", titulo}, {"VALMES", valores.value(0)}, {"VALACU", valores.value(1)}});
}

void TdmFunPrev_I::abre()
{
    // Clearing first lets abre run again without doubling the lines.
    qrRec.clear();
    qrDes.clear();
    // The period, and "up to its end" from the exercise's first day.
    const QVariantMap periodo{{"INI", DataInicio()},
                              {"FIM", DataFim()},
                              {"INICIO_EXERCICIO", ParametrosMes().value(QStringLiteral("INICIO_EXERCICIO"))}};
    // Each part is read once with the same bound period; after that, IncluirConta only sums in
    // memory.
    auto somas = [&](const char* secao) {
        return LeSomasPorCodigo(*Conexao(), TextoSql(kFormFunPrevI, QString::fromLatin1(secao)), periodo,
                                {QStringLiteral("MES"), QStringLiteral("ACUMULADO")});
    };
    const QList<SomasCodigo> receitas = somas("receita");
    QStringList doTopo;
    for (const LinhaOrcamento& l : kReceitas) {
        IncluirConta(QString::fromLatin1(l.conta), Padroes(l.padroes), qrRec, receitas);
        // Collects the top revenue lines' patterns while the lines are appended, so that TOTAL can
        // be appended last.
        if (std::any_of(std::begin(kReceitasDoTopo), std::end(kReceitasDoTopo),
                        [&](const char* c) { return qstrcmp(c, l.conta) == 0; }))
            doTopo << Padroes(l.padroes);
    }
    // TOTAL goes after all revenue lines, where imprime draws the rule above it.
    IncluirConta(QStringLiteral("TOTAL"), doTopo, qrRec, receitas);
    const QList<SomasCodigo> despesas = somas("despesa");
    // The expense list carries its own TOTAL as its last entry.
    for (const auto& [conta, padroes] : linhasDespesaFunPrev())
        IncluirConta(conta, padroes, qrDes, despesas);
}

void TdmFunPrev_I::imprime()
{
    abre();
    platform::report::Report relatorio(QStringLiteral("relatorio"));
    CarregaLayout(relatorio, kFormFunPrevI);
    relatorio.data = &qrRec;
    relatorio[QStringLiteral("subDespesa")]->subReport->data = &qrDes;
    // The TOTAL line of each part is drawn under a rule.
    auto regraTotal = [](platform::report::PrintContext& ctx) {
        // The lookup tolerates a layout that has no lnTotal.
        if (platform::report::Component* c = ctx.band->component(QStringLiteral("lnTotal")))
            c->visible = ctx.row.value(QStringLiteral("CONTA")).toString() == QLatin1String("TOTAL");
    };
    relatorio.detail->beforePrint = regraTotal;
    relatorio[QStringLiteral("subDespesa")]->subReport->detail->beforePrint = regraTotal;
    // The header is filled when the report starts printing, with the period label and signature
    // set A.
    relatorio.beforePrint = [this](platform::report::Report& r) {
        PreencheCabecalho(r, RotuloPeriodo(), Assinaturas::A);
    };
    Saida(relatorio);
}

} // namespace reports
