// The store's whole fine-dining state a terminal receives on connecting:
// frames read into the snapshot (a table of frames), then stored in a real
// database file and the tickets still waiting printed on a loopback kitchen
// printer when tickets are printed here.

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QSignalSpy>

#include "zt_testing/test_support.h"
#include "zt_core/models/sale/cart_item.h"
#include "rodi/domain/common/online_order_socket_bus.h"
#include "rodi/domain/socket_engine_executor/factory_implementation/dedo_dodi_socket_event_handler_factory.h"
#include "rodi/domain/socket_engine_executor/mappers/dedo_dodi_socket_event_mapper.h"
#include "rodi/domain/socket_engine_executor/processors/dedo_dodi_socket_event_processor.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "tools/backoffice_sim/printer/escpos_decoder.h"
#include "tools/backoffice_sim/printer/loopback_printer.h"
#include "rodi/domain/socket_engine_executor/listeners/dedo_dodi_socket_listener.h"
#include "socket_engine_fixture.h"
#include "tools/backoffice_sim/core/realtime_hub.h"
#include "use_cases_fixture.h"
#include "zt_core/models/order/answers/kot_dto.h"
#include "zt_core/order_creation/id_generator.h"
#include "zt_core/preference/app_preference.h"
#include "zt_data_source/repository/dedo_dodi_order_repository.h"
#include "zt_data_source/repository/socket_repositories.h"
#include "zt_data_source/repository/table_repository.h"
#include "zt_data_source/repository/web_socket_sync_repository.h"
#include "zt_database/daos/kot_dao.h"
#include "zt_database/daos/table_dao.h"

using namespace rodi;
using zt_core::Json;

namespace {

// Gives null when the mapping failed, carried no data or produced another kind of event, so one
// assertion in the caller covers all three.
std::shared_ptr<DeviceConnectionSocketEvent> deviceConnectionOf(const SocketEventResult& r) {
    return r.succeeded && r.data ? std::dynamic_pointer_cast<DeviceConnectionSocketEvent>(*r.data) : nullptr;
}

// "id(ref)=total^parent" per order, in the event's order.
QString deviceOrdersText(const DeviceConnectionSocketEvent& e) {
    // Flattens the orders into one comparable text. A split order S1 of parent P with reference R1
    // and total 150 reads "S1(R1)=150^P:BILL_PRINTED"; an order without a parent ends after its
    // total, and a missing reference leaves the brackets empty.
    QStringList out;
    for (const auto& o : e.orders) {
        QString text = o.orderID + "(" + o.orderRefID.value_or("") + ")=" + QString::number(o.totalAmount);
        if (o.parentOrderID) text += "^" + *o.parentOrderID + ":" + o.orderStatus;
        out << text;
    }
    return out.join(",");
}

// The product id follows the sub id, so sub id 2 gives product 302. An empty split id leaves the
// line with the parent order.
Json deviceLine(const char* order, const char* split, qint64 kot, qint64 sub, double qty, double price = 50) {
    return Json{{"orderID", order},   {"splitOrderID", split}, {"kotNumber", kot},       {"kotSubID", sub},
                {"productID", 300 + sub}, {"productName", "Dish"}, {"qty", qty},       {"price", price},
                {"mrp", price},       {"soldIn", 1},           {"soldInValue", "PCS"}, {"unit", "PCS"},
                {"itemStatus", "PREPARING"}};
}

// storeDetails may be any JSON value, also null or a text, which lets the cases below send
// malformed details inside a well-formed frame.
Json deviceFrame(const Json& storeDetails) {
    return Json{{"eventName", "DEVICE_CONNECTION"}, {"payload", {{"storeDetails", storeDetails}}}};
}

}  // namespace

// Runs whole frames through the mapper to show what the reader tolerates: split ids in two shapes,
// entries of the wrong kind, and lists that are null or absent. None of these makes the frame
// fail.
TEST(DeviceConnectionReaderTest, SnapshotsReadTheirSplitOrdersBundlesAndMissingParts) {
    const Json parent = {{"orderID", "P"}, {"orderRefID", "R-P"}, {"tableID", 4}, {"orderType", "DINE_IN"},
                         {"orderStatus", "ORDER_RUNNING"}, {"totalAmount", 300}};
    Json textSplits = parent;
    // Here the split ids are a JSON list held in a text, with only one reference for two splits.
    // S1 takes R1, and S2 falls back to the parent's R-P.
    textSplits["splitOrderIDs"] = R"(["S1","S2"])";
    textSplits["splitOrderRefIDs"] = "R1";
    Json listedSplits = parent;
    // Here the splits are objects. S1 is unpaid and kept, S2 is paid and dropped, the third has an
    // empty id, and the lone text "S3" is no object, so one split order remains.
    listedSplits["splitOrderIDs"] = Json::array({{{"splitOrderID", "S1"}, {"paymentStatus", "UNPAID"}},
                                                 {{"splitOrderID", "S2"}, {"splitOrderRefID", "R2"}, {"paymentStatus", "PAID"}},
                                                 {{"splitOrderID", ""}}, "S3"});
    // The S1 line has quantity 3 at price 50, which gives the split total of 150; S2 has no line
    // and totals 0. The parent keeps its own 300. The number 7 is no line and is skipped, so two
    // lines are expected.
    const Json lines = Json::array({deviceLine("P", "", 1, 1, 2), deviceLine("P", "S1", 1, 2, 3), 7});
    const struct {
        const char* what;
        Json storeDetails;
        const char* orders;
        size_t lines;
        // A list counts as missing when its key is absent or null, but not when it is empty.
        // Without usable store details all three flags stay false.
        bool orderSummaryMissing, orderItemsMissing, kotSummaryMissing;
    } cases[] = {
        {"a JSON-list text of split ids, a shorter reference list",
         {{"orderSummary", {textSplits}}, {"orderItems", lines}, {"kotSummary", Json::array()}},
         "P(R-P)=300,S1(R1)=150^P:BILL_PRINTED,S2(R-P)=0^P:BILL_PRINTED", 2, false, false, false},
        {"a paid split and a split without id left out; a lone text is no split",
         {{"orderSummary", {listedSplits, 5}}, {"orderItems", lines}, {"kotSummary", Json::array()}},
         "P(R-P)=300,S1(R-P)=150^P:BILL_PRINTED", 2, false, false, false},
        {"\"kotSummary\" missing", {{"orderSummary", Json::array()}, {"orderItems", Json::array()}}, "", 0, false, false, true},
        {"every list null", {{"orderSummary", nullptr}, {"orderItems", nullptr}, {"kotSummary", nullptr}}, "", 0, true, true, true},
        {"no store details", Json(), "", 0, false, false, false},
        {"store details of another kind", "text", "", 0, false, false, false},
    };
    for (const auto& c : cases) {
        // A fresh mapper reads each frame, so no case can lean on an earlier one.
        const auto e = deviceConnectionOf(DedoDodiSocketEventMapper().map(deviceFrame(c.storeDetails)));
        ASSERT_TRUE(e) << c.what;
        EXPECT_EQ(deviceOrdersText(*e), c.orders) << c.what;
        EXPECT_EQ(e->orderItems.size(), c.lines) << c.what;
        EXPECT_EQ(e->orderSummaryMissing, c.orderSummaryMissing) << c.what;
        EXPECT_EQ(e->orderItemsMissing, c.orderItemsMissing) << c.what;
        EXPECT_EQ(e->kotSummaryMissing, c.kotSummaryMissing) << c.what;
    }
}

TEST(DeviceConnectionReaderTest, RefusedFramesCarryTheirMessages) {
    // Unlike the stray numbers skipped among orders and lines above, a number among the floors
    // refuses the whole frame, and so do a text in place of the tables and a line whose bundle
    // name is a number.
    const struct {
        Json frame;
        const char* message;
    } cases[] = {
        {{{"payload", {{"storeDetails", Json::object()}}}}, "Missing event_name"},
        {{{"eventName", "DEVICE_CONNECTION"}, {"payload", "x"}}, "Missing or invalid payload"},
        {deviceFrame({{"floors", {1}}}), "DEVICE_CONNECTION parse failed: "},
        {deviceFrame({{"tables", "T4"}}), "DEVICE_CONNECTION parse failed: "},
        {deviceFrame({{"orderItems", {{{"orderID", "P"}, {"bundleName", 7}}}}}), "DEVICE_CONNECTION parse failed: "},
    };
    for (const auto& c : cases) {
        // Called directly: the catalogue refuses a frame without a name first.
        const auto r = DeviceConnectionSocketEvent::fromJson(c.frame);
        EXPECT_FALSE(r.succeeded) << c.frame.dump();
        // Only the beginning is compared, because a parse failure puts its own detail after the
        // prefix.
        EXPECT_TRUE(r.errorMessage().startsWith(QString::fromUtf8(c.message)))
            << c.frame.dump() << ": " << r.errorMessage().toStdString();
    }
}

TEST(DeviceConnectionReaderTest, LayoutAndBundleLinesOfTheTicketSummaries) {
    // Ticket 2 has two child lines, one tied to the bundle by bundleID 9 and the other by the name
    // "Combo". Its bundleSummary is a JSON list dumped to text, while ticket 3 holds text that is
    // not JSON.
    const Json store = {
        {"floors", {{{"floorID", 1}, {"floorName", "Ground"}}}},
        {"rooms", {{{"roomID", 2}, {"floorID", 1}, {"roomName", "Hall"}}}},
        {"tables", {{{"tableID", 4}, {"tableName", "T4"}, {"roomID", 2}, {"floorID", 1}}}},
        {"orderItems",
         {{{"orderID", "P"}, {"kotNumber", 2}, {"kotSubID", 5}, {"productID", 201}, {"qty", 3}, {"voidQty", 1}, {"bundleID", 9}},
          {{"orderID", "P"}, {"kotNumber", 2}, {"kotSubID", 6}, {"productID", 202}, {"qty", 3}, {"voidQty", 1}, {"bundleName", "Combo"}}}},
        {"kotSummary",
         {{{"kotID", 2}, {"orderID", "P"}, {"tableID", 4},
           {"bundleSummary", Json::array({{{"productID", 900}, {"bundleID", 9}, {"bundleName", "Combo"}, {"qty", 1}}}).dump()}},
          {{"kotNumber", 3}, {"orderID", "P"}, {"bundleSummary", "not json"}}}},
    };
    const auto e = deviceConnectionOf(DedoDodiSocketEventMapper().map(deviceFrame(store)));
    ASSERT_TRUE(e);
    ASSERT_EQ(e->floors.size(), 1u);
    EXPECT_EQ(e->floors[0].floorName, "Ground");
    ASSERT_EQ(e->rooms.size(), 1u);
    ASSERT_EQ(e->tables.size(), 1u);
    EXPECT_EQ(e->tables[0].tableName, "T4");
    // The store has no "orderSummary" key at all, and the lines are still read without it.
    EXPECT_TRUE(e->orderSummaryMissing);
    ASSERT_EQ(e->orderItems.size(), 3u) << "two lines and the bundle of ticket 2; the unreadable summary adds none";
    // Bundles are appended after the plain lines, so the one built from ticket 2 is at index 2.
    const zt_core::OrderItemDTO& bundle = e->orderItems[2];
    EXPECT_EQ(bundle.productID, 900);
    EXPECT_EQ(bundle.orderID, "P");
    EXPECT_EQ(bundle.kotNumber, 2) << "the ticket's \"kotID\" when it has no number";
    EXPECT_EQ(bundle.kotSubId.value_or(0), 5) << "the first child's sub id";
    // Each child has quantity 3 with 1 voided, so 2 remain live. The bundle takes this from its
    // first child and not the quantity 1 given in its own summary; the voided 1 is carried over as
    // well.
    EXPECT_EQ(bundle.qty, 2.0) << "the first child's live quantity";
    EXPECT_EQ(bundle.voidQty, 1.0);
}

// The handler over the real database and a loopback kitchen printer on
// 127.0.102.1:9100.
class DeviceConnectionHandlerTest : public UseCaseTest {
protected:
    // The base set-up runs first, since the repositories are then fetched through use<>(). The
    // parts must be filled in completely before the factory builds the handlers from them.
    void SetUp() override {
        UseCaseTest::SetUp();
        parts.orders = use<zt_data_source::DedoDodiOrderRepository>();
        parts.tables = use<zt_data_source::TableRepository>();
        parts.queue = use<zt_data_source::DedoDodiSocketSyncRepository>();
        parts.ids = use<zt_core::IDGenerator>();
        parts.sync = use<zt_data_source::WebSocketSyncRepository>();
        // The printing options get an empty session meta, so printing needs no signed-in session.
        parts.kotPrintOptions.sessionMeta = []() -> QCoro::Task<std::optional<zt_core::SessionMeta>> {
            co_return zt_core::SessionMeta{};
        };
        parts.kotPrintOptions.isFineDining = [] { return true; };
        // A minute to connect keeps a slow test run from being taken for an unreachable printer.
        parts.kotPrintOptions.platform.wifi.connectTimeout = std::chrono::minutes(1);
        processor = std::make_shared<DedoDodiSocketEventProcessor>(DedoDodiSocketEventHandlerFactory::create(parts));
    }
    void TearDown() override {
        // The printer goes before the base fixture is torn down.
        printer.reset();
        UseCaseTest::TearDown();
    }
    // Maps the frame and waits for the processor to finish, so a test can look at the database
    // right afterwards. A frame the mapper refuses fails the test and comes back as an error
    // result, without touching the missing event data.
    zt_core::SocketResult apply(const Json& frame) {
        const auto event = DedoDodiSocketEventMapper().map(frame);
        EXPECT_TRUE(event.succeeded) << event.errorMessage().toStdString();
        if (!event.succeeded) return zt_core::SocketResult::fromError(event.errorMessage());
        return zt_testing::await(processor->process(*event.data));
    }
    void kitchenPrinter() {
        const QString host = zt_testing::shardLoopbackHost(QStringLiteral("127.0.102.1"));
        // Port 0 stands for no fixed port, so the address stored for the printer is taken from
        // endpoint() once the start has succeeded.
        printer = std::make_unique<backoffice_sim::LoopbackPrinter>(QHostAddress(host), 0);
        QString error;
        ASSERT_TRUE(printer->start(&error)) << error.toStdString();
        zt_core::PrinterData p;
        p.printerID = 1;
        p.printerName = QStringLiteral("Kitchen");
        p.connectionType = QStringLiteral("Wifi");
        p.printSize = QStringLiteral("80");
        // The connection details are stored as JSON text: %1 becomes the host, used as the name,
        // and %2 the endpoint to connect to.
        p.printerDeviceMeta = QStringLiteral(
            R"({"name":"%1","address":"%2","productId":null,"vendorId":null,"size":null,"type":null,"printType":"Kitchen"})")
                                  .arg(host, printer->endpoint());
        p.isActive = true;
        p.printerConfigID = -1;
        // Inserted through the use case, so the printer is on record before any ticket looks for
        // one. A failed assertion here leaves only this helper.
        ASSERT_TRUE(zt_core::isResult(zt_testing::await(use<PrinterUseCase>()->insertPrinter(p))));
    }
    // The text lines of every connection that carried some.
    QStringList printed() const {
        QStringList out;
        // Requires kitchenPrinter() to have run, as printer is null before that. The result covers
        // everything since the printer started, so later checks see earlier paper too and have to
        // tell tickets apart by their text.
        for (const auto& connection : printer->connections()) {
            for (const auto& line : backoffice_sim::EscPosDecoder::decode(connection.bytes).lines) {
                // Only text lines count, and trimming removes the padding of the paper layout, so
                // tests can compare plain words.
                if (line.kind == backoffice_sim::PrintedLine::Kind::text && !line.text.trimmed().isEmpty())
                    out << line.text.trimmed();
            }
        }
        return out;
    }
    static QString printStatusOf(const QString& order, qint64 kotNumber) {
        // Read from the repository on each call, so it shows the state at that moment. A ticket
        // that does not exist gives an empty text, which equals none of the statuses the tests
        // expect.
        for (const auto& k : zt_testing::await(use<zt_data_source::DedoDodiOrderRepository>()->getKotsByOrderId(order))) {
            if (k.kotNumber == kotNumber) return k.printStatus;
        }
        return {};
    }
    // Table 4 running order "A" with one line of ticket 1, a ticket the
    // snapshot does not hold yet.
    static Json snapshot() {
        // The parts refer to each other: table 4 is in room 2 on floor 1, and order A sits at
        // table 4. Its one line has quantity 2 at price 50, matching the total of 100. The line
        // names ticket 1 although kotSummary is empty.
        return deviceFrame({{"floors", {{{"floorID", 1}, {"floorName", "Ground"}, {"isActive", 1}}}},
                            {"rooms", {{{"roomID", 2}, {"floorID", 1}, {"roomName", "Hall"}, {"isActive", 1}}}},
                            {"tables",
                             {{{"tableID", 4}, {"tableName", "T4"}, {"currentTableStatus", "ORDER_RUNNING"}, {"roomID", 2},
                               {"floorID", 1}, {"seatCountMax", 4}, {"isActive", 1}}}},
                            {"orderSummary",
                             {{{"orderID", "A"}, {"orderRefID", "R-A"}, {"tableID", 4}, {"tableName", "T4"},
                               {"orderType", "DINE_IN"}, {"orderStatus", "ORDER_RUNNING"}, {"customerDetails", "{}"},
                               {"creationTimeLocal", "2026-12-17 10:00:00"}, {"totalAmount", 100}}}},
                            {"orderItems", {deviceLine("A", "", 1, 1, 2)}},
                            {"kotSummary", Json::array()}});
    }

    // The handlers' parts, printing on the test's printers without a session's meta.
    DedoDodiHandlerParts parts;
    // Built without the key record, unlike the processor of the last test.
    std::shared_ptr<DedoDodiSocketEventProcessor> processor;
    // Null until kitchenPrinter() creates it; a test that prints nothing never needs one.
    std::unique_ptr<backoffice_sim::LoopbackPrinter> printer;
};

// Applies one snapshot twice, first with ticket printing off and then on. The first pass must
// leave the ticket waiting, because the second is to find it in that state and print it.
TEST_F(DeviceConnectionHandlerTest, TheSnapshotIsStoredAndWaitingTicketsPrintOnlyWhenTicketsPrintHere) {
    kitchenPrinter();
    // A ticket still waiting whose order has gone meanwhile.
    zt_testing::await(use<zt_database::KotDao>()->insertDto(zt_core::KotDTO::newTicket(
        5, "GONE", 9, QStringLiteral("Ravi"), "2026-12-17 09:00:00", "2026-12-17 03:30:00", true)));
    const auto orders = use<zt_data_source::DedoDodiOrderRepository>();

    // The preference is written before the frame is applied, because it decides whether this pass
    // prints.
    use<zt_core::AppPreference>()->putInt(QStringLiteral("enableKotPrint"), 0);
    const auto stored = apply(snapshot());
    ASSERT_TRUE(stored.succeeded) << stored.errorMessage().toStdString();
    const auto table = zt_testing::await(use<zt_database::TableDao>()->getTableByTableId(4));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->name, "T4");
    ASSERT_TRUE(zt_testing::await(orders->getActiveOrderByOrderId("A")).has_value());
    EXPECT_EQ(zt_testing::await(orders->getItemsByOrderId("A")).size(), 1u);
    // kotSummary was empty, so this ticket can come only from the order line that names ticket 1.
    EXPECT_EQ(printStatusOf("A", 1), "PENDING") << "the snapshot's ticket is added, waiting";
    EXPECT_TRUE(printed().isEmpty()) << "tickets are not printed here";

    use<zt_core::AppPreference>()->putInt(QStringLiteral("enableKotPrint"), 1);
    const auto again = apply(snapshot());
    ASSERT_TRUE(again.succeeded) << again.errorMessage().toStdString();
    // The paper is read with no further wait, so the test relies on printing being finished when
    // apply() returns. Joined by "|", the text "Bill No.:A|" matches only a line that ends right
    // after A.
    const QString paper = printed().join("|");
    EXPECT_TRUE(paper.contains("Bill No.:A|") && paper.contains("Dish")) << paper.toStdString();
    // Two tickets were waiting, 1 of order A and 5 of order GONE, so a single bill number shows
    // that just one reached the paper.
    EXPECT_EQ(paper.count("Bill No.:"), 1) << "one ticket printed: " << paper.toStdString();
    EXPECT_EQ(printStatusOf("A", 1), "PRINTED");
    EXPECT_EQ(printStatusOf("GONE", 5), "PENDING") << "a ticket without its active order is skipped";
    EXPECT_FALSE(paper.contains("GONE"));
}

// An integration's notice reaches the online-order screens once per frame,
// whatever its payload holds, and changes nothing here.
TEST_F(DeviceConnectionHandlerTest, AnIntegrationNoticeIsPostedOnTheOnlineOrderBus) {
    // The spy has to exist before the frames are applied, since it records only signals sent after
    // its creation.
    QSignalSpy notices(&OnlineOrderSocketBus::instance(), &OnlineOrderSocketBus::onlineOrderSocketEvent);
    // One notice carries a nested summary and the other a bare text as payload; both must succeed,
    // which gives the count of 2.
    const Json frames[] = {
        {{"eventName", "SYNC_EVENT"},
         {"payload", {{"data", {{"payload", {{"summary", {{"proformaInvoiceId", "PI-9"}, {"channel", "web"}}}}}}}}}},
        {{"eventName", "SYNC_EVENT"}, {"payload", "text"}},
    };
    for (const Json& frame : frames) EXPECT_TRUE(apply(frame).succeeded) << frame.dump();
    EXPECT_EQ(notices.count(), 2);
}

// A ticket another terminal sends reaches this one through the simulator
// and goes to its kitchen printer once, however often it arrives, when it
// asks for paper and tickets print here; otherwise it is stored waiting.
TEST_F(DeviceConnectionHandlerTest, AReceivedTicketPrintsOnceWhenItAsksForPaperAndTicketsPrintHere) {
    kitchenPrinter();
    // The table is stored beforehand because the tickets name table 4 and, unlike the snapshot,
    // bring no layout with them.
    rodi_testing::storeDiningTable(4, QStringLiteral("T4"), 4);
    // The pipeline as the app builds it, with the key record.
    auto keyed = std::make_shared<DedoDodiSocketEventProcessor>(DedoDodiSocketEventHandlerFactory::create(parts), parts.queue);
    auto receiver = std::make_shared<DedoDodiSocketListener>(rodi_testing::instantDiningAdapter(*office), keyed,
                                                             [] { return true; });
    // The receiver listens before the sender connects, and the two use different terminals, 1202
    // and 1201, so each ticket really travels through the simulator.
    ASSERT_TRUE(zt_testing::await(receiver->startListening(rodi_testing::diningTerminal("1202"))).succeeded);
    // Listener errors are collected to explain a wait that fails, and to show at the end that the
    // repeated frames raised none.
    QStringList errors;
    QObject::connect(receiver.get(), &zt_core::SocketListenerBase::errors,
                     [&errors](const zt_core::SocketResult& e) { errors << e.errorMessage(); });
    auto sender = rodi_testing::instantDiningAdapter(*office);
    ASSERT_TRUE(zt_testing::await(sender->safeConnect(rodi_testing::diningTerminal("1201"))).succeeded);
    // Builds one ticket frame. The key contains the order, for example
    // "kot_TO-81_1_1734400000000000", so the two deliveries of one frame share a key while
    // different orders never do. Quantity 2 at price 50 gives the total of 100.
    const auto ticket = [](const char* order, const char* dish, bool paper) {
        const Json line = {{"kotSubID", 1},  {"productID", 101},   {"productName", dish},
                           {"qty", 2.0},     {"price", 50.0},      {"mrp", 50.0},
                           {"soldIn", 1},    {"soldInValue", "PCS"}, {"itemStatus", "PREPARING"}};
        const Json summary = {{"orderID", order},          {"tableID", 4},
                              {"orderType", "DINE_IN"},    {"orderStatus", "PREPARING"},
                              {"customerDetails", "{}"},   {"billingUserName", "Ravi"},
                              {"creationTimeLocal", "2026-12-17 10:00:00"}, {"totalAmount", 100.0}};
        return Json{{"eventName", "KOT_PRINT"},
                    {"eventIdempotencyKey", std::string("kot_") + order + "_1_1734400000000000"},
                    {"payload",
                     {{"orderSummary", summary}, {"productsList", {line}}, {"bundleSummary", "[]"}, {"tableID", 4},
                      {"printKotReceipt", paper}}}};
    };
    // Paper needs both conditions: the frame asks for it and printing is on here. The second and
    // third case each drop one of them and expect the ticket stored as PENDING. Every case has its
    // own order and dish.
    const struct {
        const char* what;
        const char* order;
        const char* dish;
        bool paper;
        int kotPrint;
        const char* status;
        int printedTimes;
    } cases[] = {
        {"asks for paper, tickets print here", "TO-81", "Paneer Tikka", true, 1, "PRINTED", 1},
        {"asks for paper, tickets do not print here", "TO-82", "Dal Makhani", true, 0, "PENDING", 0},
        {"asks for none", "TO-83", "Jeera Rice", false, 1, "PENDING", 0},
    };
    const auto orders = use<zt_data_source::DedoDodiOrderRepository>();
    // From here the simulator delivers each frame twice, which puts the "once" of this test to the
    // proof.
    office->realtimeHub()->setDeliverTwice(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before sending, so the choice is in place when the frame arrives.
        use<zt_core::AppPreference>()->putInt(QStringLiteral("enableKotPrint"), c.kotPrint);
        ASSERT_TRUE(zt_testing::await(sender->safeSend(QString::fromStdString(ticket(c.order, c.dish, c.paper).dump()))).succeeded);
        const QString order = QString::fromLatin1(c.order);
        // Waits for exactly one stored ticket; the repeated delivery must not add a second.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return zt_testing::await(orders->getKotsByOrderId(order)).size() == 1; }))
            << errors.join('\n').toStdString();
        // The repeated frame, and the print of the first.
        zt_testing::spinUntil([&] { return printStatusOf(order, 1) == c.status && false; }, 600);
        // Checked only after the wait above has used its full limit of 600, as its condition can
        // never hold. The repeated frame has had that time to arrive and, if it were handled
        // again, to print.
        EXPECT_EQ(printStatusOf(order, 1), c.status);
        // The paper of earlier cases is still included, so the count looks for this case's own
        // dish name.
        EXPECT_EQ(printed().join('|').count(QString::fromLatin1(c.dish)), c.printedTimes) << printed().join('|').toStdString();
    }
    office->realtimeHub()->setDeliverTwice(false);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    const QString paper = printed().join('|');
    EXPECT_TRUE(paper.contains("Bill No.:TO-81")) << paper.toStdString();
    // The sender leaves first, so nothing more is sent while the receiver stops.
    zt_testing::await(sender->disconnect());
    zt_testing::await(receiver->stop());
}
