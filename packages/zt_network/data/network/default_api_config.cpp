#include "zt_network/data/network/default_api_config.h"

#include "zt_core/preference/app_preference.h"
#include "zt_network/data/network/session_secrets.h"

namespace zt_network {

namespace {

std::optional<QString> decimalText(std::optional<qint64> value) {
    if (!value) return std::nullopt;
    return QString::number(*value);
}

}  // namespace

DefaultApiConfig DefaultApiConfig::build(const zt_core::AppPreference& preferences, const SessionSecrets& secrets,
                                         const zt_core::DeviceInfo& device, const QString& baseUrl) {
    DefaultApiConfig config;
    config.serialNumber = device.serialNumber;
    config.deviceNumber = preferences.getString(QStringLiteral("device_no")).value_or(QStringLiteral("1234"));
    config.chainId = decimalText(preferences.getInt(QStringLiteral("chain_id")));
    config.regionId = preferences.getInt(QStringLiteral("region_id"));
    config.storeId = decimalText(preferences.getInt(QStringLiteral("store_id")));
    config.accessToken = secrets.accessToken();
    config.appVersion = device.appVersion;
    config.counterId = preferences.getString(QStringLiteral("counterID"));
    config.userId = preferences.getString(QStringLiteral("user_id"));
    config.baseUrl = baseUrl;
    config.modelNumber = device.modelNumber;
    config.manufacturer = device.manufacturer;
    config.batchId = preferences.getString(QStringLiteral("batchId"));
    config.switches = ClientSwitches::read(preferences);
    config.tavoroToken = secrets.tavoroToken();
    return config;
}

zt_core::HttpHeaders DefaultApiConfig::headers() const {
    zt_core::HttpHeaders out;
    const auto add = [&out](const char* name, const std::optional<QString>& value) {
        if (value) out.emplace_back(QString::fromLatin1(name), *value);
    };
    add("serialNumber", serialNumber);
    add("apkName", QStringLiteral("Sellory"));
    add("checkStore", QStringLiteral("1"));
    add("deviceID", deviceNumber);
    add("regionID", decimalText(regionId));
    add("counterID", counterId.value_or(QString()));
    add("apkVersion", appVersion);
    add("modelNumber", modelNumber);
    add("manufacturer", manufacturer);
    add("fingerPrint", QStringLiteral("-1"));
    add("Content-Type", QStringLiteral("application/json"));
    add("batchID", batchId);
    add("storeID", storeId);
    add("chainID", chainId);
    add("userID", userId);
    if (accessToken) add("Authorization", QStringLiteral("Bearer ") + *accessToken);
    add("PREFS_TAVORO_OAUTH_KEY", tavoroToken);
    return out;
}

zt_core::HttpApiConfig DefaultApiConfig::httpApiConfig() const { return switches.httpApiConfig(baseUrl, headers()); }

}  // namespace zt_network
