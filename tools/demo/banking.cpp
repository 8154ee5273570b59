#include "demo.h"
#include "steps.h"

namespace demo {

namespace {

struct AccountRow {
    const char* conta; int empresa; const char* banco; const char* agencia; const char* recur;
    const char* balco; const char* balcoTce; const char* vingrupo; const char* fonro; double saldo;
};
// Cash (BALCO 3111..., court account 111110100...) and bank accounts.
const AccountRow kAccounts[] = {
    {"CAIXA", 1, "000", "", "Caixa Geral", "311101", "111110100", "001", "15000000", 0},
    {"12.345-6", 1, "001", "1234-5", "Movimento PMSJE", "311201", "111111906", "001", "15000000", 850000},
    {"23.456-7", 1, "001", "1234-5", "FPM PMSJE", "311202", "111111906", "001", "15000000", 420000},
    {"34.567-8", 1, "104", "0987-1", "FUNDEB PMSJE", "311203", "111111906", "101", "15400000", 310000},
    {"45.678-9", 1, "104", "0987-1", "Saúde FMS", "311204", "111111906", "102", "16000000", 190000},
    {"56.789-0", 1, "001", "1234-5", "FNAS Assistência", "311205", "111111906", "104", "16600000", 60000},
    {"67.890-1", 2, "001", "1234-5", "Movimento CMSJE", "311201", "111111906", "001", "15000000", 120000},
    {"78.901-2", 3, "104", "0987-1", "RPPS Previdência", "311201", "111111906", "103", "18000000", 2400000},
};

}  // namespace

void buildBanking(Demo& d)
{
    d.insert("BANCOS", {{"BANCO", "001"}, {"NOME", "Banco do Brasil S.A."}, {"SIGLA", "BB"}, {"DTINIC", QDate(2000, 1, 1)}});
    d.insert("BANCOS", {{"BANCO", "104"}, {"NOME", QStringLiteral("Caixa Econômica Federal")}, {"SIGLA", "CEF"},
                        {"DTINIC", QDate(2000, 1, 1)}});
    d.insert("BANCOS", {{"BANCO", "000"}, {"NOME", "Caixa da Tesouraria"}, {"SIGLA", "CX"}});

    const std::pair<const char*, const char*> kinds[] = {
        {"01", "CHEQUE"}, {"02", "ORDEM BANCARIA - DEBITO EM CONTA"}, {"03", "TRANSFERENCIA ELETRONICA"},
        {"04", "PIX"}, {"05", "DINHEIRO"}};
    for (const auto& [codigo, descr] : kinds)
        d.insert("TIPO_DOC_FINANCEIRO", {{"CODIGO", codigo}, {"DESCR", descr}});

    int pk = 0;
    for (const AccountRow& a : kAccounts) {
        ++pk;
        const bool caixa = QString(a.banco) == "000";
        const double saldo = a.saldo * d.scale;
        d.accounts.append({a.conta, a.empresa, a.banco, caixa});
        d.insert("DESCON", {{"CONTA", a.conta}, {"PK_DESCON", pk}, {"BANCO", a.banco}, {"AGENCIA", a.agencia},
                            {"CONTAC", caixa ? QString() : QString::fromLatin1(a.agencia) + ' ' + a.conta},
                            {"RECUR", QString::fromUtf8(a.recur)}, {"BALCO", a.balco}, {"BALCO_TCE", a.balcoTce},
                            {"CLASSPI", "1"}, {"EMPRESA", a.empresa}, {"SALDOINICIAL", saldo},
                            {"DTLAN", QDateTime(QDate(d.year - 3, 1, 2), QTime(0, 0))}, {"TIPO", "FM"},
                            {"VINGRUPO", a.vingrupo}, {"VINCODIGO", "000"}, {"FONINDUSO", "1"},
                            {"FONGRUPO", QString(a.vingrupo) == "001" ? "1" : "2"}});
        d.insert("DESCON_DETALHE", {{"CONTA", a.conta}, {"CONTAD", 1}, {"CONTADNUM", 1}, {"FK_DESCON", pk},
                                    {"BALCO_TCE", QString::fromLatin1(a.balcoTce) + "01"}, {"BALCO_ZUNK", a.balco},
                                    {"FONRO", a.fonro}, {"FONTE_STN", Demo::fonteStn(QString::fromLatin1(a.fonro))}, {"ISF", "F"}});
        // The balance carried in from the previous exercise opens the
        // account's movements on 1 January (the day of the opening entries),
        // so that its balance on any day is the sum of its movements.
        if (saldo != 0)
            d.insert("ORDCAI", {{"REG", 0}, {"CONTA", a.conta}, {"DTLAN", d.firstDay()}, {"CREDI", saldo},
                                {"DEBIT", 0.0}, {"CONTAD", 1}, {"NOME", QStringLiteral("Saldo do exercício anterior")}});
    }
}

// Monthly transfers from the town hall to the council (the council's share)
// and to the pension fund (employer contribution), one of them reversed;
// cheques issued and not cashed by the end of the month as reconciliation
// items.
void buildTransfers(Demo& d)
{
    const BankAccount& prefeitura = d.mainAccount(1);
    for (int month = 1; month <= 12; ++month) {
        for (const int destino : {2, 3}) {
            const BankAccount& alvo = d.mainAccount(destino);
            const QDate data = d.randomDay(month, 5, 20);
            const double valor = (destino == 2 ? 185000.0 : 96000.0) * d.scale;
            d.insert("TRANSFENTIDADE", {{"ID", 0}, {"ENTIDADEORIGEM", 1}, {"ENTIDADEDESTINO", destino},
                                        {"CONTAORIGEM", prefeitura.conta}, {"CONTADESTINO", alvo.conta},
                                        {"CONTADORIGEM", 1}, {"CONTADDESTINO", 1}, {"DTLAN", data}, {"VALOR", valor}});
            const QString nome = QStringLiteral("Transferência para %1").arg(d.entity(destino).sigla);
            d.insert("ORDCAI", {{"REG", 0}, {"CONTA", prefeitura.conta}, {"DTLAN", data}, {"CREDI", 0.0},
                                {"DEBIT", valor}, {"CONTAD", 1}, {"NOME", nome}});
            d.insert("ORDCAI", {{"REG", 0}, {"CONTA", alvo.conta}, {"DTLAN", data}, {"CREDI", valor},
                                {"DEBIT", 0.0}, {"CONTAD", 1}, {"NOME", QStringLiteral("Transferência recebida")}});
        }
        if (month == 5) {
            const QDate data = d.day(5, 27);
            d.insert("TRANSFENTIDADE", {{"ID", 0}, {"ENTIDADEORIGEM", 1}, {"ENTIDADEDESTINO", 3},
                                        {"CONTAORIGEM", prefeitura.conta}, {"CONTADESTINO", d.mainAccount(3).conta},
                                        {"CONTADORIGEM", 1}, {"CONTADDESTINO", 1}, {"DTLAN", data},
                                        {"VALOR", -5000.0 * d.scale}});
        }
        for (const BankAccount& a : d.accounts) {
            if (a.caixa || !d.chance(60))
                continue;
            const QDate emissao = d.randomDay(month, 20, 28);
            const QDate baixa = month < 12 ? d.day(month + 1, 5) : QDate();
            d.insert("CONCILIACAO", {{"ID", 0}, {"CONTA", a.conta}, {"GRUPO", 1},
                                     {"NOME", QStringLiteral("Cheque emitido e não compensado")}, {"DTLAN", emissao},
                                     {"CHEQN", QStringLiteral("%1").arg(d.between(100, 999999), 6, 10, QChar('0'))},
                                     {"CREDI", 0.0}, {"DEBIT", d.amount(300, 9000)}, {"DTBAIXA", baixa}});
            if (d.chance(40))
                d.insert("CONCILIACAO", {{"ID", 0}, {"CONTA", a.conta}, {"GRUPO", d.between(2, 4)},
                                         {"NOME", QStringLiteral("Tarifa bancária não contabilizada")},
                                         {"DTLAN", d.randomDay(month, 25, 28)}, {"CHEQN", "TARIFA"},
                                         {"CREDI", d.amount(10, 90)}, {"DEBIT", 0.0}, {"DTBAIXA", baixa}});
        }
    }
}

}  // namespace demo
