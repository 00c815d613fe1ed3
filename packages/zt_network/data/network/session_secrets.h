#pragma once

#include <memory>
#include <optional>

#include <QString>

namespace zt_core {
class AppPreference;
}

namespace zt_network {

// The one way the REST clients read the session's credentials: the back-office
// access token, the sibling product's access and refresh tokens, and the
// client secret. Sign-in's protected store takes the place of the preference
// form below; nothing else reads these keys.
class SessionSecrets {
public:
    virtual ~SessionSecrets() = default;
    virtual std::optional<QString> accessToken() const = 0;         // "token"
    virtual std::optional<QString> tavoroToken() const = 0;         // "tavoro_token"
    virtual std::optional<QString> tavoroRefreshToken() const = 0;  // "refresh_token"
    virtual std::optional<QString> clientSecret() const = 0;        // "client_secret"
};

// The credentials as the preference store holds them; an absent or empty
// value is none.
class PreferenceSessionSecrets : public SessionSecrets {
public:
    explicit PreferenceSessionSecrets(std::shared_ptr<const zt_core::AppPreference> preferences);

    std::optional<QString> accessToken() const override;
    std::optional<QString> tavoroToken() const override;
    std::optional<QString> tavoroRefreshToken() const override;
    std::optional<QString> clientSecret() const override;

private:
    std::optional<QString> read(const QString& key) const;

    std::shared_ptr<const zt_core::AppPreference> preferences_;
};

}  // namespace zt_network
