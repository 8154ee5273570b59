#include "checker/Verificacoes_Cadastro.h"

#include "checker/ValidaPartes.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace {

std::unique_ptr<platform::Connection> novaConexao(const QString& banco,
                                                  const platform::Credentials& credenciais)
{
    auto c = std::make_unique<platform::Connection>();
    if (!banco.isEmpty())
        c->setDatabase(banco);
    c->setCredentials(credenciais);
    c->setCharset(QStringLiteral("WIN1252"));
    c->setTrimChar(true);
    return c;
}

QString aspas(const QString& texto)
{
    return QLatin1Char('\'') + QString(texto).replace(QLatin1String("'"), QLatin1String("''"))
        + QLatin1Char('\'');
}

} // namespace

TVerificacoesCadastro::TVerificacoesCadastro(const QString& CodEmpresa, const QString& StrConn,
                                             const QString& StrConnPCASP, bool UtilizaPlanoPadrao,
                                             int _DB, const platform::Credentials& credenciais)
    : Empresa(CodEmpresa), FDB(_DB), VUtilizaPlanoPadrao(UtilizaPlanoPadrao)
{
    // Members are released by their owners if anything below raises.
    Conexao = novaConexao(StrConn, credenciais);
    Conexao->open();
    Conexao->execute(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('_DB', %1);")
                         .arg(aspas(QString::number(FDB).trimmed())));
    ConexaoPCASP = novaConexao(StrConnPCASP, credenciais);
    ConexaoAnt = novaConexao(QString(), credenciais);
    Qra = std::make_unique<platform::Query>(*ConexaoAnt);
    Qrx = std::make_unique<platform::Query>(*Conexao);
    lerContexto();
    criaDatasets();
}

void TVerificacoesCadastro::criaDatasets()
{
    auto cria = [](platform::Connection& conexao, const QString& nome,
                   std::unique_ptr<platform::Provider>& provider,
                   std::unique_ptr<Intercept::TClientDataSet>& cds) {
        provider = std::make_unique<platform::Provider>(conexao);
        cds = std::make_unique<Intercept::TClientDataSet>(nome);
        cds->setProvider(provider.get());
    };
    cria(*Conexao, QStringLiteral("CDS_AUX_TEMP"), DSPAUX, CDSAUX);
    cria(*Conexao, QStringLiteral("CDS_VERIFICA_TEMP"), DSPVERIFICA, CDSVERIFICA);
    cria(*ConexaoAnt, QStringLiteral("CDS_ANT_TEMP"), DSPANT, CDSANT);
    TD = std::make_unique<platform::Transaction>(*Conexao);
}

checker::Contexto TVerificacoesCadastro::contexto() const
{
    return {UF, Mexer, CGC, VUtilizaPlanoPadrao};
}

TVerificacoesCadastro::~TVerificacoesCadastro()
{
    CDSANT.reset();
    CDSVERIFICA.reset();
    CDSAUX.reset();
    Qrx.reset();
    Qra.reset();
    if (Conexao)
        Conexao->close();
}

void TVerificacoesCadastro::lerContexto()
{
    if (FDB < 0) {
        Qrx->setSql(QStringLiteral("select count(CGC) from cadcli "));
        Qrx->open();
        const int entidades = Qrx->value(0).toInt();
        Qrx->close();
        if (entidades > 1) {
            throw platform::Error(QString::fromUtf8(
                "Necessário informar o DB no construtor da classe “TVerificacoesCadastro” do Projeto!"));
        }
    }
    Qrx->setSql(QStringLiteral("select mexer, est, CGC, PCASP, CORR_EXTRA from cadcli ")
                + FiltroDB(QString(), QStringLiteral("WHERE")));
    Qrx->open();
    if (!Qrx->eof()) {
        Mexer = Qrx->asString(QStringLiteral("mexer"));
        UF = Qrx->asString(QStringLiteral("est")).toUpper();
        CGC = Qrx->asString(QStringLiteral("CGC"));
        CORR_EXTRA = Qrx->asString(QStringLiteral("CORR_EXTRA"));
        PCASP = Qrx->asString(QStringLiteral("PCASP"));
    }
    Qrx->close();
}

QString TVerificacoesCadastro::FiltroDB(const QString& alias, const QString& connector) const
{
    if (FDB < 0)
        return {};
    QString prefixo;
    if (!platform::trimWin(connector).isEmpty())
        prefixo = QLatin1Char(' ') + platform::trimWin(connector) + QLatin1Char(' ');
    if (!platform::trimWin(alias).isEmpty())
        prefixo += platform::trimWin(alias) + QLatin1Char('.');
    return QLatin1Char(' ') + prefixo + QStringLiteral("DB = ") + QString::number(FDB)
        + QLatin1Char(' ');
}

QString TVerificacoesCadastro::RetornaParametroConfig(const QString& modulo,
                                                      const QString& parametro)
{
    if (!_PARAMETRO_CONTROLE_EXTRA.isEmpty())
        return _PARAMETRO_CONTROLE_EXTRA;
    platform::Query q(*Conexao);
    q.setSql(QStringLiteral("SELECT VALOR FROM CONFIG_ZUNK WHERE modulo = '") + modulo
             + QStringLiteral("'  AND parametro = '") + parametro + QStringLiteral("' ")
             + FiltroDB(QString(), QStringLiteral("AND")));
    q.open();
    _PARAMETRO_CONTROLE_EXTRA = q.eof() ? QString() : platform::trimWin(q.asString(QStringLiteral("VALOR")));
    q.close();
    return _PARAMETRO_CONTROLE_EXTRA;
}

bool TVerificacoesCadastro::VALIDA_FONRO_FR(const QString& X) const
{
    return checker::validaFonroFr(UF, Mexer, X);
}

bool TVerificacoesCadastro::VALIDA_IDUSO_FR(const QString& X) const
{
    return checker::validaParteFr(checker::Parte::Iduso, contexto(), X);
}

bool TVerificacoesCadastro::VALIDA_GRUPO_FR(const QString& X) const
{
    return checker::validaParteFr(checker::Parte::Grupo, contexto(), X);
}

bool TVerificacoesCadastro::VALIDA_CODIGO_FR(const QString& X) const
{
    return checker::validaParteFr(checker::Parte::Codigo, contexto(), X);
}
