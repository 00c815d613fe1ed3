#include "zt_core/models/tavoro/tavoro_account_requests.h"

namespace zt_core {

TavoroTokenRequest TavoroTokenRequest::passwordGrant(const QString& userName, const QString& password,
                                                     const QString& deviceId) {
    TavoroTokenRequest request;
    request.grantType = QStringLiteral("password");
    request.userName = userName;
    request.password = password;
    request.deviceId = deviceId;
    return request;
}

TavoroTokenRequest TavoroTokenRequest::refreshGrant(const QString& deviceId, const QString& userId,
                                                    const QString& refreshToken) {
    TavoroTokenRequest request;
    request.grantType = QStringLiteral("refresh_token");
    request.deviceId = deviceId;
    request.userId = userId;
    request.refreshToken = refreshToken;
    return request;
}

Json TavoroTokenRequest::toJson() const {
    Json out = Json::object();
    const std::pair<const char*, const std::optional<QString>*> fields[] = {
        {"grant_type", &grantType}, {"username", &userName}, {"password", &password},
        {"deviceId", &deviceId},    {"user_id", &userId},    {"refresh_token", &refreshToken},
    };
    for (const auto& [key, value] : fields) {
        if (*value) out[key] = **value;
    }
    return out;
}

Json TavoroMerchantDataRequest::toJson() const {
    Json out = Json::object();
    out["latitude"] = latitude;
    out["longitude"] = longitude;
    out["accuracy"] = accuracy;
    return out;
}

}  // namespace zt_core
