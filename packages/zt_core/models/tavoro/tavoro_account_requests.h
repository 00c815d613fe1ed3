#pragma once

// The sign-in requests of the sibling product's merchant account.

#include <optional>

#include <QString>

#include "zt_core/json/json.h"

namespace zt_core {

// The token grant ("/token", sent as a form): "password" at sign-in with the
// user name and password, "refresh_token" at renewal with the user id and the
// stored refresh token. A field without a value is left out of the body, so a
// renewal never carries a password and a sign-in never a refresh token. The
// body holds a secret either way: it is never logged.
struct TavoroTokenRequest {
    std::optional<QString> grantType;
    std::optional<QString> userName;
    std::optional<QString> password;
    std::optional<QString> deviceId;
    std::optional<QString> userId;
    std::optional<QString> refreshToken;

    static TavoroTokenRequest passwordGrant(const QString& userName, const QString& password, const QString& deviceId);
    // An unknown user id or refresh token goes as "".
    static TavoroTokenRequest refreshGrant(const QString& deviceId, const QString& userId, const QString& refreshToken);

    // "grant_type", "username", "password", "deviceId", "user_id", "refresh_token".
    Json toJson() const;
};

// The merchant's position as the merchant-data call asks for it; sign-in
// sends 0.0 for all three.
struct TavoroMerchantDataRequest {
    double latitude = 0;
    double longitude = 0;
    double accuracy = 0;

    Json toJson() const;
};

}  // namespace zt_core
