// The suite's own daily entries (CONDIA) that the monthly annexes read,
// posted from the movements the earlier steps made: revenue by category
// (2211xx, 2212xx, 2219xx), commitments by function (2111ff) against the
// commitments to pay (242101), which their payments clear, carried-over
// payments (231), withholdings received and paid over (243/233), opening
// cash balances on 1 January (2511xx) and the extra-budgetary accounts of
// classes 3 and 4 against 391101/491101. Also the cheques of the payment
// orders (CHEQORD) and the names of functions and groups.
//
// The financial trial balance (TC-01) sets the commitments of the month
// and the commitments to pay that it works out from DESPES and DESSUB
// against the cash: every cash movement here has its counterpart on the
// other side, so that receipts and payments close.

#include <QHash>
#include <QMap>

#include "demo.h"
#include "steps.h"

namespace demo {

namespace {

struct Conta {
    const char* balco;
    const char* titco;
};

const Conta kPlano[] = {
    {"21", "DESPESA ORÇAMENTÁRIA"}, {"211", "Despesa por Função"},
    {"22", "RECEITA ORÇAMENTÁRIA"}, {"221", "Receita Orçamentária"},
    {"2211", "Receitas Correntes"}, {"2212", "Receitas de Capital"}, {"2219", "Deduções da Receita"},
    {"23", "DESPESA EXTRA-ORÇAMENTÁRIA"}, {"231", "Restos a Pagar Pagos"}, {"233", "Depósitos Pagos"},
    {"24", "RECEITA EXTRA-ORÇAMENTÁRIA"}, {"241", "Restos a Pagar (Contrapartida)"}, {"243", "Depósitos Recebidos"},
    {"25", "DISPONÍVEL"}, {"251", "Disponível"}, {"251101", "Caixa"},
    {"251102", "Bancos Conta Movimento"}, {"251105", "Bancos Vinculados"},
    {"231101", "Restos a Pagar Pagos"}, {"233101", "Consignações Pagas"},
    {"242", "Empenhos a Pagar"}, {"242101", "Empenhos a Pagar"}, {"243101", "Consignações Recebidas"},
    {"391101", "Receita Extra-Orçamentária"}, {"491101", "Despesa Extra-Orçamentária"},
};

const char* const kFuncoes[] = {
    "Legislativa", "Judiciária", "Essencial à Justiça", "Administração", "Defesa Nacional",
    "Segurança Pública", "Relações Exteriores", "Assistência Social", "Previdência Social", "Saúde",
    "Trabalho", "Educação", "Cultura", "Direitos da Cidadania", "Urbanismo", "Habitação",
    "Saneamento", "Gestão Ambiental", "Ciência e Tecnologia", "Agricultura", "Organização Agrária",
    "Indústria", "Comércio e Serviços", "Comunicações", "Energia", "Transporte",
    "Desporto e Lazer", "Encargos Especiais"};

const Conta kGrupos[] = {
    {"1", "Pessoal e Encargos Sociais"}, {"2", "Juros e Encargos da Dívida"},
    {"3", "Outras Despesas Correntes"}, {"4", "Investimentos"},
    {"5", "Inversões Financeiras"}, {"6", "Amortização da Dívida"},
};

// The cash account of the suite's plan that a bank account's BALCO maps to.
QString contaDisponivel(const QString& balcoDescon)
{
    if (balcoDescon.startsWith("3111"))
        return "251101";
    if (balcoDescon == "311203" || balcoDescon == "311204")
        return "251105";
    return "251102";
}

// Revenue account by category: "1.1..." -> 221101, "1.7" -> 221107,
// "2.x" -> 2212 0x, "9..." -> 221900.
QString contaReceita(const QString& codre)
{
    const QString digitos = Demo::digits(codre);
    const QChar c = digitos.isEmpty() ? QChar('0') : digitos.at(0);
    const QChar e = digitos.size() > 1 ? digitos.at(1) : QChar('0');
    if (c == '1' || c == '7')
        return QStringLiteral("22110") + e;
    if (c == '2' || c == '8')
        return QStringLiteral("22120") + e;
    return QStringLiteral("221900");
}

class Diario {
public:
    explicit Diario(Demo& d) : m_d(d) {}
    void lanca(const QString& balco, const QDate& data, double debito, double credito, int empresa,
               const char* ie = "4")
    {
        if (debito == 0 && credito == 0)
            return;
        m_d.insert("CONDIA", {{"NLANC", 0}, {"BALCO", balco}, {"TITCO", m_titulos.value(balco)},
                              {"DEBIT", debito}, {"CREDI", credito}, {"DATAE", data},
                              {"EMPRESA", empresa}, {"IE", ie}});
    }
    QMap<QString, QString> m_titulos;
private:
    Demo& m_d;
};

void planoETabelas(Demo& d, Diario& diario)
{
    for (const Conta& c : kPlano) {
        diario.m_titulos.insert(c.balco, QString::fromUtf8(c.titco));
        d.insert("CONPLA", {{"BALCO", c.balco}, {"TITCO", QString::fromUtf8(c.titco)},
                            {"D_C", QString(c.balco).startsWith("22") || QString(c.balco).startsWith("24") ? "C" : "D"}});
    }
    for (int f = 1; f <= 28; ++f) {
        const QString codigo = QStringLiteral("%1").arg(f, 2, 10, QLatin1Char('0'));
        const QString nome = QString::fromUtf8(kFuncoes[f - 1]);
        d.insert("TABFUNCAO", {{"FUNCAO", codigo}, {"NOME", nome}});
        diario.m_titulos.insert("2111" + codigo, nome);
        d.insert("CONPLA", {{"BALCO", "2111" + codigo}, {"TITCO", nome}, {"D_C", "D"}});
    }
    for (const Conta& g : kGrupos)
        d.insert("TABGRUPO", {{"GRUPO", g.balco}, {"NOME", QString::fromUtf8(g.titco)}});
}

void saldosIniciais(Demo& d, Diario& diario)
{
    QSqlQuery q = d.select("SELECT BALCO, COALESCE(SALDOINICIAL, 0), EMPRESA FROM DESCON");
    while (q.next())
        diario.lanca(contaDisponivel(q.value(0).toString()), d.firstDay(), q.value(1).toDouble(), 0,
                     q.value(2).toInt(), "1");
}

void receitas(Demo& d, Diario& diario)
{
    QSqlQuery q = d.select(
        "SELECT R.CODRE, COALESCE(R.EXTRA, 'N'), R.BALCO, E.DTLAN, E.VAREC, R.EMPRESA, C.BALCO "
        "FROM RECEIT E INNER JOIN RECDIS R ON R.FICHA = E.FICHA "
        "LEFT JOIN DESCON C ON C.CONTA = E.CONTA WHERE E.VAREC <> 0");
    while (q.next()) {
        const double valor = q.value(4).toDouble();
        const QDate data = q.value(3).toDate();
        const int empresa = q.value(5).toInt();
        const double credito = valor > 0 ? valor : 0, debito = valor < 0 ? -valor : 0;
        if (q.value(1).toString() == "S") {
            diario.lanca("243101", data, debito, credito, empresa);
            diario.lanca(q.value(2).toString().isEmpty() ? "321801" : q.value(2).toString(), data, debito, credito, empresa);
            diario.lanca("391101", data, credito, debito, empresa);
        } else {
            diario.lanca(contaReceita(q.value(0).toString()), data, debito, credito, empresa);
        }
        diario.lanca(contaDisponivel(q.value(6).toString()), data, credito, debito, empresa);
    }
}

// Commitments of the budget by function, on their dates (annulments as
// credits), against the commitments to pay.
void empenhos(Demo& d, Diario& diario)
{
    QSqlQuery q = d.select("SELECT D.FUNCAO, P.DATAE, P.VADEM, D.EMPRESA FROM DESPES P "
                           "INNER JOIN DESDIS D ON D.FICHA = P.FICHA WHERE D.EXTRA = 'N' AND P.VADEM <> 0");
    while (q.next()) {
        const double valor = q.value(2).toDouble();
        const double debito = valor > 0 ? valor : 0, credito = valor < 0 ? -valor : 0;
        const QDate data = q.value(1).toDate();
        const int empresa = q.value(3).toInt();
        diario.lanca("2111" + q.value(0).toString().trimmed(), data, debito, credito, empresa);
        diario.lanca("242101", data, credito, debito, empresa);
    }
}

// The cash account of each commitment's first payment order, read once (a
// sub-query per payment would scan the orders again for every row while the
// installation builds with the schema's indexes switched off).
QHash<int, QString> contaDoPrimeiroPagamento(Demo& d)
{
    QHash<int, QString> contas;
    QSqlQuery q = d.select("SELECT R.PKEMP, C.BALCO FROM RATEIO_PAGAMENTO R INNER JOIN DESCON C ON C.CONTA = R.CONTA "
                           "WHERE R.CHEQN IS DISTINCT FROM 'DESCONTO' ORDER BY R.PKEMP, R.ID");
    while (q.next())
        if (!q.value(0).isNull() && !contas.contains(q.value(0).toInt()))
            contas.insert(q.value(0).toInt(), q.value(1).toString());
    return contas;
}

// Payments of budget commitments, as the trial balance counts them: a
// commitment paid whole (SUBEM = 0) in the month of its date or later, an
// instalment (DESSUB) of a commitment of the same month or dated in an
// earlier month. Out of the cash account the payment order used.
void pagamentosOrcamentarios(Demo& d, Diario& diario)
{
    const QHash<int, QString> contas = contaDoPrimeiroPagamento(d);
    QSqlQuery q = d.select(QStringLiteral(
        "SELECT P.DTPAG, P.VAPAG, D.EMPRESA, P.PKEMP FROM DESPES P INNER JOIN DESDIS D ON D.FICHA = P.FICHA "
        "WHERE D.EXTRA = 'N' AND P.SUBEM = 0 AND P.VAPAG <> 0 "
        "AND EXTRACT(MONTH FROM P.DATAE) <= EXTRACT(MONTH FROM P.DTPAG) "
        "UNION ALL "
        "SELECT S.DTPAG, S.VAPAG, D.EMPRESA, P.PKEMP FROM DESSUB S INNER JOIN DESPES P ON P.PKEMP = S.PKEMP "
        "INNER JOIN DESDIS D ON D.FICHA = P.FICHA WHERE D.EXTRA = 'N' AND S.VAPAG <> 0 "
        "AND (EXTRACT(MONTH FROM P.DATAE) = EXTRACT(MONTH FROM S.DTPAG) "
        "OR EXTRACT(MONTH FROM S.DATAE) < EXTRACT(MONTH FROM S.DTPAG))"));
    while (q.next()) {
        const double valor = q.value(1).toDouble();
        const double debito = valor > 0 ? valor : 0, credito = valor < 0 ? -valor : 0;
        const QDate data = q.value(0).toDate();
        const int empresa = q.value(2).toInt();
        diario.lanca("242101", data, debito, credito, empresa);
        diario.lanca(contaDisponivel(contas.value(q.value(3).toInt())), data, credito, debito, empresa);
    }
}

// Payments of extra-budgetary sheets: carried-over commitments (231) and
// withholdings paid over (233).
void pagamentosExtra(Demo& d, Diario& diario)
{
    QSqlQuery q = d.select(
        "SELECT D.BALCO, R.DTLAN, R.VALOR, D.EMPRESA, C.BALCO "
        "FROM RATEIO_PAGAMENTO R INNER JOIN DESPES P ON P.PKEMP = R.PKEMP "
        "INNER JOIN DESDIS D ON D.FICHA = P.FICHA LEFT JOIN DESCON C ON C.CONTA = R.CONTA "
        "WHERE D.EXTRA = 'S' AND R.CHEQN IS DISTINCT FROM 'DESCONTO' AND R.VALOR <> 0");
    while (q.next()) {
        const double valor = q.value(2).toDouble();
        const QDate data = q.value(1).toDate();
        const int empresa = q.value(3).toInt();
        const double debito = valor > 0 ? valor : 0, credito = valor < 0 ? -valor : 0;
        const QString balco = q.value(0).toString();
        diario.lanca(balco.startsWith("3211") ? "231101" : "233101", data, debito, credito, empresa);
        diario.lanca(balco.isEmpty() ? "321801" : balco, data, debito, credito, empresa);
        diario.lanca("491101", data, credito, debito, empresa);
        diario.lanca(contaDisponivel(q.value(4).toString()), data, credito, debito, empresa);
    }
}

// Closing entries of the year (kind "36"), which the balances leave out.
void encerramento(Demo& d, Diario& diario)
{
    QSqlQuery q = d.select("SELECT BALCO, SUM(CREDI) - SUM(DEBIT), MIN(EMPRESA) FROM CONDIA "
                           "WHERE BALCO LIKE '221%' GROUP BY BALCO");
    while (q.next())
        diario.lanca(q.value(0).toString(), d.lastDay(), q.value(1).toDouble(), 0, q.value(2).toInt(), "36");
}

void cheques(Demo& d)
{
    // Payments and payment reversals alike: the ledger (TC-07) lists a
    // movement of an order through its cheque.
    QSqlQuery q = d.select("SELECT CHEQORD, MIN(CONTA) FROM ORDCAI WHERE CHEQORD IS NOT NULL GROUP BY CHEQORD");
    while (q.next())
        d.insert("CHEQORD", {{"CHEQORD", q.value(0).toInt()}, {"ORDPG", q.value(0).toInt()},
                             {"CONTA", q.value(1).toString()},
                             {"CHEQN", QStringLiteral("%1").arg(q.value(0).toInt(), 6, 10, QLatin1Char('0'))}});
}

} // namespace

void buildReportsDiary(Demo& d)
{
    Diario diario(d);
    planoETabelas(d, diario);
    saldosIniciais(d, diario);
    receitas(d, diario);
    empenhos(d, diario);
    pagamentosOrcamentarios(d, diario);
    pagamentosExtra(d, diario);
    encerramento(d, diario);
    cheques(d);
}

} // namespace demo
