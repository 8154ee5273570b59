#pragma once
// Interfaces of the usage analytics: the client, its hit commands, the
// application record, the factory that makes them and the invoker that runs
// each command on a thread of its own. Objects are shared (reference
// counted) and used only through these interfaces; every setter returns the
// object itself so that calls chain.
//
// Parameter lists are "name=value" entries, in order.

#include <QString>
#include <QStringList>
#include <memory>

// Value of the entry `name` of a name=value list ("" when absent).
QString ValorParametro(const QStringList& lista, const QString& name);
// Sets the entry `name` to `value`: replaces it in place when present,
// appends it otherwise; an empty value removes the entry.
void DefineParametro(QStringList& lista, const QString& name, const QString& value);

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual ICommand& Execute() = 0;
};
using ICommandPtr = std::shared_ptr<ICommand>;

class IInvoker {
public:
    virtual ~IInvoker() = default;
    virtual IInvoker& Add(ICommandPtr Value) = 0;
    // Starts the commands and returns at once.
    virtual IInvoker& Execute() = 0;
};

class IGoogleAppInfo {
public:
    virtual ~IGoogleAppInfo() = default;
    virtual QString AppName() const = 0;
    virtual IGoogleAppInfo& AppName(const QString& Value) = 0;
    virtual QString AppVersion() const = 0;
    virtual IGoogleAppInfo& AppVersion(const QString& Value) = 0;
    virtual QString AppID() const = 0;
    virtual IGoogleAppInfo& AppID(const QString& Value) = 0;
    virtual QString AppInstalerID() const = 0;
    virtual IGoogleAppInfo& AppInstalerID(const QString& Value) = 0;
    virtual QString AppLicense() const = 0;
    virtual IGoogleAppInfo& AppLicense(const QString& Value) = 0;
    virtual QString AppEdition() const = 0;
    virtual IGoogleAppInfo& AppEdition(const QString& Value) = 0;
    virtual void PrepareParams(QStringList& Params) const = 0;
};

class IGoogleAnalytics {
public:
    virtual ~IGoogleAnalytics() = default;

    virtual QString GooglePropertyID() const = 0;
    virtual IGoogleAnalytics& GooglePropertyID(const QString& Value) = 0;
    virtual QString ClienteID() const = 0;
    virtual IGoogleAnalytics& ClienteID(const QString& Value) = 0;
    virtual QString UserID() const = 0;
    virtual IGoogleAnalytics& UserID(const QString& Value) = 0;
    virtual QString SystemPlatform() const = 0;
    virtual QString ScreenResolution() const = 0;
    virtual QString URL() const = 0;
    virtual IGoogleAnalytics& URL(const QString& Value) = 0;
    virtual std::shared_ptr<IGoogleAppInfo> AppInfo() const = 0;

    // Hit operations: each queues one hit and returns at once.
    virtual IGoogleAnalytics& Event(const QString& AAction, const QStringList& AParams) = 0;
    virtual IGoogleAnalytics& Exception(const QString& ADescription, bool AIsFatal) = 0;
    virtual IGoogleAnalytics& ScreenView(const QString& AScreenName) = 0;
    virtual IGoogleAnalytics& PageView(const QString& APage, const QString& ATitle) = 0;
    virtual IGoogleAnalytics& FirstVisit(const QString& APage, const QString& ATitle) = 0;
    virtual IGoogleAnalytics& FormOpen(const QString& pFormName) = 0;
    virtual IGoogleAnalytics& StartSession(const QString& APage, const QString& ATitle) = 0;
    virtual IGoogleAnalytics& EndSession() = 0;

    // Run on the hit's thread: the common query parameters, then the request.
    virtual void PrepareParams(QStringList& Params) = 0;
    virtual void SendRequest(const QStringList& pParams, const QStringList& pBody) = 0;
};
using IGoogleAnalyticsWeak = std::weak_ptr<IGoogleAnalytics>;

class IGoogleEvent {
public:
    virtual ~IGoogleEvent() = default;
    virtual QString Action() const = 0;
    virtual IGoogleEvent& Action(const QString& Value) = 0;
    virtual QStringList EventParams() const = 0;
    // Keeps a copy of the entries: the caller may drop its list at once.
    virtual IGoogleEvent& EventParams(const QStringList& Value) = 0;
    virtual IGoogleEvent& EventParam(const QString& Name, const QString& Value) = 0;
    virtual ICommandPtr Send() = 0;
};

class IGoogleException {
public:
    virtual ~IGoogleException() = default;
    virtual QString Description() const = 0;
    virtual IGoogleException& Description(const QString& Value) = 0;
    virtual bool isFatal() const = 0;
    virtual IGoogleException& isFatal(bool Value) = 0;
    virtual ICommandPtr Send() = 0;
};

// Page views and first visits carry the same fields.
template <class Self>
class IGooglePagina {
public:
    virtual ~IGooglePagina() = default;
    virtual QString DocumentHostName() const = 0;
    virtual Self& DocumentHostName(const QString& Value) = 0;
    virtual QString Page() const = 0;
    virtual Self& Page(const QString& Value) = 0;
    virtual QString Title() const = 0;
    virtual Self& Title(const QString& Value) = 0;
    virtual ICommandPtr Send() = 0;
};

class IGooglePageView : public IGooglePagina<IGooglePageView> {};
class IGoogleFirstVisit : public IGooglePagina<IGoogleFirstVisit> {};

class IGoogleScreenView {
public:
    virtual ~IGoogleScreenView() = default;
    virtual QString ScreenName() const = 0;
    virtual IGoogleScreenView& ScreenName(const QString& Value) = 0;
    virtual ICommandPtr Send() = 0;
};

class IGoogleAnalyticsFactory {
public:
    virtual ~IGoogleAnalyticsFactory() = default;
    virtual std::shared_ptr<IGoogleAppInfo> AppInfo() = 0;
    virtual std::shared_ptr<IGoogleScreenView> ScreeView(IGoogleAnalyticsWeak AParent) = 0;
    virtual std::shared_ptr<IGooglePageView> PageView(IGoogleAnalyticsWeak AParent) = 0;
    virtual std::shared_ptr<IGoogleFirstVisit> FirstVisit(IGoogleAnalyticsWeak AParent) = 0;
    virtual std::shared_ptr<IGoogleEvent> Event(IGoogleAnalyticsWeak AParent) = 0;
    virtual std::shared_ptr<IGoogleException> Exception(IGoogleAnalyticsWeak AParent) = 0;
};
