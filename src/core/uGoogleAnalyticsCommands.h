#pragma once
// The hit commands of the usage analytics, one class per kind of hit. A
// command holds the client that made it as a weak reference: it never keeps
// the client alive, and a hit whose client is gone is dropped. Run on the
// hit's thread, Execute lets the client fill the common parameters, adds the
// command's own keys and body and hands both to the client's SendRequest.

#include <QString>
#include <QStringList>
#include <memory>

#include "core/uGoogleAnalyticsInterfaces.h"

class TComandoAnalytics : public ICommand, public std::enable_shared_from_this<TComandoAnalytics> {
public:
    ICommand& Execute() override;

protected:
    explicit TComandoAnalytics(IGoogleAnalyticsWeak AParent) : FParent(std::move(AParent)) {}
    // The command's own query keys and body entries, with the client at hand.
    virtual void ChavesProprias(IGoogleAnalytics& cliente, QStringList& Params, QStringList& Body) const = 0;
    ICommandPtr Proprio() { return shared_from_this(); }

    IGoogleAnalyticsWeak FParent;
};

class TGoogleAnalyticsEvent final : public TComandoAnalytics, public IGoogleEvent {
public:
    explicit TGoogleAnalyticsEvent(IGoogleAnalyticsWeak AParent) : TComandoAnalytics(std::move(AParent)) {}
    static std::shared_ptr<IGoogleEvent> New(IGoogleAnalyticsWeak AParent);

    QString Action() const override { return FAction; }
    IGoogleEvent& Action(const QString& Value) override;
    QStringList EventParams() const override { return FParams; }
    IGoogleEvent& EventParams(const QStringList& Value) override;
    IGoogleEvent& EventParam(const QString& Name, const QString& Value) override;
    ICommandPtr Send() override { return Proprio(); }

protected:
    void ChavesProprias(IGoogleAnalytics& cliente, QStringList& Params, QStringList& Body) const override;

private:
    QString FAction;
    QStringList FParams;
};

class TGoogleAnalyticsException final : public TComandoAnalytics, public IGoogleException {
public:
    explicit TGoogleAnalyticsException(IGoogleAnalyticsWeak AParent) : TComandoAnalytics(std::move(AParent)) {}
    static std::shared_ptr<IGoogleException> New(IGoogleAnalyticsWeak AParent);

    QString Description() const override { return FDescription; }
    IGoogleException& Description(const QString& Value) override;
    bool isFatal() const override { return FisFatal; }
    IGoogleException& isFatal(bool Value) override;
    ICommandPtr Send() override { return Proprio(); }

protected:
    void ChavesProprias(IGoogleAnalytics& cliente, QStringList& Params, QStringList& Body) const override;

private:
    QString FDescription;
    bool FisFatal = false;
};

class TGoogleAnalyticsScreenView final : public TComandoAnalytics, public IGoogleScreenView {
public:
    explicit TGoogleAnalyticsScreenView(IGoogleAnalyticsWeak AParent) : TComandoAnalytics(std::move(AParent)) {}
    static std::shared_ptr<IGoogleScreenView> New(IGoogleAnalyticsWeak AParent);

    QString ScreenName() const override { return FScreenName; }
    IGoogleScreenView& ScreenName(const QString& Value) override;
    ICommandPtr Send() override { return Proprio(); }

protected:
    void ChavesProprias(IGoogleAnalytics& cliente, QStringList& Params, QStringList& Body) const override;

private:
    QString FScreenName;
};

// Page views and first visits: the same fields, their own event name; "dl"
// and "dt" carry page and title. The host name goes into no hit.
template <class Interface>
class TComandoPagina : public TComandoAnalytics, public Interface {
public:
    QString DocumentHostName() const override { return FHostName; }
    Interface& DocumentHostName(const QString& Value) override { FHostName = Value; return *this; }
    QString Page() const override { return FPage; }
    Interface& Page(const QString& Value) override { FPage = Value; return *this; }
    QString Title() const override { return FTitle; }
    Interface& Title(const QString& Value) override { FTitle = Value; return *this; }
    ICommandPtr Send() override { return Proprio(); }

protected:
    TComandoPagina(IGoogleAnalyticsWeak AParent, const char* evento)
        : TComandoAnalytics(std::move(AParent)), FEvento(evento) {}
    void ChavesProprias(IGoogleAnalytics&, QStringList& Params, QStringList&) const override
    {
        DefineParametro(Params, QStringLiteral("en"), QString::fromLatin1(FEvento));
        DefineParametro(Params, QStringLiteral("dl"), FPage);
        DefineParametro(Params, QStringLiteral("dt"), FTitle);
    }

private:
    const char* FEvento;
    QString FHostName;
    QString FPage;
    QString FTitle;
};

class TGoogleAnalyticsPageView final : public TComandoPagina<IGooglePageView> {
public:
    explicit TGoogleAnalyticsPageView(IGoogleAnalyticsWeak AParent)
        : TComandoPagina(std::move(AParent), "page_view") {}
    static std::shared_ptr<IGooglePageView> New(IGoogleAnalyticsWeak AParent);
};

class TGoogleAnalyticsFirstVisit final : public TComandoPagina<IGoogleFirstVisit> {
public:
    explicit TGoogleAnalyticsFirstVisit(IGoogleAnalyticsWeak AParent)
        : TComandoPagina(std::move(AParent), "first_visit") {}
    static std::shared_ptr<IGoogleFirstVisit> New(IGoogleAnalyticsWeak AParent);
};
