#include "core/uDm.h"

#include <QDate>
#include <QSqlDatabase>

#include "core/ArquivosInstalacao.h"
#include "core/BancosInstalacao.h"
#include "core/classe.cadcli.h"
#include "core/uRetornaCaminho.h"
#include "core/uTPCASPDataZUNK.h"
#include "pcasp/uPCASP.h"
#include "platform/format.h"
#include "platform/text.h"
#include "platform/ui/messagebox.h"

Tdm* dm = nullptr;
platform::Transaction* Transacao = nullptr;
QString NomeExecutavel = QStringLiteral("MORVA");
QString ZUNK_Empresa;
QString ZUNK_Usuario;
QString ZUNK_Login;
QString ZUNK_Codigo;

namespace {

const QString TITULO_ERRO_BANCO = QStringLiteral("Erro na Base de Dados");

[[noreturn]] void finaliza(const QString& texto)
{
    platform::ui::error(TITULO_ERRO_BANCO, texto);
    throw TerminaPrograma();
}

// ZUNK.INI cannot name the database: the message of a missing database, then
// what is wrong with the file (missing, or damaged and why).
[[noreturn]] void finalizaSemConfiguracao(const QString& motivo)
{
    finaliza(MensagemSemConfiguracao(motivo));
}

// The database did not open at start-up.
[[noreturn]] void finalizaSemBase(const QString& caminho, const QString& textoMotor)
{
    finaliza(MensagemBancoNaoAbre(caminho, textoMotor));
}

void avisaSemAnterior()
{
    platform::ui::warning(QString::fromUtf8("Atençao"),
                          QString::fromUtf8("Não foi encontrada a Base de Dados do ano Anterior ! "
                                            "Alguns relatórios ficarão incompletos sem essas informações!"));
}

[[noreturn]] void finalizaSemPCASP()
{
    finaliza(MensagemSemPCASP());
}

// The rules database was found but refused: that it cannot be opened and why.
[[noreturn]] void finalizaPCASP(const QString& caminho, const QString& textoMotor)
{
    finaliza(MensagemPCASPNaoAbre(caminho, textoMotor));
}

} // namespace

Tdm::Tdm()
    : Conexao(QStringLiteral("FBCONNECTION")),
      ConexaoAnt(QStringLiteral("FBCONNECTION_ANT")),
      ConexaoPCASP(QStringLiteral("FBConnection")),
      qrAux(Conexao),
      qrAtualiza(Conexao),
      qrCliente(Conexao)
{
    Conexao.setBeforeConnect([this](platform::Connection&) { ConexaoBeforeConnect(); });
    ConexaoAnt.setBeforeConnect([this](platform::Connection&) { ConexaoAntBeforeConnect(); });
    ConexaoPCASP.setBeforeConnect([this](platform::Connection&) { ConexaoPCASPBeforeConnect(); });
    // At start-up the program cannot go on without these two. Once it runs,
    // a connection opened anew (after the server was lost, or closed by a
    // screen) that does not open fails the action that needed it, which
    // tells why: nothing ends.
    Conexao.setConnectFailed([this](platform::Connection& c, const platform::Error& e) {
        if (!m_iniciado)
            finalizaSemBase(c.database(), e.message().trimmed());
    });
    // Only a database that is not there is gone without (with a warning);
    // any other failure reaches the report that asked for it.
    ConexaoAnt.setConnectFailed([](platform::Connection& c, const platform::Error& e) {
        if (BancoAnteriorAusente(c.database(), e.message().trimmed()))
            avisaSemAnterior();
    });
    ConexaoPCASP.setConnectFailed([this](platform::Connection& c, const platform::Error& e) {
        if (!m_iniciado)
            finalizaPCASP(c.database(), e.message().trimmed());
    });
    PreparaDatasets();
    Transacao = &m_transacao;
}

Tdm::~Tdm()
{
    DataModuleDestroy();
    if (Transacao == &m_transacao)
        Transacao = nullptr;
    if (dm == this)
        dm = nullptr;
}

void Tdm::DataModuleCreate()
{
    // No output of the run replaces a file of the installation it reads.
    RegistraArquivosInstalacao();
    Conexao.open();
    delete Cadcli;
    Cadcli = new TCadCli(Conexao, -1);
    qrCliente.setSql("SELECT * FROM CADCLI");
    qrCliente.open();
    Exercicio = qrCliente.asString("MEXER");
    Estado = qrCliente.asString("EST");
    PCASP_OBJ = std::make_shared<TPCASP>(Estado, Exercicio, std::make_shared<TPCASPDataZUNK>(), -1);
    m_iniciado = true;
}

void Tdm::DataModuleDestroy()
{
    PCASP_OBJ.reset();
    delete Cadcli;
    Cadcli = nullptr;
    qrAux.close();
    qrAtualiza.close();
    qrCliente.close();
    ConexaoAnt.close();
    ConexaoPCASP.close();
    Conexao.close();
}

void Tdm::ConexaoBeforeConnect()
{
    QString caminho;
    QString motivo;
    if (PreparaConexao(Conexao, ArquivoBancoExercicio(), "D", caminho, motivo))
        return;
    if (m_iniciado)
        throw platform::Error(motivo);
    finalizaSemConfiguracao(motivo);
}

void Tdm::ConexaoAntBeforeConnect()
{
    // Without settings the database stays unnamed and the refusal warns.
    const QString anterior = QString::number(platform::StrToInt(AnoExercicio()) - 1);
    QString caminho;
    QString motivo;
    if (!PreparaConexao(ConexaoAnt, "ZUNK" + anterior + ".FDB", "DA", caminho, motivo))
        ConexaoAnt.setDatabase(QString());
}

void Tdm::ConexaoPCASPBeforeConnect()
{
    // The Firebird driver of Qt stands where the connection library was.
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QIBASE")))
        finaliza(QString::fromUtf8(
            "Um arquivo DLL necessário para o correto funcionamento do sistema não foi encontrado "
            "(dbxfb.dlll) !!! \r\rSOLUÇÃO:\rFaça atualização do sistema utilizando o atualizador "
            "automático e marque a opção \"Biblioteca para Conexão Nova\" .\r\rO Sistema será finalizado."));
    QString caminho;
    QString motivo;
    if (!PreparaConexao(ConexaoPCASP, kArquivoBancoPCASP, "TD", caminho, motivo)) {
        if (m_iniciado)
            throw platform::Error(motivo);
        finalizaSemPCASP();
    }
    ConexaoPCASP.setCharset("WIN1252");
}

QString Tdm::getZUNK_Empresa() const { return ZUNK_Empresa; }
QString Tdm::getZUNK_Usuario() const { return ZUNK_Usuario; }
QString Tdm::getZUNK_Login() const { return ZUNK_Login; }
QString Tdm::getZUNK_Codigo() const { return ZUNK_Codigo; }

bool VerificaVersaoBanco(bool avisaUsuario)
{
    dm->qrAux.setSql("SELECT NROSCRIPT FROM VERSAO");
    dm->qrAux.open();
    const int nroScript = dm->qrAux.asInteger("NROSCRIPT");
    dm->qrAux.close();
    if (nroScript >= NROSCRIPT_MINIMO)
        return true;
    if (avisaUsuario)
        platform::ui::information(
            QString::fromUtf8("Atenção"),
            QString::fromUtf8("Para utilizar essa versão do Gerador TCE! É necessário ATUALIZAR O TABDEF "
                              "no mínimo para o script ")
                + QString::number(NROSCRIPT_MINIMO) + " !" + "\r"
                + QString::fromUtf8("O script atual do seu banco de dados é ") + QString::number(nroScript)
                + "." + "\r" + QString::fromUtf8("O módulo será finalizado!"));
    return false;
}

bool ExisteEmpresaTipo2(const QString& condicao)
{
    dm->qrAux.close();
    dm->qrAux.setSql("SELECT EMPRESA FROM TABEMPRESA WHERE TIPO = 2 " + condicao);
    dm->qrAux.open();
    return !dm->qrAux.eof();
}

QString FiltroGrupoEmpresas(const QString& prefixo, const QString& grupo)
{
    int numeroGrupo = 0;
    if (!platform::TryStrToInt(platform::trimWin(grupo), numeroGrupo))
        return {};
    dm->qrAux.close();
    dm->qrAux.setSql("select EMPRESA from TABEMPREL WHERE GRUPO = :GRUPO");
    dm->qrAux.setParam("GRUPO", numeroGrupo);
    dm->qrAux.open();
    QString termos;
    for (; !dm->qrAux.eof(); dm->qrAux.next())
        termos += " OR " + prefixo + "EMPRESA=" + dm->qrAux.asString("EMPRESA");
    dm->qrAux.close();
    if (termos.isEmpty())
        return {};
    return "(" + platform::trimWin(termos.mid(3)) + ")";
}

quint16 UltimoDiaDoMes(quint16 mes, quint16 ano)
{
    const QDate primeiroSeguinte = mes >= 12 ? QDate(ano + 1, 1, 1) : QDate(ano, mes + 1, 1);
    return quint16(primeiroSeguinte.addDays(-1).day());
}
