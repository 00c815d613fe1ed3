#pragma once

#include <memory>
#include <map>
#include <optional>
#include <stdexcept>

#include <QString>
#include <QStringList>

#include "zt_network/data/network/session_secrets.h"

namespace zt_auth {

// The secret file exists but cannot be opened (a lock, a permission): the
// file is kept as it is, and nothing is read from it.
class SessionSecretStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The session's credentials (the back-office access token, the client secret,
// the sibling product's access and refresh tokens) in a file of their own,
// readable by its owner only, never in the general preference file. Values
// live in memory; every change replaces the file atomically. The REST clients
// read them through the SessionSecrets interface.
class SessionSecretStore : public zt_network::SessionSecrets {
public:
    static constexpr const char* tokenKey = "token";
    static constexpr const char* clientSecretKey = "client_secret";
    static constexpr const char* tavoroTokenKey = "tavoro_token";
    static constexpr const char* refreshTokenKey = "refresh_token";
    // The four keys, in that order.
    static const QStringList& keys();

    // Opens the process-wide store (a later open replaces it); without a path
    // the file is "session_secrets.json" in the application data folder. A
    // file whose text does not parse is set aside as ".corrupt" and the store
    // starts empty: the terminal signs in again rather than not starting. A
    // file that cannot be opened throws SessionSecretStoreError and stays
    // untouched, so a passing lock never costs the terminal its registration.
    static void open(const QString& filePath = {});
    // The store opened last; opens the default file when none is.
    static std::shared_ptr<SessionSecretStore> shared();
    static QString defaultFilePath();

    explicit SessionSecretStore(QString filePath);

    // An absent or empty value is none.
    std::optional<QString> value(const QString& key) const;
    void put(const QString& key, const QString& value);
    void remove(const QString& key);
    // Every secret gone, a copy set aside as unreadable too.
    void clear();
    bool contains(const QString& key) const;
    const QString& filePath() const { return path_; }

    std::optional<QString> accessToken() const override;
    std::optional<QString> tavoroToken() const override;
    std::optional<QString> tavoroRefreshToken() const override;
    std::optional<QString> clientSecret() const override;

private:
    void load();
    void save() const;

    QString path_;
    std::map<QString, QString> values_;
};

}  // namespace zt_auth
