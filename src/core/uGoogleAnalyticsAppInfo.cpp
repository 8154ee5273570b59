/*
 * Holds the application's descriptive fields behind one mutex. Getters copy and setters assign
 * under it, and PrepareParams formats the name and version into a single hit key.
 */
#include "core/uGoogleAnalyticsAppInfo.h"

std::shared_ptr<IGoogleAppInfo> TGoogleAppInfo::New()
{
    return std::make_shared<TGoogleAppInfo>();
}

void TGoogleAppInfo::PrepareParams(QStringList& Params) const
{
    std::lock_guard<std::mutex> trava(FTrava);
    DefineParametro(Params, QStringLiteral("an"), QStringLiteral("%1 %2").arg(FAppName, FAppVersion));
}

QString TGoogleAppInfo::le(const QString& campo) const
{
    std::lock_guard<std::mutex> trava(FTrava);
    return campo;
}

IGoogleAppInfo& TGoogleAppInfo::grava(QString& campo, const QString& valor)
{
    std::lock_guard<std::mutex> trava(FTrava);
    campo = valor;
    return *this;
}
