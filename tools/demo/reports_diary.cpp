// The suite's own daily entries (CONDIA) that the monthly annexes read,
// posted from the movements the earlier steps made: revenue by category
// (2211xx, 2212xx, 2219xx), commitments by function (2111ff) against the
// commitments to pay (242101), which their payments clear, carried-over
// payments (231), withholdings received and paid over (243/233), a payment
// reversal as its payment's entry with negative amounts, the cash
// (2511xx: the balances carried in on 1 January, then every collection,
// payment and movement between accounts on the account it names), the
// pension fund's accounting of the patrimonial system (classes 3 and 4,
// below). Also the cheques of the payment orders (CHEQORD) and the names of
// functions and groups.
//
// The books agree with the cash book (ORDCAI) and with each other: the
// diary's cash is, account by account and day by day, what the cash book
// holds, so the financial trial balance (TC-01) closes in every variant and
// period and shows the cash that the ledger (TC-07), the bank-account
// detail (TC-15) and the statement show. In the patrimonial system every
// entry of classes 31 to 38 has its counterpart in those classes or on the
// patrimonial balance (391101), and every variation (classes 41 to 48) on
// the patrimonial result (491101), so the pension fund's accounting report
// (FP-II) closes both its parts: the cash of the cash book on the accounts'
// own codes (DESCON.BALCO), the liabilities of the carried-over commitments
// and of the withholdings held (3211xx, 321801): the carried-over ones move
// only by what the tables record of them (their payments, cancellations and
// the liquidations of the non-processed ones, and in the previous exercise
// the inscription of what it leaves to the next), so the extra-budgetary
// trial balance (TC-04) and list (TC-17) show the carried-over payments
// that the financial trial balance and annex V-A show.

#include <QMap>

#include <cmath>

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
    {"311200", "Bancos"}, {"320000", "Passivo Financeiro"}, {"321000", "Obrigações a Pagar"},
    {"321100", "Restos a Pagar"}, {"321800", "Consignações"},
    {"391101", "Saldo Patrimonial"}, {"491101", "Resultado Patrimonial"},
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

// The cash account of the financial system that a bank account's code in
// the chart (DESCON.BALCO) maps to, as the financial trial balance by
// function and by group groups the accounts: 3111... cash, 3121... linked
// accounts, any other bank.
QString contaDisponivel(const QString& balcoDescon)
{
    if (balcoDescon.startsWith("3111"))
        return "251101";
    if (balcoDescon.startsWith("3121"))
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

// The balances carried in: the cash book's entries of 1 January.
void saldosIniciais(Demo& d, Diario& diario)
{
    QSqlQuery q = d.select(QStringLiteral("SELECT C.BALCO, SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)), C.EMPRESA "
                                          "FROM ORDCAI O INNER JOIN DESCON C ON C.CONTA = O.CONTA "
                                          "WHERE O.DTLAN = '%1' GROUP BY C.BALCO, C.EMPRESA")
                               .arg(d.firstDay().toString(Qt::ISODate)));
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

// Payments as the apportionment rows record them, out of the account each
// row names: of budget commitments against the commitments to pay; of
// extra-budgetary sheets as carried-over commitments paid (231), which
// settle the processed ones (321101: what is paid was liquidated), or
// withholdings paid over (233), the liability settled against the
// patrimonial balance. A reversal is a negative row, as the tables hold
// every reversal (of a commitment, a liquidation, a payment): its entry is
// the entry of the payment it reverses with the amounts negative, on the
// same sides, so that it lowers the payments of its month instead of
// counting as a receipt (the deposits' credits) beside them.
void pagamentos(Demo& d, Diario& diario)
{
    QSqlQuery q = d.select(
        "SELECT COALESCE(D.EXTRA, 'N'), D.BALCO, R.DTLAN, R.VALOR, D.EMPRESA, C.BALCO "
        "FROM RATEIO_PAGAMENTO R INNER JOIN DESPES P ON P.PKEMP = R.PKEMP "
        "INNER JOIN DESDIS D ON D.FICHA = P.FICHA LEFT JOIN DESCON C ON C.CONTA = R.CONTA "
        "WHERE R.CHEQN IS DISTINCT FROM 'DESCONTO' AND R.VALOR <> 0");
    while (q.next()) {
        const double valor = q.value(3).toDouble();
        const QDate data = q.value(2).toDate();
        const int empresa = q.value(4).toInt();
        if (q.value(0).toString() == "S") {
            const QString balco = q.value(1).toString();
            const bool restos = balco.startsWith("3211");
            diario.lanca(restos ? "231101" : "233101", data, valor, 0, empresa);
            diario.lanca(restos ? "321101" : balco.isEmpty() ? "321801" : balco, data, valor, 0, empresa);
            diario.lanca("391101", data, 0, valor, empresa);
        } else {
            diario.lanca("242101", data, valor, 0, empresa);
        }
        diario.lanca(contaDisponivel(q.value(5).toString()), data, 0, valor, empresa);
    }
}

// A liquidation in the exercise of a carried-over commitment moves what it
// liquidates from the non-processed liabilities (321102) to the processed
// ones (321101), which its payment then settles; a liquidation reversal (a
// negative instalment) is posted as that entry with its amounts negative,
// moving the amount back.
void liquidacoesDeRestos(Demo& d, Diario& diario)
{
    QSqlQuery q = d.select(QStringLiteral(
        "SELECT S.DATAE, S.VADEM, D.EMPRESA FROM DESSUB S INNER JOIN DESPES P ON P.PKEMP = S.PKEMP "
        "INNER JOIN DESDIS D ON D.FICHA = P.FICHA "
        "WHERE D.BALCO STARTING WITH '3211' AND S.DATAE >= '%1' AND S.VADEM <> 0")
                               .arg(d.firstDay().toString(Qt::ISODate)));
    while (q.next()) {
        const QDate data = q.value(0).toDate();
        const double valor = q.value(1).toDouble();
        const int empresa = q.value(2).toInt();
        diario.lanca("321102", data, valor, 0, empresa);
        diario.lanca("321101", data, 0, valor, empresa);
    }
}

// Movements between accounts (transfers between the entities, returns to
// the town hall, cash drawn from the bank): each side on its own account.
void transferencias(Demo& d, Diario& diario)
{
    QSqlQuery q = d.select("SELECT O.DTLAN, COALESCE(O.CREDI, 0), COALESCE(O.DEBIT, 0), C.BALCO, C.EMPRESA "
                           "FROM ORDCAI O INNER JOIN DESCON C ON C.CONTA = O.CONTA WHERE O.NTRANSF IS NOT NULL");
    while (q.next())
        diario.lanca(contaDisponivel(q.value(3).toString()), q.value(0).toDate(), q.value(1).toDouble(),
                     q.value(2).toDouble(), q.value(4).toInt());
}

// The patrimonial system's cash: the cash book, day by day, on each
// account's own code in the chart, against the patrimonial balance.
void caixaPatrimonial(Demo& d, Diario& diario)
{
    QSqlQuery q = d.select("SELECT O.DTLAN, C.BALCO, C.EMPRESA, SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)) "
                           "FROM ORDCAI O INNER JOIN DESCON C ON C.CONTA = O.CONTA "
                           "GROUP BY O.DTLAN, C.BALCO, C.EMPRESA");
    while (q.next()) {
        const QDate data = q.value(0).toDate();
        const double valor = std::round(q.value(3).toDouble() * 100) / 100;
        const double debito = valor > 0 ? valor : 0, credito = valor < 0 ? -valor : 0;
        const char* ie = data == d.firstDay() ? "1" : "4";
        diario.lanca(q.value(1).toString(), data, debito, credito, q.value(2).toInt(), ie);
        diario.lanca("391101", data, credito, debito, q.value(2).toInt(), ie);
    }
}

// The liabilities of the commitments carried over from the previous
// exercise (extra-budgetary sheets, dated before it) open on 1 January on
// their sheet's account (processed 321101, non-processed 321102, the
// withholdings the previous exercise held 321801); a cancellation of a
// carried-over commitment in the year lowers them.
void restosInscritos(Demo& d, Diario& diario)
{
    QSqlQuery q = d.select(QStringLiteral(
        "SELECT D.BALCO, D.EMPRESA, P.DATAE, P.VADEM FROM DESPES P INNER JOIN DESDIS D ON D.FICHA = P.FICHA "
        "WHERE D.EXTRA = 'S' AND D.BALCO IS NOT NULL AND P.VADEM <> 0 "
        "AND (P.DATAE < '%1' OR (P.VADEM < 0 AND D.BALCO STARTING WITH '3211'))")
                               .arg(d.firstDay().toString(Qt::ISODate)));
    while (q.next()) {
        const double valor = q.value(3).toDouble();
        const bool anterior = q.value(2).toDate() < d.firstDay();
        const QDate data = anterior ? d.firstDay() : q.value(2).toDate();
        const double credito = valor > 0 ? valor : 0, debito = valor < 0 ? -valor : 0;
        const char* ie = anterior ? "1" : "4";
        diario.lanca(q.value(0).toString(), data, debito, credito, q.value(1).toInt(), ie);
        diario.lanca("391101", data, credito, debito, q.value(1).toInt(), ie);
    }
}

// The commitments the previous exercise leaves to pay at its end, which the
// next one carries over (year_end.cpp), are inscribed on 31 December on the
// carried-over liabilities (processed 321101, non-processed 321102), on
// which the next exercise opens.
void restosAInscrever(Demo& d, Diario& diario)
{
    for (const CarriedOver& c : d.carriedForward) {
        diario.lanca(c.processado ? "321101" : "321102", d.lastDay(), 0, c.valor, c.empresa);
        diario.lanca("391101", d.lastDay(), c.valor, 0, c.empresa);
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

// Payments and payment reversals alike: the ledger (TC-07) and the payments'
// statement (TC-13) list a movement of an order through its cheque, the
// document the order's apportionment names (the cheque's number, the bank
// order's or the PIX's), so that they print the cheques the bank
// reconciliation names (reconciliation.cpp); an order without one, its
// number.
void cheques(Demo& d)
{
    QMap<int, QString> documentos;
    for (QSqlQuery q = d.select("SELECT ORDPG, MIN(CHEQN) FROM RATEIO_PAGAMENTO WHERE ORDPG IS NOT NULL GROUP BY ORDPG");
         q.next();)
        documentos.insert(q.value(0).toInt(), q.value(1).toString());
    QSqlQuery q = d.select("SELECT CHEQORD, MIN(CONTA) FROM ORDCAI WHERE CHEQORD IS NOT NULL GROUP BY CHEQORD");
    while (q.next()) {
        const int ordem = q.value(0).toInt();
        d.insert("CHEQORD", {{"CHEQORD", ordem}, {"ORDPG", ordem}, {"CONTA", q.value(1).toString()},
                             {"CHEQN", documentos.value(ordem, QStringLiteral("%1").arg(ordem, 6, 10, QLatin1Char('0')))}});
    }
}

} // namespace

void buildReportsDiary(Demo& d)
{
    Diario diario(d);
    planoETabelas(d, diario);
    saldosIniciais(d, diario);
    receitas(d, diario);
    empenhos(d, diario);
    pagamentos(d, diario);
    liquidacoesDeRestos(d, diario);
    transferencias(d, diario);
    caixaPatrimonial(d, diario);
    restosInscritos(d, diario);
    restosAInscrever(d, diario);
    encerramento(d, diario);
    cheques(d);
}

} // namespace demo
