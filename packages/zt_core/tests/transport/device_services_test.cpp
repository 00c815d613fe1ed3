/*
 * Checks hashing, the device's serial number and the online guard, with lambdas and a scripted
 * source standing in for the machine. In the guard tests a test sets `kinds` or calls report(),
 * the guard reads them through check() or the reported signal, and the result shows as an awaited
 * bool, an onlineChanged signal or a captured alert. The alert hook is static state of
 * NetworkGuard, so the fixture puts the former hook back after each test. Tests that hold a check
 * must call release() before they await its result, or the wait would not end.
 */
#include <coroutine>

#include <QObject>

#include <gtest/gtest.h>

#include "zt_core/services/connectivity_source.h"
#include "zt_core/services/device_helper.h"
#include "zt_core/services/hash_generator.h"
#include "zt_core/services/network_guard.h"
#include "zt_testing/test_support.h"

using namespace zt_core;

TEST(HashGenerator, LowerCaseHexOfUtf8) {
    EXPECT_EQ(HashGenerator::generateMD5("1234"), "81dc9bdb52d04dc20036dbd8313ed055");
    EXPECT_EQ(HashGenerator::generateSHA1("1234"), "7110eda4d09e062aa5e4a390b0a572ac0d2c0220");
    // A text outside ASCII pins the encoding: the digest is taken over bytes, so UTF-16 or Latin-1
    // input would give another value.
    EXPECT_EQ(HashGenerator::generateMD5("पासवर्ड"), "0d0436c78c4411c8deb5bb89130d3461");
    // An empty text still has a digest: MD5's 16 bytes make 32 hex digits, SHA-1's 20 bytes make
    // 40.
    EXPECT_EQ(HashGenerator::generateMD5("").size(), 32);
    EXPECT_EQ(HashGenerator::generateSHA1("").size(), 40);
}

TEST(DeviceHelper, SerialIsTheDigestOfTheNameBasedUuid) {
    // uuid5(nil, id) = d97a3877-86a1-51e3-80ec-692ce93ce821, whose MD5 follows.
    const DevicePlatform machine{[] { return QString("Sellory POS"); }, [] { return QString("1.4.0"); },
                                 [] { return QString("TILL-01"); }, [] { return QString("Windows 11 Pro"); },
                                 [] { return QString("4c4c4544-0042-3510-8052-b4c04f565931"); }};
    const DeviceInfo first = zt_testing::await(DeviceHelper::findDeviceInfo(machine));
    // A second lookup on the same platform must give the same serial, so nothing random or
    // time-based may enter it.
    const DeviceInfo second = zt_testing::await(DeviceHelper::findDeviceInfo(machine));
    EXPECT_EQ(first.serialNumber, "fc36f65ea1dd0a790b505f86b40fe3ed");
    EXPECT_EQ(second.serialNumber, first.serialNumber);
    EXPECT_EQ(first.manufacturer, "TILL-01");
    EXPECT_EQ(first.modelNumber, "Windows 11 Pro");
    EXPECT_EQ(first.deviceSerialNumber, "4c4c4544-0042-3510-8052-b4c04f565931");
    EXPECT_EQ(first.appVersion, "1.4.0");

    // Without a device id the serial stays empty. A digest of the empty text would look like a
    // real serial and be the same on every such machine.
    DevicePlatform blank = machine;
    blank.deviceId = [] { return QString(); };
    EXPECT_EQ(zt_testing::await(DeviceHelper::findDeviceInfo(blank)).serialNumber, "");

    // An exception from one property ends the whole lookup and reaches the awaiting caller; no
    // half-filled DeviceInfo comes back.
    DevicePlatform broken = machine;
    broken.productName = []() -> QString { throw std::runtime_error("WMI unavailable"); };
    EXPECT_THROW(zt_testing::await(DeviceHelper::findDeviceInfo(broken)), std::runtime_error);

    // This machine: stable from call to call.
    const DeviceInfo here = zt_testing::await(DeviceHelper::findDeviceInfo());
    // The real id differs by machine, so the expected serial is derived from the id just read
    // instead of being written out.
    EXPECT_EQ(here.serialNumber, DeviceHelper::serialNumberOf(here.deviceSerialNumber));
    EXPECT_EQ(zt_testing::await(DeviceHelper::findDeviceInfo()).serialNumber, here.serialNumber);
}

namespace {

// A platform whose check takes until the test lets it finish.
class FakeConnectivity : public ConnectivitySource {
public:
    ConnectivityKinds kinds{ConnectivityKind::wifi};
    // While true, each check() suspends until release(); while false, check() finishes without
    // waiting.
    bool holdChecks = false;

    ConnectivityKinds current() const override { return kinds; }
    QCoro::Task<ConnectivityKinds> check() override {
        // The kinds are read after the wait, so a held check answers with what the source holds at
        // release(), not at the call.
        if (holdChecks) co_await Held{this};
        // A copy: QCoro 0.8 moves from a non-const lvalue given to co_return.
        co_return ConnectivityKinds(kinds);
    }
    // Stores the kinds before the signal goes out, so a slot that asks current() already sees the
    // new state.
    void report(ConnectivityKinds next) {
        kinds = std::move(next);
        emit reported(kinds);
    }
    void release() {
        // The list is emptied before anything resumes: a resumed coroutine may call check() again
        // and append to waiting_, which would invalidate the loop's iterators if it ran over the
        // member itself.
        auto waiting = std::exchange(waiting_, {});
        for (auto h : waiting) h.resume();
    }

private:
    // Awaiter that parks the calling coroutine in its source. await_ready() is false, so the
    // coroutine suspends each time and goes on only through release().
    struct Held {
        FakeConnectivity* source;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) { source->waiting_.push_back(h); }
        void await_resume() const noexcept {}
    };
    // Handles are borrowed from the suspended tasks: they are resumed once and not destroyed here.
    std::vector<std::coroutine_handle<>> waiting_;
};

// One call of the alert hook; the screen it was meant for is not recorded.
struct Alert {
    QString title;
    QString message;
    QString button;
};

class NetworkGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hook captures this fixture, so it must not stay installed once the fixture is gone;
        // TearDown() replaces it.
        previous = NetworkGuard::setAlertHook(
            [this](QObject*, const QString& t, const QString& m, const QString& b) { alerts.push_back({t, m, b}); });
    }
    void TearDown() override { NetworkGuard::setAlertHook(std::move(previous)); }
    // Declared before the guard, because members are initialised in this order and the guard is
    // built from the source.
    std::shared_ptr<FakeConnectivity> source = std::make_shared<FakeConnectivity>();
    NetworkGuard guard{source};
    std::vector<Alert> alerts;
    NetworkGuard::AlertHook previous;
};

}  // namespace

TEST_F(NetworkGuardTest, OnlineUnlessTheKindsSayNone) {
    // An empty collection counts as online: only an explicit none means offline.
    const struct {
        ConnectivityKinds kinds;
        bool online;
    } cases[] = {{{ConnectivityKind::wifi}, true},
                 {{ConnectivityKind::ethernet, ConnectivityKind::vpn}, true},
                 {{ConnectivityKind::other}, true},  // an adapter up without a route still counts
                 {{}, true},
                 {{ConnectivityKind::none}, false}};
    for (const auto& c : cases) {
        source->kinds = c.kinds;
        EXPECT_EQ(zt_testing::await(guard.checkOnline()), c.online) << c.kinds.size();
    }
}

// Repeats are judged by the kinds, not by the resulting bool: going from wifi to ethernet signals
// true although the state was online before.
TEST_F(NetworkGuardTest, OnlineStreamDropsRepeatedReports) {
    std::vector<bool> seen;
    QObject::connect(&guard, &NetworkGuard::onlineChanged, [&seen](bool online) { seen.push_back(online); });
    source->report({ConnectivityKind::wifi});      // same as at start: dropped
    source->report({ConnectivityKind::ethernet});  // another online kind: true again
    source->report({ConnectivityKind::ethernet});
    source->report({ConnectivityKind::none});
    source->report({ConnectivityKind::none});
    source->report({ConnectivityKind::wifi, ConnectivityKind::ethernet});
    // Six reports, three of them repeats: ethernet gives true, none gives false, wifi with
    // ethernet gives true.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
}

TEST_F(NetworkGuardTest, EnsureOnlineShowsTheDialogOnlyWhenOffline) {
    QObject screen;
    EXPECT_TRUE(zt_testing::await(guard.ensureOnline(&screen)));
    EXPECT_TRUE(alerts.empty());

    source->kinds = {ConnectivityKind::none};
    EXPECT_FALSE(zt_testing::await(guard.ensureOnline(&screen)));
    EXPECT_FALSE(zt_testing::await(guard.checkOnline()));
    EXPECT_FALSE(zt_testing::await(guard.ensureBilling(&screen)));
    // Three calls were refused but only two alerts came: checkOnline() just answers, while
    // ensureOnline() and ensureBilling() also alert. The assertion guards the indexing below.
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].title, "Internet Not Available");
    EXPECT_EQ(alerts[0].message, "Please connect to the internet and try again.");
    EXPECT_EQ(alerts[0].button, "Ok");
    EXPECT_EQ(alerts[1].message, "Online billing is enabled, make sure you have internet");
}

TEST_F(NetworkGuardTest, AScreenClosedDuringTheCheckGetsTheRealStateAndNoDialog) {
    source->holdChecks = true;
    // The offline round is the one in which a dialog would be due; the online round shows that a
    // closed screen does not simply turn the answer into false.
    for (bool online : {false, true}) {
        source->kinds = online ? ConnectivityKinds{ConnectivityKind::wifi} : ConnectivityKinds{ConnectivityKind::none};
        auto* screen = new QObject;
        // The task runs at once up to the held check, so the screen is deleted while the guard is
        // suspended and release() finds a handle to resume.
        auto pending = guard.ensureOnline(screen);
        delete screen;
        source->release();
        EXPECT_EQ(zt_testing::await(std::move(pending)), online);
    }
    EXPECT_TRUE(alerts.empty());
}

// Uses no fixture, so no capturing hook is installed. A refusal then returns false and adds no
// child object to the screen.
TEST(NetworkGuard, WithoutAHookTheRefusalIsOnlyReported) {
    auto source = std::make_shared<FakeConnectivity>();
    source->kinds = {ConnectivityKind::none};
    NetworkGuard guard(source);
    QObject screen;
    EXPECT_FALSE(zt_testing::await(guard.ensureOnline(&screen)));
    EXPECT_TRUE(screen.children().isEmpty());
}

TEST(InterfaceWatcherSource, ReportsWhatTheListerSeesOnEachPoll) {
    ConnectivityKinds next{ConnectivityKind::ethernet};
    // The lister captures `next` by reference, so assigning to it below changes what the following
    // poll sees.
    InterfaceWatcherSource watcher([&next] { return next; }, 60000);
    EXPECT_EQ(watcher.current(), next);
    std::vector<ConnectivityKinds> reports;
    QObject::connect(&watcher, &ConnectivitySource::reported, [&reports](const ConnectivityKinds& k) { reports.push_back(k); });
    next = {ConnectivityKind::none};
    watcher.poll();
    watcher.poll();
    EXPECT_EQ(reports.size(), 2u);  // the source reports all; the guard drops repeats
    EXPECT_EQ(watcher.current(), next);

    // Whatever this machine has, the real list is never empty.
    EXPECT_FALSE(InterfaceWatcherSource::listInterfaces().isEmpty());
    EXPECT_NE(makeConnectivitySource(), nullptr);
}
