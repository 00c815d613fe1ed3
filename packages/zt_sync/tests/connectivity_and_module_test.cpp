#include <gtest/gtest.h>

#include "outbox_test_support.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_sync/config/sync_module.h"
#include "zt_sync/outbox/connectivity_watcher.h"
#include "zt_sync/outbox/logout_guard.h"

namespace zt_sync {
namespace {

using zt_core::ConnectivityKind;
using zt_core::ConnectivityKinds;
using zt_testing::await;
using zt_testing::spinUntil;

// Connectivity the test reports by hand.
class HandConnectivity : public zt_core::ConnectivitySource {
public:
    explicit HandConnectivity(ConnectivityKinds now) : now_(std::move(now)) {}
    ConnectivityKinds current() const override { return now_; }
    void report(ConnectivityKinds kinds) {
        now_ = kinds;
        emit reported(kinds);
    }

private:
    ConnectivityKinds now_;
};

// Counts the flushes it is asked for.
class CountingOutbox : public zt_data_source::OutboxQueue {
public:
    void registerHandler(std::shared_ptr<zt_data_source::SyncTaskHandler>) override {}
    QCoro::Task<void> enqueue(QString, bool, zt_core::Json) override { co_return; }
    QCoro::Task<void> flush() override {
        ++flushes;
        co_return;
    }
    int flushes = 0;
};

TEST(ConnectivityWatcherTest, EveryChangeToOnlineFlushesAndRepeatsAreDropped) {
    auto outbox = std::make_shared<CountingOutbox>();
    auto source = std::make_shared<HandConnectivity>(ConnectivityKinds{ConnectivityKind::none});
    ConnectivityWatcher watcher(outbox, source);
    EXPECT_TRUE(watcher.isOnline()) << "online until told otherwise";
    await(watcher.start());
    EXPECT_FALSE(watcher.isOnline());
    EXPECT_EQ(outbox->flushes, 0) << "the first reading flushes nothing";

    struct Step {
        ConnectivityKinds report;
        bool online;
        int flushes;
    };
    const std::vector<Step> steps = {
        {{ConnectivityKind::wifi}, true, 1},
        {{ConnectivityKind::wifi}, true, 1},  // equal to the one before: dropped
        {{ConnectivityKind::ethernet}, true, 2},  // one online kind to another still flushes
        {{ConnectivityKind::none}, false, 2},
        {{ConnectivityKind::none, ConnectivityKind::mobile}, true, 3},
    };
    for (const Step& s : steps) {
        source->report(s.report);
        EXPECT_EQ(watcher.isOnline(), s.online);
        EXPECT_EQ(outbox->flushes, s.flushes);
    }
}

class SyncModuleTest : public testing::OutboxTest {};

TEST_F(SyncModuleTest, RegistersTheEngineOnceUnderBothItsNamesAndStartsTheWatcher) {
    using zt_core::CoreDependencyInjection;
    auto source = std::make_shared<HandConnectivity>(ConnectivityKinds{ConnectivityKind::wifi});
    SyncModuleSettings settings;
    settings.connectivity = [source] { return source; };
    settings.timers = timers;
    await(SyncModule(settings).provide());
    await(SyncModule(settings).provide());  // a second provide keeps the first registrations

    const auto engine = CoreDependencyInjection::inject<SyncEngine>();
    EXPECT_EQ(std::static_pointer_cast<zt_data_source::OutboxQueue>(engine),
              CoreDependencyInjection::inject<zt_data_source::OutboxQueue>());
    EXPECT_EQ(CoreDependencyInjection::inject<zt_database::SyncOutboxDao>(),
              CoreDependencyInjection::inject<zt_database::SyncOutboxDao>());
    const auto watcher = CoreDependencyInjection::inject<ConnectivityWatcher>();
    EXPECT_EQ(watcher, CoreDependencyInjection::inject<ConnectivityWatcher>());
    EXPECT_TRUE(spinUntil([&] { return watcher->isOnline(); }));
    EXPECT_EQ(await(CoreDependencyInjection::inject<LogoutGuard>()->getPendingCount()), 0);
    // The engine of this service set comes with the order and refund handlers.
    EXPECT_EQ(engine->handledTypes(), (QStringList{"order", "refund_order"}));

    // Coming back online sends what was queued, through the one engine.
    auto handler = std::make_shared<testing::ScriptedHandler>();
    engine->registerHandler(handler);
    seed("K", "order", 100, 1000);
    source->report({ConnectivityKind::none});
    source->report({ConnectivityKind::ethernet});
    ASSERT_TRUE(spinUntil([&] { return handler->calls.size() == 1; }));
    EXPECT_EQ(handler->calls, QStringList{"K"});
}

}  // namespace
}  // namespace zt_sync
