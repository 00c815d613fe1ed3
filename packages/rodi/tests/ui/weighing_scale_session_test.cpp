/*
 * Drives the weigh page's session cubit against a saved-scales table and a loopback scale, and
 * checks which scale it connects, what its state shows and when it leaves the connection alone. A
 * test changes the table or feeds the scale, then spins the event loop until the cubit's state has
 * caught up. Two session classes force failures the loopback scale does not make: a connect that
 * throws and a reading subscription that is refused. The fixture holds the session apart from the
 * cubits, so one cubit can be closed and another opened over the same connection. The last test
 * checks the state's copyWith by itself.
 */
#include <gtest/gtest.h>

#include "rodi/domain/billing/cubits/weighing_scale_session_cubit.h"
#include "use_cases_fixture.h"
#include "zt_data_source/implementation/weighing_scale_session.h"
#include "zt_testing/scale/loopback_scale.h"

using rodi::WeighingScaleSessionCubit;
using zt_data_source::ScaleConnectionStatus;

namespace {

// A session whose connect throws, as a transport fault would, and says
// nothing on its connection stream.
class ThrowingScaleSession : public zt_data_source::WeighingScaleSessionRepository {
public:
    QCoro::Task<void> connectToScale(zt_core::WeighingScale) override {
        // The co_return after the throw makes this function a coroutine. The exception is
        // therefore stored in the task and reaches the caller at its co_await, not at the call
        // itself.
        throw std::runtime_error("Serial port busy");
        co_return;
    }
    QCoro::Task<void> disconnect() override { co_return; }
    // A default state with no scale and no message, so whatever failure details a test reads must
    // have been put together by the cubit.
    zt_data_source::ScaleSessionState currentState() const override { return {}; }
    QMetaObject::Connection watchConnectionState(QObject* context,
                                                 std::function<void(const zt_data_source::ScaleSessionState&)> listener) override {
        return QObject::connect(&events, &zt_data_source::ScaleSessionEvents::stateChanged, context, std::move(listener));
    }
    QMetaObject::Connection watchWeightReadings(QObject* context,
                                                std::function<void(const zt_core::WeightReading&)> listener) override {
        return QObject::connect(&events, &zt_data_source::ScaleSessionEvents::weightReading, context, std::move(listener));
    }
    QCoro::Task<std::vector<zt_data_source::ScaleDiscoveryResult>> discoverUsbScales() override { co_return {}; }
    QCoro::Task<std::vector<zt_data_source::ScaleDiscoveryResult>> discoverBluetoothScales() override { co_return {}; }
    // The sender both watch methods connect to. Nothing here emits its signals, so a subscription
    // succeeds and then stays silent.
    zt_data_source::ScaleSessionEvents events;
};

// The real session, whose readings cannot be followed the first `refusals`
// times they are asked for (the subscription fails).
class RefusingReadingsSession : public zt_data_source::WeighingScaleSessionRepository {
public:
    RefusingReadingsSession(std::shared_ptr<zt_data_source::WeighingScaleSessionRepository> real, int refusals)
        : real_(std::move(real)), refusals_(refusals) {}
    QCoro::Task<void> connectToScale(zt_core::WeighingScale scale) override { return real_->connectToScale(std::move(scale)); }
    QCoro::Task<void> disconnect() override { return real_->disconnect(); }
    zt_data_source::ScaleSessionState currentState() const override { return real_->currentState(); }
    QMetaObject::Connection watchConnectionState(QObject* context,
                                                 std::function<void(const zt_data_source::ScaleSessionState&)> listener) override {
        // Connection changes pass through untouched; readings are the one stream this class can
        // refuse.
        return real_->watchConnectionState(context, std::move(listener));
    }
    QMetaObject::Connection watchWeightReadings(QObject* context,
                                                std::function<void(const zt_core::WeightReading&)> listener) override {
        // Throws from the call itself, before any subscription is made. With refusals 1 the first
        // call sees 1, leaves 0 and throws; the second sees 0, leaves -1 and goes through to the
        // real session.
        if (refusals_-- > 0) throw std::runtime_error("scale stream closed");
        return real_->watchWeightReadings(context, std::move(listener));
    }
    QCoro::Task<std::vector<zt_data_source::ScaleDiscoveryResult>> discoverUsbScales() override {
        return real_->discoverUsbScales();
    }
    QCoro::Task<std::vector<zt_data_source::ScaleDiscoveryResult>> discoverBluetoothScales() override {
        return real_->discoverBluetoothScales();
    }

private:
    std::shared_ptr<zt_data_source::WeighingScaleSessionRepository> real_;
    int refusals_;
};

// Sets just the fields these tests look at; the address and the device ids keep their defaults.
zt_core::WeighingScale usbScale(const char* id, const char* name, bool isDefault) {
    zt_core::WeighingScale scale;
    scale.id = QString::fromLatin1(id);
    scale.displayName = QString::fromLatin1(name);
    scale.transportType = zt_core::ScaleTransportType::usb;
    scale.isDefault = isDefault;
    return scale;
}

}  // namespace

// The weigh page's scale session over the saved-scales table of a real
// SQLite file and the loopback scale.
class WeighingScaleSessionTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        saved = use<zt_data_source::WeighingScaleRepository>();
        // The default is saved second and its name sorts after the other, so finding it at the
        // front of the list shows that the default mark decides, not the saving order or the name.
        for (const auto& scale : {usbScale("scale-a", "Apron", false), usbScale("scale-b", "Bench", true)}) {
            zt_testing::await(saved->saveScale(scale));
        }
        // The manager gets its adapter from the factory, and the session works over the same
        // repository the cubit's use case reads. A scale saved by a test is therefore known to
        // both.
        auto manager = std::make_shared<zt_data_source::WeighingScaleManager>(
            zt_testing::loopbackScaleFactory(scale), std::make_shared<zt_data_source::ScaleEventStreams>());
        session = std::make_shared<zt_data_source::WeighingScaleSessionRepositoryImpl>(manager, saved);
    }
    // Builds a cubit over the fixture's session, or over the one given. A cubit starts following
    // the list and connecting by itself, so any failure or table change meant for its start must
    // be set up before this call.
    std::unique_ptr<WeighingScaleSessionCubit> holder(std::shared_ptr<zt_data_source::WeighingScaleSessionRepository> over = nullptr) {
        return std::make_unique<WeighingScaleSessionCubit>(
            std::make_shared<rodi::WeighingScaleUseCase>(saved),
            std::make_shared<rodi::WeighingScaleSessionUseCase>(over ? over : session));
    }
    // For tests that begin with a live connection. It uses EXPECT because a gtest ASSERT returns
    // without a value and so cannot stand in a function that returns one; after a timeout the
    // cubit is still handed back.
    std::unique_ptr<WeighingScaleSessionCubit> opened() {
        auto cubit = holder();
        EXPECT_TRUE(zt_testing::spinUntil([&] {
            return cubit->state().connectionState.status == ScaleConnectionStatus::connected;
        })) << "the default scale connects by itself";
        return cubit;
    }

    // One adapter serves every cubit of a test, so connects() keeps counting when a page is closed
    // and another opened. The initializer creates it before SetUp hands it to the factory.
    std::shared_ptr<zt_testing::LoopbackScaleAdapter> scale = std::make_shared<zt_testing::LoopbackScaleAdapter>();
    std::shared_ptr<zt_data_source::WeighingScaleRepository> saved;
    std::shared_ptr<zt_data_source::WeighingScaleSessionRepository> session;
};

TEST_F(WeighingScaleSessionTest, TheDefaultConnectsAndAChoiceOfAnyKindIsKept) {
    auto cubit = opened();
    EXPECT_EQ(cubit->state().selectedScaleId, "scale-b");
    EXPECT_EQ(scale->connects(), 1);
    ASSERT_EQ(cubit->state().savedScales.size(), 2u);
    EXPECT_EQ(cubit->state().savedScales.front().id, "scale-b") << "the default first";

    // An id no saved scale has: no state, the connection untouched.
    int changes = 0;
    // Hooked up after the first connect has finished, so the changes of opening are not counted.
    QObject::connect(cubit.get(), &zt_core::StateNotifier::stateChanged, [&] { ++changes; });
    zt_testing::await(cubit->selectScale(QStringLiteral("scale-gone")));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(session->currentState().status, ScaleConnectionStatus::connected);

    // The connected scale chosen again connects anew.
    std::vector<ScaleConnectionStatus> seen;
    // Reading the state after the await would show just the last status. Each change is recorded
    // so that the passing reconnecting status is caught.
    QObject::connect(cubit.get(), &zt_core::StateNotifier::stateChanged,
                     [&] { seen.push_back(cubit->state().connectionState.status); });
    zt_testing::await(cubit->selectScale(QStringLiteral("scale-b")));
    EXPECT_EQ(scale->connects(), 2);
    EXPECT_NE(std::find(seen.begin(), seen.end(), ScaleConnectionStatus::reconnecting), seen.end());

    struct Case {
        QString id;
        std::optional<QString> selected;
    };
    // Two ways to have no scale: "-1" is kept as the chosen id, while a null id clears the choice
    // to nullopt. Both disconnect.
    for (const auto& c : {Case{QStringLiteral("-1"), QStringLiteral("-1")}, Case{QString(), std::nullopt}}) {
        // Each case starts from a chosen real scale. Without this the second one would begin
        // already disconnected and its status check would prove nothing.
        zt_testing::await(cubit->selectScale(QStringLiteral("scale-a")));
        zt_testing::await(cubit->selectScale(c.id));
        EXPECT_EQ(cubit->state().selectedScaleId, c.selected) << c.id.toStdString();
        EXPECT_EQ(session->currentState().status, ScaleConnectionStatus::disconnected) << c.id.toStdString();
    }
    // With "-1" chosen, no change of the saved scales connects.
    zt_testing::await(cubit->selectScale(QStringLiteral("-1")));
    // Compared with a count taken here, since the loop above has connected more than once.
    const int connects = scale->connects();
    // A new default is what makes an open page connect when nothing is chosen, so this is the
    // change most likely to override the "-1".
    zt_testing::await(saved->saveScale(usbScale("scale-c", "Counter", true)));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return cubit->state().savedScales.size() == 3u; })) << "the list follows the table";
    // Asking outright for the default changes nothing either: "-1" counts as a choice, not as a
    // missing one.
    zt_testing::await(cubit->reconnectDefaultScaleIfNeeded());
    EXPECT_EQ(scale->connects(), connects);
    EXPECT_EQ(cubit->state().selectedScaleId, "-1");
}

TEST_F(WeighingScaleSessionTest, TheSavedListFollowsTheTableSoANewDefaultReachesTheNextPage) {
    // Takes away both scales from SetUp. The test then uses holder(), not opened(), because there
    // is no connection to wait for.
    zt_testing::await(saved->removeScale(QStringLiteral("scale-a")));
    zt_testing::await(saved->removeScale(QStringLiteral("scale-b")));
    // A new user: no saved scale, nothing connects.
    auto cubit = holder();
    QCoreApplication::processEvents();
    EXPECT_TRUE(zt_testing::spinUntil([&] { return cubit->state().savedScales.empty(); }));
    EXPECT_EQ(scale->connects(), 0);
    EXPECT_FALSE(cubit->state().selectedScaleId.has_value());

    // A scale saved without the default mark: still nothing.
    zt_testing::await(saved->saveScale(usbScale("scale-a", "Apron", false)));
    // Once the list has arrived the cubit has seen the new scale, so a connect count of 0
    // afterwards means it was passed over and not merely late.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return cubit->state().savedScales.size() == 1u; }));
    EXPECT_EQ(scale->connects(), 0);
    // Made the default in the settings: the open page connects it as the list arrives.
    zt_testing::await(saved->setDefaultScale(QStringLiteral("scale-a")));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return cubit->state().connectionState.status == ScaleConnectionStatus::connected; }));
    EXPECT_EQ(cubit->state().selectedScaleId, "scale-a");
    // Exactly one connect: neither the earlier list change nor the new default caused an extra
    // one.
    EXPECT_EQ(scale->connects(), 1);
}

TEST_F(WeighingScaleSessionTest, ReadingsPassAsTheyComeAndTheConnectionMessageStays) {
    auto cubit = opened();
    // The message comes from a connection event, not from a reading, so the readings below must
    // carry it along unchanged.
    scale->emitConnection(QStringLiteral("connected"), QStringLiteral("Bench on /dev/ttyUSB0"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return cubit->state().connectionState.message == "Bench on /dev/ttyUSB0"; }));
    for (const char* line : {"001.250 kg", "001.300 kg", "ST,GS"}) {
        scale->feed(QString::fromLatin1(line));
        // Waits for the raw text of this very line. Waiting for any reading would already be
        // satisfied by the line before, and the checks would run on old data.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return cubit->state().connectionState.rawPayload == line; })) << line;
        ASSERT_TRUE(cubit->state().latestReading.has_value());
        EXPECT_EQ(cubit->state().latestReading->raw, line);
        EXPECT_EQ(cubit->state().connectionState.message, "Bench on /dev/ttyUSB0") << line;
    }
    EXPECT_FALSE(cubit->state().latestReading->isValid) << "a line that is no weight passes with its flag off";
}

TEST_F(WeighingScaleSessionTest, ClosingThePageLeavesTheScaleConnectedAndReopeningReconnects) {
    auto first = opened();
    first->close();
    // Fed after close() but before the cubit is destroyed, which shows that closing alone ends the
    // subscriptions. Running the events gives a reading its chance to arrive.
    scale->feed("001.250 kg");
    QCoreApplication::processEvents();
    EXPECT_FALSE(first->state().latestReading.has_value()) << "a closed holder follows nothing";
    EXPECT_EQ(session->currentState().status, ScaleConnectionStatus::connected);
    first.reset();
    EXPECT_EQ(session->currentState().status, ScaleConnectionStatus::connected);
    // The session says connected at once; the new holder connects anew.
    auto second = holder();
    // The session is still connected from the first page, so waiting for that status would prove
    // nothing. The second connect is what shows the new cubit acted.
    EXPECT_TRUE(zt_testing::spinUntil([&] { return scale->connects() == 2; })) << "a new page reconnects the default";
    EXPECT_EQ(second->state().selectedScaleId, "scale-b");
    scale->feed("not a weight");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return second->state().latestReading.has_value(); }));
    EXPECT_FALSE(second->state().latestReading->isValid) << "passed on with its flag off";
}

TEST_F(WeighingScaleSessionTest, AConnectThatThrowsIsAFailureWithItsMessage) {
    auto cubit = holder(std::make_shared<ThrowingScaleSession>());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return cubit->state().connectionState.status == ScaleConnectionStatus::failed; }));
    EXPECT_EQ(cubit->state().connectionState.message, "Serial port busy");
    // The throwing session reports no scale in its own state, so this one was filled in by the
    // cubit from the scale it tried.
    EXPECT_EQ(cubit->state().connectionState.scale->id, "scale-b");
    EXPECT_EQ(cubit->state().selectedScaleId, "scale-b") << "the choice stays for a retry";

    // A transport that reports its own failure keeps its own words.
    scale->failNextConnect(QStringLiteral("Scale not responding"));
    auto real = holder();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return real->state().connectionState.status == ScaleConnectionStatus::failed; }));
    EXPECT_EQ(real->state().connectionState.message, "Scale not responding");
}

TEST_F(WeighingScaleSessionTest, AReadingStreamThatBreaksOffIsAFailedConnectionUntilTheScaleIsChosenAgain) {
    zt_testing::await(saved->setDefaultScale(QStringLiteral("none")));  // no default: nothing connects by itself
    // The single refusal is used up when the cubit first subscribes, so the failure appears with
    // no scale chosen and no connect tried.
    auto cubit = holder(std::make_shared<RefusingReadingsSession>(session, 1));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return cubit->state().savedScales.size() == 2u; }));
    EXPECT_EQ(cubit->state().connectionState.status, ScaleConnectionStatus::failed);
    EXPECT_EQ(cubit->state().connectionState.message, WeighingScaleSessionCubit::connectionLostMessage());
    EXPECT_EQ(WeighingScaleSessionCubit::connectionLostMessage(), "Scale connection lost. Select the scale again.");

    // The page's retry: the scale chosen again follows the readings anew.
    zt_testing::await(cubit->selectScale(QStringLiteral("scale-a")));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return cubit->state().connectionState.status == ScaleConnectionStatus::connected; }));
    scale->feed("001.250 kg");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return cubit->state().latestReading.has_value(); }));
    EXPECT_TRUE(cubit->state().latestReading->isValid);

    // The scale drops mid-weighing: the weight it sent is no weight any more.
    scale->emitConnection(QStringLiteral("failed"), QStringLiteral("USB scale disconnected"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return cubit->state().connectionState.status == ScaleConnectionStatus::failed; }));
    ASSERT_TRUE(cubit->state().latestReading.has_value());
    EXPECT_FALSE(cubit->state().latestReading->isValid);
    EXPECT_EQ(cubit->state().latestReading->raw, "001.250 kg") << "kept for what it said";
}

TEST(WeighingScaleSessionStateTest, CopyWithClearsOnlyTheSelectionAndOnlyWhenAskedTo) {
    rodi::WeighingScaleSessionState s;
    s.selectedScaleId = QStringLiteral("scale-b");
    // A reading is set as well, so that the last check can tell whether clearing the selection
    // touches it.
    s.latestReading = zt_core::WeightReading{QStringLiteral("1.0"), {}, true};
    EXPECT_EQ(s.copyWith().selectedScaleId, "scale-b") << "left out: kept";
    // The second argument has three meanings: left out it keeps the id, nullopt clears it and a
    // string replaces it. For the reading nullopt means keep, so a copy cannot drop it.
    EXPECT_EQ(s.copyWith(std::nullopt, std::nullopt).selectedScaleId, std::nullopt) << "given as none: cleared";
    EXPECT_EQ(s.copyWith(std::nullopt, QStringLiteral("-1")).selectedScaleId, "-1");
    EXPECT_TRUE(s.copyWith(std::nullopt, std::nullopt).latestReading.has_value()) << "the reading cannot be cleared";
}
