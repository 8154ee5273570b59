#include "core/BancosInstalacao.h"

#include "core/uRetornaCaminho.h"
#include "core/uTraduzErroBanco.h"
#include "platform/db.h"
#include "platform/errors.h"

const QString kArquivoBancoPCASP = QStringLiteral("TCE_PCASP.FDB");

namespace {

const QString kSistemaFinalizado = QString::fromUtf8(" O Sistema será finalizado.");

// The folder kinds of the start-up: the exercise's data folder (its
// database lies in the "B" folder) and the table-definition folder.
const QString kTipoBancoExercicio = QStringLiteral("D");
const QString kTipoBancoTabelas = QStringLiteral("TD");

// The path of `arquivo` in the folder of `tipo`; a ZUNK.INI that cannot name
// it throws `mensagem(motivo)`.
QString caminhoDoBanco(const QString& arquivo, const QString& tipo, QString (*mensagem)(const QString&))
{
    QString caminho;
    QString motivo;
    if (!CaminhoBanco(arquivo, tipo, caminho, motivo))
        throw platform::Error(mensagem(motivo));
    return caminho;
}

QString mensagemSemPCASP(const QString&)
{
    return MensagemSemPCASP();
}

// Opens `conexao` on `banco`; the engine's refusal throws
// `mensagem(path, engine text)`.
void abreBancoCom(platform::Connection& conexao, const QString& banco,
          QString (*mensagem)(const QString&, const QString&))
{
    conexao.setCredentials(CredenciaisBanco());
    conexao.setDatabase(banco);
    try {
        conexao.open();
    } catch (const platform::DatabaseError& e) {
        throw platform::Error(mensagem(banco, e.message().trimmed()));
    }
}

QString mensagemBancoNaoAbre(const QString& caminho, const QString& textoMotor)
{
    return MensagemBancoNaoAbre(caminho, textoMotor);
}

} // namespace

QString ArquivoBancoExercicio()
{
    return QStringLiteral("ZUNK") + AnoExercicio() + QStringLiteral(".FDB");
}

QString MensagemSemConfiguracao(const QString& motivo)
{
    return QString::fromUtf8("Base de Dados do sistema não encontrada !!!") + kSistemaFinalizado + "\r" + motivo;
}

QString MensagemBancoNaoAbre(const QString& caminho, const QString& textoMotor)
{
    const bool naoEncontrada = ClassificaErroBanco(textoMotor).tipo == TipoErroBanco::NaoEncontrado;
    const QString cabeca = naoEncontrada
        ? QString::fromUtf8("Base de Dados do sistema não encontrada !!!") + kSistemaFinalizado + "\r"
              + QString::fromUtf8("Banco de dados procurado: ") + caminho
        : QString::fromUtf8("A Base de Dados do sistema não pode ser aberta !!!") + kSistemaFinalizado + "\r"
              + QString::fromUtf8("Banco de dados: ") + caminho;
    return cabeca + "\r" + TextoErroBanco(textoMotor);
}

bool BancoAnteriorAusente(const QString& caminho, const QString& textoMotor)
{
    if (caminho.isEmpty())
        return true;
    if (!FraseBancoNaoComum(caminho).isEmpty())
        return false;
    return ClassificaErroBanco(textoMotor).tipo == TipoErroBanco::NaoEncontrado;
}

QString MensagemAnteriorNaoAbre(const QString& caminho, const QString& textoMotor)
{
    const QString cabeca = QString::fromUtf8("A Base de Dados do ano anterior não pode ser aberta !!!");
    // The program's own refusal says it all (the path and what stands there).
    const QString naoComum = FraseBancoNaoComum(caminho);
    if (!naoComum.isEmpty())
        return cabeca + "\r" + naoComum;
    return cabeca + "\r" + QString::fromUtf8("Banco de dados: ") + caminho + "\r" + TextoErroBanco(textoMotor);
}

QString MensagemSemPCASP()
{
    return QString::fromUtf8("Base de Dados do sistema não encontrada ") + kArquivoBancoPCASP
        + QString::fromUtf8("!!! O Sistema será finalizado.");
}

QString MensagemPCASPNaoAbre(const QString& caminho, const QString& textoMotor)
{
    if (ClassificaErroBanco(textoMotor).tipo == TipoErroBanco::NaoEncontrado)
        return MensagemSemPCASP();
    return QString::fromUtf8("A Base de Dados TCE_PCASP.FDB não pode ser aberta !!!") + kSistemaFinalizado + "\r"
        + QString::fromUtf8("Banco de dados: ") + caminho + "\r" + TextoErroBanco(textoMotor);
}

QString CaminhoBancoExercicio()
{
    return caminhoDoBanco(ArquivoBancoExercicio(), kTipoBancoExercicio, MensagemSemConfiguracao);
}

QString CaminhoBancoPCASP()
{
    return caminhoDoBanco(kArquivoBancoPCASP, kTipoBancoTabelas, mensagemSemPCASP);
}

void AbreBancoExercicio(platform::Connection& conexao)
{
    abreBancoCom(conexao, CaminhoBancoExercicio(), mensagemBancoNaoAbre);
}

void AbreBancoPCASP(platform::Connection& conexao)
{
    abreBancoCom(conexao, CaminhoBancoPCASP(), MensagemPCASPNaoAbre);
}

void AbreBanco(platform::Connection& conexao, const QString& caminho)
{
    abreBancoCom(conexao, caminho, mensagemBancoNaoAbre);
}
