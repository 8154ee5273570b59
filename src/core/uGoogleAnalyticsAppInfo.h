#pragma once
// The application record of the usage analytics: the program's name and
// version, carried into every hit. The main thread sets it while hit threads
// read it, so every value is read and written under a lock.

#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>

#include "core/uGoogleAnalyticsInterfaces.h"

class TGoogleAppInfo : public IGoogleAppInfo {
public:
    static std::shared_ptr<IGoogleAppInfo> New();

    QString AppName() const override { return le(FAppName); }
    IGoogleAppInfo& AppName(const QString& Value) override { return grava(FAppName, Value); }
    QString AppVersion() const override { return le(FAppVersion); }
    IGoogleAppInfo& AppVersion(const QString& Value) override { return grava(FAppVersion, Value); }
    QString AppID() const override { return le(FAppID); }
    IGoogleAppInfo& AppID(const QString& Value) override { return grava(FAppID, Value); }
    QString AppInstalerID() const override { return le(FAppInstalerID); }
    IGoogleAppInfo& AppInstalerID(const QString& Value) override { return grava(FAppInstalerID, Value); }
    QString AppLicense() const override { return le(FAppLicense); }
    IGoogleAppInfo& AppLicense(const QString& Value) override { return grava(FAppLicense, Value); }
    QString AppEdition() const override { return le(FAppEdition); }
    IGoogleAppInfo& AppEdition(const QString& Value) override { return grava(FAppEdition, Value); }

    // "an" = name + " " + version.
    void PrepareParams(QStringList& Params) const override;

private:
    QString le(const QString& campo) const;
    IGoogleAppInfo& grava(QString& campo, const QString& valor);

    mutable std::mutex FTrava;
    QString FAppName;
    QString FAppVersion;
    QString FAppID;
    QString FAppInstalerID;
    QString FAppLicense;
    QString FAppEdition;
};
