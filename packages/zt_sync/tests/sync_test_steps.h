#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "zt_core/config/app_config.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/service_locator/service_locator.h"
#include "zt_logging/console/developer_console.h"
#include "zt_sync/download/catalogue_sync_steps.h"
#include "zt_sync/download/sync_runners.h"
#include "zt_sync/download/store_sync_steps.h"
#include "zt_sync/download/sync_steps.h"
#include "zt_testing/test_support.h"

namespace zt_sync::testing {

// What every test step does when run: the step itself is handed over so the
// body can report pages.
using StepBody = std::function<QCoro::Task<void>(SyncUseCase&)>;

// A stand-in for a step whose download is not the subject: it keeps the
// step's name, group and gate and runs the body it is given (none: succeed).
template <typename Step>
class FakeStep : public Step {
    // A written step takes its repository, session and perhaps another
    // collaborator or two; the stand-in has none.
    static constexpr bool kWritten = std::is_constructible_v<Step, std::nullptr_t, std::nullptr_t>;
    static constexpr bool kWrittenWithThree =
        std::is_constructible_v<Step, std::nullptr_t, std::nullptr_t, std::nullptr_t>;
    static constexpr bool kWrittenWithFour =
        std::is_constructible_v<Step, std::nullptr_t, std::nullptr_t, std::nullptr_t, std::nullptr_t>;

public:
    explicit FakeStep(StepBody body = {})
        requires(!kWritten && !kWrittenWithThree && !kWrittenWithFour)
        : body_(std::move(body)) {}
    explicit FakeStep(StepBody body = {})
        requires(kWritten)
        : Step(nullptr, nullptr), body_(std::move(body)) {}
    explicit FakeStep(StepBody body = {})
        requires(kWrittenWithThree)
        : Step(nullptr, nullptr, nullptr), body_(std::move(body)) {}
    explicit FakeStep(StepBody body = {})
        requires(kWrittenWithFour)
        : Step(nullptr, nullptr, nullptr, nullptr), body_(std::move(body)) {}
    QCoro::Task<void> call() override {
        if (body_) {
            auto run = body_(*this);
            co_await std::move(run);
        }
    }

private:
    StepBody body_;
};

template <>
class FakeStep<SyncSOSetting> : public SyncSOSetting {
public:
    explicit FakeStep(StepBody body = {}) : SyncSOSetting(nullptr, nullptr, nullptr), body_(std::move(body)) {}
    QCoro::Task<void> call() override {
        if (body_) {
            auto run = body_(*this);
            co_await std::move(run);
        }
    }

private:
    StepBody body_;
};

template <typename... Steps>
struct StepTypes {};

using AllSyncSteps = StepTypes<
    SyncSetting, SyncEmployee, SyncEmployeePermission, SyncEmployeeRole, SyncCounterUseCase, SyncChain, SyncStores,
    SyncStore, SyncDevice, SyncDepartment, SyncCategory, SyncBrand, SyncProduct, SyncBatchVariant, SyncBundle,
    SyncTaxesAndCharges, SyncCustomAttributes, SyncChannel, SyncChannelPrice, SyncHsnCode, SyncHSNTaxSlab,
    SyncModifiers, SyncModifierGroups, SyncModifierGroupMap, SyncModifierProductMap, SyncDiscount, SyncCustomer,
    SyncPaymentInformation, SyncAccountInformation, SyncPaymentConfig, SyncMeasurementUnit, SyncLanguages,
    SyncGlobalRemarks, SyncVendors, SyncSOSetting, SyncGlobalTypeInformation, SyncDaysInfo, SyncShiftDetails,
    SyncGiftVoucher, SyncState, SyncReceiptSetting, SyncWarehouse, SyncPrinter, SyncPrinterConfiguration,
    SyncMappedPaymentTerminals, SyncLastOrder, SyncTableData, SyncProductWithImage, SyncProductImage>;

// Every step registered as a fake factory whose body is `bodyFor(type name)`.
template <typename... Steps>
void registerFakeSteps(zt_core::ServiceLocator& locator, StepTypes<Steps...>,
                       std::function<StepBody(const QString&)> bodyFor) {
    (locator.registerFactory<Steps>([bodyFor] {
         auto step = std::make_shared<FakeStep<Steps>>();
         return std::static_pointer_cast<Steps>(std::make_shared<FakeStep<Steps>>(bodyFor(step->typeName())));
     }),
     ...);
}

// A locator holding a fresh preference store and the configuration of an
// application, as the plan reads them.
class SyncLocatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        zt_core::SharedPrefImpl::initSync(folder.file("preferences.json"));
        preferences = std::make_shared<zt_core::SharedPrefImpl>();
        preferences->clear();
        locator.registerSingleton<zt_core::AppPreference>(preferences);
        useApp("rodi");
    }
    void TearDown() override {
        zt_logging::setDeveloperLogSink({});
        zt_core::SharedPrefImpl::close();
    }

    void useApp(const QString& appName, const QString& flavor = {}) {
        zt_core::AppConfig config;
        config.appInfo.appName = appName;
        config.appInfo.flavor = flavor.isEmpty() ? appName.toLower() : flavor;
        locator.registerSingleton<zt_core::AppConfig>(std::make_shared<zt_core::AppConfig>(config));
    }

    zt_testing::TempFolder folder;
    std::shared_ptr<zt_core::SharedPrefImpl> preferences;
    zt_core::ServiceLocator locator;
};

// Each event as one line: "43.3 Brand", "page 33.3 Syncing Product (1/3) of 25.0 Product", "error ...", and
// "run <step>" when a step's download begins, so the order of records and runs shows.
class RunnerLog {
public:
    std::shared_ptr<QStringList> lines = std::make_shared<QStringList>();
    bool done = false;

    SyncSubscription listen(SyncStream stream) {
        auto out = lines;
        return stream.listen(
            [out](const SyncEvent& e) {
                if (e.error) {
                    *out << "error " + *e.error;
                    return;
                }
                const SyncInformation& i = *e.information;
                QString line = i.isSubProgress ? QStringLiteral("page ") : QString();
                line += QString::number(i.progress, 'f', 1) + ' ' + i.message;
                if (i.overallProgress) line += " of " + QString::number(*i.overallProgress, 'f', 1);
                if (i.stepName) line += ' ' + *i.stepName;
                *out << line;
            },
            [this] { done = true; });
    }
};

inline QStringList typeNamesOf(const std::vector<std::shared_ptr<SyncUseCase>>& steps) {
    QStringList names;
    for (const auto& s : steps) names << s->typeName();
    return names;
}

}  // namespace zt_sync::testing
