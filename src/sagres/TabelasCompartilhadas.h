#pragma once
// The tables a SAGRES run rebuilds or moves are shared with the runs of the
// other workstations: runs of one month meet in the supplier table whatever
// their entity, January's runs in the registrations they mark, runs of one
// entity in its diary lock. Runs at once give what the same runs give one
// after the other:
//   - a table rebuilt (deleted and written again) is rebuilt by one run at a
//     time: the rebuild's transaction reserves it, and another run's
//     rebuild waits for that transaction to end (ReconstrucaoExclusiva);
//   - a statement that moves rows to a value, on its own, is run again when
//     another workstation saved the same rows while it waited on them
//     (RepeteAposConflito).
// A table or row held beyond the connection's lock wait ends the work with
// platform::RecordInUse, which the error translator words "… está em uso
// por outra estação; tente novamente."

#include <QString>

#include <functional>

namespace platform {
class Connection;
}

namespace sagres {

// A table the SAGRES export rebuilds: its name in the database, and how a
// message names it ("A tabela de fornecedores do SAGRES está em uso …").
struct TabelaReconstruida {
    const char* tabela;
    const char* nome;
};

// The suppliers sent per reference (GRAVA_Fornecedores, "Fornecedores.txt").
inline constexpr TabelaReconstruida kTabelaFornecedores{"SAGRES_FORNECEDOR", "a tabela de fornecedores do SAGRES"};
// The month's balances per account and current account
// ("SaldosContasCorrentes.txt").
inline constexpr TabelaReconstruida kTabelaSaldosContaCorrente{
    "MORVA_SALDO_CC", "a tabela de saldos por conta corrente do SAGRES"};

// The transaction of a rebuild of a table, with the table reserved for it
// from its start: another run's rebuild of the table, and any write to it
// from elsewhere, wait until it is concluded or dropped; reads go on. A
// rebuild or write of the table another connection holds is waited for
// within the connection's lock wait, then refused with RecordInUse naming
// the table by its `nome`. A transaction already open on the connection (a
// caller's, which reserved the table itself) is joined: it is then the
// caller's to conclude.
class ReconstrucaoExclusiva {
public:
    ReconstrucaoExclusiva(platform::Connection& conexao, const TabelaReconstruida& tabela);
    // Drops what was not concluded.
    ~ReconstrucaoExclusiva();
    ReconstrucaoExclusiva(const ReconstrucaoExclusiva&) = delete;
    ReconstrucaoExclusiva& operator=(const ReconstrucaoExclusiva&) = delete;

    // Commits the rebuild (nothing for a joined transaction).
    void conclui();

private:
    platform::Connection& m_conexao;
    bool m_propria;
};

// Runs `comando`, a statement on its own on `conexao`, and runs it again
// while it met a row another workstation saved while it waited on it (the
// engine tells an update conflict, a deadlock or an erased record): run
// again, it reads the row as saved. All the runs wait on held rows no longer
// than the connection's lock wait together; a row still held then ends it
// with RecordInUse. Returns what `comando` returns.
int RepeteAposConflito(platform::Connection& conexao, const std::function<int()>& comando);

} // namespace sagres
