/*
 * Exercises the dependency container: the kinds of registration, conditional registration, reset,
 * and the order in which modules are provided. The container is reached through static calls and
 * keeps its registrations between tests, so the fixture resets it before and after each one.
 * Recording modules write their names to the fixture's log as they run and may then register
 * something, throw or change the list being walked, which lets the tests check both the order and
 * the point where a walk stopped.
 */
#include <vector>

#include <gtest/gtest.h>

#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_testing/test_support.h"

using namespace zt_core;
using zt_testing::await;

namespace {

struct Outbox {};
struct Repository {};
struct Config {
    int value = 0;
};

// Records the order in which modules ran; a module may fail or register.
class RecordingModule : public DIModule {
public:
    RecordingModule(std::vector<std::string>& log, std::string name, std::function<void()> body = {})
        : log_(log), name_(std::move(name)), body_(std::move(body)) {}
    QCoro::Task<void> provide() override {
        // Logged before the body runs, so a module that throws still appears in the log.
        log_.push_back(name_);
        if (body_) body_();
        // There is no co_await here, so this statement is what makes the function a coroutine.
        co_return;
    }

private:
    std::vector<std::string>& log_;
    std::string name_;
    std::function<void()> body_;
};

class ContainerTest : public ::testing::Test {
protected:
    void SetUp() override { await(CoreDependencyInjection::reset()); }
    void TearDown() override { await(CoreDependencyInjection::reset()); }
    std::vector<std::string> log;
    std::shared_ptr<DIModule> module(std::string name, std::function<void()> body = {}) {
        return std::make_shared<RecordingModule>(log, std::move(name), std::move(body));
    }
};

}  // namespace

TEST_F(ContainerTest, RegistrationKindsGiveNewOrSameInstances) {
    CoreDependencyInjection::registerFactory<Repository>([] { return std::make_shared<Repository>(); });
    CoreDependencyInjection::registerLazySingleton<Outbox>([] { return std::make_shared<Outbox>(); });
    auto config = std::make_shared<Config>(Config{7});
    CoreDependencyInjection::registerSingleton<Config>(config);

    // Both temporaries live until the whole comparison ends, so the second object cannot reuse the
    // first one's address and pass for the same instance.
    EXPECT_NE(CoreDependencyInjection::inject<Repository>(), CoreDependencyInjection::inject<Repository>());
    EXPECT_EQ(CoreDependencyInjection::inject<Outbox>(), CoreDependencyInjection::inject<Outbox>());
    EXPECT_EQ(CoreDependencyInjection::inject<Config>(), config);
}

TEST_F(ContainerTest, LazySingletonIsBuiltAtFirstLookupOnly) {
    int built = 0;
    CoreDependencyInjection::registerLazySingleton<Outbox>([&built] {
        ++built;
        return std::make_shared<Outbox>();
    });
    // Registering must not call the builder; the first of the two lookups below does, and the
    // second reuses its result.
    EXPECT_EQ(built, 0);
    CoreDependencyInjection::inject<Outbox>();
    CoreDependencyInjection::inject<Outbox>();
    EXPECT_EQ(built, 1);
}

TEST_F(ContainerTest, SecondConditionalRegistrationKeepsTheFirst) {
    auto sync = module("sync", [] {
        CoreDependencyInjection::registerLazySingletonIfAbsent<Outbox>([] { return std::make_shared<Outbox>(); });
    });
    auto daos = module("daos", [] {
        CoreDependencyInjection::registerFactoryIfAbsent<Outbox>([] { return std::make_shared<Outbox>(); });
    });
    await(CoreDependencyInjection::provideModules(module("app"), module("session"), module("network"),
                                                  module("socket"), std::make_shared<ModuleList>(ModuleList{sync}),
                                                  std::make_shared<ModuleList>(ModuleList{daos})));
    // The sync list is provided before the daos list, so the lazy singleton is registered first.
    // Had the later factory replaced it, the two lookups would give different instances.
    EXPECT_EQ(CoreDependencyInjection::inject<Outbox>(), CoreDependencyInjection::inject<Outbox>());
}

TEST_F(ContainerTest, LookupAfterResetFails) {
    CoreDependencyInjection::registerSingleton<Config>(std::make_shared<Config>());
    await(CoreDependencyInjection::reset());
    // A lookup of a missing type throws instead of returning a null pointer.
    EXPECT_THROW(CoreDependencyInjection::inject<Config>(), DependencyNotRegistered);
    EXPECT_FALSE(CoreDependencyInjection::isRegistered<Config>());
}

TEST_F(ContainerTest, ModulesRunInFixedOrderAndAFailureStopsTheRest) {
    auto data = std::make_shared<ModuleList>(ModuleList{module("sync"), module("repositories")});
    auto features = std::make_shared<ModuleList>(
        ModuleList{module("daos", [] { throw std::runtime_error("daos failed"); }), module("auth")});
    try {
        await(CoreDependencyInjection::provideModules(module("app"), module("session"), module("network"),
                                                      module("socket"), data, features));
        FAIL() << "expected the failing module to end the walk";
    } catch (const std::runtime_error& e) {
        // The module's own exception reaches the caller with its type and text unchanged.
        EXPECT_STREQ(e.what(), "daos failed");
    }
    // The log ends with daos, the module that threw: auth stands after it in the same list and was
    // not run.
    EXPECT_EQ(log, (std::vector<std::string>{"app", "session", "network", "socket", "sync", "repositories", "daos"}));
}

TEST_F(ContainerTest, ListChangedWhileWalkedFails) {
    auto features = std::make_shared<ModuleList>();
    ModuleList* walked = features.get();  // raw: the module lives in the list it changes
    features->append(module("daos", [this, walked] { walked->append(module("late")); }));
    EXPECT_THROW(await(CoreDependencyInjection::provideModules(module("app"), module("session"), module("network"),
                                                               module("socket"), std::make_shared<ModuleList>(),
                                                               features)),
                 ConcurrentModificationError);
    // The walk fails once daos has changed the list, so the appended module does not run.
    EXPECT_EQ(log.back(), "daos");
}
