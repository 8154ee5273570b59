/*
 * Runs an analytics hit and stores the fields of each kind of hit. Execute locks the weak
 * reference to the client for the whole run and asks the client for the common query keys. It then
 * lets the subclass add its event name and body through ChavesProprias and passes both lists to
 * the client's SendRequest. Setters return the command, so calls can be chained before Send.
 */
#include "core/uGoogleAnalyticsCommands.h"

ICommand& TComandoAnalytics::Execute()
{
    // The client stays alive while this hit runs, or the hit is dropped.
    const std::shared_ptr<IGoogleAnalytics> cliente = FParent.lock();
    // A client that is already destroyed drops the hit before anything is prepared.
    if (!cliente)
        return *this;
    QStringList params;
    QStringList body;
    // The common keys come first; the subclass adds its own after them.
    cliente->PrepareParams(params);
    ChavesProprias(*cliente, params, body);
    cliente->SendRequest(params, body);
    return *this;
}

// Event ---------------------------------------------------------------------

std::shared_ptr<IGoogleEvent> TGoogleAnalyticsEvent::New(IGoogleAnalyticsWeak AParent)
{
    return std::make_shared<TGoogleAnalyticsEvent>(std::move(AParent));
}

IGoogleEvent& TGoogleAnalyticsEvent::Action(const QString& Value)
{
    FAction = Value;
    return *this;
}

IGoogleEvent& TGoogleAnalyticsEvent::EventParams(const QStringList& Value)
{
    FParams = Value;   // the event's own list: the caller may drop its list at once
    return *this;
}

IGoogleEvent& TGoogleAnalyticsEvent::EventParam(const QString& Name, const QString& Value)
{
    // SendRequest later splits at the first '=', so Name "a=b" with Value "c" arrives as name "a"
    // and value "b=c".
    FParams.append(Name + QLatin1Char('=') + Value);
    return *this;
}

void TGoogleAnalyticsEvent::ChavesProprias(IGoogleAnalytics&, QStringList& Params, QStringList& Body) const
{
    DefineParametro(Params, QStringLiteral("en"), FAction);
    // The event's list replaces Body whole; each entry later becomes an "ep." query key.
    Body = FParams;
}

// Exception -----------------------------------------------------------------

std::shared_ptr<IGoogleException> TGoogleAnalyticsException::New(IGoogleAnalyticsWeak AParent)
{
    return std::make_shared<TGoogleAnalyticsException>(std::move(AParent));
}

IGoogleException& TGoogleAnalyticsException::Description(const QString& Value)
{
    FDescription = Value;
    return *this;
}

IGoogleException& TGoogleAnalyticsException::isFatal(bool Value)
{
    FisFatal = Value;
    return *this;
}

void TGoogleAnalyticsException::ChavesProprias(IGoogleAnalytics&, QStringList& Params, QStringList& Body) const
{
    DefineParametro(Params, QStringLiteral("en"), QStringLiteral("error"));
    DefineParametro(Body, QStringLiteral("description"), FDescription);
    DefineParametro(Body, QStringLiteral("fatal"), FisFatal ? QStringLiteral("-1") : QStringLiteral("0"));
}

// Screen view ---------------------------------------------------------------

std::shared_ptr<IGoogleScreenView> TGoogleAnalyticsScreenView::New(IGoogleAnalyticsWeak AParent)
{
    return std::make_shared<TGoogleAnalyticsScreenView>(std::move(AParent));
}

IGoogleScreenView& TGoogleAnalyticsScreenView::ScreenName(const QString& Value)
{
    FScreenName = Value;
    return *this;
}

void TGoogleAnalyticsScreenView::ChavesProprias(IGoogleAnalytics& cliente, QStringList& Params,
                                                QStringList& Body) const
{
    DefineParametro(Params, QStringLiteral("en"), QStringLiteral("screen_view"));
    const auto app = cliente.AppInfo();
    // With no app record, the name is sent empty rather than failing the hit.
    DefineParametro(Body, QStringLiteral("app_name"), app ? app->AppName() : QString());
    DefineParametro(Body, QStringLiteral("screen_name"), FScreenName);
}

// Page view and first visit ---------------------------------------------------

std::shared_ptr<IGooglePageView> TGoogleAnalyticsPageView::New(IGoogleAnalyticsWeak AParent)
{
    return std::make_shared<TGoogleAnalyticsPageView>(std::move(AParent));
}

std::shared_ptr<IGoogleFirstVisit> TGoogleAnalyticsFirstVisit::New(IGoogleAnalyticsWeak AParent)
{
    return std::make_shared<TGoogleAnalyticsFirstVisit>(std::move(AParent));
}
