// What the cash, payment and personnel annexes read beyond the movements of
// the earlier steps: credit orders behind the collections and annulments
// (ORDCAI.ORDCRE), transfer numbers on the transfers (ORDCAI.NTRANSF), one
// payment order of March paying three commitments of three documents, the
// organs of the units (TABORGAO) with one organ that has a personnel sheet
// and no movement, and the titles of the diary's accounts (CONDIA.TITCO).

#include "calendar.h"
#include "demo.h"
#include "steps.h"

namespace demo {

namespace {

// Three commitments of the town hall on one non-personnel sheet, each
// liquidated with its own invoice and all paid in mid-March by one order.
void ordemDeTresEmpenhos(Demo& d)
{
    const Sheet* folha = nullptr;
    for (const Sheet& s : d.sheets)
        if (s.empresa == 1 && s.natureza.startsWith("3.3.90.30")) {
            folha = &s;
            break;
        }
    if (!folha)
        return;
    const Supplier& f = d.suppliers.at(1);
    // Committed in March's first working days, liquidated on the 10th (or
    // the next working day), paid on the 15th (or the next bank day).
    const QDate empenho = bankDayFrom(d.day(3, 2)), liquidacao = bankDayFrom(d.day(3, 10)),
                pagamento = bankDayFrom(d.day(3, 15));
    const double valores[] = {1250.00, 830.40, 419.60};
    // The court asks a commitment's description of 50 characters or more.
    const QString historico = QStringLiteral("Material de consumo para as escolas municipais: expediente e limpeza");
    const int ordpg = d.next("ORDPG");
    const QString conta = d.mainAccount(1).conta;
    const QStringList partes = folha->natureza.split('.');
    d.insert("ORDPAG", {{"ORDPG", ordpg}, {"ORDPGSEQ", ordpg}, {"EMPRESA", 1}, {"COMP", "S"}, {"DTPAG", pagamento},
                        {"CODIF", f.codif}, {"PRODU", QStringLiteral("Material de consumo para as escolas municipais")}});
    double total = 0;
    for (int i = 0; i < 3; ++i) {
        const int pkemp = d.next("PKEMP"), nempg = d.next("NEMPG");
        const QString nota = QStringLiteral("NF %1").arg(4101 + i);
        d.insert("DESPES", {{"PKEMP", pkemp}, {"NEMPG", nempg}, {"FICHA", folha->ficha}, {"CODIF", f.codif},
                            {"DATAE", empenho}, {"VADEM", valores[i]}, {"TPEM", "01"}, {"CATEGORIA", partes.value(0)},
                            {"GRUPO", partes.value(1)}, {"MODALIDADE", partes.value(2)}, {"ELEMENTO", partes.value(3)},
                            {"DESDOBRO", "00"}, {"PRODU", historico}, {"DOCUM", nota},
                            {"VINGRUPO", folha->vingrupo}, {"VINCODIGO", "000"}, {"CATEC", folha->natureza + ".00"},
                            {"VENCI", d.day(3, 10)}, {"PROC", QStringLiteral("%1/%2").arg(40 + i).arg(d.year)},
                            {"SUBEM", 1}});
        d.insert("DESSUB", {{"PKEMP", pkemp}, {"NUMSUB", 1}, {"DOC", nota}, {"VADEM", valores[i]},
                            {"DATAE", liquidacao}, {"VAPAG", valores[i]}, {"DTPAG", pagamento}});
        d.insert("RATEIO_PAGAMENTO", {{"ID", 0}, {"ORDPG", ordpg}, {"ITEM", i + 1}, {"PKEMP", pkemp}, {"NEMPG", nempg},
                                      {"NUMSUB", 1}, {"DTLAN", pagamento}, {"VALOR", valores[i]}, {"DESCO", 0.0},
                                      {"ANULA", 0.0}, {"CONTA", conta}, {"CONTAD", 1},
                                      {"CHEQN", QStringLiteral("%1").arg(ordpg, 6, 10, QChar('0'))},
                                      {"TIPODOCFINAN", "01"}, {"EMPRESA", 1}});
        total += valores[i];
    }
    d.insert("ORDCAI", {{"REG", 0}, {"CONTA", conta}, {"DTLAN", pagamento}, {"CREDI", 0.0}, {"DEBIT", total},
                        {"CONTAD", 1}, {"CHEQORD", ordpg},
                        {"NOME", QStringLiteral("Pagamento OP %1 - %2").arg(ordpg).arg(f.nome.left(60))}});
}

void orgaos(Demo& d)
{
    QSqlQuery q = d.select("SELECT PODER, ORGAO, MIN(NOME) FROM TABUNIDADE GROUP BY PODER, ORGAO");
    QList<QStringList> linhas;
    while (q.next())
        linhas.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    for (const QStringList& l : linhas)
        d.insert("TABORGAO", {{"PODER", l[0]}, {"ORGAO", l[1]}, {"NOME", l[2]}});
    // An organ with a personnel sheet and no movement.
    d.insert("TABORGAO", {{"PODER", "01"}, {"ORGAO", "099"}, {"NOME", QStringLiteral("GABINETE DO VICE-PREFEITO")}});
    QSqlQuery m = d.select("SELECT MAX(FICHA) FROM DESDIS");
    const int ficha = m.next() ? m.value(0).toInt() + 1 : 1;
    d.insert("DESDIS", {{"FICHA", ficha}, {"EMPRESA", 1}, {"CODLO", "0109901"}, {"PODER", "01"}, {"ORGAO", "099"},
                        {"UNIDADE", "01"}, {"FUNCAO", "04"}, {"SUBFUNCAO", "122"}, {"PROGRAMA", "0001"},
                        {"PROJATIV", "2001"}, {"CATEC", "3.1.90.11"}, {"CATEGORIA", "3"}, {"GRUPO", "1"},
                        {"MODALIDADE", "90"}, {"ELEMENTO", "11"}, {"DOTAC", 0.0}, {"SATUA", 0.0}, {"EXTRA", "N"},
                        {"FONRO", "15000000"}, {"VINGRUPO", "001"}, {"VINCODIGO", "000"}, {"FONINDUSO", "1"},
                        {"FONGRUPO", "1"}, {"FONCODIGO", "150"},
                        {"FONTE_STN", Demo::fonteStn(QStringLiteral("15000000"))}});
}

} // namespace

// Once every collection is in the bank: a transfer number on each transfer
// between accounts (the returns to the town hall among them) and a credit
// order behind each collection, each annulment refunded (negative) and each
// balance carried in on 1 January (so the ledger, which lists the entries of
// credit orders, transfers and payments, shows in January the balance the
// account opened with: its balance before the period leaves out 1 January).
void buildCreditOrders(Demo& d)
{
    const QString doExercicio = QStringLiteral("CHEQORD IS NULL AND DTLAN >= '%1-01-01' ").arg(d.year);
    d.exec("UPDATE ORDCAI SET NTRANSF = REG WHERE " + doExercicio +
           "AND (NOME STARTING WITH 'Transfer' OR NOME STARTING WITH 'Devolu')");
    const QString coletas = doExercicio + "AND NTRANSF IS NULL AND ORDCRE IS NULL "
                                          "AND (CREDI > 0 OR NOME STARTING WITH 'Anula')";
    d.exec("INSERT INTO ORDCRE (ORDCRE, DTLAN, CONTA, VALOR, HISTO, DB) "
           "SELECT REG, DTLAN, CONTA, CREDI - DEBIT, NOME, DB FROM ORDCAI WHERE " + coletas);
    d.exec("UPDATE ORDCAI SET ORDCRE = REG WHERE " + coletas);
}

void buildCashAnnexes(Demo& d)
{
    ordemDeTresEmpenhos(d);
    orgaos(d);
}

// After the diary: the account titles of the suite's plan on the entries.
void buildCashAnnexTitles(Demo& d)
{
    d.exec("UPDATE CONDIA C SET TITCO = (SELECT FIRST 1 P.TITCO FROM CONPLA P WHERE P.BALCO = C.BALCO) "
           "WHERE C.TITCO IS NULL");
    d.exec("UPDATE CONDIA SET TITCO = CASE WHEN BALCO STARTING WITH '3211' THEN 'Restos a Pagar Processados' "
           "WHEN BALCO STARTING WITH '3218' THEN 'Outras Consignações' "
           "WHEN BALCO STARTING WITH '313' THEN 'Depósitos de Diversas Origens' "
           "ELSE 'Conta ' || BALCO END WHERE TITCO IS NULL");
}

} // namespace demo
