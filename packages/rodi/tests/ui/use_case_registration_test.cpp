// The application's use-case list as the start-up provides it, over the
// lower layers' modules of a signed-in terminal.

#include <set>
#include <string>

#include "rodi/domain/config/rodi_use_case_module.h"
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "rodi/domain/socket_engine_executor/handlers/dedo_dodi_event_handlers.h"
#include "rodi/domain/socket_engine_executor/services/dedo_dodi_socket_sync_service.h"
#include "sign_in_road_fixture.h"
#include "socket_engine_fixture.h"
#include "zt_data_source/repository/dedo_dodi_order_repository.h"
#include "zt_data_source/repository/socket_repositories.h"
#include "zt_auth/tavoro/tavoro_sign_in.h"
#include "zt_core/service_locator/unavailable_service.h"

using rodi::RodiUseCaseLifetime;

class UseCaseRegistrationTest : public SignInRoadTest {};

TEST_F(UseCaseRegistrationTest, EveryRowIsOneTypeOfItsOwnAndTheSocketRowsWaitForTheirClasses) {
    const auto& rows = rodi::rodiUseCaseRegistrations();
    // The fixed total makes adding or dropping a row a visible change here too. It has to agree
    // with the two counts below: 2 lazy singletons and 179 other rows make 181.
    EXPECT_EQ(rows.size(), 181u);
    std::set<std::string> names;
    std::size_t singletons = 0, registered = 0;
    std::set<std::string> waiting;
    for (const auto& row : rows) {
        // insert reports false in second when the name is already in the set, so a row listed
        // twice fails under its own name.
        EXPECT_TRUE(names.insert(row.className).second) << row.className << " is listed twice";
        if (row.lifetime == RodiUseCaseLifetime::lazySingleton) ++singletons;
        // A row with an empty registerInto has nothing to run when the module is provided. The
        // rows counted here are the ones that can enlarge the locator, which the size check below
        // relies on.
        if (row.registerInto) {
            ++registered;
        } else {
            waiting.insert(row.className);
        }
    }
    EXPECT_EQ(singletons, 2u);
    EXPECT_EQ(rows.size() - singletons, 179u);
    // Every row has its class now.
    EXPECT_TRUE(waiting.empty()) << *waiting.begin();
    // The count of two does not say which rows they are, so a second pass pins the two names.
    for (const auto& row : rows) {
        if (row.lifetime == RodiUseCaseLifetime::lazySingleton) {
            EXPECT_TRUE(std::string(row.className) == "DedoDodiSocketSyncService" ||
                        std::string(row.className) == "DedoDodiSocketListener")
                << row.className;
        }
    }

    // Provided over the lower layers, each registered row adds one type that
    // no module before it registered; the Tavoro module after it adds its own.
    auto& locator = zt_core::CoreDependencyInjection::locator();
    // The lower modules' types are in this locator already, so sizes are compared as differences
    // and not as totals.
    const std::size_t lower = locator.size();
    zt_testing::await(rodi::RodiUseCaseModule(locator).provide());
    EXPECT_EQ(locator.size() - lower, registered);
    // An empty locator gives the size of the later module by itself. If one of its types were
    // already present in the full locator, the growth there would differ from this number.
    zt_core::ServiceLocator tavoroAlone;
    zt_testing::await(zt_auth::TavoroAuthUseCaseModule(tavoroAlone).provide());
    const std::size_t withUseCases = locator.size();
    zt_testing::await(zt_auth::TavoroAuthUseCaseModule(locator).provide());
    EXPECT_EQ(locator.size() - withUseCases, tavoroAlone.size());
}

TEST_F(UseCaseRegistrationTest, AUseCaseIsNewAtEachLookupAndARowWithoutItsClassSaysSo) {
    zt_testing::await(rodi::RodiUseCaseModule(zt_core::CoreDependencyInjection::locator()).provide());
    const auto first = zt_core::CoreDependencyInjection::inject<rodi::GetCategoriesUseCase>();
    const auto second = zt_core::CoreDependencyInjection::inject<rodi::GetCategoriesUseCase>();
    ASSERT_NE(first, nullptr);
    // The first object is still held while the second is looked up, so a different address means a
    // different object and not reused memory.
    EXPECT_NE(first, second);

    EXPECT_NO_THROW(rodi::requireRodiUseCase("GetCategoriesUseCase"));
    EXPECT_NO_THROW(rodi::requireRodiUseCase("DedoDodiSocketSyncService"));
    EXPECT_NO_THROW(rodi::requireRodiUseCase("DedoDodiSocketListener"));
    EXPECT_NO_THROW(rodi::requireRodiUseCase("HandleDeviceConnectionEvent"));
    EXPECT_NO_THROW(rodi::requireRodiUseCase("HandleTableDetailsEvent"));
    EXPECT_NE(zt_core::CoreDependencyInjection::inject<rodi::HandleTableDetailsEvent>(), nullptr);
    EXPECT_NE(zt_core::CoreDependencyInjection::inject<rodi::HandleDeviceConnectionEvent>(), nullptr);
    // A list whose row waits for its class names it.
    const std::vector<rodi::RodiUseCaseRegistration> waitingRows = {
        {"GetCategoriesUseCase", "", [](zt_core::ServiceLocator&) {}},
        {"HandleFutureEvent", "SocketEventExecutor", nullptr},
    };
    // With a list as second argument the name is looked up in that list alone. This row passes
    // because it has a function, even one that does nothing.
    EXPECT_NO_THROW(rodi::requireRodiUseCase("GetCategoriesUseCase", waitingRows));
    try {
        rodi::requireRodiUseCase("HandleFutureEvent", waitingRows);
        ADD_FAILURE() << "a row without its class passed";
    } catch (const zt_core::ServiceUnavailable& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with("HandleFutureEvent")) << e.what();
    }
    // A listed row without a function and a name that is not listed fail with different
    // exceptions. The second name was accepted from the full list above, so it is refused here
    // only because the given list lacks it.
    EXPECT_THROW(rodi::requireRodiUseCase("NoSuchUseCase"), std::out_of_range);
    EXPECT_THROW(rodi::requireRodiUseCase("HandleDeviceConnectionEvent", waitingRows), std::out_of_range);
}


// A lazy singleton is one object per locator, made at its first lookup and
// made again only once the locator was reset and the modules provided anew
// (a master logout does that); a use case is new at every lookup.
TEST_F(UseCaseRegistrationTest, ALazySingletonIsOneObjectUntilTheLocatorIsReset) {
    // The adapter and both repositories are fetched once and registered again in each round, so
    // the service is the object whose identity changes, not what it is built on.
    auto& global = zt_core::CoreDependencyInjection::locator();
    const auto adapter = rodi_testing::instantDiningAdapter(*office);
    const auto queue = global.get<zt_data_source::DedoDodiSocketSyncRepository>();
    const auto orders = global.get<zt_data_source::DedoDodiOrderRepository>();
    zt_core::ServiceLocator locator;
    const auto provideInto = [&] {
        locator.registerSingleton<zt_core::DedoDodiSocketAdapter>(adapter);
        locator.registerSingleton<zt_data_source::DedoDodiSocketSyncRepository>(queue);
        locator.registerSingleton<zt_data_source::DedoDodiOrderRepository>(orders);
        zt_testing::await(rodi::RodiUseCaseModule(locator).provide());
    };
    provideInto();
    const auto first = locator.get<rodi::DedoDodiSocketSyncService>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(locator.get<rodi::DedoDodiSocketSyncService>(), first);
    EXPECT_EQ(locator.get<rodi::DedoDodiSocketSyncService>(), first) << "still the one object";
    const std::weak_ptr<rodi::DedoDodiSocketSyncService> kept = first;

    locator.reset();
    EXPECT_FALSE(locator.isRegistered<rodi::DedoDodiSocketSyncService>());
    EXPECT_THROW(locator.get<rodi::DedoDodiSocketSyncService>(), zt_core::DependencyNotRegistered);
    provideInto();
    const auto afterReset = locator.get<rodi::DedoDodiSocketSyncService>();
    ASSERT_NE(afterReset, nullptr);
    // The pointer to the first object is still held, so the new one cannot have taken over its
    // address; unequal pointers prove that a second object was built.
    EXPECT_NE(afterReset, first);
    EXPECT_EQ(locator.get<rodi::DedoDodiSocketSyncService>(), afterReset);
    EXPECT_FALSE(kept.expired()) << "the test still holds the first one";
}
