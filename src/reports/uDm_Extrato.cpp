/*
 * Prints the account statement for a period. imprime turns the report options into a
 * PedidoExtrato, PreparaExtrato checks the dates and copies the filters into the data module, and
 * IMPRIMIR runs the movement query into cdsMovimento and lays it out. The query is the form's
 * stored 'movimento' statement plus the join in F, and its parameters come from the fields
 * PreparaExtrato sets, so PreparaExtrato must run before AbreMovimento. When there is no movement,
 * a PDF run throws while an interactive run shows a box and returns false.
 */
#include "reports/uDm_Extrato.h"

#include "platform/db.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/report/layout_xml.h"
#include "platform/typedinput.h"
#include "platform/ui/messagebox.h"
#include "reports/uConsultaMedidas.h"
#include "reports/uSqlRelatorio.h"

namespace reports {

const QString kMsgDataInicialExtrato = QStringLiteral("Entre com a data inicial");
const QString kMsgDataFinalExtrato = QStringLiteral("Entre com a data final");
const QString kMsgSemMovimento = QStringLiteral("Não existe movimentação no periodo especificado!");
const QString kJuncaoExtrato = QStringLiteral(" INNER JOIN DESCON C ON A.CONTA = C.CONTA ");
// The same join, plus a WHERE that leaves out accounts whose BALCO begins with '3111'. It is
// appended after the stored statement.
const QString kJuncaoExtratoSemCaixa =
    QStringLiteral(" INNER JOIN DESCON C ON A.CONTA = C.CONTA WHERE C.BALCO NOT LIKE '3111%' ");

namespace {

const QString kFormExtrato = QStringLiteral("Extrato");

// Blank text and the empty date mask "/  /" count as no date; any other text passes here and is
// parsed only later, in ParametrosMovimento.
bool dataVazia(const QString& texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() || t == QLatin1String("/  /");
}

// The "Ordem" column: the credit order, the payment order or the transfer,
// whichever is set.
QVariant ordem(const QVariantMap& l)
{
    struct Par { const char* campo; const char* prefixo; };
    // Checked in this order, so a credit order wins over a payment order, and a zero counts as
    // unset. For example, ORDCRE 0 with ORDPG 123 gives "OP 00123".
    for (const Par& p : {Par{"ORDCRE", "OC "}, Par{"ORDPG", "OP "}, Par{"NTRANSF", "TR "}}) {
        const QVariant v = l.value(QLatin1String(p.campo));
        if (!v.isNull() && v.toInt() != 0)
            return QLatin1String(p.prefixo) + QStringLiteral("%1").arg(v.toInt(), 5, 10, QLatin1Char('0'));
    }
    return QString();
}

bool sim(const QString& valor)
{
    // Yes when the first non-blank character is S in either case, as in " sim"; empty text means
    // no.
    return valor.trimmed().startsWith(QLatin1Char('S'), Qt::CaseInsensitive);
}

} // namespace

ChecagemExtrato PreparaExtrato(const PedidoExtrato& p, Tdm_Extrato& m)
{
    // Both dates are checked before anything is copied, so a failed check leaves m unchanged. When
    // both are blank, the initial date is the one reported.
    if (dataVazia(p.dataInicial))
        return {kMsgDataInicialExtrato, ChecagemExtrato::DataInicial};
    if (dataVazia(p.dataFinal))
        return {kMsgDataFinalExtrato, ChecagemExtrato::DataFinal};
    // An account typed with blanks around it is sent as typed.
    m.CONTA = p.porConta && !p.conta.trimmed().isEmpty() ? p.conta : QStringLiteral("%");
    // At most one of CONTA and BANCO is ever narrower than '%': the bank counts only when not
    // filtering by account.
    m.BANCO = !p.porConta && !p.banco.isEmpty() ? p.banco : QStringLiteral("%");
    m.F = p.semCaixa ? kJuncaoExtratoSemCaixa : kJuncaoExtrato;
    // FILTRA is 'D' for semDescontos and empty otherwise, and reaches the query as a parameter.
    m.FILTRA = p.semDescontos ? QStringLiteral("D") : QString();
    m.datainicial = p.dataInicial;
    m.datafinal = p.dataFinal;
    m.chpage = p.quebraPagina;
    m.chordem = p.ordem;
    return {};
}

QString Tdm_Extrato::ComandoMovimento() const
{
    return TextoSql(kFormExtrato, QStringLiteral("movimento")) + QLatin1Char(' ') + F;
}

QVariantMap Tdm_Extrato::ParametrosMovimento() const
{
    // The dates are kept as typed text and parsed only here; RequirePeriod checks them before the
    // map is built.
    const QDate inicio = platform::StrToDate(datainicial);
    const QDate fim = platform::StrToDate(datafinal);
    platform::RequirePeriod(inicio, fim);
    return {{"CONTA", CONTA},
            {"BANCO", BANCO},
            {"DTINI", inicio},
            {"DTFIM", fim},
            {"ORDEM", chordem.left(1)},
            {"FILTRA", FILTRA}};
}

void Tdm_Extrato::AbreMovimento()
{
    // Cleared before the parameters are parsed, so a parse that throws leaves no rows from an
    // earlier run.
    cdsMovimento.clear();
    const QVariantMap parametros = ParametrosMovimento();   // converts the dates first
    ConsultaMedidas(ComandoMovimento())
        .calculado(QStringLiteral("ORDEMTXT"), ordem)
        .executa(*Conexao(), parametros, cdsMovimento);
}

bool Tdm_Extrato::IMPRIMIR()
{
    AbreMovimento();
    if (cdsMovimento.rowCount() == 0) {
        if (!ArquivoPdf.isEmpty())
            throw platform::Error(kMsgSemMovimento);
        platform::ui::MessageBoxRequest caixa;
        caixa.title = QStringLiteral("ROV-AD");
        caixa.text = kMsgSemMovimento;
        platform::ui::showMessage(caixa, Janela);
        return false;
    }
    platform::report::Report relatorio(QStringLiteral("RELATORIO"));
    // The built-in layout always: the statement has no template.
    platform::report::loadLayoutFile(relatorio, QStringLiteral(":/forms/relatorios/") + kFormExtrato + QStringLiteral(".xml"));
    // The page break per group follows chpage; a layout without ppGroup2 simply ignores the
    // option.
    if (platform::report::Group* g = relatorio.group(QStringLiteral("ppGroup2")))
        g->newPage = chpage;
    relatorio.data = &cdsMovimento;
    // The client name and the period text are filled in just before printing.
    relatorio.beforePrint = [this](platform::report::Report& r) {
        if (platform::report::Component* c = r.component(QStringLiteral("Nome")))
            c->text = LeCliente().CLNT1;
        if (platform::report::Component* c = r.component(QStringLiteral("TITPERIODO")))
            c->text = QStringLiteral("Periodo de ") + datainicial + QStringLiteral(" ate ") + datafinal;
    };
    Saida(relatorio);
    return true;
}

void Tdm_Extrato::imprime()
{
    PedidoExtrato p;
    p.dataInicial = DataInicio().toString(QStringLiteral("dd/MM/yyyy"));
    p.dataFinal = DataFim().toString(QStringLiteral("dd/MM/yyyy"));
    // Filters by account unless a bank is given without an account. Only "banco" gives the bank
    // filter, both give the account filter, and neither gives the account filter with '%'.
    p.porConta = !Opcoes.contains(QStringLiteral("banco")) || Opcoes.contains(QStringLiteral("conta"));
    p.conta = Opcoes.value(QStringLiteral("conta"));
    p.banco = Opcoes.value(QStringLiteral("banco"));
    // An option starting with V, after trimming and in either case, selects Valor; anything else,
    // or a missing option, gives Cheque.
    p.ordem = Opcoes.value(QStringLiteral("ordem"), QStringLiteral("Cheque")).trimmed().toUpper().startsWith(QLatin1Char('V'))
                  ? QStringLiteral("Valor")
                  : QStringLiteral("Cheque");
    p.semCaixa = sim(Opcoes.value(QStringLiteral("caixa")));
    p.semDescontos = sim(Opcoes.value(QStringLiteral("descontos")));
    p.quebraPagina = sim(Opcoes.value(QStringLiteral("quebra")));
    const ChecagemExtrato c = PreparaExtrato(p, *this);
    // In this path a failed check throws its message instead of showing a dialog.
    if (!c.ok())
        throw platform::Error(c.mensagem);
    // The false that IMPRIMIR returns when there is no movement is not checked here.
    IMPRIMIR();
}

} // namespace reports
