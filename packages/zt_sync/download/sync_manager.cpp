/*
 * Turns the app configuration, the store's industry and the stored settings into an ordered list
 * of step objects, without running them. The lists are first put together as function pointers;
 * the locator then resolves each one, and the filter asks the resulting objects whether they are
 * gated. Gates read the preferences while the list is built, so the settings step must have
 * finished before the post-settings list is requested if its new values are to count.
 */
#include "zt_sync/download/sync_manager.h"

#include <stdexcept>

#include "zt_core/config/app_config.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/service_locator.h"
#include "zt_logging/console/developer_console.h"
#include "zt_sync/download/catalogue_sync_steps.h"
#include "zt_sync/download/store_sync_steps.h"
#include "zt_sync/download/sync_steps.h"

namespace zt_sync {

namespace {

using StepMaker = std::shared_ptr<SyncUseCase> (*)(zt_core::ServiceLocator&);

// One instantiation per step type gives functions of the same signature, so steps of different
// classes fit in one list.
template <typename Step>
std::shared_ptr<SyncUseCase> stepOf(zt_core::ServiceLocator& locator) {
    return locator.get<Step>();
}

const std::vector<StepMaker>& baseList() {
    // Built once and shared between calls, which works because it holds only function pointers, no
    // locator and no step.
    static const std::vector<StepMaker> list{
        stepOf<SyncEmployee>, stepOf<SyncEmployeePermission>, stepOf<SyncEmployeeRole>, stepOf<SyncCounterUseCase>,
        stepOf<SyncChain>,    stepOf<SyncStores>,             stepOf<SyncDevice>,       stepOf<SyncCategory>,
        stepOf<SyncBrand>,    stepOf<SyncLastOrder>,          stepOf<SyncChannel>,      stepOf<SyncChannelPrice>,
    };
    return list;
}

// The point-of-sale list; the sibling product's leaves out the printer
// routing rules, the bundles and the sales-order configurations.
std::vector<StepMaker> pointOfSaleList(bool sibling) {
    std::vector<StepMaker> list{stepOf<SyncEmployee>, stepOf<SyncEmployeePermission>, stepOf<SyncEmployeeRole>,
                                stepOf<SyncPrinter>};
    if (!sibling) list.push_back(stepOf<SyncPrinterConfiguration>);
    list.insert(list.end(), {stepOf<SyncProduct>, stepOf<SyncBatchVariant>, stepOf<SyncCustomer>});
    if (!sibling) list.push_back(stepOf<SyncBundle>);
    list.insert(list.end(),
                {stepOf<SyncPaymentInformation>, stepOf<SyncTaxesAndCharges>, stepOf<SyncAccountInformation>,
                 stepOf<SyncGlobalTypeInformation>, stepOf<SyncLanguages>, stepOf<SyncMeasurementUnit>,
                 stepOf<SyncDaysInfo>, stepOf<SyncShiftDetails>, stepOf<SyncGiftVoucher>, stepOf<SyncState>,
                 stepOf<SyncDiscount>, stepOf<SyncGlobalRemarks>, stepOf<SyncReceiptSetting>, stepOf<SyncWarehouse>,
                 stepOf<SyncVendors>, stepOf<SyncPaymentConfig>, stepOf<SyncCustomAttributes>,
                 stepOf<SyncMappedPaymentTerminals>, stepOf<SyncHsnCode>, stepOf<SyncHSNTaxSlab>});
    if (!sibling) list.push_back(stepOf<SyncSOSetting>);
    return list;
}

std::vector<StepMaker> commonList(const zt_core::AppConfig& config) {
    const QString& app = config.appInfo.appName;
    std::vector<StepMaker> list = baseList();
    auto append = [&list](const std::vector<StepMaker>& more) { list.insert(list.end(), more.begin(), more.end()); };
    if (app == QLatin1String("rodi") || app == QLatin1String("kds") || app == QLatin1String("kiosk")) {
        append(pointOfSaleList(false));
    } else if (app.toLower() == QLatin1String("tavoro")) {
        append(pointOfSaleList(true));
    }
    // Tested apart from the application name, so both can apply: rodi in the network flavor gets
    // the point-of-sale list twice and, with the base list's entry, SyncEmployee three times.
    if (config.appInfo.flavor == QLatin1String("network")) append(pointOfSaleList(false));
    if (app == QLatin1String("ticket_scan") || app == QLatin1String("self_checkout")) list.push_back(stepOf<SyncDepartment>);
    list.push_back(stepOf<SyncStore>);
    return list;
}

std::vector<StepMaker> industryList(const zt_core::Industry& industry) {
    // Any other industry adds no steps; food adds four, and the sub-type below a fifth.
    if (industry.industryType != zt_core::IndustryType::food) return {};
    std::vector<StepMaker> list{stepOf<SyncModifiers>, stepOf<SyncModifierGroups>, stepOf<SyncModifierGroupMap>,
                                stepOf<SyncModifierProductMap>};
    if (industry.industrySubType == zt_core::IndustrySubType::dedododi) list.push_back(stepOf<SyncTableData>);
    return list;
}

}  // namespace

SyncSteps SyncSettingHelper::filterBySettings(const SyncSteps& steps) const {
    SyncSteps kept;
    for (const auto& step : steps) {
        if (!step->requiresSetting()) {
            kept.push_back(step);
            continue;
        }
        // The throw loses the whole list, the steps already kept included, so a gated step must
        // name its setting even if that setting is off.
        const std::optional<QString> name = step->settingName();
        if (!name) {
            throw std::logic_error(step->typeName().toStdString() + " requires setting but settingName is missing");
        }
        if (checkForRequiredSetting(*name)) kept.push_back(step);
    }
    return kept;
}

bool SyncSettingHelper::checkForRequiredSetting(const QString& name) const {
    const std::optional<zt_core::PrefValue> value = preferences_->getDynamic(name);
    // Logged so that a missing setting can be told from one stored as off; both drop the step.
    if (!value) {
        zt_logging::developerLog({.message = QStringLiteral("Setting %1 is null").arg(name),
                                  .name = QStringLiteral("SyncSettingHelper")});
        return false;
    }
    // get_if gives null for a type the value does not hold, so the tests fall through in turn: the
    // integer 2 is off, "TRUE" is on, "yes" is off.
    if (const bool* b = std::get_if<bool>(&*value)) return *b;
    if (const qint64* i = std::get_if<qint64>(&*value)) return *i == 1;
    if (const QString* s = std::get_if<QString>(&*value)) {
        const QString lower = s->toLower();
        return lower == QLatin1String("true") || lower == QLatin1String("1");
    }
    return false;
}

SyncSteps SyncManager::getBootstrapSyncUseCases() const {
    return {stepOf<SyncSetting>(locator_)};
}

SyncSteps SyncManager::getPostSettingsSyncUseCases(const zt_core::Industry& industry) const {
    const auto config = locator_.get<zt_core::AppConfig>();
    std::vector<StepMaker> makers = commonList(*config);
    const std::vector<StepMaker> industrySteps = industryList(industry);
    makers.insert(makers.end(), industrySteps.begin(), industrySteps.end());
    SyncSteps steps;
    steps.reserve(makers.size());
    // Steps the filter will drop are made as well, so each type in the chosen lists has to be
    // obtainable from the locator.
    for (StepMaker make : makers) steps.push_back(make(locator_));
    return SyncSettingHelper(locator_.get<zt_core::AppPreference>()).filterBySettings(steps);
}

// Both parts are built before either runs, so the gates see the settings from before this list's
// own settings step; InitialSync requests the parts separately to use the new ones.
SyncSteps SyncManager::getSyncUseCases(const zt_core::Industry& industry) const {
    SyncSteps steps = getBootstrapSyncUseCases();
    const SyncSteps rest = getPostSettingsSyncUseCases(industry);
    steps.insert(steps.end(), rest.begin(), rest.end());
    return steps;
}

}  // namespace zt_sync
