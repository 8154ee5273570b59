#pragma once
// The financial trial balance (annex TC-01): receipts against payments of
// the period, with the cash balance carried in and out, in three variants:
// 0 budget view from the daily entries (CONDIA), 1 by function and 2 by
// economic group from the revenue, payment and cash tables.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>

#include "platform/report/pipeline.h"
#include "reports/uDm_Relatorio.h"
#include "reports/uSomasPorCodigo.h"

namespace reports {

// The rows of one side of the balance: BALCO, NOME_CONTA, VALOR1 (detail),
// VALOR2 (sub-total), VALOR3 (group).
class TabelaBalancete {
public:
    void limpa() { m_linhas.clear(); }
    void inclui(const QString& balco, const QString& nome, int coluna, double valor);
    int localiza(const QString& balco) const;   // -1 when missing
    double valor(int linha, int coluna) const;
    void defineValor(int linha, int coluna, double valor);
    double soma(int coluna) const;
    int quantidade() const { return int(m_linhas.size()); }
    const QVariantMap& linha(int i) const { return m_linhas.at(i); }
    void paraTabela(platform::report::MemoryTable& t) const;
private:
    QList<QVariantMap> m_linhas;
};

class TdmAnexo_I : public TdmRelatorio {
public:
    enum Variante { FinanceiroOrcamentario = 0, FinanceiroFuncao = 1, FinanceiroGrupo = 2 };

    double TotRec = 0;
    double TotDes = 0;
    TabelaBalancete qrReceita;
    TabelaBalancete qrDespesa;

    // Runs the variant of option "variante" (0 when absent).
    void imprime() override;
    // Fills both tables for the variant and prints it.
    void Imprime(int variante);

    void anexoI_financeiro_orcamentario();
    // "F": functions; any other value: economic groups.
    void anexoI_financeiro_funcao_ou_grupo(const QString& tipo);
    void corrige_empenhos_a_pagar();

private:
    enum Lado { Receita, Despesa };
    // Variant 0: one row from the daily entries; `padroes` are the account
    // patterns joined by OR (none: a text row with 0).
    void Incluir_Conta(const QStringList& padroes, const QString& codigo, Lado lado, const QString& titulo);
    // Variants 1 and 2: one group of the period's receipts or payments (per
    // budget record) or of the cash movements (per account), read once.
    struct Movimento {
        QVariant codigo;   // revenue code; cash: the code of the account in the chart
        QVariant extra, funcao, grupo;
        int ficha = 0;
        double valor = 0;                          // receipts, payments
        double credito[2] = {0, 0}, debito[2] = {0, 0};   // cash: before the period, up to its end
    };
    using Selecao = std::function<bool(const Movimento&)>;
    void leMovimentos();
    // Variants 1 and 2: one row, the sum of the groups `selecao` takes
    // (none: a text row with 0); rows "31..." are cash balances.
    void Incluir_Conta2(const Selecao& selecao, const QString& codigo, Lado lado, const QString& titulo,
                        int coluna);
    void totaliza();
    void preparaPeriodo();
    // Variant 0: the diary of the period, and of the balance codes before
    // it, read once, summed per account code.
    void leDiario();

    QDate m_inicio, m_fim;

    // Per account code of the diary: debits and credits over the period
    // (closing entries left out), before it and up to its end (these two
    // only for the balance codes).
    enum Trecho { Periodo, Anterior, Seguinte };
    QList<SomasCodigo> m_diario;
    QList<Movimento> m_receitas, m_pagamentos, m_caixa;
};

} // namespace reports
