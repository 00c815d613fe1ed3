/*
 * Gathers the values an API tester window starts with and carries them across as JSON. The sending
 * side builds the seed from the registered services, the preferences, the session and the system,
 * then serialises it; the receiving side rebuilds it with type checks. Both directions spell the
 * same key names by hand, so a renamed or added field has to change in both, or the reader
 * silently falls back to its default.
 */
#include "rodi/domain/secondary/api_tester_seed.h"

#include <stdexcept>

#include <QCoreApplication>
#include <QSysInfo>

#include "zt_auth/session/session_manager.h"
#include "zt_core/config/app_config.h"
#include "zt_core/json/map_parse.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

namespace {

QString seedText(const zt_core::Json& object, const char* key, const QString& fallback = {}) {
    return zt_core::MapParse::optionalString(object, key).value_or(fallback);
}

// A preference as text, whatever type it was stored with; "" when absent.
QString preferenceText(zt_core::AppPreference& prefs, const QString& key) {
    // A stored value of another type may make the text read throw. That is swallowed here so that
    // the integer read below gets its turn; an absent key has already returned by then.
    try {
        if (!prefs.containKey(key)) return {};
        if (const auto text = prefs.getString(key)) return *text;
    } catch (const std::exception&) {
    }
    // Renders a stored integer such as 42 as "42". A failure here is swallowed as well and ends in
    // the empty text.
    try {
        if (const auto number = prefs.getInt(key)) return QString::number(*number);
    } catch (const std::exception&) {
    }
    return {};
}

}  // namespace

ApiTesterSeed ApiTesterSeed::fromEnvironment() {
    ApiTesterSeed seed;
    auto& locator = zt_core::CoreDependencyInjection::locator();
    // Each service is looked up only when it is registered; otherwise the fields it would fill
    // keep their defaults. The history is not gathered here and stays an empty list.
    if (locator.isRegistered<zt_core::AppConfig>()) {
        seed.baseUrl = zt_core::CoreDependencyInjection::inject<zt_core::AppConfig>()->baseUrl;
    }
    if (locator.isRegistered<zt_core::AppPreference>()) {
        auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
        seed.storeId = preferenceText(*prefs, QStringLiteral("store_id"));
        seed.chainId = preferenceText(*prefs, QStringLiteral("chain_id"));
        seed.token = preferenceText(*prefs, QStringLiteral("token"));
        const QString device = preferenceText(*prefs, QStringLiteral("device_no"));
        // An empty preference must not overwrite the default device id.
        if (!device.isEmpty()) seed.deviceId = device;
        // The number is read through its text form, so it may be stored as either type. "12" gives
        // 12, while "" or "abc" leaves `ok` false and the default region 1 in place.
        bool ok = false;
        const qint64 region = preferenceText(*prefs, QStringLiteral("region_id")).toLongLong(&ok);
        if (ok) seed.regionId = region;
        seed.counterId = preferenceText(*prefs, QStringLiteral("counterID"));
        seed.batchId = preferenceText(*prefs, QStringLiteral("batchId"));
    }
    // The session holds the token as the sign-in stored it (the preference
    // may hold it sealed).
    if (const auto& token = zt_auth::SessionManager::instance().token(); token && !token->isEmpty()) seed.token = *token;
    // Qt returns an empty id where the system offers none, and the serial number is then empty.
    seed.serialNumber = QSysInfo::machineUniqueId().isEmpty() ? QString() : QString::fromLatin1(QSysInfo::machineUniqueId());
    seed.apkName = QCoreApplication::applicationName();
    seed.apkVersion = QCoreApplication::applicationVersion();
    seed.modelNumber = QSysInfo::prettyProductName();
    seed.manufacturer = QSysInfo::kernelType();
    return seed;
}

zt_core::Json ApiTesterSeed::toJson() const {
    // The result contains the token in plain text, so it needs the same care as the seed itself.
    // The region goes out as a number, since the reader rejects one written as text.
    return {{"baseUrl", baseUrl.toStdString()},       {"storeId", storeId.toStdString()},
            {"chainId", chainId.toStdString()},       {"token", token.toStdString()},
            {"serialNumber", serialNumber.toStdString()}, {"apkName", apkName.toStdString()},
            {"apkVersion", apkVersion.toStdString()}, {"modelNumber", modelNumber.toStdString()},
            {"manufacturer", manufacturer.toStdString()}, {"deviceId", deviceId.toStdString()},
            {"regionId", regionId},                   {"counterId", counterId.toStdString()},
            {"batchId", batchId.toStdString()},       {"history", history}};
}

ApiTesterSeed ApiTesterSeed::fromJson(const zt_core::Json& object) {
    if (!object.is_object()) throw std::invalid_argument("the seed is not an object");
    ApiTesterSeed seed;
    seed.baseUrl = seedText(object, "baseUrl");
    seed.storeId = seedText(object, "storeId");
    seed.chainId = seedText(object, "chainId");
    seed.token = seedText(object, "token");
    seed.serialNumber = seedText(object, "serialNumber");
    seed.apkName = seedText(object, "apkName");
    seed.apkVersion = seedText(object, "apkVersion");
    seed.modelNumber = seedText(object, "modelNumber");
    seed.manufacturer = seedText(object, "manufacturer");
    seed.deviceId = seedText(object, "deviceId", QStringLiteral("1234"));
    // Missing and null are treated alike and keep the default. A fraction or a quoted number
    // throws, so 7 is accepted but 7.5 and "7" are not.
    if (const auto region = object.find("regionId"); region != object.end() && !region->is_null()) {
        if (!region->is_number_integer()) throw std::invalid_argument("\"regionId\" is not an integer");
        seed.regionId = region->get<qint64>();
    }
    seed.counterId = seedText(object, "counterId");
    seed.batchId = seedText(object, "batchId");
    // Only the outer list is checked; its elements are passed on as they come.
    if (const auto history = object.find("history"); history != object.end() && !history->is_null()) {
        if (!history->is_array()) throw std::invalid_argument("\"history\" is not a list");
        seed.history = *history;
    }
    return seed;
}

}  // namespace rodi
