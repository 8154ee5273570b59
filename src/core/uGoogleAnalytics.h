#pragma once
// The usage analytics client: one per process. Every hit (page view, screen
// view, event, error, first visit, session start and end) is a command run on
// a short-lived thread of its own; the caller returns at once. A hit is sent
// only when a collection address is configured and a user id other than
// "MASTER" is set; otherwise it is prepared and dropped on its thread.
//
// Settings: "Zunk.ini" beside "ZUNK.INI", section "analytics": "cidade",
// "estado", "pais", "first_open" (written at the first creation on a
// machine), "servidor_coleta" (collection host, empty = send nothing) and
// "id_medicao" (measurement id).

#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <mutex>

#include "core/uGoogleAnalyticsInterfaces.h"

class TGoogleAnalytics final : public IGoogleAnalytics,
                               public std::enable_shared_from_this<TGoogleAnalytics> {
    struct Chave {};   // only New creates the client

public:
    // The one client of the process: when it exists, its property id and user
    // id become the arguments; otherwise it is created.
    static std::shared_ptr<IGoogleAnalytics> New(const QString& AGooglePropertyID, const QString& AUserID);

    // Reads the settings file (writing the missing keys) and the machine's
    // description. Runs on the main thread.
    TGoogleAnalytics(Chave, const QString& AGooglePropertyID, const QString& AUserID);
    ~TGoogleAnalytics() override;

    QString GooglePropertyID() const override;
    IGoogleAnalytics& GooglePropertyID(const QString& Value) override;
    QString ClienteID() const override;
    IGoogleAnalytics& ClienteID(const QString& Value) override;
    QString UserID() const override;
    IGoogleAnalytics& UserID(const QString& Value) override;
    QString SystemPlatform() const override;
    QString ScreenResolution() const override;
    QString URL() const override;
    IGoogleAnalytics& URL(const QString& Value) override;
    std::shared_ptr<IGoogleAppInfo> AppInfo() const override;

    // Raise platform::Error "Google Property ID "TID" não informado!" when the
    // property id is empty.
    IGoogleAnalytics& Event(const QString& AAction, const QStringList& AParams) override;
    IGoogleAnalytics& Exception(const QString& ADescription, bool AIsFatal) override;
    IGoogleAnalytics& ScreenView(const QString& AScreenName) override;
    IGoogleAnalytics& PageView(const QString& APage, const QString& ATitle) override;
    IGoogleAnalytics& FirstVisit(const QString& APage, const QString& ATitle) override;
    IGoogleAnalytics& FormOpen(const QString& pFormName) override;
    IGoogleAnalytics& StartSession(const QString& APage, const QString& ATitle) override;
    IGoogleAnalytics& EndSession() override;

    void PrepareParams(QStringList& Params) override;
    void SendRequest(const QStringList& pParams, const QStringList& pBody) override;

    // Hits prepared since the creation ("seg" of the last one).
    qint64 ContadorHits() const { return FContador; }

private:
    void ConfereTID() const;
    void Enfileira(ICommandPtr comando);
    void LeConfiguracoes();
    void LeSistema();

    mutable std::mutex FTrava;   // guards the texts read by hit threads
    QString FGooglePropertyID;
    QString FClienteID;
    QString FUserID;
    QString FSystemPlatform;
    QString FSystemBuild;
    QString FScreenResolution;
    QString FColorDepth;
    QString FCidade;
    QString FEstado;
    QString FPais;
    QString FURL;
    bool FFirstOpen = true;   // main thread only
    qint64 FSessionID = 0;
    std::atomic<qint64> FContador{0};
    std::atomic<qint64> FUltimoHit{0};
    std::shared_ptr<IGoogleAppInfo> FAppInfo;
};

// Settings of the usage analytics.
QString ArquivoConfiguracaoAnalytics();   // "Zunk.ini" in DiretorioIni("ZUNK.INI")
QString IdMedicaoAnalytics();             // key "id_medicao"; a placeholder when missing or blank
// Collection address for the host setting `servidor`: "https://" + host +
// "/g/collect"; "http://" is kept only for a loopback address (local tests).
// "" when no host is set.
QString EnderecoColetaAnalytics(const QString& servidor);

// Seconds from 1970-01-01 00:00 to the current local date and time taken as
// they stand (no time-zone conversion).
qint64 SegundosUnix();
