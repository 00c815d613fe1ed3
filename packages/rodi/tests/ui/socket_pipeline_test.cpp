// The incoming fine-dining events: frames read into typed events (a table of
// frames), handed to their handlers over a real database file, and the
// round trip through the simulator's "/fine-dining" channel: a terminal's
// own event comes back as its echo and is acknowledged, a refused frame
// comes back as "SERVER_ERROR".

#include <QSignalSpy>

#include "rodi/domain/socket_engine_executor/factory_implementation/dedo_dodi_socket_event_handler_factory.h"
#include "rodi/domain/socket_engine_executor/listeners/dedo_dodi_socket_listener.h"
#include "rodi/domain/socket_engine_executor/mappers/dedo_dodi_socket_event_mapper.h"
#include "rodi/domain/socket_engine_executor/models/kot_print_socket_request.h"
#include "rodi/domain/socket_engine_executor/services/dedo_dodi_socket_sync_service_impl.h"
#include "socket_engine_fixture.h"
#include "tools/backoffice_sim/core/realtime_hub.h"
#include "use_cases_fixture.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/models/sale/selected_bundle.h"
#include "zt_core/order_creation/id_generator.h"
#include "zt_core/preference/app_preference.h"
#include "zt_data_source/repository/dedo_dodi_order_repository.h"
#include "zt_data_source/repository/socket_repositories.h"
#include "zt_data_source/repository/table_repository.h"
#include "zt_data_source/repository/web_socket_sync_repository.h"
#include "zt_database/daos/kot_dao.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/order_item_dao.h"
#include "zt_database/daos/table_dao.h"
#include "zt_testing/log_capture.h"
#include "tools/backoffice_sim/core/realtime_hub.h"

using namespace rodi;
using zt_core::Json;

namespace {

// Runs only the reading step on raw frame text: the result holds either a typed event or a
// message, and no handler or database is involved. Tests that build frames as Json go through the
// mapper's other overload instead.
SocketEventResult mapped(const char* frame) { return DedoDodiSocketEventMapper().map(QString::fromUtf8(frame)); }

// Gives null both for a frame that was refused and for one that became a different event type, so
// a single ASSERT_TRUE on the pointer checks success and type together.
template <typename E>
std::shared_ptr<E> eventOf(const SocketEventResult& r) {
    return r.data ? std::dynamic_pointer_cast<E>(*r.data) : nullptr;
}

}  // namespace

// Each row pairs a frame with the start of the message it must be refused with. Just the start is
// compared, because several messages end in the text of the exception that stopped the parse.
TEST(SocketEventReadersTest, FramesBecomeTheirEventsOrTheirMessages) {
    // The rows show two kinds of refusal. A field that is checked by name gives a plain message
    // such as "Missing tableID", while a value of the wrong type, or a bad entry inside a list,
    // gives "<EVENT> parse failed: " followed by the cause. Names are case-sensitive:
    // "table_details" is unsupported, "TABLE_DETAILS" is read.
    const struct {
        const char* frame;
        const char* message;  // empty: read
    } cases[] = {
        {R"({"payload":{}})", "Missing event field"},
        {R"({"eventName":""})", "Missing event field"},
        {R"({"eventName":"table_details","payload":{}})", "Unsupported event: table_details"},
        {R"({"eventName":"SPLIT_TABLE","payload":{"tableID":"5","splitTables":[{"tableID":12}]}})", "SPLIT_TABLE parse failed: "},
        {R"({"eventName":"SPLIT_TABLE","payload":{"tableID":5,"splitTables":[{"tableName":"x"}]}})", "SPLIT_TABLE parse failed: Exception: Missing split tableID"},
        {R"({"eventName":"SPLIT_TABLE","payload":{"splitTables":[]}})", "Missing tableID"},
        {R"({"eventName":"OPEN_TABLE","payload":{"tableIDs":[]}})", "tableIDs cannot be empty"},
        {R"({"eventName":"OPEN_TABLE","payload":{"tableIDs":"3"}})", "Missing or invalid tableIDs"},
        {R"({"eventName":"OPEN_TABLE"})", "Missing or invalid payload"},
        {R"({"eventName":"MERGE_TABLE","payload":{"tableID":1,"mergeTableIDs":[""]}})", "mergeTableIDs cannot be empty"},
        {R"({"eventName":"CHANGE_TABLE","payload":{"currentTableID":1}})", "Missing newTableID"},
        {R"({"eventName":"KOT_PREPARED","payload":{"kotSubIDs":["1"]}})", "KOT_PREPARED parse failed: "},
        {R"({"eventName":"KOT_VOID","payload":{"tableID":4,"voidKotSummary":{},"voidKotItems":[{"kotSubID":"4"}]}})", "KOT_VOID parse failed: "},
        {R"({"eventName":"KOT_VOID","payload":{"tableID":4,"voidKotSummary":{}}})", "Missing or invalid voidKotItems"},
        {R"({"eventName":"BILL_PRINT","payload":{"tableID":4}})", "Missing orderID"},
        {R"({"eventName":"COMPLETE_ORDER","payload":{}})", "Missing orderID"},
        {R"([1,2])", "Socket event parse failed: "},
        {R"({"eventName":"SPLIT_ORDER","payload":{"tableID":"7","orderID":"A","splitOrderDetails":[]}})", "SPLIT_ORDER parse failed: "},
        {R"({"eventName":"SPLIT_ORDER","payload":{"tableID":7,"orderID":"A","splitOrderDetails":[]}})", "splitOrderDetails cannot be empty"},
        {R"({"eventName":"SPLIT_ORDER","payload":{"tableID":7,"orderID":"A","splitOrderDetails":[{"splitOrderID":"A-2"}]}})",
         "SPLIT_ORDER parse failed: Exception: Missing or invalid productsList"},
        {R"({"eventName":"SPLIT_ORDER","payload":{"tableID":7,"orderID":"A","splitOrderDetails":[{"productsList":[]}]}})",
         "SPLIT_ORDER parse failed: Exception: Missing splitOrderID"},
        {R"({"eventName":"PONG"})", ""},
        {R"({"eventName":"SYNC_EVENT","payload":"text"})", ""},
        {R"({"eventName":"TABLE_DETAILS","payload":{"kotSummary":[]}})", "Missing tableID"},
        {R"({"eventName":"TABLE_DETAILS","payload":{"tableID":4,"kotSummary":[1]}})", "TABLE_DETAILS parse failed: "},
        {R"({"eventName":"TABLE_DETAILS","payload":{"tableID":4,"orderItems":[{"bundleName":7}]}})", "TABLE_DETAILS parse failed: "},
        {R"({"eventName":"TABLE_DETAILS","payload":{"tableID":4,"voidKotItems":[{"qty":"1"}]}})", "TABLE_DETAILS parse failed: "},
        {R"({"eventName":"TABLE_DETAILS","payload":{"tableID":"4"}})", ""},
    };
    for (const auto& c : cases) {
        const auto r = mapped(c.frame);
        // Frames that must be read need their own branch: every string starts with the empty one,
        // so the prefix check below would prove nothing for them.
        if (!*c.message) {
            EXPECT_TRUE(r.succeeded) << c.frame << ": " << r.errorMessage().toStdString();
            continue;
        }
        EXPECT_FALSE(r.succeeded) << c.frame;
        EXPECT_TRUE(r.errorMessage().startsWith(QString::fromUtf8(c.message)))
            << c.frame << ": " << r.errorMessage().toStdString();
    }
}

// Senders differ in how they write ids and numbers. This fixes which variants are converted, which
// become a default and which become an absent value, as the handlers build on those results.
TEST(SocketEventReadersTest, TolerantValuesReadAsTheyAreMeant) {
    // Numbers and strings may be mixed in one list; both end up as text, so 12 and "13" give "12"
    // and "13".
    const auto open = eventOf<OpenTableSocketEvent>(mapped(R"({"eventName":"OPEN_TABLE","payload":{"tableIDs":[12,"13"]}})"));
    ASSERT_TRUE(open);
    EXPECT_EQ(open->tableIDs, (QStringList{"12", "13"}));
    // Blank ids are dropped from the list and the rest is kept. Only when nothing remains, as with
    // [""] in the table of the previous test, is the frame refused.
    const auto merge = eventOf<MergeTableSocketEvent>(
        mapped(R"({"eventName":"MERGE_TABLE","payload":{"tableID":1,"mergeTableIDs":["","7"]}})"));
    ASSERT_TRUE(merge);
    EXPECT_EQ(merge->mergeTableIDs, QStringList{"7"});
    EXPECT_FALSE(merge->eventIdempotencyKey.has_value());
    // RESERVE_TABLE is read here with the spellings "tableId" and "current_table_status"; the
    // pipeline test for the same event sends "currentTableStatus", so both forms of the status
    // must keep working.
    const auto reserve = eventOf<ReserveTableSocketEvent>(
        mapped(R"({"eventName":"RESERVE_TABLE","payload":{"tableId":4,"current_table_status":"OCCUPIED"}})"));
    ASSERT_TRUE(reserve);
    EXPECT_EQ(reserve->payload.tableID, "4");
    EXPECT_EQ(reserve->payload.currentTableStatus, "OCCUPIED");
    // A fractional table id is cut, not rounded: 3.9 becomes 3. A split part without "capacity" is
    // read with 0 seats and does not fail the frame.
    const auto split = eventOf<SplitTableSocketEvent>(mapped(
        R"({"eventName":"SPLIT_TABLE","payload":{"tableID":3.9,"splitTables":[{"tableID":12,"capacity":4},{"tableID":13}]}})"));
    ASSERT_TRUE(split);
    EXPECT_EQ(split->tableID, 3);
    EXPECT_EQ(split->splitTables[0].seatCountMax, 4);
    EXPECT_EQ(split->splitTables[1].seatCountMax, 0);
    // KOT_PREPARED is stricter about the number but never refuses over it: the text "12" reads as
    // 12, whereas the floating 12.0 is not taken and leaves -1, the mark for an absent id. A
    // missing payload gives the same -1.
    const struct {
        const char* frame;
        qint64 table;
    } prepared[] = {
        {R"({"eventName":"KOT_PREPARED","payload":{"tableID":"12"}})", 12},
        {R"({"eventName":"KOT_PREPARED","payload":{"tableID":12.0}})", -1},
        {R"({"eventName":"KOT_PREPARED"})", -1},
    };
    for (const auto& c : prepared) {
        const auto e = eventOf<KotPreparedSocketEvent>(mapped(c.frame));
        ASSERT_TRUE(e) << c.frame;
        EXPECT_EQ(e->tableID, c.table) << c.frame;
        // None of the three frames names a ticket or lines, so the number stays at the -1 mark and
        // the list stays empty; the event is still delivered.
        EXPECT_EQ(e->kotNumber, -1);
        EXPECT_TRUE(e->kotSubIDs.empty());
    }
    // A refusal without a payload still becomes an event, with a fixed text in place of the
    // server's reason.
    const auto error = eventOf<ServerErrorSocketEvent>(mapped(R"({"eventName":"SERVER_ERROR","eventIdempotencyKey":"k"})"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->error, "Unknown Server Error");
    // An order summary that is not an object is treated as absent, and the bill event is still
    // read. The missing key comes out as an empty string here, while the merge and void events
    // leave theirs unset, so code that tests for a key has to allow for both forms.
    const auto bill = eventOf<BillPrintSocketEvent>(
        mapped(R"({"eventName":"BILL_PRINT","payload":{"orderID":"A","tableID":5,"orderSummary":"x"}})"));
    ASSERT_TRUE(bill);
    EXPECT_EQ(bill->tableID, "5");
    EXPECT_FALSE(bill->orderSummary.has_value());
    EXPECT_EQ(bill->eventIdempotencyKey, "");
    // An empty list of voided items is accepted; only a missing one is refused, as the table in
    // the previous test shows.
    const auto voided = eventOf<KotVoidSocketEvent>(
        mapped(R"({"eventName":"KOT_VOID","payload":{"tableID":4,"voidKotSummary":{"orderID":"A"},"voidKotItems":[]}})"));
    ASSERT_TRUE(voided);
    EXPECT_FALSE(voided->eventIdempotencyKey.has_value());
    // PONG maps to an event of its own that carries nothing, so a keep-alive answer is a success
    // and not an unsupported name.
    EXPECT_TRUE(eventOf<NothingEvent>(mapped(R"({"eventName":"PONG"})")));
    // The table id is cut from 7.9 to 7, and the ticket number 1.0 is accepted as 1 here, unlike
    // the floating table id of KOT_PREPARED.
    const auto splitOrder = eventOf<SplitOrderSocketEvent>(mapped(
        R"({"eventName":"SPLIT_ORDER","payload":{"tableID":7.9,"orderID":"A","splitOrderDetails":[{"splitOrderID":"A-2","productsList":[{"kotSubID":3,"kotNumber":1.0}]}]}})"));
    ASSERT_TRUE(splitOrder);
    EXPECT_EQ(splitOrder->tableID, 7);
    EXPECT_EQ(splitOrder->splitOrderDetails[0].productsList[0].kotNumber, 1);
}

// Another terminal's queue and key record: nothing of what it sends lands
// in the receiver's file (the tests run both terminals on one).
// The bundles of a table's tickets arrive only inside the tickets' bundle
// summaries: each becomes one line, its sub ids and quantities from its
// children when it names none; a summary that is no JSON adds nothing.
TEST(SocketEventReadersTest, TableDetailsReadBundleLinesFromTheTicketSummaries) {
    // Lines that may belong to bundle 9. Sub ids 5 and 6 are on ticket 2, the first tied to the
    // bundle by its id and the second by its name; sub id 7 has the same bundle id but is on
    // ticket 3, so it must not be counted in.
    const Json children = Json::array({
        {{"orderID", "A"}, {"kotNumber", 2}, {"kotSubID", 5}, {"productID", 201}, {"qty", 3}, {"voidQty", 1}, {"bundleID", 9}},
        {{"orderID", "A"}, {"kotNumber", 2}, {"kotSubID", 6}, {"productID", 202}, {"qty", 3}, {"voidQty", 1}, {"bundleName", "Combo"}},
        {{"orderID", "A"}, {"kotNumber", 3}, {"kotSubID", 7}, {"productID", 203}, {"qty", 1}, {"bundleID", 9}},
    });
    // Three ways a bundle gets its sub ids: the first names none and takes them from its children,
    // the second names "2,3" itself, and the third names none and has no child with bundle id 77.
    const Json bundles = Json::array({
        {{"productID", 900}, {"bundleID", 9}, {"bundleName", "Combo"}, {"qty", 1}},
        {{"productID", 901}, {"kotSubID", "2,3"}, {"qty", 4}, {"voidQty", 1}},
        {{"productID", 902}, {"bundleID", 77}, {"qty", 2}, {"voidQty", 0}},
    });
    // The second ticket gives its number as "kotID" and has a summary that is not JSON. It must
    // add no line and must not make the whole frame fail.
    const Json frame = {{"eventName", "TABLE_DETAILS"},
                        {"eventIdempotencyKey", "fetch_table_1201_4_1"},
                        {"payload",
                         {{"tableID", 4},
                          {"kotSummary",
                           {{{"kotNumber", 2}, {"orderID", "A"}, {"tableID", 4}, {"bundleSummary", bundles.dump()}},
                            {{"kotID", 3}, {"orderID", "A"}, {"bundleSummary", "not json"}}}},
                          {"orderItems", children},
                          {"voidKotItems", {{{"orderID", "A"}, {"kotNumber", 2}, {"kotSubID", "4,5"}, {"productID", 201}, {"qty", 1.0}}}}}}};
    const auto event = eventOf<TableDetailsSocketEvent>(DedoDodiSocketEventMapper().map(frame));
    ASSERT_TRUE(event);
    EXPECT_EQ(event->eventIdempotencyKey.value_or(""), "fetch_table_1201_4_1");
    EXPECT_FALSE(event->orderSummary.has_value());
    // The plain lines come first in their own order and the bundle lines are appended, so indexes
    // 3, 4 and 5 below are the three bundles in the order of the summary.
    ASSERT_EQ(event->orderItems.size(), 6u) << "three plain lines, three bundle lines, none from the bad summary";
    const OrderItemSocketDTO& byChildren = event->orderItems[3];
    EXPECT_EQ(byChildren.productID, 900);
    EXPECT_EQ(byChildren.bundleKotSubIds.value_or(""), "5,6") << "children by id and by name, of ticket 2 only";
    // The single sub id of a bundle line is the first of its list, here 5 out of "5,6".
    EXPECT_EQ(byChildren.kotSubID.value_or(0), 5);
    // The children's figures win over the summary's own quantity of 1: the first child has 3
    // pieces with 1 voided, which leaves 2.
    EXPECT_EQ(byChildren.qty, 2.0) << "the first child's live quantity";
    EXPECT_EQ(byChildren.voidQty, 1.0);
    // The summary entry holds neither an order id nor a ticket number; the line still has to carry
    // those of ticket 2, or it could not be stored under its order.
    EXPECT_EQ(byChildren.orderID, "A");
    EXPECT_EQ(byChildren.kotNumber, 2);
    const OrderItemSocketDTO& ownSubs = event->orderItems[4];
    EXPECT_EQ(ownSubs.bundleKotSubIds.value_or(""), "2,3");
    EXPECT_EQ(ownSubs.kotSubID.value_or(0), 2);
    // No children are looked up for a bundle that names its sub ids, so its own figures count: 4
    // less 1 voided is 3.
    EXPECT_EQ(ownSubs.qty, 3.0) << "its own quantities without children";
    const OrderItemSocketDTO& childless = event->orderItems[5];
    EXPECT_EQ(childless.qty, 2.0);
    // With neither its own sub ids nor children the id stays unset and is not replaced by 0; the
    // line itself is kept with its quantity of 2.
    EXPECT_FALSE(childless.kotSubID.has_value());
    ASSERT_EQ(event->voidKotItems.size(), 1u);
    // A voided item that lists several sub ids is known by the first one: "4,5" reads as 4.
    EXPECT_EQ(event->voidKotItems[0].kotSubID, 4);
}

// Accepts every write without keeping it and answers every lookup as if nothing were stored. A
// sending service given this queue leaves no pending row and no key in the database that the
// receiving side consults, where they could pass for the receiver's own.
class ElsewhereQueue : public zt_data_source::DedoDodiSocketSyncRepository {
public:
    QCoro::Task<void> upsertTask(qint64, QString, QString, int, Json, std::optional<QString>) override { co_return; }
    // Always empty, so a service on this queue finds no earlier event waiting to be sent again.
    QCoro::Task<std::vector<zt_database::DedoDodiSocketSyncQueueRecord>> getPendingTasks() override { co_return {}; }
    QCoro::Task<std::optional<zt_database::DedoDodiSocketSyncQueueRecord>> getByIdempotencyKey(QString) override {
        co_return std::nullopt;
    }
    QCoro::Task<void> markAttemptFailed(QString, QString) override { co_return; }
    QCoro::Task<void> deleteByIdempotencyKey(QString) override { co_return; }
    QCoro::Task<void> deleteTasksByTableIds(QStringList) override { co_return; }
    // The callback is never called and no watch is handed out; a caller must be able to live with
    // null.
    std::unique_ptr<zt_database::WatchQuery> observePendingTableIds(std::function<void(const QSet<QString>&)>) override {
        return nullptr;
    }
    QCoro::Task<void> recordEventKey(QString, QString, QString, qint64) override { co_return; }
    // An unset kind means the key was never seen, so no event is recognised through this queue as
    // sent or applied.
    QCoro::Task<std::optional<QString>> eventKeyKind(QString) override { co_return std::nullopt; }
    QCoro::Task<QStringList> eventKeysWithPrefix(QString) override { co_return {}; }
    QCoro::Task<void> forgetEventKeysBefore(qint64) override { co_return; }
};

// Puts the event handlers on the real repositories of the base fixture. Tests either call apply(),
// which maps a frame and processes it directly, or start listeners and senders that exchange
// frames through the simulated office. All terminals in a test share one database, so "another
// terminal" differs only by its socket and by the keys it uses.
class SocketPipelineTest : public UseCaseTest {
protected:
    void SetUp() override {
        // The base must be set up first: the services looked up below are resolved from what it
        // prepares.
        UseCaseTest::SetUp();
        use<zt_core::AppPreference>()->putInt(QStringLiteral("enableCaptainApp"), 1);
        DedoDodiHandlerParts parts;
        parts.orders = use<zt_data_source::DedoDodiOrderRepository>();
        parts.tables = use<zt_data_source::TableRepository>();
        parts.queue = use<zt_data_source::DedoDodiSocketSyncRepository>();
        parts.ids = use<zt_core::IDGenerator>();
        parts.sync = use<zt_data_source::WebSocketSyncRepository>();
        // Built without a queue as second argument, so this processor keeps no record of keys and
        // the same key can be applied again and again. What the handlers do with a repeat is then
        // visible.
        processor = std::make_shared<DedoDodiSocketEventProcessor>(DedoDodiSocketEventHandlerFactory::create(parts));
        // The parts are copied into both calls and not moved, as the second processor and the
        // queue member below still need them. Passing the queue here is what turns the key record
        // on.
        keyedProcessor = std::make_shared<DedoDodiSocketEventProcessor>(DedoDodiSocketEventHandlerFactory::create(parts),
                                                                        parts.queue);
        queue = parts.queue;
    }
    // Listeners are stopped, and the stop is awaited, before the base goes down, because their
    // sockets and handlers work on the office and the database that the base owns.
    void TearDown() override {
        for (auto& l : listeners) zt_testing::await(l->stop());
        listeners.clear();
        UseCaseTest::TearDown();
    }
    // Takes one frame from Json to the handler's result without a socket. It uses whatever
    // `processor` currently is, so a test that replaces that member changes what every later call
    // here does.
    zt_core::SocketResult apply(const Json& frame) {
        const auto event = DedoDodiSocketEventMapper().map(frame);
        // EXPECT is used because gtest's ASSERT macros can only return from void functions. The
        // early return that follows keeps an unset event from being dereferenced.
        EXPECT_TRUE(event.succeeded) << frame.dump() << ": " << event.errorMessage().toStdString();
        if (!event.succeeded) return zt_core::SocketResult::fromError(event.errorMessage());
        return zt_testing::await(processor->process(*event.data));
    }
    // Writes the table row only; a status of ORDER_RUNNING here does not create an order, which
    // storeOrderA adds separately.
    static void storeTable(qint64 id, const QString& name, qint64 seats, const QString& status = "OPEN") {
        rodi_testing::storeDiningTable(id, name, seats, status);
    }
    // Unset when there is no such row, which lets a test prove that a table was not created.
    static std::optional<zt_database::Tables> tableRow(qint64 id) {
        return zt_testing::await(use<zt_database::TableDao>()->getTableByTableId(id));
    }
    // Order "A" on table 4: ticket 1 with lines 1, 2, 3 of quantity 3.
    static void storeOrderA() {
        zt_core::OrderDTO o;
        o.orderID = QStringLiteral("A");
        o.orderRefID = QStringLiteral("R-A");
        o.tableID = 4;
        o.orderType = QStringLiteral("DINE_IN");
        o.orderStatus = QStringLiteral("ORDER_RUNNING");
        o.customerDetails = QStringLiteral("{}");
        o.billingUserName = QStringLiteral("Ravi");
        o.creationTimeLocal = QStringLiteral("2026-12-17 10:00:00");
        // Matches the lines below: 3 lines of 3 pieces at 50 make 450.
        o.totalAmount = 450;
        zt_testing::await(use<zt_database::OrderDao>()->insertDto(o));
        zt_testing::await(use<zt_database::KotDao>()->insertDto(zt_core::KotDTO::newTicket(
            1, "A", 4, QStringLiteral("Ravi"), "2026-12-17 10:00:00", "2026-12-17 04:30:00", true)));
        for (qint64 sub = 1; sub <= 3; ++sub) {
            zt_core::OrderItemDTO l;
            l.orderID = QStringLiteral("A");
            l.kotNumber = 1;
            l.kotSubId = sub;
            // Product ids follow the sub ids, 101 to 103, so a test can tell from the product
            // which line was moved.
            l.productID = 100 + sub;
            l.productName = QStringLiteral("Dish %1").arg(sub);
            l.qty = 3;
            l.price = 50;
            l.mrp = 50;
            l.soldIn = 1;
            l.soldInValue = QStringLiteral("PCS");
            l.unit = QStringLiteral("PCS");
            l.itemStatus = QStringLiteral("PREPARING");
            zt_testing::await(use<zt_database::OrderItemDao>()->insertDto(l));
        }
    }
    // Looks at the first ticket only, which is enough while order "A" has a single one. Empty when
    // the order has no ticket.
    static QString kotStatus() {
        const auto kots = zt_testing::await(use<zt_data_source::DedoDodiOrderRepository>()->getKotsByOrderId("A"));
        return kots.empty() ? QString() : kots.front().kotStatus;
    }
    // Returns -1 when the line is not among the order's items, so a vanished line cannot be
    // mistaken for one whose quantity is 0.
    static double lineQty(qint64 sub) {
        for (const auto& l : zt_testing::await(use<zt_data_source::DedoDodiOrderRepository>()->getItemsByOrderId("A"))) {
            if (l.kotSubId == sub) return l.qty;
        }
        return -1;
    }
    // Terminal 1202 listening as the app does, with the key record; what it
    // refuses is added to `errors`. None when it could not start.
    std::shared_ptr<DedoDodiSocketListener> receivingTerminal(QStringList& errors) {
        // Each receiver gets an adapter of its own and with it a separate connection, so frames
        // from the sender really pass through the simulator's channel.
        auto receiver = std::make_shared<DedoDodiSocketListener>(rodi_testing::instantDiningAdapter(*office),
                                                                 keyedProcessor, [] { return true; });
        // Registered before the start is attempted, so TearDown also stops a listener whose start
        // failed.
        listeners.push_back(receiver);
        if (!zt_testing::await(receiver->startListening(rodi_testing::diningTerminal("1202"))).succeeded) return nullptr;
        // Connected only once listening has begun, so `errors` holds what is refused from then on
        // and nothing from the start itself.
        QObject::connect(receiver.get(), &zt_core::SocketListenerBase::errors,
                         [&errors](const zt_core::SocketResult& e) { errors << e.errorMessage(); });
        return receiver;
    }
    // Terminal 1201, connected to send; none when it could not connect.
    std::shared_ptr<zt_core::DedoDodiSocketAdapter> sendingTerminal() {
        auto sender = rodi_testing::instantDiningAdapter(*office);
        if (!zt_testing::await(sender->safeConnect(rodi_testing::diningTerminal("1201"))).succeeded) return nullptr;
        return sender;
    }
    // A line of ticket 1 of the order, one piece at 50, preparing.
    static zt_core::OrderItemDTO preparingLine(const QString& orderId, qint64 product, const char* name, qint64 sub) {
        zt_core::OrderItemDTO l;
        l.orderID = orderId;
        l.kotNumber = 1;
        l.kotSubId = sub;
        l.productID = product;
        l.productName = QString::fromLatin1(name);
        l.qty = 1;
        l.price = 50;
        l.soldIn = 1;
        l.soldInValue = QStringLiteral("PCS");
        l.itemStatus = QStringLiteral("PREPARING");
        return l;
    }
    // Puts a pending row in place as if this terminal had sent the event. The tests look the row
    // up by its key alone; the event name and body are filler. For splits, transfers and voids
    // such a row makes the next frame with that key an echo, which is acknowledged but not
    // applied.
    void queueKey(const QString& key, const QString& table = "4") {
        zt_testing::await(queue->upsertTask(1, key, "X", 10, Json{{"eventIdempotencyKey", key.toStdString()}}, table));
    }
    // False after the row was deleted, which is how these tests recognise an acknowledgement.
    bool queued(const QString& key) { return zt_testing::await(queue->getByIdempotencyKey(key)).has_value(); }

    // The handlers alone (the tests reuse keys); the pipeline as the app
    // builds it, with the key record.
    std::shared_ptr<DedoDodiSocketEventProcessor> processor;
    std::shared_ptr<DedoDodiSocketEventProcessor> keyedProcessor;
    // Holds both the pending rows and the record of seen keys. It is the same object the handlers
    // and the keyed processor work on, so a row added here is visible to them at once.
    std::shared_ptr<zt_data_source::DedoDodiSocketSyncRepository> queue;
    // Keeps the listeners alive until TearDown has stopped them.
    std::vector<std::shared_ptr<DedoDodiSocketListener>> listeners;
};

TEST_F(SocketPipelineTest, MergeAndSplitOfAnotherTerminalAndTheirRepeats) {
    storeTable(1, "T1", 4);
    storeTable(5, "T5", 2);
    storeTable(6, "T6", 2);
    storeTable(3, "T3", 6);
    const Json merge = {{"eventName", "MERGE_TABLE"},
                        {"eventIdempotencyKey", "merge_1_5,6_1"},
                        {"payload", {{"tableID", 1}, {"mergeTableIDs", {5, 6}}}}};
    // Although a row with this key is waiting, the merge below is carried out and not skipped; the
    // row is then removed as usual. This is sound only because repeating a merge changes nothing.
    queueKey("merge_1_5,6_1", "1");
    ASSERT_TRUE(apply(merge).succeeded);
    auto parent = tableRow(1);
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->mergedTableIds.value_or(""), "5,6");
    EXPECT_EQ(parent->mergedTableNames, "T1,T5,T6");
    // Parent and merged tables together: 4 + 2 + 2 = 8 seats.
    EXPECT_EQ(parent->seatCountMax, 8);
    EXPECT_FALSE(queued("merge_1_5,6_1")) << "acknowledged";
    // The seats of tables 5 and 6 must not be added a second time, which would give 12, nor their
    // names be listed twice.
    ASSERT_TRUE(apply(merge).succeeded) << "the same merge again";
    EXPECT_EQ(tableRow(1)->seatCountMax, 8);
    EXPECT_EQ(tableRow(1)->mergedTableNames, "T1,T5,T6");

    queueKey("merge_1_9_2", "1");
    // Table 9 was never stored. The handler's exception becomes a failed result that names the
    // event, and nothing is thrown at the caller.
    const auto missing = apply({{"eventName", "MERGE_TABLE"},
                                {"eventIdempotencyKey", "merge_1_9_2"},
                                {"payload", {{"tableID", 1}, {"mergeTableIDs", {9}}}}});
    EXPECT_EQ(missing.errorMessage(),
              "Socket event handling failed for MERGE_TABLE: Exception: Merge table not found for tableID: 9");
    EXPECT_TRUE(queued("merge_1_9_2")) << "a failed event keeps its row";

    // Table 3 starts with 6 seats and gives 2 to the new table 12, which leaves it 4.
    const Json split = {{"eventName", "SPLIT_TABLE"},
                        {"eventIdempotencyKey", "split_3_1"},
                        {"payload", {{"tableID", 3}, {"splitTables", {{{"capacity", 2}, {"tableName", "T3-A"}, {"tableID", 12}}}}}}};
    ASSERT_TRUE(apply(split).succeeded);
    ASSERT_TRUE(tableRow(12));
    EXPECT_EQ(tableRow(12)->seatCountMax, 2);
    EXPECT_EQ(tableRow(3)->seatCountMax, 4);
    EXPECT_EQ(tableRow(3)->splitTableIDs.value_or(""), "12");
    // Unlike a merge, a split is not repeatable: the handler refuses when the new table exists.
    // With no key record and no pending row, the repeat reaches the handler here.
    EXPECT_EQ(apply(split).errorMessage(),
              "Socket event handling failed for SPLIT_TABLE: Exception: Table with ID 12 already exists. Cannot split.");
    // This terminal's own split coming back changes nothing and leaves the queue.
    queueKey("split_3_2", "3");
    Json echo = split;
    echo["eventIdempotencyKey"] = "split_3_2";
    // The echo names table 13, which does not exist yet. Were the echo applied, that table would
    // appear; with 12 the refusal of an existing table would hide the difference.
    echo["payload"]["splitTables"][0]["tableID"] = 13;
    ASSERT_TRUE(apply(echo).succeeded);
    EXPECT_FALSE(tableRow(13));
    EXPECT_FALSE(queued("split_3_2"));
}

TEST_F(SocketPipelineTest, ReserveNeverLowersAndTransfersAndReopensApply) {
    storeTable(4, "T4", 4, "ORDER_RUNNING");
    storeTable(7, "T7", 4);
    // Both calls send the same key. That works because this processor has no key record; with one,
    // the second reservation would count as already applied.
    const auto reserve = [this](qint64 table, const char* status) {
        return apply({{"eventName", "RESERVE_TABLE"},
                      {"eventIdempotencyKey", "reserve_x"},
                      {"payload", {{"tableId", table}, {"currentTableStatus", status}, {"orderStartTime", "2026-12-17 10:00:00"}}}});
    };
    // OCCUPIED ranks below a running order, so a late reservation must succeed without taking the
    // table back.
    ASSERT_TRUE(reserve(4, "OCCUPIED").succeeded);
    EXPECT_EQ(tableRow(4)->currentTableStatus, "ORDER_RUNNING");
    // An open table does move up to OCCUPIED, which shows that the previous call was held back by
    // the rank and not ignored altogether.
    ASSERT_TRUE(reserve(7, "OCCUPIED").succeeded);
    EXPECT_EQ(tableRow(7)->currentTableStatus, "OCCUPIED");

    // The ids of a transfer are read as text, so "A1" passes the mapper and is refused only by the
    // handler, in a message that shows both ends. The frame also has no key, which does not stop
    // it from being processed.
    const auto bad = apply({{"eventName", "CHANGE_TABLE"}, {"payload", {{"currentTableID", "A1"}, {"newTableID", 7}}}});
    EXPECT_EQ(bad.errorMessage(), "Socket event handling failed for CHANGE_TABLE: Exception: Invalid transfer payload: A1 -> 7");
    // This terminal's own transfer coming back changes no table.
    queueKey("transfer_4_7_1");
    // If this echo were applied, the running state of table 4 would move to table 7. The pending
    // row with the same key prevents that, and is removed in the process.
    ASSERT_TRUE(apply({{"eventName", "CHANGE_TABLE"},
                       {"eventIdempotencyKey", "transfer_4_7_1"},
                       {"payload", {{"currentTableID", 4}, {"newTableID", 7}, {"comment", ""}}}})
                    .succeeded);
    EXPECT_EQ(tableRow(4)->currentTableStatus, "ORDER_RUNNING");
    EXPECT_FALSE(queued("transfer_4_7_1"));

    storeOrderA();
    // The order has to be there first; printing its bill moves the table on from ORDER_RUNNING to
    // BILL_PRINTED.
    ASSERT_TRUE(apply({{"eventName", "BILL_PRINT"},
                       {"eventIdempotencyKey", "bill_A_1"},
                       {"payload", {{"orderID", "A"}, {"tableID", 4}, {"orderSummary", {{"totalAmount", 123.456}, {"paxSize", 3}}}}}})
                    .succeeded);
    EXPECT_EQ(tableRow(4)->currentTableStatus, "BILL_PRINTED");
    // Reopening takes the table back from BILL_PRINTED to ORDER_RUNNING, so the rule against
    // lowering a status is one for reservations and not for all events.
    ASSERT_TRUE(apply({{"eventName", "RE_OPEN_TABLE"}, {"eventIdempotencyKey", "reopen_4_1"}, {"payload", {{"tableID", 4}}}})
                    .succeeded);
    EXPECT_EQ(tableRow(4)->currentTableStatus, "ORDER_RUNNING");
    // As with transfers, the table id is carried as text and its form is checked in the handler,
    // so the frame is read and only then refused.
    EXPECT_EQ(apply({{"eventName", "BILL_PRINT"}, {"eventIdempotencyKey", "bill_A_2"}, {"payload", {{"orderID", "A"}, {"tableID", "T1"}}}})
                  .errorMessage(),
              "Socket event handling failed for BILL_PRINT: Exception: Invalid tableID: T1");
}

TEST_F(SocketPipelineTest, TicketLinesArePreparedVoidedAndTheOrderCompleted) {
    storeTable(4, "T4", 4, "ORDER_RUNNING");
    storeOrderA();
    // Marks the given lines of ticket 1 as prepared. The key is the same each time, which again
    // relies on the processor without key record.
    const auto prepared = [this](std::vector<qint64> subs) {
        return apply({{"eventName", "KOT_PREPARED"},
                      {"eventIdempotencyKey", "kot_prepared_A_1"},
                      {"payload", {{"kotNumber", 1}, {"orderID", "A"}, {"kotSubIDs", subs}, {"tableID", 4}, {"kotPrepared", true}}}});
    };
    ASSERT_TRUE(prepared({1, 2}).succeeded);
    EXPECT_EQ(kotStatus(), "PREPARING");
    ASSERT_TRUE(prepared({3}).succeeded);
    EXPECT_EQ(kotStatus(), "KOT_PREPARED") << "the stored form of a prepared ticket";

    // The second item names ticket 5, which the order does not have. An item that finds no line
    // must not fail the event or keep the first item from being applied.
    const Json voided = {{"eventName", "KOT_VOID"},
                         {"eventIdempotencyKey", "void_kot_A_1_1"},
                         {"payload",
                          {{"tableID", 4},
                           {"orderRefID", "R-A"},
                           {"voidKotSummary", {{"voidKotID", 1}, {"kotNumber", 1}, {"orderID", "A"}, {"tableID", 4}}},
                           {"voidKotItems",
                            {{{"voidKotID", 1}, {"orderID", "A"}, {"kotNumber", 1}, {"kotSubID", 2}, {"qty", 1.0}},
                             {{"voidKotID", 2}, {"orderID", "A"}, {"kotNumber", 5}, {"kotSubID", 1}, {"qty", 1.0}}}}}}};
    ASSERT_TRUE(apply(voided).succeeded);
    EXPECT_EQ(lineQty(2), 2.0) << "1 of 3 voided; the line of ticket 5 matches none";
    // The terminal's own void coming back is not applied twice.
    queueKey("void_kot_A_1_2");
    Json echo = voided;
    echo["eventIdempotencyKey"] = "void_kot_A_1_2";
    ASSERT_TRUE(apply(echo).succeeded);
    EXPECT_EQ(lineQty(2), 2.0);
    EXPECT_FALSE(queued("void_kot_A_1_2"));

    // Completing the order leaves no lines to be read for it; the steps after this one do not need
    // them.
    ASSERT_TRUE(apply({{"eventName", "COMPLETE_ORDER"}, {"eventIdempotencyKey", "complete_order_A_1"}, {"payload", {{"orderID", "A"}, {"splitOrderID", ""}}}})
                    .succeeded);
    EXPECT_TRUE(zt_testing::await(use<zt_data_source::DedoDodiOrderRepository>()->getItemsByOrderId("A")).empty());

    queueKey("refused_1");
    // A refusal from the server gives a failed result with the server's own text and no added
    // prefix. It still removes the pending row, in contrast to an event that fails in a handler
    // and keeps its row: the server has given its answer.
    const auto refused = apply({{"eventName", "SERVER_ERROR"}, {"eventIdempotencyKey", "refused_1"}, {"payload", {{"error", "Table locked"}}}});
    EXPECT_EQ(refused.errorMessage(), "Table locked");
    EXPECT_FALSE(queued("refused_1"));
}

// With the key record a peer's event is carried out once however often it
// comes, and a frame of this terminal's stays its own after the queued row
// went with the first echo; keys older than a week are forgotten.
TEST_F(SocketPipelineTest, TheKeyRecordAppliesAPeersEventOnceAndKnowsOurOwnAfterItsRow) {
    storeTable(4, "T4", 4, "ORDER_RUNNING");
    storeOrderA();
    DedoDodiHandlerParts parts;
    parts.orders = use<zt_data_source::DedoDodiOrderRepository>();
    parts.tables = use<zt_data_source::TableRepository>();
    parts.queue = queue;
    parts.ids = use<zt_core::IDGenerator>();
    parts.sync = use<zt_data_source::WebSocketSyncRepository>();
    // A fixed time, so the age limit can be tested to the millisecond. Being constexpr, it can be
    // read in the clock lambda below without a capture.
    constexpr qint64 now = 1'800'000'000'000;
    // Replaces the fixture's processor, so apply() now goes through the key record and uses the
    // fixed clock.
    processor = std::make_shared<DedoDodiSocketEventProcessor>(DedoDodiSocketEventHandlerFactory::create(parts), queue,
                                                               [] { return now; });
    const qint64 week = DedoDodiSocketEventProcessor::kKeyLifetimeMillis;
    // One millisecond past the limit, while the next key is a minute short of it. The old one must
    // be gone and the recent one kept once events have been processed.
    zt_testing::await(queue->recordEventKey("old_key", "KOT_VOID", "applied", now - week - 1));
    zt_testing::await(queue->recordEventKey("recent_key", "KOT_VOID", "applied", now - week + 60'000));

    const auto voidOf = [](const char* key) {
        return Json{{"eventName", "KOT_VOID"},
                    {"eventIdempotencyKey", key},
                    {"payload",
                     {{"tableID", 4},
                      {"orderRefID", "R-A"},
                      {"voidKotSummary", {{"voidKotID", 1}, {"kotNumber", 1}, {"orderID", "A"}, {"tableID", 4}}},
                      {"voidKotItems", {{{"voidKotID", 1}, {"orderID", "A"}, {"kotNumber", 1}, {"kotSubID", 2}, {"qty", 1.0}}}}}}};
    };
    ASSERT_TRUE(apply(voidOf("void_kot_A_1_1")).succeeded);
    EXPECT_EQ(lineQty(2), 2.0);
    // The kind tells whose event it was: "applied" for one carried out for a peer, "sent" for one
    // of this terminal's own.
    EXPECT_EQ(zt_testing::await(queue->eventKeyKind("void_kot_A_1_1")).value_or(""), "applied");
    ASSERT_TRUE(apply(voidOf("void_kot_A_1_1")).succeeded) << "delivered again";
    EXPECT_EQ(lineQty(2), 2.0) << "lowered once";

    // Ours: queued, sent, its row acknowledged by the first echo, then the
    // server delivers it again.
    queueKey("void_kot_A_1_7");
    // An event of this terminal leaves two marks: the pending row and this "sent" entry. The row
    // disappears with the first echo, so the entry alone must identify the second.
    zt_testing::await(queue->recordEventKey("void_kot_A_1_7", "KOT_VOID", "sent", now));
    ASSERT_TRUE(apply(voidOf("void_kot_A_1_7")).succeeded);
    EXPECT_FALSE(queued("void_kot_A_1_7"));
    // No pending row is left at this point. Without the "sent" entry this frame would look like a
    // peer's void and lower the line to 1.
    ASSERT_TRUE(apply(voidOf("void_kot_A_1_7")).succeeded);
    EXPECT_EQ(lineQty(2), 2.0) << "an echo of ours is never applied";
    // Processing an echo must not overwrite the kind with "applied", or the origin of the event
    // would be lost.
    EXPECT_EQ(zt_testing::await(queue->eventKeyKind("void_kot_A_1_7")).value_or(""), "sent") << "stays ours";

    EXPECT_FALSE(zt_testing::await(queue->eventKeyKind("old_key")).has_value());
    EXPECT_TRUE(zt_testing::await(queue->eventKeyKind("recent_key")).has_value());
    // A prefix is matched as text: "%" and "_" are no patterns.
    zt_testing::await(queue->recordEventKey("kot_A_3_100", "KOT_PRINT", "applied", now));
    zt_testing::await(queue->recordEventKey("kot_AB3_100", "KOT_PRINT", "applied", now));
    EXPECT_EQ(zt_testing::await(queue->eventKeysWithPrefix("kot_A_3_")), QStringList{"kot_A_3_100"});
    // Read as a pattern this would find every ticket key; as text no key starts with it.
    EXPECT_TRUE(zt_testing::await(queue->eventKeysWithPrefix("kot_%")).isEmpty());
}

// One terminal's service and listener on one socket: its event comes back
// from the simulator as its echo and leaves the queue; a frame without key
// comes back refused.
TEST_F(SocketPipelineTest, TheEchoOfAnEventLeavesTheQueueAndARefusalReachesTheErrors) {
    storeTable(7, "T7", 4);
    // The listener and the service share this adapter. Echoes arrive on the connection that sent
    // the event, so the service's frames come back to this listener.
    auto adapter = rodi_testing::instantDiningAdapter(*office);
    auto listener = std::make_shared<DedoDodiSocketListener>(adapter, processor, [] { return true; });
    listeners.push_back(listener);
    ASSERT_TRUE(zt_testing::await(listener->startListening(rodi_testing::diningTerminal("1201"))).succeeded);
    QStringList errors;
    QObject::connect(listener.get(), &zt_core::SocketListenerBase::errors,
                     [&errors](const zt_core::SocketResult& e) { errors << e.errorMessage(); });
    DedoDodiSocketSyncServiceImpl::Parts parts;
    parts.adapter = adapter;
    parts.queue = queue;
    parts.orders = use<zt_data_source::DedoDodiOrderRepository>();
    DedoDodiSocketSyncServiceImpl service(std::move(parts));
    // Not queued means the event went out at once. The count is still 1 because the row is kept
    // until the echo confirms it, not merely until it is sent.
    const auto sent = zt_testing::await(service.syncReserveTable("OCCUPIED", "2026-12-17 10:00:00", 7));
    EXPECT_FALSE(sent.queued);
    EXPECT_EQ(sent.pendingCount, 1);
    // The echo arrives through the event loop, so the test keeps that running and polls the table
    // of pending rows until it is empty.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return zt_testing::await(queue->getPendingTasks()).empty(); }))
        << "the echo acknowledges the row";
    EXPECT_EQ(tableRow(7)->currentTableStatus, "OCCUPIED");

    // A successful send only says that the frame left. The refusal comes later as a SERVER_ERROR
    // frame and reaches the listener's error signal.
    ASSERT_TRUE(zt_testing::await(adapter->safeSend(R"({"eventName":"OPEN_TABLE","payload":{"tableIDs":[7]}})")).succeeded);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !errors.isEmpty(); }));
    EXPECT_EQ(errors.front(), "Missing eventIdempotencyKey");
    EXPECT_EQ(tableRow(7)->currentTableStatus, "OCCUPIED") << "the refused frame went nowhere";

    // With the captain-app setting off the listener stops and reads nothing.
    auto off = std::make_shared<DedoDodiSocketListener>(rodi_testing::instantDiningAdapter(*office), processor,
                                                        [] { return false; });
    listeners.push_back(off);
    EXPECT_TRUE(zt_testing::await(off->startListening(rodi_testing::diningTerminal("1202"))).succeeded);
    EXPECT_FALSE(off->isConnected());
    EXPECT_FALSE(off->isListening());
}

// A ticket sent by terminal 1201 reaches terminal 1202 through the
// simulator (flat out, nested in) and is stored there once, however often
// it arrives.
TEST_F(SocketPipelineTest, ATicketOfAnotherTerminalIsStoredOnceWithItsBundle) {
    storeTable(4, "T4", 4);
    QStringList errors;
    const auto receiver = receivingTerminal(errors);
    const auto sender = sendingTerminal();
    // The helpers return null on failure because they cannot use ASSERT themselves; the check
    // therefore belongs here, before either pointer is used.
    ASSERT_TRUE(receiver && sender);
    DedoDodiSocketSyncServiceImpl::Parts parts;
    parts.adapter = sender;
    parts.queue = queue;
    parts.orders = use<zt_data_source::DedoDodiOrderRepository>();
    DedoDodiSocketSyncServiceImpl service(std::move(parts));

    // A bundle of one group with two children. On the wire the children are sent flat as lines and
    // the receiver nests them again, so they influence the numbering checked below.
    zt_core::SelectedBundle bundle;
    bundle.info.bundleId = 12;
    bundle.info.bundleName = QStringLiteral("Combo");
    zt_core::SelectedBundleGroup group;
    for (int i = 0; i < 2; ++i) {
        zt_core::CartItem c;
        c.productId = 200 + i;
        c.name = QStringLiteral("Child %1").arg(i + 1);
        c.qty = 1;
        c.price = 5;
        group.cartItem.push_back(c);
    }
    bundle.groups.push_back(group);
    const auto line = [](qint64 product, const char* name, qint64 sub) {
        return preparingLine(QStringLiteral("TO-77"), product, name, sub);
    };
    zt_core::CreateKotCommand ticket;
    // Differs from the number 1 inside the ticket itself; the receiver is expected to store that
    // 1.
    ticket.kotNumber = 4;
    ticket.order.orderID = QStringLiteral("TO-77");
    ticket.order.tableID = 4;
    ticket.order.orderType = QStringLiteral("DINE_IN");
    ticket.order.orderStatus = QStringLiteral("PREPARING");
    ticket.order.customerDetails = QStringLiteral(R"({"name":"Asha"})");
    ticket.order.billingUserName = QStringLiteral("Anna");
    ticket.order.creationTimeLocal = QStringLiteral("2026-12-17 10:00:00");
    ticket.kot = zt_core::KotDTO::newTicket(1, "TO-77", 4, QStringLiteral("Anna"), "2026-12-17 10:00:00",
                                            "2026-12-17 04:30:00", true);
    auto combo = line(100, "Combo", 2);
    // The bundle's content travels with the order line as JSON text, which is what makes "Combo" a
    // bundle and not a plain line.
    combo.bundleItems = QString::fromStdString(bundle.toJson().dump());
    // Numbered 1, 2, 3 here. Since the bundle takes one sub id for each child, the sent numbers
    // become Tea 1, the two children 2 and 3, and Bun 4; Combo itself is known by its first
    // child's number, 2.
    ticket.orderItems = {line(101, "Tea", 1), combo, line(102, "Bun", 3)};

    // Must be switched on before the send, as it decides how often the hub delivers the frame.
    office->realtimeHub()->setDeliverTwice(true);
    ASSERT_FALSE(zt_testing::await(service.syncKotPrint(ticket)).queued);
    const auto orders = use<zt_data_source::DedoDodiOrderRepository>();
    // Three lines and not four: the children stay inside the bundle line and are not stored as
    // lines of their own.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return zt_testing::await(orders->getItemsByOrderId("TO-77")).size() == 3; }))
        << errors.join('\n').toStdString();
    // The condition never holds, so this simply runs the event loop for 300 ms. Without the wait
    // the checks could pass before the second delivery had arrived.
    zt_testing::spinUntil([] { return false; }, 300);  // the repeated frame
    office->realtimeHub()->setDeliverTwice(false);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    const auto kots = zt_testing::await(orders->getKotsByOrderId("TO-77"));
    ASSERT_EQ(kots.size(), 1u) << "stored once";
    EXPECT_EQ(kots[0].kotNumber, 1);
    const auto lines = zt_testing::await(orders->getItemsByOrderId("TO-77"));
    ASSERT_EQ(lines.size(), 3u);
    QStringList seen;
    // Built as "name:sub id" and sorted, so the comparison does not depend on the order in which
    // the lines are read back.
    for (const auto& l : lines) seen << QStringLiteral("%1:%2").arg(l.name).arg(l.kotSubId.value_or(-1));
    seen.sort();
    EXPECT_EQ(seen.join(','), "Bun:4,Combo:2,Tea:1") << "plain lines and the bundle's children numbered 1 to 4";
    const auto stored = zt_testing::await(orders->getActiveOrderByOrderId("TO-77"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->orderStatus, "ORDER_RUNNING") << "a preparing order runs";
    EXPECT_EQ(tableRow(4)->currentTableStatus, "ORDER_RUNNING");
    // The sender is not among the fixture's listeners, so TearDown does not close it.
    zt_testing::await(sender->disconnect());
}

// A ticket of another terminal whose bundle summary (a text holding JSON,
// which the channel's own depth check does not look into) nests 20,000
// levels is read as one whose summary is not JSON: its plain lines are
// stored, no bundle line, the log says why, and the listener reads on.
TEST_F(SocketPipelineTest, ATicketWhoseBundleSummaryNestsTooDeepKeepsItsPlainLines) {
    // Created first, so it is already recording when the frames arrive.
    zt_testing::LogCapture capture;
    storeTable(4, "T4", 4);
    QStringList errors;
    const auto receiver = receivingTerminal(errors);
    const auto sender = sendingTerminal();
    ASSERT_TRUE(receiver && sender);
    const auto orders = use<zt_data_source::DedoDodiOrderRepository>();
    // Valid in syntax, as every bracket is closed; only the depth is wrong. It is sent as a string
    // value, so the enclosing frame itself stays shallow.
    const std::string deep =
        "[{\"bundleID\":12,\"bundleName\":" + std::string(20000, '[') + std::string(20000, ']') + ",\"qty\":1}]";

    // Both events that carry a ticket are tried. The take-away order has table -1, which means no
    // table.
    const struct {
        const char* eventName;
        const char* orderId;
        const char* key;
        qint64 table;
    } tickets[] = {
        {"KOT_PRINT", "DEEP-1", "kot_DEEP-1_1_100", 4},
        {"TAKE_AWAY_AND_QSR_ORDER", "DEEP-2", "takeaway_DEEP-2_1_100", -1},
    };
    for (const auto& t : tickets) {
        SCOPED_TRACE(t.eventName);
        const QString orderId = QString::fromLatin1(t.orderId);
        zt_core::CreateKotCommand ticket;
        ticket.kotNumber = 1;
        ticket.order.orderID = orderId;
        ticket.order.tableID = t.table;
        ticket.order.orderType = t.table < 0 ? QStringLiteral("TAKE_AWAY") : QStringLiteral("DINE_IN");
        ticket.order.orderStatus = QStringLiteral("PREPARING");
        ticket.order.billingUserName = QStringLiteral("Anna");
        ticket.order.creationTimeLocal = QStringLiteral("2026-12-17 10:00:00");
        ticket.kot = zt_core::KotDTO::newTicket(1, orderId, t.table, QStringLiteral("Anna"), "2026-12-17 10:00:00",
                                                "2026-12-17 04:30:00", true);
        ticket.orderItems = {preparingLine(orderId, 101, "Tea", 1)};
        // The payload is made by the mapping for real tickets, and then only the table ids and the
        // summary are replaced. The rest is well formed, so a refusal can come from the summary
        // alone.
        Json payload = KotPrintSocketRequest().map(ticket);
        payload["tableID"] = t.table;
        payload["orderSummary"]["tableID"] = t.table;
        payload["bundleSummary"] = deep;
        const Json frame{{"eventName", t.eventName}, {"eventIdempotencyKey", t.key}, {"payload", payload}};
        // Sent through the adapter directly, because the service would build the summary from the
        // ticket's own lines.
        ASSERT_TRUE(zt_testing::await(sender->safeSend(QString::fromStdString(frame.dump()))).succeeded);

        // The second pass also proves that the listener survived the first frame: its ticket could
        // not be stored otherwise.
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            return !zt_testing::await(orders->getItemsByOrderId(orderId)).empty();
        })) << errors.join('\n').toStdString();
        const auto lines = zt_testing::await(orders->getItemsByOrderId(orderId));
        ASSERT_EQ(lines.size(), 1u) << "no bundle line";
        EXPECT_EQ(lines[0].name, "Tea");
        EXPECT_EQ(zt_testing::await(orders->getKotsByOrderId(orderId)).size(), 1u);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // One log entry for each of the two tickets. The loss of the bundle lines is reported in the
    // log only; `errors` stays empty because the tickets themselves were accepted.
    const auto refusals = capture.logs().withTag(QStringLiteral("KotPrintPayloadDTO"));
    ASSERT_EQ(refusals.size(), 2u);
    EXPECT_EQ(refusals[0].message, "A ticket's bundle summary nests deeper than 256 levels: refused as malformed");
    EXPECT_TRUE(receiver->isListening());
    zt_testing::await(sender->disconnect());
}

// Two terminals that drew the same ticket number for one order end alike:
// the ticket whose key is older keeps the number, the other moves with its
// lines to the order's highest number + 1; a stored ticket whose key is not
// known keeps its number.
// Another device's picture of a table replaces what this terminal holds of
// it: no order clears the table's orders, a delivered order goes, a running
// one is stored with its unpaid splits, tickets and lines; only this
// terminal's own fetch is acknowledged.
TEST_F(SocketPipelineTest, TableDetailsBringTheTablesOrdersUpToTheSnapshot) {
    const auto orders = use<zt_data_source::DedoDodiOrderRepository>();
    const auto activeOn = [&orders](qint64 table) {
        return zt_testing::await(orders->getActiveOrderByTableId(table)).has_value();
    };
    storeTable(4, "T4", 4, "ORDER_RUNNING");
    storeOrderA();
    queueKey("details_1");
    // A snapshot with nothing but a table id means that the table holds no order, so order "A" is
    // removed with its lines.
    ASSERT_TRUE(apply({{"eventName", "TABLE_DETAILS"}, {"eventIdempotencyKey", "details_1"}, {"payload", {{"tableID", 4}}}}).succeeded);
    EXPECT_FALSE(activeOn(4)) << "no order summary: the table's orders go";
    EXPECT_TRUE(zt_testing::await(orders->getItemsByOrderId("A")).empty());
    EXPECT_EQ(tableRow(4)->currentTableStatus, "ORDER_RUNNING") << "the table row itself is left";
    EXPECT_TRUE(queued("details_1")) << "not a fetch key: not acknowledged";

    storeOrderA();
    // The frame speaks of table 9 while the order is on table 4. A delivered order is found by its
    // id, not through the table. The frame has no key, which is accepted.
    ASSERT_TRUE(apply({{"eventName", "TABLE_DETAILS"},
                       {"payload", {{"tableID", 9}, {"orderSummary", {{"orderID", "A"}, {"orderStatus", "DELIVERED"}}}}}})
                    .succeeded);
    EXPECT_FALSE(zt_testing::await(orders->getActiveOrderByOrderId("A")).has_value()) << "a delivered order goes wherever it is";

    storeTable(5, "T5", 4);
    // Every line costs 50 a piece, so the expected totals follow from the quantities. The second
    // argument says which split the line belongs to.
    const auto line = [](const char* order, const char* split, qint64 sub, double qty) {
        return Json{{"orderID", order}, {"splitOrderID", split}, {"kotNumber", 1}, {"kotSubID", sub}, {"productID", 300 + sub},
                    {"productName", "Dish"}, {"qty", qty}, {"price", 50}, {"mrp", 50}, {"soldIn", 1}, {"soldInValue", "PCS"}};
    };
    // Stands for this terminal's own request for the table. The "fetch_table_" key is what sets it
    // apart from "details_1" above, whose row stayed.
    queueKey("fetch_table_1202_5_1", "5");
    // Order "B" with one unpaid and one paid split. The ticket and the line of order "Z" do not
    // belong to it and must leave no trace, although they name the same table.
    const Json details = {
        {"eventName", "TABLE_DETAILS"},
        {"eventIdempotencyKey", "fetch_table_1202_5_1"},
        {"payload",
         {{"tableID", 5},
          {"orderSummary",
           {{"orderID", "B"}, {"orderRefID", "R-B"}, {"tableID", 5}, {"orderType", "DINE_IN"}, {"orderStatus", "PREPARING"},
            {"customerDetails", "{}"}, {"totalAmount", 250},
            {"splitOrderIDs", {{{"splitOrderID", "B-2"}, {"splitOrderRefID", "R-B-2"}, {"paymentStatus", "UNPAID"}},
                               {{"splitOrderID", "B-3"}, {"splitOrderRefID", "R-B-3"}, {"paymentStatus", "PAID"}}}}}},
          {"kotSummary", {{{"kotNumber", 1}, {"orderID", "B"}, {"tableID", 5}, {"kotStatus", "PREPARING"}, {"printStatus", "PRINTED"}},
                          {{"kotNumber", 1}, {"orderID", "Z"}, {"tableID", 5}}}},
          {"orderItems", {line("B", "", 1, 1), line("B", "B-2", 2, 2), line("B", "B-2", 3, 1), line("Z", "", 1, 5)}}}}};
    ASSERT_TRUE(apply(details).succeeded);
    const auto main = zt_testing::await(orders->getActiveOrderByOrderId("B"));
    ASSERT_TRUE(main);
    EXPECT_EQ(main->orderStatus, "ORDER_RUNNING") << "preparing is stored as running";
    const auto split = zt_testing::await(orders->getActiveOrderByOrderId("B-2"));
    ASSERT_TRUE(split);
    // The split's summary has no amounts, so they are computed from its lines.
    EXPECT_EQ(split->subTotal, 150.0) << "50 x 2 + 50 x 1";
    EXPECT_EQ(split->totalAmount, 150.0);
    EXPECT_EQ(split->parentOrderID.value_or(""), "B");
    EXPECT_FALSE(zt_testing::await(orders->getActiveOrderByOrderId("B-3")).has_value()) << "a paid split is no order";
    // Of the four lines sent, one stays with the main order, two go to split B-2 and the one of
    // order "Z" is dropped.
    EXPECT_EQ(zt_testing::await(orders->getItemsByOrderId("B")).size(), 1u);
    EXPECT_EQ(zt_testing::await(orders->getItemsByOrderId("B-2")).size(), 2u) << "the ticket is handed over under the split too";
    EXPECT_TRUE(zt_testing::await(orders->getItemsByOrderId("Z")).empty()) << "lines of other orders are dropped";
    EXPECT_FALSE(queued("fetch_table_1202_5_1")) << "the answer to this terminal's fetch is acknowledged";

    storeTable(6, "T6", 4);
    // The order's own table id "x" cannot be read, so the id of the payload, 6, is used for it.
    // The status BILL_PRINTED is carried over to the table as well.
    ASSERT_TRUE(apply({{"eventName", "TABLE_DETAILS"},
                       {"payload",
                        {{"tableID", 6},
                         {"orderSummary", {{"orderID", "C"}, {"tableID", "x"}, {"orderType", "DINE_IN"}, {"orderStatus", "BILL_PRINTED"},
                                           {"customerDetails", "{}"}, {"totalAmount", 320}}},
                         {"kotSummary", {{{"kotNumber", 1}, {"orderID", "C"}}}},
                         {"orderItems", {line("C", "", 1, 2)}}}}})
                    .succeeded);
    EXPECT_EQ(tableRow(6)->currentTableStatus, "BILL_PRINTED");
    EXPECT_EQ(zt_testing::await(orders->getActiveOrderByOrderId("C"))->tableID, 6) << "an unreadable table id falls back";
    // There is nothing to fall back on when the payload's own table id is unreadable, so here the
    // event fails.
    EXPECT_EQ(apply({{"eventName", "TABLE_DETAILS"}, {"payload", {{"tableID", "T1"}}}}).errorMessage(),
              "Socket event handling failed for TABLE_DETAILS: Exception: Invalid tableID: T1");
}

TEST_F(SocketPipelineTest, TwoTicketsOfOneNumberSettleOnTheEarlierKey) {
    QStringList errors;
    const auto receiver = receivingTerminal(errors);
    const auto sender = sendingTerminal();
    ASSERT_TRUE(receiver && sender);
    DedoDodiSocketSyncServiceImpl::Parts parts;
    parts.adapter = sender;
    // Keeps the sender's rows and keys out of the shared database. The key of the stored ticket is
    // then known to the receiver only if the test records it below.
    parts.queue = std::make_shared<ElsewhereQueue>();
    parts.orders = use<zt_data_source::DedoDodiOrderRepository>();
    DedoDodiSocketSyncServiceImpl service(std::move(parts));
    const auto orders = use<zt_data_source::DedoDodiOrderRepository>();

    // Builds a ticket that always has number 1, with lines numbered from 1. Two of them for one
    // order therefore collide in both the ticket number and the sub ids.
    const auto ticketOf = [](const QString& orderId, qint64 table, const QStringList& names) {
        zt_core::CreateKotCommand t;
        t.kotNumber = table;
        t.order.orderID = orderId;
        t.order.tableID = table;
        t.order.orderType = QStringLiteral("DINE_IN");
        t.order.orderStatus = QStringLiteral("PREPARING");
        t.order.customerDetails = QStringLiteral("{}");
        t.order.billingUserName = QStringLiteral("Anna");
        t.order.creationTimeLocal = QStringLiteral("2026-12-17 10:00:00");
        t.kot = zt_core::KotDTO::newTicket(1, orderId, table, QStringLiteral("Anna"), "2026-12-17 10:00:00",
                                           "2026-12-17 04:30:00", true);
        qint64 sub = 0;
        for (const QString& name : names) {
            zt_core::OrderItemDTO l;
            l.orderID = orderId;
            l.kotNumber = 1;
            l.kotSubId = ++sub;
            l.productID = 100 + sub;
            l.productName = name;
            l.qty = 1;
            l.price = 50;
            l.soldIn = 1;
            l.soldInValue = QStringLiteral("PCS");
            l.itemStatus = QStringLiteral("PREPARING");
            t.orderItems.push_back(l);
        }
        return t;
    };
    // The stamp is the last part of the key and is compared with that of the arriving ticket. For
    // TO-81 the stored key is the older, so Soup keeps 1 and the arriving Tea and Bun move to 1 +
    // 1 = 2. For TO-82 it is the later, so Soup moves to 2 and the arriving lines take 1. For
    // TO-83 no key is known and Soup stays.
    const struct {
        const char* order;
        qint64 table;
        const char* storedKeyStamp;  // empty: the stored ticket's key is not known here
        const char* expected;        // ticket number: names
    } cases[] = {
        {"TO-81", 4, "1000000000000000", "1:Soup,2:Bun,2:Tea"},
        {"TO-82", 5, "9999999999999999", "1:Bun,1:Tea,2:Soup"},
        {"TO-83", 6, "", "1:Soup,2:Bun,2:Tea"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        const QString orderId = QString::fromLatin1(c.order);
        storeTable(c.table, QStringLiteral("T%1").arg(c.table), 4);
        // Stores the first ticket directly, as the one this terminal already holds before the
        // other arrives.
        zt_testing::await(orders->printKot(ticketOf(orderId, c.table, {"Soup"})));
        if (*c.storedKeyStamp) {
            // The key has the form of a ticket's key: "kot_", the order, the ticket number 1 and
            // the stamp. It must be recorded before the second ticket is sent, as the comparison
            // takes place on arrival.
            zt_testing::await(queue->recordEventKey(QStringLiteral("kot_%1_1_%2").arg(orderId, c.storedKeyStamp),
                                                    "KOT_PRINT", "sent", 1));
        }
        ASSERT_FALSE(zt_testing::await(service.syncKotPrint(ticketOf(orderId, c.table, {"Tea", "Bun"}))).queued);
        // One stored and two arriving lines. Reaching 3 also shows that neither ticket replaced
        // the other.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return zt_testing::await(orders->getItemsByOrderId(orderId)).size() == 3; }))
            << errors.join('\n').toStdString();
        QStringList seen;
        // Pairs each line with the ticket it ended up in, so a ticket renumbered without its lines
        // would show here.
        for (const auto& l : zt_testing::await(orders->getItemsByOrderId(orderId)))
            seen << QStringLiteral("%1:%2").arg(l.kotId.value_or(-1)).arg(l.name);
        seen.sort();
        EXPECT_EQ(seen.join(','), QString::fromLatin1(c.expected));
        QList<qint64> numbers;
        for (const auto& k : zt_testing::await(orders->getKotsByOrderId(orderId))) numbers << k.kotNumber;
        std::sort(numbers.begin(), numbers.end());
        // Whichever ticket moved, the order must end with two different numbers and no gap.
        EXPECT_EQ(numbers, (QList<qint64>{1, 2}));
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    zt_testing::await(sender->disconnect());
}

TEST_F(SocketPipelineTest, AnOrderUpdateOfAnotherTerminalAndOneForAnOrderNotHeld) {
    storeTable(4, "T4", 4, "ORDER_RUNNING");
    storeOrderA();
    // Replaces the order's head data and totals, and names a single line to be given a new price.
    const Json update = {{"eventName", "UPDATE_ORDER"},
                         {"eventIdempotencyKey", "update_order_A_1"},
                         {"payload",
                          {{"orderID", "A"},
                           {"orderSummary",
                            {{"customerDetails", R"({"name":"Ravi"})"}, {"billingUserId", 7}, {"billingUserName", "Meena"},
                             {"paxSize", 5}, {"subTotal", 400.0}, {"taxAmount", 20.0}, {"totalAmount", 420.0}}},
                           {"orderItems", {{{"kotNumber", 1}, {"kotSubID", 2}, {"productID", 102}, {"price", 60.0}}}}}}};
    ASSERT_TRUE(apply(update).succeeded);
    const auto order = zt_testing::await(use<zt_data_source::DedoDodiOrderRepository>()->getActiveOrderByOrderId("A"));
    ASSERT_TRUE(order);
    EXPECT_EQ(order->billingUserName, "Meena");
    EXPECT_EQ(order->paxSize.value_or(0), 5);
    EXPECT_EQ(order->totalAmount, 420.0);
    for (const auto& l : zt_testing::await(use<zt_data_source::DedoDodiOrderRepository>()->getItemsByOrderId("A"))) {
        EXPECT_EQ(l.price, l.kotSubId == 2 ? 60.0 : 50.0) << "sub-id " << l.kotSubId.value_or(-1);
    }
    Json other = update;
    // Only the order id in the payload changes. An update does not create an order that is not
    // held; it fails and names the id.
    other["payload"]["orderID"] = "NOPE";
    EXPECT_EQ(apply(other).errorMessage(),
              "Socket event handling failed for UPDATE_ORDER: Exception: Active order not found for orderID: NOPE");
}

TEST_F(SocketPipelineTest, AnotherTerminalsSplitMovesTheNamedLinesIntoANewBill) {
    storeTable(4, "T4", 4, "ORDER_RUNNING");
    storeOrderA();
    const auto prefs = use<zt_core::AppPreference>();
    // Read before the split, so the check at the end measures the rise of the counter and does not
    // depend on its starting value.
    const qint64 tempBefore = prefs->getInt(QStringLiteral("lastTempOrderNumber"), 0).value_or(0);
    const Json split = {{"eventName", "SPLIT_ORDER"},
                        {"eventIdempotencyKey", "split_order_A_1"},
                        {"payload",
                         {{"orderID", "A"},
                          {"orderRefID", "R-A"},
                          {"tableID", 4},
                          {"splitOrderDetails",
                           {{{"orderRefID", "R-A"},
                             {"splitOrderID", "A"},
                             {"splitOrderRefID", "R-A"},
                             {"productsList", {{{"kotNumber", 1}, {"kotSubID", 1}}, {{"kotNumber", 1}, {"kotSubID", 2}}}}},
                            {{"orderRefID", "R-A"},
                             {"splitOrderID", "A-2"},
                             {"splitOrderRefID", nullptr},
                             {"productsList", {{{"kotNumber", 1}, {"kotSubID", 3}}}}}}}}}};
    const auto result = apply(split);
    ASSERT_TRUE(result.succeeded) << result.errorMessage().toStdString();
    const auto orders = use<zt_data_source::DedoDodiOrderRepository>();
    const auto bill = zt_testing::await(orders->getActiveOrderByOrderId("A-2"));
    ASSERT_TRUE(bill);
    EXPECT_EQ(bill->orderStatus, "BILL_PRINTED");
    EXPECT_FALSE(bill->orderRefID.value_or("").isEmpty()) << "a new reference id for a target without one";
    const auto moved = zt_testing::await(orders->getItemsByOrderId("A-2"));
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].productId, 103);
    // The 3 original lines less the one moved.
    EXPECT_EQ(zt_testing::await(orders->getItemsByOrderId("A")).size(), 2u);
    EXPECT_EQ(tableRow(4)->currentTableStatus, "BILL_PRINTED");
    // Of the two targets only A-2 is a new bill, and the counter rises by exactly 1.
    EXPECT_EQ(prefs->getInt(QStringLiteral("lastTempOrderNumber"), 0).value_or(0), tempBefore + 1)
        << "one temporary number per target";
}
