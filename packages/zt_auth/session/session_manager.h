#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/models/catalogue/industry.h"
#include "zt_core/models/common/generic_api_response.h"
#include "zt_core/models/session/client_info.h"
#include "zt_core/models/session/session_meta.h"

namespace zt_core {
class AppPreference;
}

namespace zt_auth {

class SessionSecretStore;

// The one session of the process: where and as whom the terminal is signed
// in, its credentials, industry, business date and open shift. Every setter
// writes its preference key at once (the credentials go to the session's
// secret file instead); initialize reads them back at start-up. The key names
// are read by other parts directly, so they are an interface of the system.
// The log engine's global context follows the signed-in ids.
class SessionManager {
public:
    static SessionManager& instance();
    // The same instance as a shared pointer that owns nothing, for the
    // service locator.
    static std::shared_ptr<SessionManager> shared();

    // Start-up: reads every field back. The preference store is looked up in
    // the service locator; the credentials come from the secret file (a
    // credential still found in the preference file, as older versions kept
    // it, is moved there).
    void initialize();
    // Clears the in-memory session; touches no key.
    void reset();

    // ---- reading ----
    const std::optional<QString>& userId() const { return userId_; }
    std::optional<qint64> chainID() const { return chainID_; }
    std::optional<qint64> storeID() const { return storeID_; }
    const std::optional<QString>& storeName() const { return storeName_; }
    const std::optional<QString>& serialNumber() const { return serialNumber_; }
    const std::optional<QString>& deviceSerialNumber() const { return deviceSerialNumber_; }
    const std::optional<QString>& deviceId() const { return deviceId_; }
    const std::optional<QString>& deviceType() const { return deviceType_; }
    const std::optional<zt_core::ClientInfo>& clientInfo() const { return clientInfo_; }
    const std::optional<QString>& token() const { return token_; }
    const zt_core::Industry& industry() const { return industry_; }
    const std::optional<QString>& userName() const { return userName_; }
    const QString& batchId() const { return batchId_; }
    const QString& receiptImagePath() const { return receiptImagePath_; }
    const std::optional<QString>& tavoroTerminalID() const { return tavoroTerminalID_; }
    const std::optional<QString>& tavoroFirstName() const { return tavoroFirstName_; }
    const std::optional<QString>& tavoroLastName() const { return tavoroLastName_; }
    const std::optional<QString>& tavoroAccountNumber() const { return tavoroAccountNumber_; }
    // The business date, cut to its date part.
    QString posDate();
    // The cached meta; none until getMeta has succeeded.
    const std::optional<zt_core::SessionMeta>& cachedMeta() const { return meta_; }
    // The cached meta, loading it first when there is none.
    QCoro::Task<std::optional<zt_core::SessionMeta>> meta();
    // Loads the meta through GetSessionMeta; a failure keeps the previous one
    // and goes to the developer console under "Session_Meta".
    QCoro::Task<void> getMeta();
    // The chain's currency code; "INR" while no meta is cached.
    QString currencyCode() const;
    // The selected counter's name; none when absent or empty.
    std::optional<QString> counterName() const;
    // Whether the first download of master data has completed (the
    // preference "initial_sync"); a value of another type reads as absent.
    bool initialSyncDone() const;

    // ---- setters (each writes its key at once) ----
    void setToken(const QString& token);
    void setClientInfo(const zt_core::ClientInfo& clientInfo);
    void setChainID(qint64 chainId);
    void setStoreID(qint64 storeId);
    void setStoreName(const QString& storeName);
    void setRegionId(qint64 regionId);
    void setUserId(const QString& userId);
    void setUserName(const QString& userName);
    void setRole(bool isAdmin, qint64 roleId);
    void setIndustry(const zt_core::Industry& industry);
    void setDeviceId(const QString& deviceId);
    void setDeviceType(const QString& deviceType);
    void setSerialNumber(const QString& serialNumber);
    void setDeviceSerialNumber(const QString& deviceSerialNumber);
    void setPosDate(const QString& posDate);
    void removePosDate();
    void setBatchId(const QString& batchId);
    void removeBatchId();
    void setTavoroUsername(const QString& userName);
    void setTavoroFirstName(const QString& firstName);
    void setTavoroLastName(const QString& lastName);
    void setTavoroTerminalID(const QString& terminalId);
    void setTavoroAccountNumber(const QString& accountNumber);

    // ---- endings ----
    // Staff logout: the user goes, the merchant session stays.
    void employeeLogout();
    // Forgets the selected counter (the keys stay, empty).
    void clearCounter();
    // Signs the terminal out: the session's keys and credentials go, the
    // counter rows are deleted, the session is reset. The store's region,
    // industry, device type, receipt logo and every other feature's settings
    // stay.
    QCoro::Task<void> masterLogout();
    // Deletes every local row, and only when that worked clears the whole
    // preference store and the secret file. Never throws.
    QCoro::Task<zt_core::GenericApiResponse> masterLogoutAndDeviceReset();

    // Called whenever a sign-out ends the session (the app shell forgets its
    // renewed token there).
    void setSessionEndedListener(std::function<void()> listener) { sessionEnded_ = std::move(listener); }

    // The business date rule: trim, the part before the first blank, of that
    // the part before the first "T", trimmed; a blank text gives empty text.
    static QString datePart(const QString& text);

    // The preference keys a master logout removes, in their order (the four
    // credentials among them live in the secret file).
    static const QStringList& masterLogoutKeys();

    // A new session in its start state (tests; the instance is never destroyed).
    void resetForTesting();

private:
    SessionManager() = default;
    zt_core::AppPreference& preferences() const;
    SessionSecretStore& secrets() const;
    void putText(const QString& key, const QString& value);
    void putSecret(const QString& key, const QString& value);
    std::optional<QString> readText(const QString& key) const;
    std::optional<qint64> readInt(const QString& key) const;
    std::optional<bool> readBool(const QString& key) const;
    void moveSecretsOutOfThePreferences();
    QCoro::Task<void> clearNetworkInspector();
    void syncLoggingContext();
    void printSession() const;
    void endSession();
    void forgetSignIn();

    // Looked up at initialize, or at the first use before it.
    mutable std::shared_ptr<zt_core::AppPreference> prefs_;
    mutable std::shared_ptr<SessionSecretStore> secrets_;
    std::function<void()> sessionEnded_;

    std::optional<QString> userId_;
    std::optional<qint64> chainID_;
    std::optional<qint64> storeID_;
    std::optional<QString> storeName_;
    std::optional<QString> serialNumber_;
    std::optional<QString> deviceSerialNumber_;
    std::optional<QString> deviceId_;
    std::optional<QString> deviceType_;
    std::optional<zt_core::ClientInfo> clientInfo_;
    std::optional<QString> token_;
    zt_core::Industry industry_ = zt_core::Industry::defaultIndustry();
    std::optional<QString> userName_;
    std::optional<zt_core::SessionMeta> meta_;
    QString posDate_;
    QString batchId_;
    QString receiptImagePath_;
    std::optional<QString> tavoroTerminalID_ = QStringLiteral("331182");
    std::optional<QString> tavoroFirstName_;
    std::optional<QString> tavoroLastName_;
    std::optional<QString> tavoroAccountNumber_;
};

}  // namespace zt_auth
