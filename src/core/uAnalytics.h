#pragma once
// Usage analytics client as the rest of the program sees it: one client per
// process, handed out by RetornaAnalytics(). Every hit operation returns the
// client itself so calls chain.

#include <QString>
#include <QStringList>
#include <memory>

#include "core/uGoogleAnalyticsInterfaces.h"

// The process-wide client, created on first use (TGoogleAnalytics with the
// configured measurement id). On every call its application record gets the
// name "MORVA" and the program's version, and its user id the operator's
// log-in of the main data module (empty when there is none).
IGoogleAnalytics& RetornaAnalytics();

// Replaces the process-wide client (tests install a recorder); an empty
// pointer brings back the default client at the next RetornaAnalytics().
void DefineAnalytics(std::shared_ptr<IGoogleAnalytics> client);

// Called once the main window is shown: makes sure the process-wide client
// exists. Its first creation on a machine writes the keys "cidade",
// "estado", "pais" and "first_open" of section "analytics"; later calls and
// later creations write nothing.
void InicializaAnalytics();

// Program end: waits at most half a second for hits still running, makes
// the others give up, and releases the process-wide client. Runs by itself
// when the application object is destroyed.
void FinalizaAnalytics();

// A client that keeps the page views it gets and sends nothing; tests use it
// as a recorder. The other hit operations do nothing.
class TAnalyticsRegistro : public IGoogleAnalytics {
public:
    TAnalyticsRegistro();

    QString GooglePropertyID() const override { return FGooglePropertyID; }
    IGoogleAnalytics& GooglePropertyID(const QString& Value) override;
    QString ClienteID() const override { return FClienteID; }
    IGoogleAnalytics& ClienteID(const QString& Value) override;
    QString UserID() const override { return FUserID; }
    IGoogleAnalytics& UserID(const QString& Value) override;
    QString SystemPlatform() const override { return {}; }
    QString ScreenResolution() const override { return {}; }
    QString URL() const override { return {}; }
    IGoogleAnalytics& URL(const QString&) override { return *this; }
    std::shared_ptr<IGoogleAppInfo> AppInfo() const override { return FAppInfo; }

    IGoogleAnalytics& Event(const QString&, const QStringList&) override { return *this; }
    IGoogleAnalytics& Exception(const QString&, bool) override { return *this; }
    IGoogleAnalytics& ScreenView(const QString&) override { return *this; }
    IGoogleAnalytics& PageView(const QString& APage, const QString& ATitle) override;
    IGoogleAnalytics& FirstVisit(const QString&, const QString&) override { return *this; }
    IGoogleAnalytics& FormOpen(const QString&) override { return *this; }
    IGoogleAnalytics& StartSession(const QString&, const QString&) override { return *this; }
    IGoogleAnalytics& EndSession() override { return *this; }
    void PrepareParams(QStringList&) override {}
    void SendRequest(const QStringList&, const QStringList&) override {}

    QStringList paginas;   // "page|title", in call order

private:
    QString FGooglePropertyID;
    QString FClienteID;
    QString FUserID;
    std::shared_ptr<IGoogleAppInfo> FAppInfo;
};
