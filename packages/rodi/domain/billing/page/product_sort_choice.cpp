/*
 * Keeps a working copy of the product sort order and the hide-zero-stock flag between the
 * preferences and the sort page. The constructor loads both values, the page edits them in memory,
 * and only apply() writes them back. Without preferences it still works, starting from defaults
 * and storing nothing.
 */
#include "rodi/domain/billing/page/product_sort_choice.h"

#include "zt_core/preference/app_preference.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

namespace {

const QString kSortValueKey = QStringLiteral("sortValue");
const QString kHideZeroStockKey = QStringLiteral("hideZeroStockProducts");

// Asks whether preferences are registered before injecting them, so a missing registration gives
// null, which the constructor and apply() both test for.
std::shared_ptr<zt_core::AppPreference> registeredPrefs() {
    if (!zt_core::CoreDependencyInjection::isRegistered<zt_core::AppPreference>()) return nullptr;
    return zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
}

}  // namespace

ProductSortChoice::ProductSortChoice(std::shared_ptr<zt_core::AppPreference> prefs)
    : prefs_(prefs ? std::move(prefs) : registeredPrefs()) {
    // A missing value reads as 0 and goes through the same conversion as a stored one.
    const qint64 stored = prefs_ ? prefs_->getInt(kSortValueKey).value_or(0) : 0;
    selection_.select(zt_core::billingProductFilterFromSortValue(stored));
    hideZeroStock_ = prefs_ && prefs_->getBool(kHideZeroStockKey);
}

bool ProductSortChoice::showsStockSection() {
    return zt_core::SettingHelper::isShowZeroQuantityProducts();
}

void ProductSortChoice::clear() {
    selection_.remove();
    hideZeroStock_ = false;
}

// After clear() this stores creationDate and false, so a reset reaches the preferences only
// through here.
zt_core::BillingProductFilter ProductSortChoice::apply() {
    const zt_core::BillingProductFilter chosen =
        selection_.state().selected.value_or(zt_core::BillingProductFilter::creationDate);
    if (prefs_) {
        prefs_->putInt(kSortValueKey, zt_core::sortValueOf(chosen));
        prefs_->putBool(kHideZeroStockKey, hideZeroStock_);
    }
    return chosen;
}

}  // namespace rodi
