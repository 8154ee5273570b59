/*
 * Builds and sends the usage analytics hits. New keeps a single live client per process behind a
 * mutex and a weak reference, and the constructor reads the machine's description and the
 * "analytics" settings. Each hit method checks the property id, has the factory build a command
 * that holds the client weakly, and hands it to an invoker. When the command runs, it calls back
 * PrepareParams for the common query keys and then SendRequest. SendRequest drops the hit when
 * there is no collection address, no active interface or no real user; otherwise it issues one GET
 * with every key percent-encoded. FTrava guards the texts those calls read, while the hit counter
 * and the last-hit time are atomics.
 */
#include "core/uGoogleAnalytics.h"

#include <QDateTime>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QScreen>
#include <QSysInfo>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <utility>

#include "core/classe.cadcli.h"
#include "core/uDm.h"
#include "core/uGoogleAnalyticsFactory.h"
#include "core/uGoogleAnalyticsInvoker.h"
#include "core/uRetornaCaminho.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/text.h"

namespace {

// Settings section used by every key that this file reads or writes.
const QString SECAO = QStringLiteral("analytics");
// Returned by IdMedicaoAnalytics when the key is blank or missing, or when the file cannot be
// read.
const QString ID_MEDICAO_PADRAO = QStringLiteral("G-0000000000");
// Used as the request's transfer timeout, so a transfer that makes no progress for 10 s is
// abandoned.
constexpr int TEMPO_MAXIMO_REQUISICAO_MS = 10000;

// Function-local statics exist before their first use, whatever the order of static
// initialisation.
std::mutex& travaInstancia()
{
    static std::mutex m;
    return m;
}

// A weak reference, so the client dies when its last holder drops it; New then builds a fresh one.
std::weak_ptr<TGoogleAnalytics>& instancia()
{
    static std::weak_ptr<TGoogleAnalytics> i;
    return i;
}

// The installation record; throws when the main data module is not there.
TCadCli& Instalacao()
{
    // The throw is caught by ValorConfigurado, which then yields an empty city or state.
    if (!dm || !dm->Cadcli)
        throw platform::Error(QStringLiteral("Cadastro da instalação indisponível"));
    return *dm->Cadcli;
}

// A key of section "analytics": written with the default when missing, then
// read with that default. Any failure gives an empty value.
QString ValorConfigurado(platform::IniFile& ini, const QString& chave, const std::function<QString()>& padrao)
{
    try {
        // The default is computed before the key is checked, so when padrao throws the result is
        // empty even for an existing key. Example: a missing "pais" is written as "Brasil" and
        // read back as "Brasil".
        const QString def = padrao();
        if (!ini.valueExists(SECAO, chave))
            ini.writeString(SECAO, chave, def);
        return ini.readString(SECAO, chave, def);
    } catch (...) {
        return {};
    }
}

// Ten digits (the first from 1 to 7, the others from 0 to 8).
QString DigitosCliente()
{
    auto* sorteio = QRandomGenerator::global();
    // The upper bound of bounded is exclusive: (1, 8) gives 1 to 7, so the first digit is never 0
    // and the text always has ten characters.
    QString digitos = QString::number(sorteio->bounded(1, 8));
    for (int i = 0; i < 9; ++i)
        digitos += QString::number(sorteio->bounded(0, 9));
    return digitos;
}

// Whether the collection host can be reached: a loopback host always, any
// other when a network interface other than loopback is up.
bool ConexaoAtiva(const QUrl& destino)
{
    // A host given by name parses to a null address, so only a literal loopback address takes this
    // shortcut; "localhost" goes through the interface check.
    const QHostAddress alvo(destino.host());
    if (!alvo.isNull() && alvo.isLoopback())
        return true;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& i : interfaces) {
        const auto f = i.flags();
        // An interface counts only when it is up, running, not loopback and has at least one
        // address; the host itself is never probed.
        if (f.testFlag(QNetworkInterface::IsUp) && f.testFlag(QNetworkInterface::IsRunning)
            && !f.testFlag(QNetworkInterface::IsLoopBack) && !i.addressEntries().isEmpty())
            return true;
    }
    return false;
}

// name=value with both parts percent-encoded in UTF-8 (the geo list keeps
// its commas), so that no value can cut or extend the query.
QByteArray EntradaCodificada(const QString& entrada)
{
    // The split is at the first '=' only, so "a=b=c" encodes as "a=b%3Dc". An entry without '='
    // gets an empty value, so "x" becomes "x=".
    const int igual = entrada.indexOf(QLatin1Char('='));
    const QString nome = igual < 0 ? entrada : entrada.left(igual);
    const QString valor = igual < 0 ? QString() : entrada.mid(igual + 1);
    return QUrl::toPercentEncoding(nome, ",") + '=' + QUrl::toPercentEncoding(valor, ",");
}

// Sends the GET on this thread with a manager of its own and waits for its
// end (or the program's end); the response is not read.
void EnviaGet(const QNetworkRequest& requisicao)
{
    // Checked first, so no request starts once HitInterrompido reports true.
    if (HitInterrompido())
        return;
    // The manager, the reply and the loop all live on the calling thread and end with this call.
    QNetworkAccessManager rede;
    QNetworkReply* resposta = rede.get(requisicao);
    QEventLoop laco;
    QObject::connect(resposta, &QNetworkReply::finished, &laco, &QEventLoop::quit);
    QTimer vigia;
    // Every 50 ms the timer checks HitInterrompido. If it reports true, the reply is aborted,
    // which emits finished and ends the loop well before the 10 s timeout.
    vigia.setInterval(50);
    QObject::connect(&vigia, &QTimer::timeout, &laco, [resposta] {
        if (HitInterrompido())
            resposta->abort();
    });
    vigia.start();
    // exec is entered only for an unfinished reply, since otherwise finished has already passed
    // and quit would never be called.
    if (!resposta->isFinished())
        laco.exec();
    // The reply is deleted before its manager goes out of scope; its body is never read.
    delete resposta;
}

} // namespace

// Settings --------------------------------------------------------------------

QString ArquivoConfiguracaoAnalytics()
{
    return platform::findFileNoCase(DiretorioIni(QStringLiteral("ZUNK.INI")), QStringLiteral("Zunk.ini"));
}

QString IdMedicaoAnalytics()
{
    try {
        platform::IniFile ini(ArquivoConfiguracaoAnalytics());
        // A value that trimWin leaves empty gives ID_MEDICAO_PADRAO, as does any read failure.
        const QString id = platform::trimWin(ini.readString(SECAO, QStringLiteral("id_medicao")));
        return id.isEmpty() ? ID_MEDICAO_PADRAO : id;
    } catch (...) {
        return ID_MEDICAO_PADRAO;
    }
}

QString EnderecoColetaAnalytics(const QString& servidor)
{
    QString texto = platform::trimWin(servidor);
    if (texto.isEmpty())
        return {};
    if (!texto.contains(QStringLiteral("://")))
        texto = QStringLiteral("https://") + texto;
    QUrl endereco(texto, QUrl::StrictMode);
    if (!endereco.isValid() || endereco.host().isEmpty())
        return {};
    const QHostAddress alvo(endereco.host());
    const bool local = !alvo.isNull() && alvo.isLoopback();
    // Only http with a literal loopback host keeps its scheme; http on a named host, or any other
    // scheme, becomes https.
    if (!(endereco.scheme() == QLatin1String("http") && local))
        endereco.setScheme(QStringLiteral("https"));
    endereco.setQuery(QString());
    endereco.setFragment(QString());
    QString base = endereco.toString(QUrl::FullyEncoded);
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/g/collect");
}

qint64 SegundosUnix()
{
    const QDateTime agora = QDateTime::currentDateTime();
    // Feeds the client id, the session id and the last-hit time, so all three share the same
    // local-time basis.
    return QDateTime(agora.date(), agora.time(), Qt::UTC).toSecsSinceEpoch();
}

// Creation --------------------------------------------------------------------

std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::New(const QString& AGooglePropertyID, const QString& AUserID)
{
    // The lock makes the check and the creation one step, so two threads calling New at once still
    // end with one client.
    std::lock_guard<std::mutex> trava(travaInstancia());
    // A live client is reused: only its property id and user id change, while its client id,
    // session id and settings stay as first read.
    if (auto existente = instancia().lock()) {
        existente->GooglePropertyID(AGooglePropertyID);
        existente->UserID(AUserID);
        return existente;
    }
    // Chave is private, so only New can construct a client.
    auto novo = std::make_shared<TGoogleAnalytics>(Chave{}, AGooglePropertyID, AUserID);
    instancia() = novo;
    return novo;
}

TGoogleAnalytics::TGoogleAnalytics(Chave, const QString& AGooglePropertyID, const QString& AUserID)
    : FGooglePropertyID(AGooglePropertyID), FUserID(AUserID)
{
    const qint64 segundos = SegundosUnix();
    // The client id is the ten random digits, a dot and the seconds, e.g. "3804512276.1712345678";
    // those same seconds become the session id.
    FClienteID = DigitosCliente() + QLatin1Char('.') + QString::number(segundos);
    FSessionID = segundos;
    LeSistema();
    FContador = 0;
    FUltimoHit = 0;
    // Settings are read after the system description. If the file cannot be opened, city, state,
    // country and URL stay empty, so SendRequest sends nothing.
    LeConfiguracoes();
    FAppInfo = TGoogleAnalyticsFactory::New()->AppInfo();
}

TGoogleAnalytics::~TGoogleAnalytics() = default;

void TGoogleAnalytics::LeSistema()
{
    FSystemPlatform = QSysInfo::prettyProductName();
    FSystemBuild = QSysInfo::productVersion();
    // Screen data needs a GUI application. Under a plain QCoreApplication, or with no primary
    // screen, resolution and colour depth stay empty and are sent as empty "sr" and "sd".
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        FScreenResolution = QStringLiteral("%1x%2").arg(tela->size().width()).arg(tela->size().height());
        FColorDepth = QString::number(tela->depth()) + QStringLiteral("-bits");
    }
}

void TGoogleAnalytics::LeConfiguracoes()
{
    std::unique_ptr<platform::IniFile> ini;
    try {
        ini = std::make_unique<platform::IniFile>(ArquivoConfiguracaoAnalytics());
    } catch (...) {
        // Without a readable file, the run counts as a first open.
        FFirstOpen = true;
        return;
    }
    FCidade = ValorConfigurado(*ini, QStringLiteral("cidade"), [] { return Instalacao().CIDADE(); });
    FEstado = ValorConfigurado(*ini, QStringLiteral("estado"), [] { return Instalacao().Estado(); });
    FPais = ValorConfigurado(*ini, QStringLiteral("pais"), [] { return QStringLiteral("Brasil"); });
    try {
        // "first_open" is written as "N" on the first creation, so only that run sends
        // first_visit. Later runs get true only if the stored value is exactly "S".
        if (!ini->valueExists(SECAO, QStringLiteral("first_open"))) {
            ini->writeString(SECAO, QStringLiteral("first_open"), QStringLiteral("N"));
            FFirstOpen = true;
        } else {
            FFirstOpen = ini->readString(SECAO, QStringLiteral("first_open"), QStringLiteral("S")) == QLatin1String("S");
        }
    } catch (...) {
        FFirstOpen = true;
    }
    try {
        // Read without writing a default, so the key stays absent and the URL stays empty until a
        // host is set by hand.
        FURL = EnderecoColetaAnalytics(ini->readString(SECAO, QStringLiteral("servidor_coleta")));
    } catch (...) {
        FURL.clear();
    }
}

// Properties ------------------------------------------------------------------

QString TGoogleAnalytics::GooglePropertyID() const
{
    // Each accessor copies or sets its text under FTrava, since PrepareParams and SendRequest read
    // these fields while a hit runs.
    std::lock_guard<std::mutex> t(FTrava);
    return FGooglePropertyID;
}

IGoogleAnalytics& TGoogleAnalytics::GooglePropertyID(const QString& Value)
{
    std::lock_guard<std::mutex> t(FTrava);
    FGooglePropertyID = Value;
    return *this;
}

QString TGoogleAnalytics::ClienteID() const
{
    std::lock_guard<std::mutex> t(FTrava);
    return FClienteID;
}

IGoogleAnalytics& TGoogleAnalytics::ClienteID(const QString& Value)
{
    std::lock_guard<std::mutex> t(FTrava);
    FClienteID = Value;
    return *this;
}

QString TGoogleAnalytics::UserID() const
{
    std::lock_guard<std::mutex> t(FTrava);
    return FUserID;
}

IGoogleAnalytics& TGoogleAnalytics::UserID(const QString& Value)
{
    std::lock_guard<std::mutex> t(FTrava);
    FUserID = Value;
    return *this;
}

QString TGoogleAnalytics::SystemPlatform() const
{
    std::lock_guard<std::mutex> t(FTrava);
    return FSystemPlatform;
}

QString TGoogleAnalytics::ScreenResolution() const
{
    std::lock_guard<std::mutex> t(FTrava);
    return FScreenResolution;
}

QString TGoogleAnalytics::URL() const
{
    std::lock_guard<std::mutex> t(FTrava);
    return FURL;
}

IGoogleAnalytics& TGoogleAnalytics::URL(const QString& Value)
{
    std::lock_guard<std::mutex> t(FTrava);
    FURL = Value;
    return *this;
}

std::shared_ptr<IGoogleAppInfo> TGoogleAnalytics::AppInfo() const
{
    // No lock: FAppInfo is set only in the constructor, and the record locks its own fields.
    return FAppInfo;
}

// Hit operations (caller's thread) ---------------------------------------------

void TGoogleAnalytics::ConfereTID() const
{
    // Runs before any command is built, so a blank id throws on the caller's thread and nothing is
    // queued.
    if (platform::trimWin(GooglePropertyID()).isEmpty())
        throw platform::Error(QStringLiteral("Google Property ID \"TID\" não informado!"));
}

void TGoogleAnalytics::Enfileira(ICommandPtr comando)
{
    // A fresh invoker per hit. FUltimoHit is stamped after the hand-off and feeds "_ss" of later
    // prepared hits.
    TGoogleAnalyticsInvoker::New()->Add(std::move(comando)).Execute();
    FUltimoHit = SegundosUnix();
}

IGoogleAnalytics& TGoogleAnalytics::Event(const QString& AAction, const QStringList& AParams)
{
    ConfereTID();
    // weak_from_this gives the command a weak reference, so a queued hit neither keeps the client
    // alive nor runs after it is gone.
    auto evento = TGoogleAnalyticsFactory::New()->Event(weak_from_this());
    evento->Action(AAction).EventParams(AParams);
    Enfileira(evento->Send());
    return *this;
}

IGoogleAnalytics& TGoogleAnalytics::Exception(const QString& ADescription, bool AIsFatal)
{
    ConfereTID();
    auto erro = TGoogleAnalyticsFactory::New()->Exception(weak_from_this());
    erro->Description(ADescription).isFatal(AIsFatal);
    Enfileira(erro->Send());
    return *this;
}

IGoogleAnalytics& TGoogleAnalytics::ScreenView(const QString& AScreenName)
{
    ConfereTID();
    auto tela = TGoogleAnalyticsFactory::New()->ScreeView(weak_from_this());
    tela->ScreenName(AScreenName);
    Enfileira(tela->Send());
    return *this;
}

IGoogleAnalytics& TGoogleAnalytics::PageView(const QString& APage, const QString& ATitle)
{
    ConfereTID();
    auto pagina = TGoogleAnalyticsFactory::New()->PageView(weak_from_this());
    pagina->Page(APage).Title(ATitle);
    Enfileira(pagina->Send());
    return *this;
}

IGoogleAnalytics& TGoogleAnalytics::FirstVisit(const QString& APage, const QString& ATitle)
{
    ConfereTID();
    auto visita = TGoogleAnalyticsFactory::New()->FirstVisit(weak_from_this());
    visita->Page(APage).Title(ATitle);
    Enfileira(visita->Send());
    return *this;
}

IGoogleAnalytics& TGoogleAnalytics::FormOpen(const QString& pFormName)
{
    ConfereTID();
    auto pagina = TGoogleAnalyticsFactory::New()->PageView(weak_from_this());
    // The form name is sent as the page and the title is left empty, so "dt" goes out empty.
    pagina->DocumentHostName(FAppInfo->AppName()).Page(pFormName).Title(QString());
    Enfileira(pagina->Send());
    return *this;
}

IGoogleAnalytics& TGoogleAnalytics::StartSession(const QString& APage, const QString& ATitle)
{
    // The fields are copied under the lock, and the lock is released before Event, whose accessors
    // lock FTrava again.
    QString cidade, estado, pais, usuario;
    {
        std::lock_guard<std::mutex> t(FTrava);
        cidade = FCidade;
        estado = FEstado;
        pais = FPais;
        usuario = FUserID;
    }
    // Each entry is "name=value"; SendRequest turns them into query keys such as "ep.user_city".
    const QStringList parametros = {
        QStringLiteral("user_city=") + cidade,
        QStringLiteral("user_region=") + estado,
        QStringLiteral("user_country=") + pais,
        QStringLiteral("app_version=") + FAppInfo->AppVersion(),
        QStringLiteral("user_login=") + usuario,
    };
    Event(QStringLiteral("session_start"), parametros);
    // first_visit follows session_start only while FFirstOpen is true; clearing it stops a second
    // one in the same process.
    if (FFirstOpen) {
        FirstVisit(APage, ATitle);
        FFirstOpen = false;
    }
    return *this;
}

IGoogleAnalytics& TGoogleAnalytics::EndSession()
{
    Event(QStringLiteral("session_end"), {});
    // Reset after the hand-off, so the next prepared hit finds FUltimoHit at 0 and sends "_ss=1".
    FUltimoHit = 0;
    return *this;
}

// The hit's thread ------------------------------------------------------------

void TGoogleAnalytics::PrepareParams(QStringList& Params)
{
    // Incremented atomically before use, so the first hit carries seg=1 and no two hits share a
    // number.
    const qint64 seg = ++FContador;
    QString tid, cid, uid, sr, uap, uapv, geoid, sd;
    qint64 sid = 0;
    {
        std::lock_guard<std::mutex> t(FTrava);
        tid = FGooglePropertyID;
        cid = FClienteID;
        uid = FUserID;
        sr = FScreenResolution;
        uap = FSystemPlatform;
        uapv = FSystemBuild;
        // The commas are kept by EntradaCodificada; empty parts leave adjacent commas, e.g.
        // ",,Brasil".
        geoid = FCidade + QLatin1Char(',') + FEstado + QLatin1Char(',') + FPais;
        sd = FColorDepth;
        sid = FSessionID;
    }
    // "_ss" is "1" only when the current second is past the last hand-off. Example: last hit at
    // 100 and now 100 gives "0"; now 101 gives "1".
    const QString ss = SegundosUnix() > FUltimoHit ? QStringLiteral("1") : QStringLiteral("0");

    const std::pair<const char*, QString> antes[] = {
        {"v", QStringLiteral("2")}, {"tid", tid}, {"cid", cid}, {"uid", uid},
        {"ul", QStringLiteral("pt-br")}, {"sr", sr}, {"uap", uap}, {"uapv", uapv},
    };
    const std::pair<const char*, QString> depois[] = {
        {"ds", QStringLiteral("app")}, {"geoid", geoid}, {"de", QStringLiteral("UTF-8")},
        {"sd", sd}, {"gtm", QStringLiteral("9uws46")}, {"uaw", QStringLiteral("0")},
        {"_s", QStringLiteral("1")}, {"sid", QString::number(sid)}, {"sct", QStringLiteral("1")},
        {"seg", QString::number(seg)}, {"_ee", QStringLiteral("1")}, {"_ss", ss},
    };
    // Keys are given to DefineParametro in a fixed order: the first block, then "an" from the app
    // record, then the second block.
    for (const auto& [chave, valor] : antes)
        DefineParametro(Params, QString::fromLatin1(chave), valor);
    FAppInfo->PrepareParams(Params);   // "an"
    for (const auto& [chave, valor] : depois)
        DefineParametro(Params, QString::fromLatin1(chave), valor);
}

void TGoogleAnalytics::SendRequest(const QStringList& pParams, const QStringList& pBody)
{
    QString endereco, usuario;
    {
        std::lock_guard<std::mutex> t(FTrava);
        endereco = FURL;
        usuario = FUserID;
    }
    // Each check drops the hit silently, in this order: no address, then no active interface, then
    // a blank or "MASTER" user.
    if (endereco.isEmpty())
        return;   // no collection host configured
    const QUrl destino(endereco);
    if (!ConexaoAtiva(destino))
        return;
    // The comparison is exact after trimming: " MASTER " is dropped, but "master" is sent.
    usuario = platform::trimWin(usuario);
    if (usuario.isEmpty() || usuario == QLatin1String("MASTER"))
        return;

    QNetworkRequest requisicao;
    // QUrl::port is -1 when the address has no port, so the authority is the host alone; with port
    // 8080 it becomes "host:8080".
    const QString autoridade = destino.port() < 0 ? destino.host()
                                                  : destino.host() + QLatin1Char(':') + QString::number(destino.port());
    const QString app = QStringLiteral("\"%1\";v=\"%2\"").arg(FAppInfo->AppName(), FAppInfo->AppVersion());
    const std::pair<const char*, QString> cabecalhos[] = {
        {"authority", autoridade},
        {"accept", QStringLiteral("*/*")},
        {"accept-language", QStringLiteral("pt-BR,pt;q=0.9,en-US;q=0.8,en;q=0.7")},
        {"content-length", QStringLiteral("0")},
        {"sec-ch-ua", app},
        {"sec-ch-ua-mobile", QStringLiteral("?0")},
        {"sec-ch-ua-platform", QStringLiteral("\"Windows\"")},
        {"sec-fetch-mode", QStringLiteral("no-cors")},
        {"sec-fetch-site", QStringLiteral("cross-site")},
    };
    for (const auto& [nome, valor] : cabecalhos)
        requisicao.setRawHeader(QByteArray(nome), valor.toUtf8());

    QStringList parametros = pParams;
    for (const QString& entrada : pBody) {
        const int igual = entrada.indexOf(QLatin1Char('='));
        // Only entries with a non-empty name are kept: "screen_name=Clientes" becomes
        // "ep.screen_name=Clientes", while "=x" and "x" are skipped.
        if (igual > 0)
            DefineParametro(parametros, QStringLiteral("ep.") + entrada.left(igual), entrada.mid(igual + 1));
    }

    // The query is joined from bytes already encoded and parsed in StrictMode, so the values are
    // not re-encoded.
    QByteArray url = destino.toEncoded();
    if (!parametros.isEmpty()) {
        QByteArrayList entradas;
        for (const QString& entrada : parametros)
            entradas << EntradaCodificada(entrada);
        url += '?' + entradas.join('&');
    }
    requisicao.setUrl(QUrl::fromEncoded(url, QUrl::StrictMode));
    requisicao.setTransferTimeout(TEMPO_MAXIMO_REQUISICAO_MS);
    // Any exception from sending is swallowed; a failed hit is neither retried nor reported.
    try {
        EnviaGet(requisicao);
    } catch (...) {
    }
}
