/*
 * Reads the store settings through a few small helpers that turn an integer or text preference
 * into a flag, a counter or a text with a default. The flag readers and the key lists are expanded
 * from the macros in the header, so the two cannot drift apart.
 */
#include "zt_core/preference/setting_helper.h"

#include <QStringList>

#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/preference/app_preference.h"

namespace zt_core {

namespace {

// Looked up for each access and not kept, so a store registered later is picked up by the next
// read.
std::shared_ptr<AppPreference> prefs() { return CoreDependencyInjection::inject<AppPreference>(); }

// A value stored with another kind reads as absent (the store logs it), so
// the reader's default stands.
qint64 integer(const QString& key, qint64 defaultValue) { return prefs()->getInt(key, defaultValue).value_or(defaultValue); }

// Any integer above 0 is on: 1 and 2 are, 0 and -1 are not. The default decides for a missing key.
bool isOn(const char* key, qint64 defaultValue) { return integer(QString::fromLatin1(key), defaultValue) > 0; }

qint64 counter(const char* key) { return integer(QString::fromLatin1(key), 0); }

QString text(const char* key, const QString& fallback) {
    return prefs()->getString(QString::fromLatin1(key), fallback).value_or(fallback);
}

}  // namespace

// Turns X(isKDSEnabled, "enableKDS") into a reader of "enableKDS". The default of 0 means a flag
// that was never stored is off.
#define ZT_DEFINE_FLAG(name, key) \
    bool SettingHelper::name() { return isOn(key, 0); }
ZT_STORE_FLAGS(ZT_DEFINE_FLAG)
#undef ZT_DEFINE_FLAG

bool SettingHelper::isEnableVariablePricing() { return isOn("enableVariablePricing", 1); }

// The default of 1 keeps a module on until a value of 0 or less is stored. The key is not compared
// with moduleKeys(), so an unknown one also reads as on.
bool SettingHelper::isModuleEnabled(const QString& moduleKey) {
    return integer(moduleKey, 1) > 0;
}

qint64 SettingHelper::getEnableVoucherValidationAtStore() { return counter("enableVoucherValidationAtStore"); }

qint64 SettingHelper::getLastOrderNumber() { return counter("lastOrderNumber"); }
qint64 SettingHelper::getLastNCOrderNumber() { return counter("lastNCOrderID"); }
qint64 SettingHelper::getLastInvoiceNumber() { return counter("lastInvoiceNumber"); }
qint64 SettingHelper::getLastRefundNumber() { return counter("lastRefundOrderID"); }
// A dash stands for an id that was never stored.
QString SettingHelper::getLastOrderID() { return text("lastOrderID", QStringLiteral("-")); }
QString SettingHelper::getLastInvoiceId() { return text("lastInvoiceID", QStringLiteral("-")); }

void SettingHelper::setLastOrderID(const QString& orderId) {
    if (orderId.isEmpty()) return;
    prefs()->putString(QStringLiteral("lastOrderID"), orderId);
}

QString SettingHelper::getLastMandatorySyncDate() { return text("lastMandatorySyncDate", QString()); }

void SettingHelper::setLastMandatorySyncDate(const QString& date) {
    prefs()->putString(QStringLiteral("lastMandatorySyncDate"), date);
}

QStringList SettingHelper::moduleKeys() {
// Every expansion ends in a comma, which a braced list accepts after its last element too.
#define ZT_MODULE_TEXT(key) QStringLiteral(#key),
    return {ZT_MODULE_KEYS(ZT_MODULE_TEXT)};
#undef ZT_MODULE_TEXT
}

QStringList SettingHelper::storeFlagKeys() {
#define ZT_FLAG_KEY(name, key) QStringLiteral(key),
    return {ZT_STORE_FLAGS(ZT_FLAG_KEY)};
#undef ZT_FLAG_KEY
}

}  // namespace zt_core
