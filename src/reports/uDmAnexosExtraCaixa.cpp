/*
 * Builds the annexes TC-04, TC-07, TC-15 and TC-17, each of whose imprime() first calls abre() to
 * fill its data table, then loads the layout, binds that table and sends the report out. TC-04 and
 * TC-17 use ConsultaMedidas: an analytic query joined on BALCO (and EMPRESA for TC-17) with summed
 * measure queries, plus computed balance columns. TC-07 takes the bank and cash ledger rows for
 * the period. TC-15 filters by a list of entities, reads the rows and a total up to a cut-off
 * date, and prints the table together with a term of conference whose text states that total.
 */
#include "reports/uDmAnexosExtraCaixa.h"

#include <QRegularExpression>
#include <cmath>

#include "core/uFuncoes.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/report/layout_xml.h"
#include "reports/uConsultaMedidas.h"
#include "reports/uRazaoBancoCaixa.h"
#include "reports/uSqlRelatorio.h"

namespace reports {

namespace {

const QString kFormIV = QStringLiteral("FrmAnexo_IV");
const QString kFormVII = QStringLiteral("FrmAnexo_VII");
const QString kFormXV = QStringLiteral("FrmAnexo_XV");
const QString kFormXVII = QStringLiteral("FrmAnexo_XVII");
// Positive and negative sections, so a negative amount keeps its minus sign.
const QString kMascara = QStringLiteral("#,0.00;-#,0.00");

// A missing field gives an invalid QVariant, which reads as 0.
double num(const QVariantMap& linha, const char* campo)
{
    return linha.value(QLatin1String(campo)).toDouble();
}

// Every derived balance in this file passes through here, so comparisons and printed text use two
// decimals.
double centavos(double valor)
{
    return Arredonda(2, valor);
}

void defineTexto(platform::report::Report& r, const QString& nome, const QString& texto)
{
    r[nome]->text = texto;
}

} // namespace

// ---------------------------------------------------------------- TC-04

// Each balance prints on its side: a debit balance (credits below debits)
// in the first column, "Devedor", a credit balance in the second, "Credor",
// the columns ANTCRE/ANTDEB before the period and ATUCRED/ATUDEV at its end.
void TdmAnexo_IV::abre()
{
    // A negative balance (credits below debits) prints its absolute value in the debit column and
    // leaves the credit one empty; zero or positive goes to the credit column, so 0 prints as a
    // credit of 0.
    auto devedor = [](double saldo) { return saldo < 0 ? QVariant(-saldo) : QVariant(); };
    auto credor = [](double saldo) { return saldo < 0 ? QVariant() : QVariant(saldo); };
    // Example: CREDITO 500, DEBITO 200 gives 300, printed under ANTDEB; INSCRICAO 100 and BAIXA
    // 600 then give an ATUAL of -200, printed as 200 under ATUCRED.
    auto anterior = [](const QVariantMap& l) { return centavos(num(l, "CREDITO") - num(l, "DEBITO")); };
    auto atual = [anterior](const QVariantMap& l) {
        return centavos(anterior(l) + num(l, "INSCRICAO") - num(l, "BAIXA"));
    };
    ConsultaMedidas c(TextoSql(kFormIV, QStringLiteral("analitico")));
    c.medida({TextoSql(kFormIV, QStringLiteral("anterior")), {"BALCO"}, {"DEBITO", "CREDITO"}, {}})
        .medida({TextoSql(kFormIV, QStringLiteral("movimento")), {"BALCO"}, {"INSCRICAO", "BAIXA"}, {}})
        .calculado("ANTCRE", [=](const QVariantMap& l) { return devedor(anterior(l)); })
        .calculado("ANTDEB", [=](const QVariantMap& l) { return credor(anterior(l)); })
        .calculado("ATUCRED", [=](const QVariantMap& l) { return devedor(atual(l)); })
        .calculado("ATUDEV", [=](const QVariantMap& l) { return credor(atual(l)); });
    // Both measure queries get the same INICIO and FIM.
    c.executa(*Conexao(), {{"INICIO", DataInicio()}, {"FIM", DataFim()}}, qrAnalitico);
}

void TdmAnexo_IV::imprime()
{
    abre();
    platform::report::Report relatorio(QStringLiteral("relatorio"));
    CarregaLayout(relatorio, kFormIV);
    relatorio.data = &qrAnalitico;
    relatorio.beforePrint = [this](platform::report::Report& r) {
        PreencheCabecalho(r, RotuloPeriodo(), Assinaturas::A);
    };
    Saida(relatorio);
}

// ---------------------------------------------------------------- TC-07

void TdmAnexo_VII::abre()
{
    // Replaces the whole table on each call.
    qrContas = LinhasRazaoBancoCaixa(*Conexao(), DataInicio(), DataFim());
}

void TdmAnexo_VII::imprime()
{
    abre();
    platform::report::Report relatorio(QStringLiteral("relatorio"));
    CarregaLayout(relatorio, kFormVII);
    relatorio.data = qrContas.get();
    relatorio.beforePrint = [this](platform::report::Report& r) {
        PreencheCabecalho(r, RotuloPeriodo(), Assinaturas::A);
    };
    Saida(relatorio);
}

// ---------------------------------------------------------------- TC-15

QString TextoTermoConferencia(const QDate& corte, double total)
{
    // The figure keeps its sign, while the words spell out the absolute value and add "devedor"
    // when negative; e.g. -1234.50 prints as a negative amount followed by the words for 1234.50
    // and "devedor".
    const double valor = centavos(total);
    QString extenso = platform::ValorPorExtenso(std::fabs(valor));
    if (valor < 0)
        extenso += QStringLiteral(" \"devedor\"");
    return QStringLiteral("         Em ") +
           platform::FormatDateTime(QStringLiteral("dd \"de\" mmmm \"de\" yyyy"), corte.startOfDay()) +
           QStringLiteral(", procedeu-se a apuração de saldo das operações registradas até a data, que acusa a "
                          "existência de R$ ") +
           platform::FormatFloat(kMascara, valor) + QStringLiteral(" ( ") + extenso + QStringLiteral(" ), ") +
           QStringLiteral("conforme discriminamos no ANEXO TC-15 - Quadro de Detalhamento por Conta Bancária que "
                          "integra o PRESENTE TERMO.");
}

QString TdmAnexo_XV::FiltroEmpresa() const
{
    // Empty or "00" means every entity, with no clause added.
    const QString lista = Empresa.trimmed();
    if (lista.isEmpty() || lista == QLatin1String("00"))
        return {};
    // Only digit lists joined by bare commas pass, such as "1,12,3"; "1, 2" or "1;2" throws,
    // because the list is pasted straight into the SQL text.
    static const QRegularExpression numeros(QStringLiteral("^\\d+(,\\d+)*$"));
    if (!numeros.match(lista).hasMatch())
        throw platform::Error(QStringLiteral("Lista de entidades inválida: ") + lista);
    return QStringLiteral("and dc.empresa in (") + lista + QStringLiteral(") ");
}

void TdmAnexo_XV::abre()
{
    // An audit unit with a name but no entities gets a clause no row meets, so the table is empty
    // and Total is 0.
    const QString filtro = Empresa.trimmed().isEmpty() && !NomeEmpresa.isEmpty()
                               ? QStringLiteral("and 1 = 0 ")   // an audit unit without entities
                               : FiltroEmpresa();
    const QDate corte = DataCorte();
    // Both queries only have the cut-off date as their bound; there is no start date.
    const QVariantMap p{{"FIM", corte}};
    ConsultaMedidas(TextoSql(kFormXV, QStringLiteral("analitico")).replace("#FILTRO#", filtro))
        .executa(*Conexao(), p, cdsAnalitico);
    platform::Query q(*Conexao());
    // The same filter as the rows, so the total in the term matches the table.
    q.setSql(TextoSql(kFormXV, QStringLiteral("total")).replace("#FILTRO#", filtro));
    q.setParam(QStringLiteral("FIM"), corte);
    q.open();
    // No row gives a total of 0.
    Total = q.eof() ? 0.0 : q.value(QStringLiteral("TOTAL")).toDouble();
    q.close();
    TextoTermo = TextoTermoConferencia(corte, Total);
    LocalData = QStringLiteral("PE, ") + platform::FormatDateTime(QStringLiteral("dddddd"), corte.startOfDay());
}

void TdmAnexo_XV::imprime()
{
    abre();
    const DadosCliente c = LeCliente();
    const QString mesRef = mes + QLatin1Char('/') + c.MEXER;

    platform::report::Report relatorio(QStringLiteral("relatorio"));
    CarregaLayout(relatorio, kFormXV);
    relatorio.data = &cdsAnalitico;
    // Captures locals by reference; this is only sound because SaidaConjunta runs before this
    // function returns.
    relatorio.beforePrint = [&](platform::report::Report& r) {
        defineTexto(r, QStringLiteral("Nome"), NomeEmpresa);
        defineTexto(r, QStringLiteral("MesRef"), mesRef);
    };

    platform::report::Report termo(QStringLiteral("Termo"));
    platform::report::loadLayoutFile(termo, QStringLiteral(":/forms/relatorios/FrmAnexo_XV_Termo.xml"));
    // The term cannot go to a file on its own.
    termo.allowPrintToFile = false;
    defineTexto(termo, QStringLiteral("Nome2"), NomeEmpresa);
    defineTexto(termo, QStringLiteral("MesRef2"), mesRef);
    defineTexto(termo, QStringLiteral("ppMemo1"), TextoTermo);
    defineTexto(termo, QStringLiteral("ppData"), LocalData);
    defineTexto(termo, QStringLiteral("PR"), c.PREN);
    defineTexto(termo, QStringLiteral("PRC"), c.PRE);
    defineTexto(termo, QStringLiteral("TR"), c.TESN);
    defineTexto(termo, QStringLiteral("TRC"), c.TES);
    // The table and its term are one delivery: both files or neither.
    SaidaConjunta({&relatorio, &termo});
}

// ---------------------------------------------------------------- TC-17

void TdmAnexo_XVII::abre()
{
    // With option 1, ANTERIOR is credits minus debits and ATUAL subtracts write-offs; with 0,
    // ANTERIOR is credits alone and write-offs are ignored. Example: CREDITO 800, DEBITO 300,
    // INSCRICAO 100, BAIXA 50 gives 500 and 550 with option 1, and 800 and 900 with 0.
    const bool baixa = radioProcessarIndex == 1;
    ConsultaMedidas c(TextoSql(kFormXVII, QStringLiteral("analitico")));
    c.medida({TextoSql(kFormXVII, QStringLiteral("anterior")), {"BALCO", "EMPRESA"}, {"DEBITO", "CREDITO"}, {}})
        .medida({TextoSql(kFormXVII, QStringLiteral("movimento")), {"BALCO", "EMPRESA"}, {"INSCRICAO", "BAIXA"}, {}})
        .calculado("ANTERIOR", [baixa](const QVariantMap& l) {
            return centavos(baixa ? num(l, "CREDITO") - num(l, "DEBITO") : num(l, "CREDITO"));
        })
        .calculado("ATUAL", [baixa](const QVariantMap& l) {
            // Reads ANTERIOR from the row, so that column must be computed before ATUAL; otherwise
            // it reads as 0.
            return centavos(num(l, "ANTERIOR") + num(l, "INSCRICAO") - (baixa ? num(l, "BAIXA") : 0.0));
        });
    c.executa(*Conexao(), {{"INICIO", DataInicio()}, {"FIM", DataFim()}}, qrAnalitico);
}

void TdmAnexo_XVII::imprime()
{
    // Missing option means "1"; anything other than "0" or "1" stops the report with an error.
    const QString texto = Opcoes.value(QStringLiteral("processar"), QStringLiteral("1")).trimmed();
    if (texto != QLatin1String("0") && texto != QLatin1String("1"))
        throw platform::Error(QStringLiteral("Opção Processar inválida: ") + texto + QStringLiteral(" (0 ou 1)."));
    radioProcessarIndex = texto.toInt();
    Imprime();
}

void TdmAnexo_XVII::Imprime()
{
    abre();
    const bool baixa = radioProcessarIndex == 1;
    platform::report::Report relatorio(QStringLiteral("relatorio"));
    CarregaLayout(relatorio, kFormXVII);
    relatorio.data = &qrAnalitico;
    // The write-off label, field and sum are shown only in write-off mode.
    for (const char* nome : {"lblBaixa", "txtBaixa", "somaBaixa"})
        relatorio[QString::fromLatin1(nome)]->visible = baixa;
    // The "no movement" label appears only when the query returned no rows.
    relatorio[QStringLiteral("lblSemMovimento")]->visible = qrAnalitico.rowCount() == 0;
    relatorio.beforePrint = [this](platform::report::Report& r) {
        PreencheCabecalho(r, RotuloPeriodo(), Assinaturas::B);
    };
    Saida(relatorio);
}

} // namespace reports
