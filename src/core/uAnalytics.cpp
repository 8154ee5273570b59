/*
 * Keeps the single analytics client in a function-local shared pointer, creates it on first
 * request, refreshes its application and user fields on every request and releases it at shutdown;
 * TAnalyticsRegistro records page views instead of sending them.
 */
#include "core/uAnalytics.h"

#include <QCoreApplication>

#include "core/uDm.h"
#include "core/uFuncoes.h"
#include "core/uGoogleAnalytics.h"
#include "core/uGoogleAnalyticsAppInfo.h"
#include "core/uGoogleAnalyticsInvoker.h"

namespace {

constexpr int ESPERA_FINAL_MS = 500;

std::shared_ptr<IGoogleAnalytics>& instanciaAnalytics()
{
    static std::shared_ptr<IGoogleAnalytics> instancia;
    return instancia;
}

QString LoginOperador()
{
    try {
        // No data module, or any failure reading the log-in, gives an empty user id.
        return dm ? dm->getZUNK_Login() : QString();
    } catch (...) {
        return {};
    }
}

} // namespace

IGoogleAnalytics& RetornaAnalytics()
{
    auto& instancia = instanciaAnalytics();
    if (!instancia) {
        instancia = TGoogleAnalytics::New(IdMedicaoAnalytics(), QString());
        // The shutdown routine is registered once per process, even when DefineAnalytics clears
        // the client and it is created again.
        static bool registrado = false;
        if (!registrado) {
            qAddPostRoutine(FinalizaAnalytics);
            registrado = true;
        }
    }
    if (const auto app = instancia->AppInfo()) {
        app->AppName(QStringLiteral("MORVA"));
        app->AppVersion(VersaoExe());
    }
    instancia->UserID(LoginOperador());
    return *instancia;
}

void DefineAnalytics(std::shared_ptr<IGoogleAnalytics> client)
{
    instanciaAnalytics() = std::move(client);
}

void InicializaAnalytics()
{
    RetornaAnalytics();
}

void FinalizaAnalytics()
{
    // Waits, stops the rest, then drops the client; a later RetornaAnalytics would create a new
    // one.
    AguardaHitsPendentes(ESPERA_FINAL_MS);
    InterrompeHits();
    instanciaAnalytics().reset();
}

TAnalyticsRegistro::TAnalyticsRegistro() : FAppInfo(TGoogleAppInfo::New()) {}

IGoogleAnalytics& TAnalyticsRegistro::GooglePropertyID(const QString& Value)
{
    FGooglePropertyID = Value;
    return *this;
}

IGoogleAnalytics& TAnalyticsRegistro::ClienteID(const QString& Value)
{
    FClienteID = Value;
    return *this;
}

IGoogleAnalytics& TAnalyticsRegistro::UserID(const QString& Value)
{
    FUserID = Value;
    return *this;
}

IGoogleAnalytics& TAnalyticsRegistro::PageView(const QString& APage, const QString& ATitle)
{
    // Page and title joined by '|': ("/a", "A") gives "/a|A".
    paginas.append(APage + QLatin1Char('|') + ATitle);
    return *this;
}
