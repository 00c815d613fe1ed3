/*
 * Collects the tester's starting values from the running till, or reads them from a JSON object,
 * and writes them back out as JSON. Reading from the till goes through singletons that live in its
 * process, while the JSON pair carries the same values to a reader that has none of them. The key
 * names are spelled out once for writing and once for reading, so a change to one side needs the
 * same change to the other. The reading helpers share one rule: a missing or null value takes a
 * default, and a value of the wrong type throws and ends the read.
 */
#include "zt_app_shell/src/api_tester/api_tester_seed.h"

#include <cmath>
#include <stdexcept>

#include "zt_app_shell/src/api_tester/api_tester_history_store.h"
#include "zt_app_shell/src/app_manager.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace zt_app_shell {

namespace {

// Does not return, so a caller may end on it without a value. Key regionId with kind "a number"
// reads: "regionId" is not a number.
[[noreturn]] void seedWrongType(const char* key, const char* kind) {
    throw std::invalid_argument(std::string("\"") + key + "\" is not " + kind);
}

// Only a missing or null key takes the fallback. An empty text counts as a value, so a "deviceId"
// of "" stays "" and does not become "1234".
QString seedTextOf(const zt_core::Json& object, const char* key, const QString& fallback = {}) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return fallback;
    if (!it->is_string()) seedWrongType(key, "a text");
    return QString::fromStdString(it->get<std::string>());
}

// A whole number, also when written with a fraction (cut towards zero).
std::optional<qint64> seedWholeOf(const zt_core::Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (it->is_number_integer()) return it->get<qint64>();
    if (it->is_number_float()) {
        const double value = it->get<double>();
        // Checked before the cast, because converting a double outside the range of qint64 is
        // undefined. The bound lies just under 2^53, up to which a double holds every whole number
        // exactly: 1e16 throws, -2.7 becomes -2.
        if (!std::isfinite(value) || std::abs(value) > 9.0e15) seedWrongType(key, "a whole number");
        return static_cast<qint64>(std::trunc(value));
    }
    seedWrongType(key, "a number");
}

// A preference as decimal text: the ids are stored as integers, an older
// build kept some as text.
QString seedIdText(const zt_core::AppPreference& prefs, const QString& key) {
    // The number is tried first: 42 gives "42", and a stored 0 gives "0", not an empty id. The
    // text is read only when there is no number, and with neither the id is empty.
    if (const auto number = prefs.getInt(key)) return QString::number(*number);
    return prefs.getString(key).value_or(QString());
}

}  // namespace

zt_core::Json ApiTesterHistoryEntry::toJson() const {
    zt_core::Json out = zt_core::Json::object();
    out["method"] = method.toStdString();
    out["endpoint"] = endpoint.toStdString();
    out["body"] = body.toStdString();
    // Written as an explicit null when there is no status, so the key is present in every entry.
    out["statusCode"] = statusCode ? zt_core::Json(*statusCode) : zt_core::Json(nullptr);
    // Qt writes a local time without an offset and reads such a text as local again, so fromJson
    // gets back the same clock time.
    out["timestamp"] = timestamp.toLocalTime().toString(Qt::ISODateWithMs).toStdString();
    return out;
}

ApiTesterHistoryEntry ApiTesterHistoryEntry::fromJson(const zt_core::Json& object) {
    if (!object.is_object()) throw std::invalid_argument("a history entry is not an object");
    ApiTesterHistoryEntry entry;
    entry.method = seedTextOf(object, "method", QStringLiteral("GET"));
    entry.endpoint = seedTextOf(object, "endpoint");
    entry.body = seedTextOf(object, "body");
    if (const auto status = seedWholeOf(object, "statusCode")) entry.statusCode = static_cast<int>(*status);
    // A missing time arrives here as "", which does not parse and ends at the epoch like a
    // malformed one. A text with an offset is converted to local time.
    const QDateTime time = QDateTime::fromString(seedTextOf(object, "timestamp"), Qt::ISODateWithMs);
    entry.timestamp = time.isValid() ? time.toLocalTime() : QDateTime::fromMSecsSinceEpoch(0).toLocalTime();
    return entry;
}

// A snapshot: what changes in the till afterwards does not reach the seed. The configuration and
// device come from AppManager::initialize, so call it after that.
ApiTesterSeed ApiTesterSeed::fromEnvironment() {
    ApiTesterSeed seed;
    const AppManager& manager = AppManager::instance();
    seed.baseUrl = manager.appConfig().baseUrl;
    const zt_core::DeviceInfo& device = manager.deviceInfo();
    seed.serialNumber = device.serialNumber;
    seed.apkName = device.appName;
    seed.apkVersion = device.appVersion;
    seed.modelNumber = device.modelNumber;
    seed.manufacturer = device.manufacturer;
    // Without registered preferences the members keep their defaults: deviceId "1234", regionId 1,
    // empty ids and an empty history.
    if (zt_core::CoreDependencyInjection::isRegistered<zt_core::AppPreference>()) {
        const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
        seed.storeId = seedIdText(*prefs, QStringLiteral("store_id"));
        seed.chainId = seedIdText(*prefs, QStringLiteral("chain_id"));
        seed.deviceId = prefs->getString(QStringLiteral("device_no")).value_or(QStringLiteral("1234"));
        seed.regionId = prefs->getInt(QStringLiteral("region_id")).value_or(1);
        seed.counterId = prefs->getString(QStringLiteral("counterID")).value_or(QString());
        seed.batchId = prefs->getString(QStringLiteral("batchId")).value_or(QString());
        seed.userId = prefs->getString(QStringLiteral("user_id")).value_or(QString());
        seed.history = PrefApiTesterHistoryStore(prefs).load();
    }
    // The preference "token" stays empty in this build: the session holds
    // the token the sign-in stored.
    seed.token = zt_auth::SessionManager::instance().token().value_or(QString());
    return seed;
}

zt_core::Json ApiTesterSeed::toJson() const {
    // The entries keep their order, so the first one of the history is first again after reading.
    zt_core::Json entries = zt_core::Json::array();
    for (const ApiTesterHistoryEntry& entry : history) entries.push_back(entry.toJson());
    zt_core::Json out = zt_core::Json::object();
    out["baseUrl"] = baseUrl.toStdString();
    out["storeId"] = storeId.toStdString();
    out["chainId"] = chainId.toStdString();
    out["token"] = token.toStdString();
    out["serialNumber"] = serialNumber.toStdString();
    out["apkName"] = apkName.toStdString();
    out["apkVersion"] = apkVersion.toStdString();
    out["modelNumber"] = modelNumber.toStdString();
    out["manufacturer"] = manufacturer.toStdString();
    out["deviceId"] = deviceId.toStdString();
    out["regionId"] = regionId;
    out["counterId"] = counterId.toStdString();
    out["batchId"] = batchId.toStdString();
    out["userId"] = userId.toStdString();
    out["history"] = std::move(entries);
    return out;
}

// Fills a local seed and hands it over only at the end, so a throw leaves the caller without a
// half-filled one.
ApiTesterSeed ApiTesterSeed::fromJson(const zt_core::Json& object) {
    if (!object.is_object()) throw std::invalid_argument("the seed is not an object");
    ApiTesterSeed seed;
    seed.baseUrl = seedTextOf(object, "baseUrl");
    seed.storeId = seedTextOf(object, "storeId");
    seed.chainId = seedTextOf(object, "chainId");
    seed.token = seedTextOf(object, "token");
    seed.serialNumber = seedTextOf(object, "serialNumber");
    seed.apkName = seedTextOf(object, "apkName");
    seed.apkVersion = seedTextOf(object, "apkVersion");
    seed.modelNumber = seedTextOf(object, "modelNumber");
    seed.manufacturer = seedTextOf(object, "manufacturer");
    seed.deviceId = seedTextOf(object, "deviceId", QStringLiteral("1234"));
    seed.regionId = seedWholeOf(object, "regionId").value_or(1);
    seed.counterId = seedTextOf(object, "counterId");
    seed.batchId = seedTextOf(object, "batchId");
    seed.userId = seedTextOf(object, "userId");
    if (const auto history = object.find("history"); history != object.end() && !history->is_null()) {
        if (!history->is_array()) seedWrongType("history", "a list");
        // One entry that cannot be read throws out of the loop and fails the seed with it; entries
        // are not skipped.
        for (const zt_core::Json& item : *history) seed.history.push_back(ApiTesterHistoryEntry::fromJson(item));
    }
    return seed;
}

}  // namespace zt_app_shell
