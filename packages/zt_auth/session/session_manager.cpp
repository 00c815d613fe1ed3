/*
 * Holds the terminal's session in memory and mirrors it to storage: ordinary values go to the
 * preferences, the token and the client secret to the secret store. initialize fills the fields
 * from both stores; later the setters write through, and changes to logged fields are followed by
 * syncLoggingContext. There are two ways out: masterLogout removes a fixed list of keys, while
 * masterLogoutAndDeviceReset wipes the database first and clears both stores only if that worked.
 * Both clear the sign-in fields before they call the sessionEnded_ hook, so the hook finds a
 * signed-out session.
 */
#include "zt_auth/session/session_manager.h"

#include "zt_auth/domain/sign_in_use_cases.h"
#include "zt_auth/session/session_secret_store.h"
#include "zt_core/config/app_config.h"
#include "zt_core/network/network_inspector.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/dev_log.h"
#include "zt_logging/engine/log_engine.h"

namespace zt_auth {

namespace {

const QString kSessionTag = QStringLiteral("Session");

QString sessionKey(const char* name) { return QString::fromLatin1(name); }

// An absent value becomes an explicit null, so syncLoggingContext can set a key even after its
// field was reset.
zt_logging::LogContext contextValue(const std::optional<QString>& value) {
    return value ? zt_logging::LogContext(value->toStdString()) : zt_logging::LogContext(nullptr);
}
zt_logging::LogContext contextValue(const std::optional<qint64>& value) {
    return value ? zt_logging::LogContext(*value) : zt_logging::LogContext(nullptr);
}

QString orNull(const std::optional<QString>& value) { return value ? *value : QStringLiteral("null"); }
QString orNull(const std::optional<qint64>& value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

// The registration is checked first, so a locator without an AppConfig gives false and inject is
// not reached.
bool isTavoroFlavour() {
    using zt_core::CoreDependencyInjection;
    if (!CoreDependencyInjection::isRegistered<zt_core::AppConfig>()) return false;
    return CoreDependencyInjection::inject<zt_core::AppConfig>()->appInfo.appName.compare(
               QLatin1String("tavoro"), Qt::CaseInsensitive) == 0;
}

}  // namespace

SessionManager& SessionManager::instance() {
    // Because the object is never deleted, no destructor runs at process exit and late callers can
    // still reach it.
    static SessionManager* session = new SessionManager();  // lives as long as the process
    return *session;
}

// Wraps the single instance for callers that want a shared pointer. The deleter does nothing on
// purpose: deleting when the last copy goes would leave instance() with a dangling object.
std::shared_ptr<SessionManager> SessionManager::shared() {
    return std::shared_ptr<SessionManager>(&instance(), [](SessionManager*) {});
}

// The keys masterLogout removes, from both stores mixed; masterLogout sorts them by
// SessionSecretStore::keys(). A key that is not listed, such as "device_type" or "industry", stays
// stored after a sign-out, so a new value that must not outlive the session has to be added here.
const QStringList& SessionManager::masterLogoutKeys() {
    static const QStringList keys{
        "client_id", "client_secret", "device_no", "initial_sync", "tavoro_token", "refresh_token",
        "user_id",   "chain_id",      "store_id",  "store_name",   "token",        "is_admin",
        "role_id",   "user_name",     "posDate",   "batchId",      "api_tester_history"};
    return keys;
}

// Cuts a date with a time down to the date: "yyyy-MM-dd HH:mm" and "yyyy-MM-ddTHH:mm" both give
// "yyyy-MM-dd". The text is trimmed first, since a leading blank would make the first section
// empty. Blank input gives an empty text.
QString SessionManager::datePart(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return {};
    return trimmed.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('T'), 0, 0).trimmed();
}

// Looked up at first use and then kept, so reads and setters also work before initialize;
// secrets() does the same for the secret store.
zt_core::AppPreference& SessionManager::preferences() const {
    if (!prefs_) prefs_ = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    return *prefs_;
}

SessionSecretStore& SessionManager::secrets() const {
    if (!secrets_) secrets_ = SessionSecretStore::shared();
    return *secrets_;
}

void SessionManager::putText(const QString& k, const QString& value) { preferences().putString(k, value); }

void SessionManager::putSecret(const QString& k, const QString& value) { secrets().put(k, value); }

// A key written with another type than the session's reads as absent: the
// terminal then signs in again instead of failing to start.
std::optional<QString> SessionManager::readText(const QString& k) const {
    try {
        return preferences().getString(k);
    } catch (const zt_core::PreferenceTypeError&) {
        zt_logging::LogEngine::instance().warning(QStringLiteral("Session key %1 is not a text").arg(k), kSessionTag);
        return std::nullopt;
    }
}

std::optional<qint64> SessionManager::readInt(const QString& k) const {
    try {
        return preferences().getInt(k);
    } catch (const zt_core::PreferenceTypeError&) {
        zt_logging::LogEngine::instance().warning(QStringLiteral("Session key %1 is not an integer").arg(k), kSessionTag);
        return std::nullopt;
    }
}

std::optional<bool> SessionManager::readBool(const QString& k) const {
    // Presence is asked separately, so an absent key can be told from a stored false.
    if (!preferences().containKey(k)) return std::nullopt;
    try {
        return preferences().getBool(k);
    } catch (const zt_core::PreferenceTypeError&) {
        zt_logging::LogEngine::instance().warning(QStringLiteral("Session key %1 is not a truth value").arg(k), kSessionTag);
        return std::nullopt;
    }
}

// Carries secrets still held in the preferences over to the secret store. It can run at each
// start: once a key has been removed from the preferences, the loop skips it.
void SessionManager::moveSecretsOutOfThePreferences() {
    for (const QString& k : SessionSecretStore::keys()) {
        if (!preferences().containKey(k)) continue;
        // A value already in the secret store wins over the one in the preferences. This also
        // covers a run that stopped between put and removeKey: the next one only removes.
        if (!secrets().contains(k)) {
            if (std::optional<QString> value = readText(k)) secrets().put(k, *value);
        }
        // Removed in each of these cases, also when the value was not a text and could not be
        // moved, so no copy stays in the preferences.
        preferences().removeKey(k);
    }
}

// Loads the fields from storage. The AppPreference has to be registered before this call, because
// it is injected right away.
void SessionManager::initialize() {
    prefs_ = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    secrets_ = SessionSecretStore::shared();
    // Has to come before the reads below: the token and the client secret are read from the secret
    // store only, so an unmoved one would look absent.
    moveSecretsOutOfThePreferences();

    token_ = secrets().value(sessionKey(SessionSecretStore::tokenKey));
    userName_ = readText("user_name");
    chainID_ = readInt("chain_id");
    storeID_ = readInt("store_id");
    storeName_ = readText("store_name");
    userId_ = readText("user_id");
    deviceId_ = readText("device_no");
    deviceType_ = readText("device_type");

    const std::optional<QString> industry = readText("industry");
    const std::optional<QString> subIndustry = readText("sub_industry");
    // An industry needs both codes. If one is missing, or a conversion throws before the
    // assignment, industry_ keeps its value.
    if (industry && subIndustry) {
        try {
            industry_ = zt_core::Industry{zt_core::industryTypeFromType(*industry),
                                          zt_core::industrySubTypeFromType(*subIndustry)};
        } catch (const zt_core::UnknownIndustryTypeError&) {
            // Only known codes are ever stored; a foreign one keeps the default.
            zt_logging::LogEngine::instance().warning(
                QStringLiteral("Stored industry %1 names no industry type; retail is used").arg(*industry), kSessionTag);
        }
    }

    const std::optional<QString> posDate = readText("posDate");
    // Cut again at loading, so a stored value that carries a time still ends up as the bare date.
    posDate_ = posDate ? datePart(*posDate) : QString();
    batchId_ = readText("batchId").value_or(QString());

    // In other flavours these fields stay unset, even if the keys are stored.
    if (isTavoroFlavour()) {
        tavoroFirstName_ = readText("tavoro_first_name");
        tavoroLastName_ = readText("tavoro_last_name");
        tavoroTerminalID_ = readText("tavoroTerminalID");
        tavoroAccountNumber_ = readText("tavoro_account_number");
    }

    const std::optional<QString> clientId = readText("client_id");
    const std::optional<QString> clientSecret = secrets().value(sessionKey(SessionSecretStore::clientSecretKey));
    // The id and the secret come from different stores and count only as a pair. With one missing,
    // clientInfo_ stays unset and the start-up decision goes to the login.
    if (clientId && clientSecret) {
        zt_core::ClientInfo info;
        info.client_id = *clientId;
        info.client_secret = *clientSecret;
        clientInfo_ = info;
    }
    receiptImagePath_ = readText("ChainReceiptImagePath").value_or(QString());

    // Comes last so that the log context and the console output see the loaded fields.
    syncLoggingContext();
    printSession();
}

// Where and as whom the terminal is signed in, with its credentials.
void SessionManager::forgetSignIn() {
    // Clears memory only. Removing the stored values is up to the callers; otherwise the next
    // initialize would bring them back.
    userId_.reset();
    chainID_.reset();
    storeID_.reset();
    storeName_.reset();
    token_.reset();
    userName_.reset();
    clientInfo_.reset();
    meta_.reset();
    posDate_.clear();
    batchId_.clear();
}

// Goes further than forgetSignIn, to the device, the account names and the industry, but also in
// memory only: a stored industry is read again by the next initialize.
void SessionManager::reset() {
    forgetSignIn();
    deviceId_.reset();
    deviceType_.reset();
    tavoroFirstName_.reset();
    tavoroLastName_.reset();
    tavoroAccountNumber_.reset();
    industry_ = zt_core::Industry::defaultIndustry();
    syncLoggingContext();
}

// Assigns over the existing object instead of creating another, so references obtained from
// instance() stay valid.
void SessionManager::resetForTesting() {
    *this = SessionManager();
}

QString SessionManager::posDate() {
    // The shortened text is kept in memory and not written back to storage.
    if (posDate_.contains(QLatin1Char(' ')) || posDate_.contains(QLatin1Char('T'))) posDate_ = datePart(posDate_);
    return posDate_;
}

// Loads the records on first use and then answers from memory. getMeta does not report a failure,
// so the result may be empty; meta_ is then still unset and the next call tries again.
QCoro::Task<std::optional<zt_core::SessionMeta>> SessionManager::meta() {
    if (!meta_) {
        auto loading = getMeta();
        co_await std::move(loading);
    }
    co_return std::optional<zt_core::SessionMeta>(meta_);
}

// Asks anew on each call, even when meta_ is set, which is how the first sync picks up freshly
// stored records. On failure the earlier meta_ stays as it was and the text goes only to the
// developer log.
QCoro::Task<void> SessionManager::getMeta() {
    QString failure;
    try {
        const auto useCase = zt_core::CoreDependencyInjection::inject<GetSessionMeta>();
        auto call = useCase->call();
        zt_core::Resource<zt_core::SessionMeta> result = co_await std::move(call);
        if (auto* loaded = std::get_if<zt_core::Result<zt_core::SessionMeta>>(&result)) {
            meta_ = loaded->data;
            // From here on the loaded records take precedence over the stored names and ids in the
            // log context.
            syncLoggingContext();
            co_return;
        }
        // std::get throws if the answer holds no Error either; the handler below catches that too.
        failure = std::get<zt_core::Error<zt_core::SessionMeta>>(result).message;
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    zt_core::DevLog::write(failure, QStringLiteral("Session_Meta"));
}

// Falls back to "INR" until the records are loaded; after that the chain's code is returned as it
// is, even if empty.
QString SessionManager::currencyCode() const {
    return meta_ ? meta_->chain.currencyCode : QStringLiteral("INR");
}

std::optional<QString> SessionManager::counterName() const {
    std::optional<QString> name = readText("counterName");
    // clearCounter stores empty texts instead of removing the keys, so an empty name has to count
    // as no counter.
    if (name && name->isEmpty()) return std::nullopt;
    return name;
}

// Read from the preferences each time, so the flag InitialSyncCubit stores takes effect without a
// setter here. An absent or wrongly typed value counts as not done and leads to the sync page.
bool SessionManager::initialSyncDone() const { return readBool("initial_sync").value_or(false); }

void SessionManager::setToken(const QString& token) {
    token_ = token;
    putSecret(sessionKey(SessionSecretStore::tokenKey), token);
}

// Splits the pair the way initialize reads it back: the id into the preferences, the secret into
// the secret store.
void SessionManager::setClientInfo(const zt_core::ClientInfo& clientInfo) {
    clientInfo_ = clientInfo;
    putText("client_id", clientInfo.client_id);
    putSecret(sessionKey(SessionSecretStore::clientSecretKey), clientInfo.client_secret);
}

void SessionManager::setChainID(qint64 chainId) {
    chainID_ = chainId;
    preferences().putInt("chain_id", chainId);
    // Once meta_ is loaded, the log context goes on showing the chain id of meta_, not this one.
    syncLoggingContext();
}

void SessionManager::setStoreID(qint64 storeId) {
    storeID_ = storeId;
    preferences().putInt("store_id", storeId);
    syncLoggingContext();
}

void SessionManager::setStoreName(const QString& storeName) {
    storeName_ = storeName;
    putText("store_name", storeName);
    syncLoggingContext();
}

// Stored only; no field is kept in memory.
void SessionManager::setRegionId(qint64 regionId) { preferences().putInt("region_id", regionId); }

void SessionManager::setUserId(const QString& userId) {
    userId_ = userId;
    putText("user_id", userId);
    syncLoggingContext();
}

void SessionManager::setUserName(const QString& userName) {
    userName_ = userName;
    putText("user_name", userName);
    syncLoggingContext();
}

// Stored only as well; both keys are on the masterLogout list.
void SessionManager::setRole(bool isAdmin, qint64 roleId) {
    preferences().putBool("is_admin", isAdmin);
    preferences().putInt("role_id", roleId);
}

// Stores the codes, not the enum values, because initialize converts codes back into types.
void SessionManager::setIndustry(const zt_core::Industry& industry) {
    industry_ = industry;
    putText("industry", zt_core::industryTypeCode(industry.industryType));
    putText("sub_industry", zt_core::industrySubTypeCode(industry.industrySubType));
}

void SessionManager::setDeviceId(const QString& deviceId) {
    deviceId_ = deviceId;
    putText("device_no", deviceId);
    syncLoggingContext();
}

void SessionManager::setDeviceType(const QString& deviceType) {
    deviceType_ = deviceType;
    putText("device_type", deviceType);
}

// Kept in memory only, as is the device serial number below, so both have to be set again in each
// run of the process.
void SessionManager::setSerialNumber(const QString& serialNumber) {
    serialNumber_ = serialNumber;
    syncLoggingContext();
}

void SessionManager::setDeviceSerialNumber(const QString& deviceSerialNumber) {
    deviceSerialNumber_ = deviceSerialNumber;
    syncLoggingContext();
}

void SessionManager::setPosDate(const QString& posDate) {
    // Cut before it is stored, so memory and preferences hold the same bare date.
    posDate_ = datePart(posDate);
    putText("posDate", posDate_);
}

void SessionManager::removePosDate() {
    posDate_.clear();
    preferences().removeKey("posDate");
}

void SessionManager::setBatchId(const QString& batchId) {
    batchId_ = batchId;
    putText("batchId", batchId);
}

void SessionManager::removeBatchId() {
    batchId_.clear();
    preferences().removeKey("batchId");
}

void SessionManager::setTavoroUsername(const QString& userName) { putText("tavoro_user_name", userName); }

void SessionManager::setTavoroFirstName(const QString& firstName) {
    tavoroFirstName_ = firstName;
    putText("tavoro_first_name", firstName);
}

void SessionManager::setTavoroLastName(const QString& lastName) {
    tavoroLastName_ = lastName;
    putText("tavoro_last_name", lastName);
}

void SessionManager::setTavoroTerminalID(const QString& terminalId) {
    tavoroTerminalID_ = terminalId;
    putText("tavoroTerminalID", terminalId);
}

void SessionManager::setTavoroAccountNumber(const QString& accountNumber) {
    tavoroAccountNumber_ = accountNumber;
    putText("tavoro_account_number", accountNumber);
}

// Signs out the employee only: the chain, store, token and client credentials stay, so the
// terminal remains bound to its store. The login status in the local database, which SessionCubit
// asks for, is not changed here.
void SessionManager::employeeLogout() {
    preferences().removeKey("user_id");
    userId_.reset();
    preferences().removeKey("user_name");
    userName_.reset();
    syncLoggingContext();
}

// Writes empty texts and keeps the keys; counterName() reads that as no counter.
void SessionManager::clearCounter() {
    putText("counterID", QString());
    putText("counterName", QString());
}

void SessionManager::endSession() {
    // The hook may be unset; the sign-out then goes on without telling anyone.
    if (sessionEnded_) sessionEnded_();
}

// Signs the terminal out of its store and leaves the local tables alone except for the counters.
// Fields and stored keys are cleared before the first suspension, so nobody sees a half-cleared
// session while the counters are being deleted.
QCoro::Task<void> SessionManager::masterLogout() {
    forgetSignIn();
    clearCounter();
    const QStringList& secretKeys = SessionSecretStore::keys();
    for (const QString& k : masterLogoutKeys()) {
        // Each key is removed from the store that holds it; the secret store's own key list
        // decides which one that is.
        if (secretKeys.contains(k)) {
            secrets().remove(k);
        } else {
            preferences().removeKey(k);
        }
    }
    syncLoggingContext();
    // Called before the counter deletion is awaited, so a slow or failing database does not delay
    // the end of the session.
    endSession();
    // The counters are local data of the session: a failure to delete them
    // is logged and the sign-out still completes.
    try {
        const auto deleteCounters = zt_core::CoreDependencyInjection::inject<DeleteCounterUseCase>();
        auto deleting = deleteCounters->call();
        co_await std::move(deleting);
    } catch (const std::exception& e) {
        zt_logging::LogEngine::instance().error(QStringLiteral("The counter rows could not be deleted at sign-out"),
                                                kSessionTag, zt_logging::LogContext::object(), QString::fromUtf8(e.what()));
    }
    // Until this point the device fields and the industry were still set, also for the hook. A
    // standard exception from the deletion does not skip this step.
    reset();
}

// Releases the device from its store. The database wipe goes first because it may fail: in that
// case the stores, the fields and the hook are untouched and the terminal stays signed in.
QCoro::Task<zt_core::GenericApiResponse> SessionManager::masterLogoutAndDeviceReset() {
    zt_core::GenericApiResponse response;
    try {
        const auto wipe = zt_core::CoreDependencyInjection::inject<DeleteLocalDatabase>();
        auto wiping = wipe->deleteLocalDatabase();
        zt_core::Resource<zt_core::GenericApiResponse> result = co_await std::move(wiping);
        if (auto* error = std::get_if<zt_core::Error<zt_core::GenericApiResponse>>(&result)) {
            response.status = false;
            response.message = error->message;
            co_return response;
        }
        response = std::get<zt_core::Result<zt_core::GenericApiResponse>>(result).data;
        // The wipe can fail in two ways, as an Error or as a Result whose status is false; both
        // have to stop here.
        if (!response.status) co_return response;
        // Unlike masterLogout, this empties both stores entirely, including keys that are not on
        // its list.
        preferences().clear();
        secrets().clear();
        forgetSignIn();
        deviceId_.reset();
        syncLoggingContext();
        endSession();
        // Catches its own standard exceptions, so a failed clear of the inspector leaves the
        // successful response as it is.
        auto forgetting = clearNetworkInspector();
        co_await std::move(forgetting);
    } catch (const std::exception& e) {
        // Starts from a fresh response, so nothing already filled in from the wipe is left next to
        // the failure.
        response = zt_core::GenericApiResponse();
        response.status = false;
        response.message = QStringLiteral("Failed to clear local database: ") + QString::fromUtf8(e.what());
    }
    co_return response;
}

// The inspector's captured calls carry the old store's customers in their
// bodies: the reset empties them through the inspector's own store, whose
// worker runs its statements in order, so a capture already asked for cannot
// write an old row back after the clear. The file stays open: recording goes
// on for the next store. A failure is logged; the device is released anyway.
QCoro::Task<void> SessionManager::clearNetworkInspector() {
    auto& inspector = zt_core::NetworkInspector::instance();
    // Holding the shared pointer keeps the storage alive across the await; without a storage there
    // is nothing to clear.
    const std::shared_ptr<zt_core::NetworkInspectorStorage> storage = inspector.storage();
    if (!storage) co_return;
    try {
        auto clearing = storage->clear();
        co_await std::move(clearing);
        // Set only after the clear succeeded; if it throws, the count is left unchanged.
        inspector.setCallCount(0);
    } catch (const std::exception& e) {
        zt_logging::LogEngine::instance().error(QStringLiteral("The network inspector's calls could not be deleted at the device reset"),
                                                kSessionTag, zt_logging::LogContext::object(), QString::fromUtf8(e.what()));
    }
}

// Publishes the session's identity to the log engine and has to be called after a change to one of
// these fields. With meta_ loaded its ids win: a stored store id of 7 and a loaded one of 9 are
// logged as 9.
void SessionManager::syncLoggingContext() {
    auto& engine = zt_logging::LogEngine::instance();
    const std::optional<zt_core::SessionMeta>& meta = meta_;
    engine.setGlobalContext("logged_user_id", contextValue(userId_));
    std::optional<QString> storeName = storeName_;
    // A loaded name replaces the stored one only if it is not empty, so a blank record does not
    // hide a known name; the device id below follows the same rule.
    if (meta && !meta->store.storeName.isEmpty()) storeName = meta->store.storeName;
    engine.setGlobalContext("store_name", contextValue(storeName));
    engine.setGlobalContext("store_id", meta ? contextValue(std::optional<qint64>(meta->store.storeId))
                                             : contextValue(storeID_));
    // The session has no stored chain name, so this is null until meta_ is loaded.
    engine.setGlobalContext("chain_name", meta ? contextValue(std::optional<QString>(meta->chain.companyName))
                                               : zt_logging::LogContext(nullptr));
    engine.setGlobalContext("chain_id", meta ? contextValue(std::optional<qint64>(meta->chain.chainId))
                                             : contextValue(chainID_));
    std::optional<QString> deviceId = deviceId_;
    if (meta && !meta->device.deviceId.isEmpty()) deviceId = meta->device.deviceId;
    engine.setGlobalContext("device_id", contextValue(deviceId));
}

// The developer console only: never the token or the client secret.
void SessionManager::printSession() const {
    const QString name = QStringLiteral("Session");
    zt_core::DevLog::write("Chain ID: " + orNull(chainID_), name);
    zt_core::DevLog::write("Store ID: " + orNull(storeID_), name);
    zt_core::DevLog::write("User ID: " + orNull(userId_), name);
    zt_core::DevLog::write("Client ID: " + orNull(clientInfo_ ? std::optional<QString>(clientInfo_->client_id)
                                                              : std::optional<QString>()),
                           name);
    // An absent serial number prints as an empty text, not as "null" like the ids above.
    zt_core::DevLog::write("Serial Number: " + serialNumber_.value_or(QString()), name);
    zt_core::DevLog::write("Device Serial Number: " + deviceSerialNumber_.value_or(QString()), name);
    zt_core::DevLog::write("Industry Type: " + zt_core::industryTypeCode(industry_.industryType), name);
    zt_core::DevLog::write("Industry SubType: " + zt_core::industrySubTypeCode(industry_.industrySubType), name);
}

}  // namespace zt_auth
