/*
 * Runs the scale protocol helpers, the USB adapter and the bulk USB device against played hardware
 * and a manual clock. A test scripts the answers or packets, builds a UsbRig, connects and moves
 * the clock by poll cycles, then compares readings, events, log lines and the bytes written.
 * Answers must be in place before the cycle that reads them. A rig that has connected is ended
 * with stop(), which keeps the clock moving while the adapter closes.
 */
#include <gtest/gtest.h>

#include <deque>
#include <tuple>

#include <QCoreApplication>

#include "zt_data_source/implementation/weighing_scale_session.h"
#include "zt_data_source/platform/weighing_scale/bluetooth_scale_adapter.h"
#include "zt_data_source/platform/weighing_scale/scale_protocol.h"
#include "zt_data_source/platform/weighing_scale/usb_scale_adapter.h"
#include "zt_data_source/platform/weighing_scale/vendor_bulk_usb_device.h"
#include "scale_test_support.h"
#include "zt_testing/manual_timers.h"
#include "zt_testing/test_support.h"

using namespace zt_data_source;
using zt_core::ScaleTransportType;
using zt_testing::await;

namespace {

using PrintedLines = zt_data_source::testing::PrintedLines;
using Heard = zt_data_source::testing::HeardEvents;

// A serial port whose answers the test scripts; it answers at once.
struct PlayedPort : UsbSerialPort {
    // Shared between test and port, so the test can refill the answers while the port is open and
    // can still look at written and closed after the adapter has let the port go.
    struct Script {
        std::deque<QByteArray> answers;  // one per read; none left: nothing arrives
        std::vector<QByteArray> written;
        bool opens = true;
        bool closed = false;
    };
    explicit PlayedPort(std::shared_ptr<Script> script) : script_(std::move(script)) {}
    bool open() override { return script_->opens; }
    void setParameters(int, int, int, char) override {}
    // Once the answers are used up, each read gives an empty array, the same as a read in which
    // nothing came. It finishes without waiting, so the waits armed on the manual clock are the
    // adapter's own.
    QCoro::Task<QByteArray> read(int) override {
        QByteArray next;
        if (!script_->answers.empty()) {
            next = script_->answers.front();
            script_->answers.pop_front();
        }
        co_return next;
    }
    QCoro::Task<int> write(QByteArray bytes) override {
        script_->written.push_back(bytes);
        co_return static_cast<int>(bytes.size());
    }
    void close() override { script_->closed = true; }
    std::shared_ptr<Script> script_;
};

struct PlayedDriver : UsbSerialDriver {
    std::vector<UsbDeviceInfo> devices;
    std::map<QString, std::shared_ptr<PlayedPort::Script>> scripts;  // by identifier; none: not a serial chipset
    void initialise() override {}
    std::vector<UsbDeviceInfo> listDevices() override { return devices; }
    // Having a script is what makes a device serial here. Without one the adapter goes on to the
    // bulk opener, and createPort() must not be called for that device, since at() would throw.
    bool isSupported(const UsbDeviceInfo& d) override { return scripts.count(d.identifier) > 0; }
    std::unique_ptr<UsbSerialPort> createPort(const UsbDeviceInfo& d) override {
        return std::make_unique<PlayedPort>(scripts.at(d.identifier));
    }
};

// libusb as one played device: its configuration, its control requests and
// the packets its bulk IN endpoints bring.
struct PlayedLibusb {
    struct Control {
        int requestType, request, value, index;
        unsigned timeout;
    };
    // Interfaces as {number, class, {endpoint address, attributes}}.
    struct Interface {
        int number, interfaceClass;
        std::vector<std::pair<int, int>> endpoints;
    };
    // Builds the descriptors from the endpoints upwards, because each level holds raw pointers
    // into the vector below it. A vector is filled before an address in it is taken, as a later
    // push_back could move its elements and leave the pointer dangling. For the same reason, and
    // because api() captures this, the object must not be copied or moved once it is in use.
    explicit PlayedLibusb(std::vector<Interface> shape) {
        for (const auto& i : shape) {
            std::vector<libusb_endpoint_descriptor> eps;
            for (const auto& [address, attributes] : i.endpoints) {
                libusb_endpoint_descriptor e{};
                e.bEndpointAddress = static_cast<uint8_t>(address);
                e.bmAttributes = static_cast<uint8_t>(attributes);
                e.wMaxPacketSize = 64;
                eps.push_back(e);
            }
            endpoints.push_back(std::move(eps));
        }
        for (std::size_t n = 0; n < shape.size(); ++n) {
            libusb_interface_descriptor d{};
            d.bInterfaceNumber = static_cast<uint8_t>(shape[n].number);
            d.bInterfaceClass = static_cast<uint8_t>(shape[n].interfaceClass);
            d.bNumEndpoints = static_cast<uint8_t>(endpoints[n].size());
            d.endpoint = endpoints[n].data();
            settings.push_back(d);
        }
        // Each interface gets exactly one alternate setting.
        for (auto& s : settings) interfaces.push_back(libusb_interface{&s, 1});
        config.bNumInterfaces = static_cast<uint8_t>(interfaces.size());
        config.interface = interfaces.data();
    }

    LibusbApi api() {
        LibusbApi a;
        // The handle only has to differ from null, which means that opening failed; none of these
        // callbacks looks behind it.
        auto* handle = reinterpret_cast<libusb_device_handle*>(this);
        a.init = [this](libusb_context**) { ++inits; return 0; };
        a.exit = [this](libusb_context*) { ++exits; };
        a.openDeviceWithVidPid = [this, handle](libusb_context*, uint16_t vid, uint16_t pid) {
            opened = {vid, pid};
            return present ? handle : nullptr;
        };
        a.close = [this](libusb_device_handle*) { ++closes; };
        a.getDevice = [](libusb_device_handle*) { return reinterpret_cast<libusb_device*>(0x1); };
        a.getConfigDescriptor = [this](libusb_device*, uint8_t, libusb_config_descriptor** out) {
            *out = &config;
            return 0;
        };
        // The configuration belongs to this object, so a release is counted and nothing is freed.
        a.freeConfigDescriptor = [this](libusb_config_descriptor*) { ++frees; };
        a.claimInterface = [this](libusb_device_handle*, int n) { claims.push_back(n); return 0; };
        a.releaseInterface = [this](libusb_device_handle*, int n) { releases.push_back(n); return 0; };
        a.controlTransfer = [this](libusb_device_handle*, uint8_t type, uint8_t request, uint16_t value, uint16_t index,
                                   unsigned char*, uint16_t, unsigned timeout) {
            // Noted before the result is returned, so a refused request is in the list too.
            controls.push_back({type, request, value, index, timeout});
            return controlResult;
        };
        a.bulkTransfer = [this](libusb_device_handle*, unsigned char endpoint, unsigned char* data, int length,
                                int* transferred, unsigned) {
            // Bit 0x80 of an endpoint address marks the direction IN. The address is noted before
            // a packet is looked for, so a read that times out also appears in reads.
            if (endpoint & 0x80) {
                reads.push_back(endpoint);
                // The end of the queue plays a device that has gone silent, and leaves the
                // transferred count untouched.
                if (packets.empty()) return static_cast<int>(LIBUSB_ERROR_TIMEOUT);
                const auto [code, bytes] = packets.front();
                packets.pop_front();
                // Never copies more than the caller's buffer holds. The packet has already left
                // the queue, so whatever does not fit is gone.
                const int n = std::min<int>(length, static_cast<int>(bytes.size()));
                std::memcpy(data, bytes.constData(), static_cast<std::size_t>(n));
                *transferred = n;
                return code;
            }
            writes.push_back({endpoint, QByteArray(reinterpret_cast<const char*>(data), length)});
            *transferred = length;
            return 0;
        };
        a.errorName = [](int code) { return code == LIBUSB_ERROR_TIMEOUT ? "LIBUSB_ERROR_TIMEOUT" : "LIBUSB_ERROR_OTHER"; };
        return a;
    }
    std::function<LibusbApi()> loader() {
        return [this] { return api(); };
    }

    std::vector<std::vector<libusb_endpoint_descriptor>> endpoints;
    std::vector<libusb_interface_descriptor> settings;
    std::vector<libusb_interface> interfaces;
    libusb_config_descriptor config{};
    bool present = true;
    // Result of every control request: 0 accepts it, a negative libusb code refuses it.
    int controlResult = 0;
    // Result code and bytes for the IN transfers to come. There is one queue for all endpoints, so
    // the order of the reads decides who gets a packet, not the address.
    std::deque<std::pair<int, QByteArray>> packets;
    std::pair<int, int> opened{-1, -1};
    int inits = 0, exits = 0, closes = 0, frees = 0;
    std::vector<int> claims, releases, reads;
    std::vector<Control> controls;
    std::vector<std::pair<int, QByteArray>> writes;
};

// Transfer types as libusb finds them in the low two bits of bmAttributes.
constexpr int kBulk = 2, kInterrupt = 3;

// The ids are texts, as a saved scale may hold them in decimal or in hexadecimal; nullopt leaves
// one out.
zt_core::WeighingScale usbScale(std::optional<QString> vendor, std::optional<QString> product, QString address = {}) {
    zt_core::WeighingScale s;
    s.id = QStringLiteral("usb|saved");
    s.transportType = ScaleTransportType::usb;
    s.vendorId = std::move(vendor);
    s.productId = std::move(product);
    s.address = std::move(address);
    return s;
}

// The USB adapter on played devices and a manual clock: each step lets the
// loop's queued resumptions run, then moves time to its next wait.
struct UsbRig {
    std::shared_ptr<PlayedDriver> driver = std::make_shared<PlayedDriver>();
    std::shared_ptr<zt_testing::ManualTimers> clock = std::make_shared<zt_testing::ManualTimers>();
    // A test that needs the bulk transport sets this before make(), where it is handed to the
    // adapter. Left empty, a device that is not serial cannot be opened.
    BulkScaleOpener bulk;
    std::unique_ptr<WindowsUsbScaleAdapter> adapter;

    // Timers and time both come from the one ManualTimers, so waits and measured intervals, such
    // as the two seconds between equal log lines, advance together.
    WindowsUsbScaleAdapter& make() {
        adapter = std::make_unique<WindowsUsbScaleAdapter>(
            nullptr, WindowsUsbScaleAdapter::Platform{driver, bulk, clock, clock->clock()});
        return *adapter;
    }
    // Runs until the loop waits on the clock again, then moves the clock to it.
    void step() {
        // A timer must be armed first, since advancing a clock nobody waits on would wake nothing.
        // The clock then jumps by exactly the nearest delay, so one step ends one wait and does
        // not run into the next.
        zt_testing::spinUntil([&] { return clock->armedCount() > 0; });
        if (const auto delay = clock->nextDelayMs()) clock->advance(std::chrono::milliseconds(*delay));
    }
    // Whole poll cycles (the 200 ms settle and the 500 ms pause), until the
    // next cycle has sent its request.
    void cycles(int n) {
        // A cycle has two waits, hence two steps. The spin afterwards lets the request that
        // follows the last pause go out, so after connect() n cycles leave n + 1 requests written:
        // cycles(4) gives five.
        for (int i = 0; i < 2 * n; ++i) step();
        zt_testing::spinUntil([&] { return clock->armedCount() > 0; });
    }
    void stop() {
        // Not awaited straight away, because closing may depend on a loop held in a wait that only
        // this clock can end. Each round runs the queued work and then advances 500 ms, enough to
        // finish either wait of a cycle. The await at the end brings out any error from closing.
        auto closing = adapter->disconnect();
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
            if (clock->armedCount()) clock->advance(std::chrono::milliseconds(500));
        }
        await(std::move(closing));
    }
};

}  // namespace

// A number without a unit counts as kilograms, and it needs a decimal point with a digit before
// it, so 500 and W .5 give nothing. The unit is chosen before rounding: 0.9996 is below 1, becomes
// 999.6 g and is shown as 1000 g, not as 1.000 kg. Half a gram, 0.0005, rounds up to 1 g, and
// -0.0004 rounds to 0 g without keeping its minus sign.
TEST(ScaleProtocol, AnswersBecomeSignedWeightTextsWithTheirUnitBySize) {
    const struct {
        const char* answer;
        const char* weight;  // nullptr: unusable
    } rows[] = {
        {"0.125 kg", "125 g"},     {"ST,GS,+001.500kg", "1.500 kg"}, {"0.000", "0 g"},      {"0.9996", "1000 g"},
        {"1.0", "1.000 kg"},       {"12.5 kg", "12.500 kg"},         {"0.0005", "1 g"},     {"-0.500", "-500 g"},
        {"-1.5", "-1.500 kg"},     {"-0.0004", "0 g"},               {"500", nullptr},      {"", nullptr},
        {"OK", nullptr},           {"W .5", nullptr},
    };
    for (const auto& row : rows) {
        const auto weight = parseScaleWeight(QString::fromLatin1(row.answer));
        if (row.weight) {
            EXPECT_EQ(weight, QString::fromLatin1(row.weight)) << row.answer;
        } else {
            EXPECT_FALSE(weight.has_value()) << row.answer;
        }
    }
    // Line ends and tabs count as printable, and so does an empty answer; other control bytes and
    // 0x7f do not.
    EXPECT_TRUE(isPrintableAscii("0.125 kg\r\n\t"));
    EXPECT_TRUE(isPrintableAscii(""));
    // The literal is split after the control byte, since a hexadecimal escape would otherwise take
    // the following 0 as one more of its digits.
    EXPECT_FALSE(isPrintableAscii(QByteArray("\x02" "0.125", 6)));
    EXPECT_FALSE(isPrintableAscii("0.5\x7f"));
    EXPECT_EQ(bytesJoined("\x05\r\n"), "5,13,10");
    EXPECT_EQ(bytesListed("0.5"), "[48, 46, 53]");
    // The address is trimmed, so blanks around it do not make a second scale of the same device.
    // Missing USB ids leave their places empty but keep both colons; a Bluetooth id has no such
    // places.
    EXPECT_EQ(buildScaleId(" 1-4 ", ScaleTransportType::usb, QString("1659"), QString("8963")), "usb|1659:8963:1-4");
    EXPECT_EQ(buildScaleId("1-4", ScaleTransportType::usb), "usb|::1-4");
    EXPECT_EQ(buildScaleId(" 00:11:22:33:44:55", ScaleTransportType::bluetooth), "bluetooth|00:11:22:33:44:55");
}

// A name can only speak against a device. An empty or blank one says nothing and therefore passes,
// as does any row whose words do not point to another kind of device.
TEST(ScaleProtocol, OnlyNamesThatMayBeScalesPass) {
    const struct {
        const char* name;
        bool passes;
    } rows[] = {{"WS-100", true},          {"", true},           {"   ", true},  {"Audio Box", false},
                {"Office Phone", false},   {"Thermal Printer 58", false},       {"JBL Flip", false},
                {"Counter Scale 2", true}, {"SmartTV", false},  {"Galaxy Buds", false}};
    for (const auto& row : rows) EXPECT_EQ(isLikelyWeighingScale(row.name), row.passes) << row.name;
}

// The saved ids are compared in both notations: 1659 is 67B and 8963 is 2303 in hexadecimal, where
// letters must be upper case. Vendor and product have to match together, so the vendor alone is
// not enough. A matching address suffices even when the ids differ.
TEST(UsbScaleAdapter, FindsItsDeviceByDecimalOrHexIdsOrByAddress) {
    const UsbDeviceInfo device{QStringLiteral("1-4"), 1659, 8963, 1};
    const struct {
        const char* name;
        zt_core::WeighingScale scale;
        bool matches;
    } rows[] = {
        {"decimal", usbScale(QString("1659"), QString("8963")), true},
        {"hexadecimal", usbScale(QString("67B"), QString("2303")), true},
        {"hexadecimal, lower case", usbScale(QString("67b"), QString("2303")), false},
        {"address", usbScale(QString("1"), QString("2"), QString("1-4")), true},
        {"vendor only", usbScale(QString("1659"), std::nullopt), false},
        {"nothing alike", usbScale(QString("1"), QString("2"), QString("1-5")), false},
    };
    for (const auto& row : rows) EXPECT_EQ(WindowsUsbScaleAdapter::matchesScale(device, row.scale), row.matches) << row.name;

    // Two devices of one kind: the first listed, whatever the saved address says.
    UsbRig rig;
    rig.driver->devices = {{"1-1", 1659, 8963, 1}, {"1-2", 1659, 8963, 1}};
    auto first = std::make_shared<PlayedPort::Script>();
    auto second = std::make_shared<PlayedPort::Script>();
    rig.driver->scripts = {{"1-1", first}, {"1-2", second}};
    Heard heard(rig.make());
    // Both devices match by their ids, so the search ends at 1-1 and never gets to compare the
    // address with 1-2. The single write is the first request, sent by the time connect() has
    // finished.
    await(rig.adapter->connect(usbScale(QString("1659"), QString("8963"), QString("1-2"))));
    EXPECT_EQ(first->written.size(), 1u);
    EXPECT_TRUE(second->written.empty());
    rig.stop();

    UsbRig none;
    Heard missing(none.make());
    // With no device listed, connect() ends without throwing and tells the failure through events
    // alone. The disconnected event comes before the failed one, so failed is the state that
    // remains.
    await(none.adapter->connect(usbScale(QString("9"), QString("9"))));
    EXPECT_EQ(missing.events,
              (QStringList{"connecting: Connecting to USB scale", "disconnected: Disconnected", "failed: USB scale not found"}));
}

TEST(UsbScaleAdapter, UnusableAnswersMoveToTheNextRequestAndEmptyReadsNeverCount) {
    PrintedLines printed;
    UsbRig rig;
    rig.driver->devices = {{"COM7", 1659, 8963, 1}};
    auto port = std::make_shared<PlayedPort::Script>();
    // Three unusable answers (no point, a control byte), an empty read, then
    // three unusable more through index 5 and back to 0.
    port->answers = {"500\r\n", QByteArray("\x02" "0.5", 4), "", "OK\r\n"};
    rig.driver->scripts = {{"COM7", port}};
    Heard heard(rig.make());
    await(rig.adapter->connect(usbScale(QString("1659"), QString("8963"))));
    EXPECT_EQ(heard.events.back(), "connected: Connected");
    EXPECT_EQ(printed.count("USB scale opened using serial transport."), 1);
    // Four reads take 500, the answer with the control byte, the empty one and OK. The three
    // unusable ones reach the limit at the fourth read, and the fifth request is already the new
    // one.
    rig.cycles(4);
    EXPECT_EQ(rig.adapter->pollCommandIndex(), 1) << "three unusable answers moved on; the empty read did not count";
    // Needs at least five requests, which the four cycles guarantee.
    const std::vector<QByteArray> firstFive(port->written.begin(), port->written.begin() + 5);
    EXPECT_EQ(firstFive, (std::vector<QByteArray>{"\x05\r\n", "\x05\r\n", "\x05\r\n", "\x05\r\n", "W\r\n"}));
    EXPECT_EQ(printed.count("USB scale poll command sent: 5,13,10"), 4);

    // Five more rounds of three unusable answers bring "P\r\n" and then ENQ CR LF again.
    for (int i = 0; i < 15; ++i) port->answers.push_back("ERR\r\n");
    rig.cycles(15);
    EXPECT_EQ(rig.adapter->pollCommandIndex(), 0);
    // Twenty requests have gone out by now: four at index 0, three each at 1 to 5, and one at
    // index 0 again. The fourth from the end is thus the first of the three sent at index 5.
    EXPECT_EQ(port->written[port->written.size() - 4], QByteArray("P\r\n"));
    EXPECT_EQ(port->written.back(), QByteArray("\x05\r\n"));
    EXPECT_TRUE(heard.readings.isEmpty());

    // The request at index 0 is already out, so one cycle is enough to read its answer.
    port->answers = {"0.125 kg\r\n"};
    rig.cycles(1);
    EXPECT_EQ(heard.readings, QStringList{"125 g"});
    EXPECT_EQ(printed.count("ACTUAL WEIGHT: 125 g"), 1);
    rig.stop();
    EXPECT_EQ(heard.events.back(), "disconnected: Disconnected");
    EXPECT_TRUE(port->closed);
}

// A scale that ends its answers with no line end weighs by the frame length
// saved with it; without one, its pieces are dropped, never read as a weight.
TEST(UsbScaleAdapter, AnAnswerWithoutLineEndIsWholeOnlyAtItsFrameLength) {
    // With frame length 8 the pieces 00, 12.3 and 45 join to 0012.345, which is eight bytes and so
    // a whole answer. Without it the same text ends inside its number, and more digits could still
    // be on their way.
    for (const bool framed : {true, false}) {
        SCOPED_TRACE(framed ? "frame length 8" : "no frame length");
        PrintedLines printed;
        UsbRig rig;
        rig.driver->devices = {{"COM7", 1659, 8963, 1}};
        auto port = std::make_shared<PlayedPort::Script>();
        // Pieces, then a read that brings nothing, then two whole answers.
        port->answers = {"00", "12.3", "45", "", "0.500 kg\r\n", "0.500 kg\r\n"};
        rig.driver->scripts = {{"COM7", port}};
        Heard heard(rig.make());
        zt_core::WeighingScale scale = usbScale(QString("1659"), QString("8963"));
        // The length is saved as text among the scale's metadata, so it has to be there before
        // connect().
        if (framed) scale.metadata.insert(QStringLiteral("frameLength"), QStringLiteral("8"));
        await(rig.adapter->connect(scale));
        // Four cycles use up all six answers, because the pieces that follow the first are read
        // within the same cycle.
        rig.cycles(4);
        if (framed) {
            EXPECT_EQ(heard.readings, (QStringList{"12.345 kg", "500 g", "500 g"}));
        } else {
            // The pieces end at the empty read: dropped. The next line is
            // taken for their tail and skipped; the one after weighs.
            EXPECT_EQ(heard.readings, QStringList{"500 g"});
            // The listed bytes are the three pieces joined, which shows that they are dropped
            // together and not one by one.
            EXPECT_EQ(printed.count("USB scale answer incomplete within 1 s, dropped: [48, 48, 49, 50, 46, 51, 52, 53]"),
                      1);
        }
        rig.stop();
    }
}

// A stored scale whose answers end with no line end keeps weighing: an
// answer whose number has more after it (its unit) was not cut inside the
// number and is read once no more came; one ending inside its number is
// dropped. A dropped answer's late tail costs at most one read, also for a
// scale that never sends a line end: it never silences the scale for good.
TEST(UsbScaleAdapter, AScaleWithoutLineEndsWeighsOnAfterAPieceWasDropped) {
    const struct {
        const char* name;
        int frameLength;  // 0: none saved
        std::deque<QByteArray> answers;
        QStringList weights;
    } cases[] = {
        {"no frame length", 0,
         // whole; in two pieces; cut inside its number, then its late tail; whole
         {"ST,GS,+0012.345kg", "", "ST,GS,+0000.5", "00kg", "", "ST,GS,+0001.2", "", "50kg", "ST,GS,+0002.000kg", ""},
         {"12.345 kg", "500 g", "2.000 kg"}},
        {"frame length 17", 17,
         // whole; cut, its tail never comes; the next answers weigh again
         {"ST,GS,+0012.345kg", "ST,GS,+0001.2", "", "ST,GS,+0002.000kg", "ST,GS,+0002.000kg", "ST,GS,+0003.000kg"},
         {"12.345 kg", "2.000 kg", "3.000 kg"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrintedLines printed;
        UsbRig rig;
        rig.driver->devices = {{"COM7", 1659, 8963, 1}};
        auto port = std::make_shared<PlayedPort::Script>();
        port->answers = c.answers;
        rig.driver->scripts = {{"COM7", port}};
        Heard heard(rig.make());
        zt_core::WeighingScale scale = usbScale(QString("1659"), QString("8963"));
        if (c.frameLength > 0) scale.metadata.insert(QStringLiteral("frameLength"), QString::number(c.frameLength));
        await(rig.adapter->connect(scale));
        // Eight cycles are more than the answers need; the reads left over bring nothing and must
        // not add a reading.
        rig.cycles(8);
        EXPECT_EQ(heard.readings, c.weights);
        EXPECT_EQ(printed.count("USB scale answer incomplete within 1 s, dropped: " +
                                bytesListed(QByteArrayLiteral("ST,GS,+0001.2"))),
                  1);
        rig.stop();
    }
}

TEST(UsbScaleAdapter, AnIdenticalPacketIsLoggedAgainOnlyAfterTwoSeconds) {
    PrintedLines printed;
    UsbRig rig;
    rig.driver->devices = {{"COM7", 1659, 8963, 1}};
    auto port = std::make_shared<PlayedPort::Script>();
    // The first three packets are equal and arrive 1400 ms apart at most, within the two seconds.
    port->answers = {"1.0\r\n", "1.0\r\n", "1.0\r\n", "2.0\r\n"};  // one cycle every 700 ms
    rig.driver->scripts = {{"COM7", port}};
    Heard heard(rig.make());
    await(rig.adapter->connect(usbScale(QString("1659"), QString("8963"))));
    rig.cycles(4);
    const QString one = QStringLiteral("RAW SCALE DATA: [49, 46, 48, 13, 10]");
    // Read at 200, 900, 1600 and 2300 ms: the first 1.0 is logged, the next two
    // are within 2 s of it, 2.0 differs.
    EXPECT_EQ(printed.count(one), 1);
    EXPECT_EQ(printed.count("RAW SCALE DATA: [50, 46, 48, 13, 10]"), 1);
    // Only the log line is held back: each of the four packets still gives its reading.
    EXPECT_EQ(heard.readings, (QStringList{"1.000 kg", "1.000 kg", "1.000 kg", "2.000 kg"}));
    port->answers = {"1.0\r\n"};
    rig.cycles(1);
    EXPECT_EQ(printed.count(one), 2) << "a packet unlike the last is logged at once";
    rig.stop();
}

TEST(VendorBulkUsbDevice, OpensTheFirstBulkInputAndSetsTheChipUp) {
    PrintedLines printed;
    // Interface 0: interrupt IN only; interface 1: bulk OUT 0x02, bulk IN 0x81 and 0x83.
    PlayedLibusb usb({{0, 3, {{0x84, kInterrupt}}}, {1, 255, {{0x02, kBulk}, {0x81, kBulk}, {0x83, kBulk}}}});
    // The played library is declared before the device and so outlives it, which the device needs
    // because its calls end up there.
    auto device = VendorBulkUsbDevice::open(0x0403, 0x6001, usb.loader());
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(usb.opened, std::make_pair(0x0403, 0x6001));
    // Only the two bulk IN endpoints become candidates, each with the interface's bulk OUT
    // endpoint. Interface 0 offers interrupt transfers alone, so it is neither listed nor claimed.
    ASSERT_EQ(device->candidates().size(), 2u);
    EXPECT_EQ(device->candidates()[1].outputAddress, 0x02);
    EXPECT_EQ(usb.claims, std::vector<int>{1});
    EXPECT_EQ(printed.count("USB bulk endpoint selected: index=0 interface=1 class=255 in=129 out=2"), 1);

    device->configureFtdiSerial();
    ASSERT_EQ(usb.controls.size(), 8u);
    // Collects request and value in the order sent, and on the way checks the fields that must be
    // the same in every request.
    const std::vector<std::pair<int, int>> sent = [&] {
        std::vector<std::pair<int, int>> out;
        for (const auto& c : usb.controls) {
            EXPECT_EQ(c.requestType, 0x40);
            EXPECT_EQ(c.index, 0);
            EXPECT_EQ(c.timeout, 1000u);
            out.emplace_back(c.request, c.value);
        }
        return out;
    }();
    EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}, {3, 1250}, {4, 8}, {2, 0}, {1, 771}, {9, 16}}));
    EXPECT_TRUE(device->isFtdiMode());

    // After the successful set-up the first two bytes of each packet are cut off. The first packet
    // has nothing else and reads as empty, which is not an error; the second keeps its seven
    // remaining bytes.
    usb.packets = {{0, QByteArray("\x31\x60", 2)}, {0, QByteArray("\x31\x60" "0.125kg", 9)}};
    EXPECT_EQ(device->readRawPacket(3000), QByteArray()) << "two status bytes alone carry nothing";
    EXPECT_EQ(device->readRawPacket(3000), QByteArray("0.125kg"));
    EXPECT_EQ(device->writeRawPacket("\x05\r\n"), 3);
    EXPECT_EQ(usb.writes.back(), std::make_pair(0x02, QByteArray("\x05\r\n")));

    // Moves from 0x81 to 0x83 and releases the interface on the way. The second call finds no
    // further candidate and leaves 0x83 in use, as the next read shows.
    EXPECT_TRUE(device->useNextInputEndpoint());
    EXPECT_EQ(usb.releases, std::vector<int>{1});
    EXPECT_FALSE(device->useNextInputEndpoint()) << "the list does not wrap";
    usb.packets = {{0, QByteArray("\x31\x60" "1", 3)}};
    device->readRawPacket(100);
    EXPECT_EQ(usb.reads.back(), 0x83);

    device->close();
    EXPECT_EQ(usb.exits, 1);
    // Caught by hand because the text matters too; EXPECT_THROW would check only the type.
    try {
        device->readRawPacket(100);
        ADD_FAILURE() << "read after close";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "USB bulk device is not open for reading.");
    }
    device->close();  // twice is harmless
    EXPECT_EQ(usb.exits, 1);
}

TEST(VendorBulkUsbDevice, RefusalsOpenNothingAndARefusingChipKeepsItsBytes) {
    {
        // Each case has its own PrintedLines in its own block, so the counts do not mix and only
        // one recorder is alive at a time.
        PrintedLines printed;
        PlayedLibusb interruptOnly({{0, 3, {{0x81, kInterrupt}, {0x02, kInterrupt}}}});
        EXPECT_EQ(VendorBulkUsbDevice::open(1, 2, interruptOnly.loader()), nullptr);
        EXPECT_EQ(printed.count("USB bulk open failed: no readable bulk endpoints found."), 1);
        // The library was already initialised when the search found no endpoint, so the failing
        // path has to end it again.
        EXPECT_EQ(interruptOnly.exits, 1) << "a failed open ends closed";
    }
    {
        PrintedLines printed;
        PlayedLibusb absent({{0, 255, {{0x81, kBulk}}}});
        absent.present = false;
        EXPECT_EQ(VendorBulkUsbDevice::open(1, 2, absent.loader()), nullptr);
        EXPECT_EQ(printed.count("USB bulk open failed: unable to open VID/PID."), 1);
    }
    {
        PrintedLines printed;
        // The loader itself throws, as it would when the library cannot be loaded. open() turns
        // that into null and a log line that carries the error's text.
        const auto missing = [] () -> LibusbApi { throw std::runtime_error("libusb-1.0.so.0: cannot open shared object file"); };
        EXPECT_EQ(VendorBulkUsbDevice::open(1, 2, missing), nullptr);
        EXPECT_EQ(printed.countStarting("USB bulk open failed: libusb-1.0.so.0"), 1);
    }
    // A chip that refuses the vendor requests is no FTDI chip: its packets stay whole.
    PlayedLibusb plain({{0, 255, {{0x81, kBulk}, {0x01, kBulk}}}});
    plain.controlResult = LIBUSB_ERROR_TIMEOUT;
    auto device = VendorBulkUsbDevice::open(1, 2, plain.loader());
    ASSERT_NE(device, nullptr);
    try {
        device->configureFtdiSerial();
        ADD_FAILURE() << "the set-up succeeded";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "controlTransfer error: LIBUSB_ERROR_TIMEOUT");
    }
    // The first refusal ends the set-up, so one request is noted instead of eight.
    EXPECT_EQ(plain.controls.size(), 1u) << "the later requests are not sent";
    EXPECT_FALSE(device->isFtdiMode());
    // Cutting two bytes off here would turn 112.50 into 2.50, a believable but wrong weight. This
    // is why the cut depends on a completed set-up.
    plain.packets = {{0, "112.50"}};
    EXPECT_EQ(device->readRawPacket(100), QByteArray("112.50"));
    try {
        // Silence on the bulk transport is thrown as an error, unlike the empty array for a packet
        // that holds only its status bytes.
        device->readRawPacket(100);
        ADD_FAILURE() << "no packet left";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "bulkTransferIn error: LIBUSB_ERROR_TIMEOUT");
    }
}

TEST(UsbScaleAdapter, ABulkScaleReadsOnItsOwnThreadAndATimeOutEndsTheLoop) {
    PrintedLines printed;
    PlayedLibusb usb({{0, 255, {{0x81, kBulk}, {0x82, kBulk}, {0x02, kBulk}}}});
    // The first endpoint answers noise three times; the second the weight; then silence.
    usb.packets = {{0, QByteArray("\x31\x60" "\x01\x01", 4)},
                   {0, QByteArray("\x31\x60" "\x01\x01", 4)},
                   {0, QByteArray("\x31\x60" "\x01\x01", 4)},
                   {0, QByteArray("\x31\x60" "0.250\r\n", 9)}};
    UsbRig rig;
    rig.driver->devices = {{"1-4", 0x0403, 0x6001, 1}};  // no serial chipset: bulk
    // Set before make(), which passes it on. The device has no script in the driver, so the serial
    // way is skipped and this opener is asked.
    rig.bulk = vendorBulkScaleOpener(usb.loader());
    Heard heard(rig.make());
    // The saved ids are decimal texts for the device's 0x0403 and 0x6001.
    await(rig.adapter->connect(usbScale(QString("1027"), QString("24577"))));
    EXPECT_EQ(printed.count("USB serial skipped: device is not a supported USB serial chipset."), 1);
    EXPECT_EQ(printed.count("USB scale opened using bulk transport."), 1);
    EXPECT_EQ(heard.events.back(), "connected: Connected");
    rig.cycles(4);
    EXPECT_EQ(heard.readings, QStringList{"250 g"});
    // Three unusable answers on 0x81 lead to 0x82, where the weight is. No fifth read can be in
    // the list yet, as the clock stands still in the wait before it.
    EXPECT_EQ(usb.reads, (std::vector<int>{0x81, 0x81, 0x81, 0x82}));
    EXPECT_EQ(rig.adapter->pollCommandIndex(), 0) << "the second endpoint first, before another request";
    // Ends the wait of the fifth request. Its read finds no packet left, and the time-out reaches
    // the events a little later, which is why the next line spins for it.
    rig.step();
    EXPECT_TRUE(zt_testing::spinUntil([&] { return heard.events.back().startsWith("failed"); }));
    EXPECT_EQ(heard.events.back(), "failed: bulkTransferIn error: LIBUSB_ERROR_TIMEOUT");
    rig.stop();
    EXPECT_EQ(heard.events.back(), "disconnected: Disconnected");
    EXPECT_EQ(usb.exits, 1);
}

TEST(UsbScaleAdapter, DiscoveryKeepsTheDevicesThatAnswerAWeight) {
    UsbRig rig;
    rig.driver->devices = {{" 1-4 ", 1659, 8963, 1}, {"1-5", 1659, 8963, 2}, {"1-6", 1, 2, 1}};
    auto weighs = std::make_shared<PlayedPort::Script>();
    weighs->answers = {"0.000\r\n"};
    auto talks = std::make_shared<PlayedPort::Script>();
    talks->answers = {"OK\r\n"};
    // Any weight is enough to be kept, so 0.000 counts, while OK does not. Device 1-6 has no
    // script and this rig no bulk opener.
    rig.driver->scripts = {{" 1-4 ", weighs}, {"1-5", talks}};  // 1-6: neither serial nor bulk
    rig.make();
    // Started but not awaited yet, because the probes wait on the manual clock and would never end
    // without the steps below. The devices are probed one after the other, hence one step for each
    // serial device.
    auto finding = rig.adapter->discoverScales();
    rig.step();  // the probe's 300 ms, once per serial device
    rig.step();
    const auto found = await(std::move(finding));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].id, "usb|1659:8963:1-4");
    EXPECT_EQ(found[0].displayName, "USB Scale 1-4");
    // The address stays as the driver listed it, blanks included, while id and display name use
    // the trimmed form.
    EXPECT_EQ(found[0].address, " 1-4 ");
    EXPECT_EQ(found[0].vendorId, QString("1659"));
    EXPECT_EQ(found[0].metadata, (QMap<QString, QString>{{"configurationCount", "1"}}));
    EXPECT_FALSE(found[0].isDefault);
    EXPECT_EQ(weighs->written, std::vector<QByteArray>{"\x05\r\n"});
    // Ports opened for probing are closed again, whether or not the device turned out to be a
    // scale.
    EXPECT_TRUE(weighs->closed && talks->closed);
}
