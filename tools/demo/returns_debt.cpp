#include "demo.h"
#include "steps.h"

namespace demo {

namespace {

// The council returns the unspent part of its share to the town hall at the
// end of the year, and the fund its surplus of the first quarter in March.
void buildReturns(Demo& d)
{
    struct Devolucao { int origem; int month; int day; double valor; };
    const Devolucao devolucoes[] = {{3, 3, 28, 4200.0}, {2, 12, 20, 23500.0}};
    const BankAccount& prefeitura = d.mainAccount(1);
    for (const Devolucao& r : devolucoes) {
        const BankAccount& origem = d.mainAccount(r.origem);
        const QDate data = d.day(r.month, r.day);
        const double valor = r.valor * d.scale;
        d.insert("TRANSFENTIDADE", {{"ID", 0}, {"ENTIDADEORIGEM", r.origem}, {"ENTIDADEDESTINO", 1},
                                    {"CONTAORIGEM", origem.conta}, {"CONTADESTINO", prefeitura.conta},
                                    {"CONTADORIGEM", 1}, {"CONTADDESTINO", 1}, {"DTLAN", data}, {"VALOR", valor}});
        d.insert("ORDCAI", {{"REG", 0}, {"CONTA", origem.conta}, {"DTLAN", data}, {"CREDI", 0.0}, {"DEBIT", valor},
                            {"CONTAD", 1}, {"NOME", QStringLiteral("Devolução à Prefeitura")}});
        d.insert("ORDCAI", {{"REG", 0}, {"CONTA", prefeitura.conta}, {"DTLAN", data}, {"CREDI", valor},
                            {"DEBIT", 0.0}, {"CONTAD", 1}, {"NOME", QStringLiteral("Devolução recebida")}});
    }
}

// Funded debt of other operations (type 3): an instalment agreement with
// the pension fund, beside the contracts of types 1 and 2.
void buildOtherDebt(Demo& d)
{
    d.insert("SAGRES_DIVIDA", {{"SEQUENCIAL", 3}, {"ANO", QString::number(d.year)}, {"TIPO", "3"},
                               {"SUBTIPO", "03"}, {"LEI", "1.322/2023"}, {"DTLEI", QDate(d.year - 1, 11, 20)},
                               {"CONTRATO", "PARC-07/2023"},
                               {"CREDOR", QStringLiteral("Instituto de Previdência dos Servidores Municipais")},
                               {"VLR_SALDO", 212000.0 * d.scale}, {"VLR_INSCRICAO", 0.0},
                               {"VLR_BAIXA", 18000.0 * d.scale}});
}

}  // namespace

void buildReturnsAndDebt(Demo& d)
{
    buildReturns(d);
    buildOtherDebt(d);
}

}  // namespace demo
