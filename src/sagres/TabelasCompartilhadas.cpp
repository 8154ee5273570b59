#include "sagres/TabelasCompartilhadas.h"

#include <QElapsedTimer>

#include "platform/db.h"

namespace sagres {

ReconstrucaoExclusiva::ReconstrucaoExclusiva(platform::Connection& conexao, const TabelaReconstruida& tabela)
    : m_conexao(conexao), m_propria(!conexao.inTransaction())
{
    if (!m_propria)
        return;
    try {
        m_conexao.startTransaction({QString::fromLatin1(tabela.tabela)});
    } catch (const platform::RecordInUse& emUso) {
        throw platform::RecordInUse(emUso, QString::fromUtf8(tabela.nome));
    }
}

ReconstrucaoExclusiva::~ReconstrucaoExclusiva()
{
    if (!m_propria || !m_conexao.inTransaction())
        return;
    try {
        m_conexao.rollback();
    } catch (...) {
        // a connection lost meanwhile has dropped the transaction itself
    }
}

void ReconstrucaoExclusiva::conclui()
{
    if (m_propria && m_conexao.inTransaction())
        m_conexao.commit();
}

namespace {

// Each repetition follows a save of another workstation (or the engine's end
// of a deadlock): a handful covers the workstations of an office.
constexpr int kRepeticoes = 20;

// The connection's lock wait, given back when the repetitions end.
class EsperaDaConexao {
public:
    explicit EsperaDaConexao(platform::Connection& conexao) : m_conexao(conexao), m_segundos(conexao.lockWaitSeconds()) {}
    ~EsperaDaConexao() { m_conexao.setLockWaitSeconds(m_segundos); }
    EsperaDaConexao(const EsperaDaConexao&) = delete;
    EsperaDaConexao& operator=(const EsperaDaConexao&) = delete;
    int segundos() const { return m_segundos; }

private:
    platform::Connection& m_conexao;
    const int m_segundos;
};

} // namespace

int RepeteAposConflito(platform::Connection& conexao, const std::function<int()>& comando)
{
    // The engine tells a wait that ran out as it tells a row saved meanwhile
    // (an update conflict): the statement is run again only within what is
    // left of the wait, and waits no longer than that.
    const EsperaDaConexao espera(conexao);
    QElapsedTimer relogio;
    relogio.start();
    for (int tentativa = 1;; ++tentativa) {
        try {
            return comando();
        } catch (const platform::RecordInUse&) {
            const qint64 restante = qint64(espera.segundos()) * 1000 - relogio.elapsed();
            if (restante < 1000 || tentativa == kRepeticoes)
                throw;
            conexao.setLockWaitSeconds(int(restante / 1000));
        }
    }
}

} // namespace sagres
