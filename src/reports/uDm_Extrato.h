#pragma once
// The bank statement: the movements of one account, of the accounts of one
// bank or of all accounts over a period, read from the database routine
// EXTRATO, one group per account with its opening balance, lines with the
// running balance, totals and closing balance.
//
// The statement screen fills the public texts through PreparaExtrato (the
// checks of its print button) and calls IMPRIMIR; the headless command
// fills them from its options and calls imprime().

#include <QString>
#include <QVariantMap>

#include "platform/report/pipeline.h"
#include "reports/uDm_Relatorio.h"

namespace reports {

extern const QString kMsgDataInicialExtrato;   // "Entre com a data inicial"
extern const QString kMsgDataFinalExtrato;     // "Entre com a data final"
extern const QString kMsgSemMovimento;         // "Não existe movimentação no periodo especificado!"
extern const QString kJuncaoExtrato;           // join with the account (AGENCIA)
extern const QString kJuncaoExtratoSemCaixa;   // the same, without the cash accounts (BALCO 3111...)

class Tdm_Extrato;

// What the statement screen holds when "&Imprimir" is pressed.
struct PedidoExtrato {
    QString dataInicial;       // as typed, "dd/mm/yyyy"; empty when empty
    QString dataFinal;
    bool porConta = true;      // "Conta Numero..." (else "Contas do Banco...")
    QString conta;             // the account edit, as typed
    QString banco;             // the bank edit
    bool quebraPagina = false; // "Mudar de Pagina na mudança  de conta"
    bool semCaixa = false;     // "Não Mostrar Tesouraria/Caixa"
    bool semDescontos = false; // "Não Mostrar Lançamentos de Descontos (Conta caixa)"
    QString ordem = QStringLiteral("Cheque");   // "Cheque" or "Valor"
};

struct ChecagemExtrato {
    enum Foco { Nenhum, DataInicial, DataFinal };
    QString mensagem;          // empty: the module was filled
    Foco foco = Nenhum;
    bool ok() const { return mensagem.isEmpty(); }
};

// The checks of "&Imprimir"; when they pass, fills the module's texts.
ChecagemExtrato PreparaExtrato(const PedidoExtrato& pedido, Tdm_Extrato& modulo);

class Tdm_Extrato : public TdmRelatorio {
public:
    // Set before each run.
    QString CONTA = QStringLiteral("%");   // an account or "%"
    QString BANCO = QStringLiteral("%");   // a bank or "%"
    QString chordem = QStringLiteral("Cheque");
    QString datainicial;   // "dd/mm/yyyy" as typed
    QString datafinal;
    QString F = kJuncaoExtrato;
    QString FILTRA;        // "D" or empty
    bool chpage = false;

    platform::report::MemoryTable cdsMovimento;

    // The statement and its bound values (the dates converted from the
    // typed texts: a text that is no date throws a conversion error, a
    // start after the end the period's refusal, before anything is read).
    QString ComandoMovimento() const;
    QVariantMap ParametrosMovimento() const;
    void AbreMovimento();
    // Prints the statement; with no movement says so and prints nothing
    // (on screen a message box; writing a file, a platform::Error).
    bool IMPRIMIR();
    // Headless run: the period of DTAINICIO/DTAFIM and the options conta=,
    // banco=, ordem=Cheque|Valor, caixa=S, descontos=S, quebra=S.
    void imprime() override;
};

} // namespace reports
