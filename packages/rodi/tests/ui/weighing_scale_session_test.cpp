#include <gtest/gtest.h>

#include "rodi/domain/billing/cubits/weighing_scale_session_cubit.h"
#include "use_cases_fixture.h"
#include "zt_data_source/implementation/weighing_scale_session.h"
#include "zt_testing/scale/loopback_scale.h"

using rodi::WeighingScaleSessionCubit;
using zt_data_source::ScaleConnectionStatus;

namespace {

// A session whose connect throws, as a transport fault would.
class ThrowingScaleSession : public zt_data_source::WeighingScaleSessionRepository {
public:
    QCoro::Task<void> connectToScale(zt_core::WeighingScale) override {
        throw std::runtime_error("Serial port busy");
        co_return;
    }
    QCoro::Task<void> disconnect() override { co_return; }
    zt_data_source::ScaleSessionState currentState() const override { return {}; }
    QMetaObject::Connection watchConnectionState(QObject*, std::function<void(const zt_data_source::ScaleSessionState&)>) override {
        return {};
    }
    QMetaObject::Connection watchWeightReadings(QObject*, std::function<void(const zt_core::WeightReading&)>) override {
        return {};
    }
};

}  // namespace

// The weigh page's scale session over the saved-scales table of a real
// SQLite file and the loopback scale.
class WeighingScaleSessionTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        saved = use<zt_data_source::WeighingScaleRepository>();
        for (const auto& [id, name, isDefault] : {std::tuple{"scale-a", "Apron", false}, std::tuple{"scale-b", "Bench", true}}) {
            zt_core::WeighingScale scale;
            scale.id = QString::fromLatin1(id);
            scale.displayName = QString::fromLatin1(name);
            scale.transportType = zt_core::ScaleTransportType::usb;
            scale.isDefault = isDefault;
            zt_testing::await(saved->saveScale(scale));
        }
        auto manager = std::make_shared<zt_data_source::WeighingScaleManager>(
            zt_testing::loopbackScaleFactory(scale), std::make_shared<zt_data_source::ScaleEventStreams>());
        session = std::make_shared<zt_data_source::WeighingScaleSessionRepositoryImpl>(manager, saved);
    }
    std::unique_ptr<WeighingScaleSessionCubit> opened() {
        auto cubit = std::make_unique<WeighingScaleSessionCubit>(saved, session);
        EXPECT_TRUE(zt_testing::spinUntil([&] {
            return cubit->state().connectionState.status == ScaleConnectionStatus::connected;
        })) << "the default scale connects by itself";
        return cubit;
    }

    std::shared_ptr<zt_testing::LoopbackScaleAdapter> scale = std::make_shared<zt_testing::LoopbackScaleAdapter>();
    std::shared_ptr<zt_data_source::WeighingScaleRepository> saved;
    std::shared_ptr<zt_data_source::WeighingScaleSessionRepository> session;
};

TEST_F(WeighingScaleSessionTest, TheDefaultConnectsAndAChoiceOfAnyKindIsKept) {
    auto cubit = opened();
    EXPECT_EQ(cubit->state().selectedScaleId, "scale-b");
    EXPECT_EQ(scale->connects(), 1);

    // An id no saved scale has: no state, the connection untouched.
    int changes = 0;
    QObject::connect(cubit.get(), &zt_core::StateNotifier::stateChanged, [&] { ++changes; });
    zt_testing::await(cubit->selectScale(QStringLiteral("scale-gone")));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(session->currentState().status, ScaleConnectionStatus::connected);

    // The connected scale chosen again connects anew.
    std::vector<ScaleConnectionStatus> seen;
    QObject::connect(cubit.get(), &zt_core::StateNotifier::stateChanged,
                     [&] { seen.push_back(cubit->state().connectionState.status); });
    zt_testing::await(cubit->selectScale(QStringLiteral("scale-b")));
    EXPECT_EQ(scale->connects(), 2);
    EXPECT_NE(std::find(seen.begin(), seen.end(), ScaleConnectionStatus::reconnecting), seen.end());

    struct Case {
        QString id;
        std::optional<QString> selected;
    };
    for (const auto& c : {Case{QStringLiteral("-1"), QStringLiteral("-1")}, Case{QString(), std::nullopt}}) {
        zt_testing::await(cubit->selectScale(QStringLiteral("scale-a")));
        zt_testing::await(cubit->selectScale(c.id));
        EXPECT_EQ(cubit->state().selectedScaleId, c.selected) << c.id.toStdString();
        EXPECT_EQ(session->currentState().status, ScaleConnectionStatus::disconnected) << c.id.toStdString();
    }
    // With "-1" chosen, no update of the saved scales connects.
    zt_testing::await(cubit->selectScale(QStringLiteral("-1")));
    const int connects = scale->connects();
    zt_testing::await(cubit->reconnectDefaultScaleIfNeeded());
    EXPECT_EQ(scale->connects(), connects);
}

TEST_F(WeighingScaleSessionTest, ClosingThePageLeavesTheScaleConnectedAndReopeningReconnects) {
    auto first = opened();
    first->close();
    scale->feed("001.250 kg");
    QCoreApplication::processEvents();
    EXPECT_FALSE(first->state().latestReading.has_value()) << "a closed holder follows nothing";
    EXPECT_EQ(session->currentState().status, ScaleConnectionStatus::connected);
    first.reset();
    EXPECT_EQ(session->currentState().status, ScaleConnectionStatus::connected);
    // The session says connected at once; the new holder connects anew.
    auto second = std::make_unique<WeighingScaleSessionCubit>(saved, session);
    EXPECT_TRUE(zt_testing::spinUntil([&] { return scale->connects() == 2; })) << "a new page reconnects the default";
    EXPECT_EQ(second->state().selectedScaleId, "scale-b");
    scale->feed("not a weight");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return second->state().latestReading.has_value(); }));
    EXPECT_FALSE(second->state().latestReading->isValid) << "passed on with its flag off";
}

TEST_F(WeighingScaleSessionTest, AConnectThatThrowsIsAFailureWithItsMessage) {
    WeighingScaleSessionCubit cubit(saved, std::make_shared<ThrowingScaleSession>());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return cubit.state().connectionState.status == ScaleConnectionStatus::failed; }));
    EXPECT_EQ(cubit.state().connectionState.message, "Serial port busy");
    EXPECT_EQ(cubit.state().connectionState.scale->id, "scale-b");
    EXPECT_EQ(cubit.state().selectedScaleId, "scale-b") << "the choice stays for a retry";
}
