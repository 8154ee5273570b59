// The court's chart of accounts (PCASP), its diary (CONDIA_TCE) and the
// monthly trial balances (CONPLA_TCE_MES) the court files and the checker
// read. The diary's budgetary entries are posted here, its cash, every
// collection, payment and movement between accounts, in court_cash.cpp.

#include "court_diary.h"
#include "demo.h"
#include "steps.h"

namespace demo {

namespace {

// Court chart of accounts (PCASP). TIPO 'A' accounts take entries
// (ESCRITURACAO 'S'); GRUPO 'P' patrimonial, 'O' budgetary, 'C' control.
struct CourtAccount {
    // A null isf becomes a NULL IDENTIFICADOR_SUP_FINAN. The other fields are always set, and an
    // empty especific writes an empty string.
    const char* balco; const char* titco; const char* dc; const char* tipo; const char* grupo;
    const char* especific; const char* isf;
};
const CourtAccount kCourtAccounts[] = {
    {"100000000", "ATIVO", "D", "S", "P", "", nullptr},
    {"111110100", "CAIXA", "D", "A", "P", "(3) Fonte de Recursos", "F"},
    {"111111906", "BANCOS CONTA MOVIMENTO - DEMAIS CONTAS", "D", "A", "P", "(6) Domicílio Bancário", "F"},
    {"123810100", "(-) DEPRECIAÇÃO ACUMULADA - BENS MÓVEIS", "C", "A", "P", "", "P"},
    {"200000000", "PASSIVO E PATRIMÔNIO LÍQUIDO", "C", "S", "P", "", nullptr},
    {"213110100", "FORNECEDORES E CONTAS A PAGAR NACIONAIS", "C", "A", "P", "(4) Credor", "F"},
    {"218810101", "INSS - CONSIGNAÇÕES", "C", "A", "P", "(3) Fonte de Recursos", "F"},
    {"218810102", "RPPS - CONSIGNAÇÕES", "C", "A", "P", "(3) Fonte de Recursos", "F"},
    {"218810199", "OUTRAS CONSIGNAÇÕES", "C", "A", "P", "(3) Fonte de Recursos", "F"},
    {"237110100", "SUPERÁVITS OU DÉFICITS DO EXERCÍCIO", "C", "A", "P", "", "P"},
    {"300000000", "VARIAÇÃO PATRIMONIAL DIMINUTIVA", "D", "S", "P", "", nullptr},
    {"333110100", "DEPRECIAÇÃO DE BENS MÓVEIS", "D", "A", "P", "", nullptr},
    {"351000000", "TRANSFERÊNCIAS INTRAGOVERNAMENTAIS CONCEDIDAS", "D", "A", "P", "", nullptr},
    {"352000000", "TRANSFERÊNCIAS INTERGOVERNAMENTAIS CONCEDIDAS", "D", "A", "P", "", nullptr},
    {"400000000", "VARIAÇÃO PATRIMONIAL AUMENTATIVA", "C", "S", "P", "", nullptr},
    {"411000000", "IMPOSTOS", "C", "A", "P", "", nullptr},
    {"412000000", "TAXAS", "C", "A", "P", "", nullptr},
    {"421000000", "CONTRIBUIÇÕES SOCIAIS", "C", "A", "P", "", nullptr},
    {"445000000", "REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS E APLICAÇÕES FINANCEIRAS", "C", "A", "P", "", nullptr},
    {"451000000", "TRANSFERÊNCIAS INTRAGOVERNAMENTAIS RECEBIDAS", "C", "A", "P", "", nullptr},
    {"452000000", "TRANSFERÊNCIAS INTERGOVERNAMENTAIS RECEBIDAS", "C", "A", "P", "", nullptr},
    {"499000000", "DIVERSAS VARIAÇÕES PATRIMONIAIS AUMENTATIVAS", "C", "A", "P", "", nullptr},
    {"500000000", "CONTROLES DA APROVAÇÃO DO PLANEJAMENTO E ORÇAMENTO", "D", "S", "O", "", nullptr},
    {"521100000", "PREVISÃO INICIAL DA RECEITA", "D", "A", "O", "(2) Receita", nullptr},
    {"522920101", "EMISSÃO DE EMPENHOS", "D", "A", "O", "(5) Despesa", nullptr},
    {"600000000", "CONTROLES DA EXECUÇÃO DO PLANEJAMENTO E ORÇAMENTO", "C", "S", "O", "", nullptr},
    {"621100000", "RECEITA A REALIZAR", "C", "A", "O", "(2) Receita", nullptr},
    {"621200000", "RECEITA REALIZADA", "C", "A", "O", "(2) Receita", nullptr},
    {"622130100", "CRÉDITO EMPENHADO A LIQUIDAR", "C", "A", "O", "(5) Despesa", nullptr},
    {"631100000", "RP NÃO PROCESSADOS A LIQUIDAR", "C", "A", "O", "(5) Despesa", nullptr},
    {"632100000", "RP PROCESSADOS A PAGAR", "C", "A", "O", "(5) Despesa", nullptr},
    {"711100000", "GARANTIAS E CONTRAGARANTIAS RECEBIDAS", "D", "A", "C", "(1) Contrato", nullptr},
    {"811100000", "EXECUÇÃO DE GARANTIAS E CONTRAGARANTIAS", "C", "A", "C", "(1) Contrato", nullptr},
};

// Each suite account goes into CONPLA once and into CONPLA_ZUNK once per entity.
struct SuiteAccount { const char* balco; const char* titco; const char* dc; };
const SuiteAccount kSuiteAccounts[] = {
    {"311101", "Caixa", "D"},      {"311201", "Bancos - Movimento", "D"},
    {"311202", "Bancos - FPM", "D"}, {"311203", "Bancos - FUNDEB", "D"},
    {"311204", "Bancos - Saúde", "D"}, {"311205", "Bancos - Assistência", "D"},
    {"321101", "Restos a Pagar Processados", "C"}, {"321102", "Restos a Pagar não Processados", "C"},
    {"321801", "INSS Retido", "C"}, {"321802", "RPPS Retido", "C"},
};

// ESCRITURACAO is derived from TIPO: 'A' gives 'S' and anything else gives 'N'. FUNCAO is built
// from the lowercased title, so "CAIXA" yields "Registra caixa.".
void buildCharts(Demo& d)
{
    for (const CourtAccount& a : kCourtAccounts)
        d.insert("CONPLA_TCE", {{"BALCO", a.balco}, {"TITCO", QString::fromUtf8(a.titco)}, {"D_C", a.dc},
                                {"TIPO", a.tipo}, {"ESCRITURACAO", QString(a.tipo) == "A" ? "S" : "N"},
                                {"GRUPO", a.grupo},
                                {"FUNCAO", QStringLiteral("Registra %1.").arg(QString::fromUtf8(a.titco).toLower())},
                                {"ESPECIFIC", QString::fromUtf8(a.especific)},
                                {"IDENTIFICADOR_SUP_FINAN", a.isf ? QVariant(a.isf) : QVariant()}});
    for (const SuiteAccount& a : kSuiteAccounts) {
        d.insert("CONPLA", {{"BALCO", a.balco}, {"TITCO", QString::fromUtf8(a.titco)}, {"D_C", a.dc}});
        // With N entities, each suite account gets N CONPLA_ZUNK rows, all dated the exercise's
        // first day.
        for (const Entity& e : d.entities)
            d.insert("CONPLA_ZUNK", {{"EMPRESA", e.empresa}, {"BALCO", a.balco}, {"TITCO", QString::fromUtf8(a.titco)},
                                     {"D_C", a.dc}, {"DT_INSERIR", d.firstDay()}});
    }
}

void buildDiary(Demo& d)
{
    // Both bounds are embedded as text literals in dd.MM.yyyy form, and BETWEEN makes the first
    // and last day inclusive.
    const QString inicio = d.firstDay().toString("dd.MM.yyyy");
    const QString fim = d.lastDay().toString("dd.MM.yyyy");

    // Budget revenue collected (IE 10): the revenue realised.
    for (QSqlQuery q = d.select(QStringLiteral(
             "SELECT R.EMPRESA, E.DTLAN, E.VAREC, R.FONRO, R.CODRE FROM RECEIT E "
             "JOIN RECDIS R ON R.FICHA = E.FICHA WHERE COALESCE(R.EXTRA, 'N') = 'N' "
             "AND E.DTLAN BETWEEN '%1' AND '%2'").arg(inicio, fim));
         q.next();) {
        // CODRE keeps the first eight digits of the revenue code and appends "000". For example,
        // "1112.50.01" gives digits "11125001" and then "11125001000". A code with fewer than
        // eight digits yields a shorter value.
        const CourtDetail x{.fonro = q.value(3), .codre = Demo::digits(q.value(4).toString()).left(8) + "000"};
        // Revenue realised moves the amount from 621100000 (to realise) to 621200000 (realised). A
        // negative VAREC is posted with the sides swapped by courtEntry.
        courtEntry(d, q.value(0).toInt(), q.value(1).toDate(), 10, {"621100000", x}, {"621200000", x},
                   q.value(2).toDouble());
    }

    // Budget commitments of the exercise (IE 11; extra-budgetary ones are no
    // budget commitment).
    for (QSqlQuery q = d.select(QStringLiteral(
             "SELECT B.EMPRESA, P.DATAE, P.VADEM, F.AUDESP_NUMERO, B.CODLO, B.FUNCAO, B.SUBFUNCAO, B.CATEC, "
             "COALESCE(P.FONRO, B.FONRO) FROM DESPES P JOIN DESDIS B ON B.FICHA = P.FICHA "
             "JOIN DESFOR F ON F.CODIF = P.CODIF WHERE P.DATAE BETWEEN '%1' AND '%2' "
             "AND COALESCE(B.EXTRA, 'N') = 'N'").arg(inicio, fim));
         q.next();) {
        // The supplier is identified by its AUDESP_NUMERO. The source comes from the commitment
        // when it has one, else from its allocation.
        const CourtDetail x{.fornecedor = q.value(3), .codlo = q.value(4), .funcao = q.value(5),
                            .subfuncao = q.value(6), .catec = q.value(7), .fonro = q.value(8)};
        // Each commitment debits 522920101 and credits 622130100 by its amount, with the detail on
        // both sides.
        courtEntry(d, q.value(0).toInt(), q.value(1).toDate(), 11, {"522920101", x}, {"622130100", x},
                   q.value(2).toDouble());
    }

    // The cash: the balances carried in, every collection, payment and
    // movement between accounts.
    postCourtCash(d);

    // Monthly entries (IE 4 on the last day: depreciation) and the closing
    // entries of the year (IE 32 to 34 on 31 December).
    for (const Entity& e : d.entities) {
        // The month's last day is the first of the next month minus one day. February 2024 gives 1
        // March − 1 = 29 February, and December gives 1 January − 1 = 31 December.
        for (int month = 1; month <= 12; ++month)
            courtEntry(d, e.empresa, QDate(d.year, month, 1).addMonths(1).addDays(-1), 4, {"333110100"},
                       {"123810100"}, d.amount(800, 2500) * d.scale);
        // Three closing entries (IE 32, 33, 34) move an amount from 621200000 back to 621100000 on
        // the last day. Unlike the depreciation, this amount is not multiplied by d.scale.
        for (const int ie : {32, 33, 34})
            courtEntry(d, e.empresa, d.lastDay(), ie, {"621200000"}, {"621100000"}, d.amount(1000, 5000));
    }
}

// Monthly trial balance of every entity: opening, debits, credits and
// closing balance (opening - credits + debits) of each account with entries.
void buildTrialBalances(Demo& d)
{
    // std::tie compares lexicographically, ordering by UG and then by account, so the map visits
    // each entity's accounts together.
    struct Key { int ug; QString balco; bool operator<(const Key& o) const { return std::tie(ug, balco) < std::tie(o.ug, o.balco); } };
    // Per UG and account: month number → (sum of debits, sum of credits).
    std::map<Key, std::map<int, std::pair<double, double>>> moves;
    // Reads CONDIA_TCE, so it sees only entries already posted. buildAccounting therefore runs
    // this after the whole diary, cash included.
    for (QSqlQuery q = d.select("SELECT UG, BALCO, EXTRACT(MONTH FROM DATAE), SUM(DEBIT), SUM(CREDI) "
                                "FROM CONDIA_TCE GROUP BY 1, 2, 3");
         q.next();)
        moves[{q.value(0).toInt(), q.value(1).toString()}][q.value(2).toInt()] = {q.value(3).toDouble(), q.value(4).toDouble()};
    // Only UG/account pairs with at least one entry get rows. Each such pair gets all twelve
    // months, and a month without entries carries the balance over unchanged.
    for (const auto& [key, months] : moves) {
        double saldo = 0;
        // January opens at zero. Each later month opens on the previous month's rounded close.
        for (int month = 1; month <= 12; ++month) {
            const auto it = months.find(month);
            const double debit = it == months.end() ? 0.0 : it->second.first;
            const double credi = it == months.end() ? 0.0 : it->second.second;
            // The balance is debit-positive and rounded to cents each month, so floating error
            // cannot accumulate. For example, opening 0, debit 100.10 and credit 0.05 close at
            // 100.05. A credit-nature account therefore shows negative balances.
            const double final = std::round((saldo - credi + debit) * 100) / 100;
            // The month is zero-padded to two digits, so 3 becomes "03".
            d.insert("CONPLA_TCE_MES", {{"UG", key.ug}, {"MES", QStringLiteral("%1").arg(month, 2, 10, QChar('0'))},
                                        {"BALCO", key.balco}, {"SALDO_INICIAL", saldo}, {"DEBIT", debit},
                                        {"CREDI", credi}, {"SALDO_FINAL", final}});
            saldo = final;
        }
    }
}

}  // namespace

// Writes a balanced pair of CONDIA_TCE rows for the same UG, date and IE: one debit and one credit
// of the same amount. Each row carries its own side's detail, and a side given only an account
// code leaves its detail at CourtDetail's defaults. ANO_DOC is the date's year, and ISF is always
// "F". A zero amount still writes two zero rows.
void courtEntry(Demo& d, int ug, const QDate& data, int ie, CourtSide debito, CourtSide credito, double valor)
{
    // A negative amount is posted as the reverse entry, so stored amounts are never negative. For
    // example, −50 with debit A and credit B becomes debit B 50 and credit A 50.
    if (valor < 0) {
        std::swap(debito, credito);
        valor = -valor;
    }
    // The debit row is written first, then the credit row. Exactly one of DEBIT and CREDI is
    // nonzero in each row.
    for (const bool debit : {true, false}) {
        const CourtSide& lado = debit ? debito : credito;
        const CourtDetail& x = lado.x;
        d.insert("CONDIA_TCE", {{"UG", ug}, {"BALCO", lado.balco}, {"DATAE", data},
                                {"DEBIT", debit ? valor : 0.0}, {"CREDI", debit ? 0.0 : valor}, {"IE", ie},
                                {"FORN_IDENT", x.fornecedor}, {"CODLO", x.codlo}, {"CDFUNCAO", x.funcao},
                                {"CDSUBFUNCAO", x.subfuncao}, {"CDCATEC", x.catec}, {"FONRO", x.fonro},
                                {"CODRE", x.codre}, {"ANO_DOC", QString::number(data.year())}, {"ISF", "F"},
                                {"BANCO", x.banco}, {"AGENCIA", x.agencia}, {"DVAGENCIA", x.dvAgencia},
                                {"CONTA_XML", x.contaXml}, {"DVCONTA_XML", x.dvConta}, {"CONTA", x.conta}});
    }
}

// The order matters: charts first, then the diary (budget entries and cash). Trial balances come
// last because they aggregate whatever CONDIA_TCE holds at that point.
void buildAccounting(Demo& d)
{
    buildCharts(d);
    buildDiary(d);
    buildTrialBalances(d);
}

}  // namespace demo
