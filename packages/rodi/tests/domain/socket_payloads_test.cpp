// The payloads of the fine-dining events this terminal sends, compared as
// dumped text.

#include <gtest/gtest.h>

#include <QDateTime>

#include "rodi/domain/socket_engine_executor/models/kot_print_socket_request.h"
#include "rodi/domain/socket_engine_executor/models/outgoing_socket_requests.h"
#include "rodi/domain/socket_engine_executor/services/dedo_dodi_socket_sync_service_impl.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/models/sale/selected_bundle.h"

using namespace rodi;
using zt_core::Json;

namespace {

// Member order and number form count in these comparisons: 100.0 and 100 are different texts.
std::string dumped(const Json& j) { return j.dump(); }

// Sub-id, bundle id, remarks and bundle text stay unset; a test that needs one sets it on the
// returned copy.
zt_core::OrderItemDTO payloadLine(qint64 productId, const char* name, double qty = 1) {
    zt_core::OrderItemDTO line;
    line.orderID = QStringLiteral("TO-1");
    line.kotNumber = 1;
    line.productID = productId;
    line.productName = QString::fromUtf8(name);
    line.qty = qty;
    line.price = 10;
    line.soldIn = 1;
    line.soldInValue = QStringLiteral("Piece");
    line.itemStatus = QStringLiteral("PREPARING");
    line.creationDateLocal = QStringLiteral("2026-12-17 10:00:00");
    line.creationDateUTC = QStringLiteral("2026-12-17 04:30:00");
    return line;
}

// A bundle line of `children` chosen items (sub-ids of their own when given).
zt_core::OrderItemDTO bundleLine(int children, double qty = 1, std::optional<qint64> ownChildSubId = std::nullopt,
                                 const char* remarks = nullptr) {
    // The bundle travels inside its parent line as JSON text in bundleItems, so the print request
    // has to parse it back before it can list the children.
    zt_core::SelectedBundle bundle;
    bundle.info.bundleId = 12;
    bundle.info.bundleName = QStringLiteral("Combo");
    zt_core::SelectedBundleGroup group;
    group.groupId = 1;
    group.groupName = QStringLiteral("Mains");
    for (int i = 0; i < children; ++i) {
        zt_core::CartItem c;
        c.productId = 200 + i;
        c.name = QStringLiteral("Child %1").arg(i + 1);
        c.qty = 1;
        c.price = 5;
        // Just the first child gets the sub-id and the remark, which leaves the second as the
        // plain case to compare with.
        if (i == 0 && ownChildSubId) c.kotSubId = ownChildSubId;
        if (i == 0) c.remarks = QStringLiteral("no onion");
        group.cartItem.push_back(c);
    }
    bundle.groups.push_back(group);
    auto line = payloadLine(100, "Combo", qty);
    line.bundleItems = QString::fromStdString(bundle.toJson().dump());
    if (remarks) line.remarks = QString::fromUtf8(remarks);
    return line;
}

// Wraps the lines in a dine-in order and its first ticket. The order's own UTC time is left unset;
// that text is given to the ticket and to the lines, and the summary is still expected to carry
// it.
zt_core::CreateKotCommand ticketOf(std::vector<zt_core::OrderItemDTO> lines) {
    zt_core::CreateKotCommand c;
    c.order.orderID = QStringLiteral("TO-1");
    c.order.tableID = 4;
    c.order.orderType = QStringLiteral("DINE_IN");
    c.order.orderStatus = QStringLiteral("ORDER_RUNNING");
    c.order.customerDetails = QStringLiteral(R"({"name":"Asha","phone":"9811122233"})");
    c.order.billingUserName = QStringLiteral("Anna");
    c.order.billingUserId = 2;
    c.order.creationTimeLocal = QStringLiteral("2026-12-17 10:00:00");
    // The ticket copies the order's id, so the order has to be filled before this call.
    c.kot = zt_core::KotDTO::newTicket(1, c.order.orderID, 4, std::nullopt, "2026-12-17 10:00:00",
                                       "2026-12-17 04:30:00", true);
    c.orderItems = std::move(lines);
    return c;
}

}  // namespace

TEST(SocketPayloadsTest, TableEventsWriteTheirMembersInOrder) {
    struct Case {
        Json payload;
        const char* expected;
    };
    // The full text is compared, so spelling matters too: the reserve event writes tableId where
    // the others write tableID. Missing optional values appear as null, as with orderRefID and
    // bundleID in the void event, and a table id of -1 is written as it is. SplitTableItem is
    // filled as name, capacity, id, while its payload starts with the capacity.
    const Case cases[] = {
        {EmptyTableSocketRequest().map({3, 4}), R"({"tableIDs":[3,4]})"},
        {ReserveTableSocketRequest().map(4, "OCCUPIED", "2026-12-17 10:00:00"),
         R"({"tableId":4,"currentTableStatus":"OCCUPIED","orderStartTime":"2026-12-17 10:00:00"})"},
        {MergeTableSocketRequest().map(6, {7, 8}), R"({"tableID":6,"mergeTableIDs":[7,8]})"},
        {SplitTableSocketRequest().map(3, {SplitTableItem{"T3-A", 2, 12}}),
         R"({"tableID":3,"splitTables":[{"capacity":2,"tableName":"T3-A","tableID":12}]})"},
        {TransferTableSocketRequest().map({1, 2, "moved"}), R"({"currentTableID":1,"newTableID":2,"comment":"moved"})"},
        {ReOpenBillSocketRequest().map(5), R"({"tableID":5})"},
        {FetchTableSocketRequest().map({9}), R"({"tableID":9})"},
        {KotPreparedSocketRequest().map(2, "TO-1", {1, 2}, 4),
         R"({"kotNumber":2,"orderID":"TO-1","kotSubIDs":[1,2],"tableID":4})"},
        {KotDeliveredSocketRequest().map(2, "Q-1", {3}, -1),
         R"({"kotNumber":2,"orderID":"Q-1","kotSubIDs":[3],"tableID":-1})"},
        {VoidKotSocketRequest().map({2, "TO-1", std::nullopt, 4, {{4, 1.5, std::nullopt, 101}}}),
         R"({"kotNumber":2,"orderRefID":null,"orderID":"TO-1","tableID":4,"productsList":[{"kotSubID":4,"qty":1.5,"bundleID":null,"productID":101}]})"},
    };
    for (const auto& c : cases) EXPECT_EQ(dumped(c.payload), c.expected);
}

TEST(SocketPayloadsTest, CustomerDetailsGainAFirstNameFromTheName) {
    struct Case {
        std::optional<QString> details;
        const char* expected;
    };
    // Only a JSON object with a name and no firstName gains a member, placed at the end. An object
    // that already has firstName keeps its value but is still written anew, which is why the space
    // after its comma disappears. Plain words, a JSON array and blank text come back unchanged,
    // and a missing value becomes empty text.
    const Case cases[] = {
        {std::nullopt, ""},
        {QStringLiteral("  "), "  "},
        {QStringLiteral(R"({"name":"Asha","phone":"98"})"), R"({"name":"Asha","phone":"98","firstName":"Asha"})"},
        {QStringLiteral(R"({"firstName":"Ravi", "name":"R"})"), R"({"firstName":"Ravi","name":"R"})"},
        {QStringLiteral("walk-in"), "walk-in"},
        {QStringLiteral("[1,2]"), "[1,2]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ensureFirstNameInCustomerDetails(c.details).toStdString(), c.expected)
            << c.details.value_or("<none>").toStdString();
    }
}

TEST(SocketPayloadsTest, BillPrintAndUpdateOrder) {
    BillPrintSocketRequest::Args bill;
    bill.orderID = QStringLiteral("TO-1");
    bill.tableID = 4;
    bill.customerDetails = QStringLiteral(R"({"name":"Asha"})");
    bill.billingUserId = 2;
    bill.billingUserName = QStringLiteral("Anna");
    bill.subTotal = 100;
    bill.taxAmount = 5;
    bill.totalAmount = 105;
    // customerDetails is JSON text inside a JSON member, hence the escaped quotes, and it gains
    // its firstName on the way. Fields not set above show their defaults: paxSize is null,
    // discountAmount is 0.0 and the two detail texts are empty.
    EXPECT_EQ(dumped(BillPrintSocketRequest().map(bill)),
              R"({"orderRefID":null,"orderID":"TO-1","tableID":4,"customerDetails":"{\"name\":\"Asha\",\"firstName\":\"Asha\"}",)"
              R"("billingUserId":2,"billingUserName":"Anna","paxSize":null,"subTotal":100.0,"taxAmount":5.0,)"
              R"("discountAmount":0.0,"totalAmount":105.0,"chargesDetails":"","discountDetails":""})");

    zt_core::OrderDTO order;
    order.orderID = QStringLiteral("TO-1");
    order.tableID = 4;
    order.orderType = QStringLiteral("DINE_IN");
    order.orderStatus = QStringLiteral("ORDER_RUNNING");
    const Json bare = UpdateOrderSocketRequest().map(order);
    // Without lines the orderItems member is left out altogether rather than sent as an empty
    // list.
    ASSERT_EQ(bare.size(), 2u) << bare.dump();
    EXPECT_TRUE(bare.contains("orderID") && bare.contains("orderSummary"));
    // The member count pins the shape of the summary, so adding or dropping a field there fails
    // here. The ticket payload has a summary of its own with 18 members.
    EXPECT_EQ(bare["orderSummary"].size(), 17u);

    auto plain = payloadLine(101, "Tea");
    auto child = payloadLine(102, "Fries");
    // The bundle id alone marks a line as a bundle child; the other line has none and is written
    // with isBundleChild false.
    child.bundleId = 12;
    const Json withLines = UpdateOrderSocketRequest().map(order, {plain, child});
    ASSERT_EQ(withLines["orderItems"].size(), 2u);
    EXPECT_EQ(withLines["orderItems"][0].size(), 31u);
    EXPECT_EQ(withLines["orderItems"][0]["isBundleChild"], false);
    EXPECT_EQ(withLines["orderItems"][1]["isBundleChild"], true);
    EXPECT_EQ(withLines["orderItems"][0]["kotSubID"], 1) << "no sub-id falls back to 1";
    // payloadLine sets no table, so the 4 comes from the order.
    EXPECT_EQ(withLines["orderItems"][0]["tableID"], 4);
}

TEST(SocketPayloadsTest, SplitOrderDetailsSkipEmptyTargetsAndListBundleChildrenOnce) {
    // Each item starts with its KOT number and product id, followed by its own sub-id; the fifth
    // value is the quantity and the last lists the sub-ids of bundle children.
    zt_core::SplitBillItem bundle{2, 100, 3, std::nullopt, 1, QStringLiteral("4, 5,x")};
    zt_core::SplitBillItem none{2, 101, 6, std::nullopt, 0, std::nullopt};
    zt_core::SplitBillItem again{2, 102, 4, std::nullopt, 1, std::nullopt};
    zt_core::SplitBillOrderTarget first{QStringLiteral("B-1"), QStringLiteral("R-B1"), std::nullopt, {bundle, none, again}};
    zt_core::SplitBillOrderTarget empty{QStringLiteral("B-2"), QStringLiteral("R-B2"), std::nullopt, {}};
    const Json payload = SplitOrderSocketRequest().map("B", QStringLiteral("R-B"), 7, {first, empty}, {}, std::nullopt);
    // The text "4, 5,x" gives 4 and 5: spaces are trimmed and the part that is no number is
    // dropped. The children stand in for the parent, so its sub-id 3 is not listed. The item with
    // quantity 0 is skipped, and the third item repeats sub-id 4 of the same KOT, so it adds
    // nothing. B-2 has no items and gets no entry.
    EXPECT_EQ(dumped(payload),
              R"({"orderID":"B","orderRefID":"R-B","tableID":7,"splitOrderDetails":[{"orderRefID":"R-B",)"
              R"("splitOrderID":"B-1","splitOrderRefID":"R-B1","productsList":[{"kotNumber":2,"kotSubID":4},)"
              R"({"kotNumber":2,"kotSubID":5}]}]})");

    zt_core::SplitBillAmountSnapshot amount;
    amount.amount = zt_core::AmountDetail::amount(50);
    // Lines that stay on the main bill are passed apart from the targets and get an entry under
    // the order's own id, even when there is no target at all.
    const Json withMain =
        SplitOrderSocketRequest().map("B", std::nullopt, 7, {}, {zt_core::SplitBillItem{1, 101, 1, std::nullopt, 2}},
                                      amount);
    ASSERT_EQ(withMain["splitOrderDetails"].size(), 1u);
    const Json& main = withMain["splitOrderDetails"][0];
    EXPECT_EQ(main["splitOrderID"], "B");
    ASSERT_TRUE(main.contains("splitDetails"));
    // splitDetails is text holding JSON, so it needs a second parse before its members can be
    // read.
    const Json details = Json::parse(main["splitDetails"].get<std::string>());
    EXPECT_EQ(details["total"], 50.0);
    EXPECT_TRUE(details["discountDetails"].is_null());
}

TEST(SocketPayloadsTest, TicketLinesShareOneNumberingAndBundleParentsStandApart) {
    auto a = payloadLine(101, "A");
    a.kotSubId = 7;  // sent with the running number all the same
    auto b = payloadLine(102, "B");
    // One counter runs over the product lines: A draws 1, the two children draw 2 and 3, and B
    // draws 4. The bundle parent draws no number and is not in productsList; it goes to
    // bundleSummary with the numbers of its children.
    const Json payload = KotPrintSocketRequest().map(ticketOf({a, bundleLine(2, 2, std::nullopt, "less spicy"), b}));
    ASSERT_EQ(payload.size(), 5u);
    const Json& products = payload["productsList"];
    ASSERT_EQ(products.size(), 4u) << products.dump();
    EXPECT_EQ(products[0]["productName"], "A");
    EXPECT_EQ(products[0]["kotSubID"], 1);
    EXPECT_EQ(products[1]["kotSubID"], 2);
    EXPECT_EQ(products[1]["qty"], 2.0) << "a child's quantity times the bundle's";
    // The parent's remark comes first and the child's own follows in brackets.
    EXPECT_EQ(products[1]["remarks"], "less spicy (no onion)");
    EXPECT_EQ(products[1]["bundleID"], 12);
    EXPECT_EQ(products[1]["bundleName"], "Combo");
    // A child line has one member fewer than the 31 of a plain line, and batchVariant is the one
    // left out.
    EXPECT_EQ(products[1].size(), 30u);
    EXPECT_FALSE(products[1].contains("batchVariant"));
    EXPECT_EQ(products[2]["kotSubID"], 3);
    EXPECT_EQ(products[3]["productName"], "B");
    EXPECT_EQ(products[3]["kotSubID"], 4);
    EXPECT_EQ(products[0].size(), 31u);
    // bundleSummary is sent as text, so it is parsed before use. With no bundle on the ticket it
    // is the text "[]", not null.
    const Json parents = Json::parse(payload["bundleSummary"].get<std::string>());
    ASSERT_EQ(parents.size(), 1u);
    EXPECT_EQ(parents[0]["kotSubID"], "2,3");
    EXPECT_EQ(payload["tableID"], 4);
    EXPECT_EQ(payload["printKotReceipt"], true);
    const Json& summary = payload["orderSummary"];
    EXPECT_EQ(summary.size(), 18u);
    EXPECT_EQ(summary["customerDetails"], R"({"name":"Asha","phone":"9811122233","firstName":"Asha"})");
    EXPECT_EQ(summary["creationTimeUTC"], "2026-12-17 04:30:00");

    const Json plainOnly = KotPrintSocketRequest().map(ticketOf({a}));
    EXPECT_EQ(plainOnly["bundleSummary"], "[]");
}

TEST(SocketPayloadsTest, BundleEdgesAndAnUnreadableBundle) {
    // A child with its own sub-id keeps it; the parent lists the drawn number.
    const Json own = KotPrintSocketRequest().map(ticketOf({bundleLine(2, 1, 9)}));
    EXPECT_EQ(own["productsList"][0]["kotSubID"], 9);
    EXPECT_EQ(Json::parse(own["bundleSummary"].get<std::string>())[0]["kotSubID"], "1,2");
    // No chosen items: the parent with its own sub-id (or 1), no product lines.
    const Json empty = KotPrintSocketRequest().map(ticketOf({bundleLine(0)}));
    EXPECT_TRUE(empty["productsList"].empty());
    // Here kotSubID is a number, while a parent with children carries a text such as "2,3".
    EXPECT_EQ(Json::parse(empty["bundleSummary"].get<std::string>())[0]["kotSubID"], 1);

    auto bad = payloadLine(100, "Broken");
    bad.bundleItems = QStringLiteral("{not json");
    // Bundle text that cannot be parsed stops the whole payload with an exception, so no ticket
    // goes out with the bundle silently missing.
    EXPECT_ANY_THROW(KotPrintSocketRequest().map(ticketOf({bad})));

    auto order = ticketOf({payloadLine(1, "A")});
    order.order.creationTimeLocal.clear();
    // An empty creation time is replaced by the current time. The clock is read before the call,
    // and since this format sorts as text in time order, the written value can be compared with
    // >=; an equality check would fail whenever the second changes in between.
    const QString before = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss");
    const QString written = QString::fromStdString(KotPrintSocketRequest().map(order)["orderSummary"]["creationTimeLocal"].get<std::string>());
    EXPECT_GE(written, before);
    EXPECT_EQ(written.size(), 19);
}

TEST(SocketPayloadsTest, FlushOrderKeepsPriorityButNoRowPassesAnOlderRowOfItsTable) {
    // Creation time decides which row is older, and the table list decides which rows can hold
    // each other back.
    const auto task = [](const char* name, qint64 created, QStringList tables) {
        DedoDodiSocketSyncTask t;
        t.eventName = QString::fromLatin1(name);
        t.eventIdempotencyKey = t.eventName;
        t.createdAtMillis = created;
        t.tables = std::move(tables);
        return t;
    };
    // Queue order (priority): KOT_PRINT T4 (20, newer), CHANGE_TABLE 3->4 (22),
    // KOT_DELIVERED T9 (23), OPEN_TABLE T4 (40, oldest).
    std::vector<DedoDodiSocketSyncTask> queued = {
        task("KOT_PRINT", 30, {"4"}), task("CHANGE_TABLE", 20, {"3", "4"}), task("KOT_DELIVERED", 25, {"9"}),
        task("OPEN_TABLE", 10, {"4"})};
    QStringList order;
    // KOT_PRINT comes first by priority but waits for both older rows of table 4, and CHANGE_TABLE
    // waits for OPEN_TABLE because it touches table 4 too. KOT_DELIVERED shares no table with the
    // others and leaves first. OPEN_TABLE (10) then frees CHANGE_TABLE (20), which frees KOT_PRINT
    // (30).
    for (const auto& t : DedoDodiSocketSyncServiceImpl::flushOrder(queued)) order << t.eventName;
    EXPECT_EQ(order.join(','), "KOT_DELIVERED,OPEN_TABLE,CHANGE_TABLE,KOT_PRINT");

    EXPECT_EQ(DedoDodiSocketSyncServiceImpl::priorityForEvent("MERGE_TABLE"), 15);
    EXPECT_EQ(DedoDodiSocketSyncServiceImpl::priorityForEvent("COMPLETE_ORDER"), 100);
    // The lookup is case-sensitive: the lower-case name gets 100 instead of the 20 that KOT_PRINT
    // has.
    EXPECT_EQ(DedoDodiSocketSyncServiceImpl::priorityForEvent("kot_print"), 100);
    EXPECT_EQ(QString::number(DedoDodiSocketSyncServiceImpl::keyStamp()).size(), 16);
}
