/*
 * Streams the bank and cash ledger rows to a report pipeline through the LeituraRazao source.
 * start() builds the period's payment index, reads the account list, resets the cursor state and
 * returns the field names. Each read() moves through the accounts in turn, opening one account's
 * entry statement only when the previous one is used up and fetching its balance before the
 * period. It then fills one row with the running balance and, for a payment entry, the commitments
 * and documents of its order. An entry that is both a payment and a credit, with a non-zero order,
 * gives two rows before the cursor moves on. Every SQL text comes from TextoSql, keyed by
 * kFormRazao and a section name.
 */
#include "reports/uRazaoBancoCaixa.h"

#include <QStringList>
#include <algorithm>
#include <limits>
#include <tuple>
#include <optional>
#include <cmath>
#include <vector>

#include "core/uFuncoes.h"
#include "platform/db.h"
#include "reports/uSqlRelatorio.h"

namespace reports {

namespace {

// Key under which TextoSql holds this ledger's statements.
const QString kFormRazao = QStringLiteral("FrmAnexo_VII");

// The fields of a ledger row, in this order.
enum CampoRazao {
    kConta, kOrdpg, kRecur, kBanco, kBancoNome, kReg, kDtlan, kNome, kNempg, kFornecedor, kDebit, kCredi,
    kSaldoAtual, kSaldoAnterior, kEmpSub, kDocum, kValor, kSinalValor, kSaldoAtualAbs, kSinalSaldo,
    kSaldoAnteriorAbs, kSinalAnterior, kCamposRazao
};

const QStringList& camposRazao()
{
    // Field names returned by start(), in the order of CampoRazao.
    static const QStringList campos = {
        "CONTA",      "ORDPG", "RECUR",         "BANCO",      "BANCONOME",     "REG",        "DTLAN",
        "NOME",       "NEMPG", "FORNECEDOR",    "DEBIT",      "CREDI",         "SALDOATUAL", "SALDOANTERIOR",
        "EMPSUB",     "DOCUM", "VALOR",         "SINALVALOR", "SALDOATUALABS", "SINALSALDO", "SALDOANTERIORABS",
        "SINALANTERIOR"};
    return campos;
}

// The columns of the statement of an account's entries, in its order.
enum ColunaLancamento { kLConta, kLReg, kLDtlan, kLNome, kLDebit, kLCredi, kLOrdpg, kLDePagamento, kLDeCredito };

double centavosRazao(double valor)
{
    // Rounds to two decimals; preenche rounds each movement and each new balance so that the
    // running sum does not drift.
    return Arredonda(2, valor);
}

QString sinal(double valor)
{
    // Zero counts as "+".
    return valor < 0 ? QStringLiteral("-") : QStringLiteral("+");
}

void abreConsulta(platform::Query& q, const QString& secao, const QVariantMap& parametros)
{
    // Binds every key of the map by name, so the map must hold exactly the parameters the section
    // expects.
    q.setSql(TextoSql(kFormRazao, secao));
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
}

// The commitments ("NEMPG/NUMSUB") and documents of each payment order of
// the period, each order's lines by commitment and instalment (no
// instalment first): one block of text and an index sorted by order, some
// forty bytes a payment.
class PagamentosPorOrdem {
public:
    void le(platform::Connection& conexao, const QVariantMap& periodo)
    {
        // Both containers are cleared first, so a second start() rebuilds the index from scratch.
        m_partes.clear();
        m_texto.clear();
        platform::Query q(conexao);
        abreConsulta(q, QStringLiteral("pagamentos"), periodo);
        for (; !q.eof(); q.next()) {
            const QVariant sub = q.value(QStringLiteral("NUMSUB"));
            // Each part is "NEMPG/NUMSUB", the separator, then the trimmed DOCUM, stored as UTF-8.
            // A null NUMSUB leaves just "NEMPG/".
            const QByteArray parte =
                (q.value(QStringLiteral("NEMPG")).toString() + QLatin1Char('/') +
                 (sub.isNull() ? QString() : sub.toString()) + QChar(kSeparador) +
                 q.value(QStringLiteral("DOCUM")).toString().trimmed())
                    .toUtf8();
            // A null instalment gets the smallest qint32, so it sorts before every numbered one.
            // inicio and tamanho are byte offsets into m_texto.
            m_partes.push_back({q.value(QStringLiteral("ORDPG")).toInt(), q.value(QStringLiteral("PKEMP")).toInt(),
                                sub.isNull() ? std::numeric_limits<qint32>::min() : sub.toInt(),
                                quint32(m_texto.size()), quint32(parte.size())});
            m_texto += parte;
        }
        q.close();
        // The read position last: lines that compare equal keep the
        // statement's order.
        std::sort(m_partes.begin(), m_partes.end(), [](const Parte& a, const Parte& b) {
            return std::tie(a.ordem, a.empenho, a.parcela, a.inicio) < std::tie(b.ordem, b.empenho, b.parcela, b.inicio);
        });
        // The index is kept for the whole run, so spare capacity is released.
        m_partes.shrink_to_fit();
        m_texto.squeeze();
    }

    // The order's commitments and documents, one line each (empty when it
    // has none).
    void linhas(int ordem, QString& empenhos, QString& documentos) const
    {
        // Binary search on ordem relies on the sort done in le.
        const auto de = std::lower_bound(m_partes.begin(), m_partes.end(), ordem,
                                         [](const Parte& p, int o) { return p.ordem < o; });
        QStringList e, d;
        for (auto p = de; p != m_partes.end() && p->ordem == ordem; ++p) {
            const QString parte = QString::fromUtf8(m_texto.constData() + p->inicio, qsizetype(p->tamanho));
            // Splits at the separator into the commitment part and the document part.
            const qsizetype corte = parte.indexOf(QChar(kSeparador));
            e << parte.left(corte);
            d << parte.mid(corte + 1);
        }
        // One line per payment of the order: two payments give "a\nb" in each output.
        empenhos = e.isEmpty() ? QString() : e.join(QLatin1Char('\n'));
        documentos = d.isEmpty() ? QString() : d.join(QLatin1Char('\n'));
    }

private:
    // Separates the commitment text from the document text inside each stored part.
    static constexpr char16_t kSeparador = 0x1f;
    struct Parte {
        qint32 ordem;
        qint32 empenho;
        qint32 parcela;   // the smallest number when it has none
        quint32 inicio;
        quint32 tamanho;
    };
    std::vector<Parte> m_partes;
    QByteArray m_texto;
};

class LeituraRazao : public platform::report::StreamPipeline::Source {
public:
    // One entry query is built on the connection and reopened for each account.
    LeituraRazao(platform::Connection& conexao, const QDate& inicio, const QDate& fim)
        : m_conexao(conexao), m_periodo{{"DTINI", inicio}, {"DTFIM", fim}}, m_lancamentos(conexao)
    {
    }

    QStringList start() override
    {
        // Closes any statement left open by an earlier run before the index and accounts are
        // reloaded.
        m_lancamentos.close();
        m_pagamentos.le(m_conexao, m_periodo);
        leContas();
        m_proximaConta = 0;
        m_creditoPendente = false;
        m_contaDoSaldo.reset();
        return camposRazao();
    }

    bool read(QVariantList& valores) override
    {
        // Second row of a credit payment: the same entry under order 0, and only then does the
        // cursor move.
        if (m_creditoPendente) {
            m_creditoPendente = false;
            preenche(valores, QVariant(0));
            m_lancamentos.next();
            return true;
        }
        if (!proximoLancamento())
            return false;
        if (m_lancamentos.value(kLDePagamento).toInt() == 1) {
            const QVariant ordem = m_lancamentos.value(kLOrdpg);
            // The entry of a credit order or transfer too: its row of order
            // 0 comes next, unless it is this very row.
            m_creditoPendente = m_lancamentos.value(kLDeCredito).toInt() == 1 && ordem.toInt() != 0;
            preenche(valores, ordem);
        } else {
            preenche(valores, QVariant(0));
        }
        // While a second row is pending the cursor stays put, so that row reads the same entry.
        if (!m_creditoPendente)
            m_lancamentos.next();
        return true;
    }

private:
    struct Conta {
        QVariant conta, recur, banco, bancoNome;
    };

    void leContas()
    {
        m_contas.clear();
        platform::Query q(m_conexao);
        abreConsulta(q, QStringLiteral("contas"), {});
        for (; !q.eof(); q.next())
            m_contas.push_back({q.value(0), q.value(1), q.value(2), q.value(3)});
    }

    // The balance of the account's entries before the period.
    double saldoAnterior(const QVariantMap& parametros)
    {
        platform::Query q(m_conexao);
        abreConsulta(q, QStringLiteral("saldo_anterior"), parametros);
        // An account with no earlier entries starts from 0.
        return q.eof() ? 0.0 : q.value(0).toDouble();
    }

    // On the next entry of the period, the next accounts' statements opened
    // as needed; false after the last account's last entry.
    bool proximoLancamento()
    {
        for (;;) {
            // Loops so that an account whose statement has no entries is skipped in favour of the
            // next.
            if (m_lancamentos.isOpen() && !m_lancamentos.eof())
                return true;
            if (m_proximaConta >= m_contas.size()) {
                m_lancamentos.close();
                return false;
            }
            // The pointer stays valid because m_contas is changed only by the next start().
            m_conta = &m_contas[m_proximaConta++];
            QVariantMap p = m_periodo;
            p.insert(QStringLiteral("CONTA"), m_conta->conta);
            // The balance before the period takes only the account and the start date.
            m_anterior = saldoAnterior({{"CONTA", m_conta->conta}, {"DTINI", m_periodo.value("DTINI")}});
            abreConsulta(m_lancamentos, QStringLiteral("lancamentos"), p);
        }
    }

    // The row of the current entry under payment order `ordem` (0: none),
    // the running balance moved by it.
    void preenche(QVariantList& v, const QVariant& ordem)
    {
        const QVariant conta = m_lancamentos.value(kLConta);
        const double anterior = m_anterior;
        // The running balance restarts from the prior balance whenever the entry's CONTA text
        // changes, and the first row of a run always starts it.
        if (!m_contaDoSaldo || conta.toString() != *m_contaDoSaldo) {
            m_contaDoSaldo = conta.toString();
            m_saldo = anterior;
        }
        const QVariant debit = m_lancamentos.value(kLDebit);
        const QVariant credi = m_lancamentos.value(kLCredi);
        const double debito = debit.toDouble(), credito = credi.toDouble();
        // Credits add and debits subtract: a prior balance of 100.00, a credit of 30 and then a
        // debit of 50 give 130.00 and then 80.00.
        m_saldo = centavosRazao(m_saldo + centavosRazao(credito - debito));
        QString empenhos, documentos;
        // Rows under order 0, or a negative order, get empty commitment and document texts.
        if (ordem.toInt() > 0)
            m_pagamentos.linhas(ordem.toInt(), empenhos, documentos);
        const QVariant nome = m_lancamentos.value(kLNome);

        v.resize(kCamposRazao);
        v[kConta] = conta;
        v[kOrdpg] = ordem;
        v[kRecur] = m_conta->recur;
        v[kBanco] = m_conta->banco;
        v[kBancoNome] = m_conta->bancoNome;
        v[kReg] = m_lancamentos.value(kLReg);
        v[kDtlan] = m_lancamentos.value(kLDtlan);
        v[kNome] = nome;
        // NEMPG is always a single space; the commitments go into EMPSUB.
        v[kNempg] = QStringLiteral(" ");
        v[kFornecedor] = nome;
        v[kDebit] = debit;
        v[kCredi] = credi;
        v[kSaldoAtual] = m_saldo;
        v[kSaldoAnterior] = anterior;
        v[kEmpSub] = empenhos;
        v[kDocum] = documentos;
        // The value is the debit when it is positive and the credit otherwise, with "-" marking a
        // debit.
        v[kValor] = debito > 0 ? debito : credito;
        v[kSinalValor] = debito > 0 ? QStringLiteral("-") : QStringLiteral("+");
        // Balances are split into a magnitude and a sign: -12.5 gives 12.5 and "-".
        v[kSaldoAtualAbs] = std::fabs(m_saldo);
        v[kSinalSaldo] = sinal(m_saldo);
        v[kSaldoAnteriorAbs] = std::fabs(anterior);
        v[kSinalAnterior] = sinal(anterior);
    }

    platform::Connection& m_conexao;
    const QVariantMap m_periodo;
    PagamentosPorOrdem m_pagamentos;
    std::vector<Conta> m_contas;
    size_t m_proximaConta = 0;
    const Conta* m_conta = nullptr;
    double m_anterior = 0;   // the current account's balance before the period
    platform::Query m_lancamentos;
    bool m_creditoPendente = false;
    // The running balance and the account it runs in.
    std::optional<QString> m_contaDoSaldo;
    double m_saldo = 0;
};

} // namespace

std::unique_ptr<platform::report::StreamPipeline> LinhasRazaoBancoCaixa(platform::Connection& conexao,
                                                                       const QDate& inicio, const QDate& fim)
{
    // Builds the source only; nothing reaches the database until the pipeline calls start().
    return std::make_unique<platform::report::StreamPipeline>(std::make_unique<LeituraRazao>(conexao, inicio, fim));
}

} // namespace reports
