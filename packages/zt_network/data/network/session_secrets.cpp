/*
 * Serves each credential through one helper that looks its fixed key up at the time of the call,
 * so nothing is held here between requests.
 */
#include "zt_network/data/network/session_secrets.h"

#include "zt_core/preference/app_preference.h"

namespace zt_network {

PreferenceSessionSecrets::PreferenceSessionSecrets(std::shared_ptr<const zt_core::AppPreference> preferences)
    : preferences_(std::move(preferences)) {}

std::optional<QString> PreferenceSessionSecrets::read(const QString& key) const {
    // Without a preference store the credentials simply read as absent.
    if (!preferences_) return std::nullopt;
    std::optional<QString> value = preferences_->getString(key);
    // Empty text becomes nullopt, so callers have one case to test for a missing credential.
    if (value && value->isEmpty()) return std::nullopt;
    return value;
}

std::optional<QString> PreferenceSessionSecrets::accessToken() const { return read(QStringLiteral("token")); }
std::optional<QString> PreferenceSessionSecrets::tavoroToken() const { return read(QStringLiteral("tavoro_token")); }
std::optional<QString> PreferenceSessionSecrets::tavoroRefreshToken() const {
    return read(QStringLiteral("refresh_token"));
}
std::optional<QString> PreferenceSessionSecrets::clientSecret() const {
    return read(QStringLiteral("client_secret"));
}

}  // namespace zt_network
