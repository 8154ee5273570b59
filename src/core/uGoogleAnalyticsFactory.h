#pragma once
// Makes the usage analytics' application record and hit commands; every
// call makes a new object, each command bound to the client `AParent`.

#include <memory>

#include "core/uGoogleAnalyticsInterfaces.h"

class TGoogleAnalyticsFactory : public IGoogleAnalyticsFactory {
public:
    static std::shared_ptr<IGoogleAnalyticsFactory> New();

    std::shared_ptr<IGoogleAppInfo> AppInfo() override;
    std::shared_ptr<IGoogleScreenView> ScreeView(IGoogleAnalyticsWeak AParent) override;
    std::shared_ptr<IGooglePageView> PageView(IGoogleAnalyticsWeak AParent) override;
    std::shared_ptr<IGoogleFirstVisit> FirstVisit(IGoogleAnalyticsWeak AParent) override;
    std::shared_ptr<IGoogleEvent> Event(IGoogleAnalyticsWeak AParent) override;
    std::shared_ptr<IGoogleException> Exception(IGoogleAnalyticsWeak AParent) override;
};
