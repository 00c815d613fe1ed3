/*
 * Drives the scale session, the Bluetooth line cutter and the saved-scales stream without
 * hardware, and checks what their watchers receive. The session tests go through ScaleRig: its
 * factory hands the manager a ScriptedScaleAdapter, the adapter replays scripted connection
 * events, and the rig records the states the session broadcasts. A script must be set before
 * connectToScale, because an adapter gets its copy when it is made. The line test feeds raw
 * packets straight to a WindowsBluetoothScaleAdapter, and the last test writes rows through the
 * dao and waits for the repository's stream to deliver them.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "zt_data_source/implementation/weighing_scale_session.h"
#include "zt_testing/test_support.h"

using namespace zt_data_source;
using zt_core::ScaleTransportType;

namespace {

// A scale on the test's side: it reports what the test scripts and records
// what the session asked of it.
class ScriptedScaleAdapter : public BaseScaleTransportAdapter {
public:
    explicit ScriptedScaleAdapter(QString name) : name_(std::move(name)) {}
    QCoro::Task<void> connect(zt_core::WeighingScale) override {
        calls << name_ + QStringLiteral(" connect");
        // The events go out before the task finishes, so the session receives them while its
        // connect is still being awaited.
        for (const auto& [status, message] : onConnect) emitConnection(status, message);
        co_return;
    }
    QCoro::Task<void> disconnect() override {
        calls << name_ + QStringLiteral(" disconnect");
        emitConnection(QStringLiteral("disconnected"), QStringLiteral("Disconnected"));
        co_return;
    }
    // One list for all adapters, so the order of calls across two scales can be compared. Being
    // static, it outlives a test, and each new ScaleRig empties it.
    static inline QStringList calls;
    std::vector<std::pair<QString, std::optional<QString>>> onConnect;

private:
    QString name_;
};

struct ScaleRig {
    std::vector<std::shared_ptr<ScriptedScaleAdapter>> made;
    std::shared_ptr<WeighingScaleManager> manager;
    std::unique_ptr<WeighingScaleSessionRepositoryImpl> session;
    std::vector<ScaleSessionState> states;
    QObject context;

    ScaleRig() {
        ScriptedScaleAdapter::calls.clear();
        // The lambda reads nextConnect through this at the moment an adapter is made; a later
        // change to nextConnect reaches the next adapter, not this one.
        auto factory = std::make_shared<ScaleAdapterFactory>([this](ScaleTransportType transport) {
            auto adapter = std::make_shared<ScriptedScaleAdapter>(
                transport == ScaleTransportType::usb ? QStringLiteral("usb") : QStringLiteral("bt"));
            adapter->onConnect = nextConnect;
            made.push_back(adapter);
            return adapter;
        });
        manager = std::make_shared<WeighingScaleManager>(factory, std::make_shared<ScaleEventStreams>());
        session = std::make_unique<WeighingScaleSessionRepositoryImpl>(manager, nullptr);
        // Subscribing delivers the current state at once, so states already holds "disconnected/-"
        // before a test does anything.
        session->watchConnectionState(&context, [this](const ScaleSessionState& s) { states.push_back(s); });
    }
    std::vector<std::pair<QString, std::optional<QString>>> nextConnect;

    QStringList statuses() const {
        QStringList out;
        for (const auto& s : states) {
            // Gives for example "connected/usb-1", or "disconnected/-" when the state has no
            // scale.
            out << toText(s.status) + QLatin1Char('/') + (s.scale ? s.scale->id : QStringLiteral("-"));
        }
        return out;
    }
};

zt_core::WeighingScale scale(const char* id, ScaleTransportType transport) {
    zt_core::WeighingScale s;
    s.id = QString::fromLatin1(id);
    s.transportType = transport;
    return s;
}

}  // namespace

TEST(WeighingScaleSession, ASecondScaleDisconnectsTheFirstAndTheStateFollowsTheAdapter) {
    ScaleRig rig;
    rig.nextConnect = {{QStringLiteral("connected"), QStringLiteral("Connected")}};
    zt_testing::await(rig.session->connectToScale(scale("usb-1", ScaleTransportType::usb)));
    EXPECT_EQ(rig.session->currentState().status, ScaleConnectionStatus::connected);

    rig.nextConnect = {{QStringLiteral("connecting"), QStringLiteral("Connecting to Bluetooth scale")}};
    zt_testing::await(rig.session->connectToScale(scale("bt-1", ScaleTransportType::bluetooth)));
    EXPECT_EQ(ScriptedScaleAdapter::calls, (QStringList{"usb connect", "usb disconnect", "bt connect"}));
    // The first entry comes from the rig's subscription. On the switch the session already names
    // bt-1 when the usb adapter's disconnect event arrives, hence "disconnected/bt-1" rather than
    // "disconnected/usb-1".
    EXPECT_EQ(rig.statuses(), (QStringList{"disconnected/-", "connecting/usb-1", "connected/usb-1", "reconnecting/bt-1",
                                           "disconnected/bt-1", "connecting/bt-1"}));
    EXPECT_EQ(rig.session->currentState().message, "Connecting to Bluetooth scale");

    // A connect that returns without a "connected" event is not connected;
    // a "failed" event stays failed.
    rig.nextConnect = {{QStringLiteral("failed"), QStringLiteral("USB scale not found")}};
    // The failure arrives as an event and ends up in the state; the awaited connect itself still
    // returns normally.
    zt_testing::await(rig.session->connectToScale(scale("usb-2", ScaleTransportType::usb)));
    EXPECT_EQ(rig.session->currentState().status, ScaleConnectionStatus::failed);
    EXPECT_EQ(rig.session->currentState().message, "USB scale not found");
}

TEST(WeighingScaleSession, EventsAndReadingsBecomeState) {
    ScaleRig rig;
    // With no script the adapter connects silently, so the events below come from the test alone.
    zt_testing::await(rig.session->connectToScale(scale("bt-1", ScaleTransportType::bluetooth)));
    auto& adapter = *rig.made.back();
    std::vector<zt_core::WeightReading> readings;
    rig.session->watchWeightReadings(&rig.context, [&](const zt_core::WeightReading& r) { readings.push_back(r); });

    struct Case {
        QVariantMap event;
        ScaleConnectionStatus status;
        QString message;
    };
    // The cases share one session and depend on their order: the second has no message and expects
    // the first one's, the fourth expects "Link lost" from the third. Status text is matched
    // exactly, so "CONNECTED" and a missing status both give disconnected.
    const Case cases[] = {
        {{{"status", "connected"}, {"message", "Connected to Bluetooth scale"}}, ScaleConnectionStatus::connected,
         "Connected to Bluetooth scale"},
        {{{"status", "CONNECTED"}}, ScaleConnectionStatus::disconnected, "Connected to Bluetooth scale"},
        {{{"status", "reconnecting"}, {"message", "Link lost"}}, ScaleConnectionStatus::reconnecting, "Link lost"},
        {{}, ScaleConnectionStatus::disconnected, "Link lost"},
    };
    for (const auto& c : cases) {
        // The signal is emitted directly, which lets a map lack its status or its message.
        emit adapter.streams().connectionEvent(c.event);
        EXPECT_EQ(rig.session->currentState().status, c.status) << c.event.value("status").toString().toStdString();
        EXPECT_EQ(rig.session->currentState().message, c.message) << "no message keeps the old one";
    }

    // The text is trimmed to "12.5 kg" before it becomes a reading, while the blank one is
    // dropped, which leaves a single reading.
    adapter.emitReading(QStringLiteral("  12.5 kg "));
    adapter.emitReading(QStringLiteral("   "));
    ASSERT_EQ(readings.size(), 1u);
    EXPECT_TRUE(readings[0].isValid);
    EXPECT_EQ(rig.session->currentState().rawPayload, "12.5 kg");
    EXPECT_EQ(rig.session->currentState().scale->id, "bt-1") << "a reading keeps the scale";

    // A late subscriber gets the current state first, with the last text.
    std::vector<ScaleSessionState> late;
    // The size is checked with no event loop turn in between, so the first state has to be
    // delivered inside the subscribing call.
    rig.session->watchConnectionState(&rig.context, [&](const ScaleSessionState& s) { late.push_back(s); });
    ASSERT_EQ(late.size(), 1u);
    EXPECT_EQ(late[0].rawPayload, "12.5 kg");

    zt_testing::await(rig.session->disconnect());
    EXPECT_EQ(rig.session->currentState().status, ScaleConnectionStatus::disconnected);
    EXPECT_FALSE(rig.session->currentState().scale);
    EXPECT_FALSE(rig.session->currentState().rawPayload);
}

TEST(WeighingScaleSession, DisconnectWithoutScaleStillBroadcasts) {
    ScaleRig rig;
    zt_testing::await(rig.session->disconnect());
    // The first entry is the subscription's, the second the disconnect's: an equal state is
    // broadcast again, not suppressed.
    EXPECT_EQ(rig.statuses(), (QStringList{"disconnected/-", "disconnected/-"}));
}

TEST(WeighingScaleSession, BluetoothBytesAreCutIntoLines) {
    struct Case {
        std::vector<QByteArray> packets;
        QStringList lines;
    };
    // A carriage return ends a line, and the rest waits for the next packet: "\n12.6" is kept,
    // joined with " kg" and trimmed to "12.6 kg". Empty lines are not reported. The "\xff" literal
    // is split from "1 kg" because the hex escape would otherwise take the 1 as another digit.
    const Case cases[] = {
        {{"12.5 kg\r\n12.6", " kg\r"}, {"12.5 kg", "12.6 kg"}},
        {{"\r\r"}, {}},
        {{"\n"}, {}},
        {{"7.2", "5", " kg"}, {}},  // no carriage return yet: waits
        {{"\xff" "1 kg\r"}, {QString(QChar::ReplacementCharacter) + "1 kg"}},
    };
    for (const auto& c : cases) {
        // A new adapter per case, so that an unfinished line such as "7.25 kg" cannot run into the
        // next case.
        WindowsBluetoothScaleAdapter adapter;
        QStringList lines;
        QObject::connect(&adapter.streams(), &ScaleEventStreams::reading, [&](const QString& t) { lines << t; });
        for (const auto& p : c.packets) adapter.processData(p);
        EXPECT_EQ(lines, c.lines) << c.packets.front().toStdString();
    }
}

#include "repository_fixture.h"
#include "zt_database/daos/weighing_scale_dao.h"

namespace {

class SavedScalesTest : public zt_data_source::testing::RepositoryFixture {};

// The transport is passed as raw text, not as the enum, so a test can store a spelling such as
// "USB".
zt_database::SavedWeighingScale savedScaleRow(const char* id, const char* transport, std::optional<QString> metadata,
                                              bool isDefault = false) {
    zt_database::SavedWeighingScale row;
    row.id = QString::fromLatin1(id);
    row.displayName = QString::fromLatin1(id);
    row.systemName = QString::fromLatin1(id);
    row.transportType = QString::fromLatin1(transport);
    row.metadata = std::move(metadata);
    row.isDefault = isDefault;
    return row;
}

}  // namespace

// The saved scales stream from the real table: the stored "usb" alone is USB,
// and a list with an unreadable metadata text is reported, not half shown.
TEST_F(SavedScalesTest, SavedScalesStreamAsDomainScales) {
    auto dao = zt_core::CoreDependencyInjection::inject<zt_database::WeighingScaleDao>();
    WeighingScaleRepositoryImpl repository(dao);
    std::vector<std::vector<zt_core::WeighingScale>> lists;
    QStringList errors;
    auto watch = repository.watchSavedScales([&](const auto& list) { lists.push_back(list); },
                                             [&](const QString& e) { errors << e; });
    zt_testing::await(dao->saveScale(savedScaleRow("b-usb", "usb", QStringLiteral(R"({"port":"COM3"})"))));
    zt_testing::await(dao->saveScale(savedScaleRow("a-upper", "USB", std::nullopt, true)));
    // A list may arrive after each save, so this waits for the one holding both rows.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !lists.empty() && lists.back().size() == 2; }));
    // This refers into lists and is valid only until another list is pushed, so it is read before
    // the next save.
    const auto& list = lists.back();
    EXPECT_EQ(list[0].id, "a-upper") << "the default first";
    EXPECT_EQ(list[0].transportType, ScaleTransportType::bluetooth) << "upper-case USB is not usb";
    EXPECT_EQ(list[1].transportType, ScaleTransportType::usb);
    EXPECT_EQ(list[1].metadata.value("port"), "COM3");

    // The text is valid JSON, but its port is a number instead of a string; the error must name
    // the row.
    zt_testing::await(dao->saveScale(savedScaleRow("c-bad", "usb", QStringLiteral(R"({"port":3})"))));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !errors.isEmpty(); }));
    EXPECT_TRUE(errors.front().contains("c-bad")) << errors.front().toStdString();
}
