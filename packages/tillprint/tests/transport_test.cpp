/*
 * Tests the network, USB and Bluetooth transports, the ZTPrinter layer that connects, prints,
 * pauses and disconnects around them, and the factory, discovery and device identity rules.
 * Network tests talk over real sockets to loopback listeners, while most pauses and time-outs run
 * on a manual clock. The usual path is to start a print as a running task, spin the event loop
 * until the expected delay is armed, advance the clock, and spin again until the task is done. USB
 * and Bluetooth mostly use in-memory fakes that keep the bytes they are given.
 */
#include <gtest/gtest.h>

#include <set>

#include <QHostAddress>
#include <QNetworkInterface>
#include <QTcpSocket>

#include "tillprint/layouts/report_slips.h"
#include "tillprint/tests/print_test_support.h"
#include "tillprint/transport/usb_printer.h"
#include "tillprint/transport/zt_printer.h"
#include "tillprint/transport/zt_printer_factory.h"
#include "tools/backoffice_sim/printer/loopback_printer.h"
#include "zt_logging/console/developer_console.h"
#include "zt_testing/manual_timers.h"
#include "zt_testing/test_support.h"

using backoffice_sim::EscPosDecoder;
using backoffice_sim::LoopbackPrinter;
using namespace tillprint;
using namespace std::chrono_literals;
using tillprint_test::hexBytes;
using tillprint_test::Running;
using zt_core::PrinterDevice;

namespace {

// The address doubles as the name, as it does for printers found by discovery.
PrinterDevice networkDevice(const QString& address) {
    PrinterDevice device;
    device.name = address;
    device.address = address;
    return device;
}

PrintData oneLine(const QString& text) {
    PrintData data;
    data.sections.push_back(PrintText{text, PrintStyles::plainFontA()});
    return data;
}

// A loopback printer and the manual clock for one test. Pass options to the WifiPrinter under
// test, otherwise its delays run on another clock and waitForDelays never sees them. Tests use
// different 127.0.x.x hosts, which lets them share port 9100.
struct NetworkRig {
    explicit NetworkRig(const QString& host, quint16 port = 9100)
        : timers(std::make_shared<zt_testing::ManualTimers>()), printer(QHostAddress(host), port) {
        QString error;
        started = printer.start(&error);
        // gtest's ASSERT macros cannot be used in a constructor, so a failed start is recorded
        // here and the test goes on to fail at its connect.
        EXPECT_TRUE(started) << error.toStdString();
        options.timers = timers;
    }
    std::shared_ptr<zt_testing::ManualTimers> timers;
    LoopbackPrinter printer;
    WifiPrinterOptions options;
    bool started = false;
};

// Spins the event loop until the armed timers are exactly these.
bool waitForDelays(const zt_testing::ManualTimers& timers, std::vector<qint64> delays) {
    // Compares the whole list, not just one entry, so a connect time-out that is still armed keeps
    // this waiting. The answer is false when the delays never match, which callers turn into a
    // failed assertion.
    return zt_testing::spinUntil([&] { return timers.pendingDelaysMs() == delays; });
}

bool connectNow(PosPrinter& printer, const PrinterDevice& device) {
    return zt_testing::await(printer.connect(device));
}

// Fails with a plain runtime_error, not a PrintError, to show that ZTPrinter also handles errors
// that do not come from a transport.
class FailingStrategy : public PrintReceiptStrategy {
public:
    QCoro::Task<void> print(PosPrinter&) override {
        throw std::runtime_error("layout failed");
        co_return;
    }
};

// Stands in for the machine's network interfaces. A missing Wi-Fi address and an empty one are
// separate inputs, and listingFails makes the interface lookup throw.
class FakeAddresses : public LocalAddressSource {
public:
    std::optional<QString> wifi;
    std::vector<LocalInterface> list;
    bool listingFails = false;
    std::optional<QString> wifiAddress() override { return wifi; }
    std::vector<LocalInterface> interfaces() override {
        if (listingFails) throw std::runtime_error("no netlink");
        return list;
    }
};

}  // namespace

TEST(NetworkPrinting, SolePrinterWaits200msThenCloses) {
    NetworkRig rig(QStringLiteral("127.0.80.1"));
    WifiPrinter printer(PrintSize::mm80, rig.options);
    // Has to be set before print, since it selects the single 200 ms pause in place of the 800 ms
    // and 500 ms pair.
    printer.isOnlyPrinter = true;
    ASSERT_TRUE(connectNow(printer, networkDevice("127.0.80.1")));

    auto state = std::make_shared<Running<bool>>();
    auto running = tillprint_test::runVoidInto(printer.print(oneLine("Sole printer")), state);
    // The 2 s connect time-out runs on the same clock until the printer answers.
    ASSERT_TRUE(waitForDelays(*rig.timers, {200}));
    // The client can finish connecting before the listener has recorded the connection, so wait
    // for the entry before indexing it.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !rig.printer.connections().empty(); }));
    EXPECT_TRUE(rig.printer.connections()[0].open);
    // Stops one millisecond short and then completes the delay, which pins the pause at exactly
    // 200 ms and not merely at most that.
    rig.timers->advance(199ms);
    EXPECT_FALSE(state->done);
    rig.timers->advance(1ms);
    // Then the paper status again and the printer's own close, in real time.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return state->done; }));
    EXPECT_FALSE(state->error) << tillprint_test::errorText(state->error).toStdString();
    EXPECT_EQ(rig.printer.closedCount(), 1) << "answered once the printer had closed";

    const QByteArray bytes = rig.printer.lastDocument();
    // The leading 1B 40 is the reset sent by the connect; 10 04 04 is the paper status request,
    // sent once before the document and once more after the cut.
    EXPECT_TRUE(hexBytes(bytes).startsWith("1B 40 10 04 04 1B 24 00 00")) << hexBytes(bytes).toStdString();
    EXPECT_TRUE(hexBytes(bytes).endsWith("1D 56 30 10 04 04")) << "paper asked before and after";
    EXPECT_TRUE(EscPosDecoder::decode(bytes).textLines().contains("Sole printer"));
    // Printing again needs a new connection: the socket is gone.
    EXPECT_THROW(zt_testing::await(printer.print(oneLine("again"))), std::runtime_error);
}

TEST(NetworkPrinting, OneOfSeveralPrintersWaits800Then500) {
    NetworkRig rig(QStringLiteral("127.0.80.2"));
    // isOnlyPrinter keeps its default of false here, which selects the two longer pauses, 1300 ms
    // together.
    WifiPrinter printer(PrintSize::mm58, rig.options);
    ASSERT_TRUE(connectNow(printer, networkDevice("127.0.80.2")));
    auto state = std::make_shared<Running<bool>>();
    auto running = tillprint_test::runVoidInto(printer.print(oneLine("Kitchen and counter")), state);
    // The 2 s connect time-out runs on the same clock until the printer answers.
    ASSERT_TRUE(waitForDelays(*rig.timers, {800}));
    rig.timers->advance(800ms);
    // The second delay is armed after the first has run out, so it has to be awaited separately
    // before the clock moves again.
    ASSERT_TRUE(waitForDelays(*rig.timers, {500}));
    EXPECT_FALSE(state->done);
    rig.timers->advance(500ms);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return state->done; }));
    EXPECT_EQ(rig.printer.closedCount(), 1);
}

TEST(NetworkPrinting, TestPrintAnswersTrue500msAfterTheSocketCloses) {
    NetworkRig rig(QStringLiteral("127.0.80.3"));
    auto printer = std::make_shared<WifiPrinter>(PrintSize::mm80, rig.options);
    ZTPrinter configured({}, networkDevice("127.0.80.3"), printer, /*isOnlyPrinter=*/false, rig.timers);
    auto state = std::make_shared<Running<bool>>();
    auto running = tillprint_test::runInto(configured.testPrint(QStringLiteral("Test Print Caf\u00e9 OK")), state);
    // The 2 s connect time-out runs on the same clock until the printer answers.
    ASSERT_TRUE(waitForDelays(*rig.timers, {800}));
    rig.timers->advance(800ms);
    ASSERT_TRUE(waitForDelays(*rig.timers, {500}));
    rig.timers->advance(500ms);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return rig.printer.closedCount() == 1; }));
    // This third pause belongs to ZTPrinter, not to the transport, whose own two were 800 ms and
    // 500 ms. It starts once the connection is closed, so a test print takes 1800 ms on this
    // clock.
    ASSERT_TRUE(waitForDelays(*rig.timers, {500}));
    EXPECT_FALSE(state->done);
    rig.timers->advance(500ms);
    // No spinning is needed: advance() itself resumes the task, and nothing on the socket is left
    // to wait for.
    ASSERT_TRUE(state->done);
    EXPECT_EQ(state->value, true);

    const auto decoded = EscPosDecoder::decode(rig.printer.lastDocument());
    const QStringList expected{"1B 40",    "10 04 04", "1B 24 00 00", "1B 4D 00", "1C 2E",    "1B 74 00",
                               "TEXT:Test Print Caf\u00e9 OK", "0A", "1B 64 02",    "0A",       "0A",       "1D 56 30",
                               "10 04 04"};
    // The complete token list in order, so an added, missing or moved command fails the test even
    // where the printed text stays the same.
    EXPECT_EQ(decoded.tokens, expected);
    EXPECT_TRUE(backoffice_sim::writeReceiptPng(decoded, tillprint_test::pngPath("test_print_80mm.png")));
}

TEST(NetworkPrinting, SoleNetworkPrinterOpensTheDrawerWithoutTheCallersPause) {
    NetworkRig rig(QStringLiteral("127.0.80.4"));
    auto printer = std::make_shared<WifiPrinter>(PrintSize::mm80, rig.options);
    ZTPrinter configured({}, networkDevice("127.0.80.4"), printer, /*isOnlyPrinter=*/true, rig.timers);
    CashDrawerPrint drawer;
    auto state = std::make_shared<Running<bool>>();
    auto running = tillprint_test::runInto(configured.print(drawer), state);
    // The 2 s connect time-out runs on the same clock until the printer answers.
    ASSERT_TRUE(waitForDelays(*rig.timers, {200}));
    rig.timers->advance(200ms);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return state->done; }));
    EXPECT_EQ(state->value, true);
    // Nothing is armed after the 200 ms pause, so ZTPrinter skipped the 500 ms it adds for a
    // printer that is not alone on the job.
    EXPECT_EQ(rig.timers->armedCount(), 0u);
    EXPECT_EQ(rig.printer.closedCount(), 1);
    // The connect's reset comes first, then the drawer document unchanged. Unlike the text prints
    // above, this stream has no paper status request and no cut.
    EXPECT_EQ(hexBytes(rig.printer.lastDocument()), "1B 40 1B 70 00 32 FA 1B 64 02");
}

TEST(NetworkPrinting, AddressMayCarryItsOwnPort) {
    NetworkRig rig(QStringLiteral("127.0.80.5"), 9101);
    WifiPrinter printer(PrintSize::mm80, rig.options);
    printer.isOnlyPrinter = true;
    ASSERT_TRUE(connectNow(printer, networkDevice("127.0.80.5:9101")));
    auto state = std::make_shared<Running<bool>>();
    auto running = tillprint_test::runVoidInto(printer.print(oneLine("port 9101")), state);
    ASSERT_TRUE(waitForDelays(*rig.timers, {200}));
    rig.timers->advance(200ms);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return rig.printer.closedCount() == 1; }));
    // The print's own end, which hears the printer's close: the printer object
    // must outlive it (a loaded machine hears the close late).
    ASSERT_TRUE(zt_testing::spinUntil([&] { return state->done; }));
    EXPECT_FALSE(state->error) << tillprint_test::errorText(state->error).toStdString();
    EXPECT_TRUE(EscPosDecoder::decode(rig.printer.lastDocument()).textLines().contains("port 9101"));

    struct Case {
        QString address;
        std::optional<QString> host;
        quint16 port;
    };
    // Without a port the endpoint takes 9100, and blanks around the address are dropped. Port 0,
    // port 70000 (above the 65535 limit) and a port that is not a number refuse the whole address
    // instead of falling back to 9100. Brackets set a host apart from its port, which an IPv6
    // address needs because it has colons of its own.
    const Case cases[] = {
        {"192.168.1.50", "192.168.1.50", 9100}, {"192.168.1.50:9101", "192.168.1.50", 9101},
        {" 10.0.0.7 ", "10.0.0.7", 9100},       {"[::1]:9102", "::1", 9102},
        {"10.0.0.7:0", std::nullopt, 0},        {"10.0.0.7:70000", std::nullopt, 0},
        {"10.0.0.7:abc", std::nullopt, 0},      {"", std::nullopt, 0},
        // A dotted host is read in decimal and normalised: the socket would take "010" as octal 8.
        {"192.168.001.010:9101", "192.168.1.10", 9101}, {"127.0.0.010", "127.0.0.10", 9100},
        {"[010.0.0.1]:9102", "10.0.0.1", 9102},         {"printer.local:9101", "printer.local", 9101},
        // Numeric hosts the socket would read as some other address.
        {"1.2.3", std::nullopt, 0},  {"2130706433", std::nullopt, 0},  // 1.2.0.3 and 127.0.0.1
        {"0x7f.0.0.1", std::nullopt, 0}, {"127.1:9101", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        const auto endpoint = PrinterEndpoint::parse(c.address);
        // The port in a refused case is just a filler: it is compared when there is an endpoint,
        // and here both sides must agree on whether there is one.
        ASSERT_EQ(endpoint.has_value(), c.host.has_value()) << c.address.toStdString();
        if (endpoint) {
            EXPECT_EQ(endpoint->host, *c.host);
            EXPECT_EQ(endpoint->port, c.port);
        }
    }
}

TEST(NetworkPrinting, ALeadingZeroAddressPrintsOnTheHostItNames) {
    // Two listeners on the same port tell the readings apart: 040 in decimal is host 40, while in
    // octal it is 4 x 8 = 32. The printer must reach the first and leave the second untouched.
    NetworkRig rig(QStringLiteral("127.0.80.40"));
    // What the socket would reach reading "040" as octal.
    LoopbackPrinter octal(QHostAddress(QStringLiteral("127.0.80.32")), 9100);
    QString error;
    ASSERT_TRUE(octal.start(&error)) << error.toStdString();
    WifiPrinter printer(PrintSize::mm80, rig.options);
    ASSERT_TRUE(connectNow(printer, networkDevice("127.0.80.040")));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !rig.printer.connections().empty(); }));
    (void)zt_testing::await(printer.disconnect());
    // Checked after the right listener has seen its connection, so this is not passing merely
    // because nothing has connected yet.
    EXPECT_TRUE(octal.connections().empty());
}

// The resolver maps wide digits and the ideographic stops to ASCII before it
// reads the host, "010" then again as octal 8: such a spelling names the host
// its digits read in decimal, as a plain dotted address does.
TEST(NetworkPrinting, AnAddressInWideDigitsOrStopsPrintsOnTheHostItNames) {
    NetworkRig rig(QStringLiteral("127.0.81.40"));
    LoopbackPrinter octal(QHostAddress(QStringLiteral("127.0.81.32")), 9100);
    QString error;
    ASSERT_TRUE(octal.start(&error)) << error.toStdString();
    const char* spellings[] = {
        "127\u30020\u300281\u3002040",        // ideographic full stops
        "127\uff0e0\uff0e81\uff0e040",        // full-width full stops
        "\uff11\uff12\uff17.0.81.\uff10\uff14\uff10",  // full-width digits
        "\u200b127.0.81.040",                  // a zero-width space, which the mapping drops
        "127.0.81.0\u00ad40",                  // a soft hyphen, the same
    };
    for (const char* spelling : spellings) {
        const QString address = QString::fromUtf8(spelling);
        const auto endpoint = PrinterEndpoint::parse(address);
        ASSERT_TRUE(endpoint.has_value()) << spelling;
        EXPECT_EQ(endpoint->host, "127.0.81.40") << spelling;
        // The listener is shared by all spellings and its list keeps growing, so each round looks
        // for one entry more than it started with. A plain test for a non-empty list would pass
        // from the second round on without a new connection.
        const size_t before = rig.printer.connections().size();
        WifiPrinter printer(PrintSize::mm80, rig.options);
        ASSERT_TRUE(connectNow(printer, networkDevice(address))) << spelling;
        ASSERT_TRUE(zt_testing::spinUntil([&] { return rig.printer.connections().size() > before; })) << spelling;
        (void)zt_testing::await(printer.disconnect());
    }
    EXPECT_TRUE(octal.connections().empty());
    // Another numeric form in those characters is no address, as "127.1" is none.
    EXPECT_FALSE(PrinterEndpoint::parse(QString::fromUtf8("127\u30021")).has_value());
    EXPECT_FALSE(PrinterEndpoint::parse(QString::fromUtf8("\uff10x7f.0.0.1")).has_value());
}

TEST(NetworkPrinting, RefusedOrAddresslessConnections) {
    WifiPrinterOptions options;
    options.timers = std::make_shared<zt_testing::ManualTimers>();
    WifiPrinter printer(PrintSize::mm80, options);
    // Nothing listens on 127.0.80.6:9100: refused at once.
    EXPECT_FALSE(connectNow(printer, networkDevice("127.0.80.6")));
    PrinterDevice noAddress;
    noAddress.name = QStringLiteral("Counter");
    // A device without an address is an error of the caller and throws, whereas a printer that
    // cannot be reached is an ordinary outcome and answers false.
    EXPECT_THROW(connectNow(printer, noAddress), PrintError);
}

// A connection the system refuses inside connectToHost (its failure signal
// comes before the printer listens for it) is a failure at once, not at the
// end of the time-out. 127.255.255.255 is loopback's broadcast address, to
// which no TCP connection can be made: the refusal is the kernel's own and
// nothing is sent. On the manual clock the time-out never runs out, so a
// missed failure leaves the connect waiting.
TEST(NetworkPrinting, AConnectionRefusedAsItStartsFailsAtOnce) {
    WifiPrinterOptions options;
    auto timers = std::make_shared<zt_testing::ManualTimers>();
    options.timers = timers;
    WifiPrinter printer(PrintSize::mm80, options);
    // awaitWithin gives up after 2000 ms and then returns an empty optional. That keeps "never
    // finished" apart from "finished with false", which the two checks below test separately.
    const auto connected = zt_testing::awaitWithin(printer.connect(networkDevice("127.255.255.255")), 2000);
    ASSERT_TRUE(connected.has_value()) << "the connect waited for its time-out";
    EXPECT_FALSE(*connected);
    // The same for a discovery's probe: it ends without its time-out.
    QTcpSocket socket;
    const auto probed = zt_testing::awaitWithin(connectWithin(socket, QStringLiteral("127.255.255.255"), 9100,
                                                              std::chrono::milliseconds(60000), timers),
                                                2000);
    ASSERT_TRUE(probed.has_value()) << "the probe waited for its time-out";
    EXPECT_FALSE(*probed);
}

// scripts/test runs the tests in a network namespace that has loopback alone
// and says so in ZT_TEST_NETWORK: there a printer on another host of a private
// network is never reached, the network itself refuses the connection.
TEST(NetworkPrinting, APrinterPastLoopbackIsUnreachableInTheTestsNetwork) {
    if (qEnvironmentVariable("ZT_TEST_NETWORK") != QLatin1String("loopback-only")) {
        GTEST_SKIP() << "not inside scripts/test's loopback-only network namespace (ZT_TEST_NETWORK is not "
                        "\"loopback-only\"), so no connection past 127.0.0.0/8 is tried";
    }
    // The variable alone is not taken on trust: on a machine with another
    // address nothing is tried.
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        // Stops the test before the first connection attempt if the machine has an address past
        // loopback, so nothing is sent to a real network.
        ASSERT_TRUE(address.isLoopback()) << "ZT_TEST_NETWORK says loopback-only, yet this machine has "
                                          << address.toString().toStdString();
    }
    // The printer's connect answers false; a socket of its own says why.
    WifiPrinterOptions options;
    // No manual clock is passed in, so nothing here advances the time-out; it is set short to keep
    // the test quick if the refusal does not come by itself.
    options.connectTimeout = 200ms;
    WifiPrinter printer(PrintSize::mm80, options);
    EXPECT_FALSE(connectNow(printer, networkDevice("10.77.0.1:9100")));
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(QStringLiteral("10.77.0.1")), 9100);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        // Both conditions are needed. A QTcpSocket is also unconnected before an attempt begins,
        // and its error stays UnknownSocketError until one has been set.
        return socket.state() == QAbstractSocket::UnconnectedState && socket.error() != QAbstractSocket::UnknownSocketError;
    }));
    // NetworkError means the network turned the attempt away. ConnectionRefusedError would mean
    // that some host had answered.
    EXPECT_EQ(socket.error(), QAbstractSocket::NetworkError) << socket.errorString().toStdString();
}

TEST(PrinterFailures, MessagesReachTheCaller) {
    auto bluetooth = std::make_shared<tillprint_test::FakeBluetoothLink>();
    auto queue = std::make_shared<tillprint_test::FakeRawPrintQueue>();
    struct Case {
        const char* what;
        std::function<void()> run;
        QString message;
    };
    // The cases run in order and the two Bluetooth ones share a link. "No link" must come first,
    // because the case after it sets linked to true and leaves it so.
    const Case cases[] = {
        {"network, never connected",
         [] {
             WifiPrinter printer(PrintSize::mm80);
             zt_testing::await(printer.print(oneLine("x")));
         },
         "Device not connected"},
        {"usb, before connect",
         [queue] {
             WindowsUsbPrinter printer(PrintSize::mm80, queue);
             zt_testing::await(printer.print(oneLine("x")));
         },
         "Please connect printer"},
        {"bluetooth, no link",
         [bluetooth] {
             BluetoothPrinter printer(PrintSize::mm58, bluetooth);
             zt_testing::await(printer.print(oneLine("x")));
         },
         "Device not connected"},
        {"bluetooth, write refused",
         [bluetooth] {
             bluetooth->linked = true;
             bluetooth->writeAccepted = false;
             BluetoothPrinter printer(PrintSize::mm58, bluetooth);
             zt_testing::await(printer.print(oneLine("x")));
         },
         "Print not success"},
    };
    for (const auto& c : cases) {
        try {
            c.run();
            // Reached when print returned normally. An exception of another type is not caught
            // below and fails the test through gtest.
            ADD_FAILURE() << c.what << ": printed";
        } catch (const PrintError& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), c.message) << c.what;
        }
    }
}

TEST(PrinterFailures, UsbPrinterKeepsItsPrinterAcrossDisconnect) {
    auto queue = std::make_shared<tillprint_test::FakeRawPrintQueue>();
    // Each pair is a queue name and a driver name; getDevices reports the second as vendorId and
    // leaves the address empty, so a USB printer is known by its name.
    queue->installed = {{"POS-80 Counter", "EPSON TM-T82"}, {"Kitchen; rm -rf /", "Generic"}};
    WindowsUsbPrinter printer(PrintSize::mm80, queue);
    const auto devices = zt_testing::await(printer.getDevices());
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].name, "POS-80 Counter");
    EXPECT_EQ(devices[0].vendorId, QString("EPSON TM-T82"));
    EXPECT_FALSE(devices[0].address);

    queue->opens = false;  // kept even when the queue did not open
    EXPECT_FALSE(connectNow(printer, devices[1]));
    EXPECT_FALSE(zt_testing::await(printer.disconnect()));
    // opens is still false and disconnect has been called, yet the job goes to the queue chosen in
    // connect. Just having called connect is what print requires; a printer that never did throws
    // "Please connect printer".
    zt_testing::await(printer.print(oneLine("after disconnect")));
    ASSERT_EQ(queue->jobs.size(), 1u);
    // The queue name travels as it is, as an argument.
    EXPECT_EQ(queue->jobs[0].first, "Kitchen; rm -rf /");
    EXPECT_EQ(queue->jobs[0].second, PrintUtils::renderDocument(oneLine("after disconnect"), PrintSize::mm80));
}

TEST(PrinterFailures, BluetoothListsPairedDevicesOnlyWhenOn) {
    auto link = std::make_shared<tillprint_test::FakeBluetoothLink>();
    link->paired = {{"BT-58", "00:11:22:33:44:55"}};
    BluetoothPrinter printer(PrintSize::mm58, link);
    link->on = false;
    // A device is paired, but with the adapter off the list comes back empty instead of throwing.
    EXPECT_TRUE(zt_testing::await(printer.getDevices()).empty());
    link->on = true;
    const auto devices = zt_testing::await(printer.getDevices());
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].name, "BT-58");
    EXPECT_EQ(devices[0].address, QString("00:11:22:33:44:55"));
    ASSERT_TRUE(connectNow(printer, devices[0]));
    zt_testing::await(printer.print(oneLine("bt")));
    ASSERT_EQ(link->written.size(), 1u);
    // The bytes equal the rendered document with nothing in front: the reset that a network
    // connect sends has no counterpart on this transport.
    EXPECT_EQ(link->written[0], PrintUtils::renderDocument(oneLine("bt"), PrintSize::mm58));
}

TEST(PrinterFailures, FailedStrategyDisconnectsAndAnswersFalse) {
    auto link = std::make_shared<tillprint_test::FakeBluetoothLink>();
    auto printer = std::make_shared<BluetoothPrinter>(PrintSize::mm58, link);
    PrinterDevice device;
    device.name = QStringLiteral("BT");
    device.address = QStringLiteral("AA:BB:CC:DD:EE:FF");
    auto timers = std::make_shared<zt_testing::ManualTimers>();
    ZTPrinter configured({}, device, printer, true, timers);
    std::vector<QString> log;
    // The sink is global and refers to the local log, so it has to be cleared before this test
    // ends. That is done ahead of the assertions on the log, which could return early.
    zt_logging::setDeveloperLogSink([&log](const zt_logging::DeveloperLogEntry& e) { log.push_back(e.message); });
    FailingStrategy failing;
    // Nobody advances the manual clock here, so this returns only because the failure path does
    // not wait for a pause. The exception becomes false and does not reach the caller.
    EXPECT_FALSE(zt_testing::await(configured.print(failing)));
    zt_logging::setDeveloperLogSink({});
    EXPECT_FALSE(link->linked);
    // The error, then the disconnect's own line.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1], "ZTPrinter print error: layout failed");
    EXPECT_EQ(log[2], "Device Disconnected: true");
}

TEST(PrinterFactory, MakesOnePrinterPerDeviceType) {
    const auto bluetooth = PrintManager::getPrinter({PrintSize::mm58, DeviceType::bluetooth});
    const auto usb = PrintManager::getPrinter({PrintSize::mm80, DeviceType::usb});
    const auto wifi = PrintManager::getPrinter({PrintSize::mm58, DeviceType::wifi});
    EXPECT_NE(dynamic_cast<BluetoothPrinter*>(bluetooth.get()), nullptr);
    EXPECT_NE(dynamic_cast<WindowsUsbPrinter*>(usb.get()), nullptr);
    // A fatal check, because the next line dereferences the same cast.
    ASSERT_NE(dynamic_cast<WifiPrinter*>(wifi.get()), nullptr);
    // The factory call leaves the flag off; it depends on how many printers a job has, which
    // getPrinter is not told.
    EXPECT_FALSE(dynamic_cast<WifiPrinter*>(wifi.get())->isOnlyPrinter);
    EXPECT_EQ(bluetooth->paperSize(), PrintSize::mm58);
    EXPECT_EQ(usb->paperSize(), PrintSize::mm80);
}

TEST(PrinterDiscovery, ScansOnlyTheGivenPrefixInBatches) {
    constexpr quint16 port = 19100;  // another port than the one scripts/run's printer takes
    LoopbackPrinter at50(QHostAddress("127.0.0.50"), port);
    LoopbackPrinter at254(QHostAddress("127.0.0.254"), port);
    ASSERT_TRUE(at50.start());
    ASSERT_TRUE(at254.start());

    auto addresses = std::make_shared<FakeAddresses>();
    // Just the first three parts, 127.0.0, matter: they form the prefix that is scanned, and the
    // whole range from 1 to 254 is probed whatever the last number is.
    addresses->wifi = QStringLiteral("127.0.0.37");
    WifiPrinterOptions options;
    options.port = port;
    options.localAddresses = addresses;
    int inFlight = 0;
    int mostInFlight = 0;
    int batches = 0;
    std::vector<QString> probed;
    options.onProbeStarted = [&](const QString& host) {
        // A probe that starts while none is in flight opens a new batch. This count holds because
        // a batch finishes completely before the next one begins; a sliding window of probes would
        // be counted as a single batch.
        if (inFlight == 0) ++batches;
        ++inFlight;
        mostInFlight = std::max(mostInFlight, inFlight);
        probed.push_back(host);
    };
    options.onProbeFinished = [&](const QString&) { --inFlight; };
    WifiPrinter printer(PrintSize::mm80, options);
    const auto found = zt_testing::await(printer.getDevices());

    EXPECT_EQ(probed.size(), 254u);
    // 254 hosts in batches of 20 make 12 full ones (240 hosts) and a last one of 14, hence 13.
    EXPECT_EQ(batches, 13);
    EXPECT_LE(mostInFlight, 20);
    const auto loopback = QHostAddress::parseSubnet(QStringLiteral("127.0.0.0/8"));
    for (const QString& host : probed) EXPECT_TRUE(QHostAddress(host).isInSubnet(loopback)) << host.toStdString();
    EXPECT_EQ(probed.front(), "127.0.0.1");
    EXPECT_EQ(probed.back(), "127.0.0.254");
    // Results come in address order, so the checks below can index them directly.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].name, "127.0.0.50");
    EXPECT_EQ(found[0].address, QString("127.0.0.50"));
    EXPECT_EQ(found[1].name, "127.0.0.254");
}

TEST(PrinterDiscovery, LocalAddressRules) {
    struct PrivateCase {
        QString address;
        bool isPrivate;
    };
    const PrivateCase privateCases[] = {
        {"172.20.5.9", true}, {"172.32.0.1", false}, {"11.0.0.1", false}, {"172.16.0.1", true},
        {"172.31.255.1", true}, {"172.15.0.1", false}, {"10.0.0.5", true}, {"192.168.1.37", true},
        {"100.64.0.2", false},
    };
    for (const auto& c : privateCases) EXPECT_EQ(isPrivateAddress(c.address), c.isPrivate) << c.address.toStdString();

    struct PrefixCase {
        const char* what;
        std::optional<QString> wifi;
        std::vector<LocalInterface> interfaces;
        std::optional<QString> prefix;
    };
    const PrefixCase prefixCases[] = {
        {"wifi address", QString("192.168.1.37"), {}, QString("192.168.1")},
        {"empty wifi, first private", QString(""), {{"eth0", {"100.64.0.2", "10.0.0.5"}}}, QString("10.0.0")},
        {"en0 first", std::nullopt, {{"eth0", {"10.1.1.1"}}, {"en0", {"192.168.7.7"}}}, QString("192.168.7")},
        {"no private address", std::nullopt, {{"eth0", {"100.64.0.2"}}}, std::nullopt},
        {"not an IPv4 address", QString("printer.example"), {}, std::nullopt},
    };
    for (const auto& c : prefixCases) {
        auto addresses = std::make_shared<FakeAddresses>();
        addresses->wifi = c.wifi;
        addresses->list = c.interfaces;
        WifiPrinterOptions options;
        options.localAddresses = addresses;
        WifiPrinter printer(PrintSize::mm80, options);
        EXPECT_EQ(printer.scanPrefix(), c.prefix) << c.what;
    }

    // No local address: a console line and no probe at all.
    auto none = std::make_shared<FakeAddresses>();
    none->listingFails = true;
    WifiPrinterOptions options;
    options.localAddresses = none;
    int probes = 0;
    options.onProbeStarted = [&probes](const QString&) { ++probes; };
    std::vector<QString> console;
    zt_logging::setDebugConsoleSink([&console](const QString& line) { console.push_back(line); });
    WifiPrinter printer(PrintSize::mm80, options);
    // The exception from the interface lookup stays inside: the caller gets an empty list, and the
    // reason goes to the console, followed by the line saying that no scan is possible.
    EXPECT_TRUE(zt_testing::await(printer.getDevices()).empty());
    zt_logging::setDebugConsoleSink({});
    EXPECT_EQ(probes, 0);
    EXPECT_EQ(console, (std::vector<QString>{
                           "WifiPrinter: interface IP lookup failed: no netlink",
                           "WifiPrinter: could not determine local Wi-Fi IPv4 \u2014 cannot scan for printers."}));
}

TEST(PrinterDevices, Identity) {
    auto device = [](const char* name, std::optional<QString> address) {
        PrinterDevice d;
        d.name = name;
        d.address = std::move(address);
        return d;
    };
    struct Case {
        PrinterDevice a;
        PrinterDevice b;
        bool equal;
    };
    const Case cases[] = {
        {device("Counter", "192.168.1.50"), device("Kitchen", "192.168.1.50"), true},
        {device("Counter", "192.168.1.50"), device("Counter", "192.168.1.51"), false},
        {device("Counter", "  "), device("Counter", "192.168.1.50"), true},
        {device("Counter", "  "), device("Kitchen", "192.168.1.50"), false},
        {device("POS-80", std::nullopt), device("POS-80", std::nullopt), true},
        {device("POS-80", std::nullopt), device("POS-58", std::nullopt), false},
        // Addresses compare as written.
        {device("A", "192.168.1.50 "), device("A", "192.168.1.50"), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.name.toStdString() << " / " << c.b.name.toStdString();
    }
    EXPECT_EQ(qHash(device("A", "1.2.3.4")), qHash(device("A", "1.2.3.4")));
    // The argument replaces printType, not the name, and the address is carried over.
    const PrinterDevice kitchen = device("A", "1.2.3.4").copyWith(QStringLiteral("Kitchen"));
    EXPECT_EQ(kitchen.printType, QString("Kitchen"));
    EXPECT_EQ(kitchen.address, QString("1.2.3.4"));
}

TEST(PrinterFailures, OtherPrintersGetTheCallersPauseBeforeDisconnecting) {
    auto link = std::make_shared<tillprint_test::FakeBluetoothLink>();
    auto printer = std::make_shared<BluetoothPrinter>(PrintSize::mm58, link);
    PrinterDevice device;
    device.name = QStringLiteral("BT");
    device.address = QStringLiteral("AA:BB:CC:DD:EE:FF");
    auto timers = std::make_shared<zt_testing::ManualTimers>();
    // Even as the job's only printer: the at-once disconnect is for network printers alone.
    ZTPrinter configured({}, device, printer, /*isOnlyPrinter=*/true, timers);
    CashDrawerPrint drawer;
    auto state = std::make_shared<Running<bool>>();
    auto running = tillprint_test::runInto(configured.print(drawer), state);
    // No spinning before this check: the fake link completes its calls at once, so the pause is
    // already armed when runInto returns. The link must still be up during it, so that the bytes
    // can drain before the disconnect.
    EXPECT_EQ(timers->pendingDelaysMs(), std::vector<qint64>{500});
    EXPECT_TRUE(link->linked);
    timers->advance(500ms);
    ASSERT_TRUE(state->done);
    EXPECT_EQ(state->value, true);
    EXPECT_FALSE(link->linked);
    ASSERT_EQ(link->written.size(), 1u);
    EXPECT_EQ(hexBytes(link->written[0]), "1B 70 00 32 FA 1B 64 02");
}

TEST(PrinterFailures, SystemBluetoothLinkRefusesAnUnusableAddress) {
    // Whatever the machine's adapter: no address, no link, nothing written.
    const auto link = systemBluetoothLink();
    EXPECT_FALSE(zt_testing::await(link->connect(QString())));
    EXPECT_FALSE(zt_testing::await(link->connect(QStringLiteral("not-a-mac"))));
    // The failed connects must leave no half-made link behind: the status stays false and a write
    // is refused with false, not with an exception.
    EXPECT_FALSE(zt_testing::await(link->connectionStatus()));
    EXPECT_FALSE(zt_testing::await(link->writeBytes(QByteArray("x"))));
    BluetoothPrinter printer(PrintSize::mm58);
    // No connect was made, so print turns the missing link into a PrintError, although the link's
    // own calls above answer false.
    EXPECT_THROW(zt_testing::await(printer.print(oneLine("x"))), PrintError);
}

TEST(NetworkPrinting, AnUnrenderableDocumentSendsNothing) {
    NetworkRig rig(QStringLiteral("127.0.80.7"));
    WifiPrinter printer(PrintSize::mm80, rig.options);
    printer.isOnlyPrinter = true;
    ASSERT_TRUE(connectNow(printer, networkDevice("127.0.80.7")));
    PrintData bad = oneLine("before the bad row");
    // The columns add up to 7 + 4 = 11 where a row needs 12. A valid line stands before the bad
    // row, so a transport that sent sections as it rendered them would already have printed it.
    bad.sections.push_back(PrintRow{{{"7", PrintStyles::regularLeft(), 7}, {"4", PrintStyles::regularRight(), 4}}});
    std::vector<QString> console;
    zt_logging::setDebugConsoleSink([&console](const QString& line) { console.push_back(line); });
    // The rendering error arrives with its own type, not wrapped in a PrintError, and is also
    // written to the console.
    EXPECT_THROW(zt_testing::await(printer.print(bad)), std::invalid_argument);
    zt_logging::setDebugConsoleSink({});
    ASSERT_FALSE(console.empty());
    EXPECT_TRUE(console.front().startsWith("Printing failed: total columns width must be equal to 12"));
    // The socket is destroyed; the printer got the reset of the connect and nothing else.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return rig.printer.closedCount() == 1; }));
    EXPECT_EQ(hexBytes(rig.printer.lastDocument()), "1B 40");
    // No pause is armed after the failure: with nothing sent, there is nothing to let the printer
    // finish.
    EXPECT_EQ(rig.timers->armedCount(), 0u);
}

// A job of one printer marks it the only one; each printer keeps its own
// routing rule, stored name and transport.
TEST(PrinterFactory, OnlyPrinterRulesAndDevicesPresent) {
    // The two settings differ in type, paper size and routing, and counter has no configuration at
    // all, so a value copied from one printer to the other would be noticed.
    ZTPrinterSetting kitchen{networkDevice("127.0.80.60"), {PrintSize::mm80, DeviceType::wifi},
                             zt_core::PrinterConfigurationData{1, "Kitchen", "CATEGORY", "1,2", ""}, "Kitchen"};
    ZTPrinterSetting counter{PrinterDevice{"POS-80"}, {PrintSize::mm58, DeviceType::usb}, std::nullopt, "Counter"};
    // Whether a printer is the only one follows from the length of the list passed in; the same
    // kitchen setting gives true here and false in the pair below.
    const auto one = ZTPrinterFactory::getPrinters({kitchen}, {});
    ASSERT_EQ(one.size(), 1u);
    EXPECT_TRUE(one[0]->isOnlyPrinter());
    EXPECT_EQ(one[0]->printerConfiguration->entityIDs, "1,2");
    EXPECT_EQ(one[0]->printerName, "Kitchen");
    const auto two = ZTPrinterFactory::getPrinters({kitchen, counter}, {});
    ASSERT_EQ(two.size(), 2u);
    EXPECT_FALSE(two[0]->isOnlyPrinter());
    EXPECT_FALSE(two[1]->isOnlyPrinter());
    EXPECT_FALSE(two[1]->printerConfiguration);
    // Both lists are still alive, so different addresses really do mean different objects, even
    // though they were made from the same setting.
    EXPECT_NE(&two[0]->printer(), &one[0]->printer()) << "every printer has its own transport";
    EXPECT_EQ(two[1]->printer().paperSize(), PrintSize::mm58);

    auto link = std::make_shared<tillprint_test::FakeBluetoothLink>();
    link->paired = {{"BT-58", "00:11:22:33:44:55"}};
    link->on = false;
    PrinterPlatform platform;
    // The manager and the test share this link, so switching it on later takes effect without
    // building a new manager.
    platform.bluetooth = link;
    ZTPrinterManager manager(platform);
    EXPECT_TRUE(zt_testing::await(manager.getDevices({PrintSize::mm58, DeviceType::bluetooth})).empty())
        << "Bluetooth off lists nothing";
    link->on = true;
    const auto paired = zt_testing::await(manager.getDevices({PrintSize::mm58, DeviceType::bluetooth}));
    ASSERT_EQ(paired.size(), 1u);
    EXPECT_EQ(paired[0].address, "00:11:22:33:44:55");
}
