/*
 * Checks the table of use case registrations and what a locator can do once the module has filled
 * it. The tests rely on registration being separate from building: provide() runs on an empty
 * locator, and a missing dependency shows up at lookup. Each test makes its own locator, so no
 * registration passes from one test to the next.
 */
#include <gtest/gtest.h>

#include "zt_auth/config/auth_use_case_module.h"
#include "zt_auth/domain/sign_in_use_cases.h"
#include "zt_auth/staff/staff_use_cases.h"
#include "zt_core/locale/language_prefs.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/service_locator/service_locator.h"
#include "zt_sync/download/sync_runners.h"
#include "zt_sync/download/store_sync_steps.h"
#include "zt_sync/download/catalogue_sync_steps.h"
#include "zt_sync/download/sync_steps.h"
#include "zt_sync/download/sync_table_data.h"
#include "zt_testing/test_support.h"

using namespace zt_auth;

// Pins the size of the list and some of its places, so a row added, dropped or moved shows up
// here. Indexes count from 0: list[29] is the thirtieth row.
TEST(AuthUseCaseModule, TheListHoldsTheSixtyNineRegistrationsInOrder) {
    const auto& list = authUseCaseRegistrations();
    ASSERT_EQ(list.size(), 69u);
    EXPECT_STREQ(list.front().className, "LoginUseCase");
    EXPECT_STREQ(list[29].className, "LanguagePrefs");
    EXPECT_EQ(list[29].kind, AuthUseCaseRegistration::Kind::lazySingleton);
    EXPECT_STREQ(list[58].builtFrom, "OrderRepository, OrderDao");
    EXPECT_STREQ(list.back().className, "SyncChannelPrice");
    int lazy = 0;
    // Each comparison adds 0 or 1. A total of 1, with row 29 already checked, means LanguagePrefs
    // is the only lazy singleton.
    for (const auto& r : list) lazy += r.kind == AuthUseCaseRegistration::Kind::lazySingleton;
    EXPECT_EQ(lazy, 1);
}

TEST(AuthUseCaseModule, RegisteringLooksNothingUpAndEveryRowAsksForItsRepositoryAtLookup) {
    zt_core::ServiceLocator locator;
    // The module is a temporary that ends with this statement, so the lookups below work from the
    // locator alone.
    zt_testing::await(AuthUseCaseModule(locator).provide());  // no preference store registered yet
    // The merchant sign-in and staff rows are written: each lookup asks for its repository.
    const std::vector<std::function<void()>> written{
        [&locator] { locator.get<GenerateAccessTokenUseCase>(); }, [&locator] { locator.get<MerchantInfoUseCase>(); },
        [&locator] { locator.get<ShiftUseCase>(); },          [&locator] { locator.get<GetLoggedInUserUseCase>(); },
        [&locator] { locator.get<DeleteCounterUseCase>(); },  [&locator] { locator.get<ResetDeviceUseCase>(); },
        [&locator] { locator.get<EmployeeLoginUseCase>(); },  [&locator] { locator.get<EmployeeLogoutUseCase>(); },
        [&locator] { locator.get<GetUsersUseCase>(); },      [&locator] { locator.get<DeleteLocalDatabase>(); },
        [&locator] { locator.get<GetSessionMeta>(); },
    };
    // No repository is registered, so building each use case has to fail at this point and not in
    // provide() above.
    for (const auto& lookUp : written) EXPECT_THROW(lookUp(), zt_core::DependencyNotRegistered);
}

TEST(AuthUseCaseModule, LanguagePrefsIsOneObjectOverThePreferenceStore) {
    zt_testing::TempFolder folder;
    zt_core::SharedPrefImpl::initSync(folder.file("p.json"));
    zt_core::ServiceLocator locator;
    zt_testing::await(AuthUseCaseModule(locator).provide());
    // The preference store comes after the module's rows, which works because LanguagePrefs is not
    // built before its first lookup.
    locator.registerSingleton<zt_core::AppPreference>(std::make_shared<zt_core::SharedPrefImpl>());
    const auto first = locator.get<zt_core::LanguagePrefs>();
    // Comparing the shared pointers compares addresses, so this proves one shared object and not
    // just equal contents.
    EXPECT_EQ(first, locator.get<zt_core::LanguagePrefs>());
    first->setSelectedCode("hi");
    EXPECT_EQ(locator.get<zt_core::LanguagePrefs>()->getSelectedCode(), QString("hi"));
    // Closes the preference file before the temporary folder goes out of scope.
    zt_core::SharedPrefImpl::close();
}

TEST(AuthUseCaseModule, TheDownloadRowsRegisterTheRunnersAndEveryStep) {
    zt_core::ServiceLocator locator;
    zt_testing::await(AuthUseCaseModule(locator).provide());
    // The two runners can be built with no repository registered, unlike the steps below, which
    // fail at their lookup.
    EXPECT_NE(locator.get<zt_sync::InitialSync>(), nullptr);
    EXPECT_NE(locator.get<zt_sync::ManualSync>(), nullptr);
    // Every step is written: its lookup asks for its repository.
    for (const auto& lookUp : std::vector<std::function<void()>>{
             [&locator] { locator.get<zt_sync::SyncSOSetting>(); }, [&locator] { locator.get<zt_sync::SyncLastOrder>(); },
             [&locator] { locator.get<zt_sync::SyncLanguages>(); }, [&locator] { locator.get<zt_sync::SyncDevice>(); },
             [&locator] { locator.get<zt_sync::SyncBrand>(); }, [&locator] { locator.get<zt_sync::SyncProduct>(); },
             [&locator] { locator.get<zt_sync::SyncTableData>(); }})
        EXPECT_THROW(lookUp(), zt_core::DependencyNotRegistered);
}
