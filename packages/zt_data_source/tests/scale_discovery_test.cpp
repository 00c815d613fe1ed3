/*
 * Tests scale discovery, connection and reading, from the adapters up to the session, with the
 * test playing the hardware. PlayedLink stands behind the Bluetooth adapter, PtyScale sits at the
 * far end of a serial line for the USB one, and ScaleDiscoveryTest wires both to a manager and a
 * session whose reports it gathers in states and weights. The adapters get ManualTimers, so a test
 * has to advance time itself, while coroutine resumptions and PtyScale's writes need the real Qt
 * event loop. Many steps therefore alternate between running the loop and moving the clock.
 */
#include <gtest/gtest.h>

#include <deque>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <qcoro/qcorosignal.h>

#include "repository_fixture.h"
#include "scale_test_support.h"
#include "zt_data_source/implementation/weighing_scale_session.h"
#include "zt_data_source/platform/weighing_scale/bluetooth_scale_adapter.h"
#include "zt_data_source/platform/weighing_scale/scale_protocol.h"
#include "zt_data_source/platform/weighing_scale/usb_scale_adapter.h"
#include "zt_database/daos/weighing_scale_dao.h"
#include "zt_testing/manual_timers.h"

using namespace zt_data_source;
using zt_core::ScaleTransportType;
using zt_testing::await;

namespace {

using Printed = zt_data_source::testing::PrintedLines;
using Events = zt_data_source::testing::HeardEvents;

// The Bluetooth link as the test plays it; a held read waits for the test.
struct PlayedLink : BluetoothSerialLink {
    bool enabled = true;
    bool accepts = true;
    bool holdReads = false;
    bool holdConnects = false;
    // Clearing this plays a link that dropped after a successful connect; the adapter learns of it
    // through isLinked().
    bool linked = true;
    std::vector<BluetoothPairedDevice> paired;
    // One entry is handed out per read, so the way a test cuts the entries decides how lines are
    // split across polls.
    std::deque<QByteArray> data;
    int reads = 0;
    QStringList calls;
    // Held calls wait for this object's name to change, which makes a plain QObject serve as a
    // signal the test can fire through release().
    std::unique_ptr<QObject> gate = std::make_unique<QObject>();

    bool isEnabled() override { return enabled; }
    QCoro::Task<std::vector<BluetoothPairedDevice>> pairedDevices() override {
        // A copy: clang 14 moves a member named in co_return out of the object.
        std::vector<BluetoothPairedDevice> listed = paired;
        co_return listed;
    }
    QCoro::Task<bool> connect(QString address, std::chrono::milliseconds timeout) override {
        // Recorded before the possible wait, so a test can see that a connect has begun while it
        // is still held.
        calls << QStringLiteral("connect %1 %2").arg(address).arg(timeout.count());
        if (holdConnects) co_await qCoro(gate.get(), &QObject::objectNameChanged);
        co_return accepts;
    }
    QString startListening(QString) override { return QStringLiteral("thread-1"); }
    // Counts the read before holding it, and takes the bytes after the hold, so data is still
    // queued while a read hangs. With nothing queued it returns an empty array, which the adapter
    // counts as an empty poll.
    QCoro::Task<QByteArray> read(QString) override {
        ++reads;
        if (holdReads) co_await qCoro(gate.get(), &QObject::objectNameChanged);
        QByteArray next;
        if (!data.empty()) {
            next = data.front();
            data.pop_front();
        }
        co_return next;
    }
    // The name grows by one letter because Qt emits objectNameChanged only when the name really
    // differs. It wakes the calls waiting now; a later call waits again unless the hold flag was
    // cleared first.
    void release() { gate->setObjectName(gate->objectName() + QStringLiteral("x")); }
    QCoro::Task<void> disconnect() override {
        calls << QStringLiteral("disconnect");
        co_return;
    }
    bool isLinked() override { return linked; }
};

// The id is built from address and transport, as discovery does it
// ("bluetooth|00:11:22:33:44:55"), so equal addresses give equal ids. The names stay unset.
zt_core::WeighingScale bluetoothScale(const char* address) {
    zt_core::WeighingScale s;
    s.id = buildScaleId(QString::fromLatin1(address), ScaleTransportType::bluetooth);
    s.address = QString::fromLatin1(address);
    s.transportType = ScaleTransportType::bluetooth;
    return s;
}

}  // namespace

// Walks one adapter class through its states in turn: radio off, link refused, then connected,
// silent, receiving, slow and closed. The link and clock are shared by the three adapters, so the
// flags are put back between the blocks.
TEST(BluetoothScaleAdapter, ConnectsPollsAndCutsLines) {
    Printed printed;
    auto clock = std::make_shared<zt_testing::ManualTimers>();
    auto link = std::make_shared<PlayedLink>();

    // Off: one failure, no devices.
    link->enabled = false;
    {
        WindowsBluetoothScaleAdapter off(link, clock);
        Events events(off);
        await(off.connect(bluetoothScale("00:11:22:33:44:55")));
        // The list is compared whole, which also proves that no "connecting" event is sent while
        // Bluetooth is off.
        EXPECT_EQ(events.events, QStringList{"failed: Bluetooth is disabled"});
        EXPECT_TRUE(await(off.discoverScales()).empty());
    }
    link->enabled = true;

    // Refused: two failures, and the call fails with the second text.
    link->accepts = false;
    {
        WindowsBluetoothScaleAdapter refused(link, clock);
        Events events(refused);
        try {
            await(refused.connect(bluetoothScale("00:11:22:33:44:55")));
            // Reached only if connect() did not throw; without it a wrongly successful connect
            // would pass this block unnoticed up to the event check.
            ADD_FAILURE() << "a refused link connected";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "Bluetooth connection error: Bluetooth connection failed");
        }
        // The refusal is reported first in its own words and then again wrapped in the general
        // error text, and that second text is the one the exception carries.
        EXPECT_EQ(events.events, (QStringList{"connecting: Connecting to Bluetooth scale",
                                            "failed: Bluetooth connection failed",
                                            "failed: Bluetooth connection error: Bluetooth connection failed"}));
        EXPECT_EQ(link->calls.back(), "connect 00:11:22:33:44:55 15000");
    }
    link->accepts = true;

    WindowsBluetoothScaleAdapter adapter(link, clock);
    Events events(adapter);
    await(adapter.connect(bluetoothScale("00:11:22:33:44:55")));
    EXPECT_EQ(events.events.back(), "connected: Connected to Bluetooth scale");
    EXPECT_EQ(printed.lines.count("Started data listening thread: thread-1"), 1);

    // Silent: the note once every 10 polls.
    clock->advance(std::chrono::milliseconds(2000));
    // 2000 ms with 20 reads means one poll per 100 ms; the notes then fall on polls 10 and 20,
    // which gives the count of two below.
    EXPECT_EQ(link->reads, 20);
    EXPECT_EQ(printed.countStarting("No data received from scale ("), 2);
    EXPECT_EQ(printed.lines.count("No data received from scale (20 consecutive empty polls)"), 1);

    // Two polls take the two chunks. The first completes "12.5 kg" and leaves "12.6" in the
    // buffer, the second adds " kg\r" and completes "12.6 kg". The "\n" after the first "\r" must
    // not yield an empty reading.
    link->data = {"12.5 kg\r\n12.6", " kg\r"};
    clock->advance(std::chrono::milliseconds(200));
    EXPECT_EQ(events.readings, (QStringList{"12.5 kg", "12.6 kg"}));
    // Any received bytes set the count of empty polls back to zero, here from at least 20.
    EXPECT_EQ(adapter.emptyPolls(), 0);

    // A slow read: the polls meanwhile are skipped, the bytes stay in order.
    link->holdReads = true;
    link->data = {"1.0 kg\r", "2.0 kg\r"};
    const int before = link->reads;
    // Five poll ticks pass, yet one read is started, because the first is still held. Overlapping
    // reads could deliver their bytes out of order.
    clock->advance(std::chrono::milliseconds(500));
    EXPECT_EQ(link->reads, before + 1);
    // The hold is lifted before the release; otherwise the next poll would hang on the gate again
    // and "2.0 kg" would not arrive.
    link->holdReads = false;
    link->release();
    // The held read resumes through the event loop, not through the manual clock, so the loop has
    // to be run until the third reading is in. One more poll then fetches the fourth.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return events.readings.size() == 3; }));
    clock->advance(std::chrono::milliseconds(100));
    EXPECT_EQ(events.readings, (QStringList{"12.5 kg", "12.6 kg", "1.0 kg", "2.0 kg"}));

    await(adapter.disconnect());
    EXPECT_EQ(events.events.back(), "disconnected: Disconnected");
    // No timer may be left armed, or the poll would go on after the disconnect.
    EXPECT_EQ(clock->armedCount(), 0u);
}

TEST(BluetoothScaleAdapter, DiscoveryListsThePairedDevicesThatMayBeScales) {
    auto link = std::make_shared<PlayedLink>();
    // Four cases for the filter: a scale-like name, two names that are ruled out, and a device
    // without a name, which is kept because nothing tells against it.
    link->paired = {{"WS-100", "00:11:22:33:44:55", true}, {"Audio Box", "00:11:22:33:44:66", true},
                    {"", "00:11:22:33:44:77", false}, {"Thermal Printer 58", "00:11:22:33:44:88", true}};
    WindowsBluetoothScaleAdapter adapter(link, std::make_shared<zt_testing::ManualTimers>());
    const auto found = await(adapter.discoverScales());
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].id, "bluetooth|00:11:22:33:44:55");
    EXPECT_EQ(found[0].displayName, "WS-100");
    EXPECT_EQ(found[0].systemName, "WS-100");
    EXPECT_TRUE(found[0].isBonded);
    EXPECT_FALSE(found[0].vendorId.has_value());
    EXPECT_TRUE(found[0].metadata.isEmpty());
    EXPECT_EQ(found[1].address, "00:11:22:33:44:77");
    // An unpaired device stays in the list; the flag is passed through and does not filter.
    EXPECT_FALSE(found[1].isBonded);
}

namespace {

// A scale on the far end of a pseudo-terminal pair: the adapter opens the
// slave as its serial port; each request on the master is answered with the
// next scripted line. A "|" in an answer splits it: the rest follows
// `pieceGapMs` (30 ms) later. A streaming scale writes its lines unasked,
// each in two pieces.
class PtyScale {
public:
    // If any step of opening the pair fails, slave_ stays empty and ok() returns false, so a test
    // must check ok() before it uses the port.
    PtyScale() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
        slave_ = QString::fromLocal8Bit(ptsname(master_));
        // Non-blocking, so a read with nothing to fetch returns at once and does not stall the
        // event loop that test and adapter share.
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        notifier_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { onRequest(); });
    }
    ~PtyScale() {
        // The notifier goes before the descriptor it watches is closed. It is also the context
        // object of the delayed writes, so destroying it cancels the rests still to come, which
        // would otherwise use a closed descriptor and a dead object.
        notifier_.reset();
        if (master_ >= 0) ::close(master_);
    }
    bool ok() const { return !slave_.isEmpty(); }
    const QString& slave() const { return slave_; }

    // Used up from the front, one per answered request; once it is empty the scale stays silent,
    // though requests are still recorded.
    std::deque<QByteArray> answers;
    QByteArray requests;
    int pieceGapMs = 30;
    // Rests of split answers not written yet.
    int piecesPending = 0;

    // Runs on a real QTimer, not the manual clock, and repeats the lines in a circle, so the list
    // must not be empty. The period should exceed pieceGapMs, or the next line's first half would
    // land before this line's rest.
    void stream(QList<QByteArray> lines, int everyMs) {
        streamed_ = std::move(lines);
        streamer_ = std::make_unique<QTimer>();
        QObject::connect(streamer_.get(), &QTimer::timeout, [this] {
            const QByteArray line = streamed_[next_++ % streamed_.size()];
            // Cut in the middle: "12.345 kg\r\n" has 11 bytes, so "12.34" goes out first and "5
            // kg\r\n" follows.
            send(line.left(line.size() / 2) + "|" + line.mid(line.size() / 2));
        });
        streamer_->start(everyMs);
    }

private:
    // Splits at the first "|" and drops that mark: "1|2.345 kg\r\n" sends "1" now and "2.345
    // kg\r\n" after the gap. Without a mark the whole answer goes out at once.
    void send(const QByteArray& answer) {
        const qsizetype cut = answer.indexOf('|');
        const QByteArray first = cut < 0 ? answer : answer.left(cut);
        if (::write(master_, first.constData(), static_cast<size_t>(first.size())) < 0) return;
        if (cut < 0) return;
        const QByteArray rest = answer.mid(cut + 1);
        ++piecesPending;
        QTimer::singleShot(pieceGapMs, notifier_.get(), [this, rest] {
            // Counted down before the write, so a failed write does not leave the scale waiting
            // for a rest for good.
            --piecesPending;
            if (::write(master_, rest.constData(), static_cast<size_t>(rest.size())) < 0) return;
            // A request that came during the gap is answered here, directly behind the rest, so
            // the two answers cannot mix.
            if (owed_ && piecesPending == 0) answerNext();
        });
    }

    void onRequest() {
        char buffer[256];
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) return;
        requests.append(buffer, static_cast<int>(n));
        // Requests may arrive in parts; nothing is answered until the collected bytes end in a
        // newline. Two requests caught by one read get a single answer.
        if (!requests.endsWith("\n")) return;
        // A scale ends the answer it is sending before it answers again.
        if (piecesPending > 0) {
            // A flag and not a counter: several requests during one gap are owed one answer
            // together.
            owed_ = true;
            return;
        }
        answerNext();
    }
    void answerNext() {
        owed_ = false;
        if (answers.empty()) return;
        const QByteArray answer = answers.front();
        answers.pop_front();
        send(answer);
    }

    bool owed_ = false;

    int master_ = -1;
    QList<QByteArray> streamed_;
    int next_ = 0;
    std::unique_ptr<QTimer> streamer_;
    QString slave_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

class ScaleDiscoveryTest : public zt_data_source::testing::RepositoryFixture {
protected:
    void SetUp() override {
        RepositoryFixture::SetUp();
        dao = zt_core::CoreDependencyInjection::inject<zt_database::WeighingScaleDao>();
        repository = std::make_shared<WeighingScaleRepositoryImpl>(dao);
    }
    // The session is released before the manager it works on, and both before the base fixture
    // takes down what lies beneath them.
    void TearDown() override {
        session.reset();
        manager.reset();
        RepositoryFixture::TearDown();
    }
    // The session over the real adapters, on the given devices.
    void makeSession(std::shared_ptr<UsbSerialDriver> driver) {
        auto timers = clock;
        auto played = link;
        auto factory = std::make_shared<ScaleAdapterFactory>([driver, timers, played](ScaleTransportType t)
                                                                 -> std::shared_ptr<ScaleAdapter> {
            if (t == ScaleTransportType::usb) {
                return std::make_shared<WindowsUsbScaleAdapter>(
                    nullptr, WindowsUsbScaleAdapter::Platform{driver, {}, timers, timers->clock()});
            }
            return std::make_shared<WindowsBluetoothScaleAdapter>(played, timers);
        });
        manager = std::make_shared<WeighingScaleManager>(factory, std::make_shared<ScaleEventStreams>());
        session = std::make_unique<WeighingScaleSessionRepositoryImpl>(manager, repository);
        session->watchConnectionState(&context, [this](const ScaleSessionState& s) {
            // A state without a message is noted as the bare status, which is why the tests expect
            // "connecting" in one place and "connected: Connected" in another.
            states << toText(s.status) + (s.message.isEmpty() ? QString() : ": " + s.message);
        });
        session->watchWeightReadings(&context, [this](const zt_core::WeightReading& r) {
            // The suffix makes an invalid reading show up as a mismatch in the tests that compare
            // the texts.
            weights << r.raw + (r.isValid ? "" : " (invalid)");
        });
    }
    // Lets the loop's resumptions run and moves time to its next wait.
    void step() {
        // The next wait is armed only after the adapter's coroutine has resumed, so the loop runs
        // first; advancing earlier would find no timer to fire. With none armed the step leaves
        // time alone.
        zt_testing::spinUntil([&] { return clock->armedCount() > 0; });
        if (const auto d = clock->nextDelayMs()) clock->advance(std::chrono::milliseconds(*d));
    }
    template <typename T>
    static QCoro::Task<void> collect(QCoro::Task<T> task, std::optional<T>* out) {
        // The optional tells settle() that the task has ended and spares T a default constructor.
        // It must outlive this coroutine, which writes through the pointer.
        out->emplace(co_await std::move(task));
    }
    // Runs the task to its end, moving time to each wait it makes.
    template <typename T>
    T settle(QCoro::Task<T> task) {
        std::optional<T> value;
        auto running = collect(std::move(task), &value);
        for (int i = 0; i < 50 && !value; ++i) {
            // Either the task has ended or it has armed its next wait; stopping on both avoids
            // moving time once the result is there.
            zt_testing::spinUntil([&] { return value.has_value() || clock->armedCount() > 0; });
            if (value) break;
            if (const auto d = clock->nextDelayMs()) clock->advance(std::chrono::milliseconds(*d));
        }
        return std::move(*value);
    }

    std::shared_ptr<zt_database::WeighingScaleDao> dao;
    std::shared_ptr<WeighingScaleRepositoryImpl> repository;
    std::shared_ptr<zt_testing::ManualTimers> clock = std::make_shared<zt_testing::ManualTimers>();
    std::shared_ptr<PlayedLink> link = std::make_shared<PlayedLink>();
    std::shared_ptr<WeighingScaleManager> manager;
    std::unique_ptr<WeighingScaleSessionRepositoryImpl> session;
    QObject context;
    QStringList states;
    QStringList weights;
};

}  // namespace

// End to end: a scale found on the serial line is saved in the real file,
// the session connects to the saved scale and the scripted readings arrive parsed.
TEST_F(ScaleDiscoveryTest, ADiscoveredUsbScaleIsSavedAndStreamsItsWeights) {
    PtyScale scale;
    ASSERT_TRUE(scale.ok());
    // The first line is used up by the discovery's probe, and the other two feed the session after
    // it connects.
    scale.answers = {"0.000\r\n", "0.125 kg\r\n", "ST,GS,+001.500kg\r\n"};
    const QString port = scale.slave();
    makeSession(std::make_shared<QtUsbSerialDriver>([port] {
        // Vendor, product and port given here make up the id checked below, "usb|1659:8963:"
        // followed by the port.
        return std::vector<UsbDeviceInfo>{{port, 1659, 8963, 1}};
    }));

    // Uses settle() since a plain await would not move the manual clock for waits made during the
    // probe.
    const auto found = settle(session->discoverUsbScales());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(found[0].isSaved);
    EXPECT_EQ(found[0].scale.id, "usb|1659:8963:" + port);
    // The probe sends exactly one request, so discovery takes a single scripted answer.
    EXPECT_EQ(scale.requests, QByteArray("\x05\r\n"));

    await(repository->saveScale(found[0].scale.copyWith(QStringLiteral("Counter 1"), true)));
    const auto saved = await(repository->getSavedScales());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].displayName, "Counter 1");

    states.clear();
    await(session->connectToScale(saved[0]));
    EXPECT_EQ(states.first(), "connecting");
    EXPECT_EQ(states.last(), "connected: Connected");
    for (int i = 0; i < 8 && weights.size() < 2; ++i) step();
    // Weights arrive normalised: 0.125 kg is below one kilogram and is given in grams, and
    // "ST,GS,+001.500kg" loses its prefix, sign and leading zeros.
    EXPECT_EQ(weights, (QStringList{"125 g", "1.500 kg"}));
    EXPECT_EQ(session->currentState().rawPayload, QString("1.500 kg"));

    // Not awaited at once, because closing may wait on the manual clock. The loop runs events and
    // moves time in 500 ms steps until the session reports disconnected, and the await then
    // collects the finished task.
    auto closing = session->disconnect();
    for (int i = 0; i < 20 && session->currentState().status != ScaleConnectionStatus::disconnected; ++i) {
        QCoreApplication::processEvents();
        if (clock->armedCount()) clock->advance(std::chrono::milliseconds(500));
    }
    await(std::move(closing));
    EXPECT_EQ(session->currentState().status, ScaleConnectionStatus::disconnected);
}

// An answer that comes in two pieces, and a scale that streams its lines
// unasked, are read as whole weights.
TEST_F(ScaleDiscoveryTest, SplitAndStreamedAnswersAreReadWhole) {
    for (const bool streaming : {false, true}) {
        SCOPED_TRACE(streaming ? "streaming" : "split answers");
        PtyScale scale;
        ASSERT_TRUE(scale.ok());
        const QString port = scale.slave();
        makeSession(std::make_shared<QtUsbSerialDriver>([port] {
            return std::vector<UsbDeviceInfo>{{port, 1659, 8963, 1}};
        }));
        weights.clear();
        // Built straight from the device data, without a discovery, so no scripted answer is spent
        // on a probe.
        zt_core::WeighingScale saved = WindowsUsbScaleAdapter::toScale({port, 1659, 8963, 1});
        const QStringList whole{"12.345 kg", "12.350 kg", "1.205 kg"};
        if (streaming) {
            scale.stream({"12.345 kg\r\n", "12.350 kg\r\n", "1.205 kg\r\n"}, 40);
        } else {
            // The cuts fall inside the whole number, inside the decimals and before the unit. Read
            // on its own, the rest of the first would pass for a plausible 2.345 kg.
            scale.answers = {"1|2.345 kg\r\n", "12.3|50 kg\r\n", "1.205| kg\r\n"};
        }
        await(session->connectToScale(saved));
        for (int i = 0; i < 20 && weights.size() < 3; ++i) step();
        ASSERT_GE(weights.size(), 3) << weights.join('|').toStdString();
        // Checks membership and not order, because a streaming scale may be joined at any line;
        // the scripted answers are compared in order below.
        for (const QString& w : weights) EXPECT_TRUE(whole.contains(w)) << weights.join('|').toStdString();
        if (!streaming) {
            EXPECT_EQ(weights.mid(0, 3), whole);
        }
        auto closing = session->disconnect();
        for (int i = 0; i < 20 && session->currentState().status != ScaleConnectionStatus::disconnected; ++i) {
            QCoreApplication::processEvents();
            if (clock->armedCount()) clock->advance(std::chrono::milliseconds(500));
        }
        await(std::move(closing));
        // Session and manager go before the PtyScale of this pass leaves scope, and the next pass
        // builds its own.
        session.reset();
        manager.reset();
    }
}

// An answer whose pieces come a quarter of a second apart is read whole; a
// piece whose rest takes longer than a second is dropped with a log line and
// is no weight, nor is its late rest: only the next whole answer weighs.
TEST_F(ScaleDiscoveryTest, PiecesAQuarterSecondApartAreOneAnswerAndAPieceLeftAloneNone) {
    Printed printed;
    PtyScale scale;
    ASSERT_TRUE(scale.ok());
    const QString port = scale.slave();
    makeSession(std::make_shared<QtUsbSerialDriver>([port] {
        return std::vector<UsbDeviceInfo>{{port, 1659, 8963, 1}};
    }));
    const zt_core::WeighingScale saved = WindowsUsbScaleAdapter::toScale({port, 1659, 8963, 1});

    // The gap counts real milliseconds, as PtyScale uses Qt's own timers.
    scale.pieceGapMs = 250;
    scale.answers = {"1|2.345 kg\r\n", "12.3|50 kg\r\n"};
    await(session->connectToScale(saved));
    for (int i = 0; i < 20 && weights.size() < 2; ++i) step();
    EXPECT_EQ(weights, (QStringList{"12.345 kg", "12.350 kg"})) << "never 2.345 kg, nor 1 kg";

    // The rest 1.5 s after its first piece: the piece is dropped; the rest,
    // arriving before the next request is answered, is skipped.
    weights.clear();
    scale.pieceGapMs = 1500;
    // A request that comes while the rest is outstanding is only marked as owed. When the gap
    // ends, "2.345 kg\r\n" is written and "0.500 kg\r\n" right behind it, so the adapter has to
    // tell the stale rest from the new answer.
    scale.answers = {"1|2.345 kg\r\n", "0.500 kg\r\n"};
    for (int i = 0; i < 20 && weights.isEmpty(); ++i) step();
    EXPECT_EQ(weights, QStringList{"500 g"}) << "the piece and its late rest are no weight";
    EXPECT_EQ(printed.countStarting("USB scale answer incomplete within 1 s, dropped: "), 1);
    // 49 is the character code of "1", the one byte that had arrived before the piece was given
    // up.
    EXPECT_TRUE(printed.lines.contains("USB scale answer incomplete within 1 s, dropped: [49]"))
        << printed.lines.join('\n').toStdString();

    auto closing = session->disconnect();
    for (int i = 0; i < 20 && session->currentState().status != ScaleConnectionStatus::disconnected; ++i) {
        QCoreApplication::processEvents();
        if (clock->armedCount()) clock->advance(std::chrono::milliseconds(500));
    }
    await(std::move(closing));
}

// A Bluetooth scale whose link drops after "connected" shows disconnected
// and no weight any more; two connects asked at once run one after the other.
TEST_F(ScaleDiscoveryTest, ADroppedBluetoothLinkEndsTheSessionAndConnectsTakeTurns) {
    makeSession(std::make_shared<QtUsbSerialDriver>([] { return std::vector<UsbDeviceInfo>{}; }));
    await(session->connectToScale(bluetoothScale("00:11:22:33:44:55")));
    EXPECT_EQ(session->currentState().status, ScaleConnectionStatus::connected);
    link->data = {"12.345 kg\r"};
    clock->advance(std::chrono::milliseconds(100));
    // One poll fetches the line, but the payload reaches the session state through the event loop,
    // hence the spin.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return session->currentState().rawPayload.has_value(); }));
    EXPECT_EQ(session->currentState().rawPayload, QString("12.345 kg"));

    link->linked = false;
    // One poll interval is enough: the next poll finds the link gone and ends the session without
    // a call to disconnect().
    clock->advance(std::chrono::milliseconds(100));
    EXPECT_EQ(session->currentState().status, ScaleConnectionStatus::disconnected);
    EXPECT_EQ(session->currentState().message, "Bluetooth scale disconnected");
    EXPECT_FALSE(session->currentState().rawPayload) << "no weight from a scale that went away";
    EXPECT_EQ(clock->armedCount(), 0u) << "the polling ended";

    // Two connects at once: the second starts only once the first has ended.
    link->linked = true;
    link->holdConnects = true;
    // Drops the record of the earlier connect, so the comparisons below see just the two new ones.
    link->calls.clear();
    auto first = session->connectToScale(bluetoothScale("00:11:22:33:44:55"));
    // Both tasks start running when called, before either is awaited, so the two connects really
    // compete.
    auto second = session->connectToScale(bluetoothScale("00:11:22:33:44:66"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return link->calls.size() >= 1; }));
    // Gives the second connect a chance to start too early; without this turn of the loop the
    // check could pass merely because nothing had run yet.
    QCoreApplication::processEvents();
    EXPECT_EQ(link->calls, (QStringList{"disconnect", "connect 00:11:22:33:44:55 15000"})) << "the second waits its turn";
    // Cleared before the release so that the second connect, which reaches the link afterwards, is
    // not held as well.
    link->holdConnects = false;
    link->release();
    await(std::move(first));
    await(std::move(second));
    EXPECT_EQ(link->calls, (QStringList{"disconnect", "connect 00:11:22:33:44:55 15000", "disconnect",
                                        "connect 00:11:22:33:44:66 15000"}));
    EXPECT_EQ(session->currentState().status, ScaleConnectionStatus::connected);
    EXPECT_EQ(session->currentState().scale->address, "00:11:22:33:44:66");
}

TEST_F(ScaleDiscoveryTest, FoundScalesAreJoinedWithTheSavedOnes) {
    link->paired = {{"WS-100", "00:11:22:33:44:55", true}, {"WS-200", "00:11:22:33:44:66", true}};
    makeSession(std::make_shared<QtUsbSerialDriver>([] { return std::vector<UsbDeviceInfo>{}; }));
    auto first = await(session->discoverBluetoothScales());
    ASSERT_EQ(first.size(), 2u);
    EXPECT_FALSE(first[0].isSaved);
    zt_core::WeighingScale kept = first[0].scale.copyWith(QStringLiteral("Counter 1"), true);
    // Address and system name are spoilt on purpose while the id stays, which shows that a found
    // scale is matched to a saved one by id.
    kept.address = QStringLiteral("old");
    kept.systemName = QStringLiteral("old");
    await(repository->saveScale(kept));

    link->paired[0].name = QStringLiteral("WS-100 v2");
    const auto again = await(session->discoverBluetoothScales());
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(again[0].isSaved);
    // The user's own choices, display name and default flag, survive a new discovery, while
    // address and system name are taken from the device.
    EXPECT_EQ(again[0].scale.displayName, "Counter 1");
    EXPECT_TRUE(again[0].scale.isDefault);
    EXPECT_EQ(again[0].scale.systemName, "WS-100 v2") << "the rest comes from the new discovery";
    EXPECT_EQ(again[0].scale.address, "00:11:22:33:44:55");
    EXPECT_FALSE(again[1].isSaved);
    EXPECT_EQ(again[1].scale.displayName, "WS-200");
}

TEST_F(ScaleDiscoveryTest, SavedScalesKeepTheirCreationAndOneDefault) {
    zt_core::WeighingScale a = bluetoothScale("00:00:00:00:00:0A");
    a.displayName = QStringLiteral("A");
    a.isDefault = true;
    await(repository->saveScale(a));
    // Read through the DAO, since the stored row shows missing metadata as no value, whereas the
    // repository gives back an empty map.
    const auto created = await(dao->getByScaleId(a.id));
    ASSERT_TRUE(created.has_value());
    EXPECT_FALSE(created->metadata.has_value()) << "an empty map is stored as no metadata";

    a.displayName = QStringLiteral("A again");
    await(repository->saveScale(a));
    const auto resaved = await(dao->getByScaleId(a.id));
    EXPECT_EQ(resaved->createdAt, created->createdAt);
    // Greater or equal, because both saves may fall on the same clock value.
    EXPECT_GE(resaved->updatedAt, created->updatedAt);

    zt_core::WeighingScale b = bluetoothScale("00:00:00:00:00:0B");
    b.displayName = QStringLiteral("B");
    b.isDefault = true;
    b.metadata.insert(QStringLiteral("port"), QStringLiteral("COM3"));
    // Saving a second default takes the flag from the first, so one default remains and the list
    // starts with it.
    await(repository->saveScale(b));
    auto list = await(repository->getSavedScales());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, b.id) << "the one default first";
    EXPECT_FALSE(list[1].isDefault);
    EXPECT_TRUE(list[1].metadata.isEmpty());
    EXPECT_EQ(list[0].metadata.value("port"), "COM3");

    // The result is the number of rows changed; removing a scale that is already gone gives 0 and
    // is no error.
    EXPECT_EQ(await(repository->updateDisplayName(a.id, QStringLiteral("Counter 2"))), 1);
    EXPECT_EQ(await(repository->removeScale(b.id)), 1);
    EXPECT_EQ(await(repository->removeScale(b.id)), 0);
    list = await(repository->getSavedScales());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].displayName, "Counter 2");
}

// Moving from a USB scale to a Bluetooth one closes the USB adapter first.
TEST_F(ScaleDiscoveryTest, ASecondScaleDisconnectsTheUsbAdapterFirst) {
    PtyScale scale;
    ASSERT_TRUE(scale.ok());
    const QString port = scale.slave();
    makeSession(std::make_shared<QtUsbSerialDriver>([port] {
        return std::vector<UsbDeviceInfo>{{port, 1659, 8963, 1}};
    }));
    // No answers are scripted: the USB session reports connected before any weight has arrived.
    zt_core::WeighingScale usb;
    usb.id = QStringLiteral("usb|1659:8963:") + port;
    usb.transportType = ScaleTransportType::usb;
    usb.vendorId = QStringLiteral("1659");
    usb.productId = QStringLiteral("8963");
    await(session->connectToScale(usb));
    ASSERT_EQ(states.last(), "connected: Connected");
    states.clear();
    await(session->connectToScale(bluetoothScale("00:11:22:33:44:55")));
    // The whole order matters: the USB side must report disconnected before the Bluetooth side
    // begins to connect.
    EXPECT_EQ(states, (QStringList{"reconnecting", "disconnected: Disconnected", "connecting: Connecting to Bluetooth scale",
                                   "connected: Connected to Bluetooth scale"}));
    await(session->disconnect());
}
