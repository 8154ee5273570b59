// The banks and accounts of the municipality, the balances each account
// opens the exercise with, and the transfers by which the town hall funds
// the council and the pension fund. The banks are suppliers too: their fees
// are paid to them (reconciliation.cpp).
//
// The first exercise (the demo's previous one) opens on fixed balances; the
// exercise opens every account on the balance the previous one closed it
// with (read from its database, installation.cpp). The town hall's
// transfers follow the payments they fund: each month's transfer, on its
// day, keeps the receiving account at or above what it opened the year with
// until the next transfer (rounded up to the thousand), the first one as
// early as the account needs it; what the council gives back at the year's
// end is what it holds beyond what it owes. So no account of the entities
// ends a day below zero, which the step checks for every account.

#include <QSqlQuery>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

#include "banking.h"
#include "account_balances.h"
#include "calendar.h"
#include "demo.h"
#include "law_books.h"
#include "steps.h"

namespace demo {

namespace {

struct AccountRow {
    const char* conta; int empresa; const char* banco; const char* agencia; const char* recur;
    const char* balco; const char* balcoTce; const char* vingrupo; const char* fonro; double saldo;
    bool apartada;   // collects and pays its source's money only (BankAccount::vingrupo)
    const char* receita = "";   // the revenue collected there (BankAccount::receita)
};
// Cash (BALCO 3111..., court account 111110100...) and bank accounts, with
// the balances of the first exercise's opening (at scale 1). The FUNDEB's,
// the SUS's and the FNAS's money is kept in accounts of their own, as the law asks:
// their revenue is collected there and the expenses of their source are paid
// from there. The FPM is credited to an account of its own, which pays the
// town hall's payroll of its general money.
const AccountRow kAccounts[] = {
    {"CAIXA", 1, "000", "", "Caixa Geral", "311101", "111110100", "001", "15000000", 0, false},
    {"12.345-6", 1, "001", "1234-5", "Movimento PMSJE", "311201", "111111906", "001", "15000000", 850000, false},
    {"23.456-7", 1, "001", "1234-5", "FPM PMSJE", "311202", "111111906", "001", "15000000", 420000, false, "FPM"},
    {"34.567-8", 1, "104", "0987-1", "FUNDEB PMSJE", "311203", "111111906", "101", "15400000", 310000, true},
    {"45.678-9", 1, "104", "0987-1", "Saúde FMS", "311204", "111111906", "102", "16000000", 190000, true},
    {"56.789-0", 1, "001", "1234-5", "FNAS Assistência", "311205", "111111906", "104", "16600000", 60000, true},
    {"67.890-1", 2, "001", "1234-5", "Movimento CMSJE", "311201", "111111906", "001", "15000000", 120000, false},
    {"78.901-2", 3, "104", "0987-1", "RPPS Previdência", "311201", "111111906", "103", "18000000", 2400000, false},
};

// The banks, each registered as a supplier under its CNPJ; the treasury's
// cash ("000") is no bank and no supplier.
struct BankRow {
    const char* banco; const char* nome; const char* sigla; const char* cnpj; int fornecedor;
    const char* endereco; const char* numero; const char* bairro; const char* cep;
};
const BankRow kBanks[] = {
    {"001", "Banco do Brasil S.A.", "BB", "00.000.000/0001-91", 801, "Setor de Autarquias Norte, Quadra 5", "Lote B",
     "Asa Norte", "70040-912"},
    {"104", "Caixa Econômica Federal", "CEF", "00.360.305/0001-04", 802, "Setor Bancário Sul, Quadra 4", "Lotes 3/4",
     "Asa Sul", "70092-900"},
    {"000", "Caixa da Tesouraria", "CX", nullptr, 0, nullptr, nullptr, nullptr, nullptr},
};

}  // namespace

double openingBalance(const Demo& d, const QString& conta)
{
    for (const AccountRow& a : kAccounts)
        if (conta == QLatin1String(a.conta)) {
            if (d.previousExercise)
                return a.saldo * d.scale;
            const auto fechou = d.previousClosing.find(conta);
            return fechou == d.previousClosing.end() ? 0.0 : fechou->second;
        }
    return 0.0;
}

Supplier bankSupplier(const QString& banco)
{
    for (const BankRow& b : kBanks)
        if (banco == QLatin1String(b.banco) && b.cnpj) {
            const QString cnpj = QString::fromLatin1(b.cnpj);
            return {b.fornecedor, QString::fromUtf8(b.nome), cnpj, Demo::digits(cnpj), false, false};
        }
    return {};
}

void buildBanking(Demo& d)
{
    for (const BankRow& b : kBanks) {
        d.insert("BANCOS", {{"BANCO", b.banco}, {"NOME", QString::fromUtf8(b.nome)}, {"SIGLA", b.sigla},
                            {"DTINIC", b.cnpj ? QVariant(QDate(2000, 1, 1)) : QVariant()}});
        if (b.cnpj)
            d.insert("DESFOR", {{"CODIF", b.fornecedor}, {"INSMF", b.cnpj}, {"NOME", QString::fromUtf8(b.nome)},
                                {"AUDESP_NUMERO", Demo::digits(QString::fromLatin1(b.cnpj))}, {"AUDESP_TIPO", 2},
                                {"CODTIP", "03"}, {"ENDER", QString::fromUtf8(b.endereco)}, {"NUMERO", b.numero},
                                {"BAIRRO", b.bairro}, {"CEP", b.cep}, {"TELEF", "(61) 4004-0001"},
                                {"CEPCI", QStringLiteral("Brasília")}, {"UF", "DF"}});
    }

    const std::pair<const char*, const char*> kinds[] = {
        {"01", "CHEQUE"}, {"02", "ORDEM BANCARIA - DEBITO EM CONTA"}, {"03", "TRANSFERENCIA ELETRONICA"},
        {"04", "PIX"}, {"05", "DINHEIRO"}};
    for (const auto& [codigo, descr] : kinds)
        d.insert("TIPO_DOC_FINANCEIRO", {{"CODIGO", codigo}, {"DESCR", descr}});

    int pk = 0;
    for (const AccountRow& a : kAccounts) {
        ++pk;
        const bool caixa = QString(a.banco) == "000";
        d.accounts.append({a.conta, a.empresa, a.banco, caixa, a.apartada ? QString::fromLatin1(a.vingrupo) : QString(),
                           QString::fromLatin1(a.receita)});
        d.insert("DESCON", {{"CONTA", a.conta}, {"PK_DESCON", pk}, {"BANCO", a.banco}, {"AGENCIA", a.agencia},
                            {"CONTAC", caixa ? QString() : QString::fromLatin1(a.agencia) + ' ' + a.conta},
                            {"RECUR", QString::fromUtf8(a.recur)}, {"BALCO", a.balco}, {"BALCO_TCE", a.balcoTce},
                            {"CLASSPI", "1"}, {"EMPRESA", a.empresa}, {"SALDOINICIAL", 0.0},
                            {"DTLAN", QDateTime(QDate(d.year - 3, 1, 2), QTime(0, 0))}, {"TIPO", "FM"},
                            {"VINGRUPO", a.vingrupo}, {"VINCODIGO", "000"}, {"FONINDUSO", "1"},
                            {"FONGRUPO", QString(a.vingrupo) == "001" ? "1" : "2"}});
        d.insert("DESCON_DETALHE", {{"CONTA", a.conta}, {"CONTAD", 1}, {"CONTADNUM", 1}, {"FK_DESCON", pk},
                                    {"BALCO_TCE", QString::fromLatin1(a.balcoTce) + "01"}, {"BALCO_ZUNK", a.balco},
                                    {"FONRO", a.fonro}, {"FONTE_STN", Demo::fonteStn(QString::fromLatin1(a.fonro))}, {"ISF", "F"}});
    }
}

// The day of each month's transfer from the town hall to the council (its
// share) and to the pension fund (the cover of what it pays beyond its
// revenue), whose amounts the "caixa" step sets once every payment is made.
void buildTransfers(Demo& d)
{
    for (int month = 1; month <= 12; ++month) {
        // The council's twelfth comes in the month's first days, before the
        // payroll it pays; the fund's transfer later in the month.
        d.transferDays[2].append(bankDayFrom(d.randomDay(month, 2, 5)));
        d.transferDays[3].append(bankDayFrom(d.randomDay(month, 5, 20)));
    }
}

namespace {

qint64 emCentavos(double valor)
{
    return qRound64(valor * 100);
}

// The opening of every account: the first exercise's fixed balance, or the
// balance the previous exercise closed it with; on 1 January (the day of the
// opening entries), so that the balance on any day is the sum of the
// account's movements up to it.
void openAccounts(Demo& d)
{
    for (const AccountRow& a : kAccounts) {
        const double saldo = openingBalance(d, QString::fromLatin1(a.conta));
        d.exec(QStringLiteral("UPDATE DESCON SET SALDOINICIAL = %1 WHERE CONTA = '%2'")
                   .arg(saldo, 0, 'f', 2)
                   .arg(QLatin1String(a.conta)));
        if (emCentavos(saldo) != 0)
            d.insert("ORDCAI", {{"REG", 0}, {"CONTA", a.conta}, {"DTLAN", d.firstDay()}, {"CREDI", saldo},
                                {"DEBIT", 0.0}, {"CONTAD", 1}, {"NOME", QStringLiteral("Saldo do exercício anterior")}});
    }
}

// A transfer between the main accounts of two entities on `data`: the
// record and both bank movements, the origin's named `saida` and the
// destination's `entrada`; a negative `valor` reverses a transfer, each
// account moving back.
void transferBetween(Demo& d, int origem, int destino, const QDate& data, double valor, const QString& saida,
                     const QString& entrada)
{
    const BankAccount& de = d.mainAccount(origem);
    const BankAccount& para = d.mainAccount(destino);
    d.insert("TRANSFENTIDADE", {{"ID", 0}, {"ENTIDADEORIGEM", origem}, {"ENTIDADEDESTINO", destino},
                                {"CONTAORIGEM", de.conta}, {"CONTADESTINO", para.conta},
                                {"CONTADORIGEM", 1}, {"CONTADDESTINO", 1}, {"DTLAN", data}, {"VALOR", valor}});
    const double quantia = std::abs(valor);
    d.insert("ORDCAI", {{"REG", 0}, {"CONTA", de.conta}, {"DTLAN", data}, {"CREDI", valor < 0 ? quantia : 0.0},
                        {"DEBIT", valor < 0 ? 0.0 : quantia}, {"CONTAD", 1}, {"NOME", saida}});
    d.insert("ORDCAI", {{"REG", 0}, {"CONTA", para.conta}, {"DTLAN", data}, {"CREDI", valor < 0 ? 0.0 : quantia},
                        {"DEBIT", valor < 0 ? quantia : 0.0}, {"CONTAD", 1}, {"NOME", entrada}});
}

// The month whose twelfth to the council is entered twice, the second
// reversed the same day (the reversal the court's transfer files report,
// type 4; the fund may need no transfer at all).
constexpr int kMesDaTransferenciaEstornada = 5;

void transferFromTownHall(Demo& d, int destino, const QDate& data, double valor, bool emDobro)
{
    const QString para = QStringLiteral("Transferência para %1").arg(d.entity(destino).sigla);
    const QString recebida = QStringLiteral("Transferência recebida");
    transferBetween(d, 1, destino, data, valor, para, recebida);
    if (!emDobro)
        return;
    // Entered twice by mistake and the second reversed the same day: each
    // bank gives back what the second moved.
    transferBetween(d, 1, destino, data, valor, para, recebida);
    transferBetween(d, 1, destino, data, -valor, para + QStringLiteral(" estornada"),
                    recebida + QStringLiteral(" estornada"));
}

// The council's twelfths (CF art. 168): each month a twelfth of its budget,
// its allocations with their amendments (within CF art. 29-A, as the budget
// is: council_check.cpp), in cents, the division's remainder in December,
// so that the year passes it exactly its budget.
void fundCouncil(Demo& d)
{
    constexpr int kCamara = 2;
    const QString fichas = QStringLiteral("SELECT FICHA FROM DESDIS WHERE EMPRESA = %1 AND EXTRA = 'N'").arg(kCamara);
    const qint64 orcamento =
        emCentavos(sumOf(d, QStringLiteral("SELECT SUM(DOTAC) FROM DESDIS WHERE FICHA IN (%1)").arg(fichas))
                   + sumOf(d, QStringLiteral("SELECT SUM(VALOR) FROM DESALD WHERE FICHA IN (%1)").arg(fichas)));
    const qint64 duodecimo = orcamento / 12;
    for (const QDate& dia : d.transferDays[kCamara]) {
        const qint64 valor = dia.month() == 12 ? orcamento - 11 * duodecimo : duodecimo;
        transferFromTownHall(d, kCamara, dia, valor / 100.0, dia.month() == kMesDaTransferenciaEstornada);
    }
}

// The town hall's transfers to entity `destino`: on each month's day, what
// keeps its main account at or above its opening balance until the next
// transfer.
void fundEntity(Demo& d, int destino)
{
    const std::map<QDate, qint64> dias = dailyMovements(d, d.mainAccount(destino).conta);
    const auto abertura = dias.find(d.firstDay());
    const qint64 piso = abertura == dias.end() ? 0 : abertura->second;
    QList<QDate> datas = d.transferDays[destino];
    // The first transfer comes when the opening balance no longer covers
    // what is paid, if that is before its day.
    qint64 saldo = 0;
    for (auto it = dias.begin(); it != dias.end() && it->first < datas.first(); ++it)
        if ((saldo += it->second) < piso) {
            datas.first() = it->first;
            break;
        }
    saldo = 0;
    auto it = dias.begin();
    for (int k = 0; k < datas.size(); ++k) {
        for (; it != dias.end() && it->first < datas.at(k); ++it)
            saldo += it->second;
        const QDate proxima = k + 1 < datas.size() ? datas.at(k + 1) : d.lastDay().addDays(1);
        qint64 menor = saldo, s = saldo;
        for (auto j = it; j != dias.end() && j->first < proxima; ++j)
            menor = std::min(menor, s += j->second);
        const qint64 falta = piso - menor;
        if (falta <= 0)
            continue;
        const qint64 valor = (falta + 99999) / 100000 * 100000;
        transferFromTownHall(d, destino, datas.at(k), valor / 100.0, false);
        saldo += valor;
    }
}

// The lowest balance of the main account of `empresa` from `data` to the
// end of the year, in cents: what it can give on that day without ending a
// later day below zero.
qint64 lowestBalanceFrom(Demo& d, int empresa, const QDate& data)
{
    qint64 saldo = 0, menor = LLONG_MAX;
    for (const auto& [dia, movimento] : dailyMovements(d, d.mainAccount(empresa).conta)) {
        saldo += movimento;
        if (dia >= data)
            menor = std::min(menor, saldo);
    }
    return menor == LLONG_MAX ? saldo : menor;
}

// The council gives back to the town hall, on the year's last bank day,
// after its last payment, the cash it holds beyond what it owes at the
// year's end (CF art. 168, § 2º: what it does not owe of its twelfths goes
// back, or is taken off the next year's; the demo gives it back), to the
// cent, so that it closes the year with the cash to pay what it leaves to
// pay and no more. The fund gives nothing back: its money pays benefits
// and its administration only.
void returnToTheTownHall(Demo& d)
{
    constexpr int kCamara = 2;
    const QDate data = bankDayUntil(d.lastDay());
    const qint64 sobra = emCentavos(cashAtYearEnd(d, kCamara)) - emCentavos(owedAtYearEnd(d, kCamara));
    const qint64 valor = std::min(sobra, lowestBalanceFrom(d, kCamara, data));
    if (valor <= 0)
        return;
    transferBetween(d, kCamara, 1, data, valor / 100.0, QStringLiteral("Devolução à Prefeitura"),
                    QStringLiteral("Devolução recebida"));
}

// Every account's balance at the end of every day is zero or more.
void checkNoOverdraft(Demo& d)
{
    QString conta;
    qint64 saldo = 0;
    for (QSqlQuery q = d.select(QStringLiteral("SELECT CONTA, DTLAN, SUM(COALESCE(CREDI, 0) - COALESCE(DEBIT, 0)) "
                                               "FROM ORDCAI GROUP BY CONTA, DTLAN ORDER BY CONTA, DTLAN"));
         q.next();) {
        if (q.value(0).toString() != conta) {
            conta = q.value(0).toString();
            saldo = 0;
        }
        if ((saldo += emCentavos(q.value(2).toDouble())) < 0) {
            d.fail(QStringLiteral("a conta %1 fecha o dia %2 com saldo negativo (%3)")
                       .arg(conta, q.value(1).toDate().toString(QStringLiteral("dd/MM/yyyy")))
                       .arg(saldo / 100.0, 0, 'f', 2));
            return;
        }
    }
}

}  // namespace

void buildCash(Demo& d)
{
    openAccounts(d);
    fundCouncil(d);
    fundEntity(d, 3);
    returnToTheTownHall(d);
    checkNoOverdraft(d);
}

}  // namespace demo
