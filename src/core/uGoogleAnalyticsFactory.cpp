/*
 * Makes the analytics objects behind IGoogleAnalyticsFactory. New hands out a shared factory.
 * AppInfo calls TGoogleAppInfo::New, and each hit method passes the weak client reference, moved,
 * to the matching command's New. The factory keeps no state of its own, so its calls may come in
 * any order.
 */
#include "core/uGoogleAnalyticsFactory.h"

#include "core/uGoogleAnalyticsAppInfo.h"
#include "core/uGoogleAnalyticsCommands.h"

std::shared_ptr<IGoogleAnalyticsFactory> TGoogleAnalyticsFactory::New()
{
    return std::make_shared<TGoogleAnalyticsFactory>();
}

std::shared_ptr<IGoogleAppInfo> TGoogleAnalyticsFactory::AppInfo()
{
    return TGoogleAppInfo::New();
}

std::shared_ptr<IGoogleScreenView> TGoogleAnalyticsFactory::ScreeView(IGoogleAnalyticsWeak AParent)
{
    // A weak_ptr holds no ownership, so passing it on does not keep the client alive.
    return TGoogleAnalyticsScreenView::New(std::move(AParent));
}

std::shared_ptr<IGooglePageView> TGoogleAnalyticsFactory::PageView(IGoogleAnalyticsWeak AParent)
{
    return TGoogleAnalyticsPageView::New(std::move(AParent));
}

std::shared_ptr<IGoogleFirstVisit> TGoogleAnalyticsFactory::FirstVisit(IGoogleAnalyticsWeak AParent)
{
    return TGoogleAnalyticsFirstVisit::New(std::move(AParent));
}

std::shared_ptr<IGoogleEvent> TGoogleAnalyticsFactory::Event(IGoogleAnalyticsWeak AParent)
{
    return TGoogleAnalyticsEvent::New(std::move(AParent));
}

std::shared_ptr<IGoogleException> TGoogleAnalyticsFactory::Exception(IGoogleAnalyticsWeak AParent)
{
    return TGoogleAnalyticsException::New(std::move(AParent));
}
