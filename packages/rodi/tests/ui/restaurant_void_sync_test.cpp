/*
 * Checks how voids of sent restaurant lines are matched, priced, submitted and printed, and what
 * an update of a running order tells the other terminals. The page tests send lines with
 * createKot, pick them from tableOrder() in void mode and submit them through
 * showConfirmVoidDialog, which takes its reason from host. Results arrive later on the event loop,
 * so a step waits with spinUntil for a visible effect before the next one reads state. host holds
 * both the scripted answer and the recorded actions and is reset before a confirmation, while
 * calls() and received() keep growing over a test and are compared with running totals or earlier
 * counts.
 */
#include <variant>

#include "restaurant_billing_fixture.h"
#include "rodi/domain/socket_engine_executor/models/outgoing_socket_requests.h"
#include "rodi/domain/usecases/zeza_rovu/dining_use_cases.h"
#include "tools/backoffice_sim/core/faults.h"

using namespace rodi;
using rodi_testing::RestaurantBillingTest;

namespace {

// A sync service that also keeps the last update it was given.
class UpdateKeepingService : public rodi_testing::RecordingSyncService {
public:
    // One entry per update, in arrival order: the order record and the line records sent with it,
    // which may be none.
    std::vector<std::pair<zt_core::OrderDTO, std::vector<zt_core::OrderItemDTO>>> updates;
    // Replaces the base class's handling without calling it, so updates is the place to look for
    // these calls. The entry is stored before the result is returned, so a test can wait on
    // updates.size().
    QCoro::Task<Result> syncUpdateOrder(zt_core::OrderDTO order, std::vector<zt_core::OrderItemDTO> items) override {
        updates.emplace_back(order, items);
        co_return Result{false, 0, std::nullopt};
    }
};

// Builds a line as it stands on a ticket, at a fixed price of 100. Passing no position leaves
// kotSubId unset, which the cases below use to show that an unset position counts as 1.
zt_core::CartItem sentLine(qint64 product, qint64 kot, std::optional<qint64> sub, double qty,
                           std::optional<qint64> variant = std::nullopt) {
    zt_core::CartItem line;
    line.productId = product;
    line.name = QStringLiteral("Dish %1").arg(product);
    line.kotId = kot;
    line.kotSubId = sub;
    line.qty = qty;
    line.price = 100;
    line.batchVariantId = variant;
    return line;
}

// The position is a plain number here, not optional as in sentLine, so a void always names one
// even when the line it targets has none.
zt_core::VoidKotItemDTO voidOf(qint64 product, qint64 kot, qint64 sub, double qty,
                               std::optional<qint64> variant = std::nullopt) {
    zt_core::VoidKotItemDTO v;
    v.productId = product;
    v.kotID = kot;
    v.kotSubId = sub;
    v.qty = qty;
    v.batchVariantId = variant;
    return v;
}

// Writes the lines as product@ticket:quantity in their given order, so 2 of dish 1 on KOT 1 reads
// "1@1:2". A line on no ticket shows ticket 0, and an empty list gives an empty string, which is
// how a case says that nothing is left.
QString quantitiesOf(const std::vector<zt_core::CartItem>& lines) {
    QStringList out;
    for (const auto& l : lines) out << QStringLiteral("%1@%2:%3").arg(l.productId).arg(l.kotId.value_or(0)).arg(l.qty);
    return out.join(' ');
}

}  // namespace

// Calls the matching rules directly on a hand-built order, so neither a page nor a printer is
// involved.
TEST(RestaurantVoidRules, TheLinesLeftAfterAVoidMatchByProductTicketPositionAndVariant) {
    // KOT 1: 3 of dish 1, dish 2 (variant 7); KOT 2: 1 of dish 1 at position 1.
    TableOrderState order;
    // The first line has no position, yet voidOf(1, 1, 1, ...) has to find it: a missing position
    // matches 1. Dish 1 stands on both tickets, so product and position alone cannot tell the
    // first line from the third.
    order.items = {sentLine(1, 1, std::nullopt, 3), sentLine(2, 1, 2, 2, 7), sentLine(1, 2, 1, 1)};
    // A partly voided line keeps the rest and a fully voided one disappears. In the two-ticket
    // case the voids come in the opposite order to the lines: 1 is taken off KOT 2, removing that
    // line, and 2 off KOT 1, leaving 3 - 2 = 1.
    const struct {
        const char* name;
        std::vector<zt_core::VoidKotItemDTO> voids;
        QString left;
    } rows[] = {
        {"all of every line", {voidOf(1, 1, 1, 3), voidOf(2, 1, 2, 2, 7), voidOf(1, 2, 1, 1)}, ""},
        {"1 of a line of 3", {voidOf(1, 1, 1, 1)}, "1@1:2 2@1:2 1@2:1"},
        // The same product on two tickets: each void finds its own line.
        {"one product on two tickets", {voidOf(1, 2, 1, 1), voidOf(1, 1, 1, 2)}, "1@1:1 2@1:2"},
        {"another variant matches nothing", {voidOf(2, 1, 2, 2, 8)}, "1@1:3 2@1:2 1@2:1"},
        {"a ticket the order does not have", {voidOf(1, 7, 1, 3)}, "1@1:3 2@1:2 1@2:1"},
    };
    for (const auto& row : rows) {
        // Only the voids change between cases; the lines stay as built, so each case starts from
        // the full quantities.
        order.voidItems = row.voids;
        EXPECT_EQ(quantitiesOf(BillingRestaurant::remainingItemsAfterVoid(order)), row.left) << row.name;
    }
    // A line on no ticket matches no void.
    zt_core::CartItem unsent = sentLine(1, 0, 1, 1);
    // The void names ticket 0, so this fails if an unset ticket were ever read as 0 when matching,
    // as quantitiesOf does for display.
    unsent.kotId.reset();
    EXPECT_FALSE(BillingRestaurant::voidMatches(voidOf(1, 0, 1, 1), unsent));
}

// Runs one selection through three confirmations: dismissed, refused, then accepted. Nothing is
// picked again in between, so the selection has to survive the first two for the third to work. A
// second void then runs with kitchen printing switched off.
TEST_F(RestaurantBillingTest, AVoidAsksItsReasonSendsEveryTicketAndPrintsOneVoidTicket) {
    kitchenPrinter(2, 2);
    open(table(14));
    // KOT 1: 3 of dish 1; KOT 2: dish 1 and 2 of dish 2.
    addLines({dish(1, 3)});
    state->restaurant().createKot(false);
    // The second ticket is started only once the first has reached the table order. This keeps
    // dish 1's first line on KOT 1 and makes the indexes into sent below predictable.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return tableOrder().current().items.size() == 1; }));
    addLines({dish(1, 1), dish(2, 2)});
    state->restaurant().createKot(false);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return tableOrder().current().items.size() == 3; }));
    const QString orderId = *tableOrder().current().orderId;
    // A copy, because the table order changes as voids succeed. sent[0] is dish 1 on KOT 1,
    // sent[1] is dish 1 on KOT 2 and sent[2] is dish 2 on KOT 2.
    const std::vector<zt_core::CartItem> sent = tableOrder().current().items;

    // A dismissed picker voids nothing.
    tableOrder().toggleVoidMode();
    // Voids 1 of the 3 on KOT 1, while addVoidItem takes the whole line of 2 on KOT 2. The
    // selection therefore spans two tickets, which is what later calls for two sync records.
    tableOrder().setVoidQty(sent[0], 1);
    tableOrder().addVoidItem(sent[2]);
    // A fresh host has no reason set, which plays the cashier closing the picker. The single
    // recorded action shows that no progress dialog was opened.
    host = {};
    zt_testing::await(state->restaurant().showConfirmVoidDialog());
    EXPECT_EQ(host.actions, QStringList{"void reason?"});
    EXPECT_FALSE(state->restaurant().pendingVoidKotItems());

    // The back office refuses: the reason's ticket is dropped, not printed later.
    office->addFault(*backoffice_sim::Fault::parse(QStringLiteral("POST v1/merchant/*/kotVoidDetail=status:500")));
    host = {};
    host.reason = QStringLiteral("Wrong dish");
    zt_testing::await(state->restaurant().showConfirmVoidDialog());
    // The progress dialog has to be closed after a failure too, or the cashier would be stuck
    // behind it.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return host.actions.contains("hide progress"); }));
    EXPECT_EQ(host.actions.mid(0, 3), (QStringList{"void reason?", "progress Void Order Items..", "hide progress"}));
    ASSERT_EQ(host.snacks.size(), 1);
    EXPECT_TRUE(host.snacks[0].startsWith("e ")) << host.snacks[0].toStdString();
    EXPECT_FALSE(state->restaurant().pendingVoidKotItems()) << "a void that was not stored prints nothing later";
    office->clearFaults();

    // Stored: one record per ticket reaches the other terminals, and one
    // VOID KOT numbered by the last void line's ticket lists what went.
    host = {};
    host.reason = QStringLiteral("Wrong dish");
    // Counted before confirming, since the test printer may already hold documents from the two
    // tickets sent earlier.
    const auto before = received(2).size();
    zt_testing::await(state->restaurant().showConfirmVoidDialog());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return calls("syncVoidKot").size() == 2; }));
    EXPECT_EQ(calls("syncVoidKot"), (QStringList{QStringLiteral("syncVoidKot %1 1").arg(orderId),
                                                 QStringLiteral("syncVoidKot %1 2").arg(orderId)}));
    ASSERT_TRUE(documentArrived(2, before));
    const QString ticket = received(2).back();
    EXPECT_TRUE(ticket.contains("VOID KOT 2")) << ticket.toStdString();
    EXPECT_TRUE(ticket.contains("Dish 1")) << ticket.toStdString();
    EXPECT_TRUE(ticket.contains("Dish 2")) << ticket.toStdString();
    EXPECT_TRUE(ticket.contains("Wrong dish")) << ticket.toStdString();
    EXPECT_FALSE(state->restaurant().pendingVoidKotItems());
    // 1 of dish 1 left on KOT 1 (2 remain), dish 2 gone.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return tableOrder().current().items.size() == 2; }));
    // KOT 1 went from 3 to 2 and dish 2 is gone. Dish 1 on KOT 2 was never selected and keeps its
    // 1.
    EXPECT_EQ(quantitiesOf(tableOrder().current().items), "1@1:2 1@2:1");

    // Kitchen tickets off in the store: the void is told, no VOID KOT prints.
    prefs()->putInt(QStringLiteral("enableKotPrint"), 0);
    host = {};
    host.reason = QStringLiteral("Wrong dish");
    const auto documents = received(2).size();
    const std::vector<zt_core::CartItem> left = tableOrder().current().items;
    tableOrder().toggleVoidMode();
    // The last line left is dish 1 on KOT 2 with quantity 1, so voiding it whole takes the order
    // from two lines to one and adds a single record, the third of this test.
    tableOrder().addVoidItem(left.back());
    zt_testing::await(state->restaurant().showConfirmVoidDialog());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return calls("syncVoidKot").size() == 3; }));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return tableOrder().current().items.size() == 1; }));
    // The condition never holds, so this uses up the full wait on purpose: a ticket printed by
    // mistake gets time to arrive before the count is compared.
    zt_testing::spinUntil([] { return false; }, 100);
    EXPECT_EQ(received(2).size(), documents);
    EXPECT_FALSE(state->restaurant().pendingVoidKotItems());
}

// Voids both tickets of a take-away order completely, checking first the amount that would remain
// and then how the page ends.
TEST_F(RestaurantBillingTest, AVoidOfEverythingCostsNothingAndATakeAwayVoidClosesWithoutATicket) {
    kitchenPrinter(3, 3);
    open(std::make_shared<TakeawayBillingParam>());
    addLines({dish(1, 2)});
    state->restaurant().createKot(false);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return tableOrder().current().items.size() == 1; }));
    addLines({dish(2, 1)});
    state->restaurant().createKot(false);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return tableOrder().current().items.size() == 2; }));
    tableOrder().toggleVoidMode();
    const std::vector<zt_core::CartItem> sent = tableOrder().current().items;
    for (const zt_core::CartItem& line : sent) tableOrder().addVoidItem(line);
    // Asked before confirming: it works out what the current selection would leave to pay, without
    // submitting the void.
    const zt_core::AmountDetail left = zt_testing::await(state->restaurant().calculateAmountAfterVoid());
    EXPECT_EQ(left.total(), 0);
    EXPECT_EQ(left.subtotal(), 0);
    EXPECT_EQ(left.totalTax(), 0);

    host = {};
    host.reason = QStringLiteral("Customer left");
    // Counts connections, not documents, so even a connection that delivered nothing would be
    // noticed.
    const auto before = printers.at(3)->connections().size();
    zt_testing::await(state->restaurant().showConfirmVoidDialog());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return host.actions.contains("close top route"); }));
    // Both tickets' records, not only the first.
    EXPECT_EQ(calls("syncVoidKot").size(), 2);
    zt_testing::spinUntil([] { return false; }, 100);
    EXPECT_EQ(printers.at(3)->connections().size(), before);
}

TEST_F(RestaurantBillingTest, RunningOrderUpdatesWriteTheStoredOrderAndTellTheOtherTerminals) {
    auto keeping = std::make_shared<UpdateKeepingService>();
    // Swapped in before the page is opened, so that what the page syncs from here on lands in the
    // keeping service.
    keeping->connected = true;
    socket = std::make_unique<DedoDodiSocketOperationsBloc>(listener, keeping);

    // Nothing before the first ticket, nothing on a take-away page.
    open(table(15));
    state->restaurant().scheduleUpdateOrderSync(true);
    // The update is scheduled, not sent at once, so an immediate check would pass even if one were
    // on its way.
    zt_testing::spinUntil([] { return false; }, 100);
    EXPECT_TRUE(keeping->updates.empty());

    addLines({dish(1, 2, 150), dish(2, 1)});
    state->restaurant().createKot(false);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return tableOrder().current().items.size() == 2; }));
    const QString orderId = *tableOrder().current().orderId;

    // The cashier removes the customer: sent as "".
    zt_core::SelectedCustomer guest;
    guest.id = 31;
    guest.firstName = QStringLiteral("Priya");
    guest.phone = QStringLiteral("9876543210");
    state->customerSetByPage = true;
    state->holders().selectedCustomer().emitState(guest);
    // Set and cleared back to back: the first update to arrive must already carry the cleared
    // customer. It goes out without line records, since no line changed.
    state->holders().selectedCustomer().clear();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return keeping->updates.size() == 1; }));
    EXPECT_EQ(keeping->updates[0].first.customerDetails, "");
    EXPECT_EQ(keeping->updates[0].first.orderID, orderId);
    EXPECT_EQ(keeping->updates[0].first.orderType, "DINE_IN");
    EXPECT_TRUE(keeping->updates[0].second.empty());

    // Clearing the cart clears the customer too, but says nothing.
    state->holders().selectedCustomer().emitState(guest);
    state->holders().cart().add(cart::ClearCartEvent{});
    // Covers both steps above: neither setting the guest again nor the clearing that comes with
    // the cart may add an update to the one already counted.
    zt_testing::spinUntil([] { return false; }, 150);
    EXPECT_EQ(keeping->updates.size(), 1u);

    // A new price of a sent line: exactly that stored line, one line record.
    zt_core::CartItem changed = tableOrder().current().items.front();
    ASSERT_EQ(changed.productId, 1);
    changed.price = 120;
    const std::size_t sentBefore = keeping->updates.size();
    state->restaurant().onSentLinePriceChanged(changed);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return keeping->updates.size() == sentBefore + 1; }));
    // Both names refer into the updates vector, and another update could move its elements. They
    // may be used only until something else is synced, which is why the total is checked before
    // the take-away page opens.
    const auto& [update, lines] = keeping->updates.back();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].voidQty, 0);
    EXPECT_EQ(lines[0].itemStatus, "PREPARING");
    EXPECT_EQ(lines[0].kotNumber, 1);
    EXPECT_EQ(lines[0].kotSubId, 1);
    const auto stored = zt_testing::await(use<zt_database::OrderItemDao>()->getItemsByOrderId(orderId));
    ASSERT_EQ(stored.size(), 2u);
    // Dish 1 must be stored at 120 while dish 2 keeps 100, so a write that touched each line of
    // the order would be caught.
    for (const auto& row : stored) EXPECT_EQ(row.price, row.productId == 1 ? 120 : 100) << row.productId;
    // Compares the stored total with the one that was sent, so the terminals and the database
    // cannot drift apart.
    EXPECT_EQ(orderRow(orderId)->totalAmount, update.totalAmount);

    // A take-away page sends nothing.
    const std::size_t all = keeping->updates.size();
    // Opens the same running order, so what silences the update is the take-away page and not a
    // missing order.
    open(std::make_shared<TakeawayBillingParam>(orderId));
    state->restaurant().scheduleUpdateOrderSync(true);
    zt_testing::spinUntil([] { return false; }, 100);
    EXPECT_EQ(keeping->updates.size(), all);
}

TEST_F(RestaurantBillingTest, TheUpdateRecordFallsBackToTheStoredOrderAndIsSentAsItsGoldenForm) {
    open(table(16));
    TableOrderState order;
    order.orderId = QStringLiteral("TO-16-1");
    order.tableId = 16;
    order.status = zt_core::TableStatus::orderRunning;
    zt_core::OrderDTO stored;
    stored.orderID = *order.orderId;
    stored.orderRefID = QStringLiteral("REF-9");
    stored.orderType = QStringLiteral("DINE_IN");
    stored.paymentStatus = QStringLiteral("PENDING");
    stored.billingUserId = 4;
    stored.billingUserName = QStringLiteral("Ravi");
    stored.paxSize = 3;

    // The pax size comes from the page's text if that reads as a number after trimming, so " 5 "
    // gives 5. Otherwise the stored size 3 is used, and without a stored order it stays unset. The
    // user id falls back to the stored 4, or to -1 with nothing stored.
    const struct {
        const char* name;
        std::optional<QString> paxText;
        bool withStored;
        qint64 userId;
        QString type;
        std::optional<qint64> pax;
    } rows[] = {
        {"no stored order", std::nullopt, false, -1, "DINE_IN", std::nullopt},
        {"no pax text: the stored pax size", std::nullopt, true, 4, "DINE_IN", 3},
        {"an unreadable pax text: the stored one", QStringLiteral("x"), true, 4, "DINE_IN", 3},
        {"the pax text wins", QStringLiteral(" 5 "), true, 4, "DINE_IN", 5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared for each case, so that a pax text from one case cannot leak into the next.
        order.tablePaxInfo.reset();
        if (row.paxText) {
            zt_core::TablePaxInfo pax;
            pax.selectedPaxSize = row.paxText;
            order.tablePaxInfo = pax;
        }
        const zt_core::OrderDTO dto = state->restaurant().buildUpdateOrderSocketDto(
            order, row.withStored ? std::optional(stored) : std::nullopt, false);
        EXPECT_EQ(dto.billingUserId, row.userId);
        EXPECT_EQ(dto.orderType, row.type);
        EXPECT_EQ(dto.paxSize, row.pax);
        EXPECT_EQ(dto.orderRefID, row.withStored ? std::optional<QString>("REF-9") : std::nullopt);
        // Neither the order nor the stored record carries a table name here, so T16 has to come
        // from the page opened on table 16.
        EXPECT_EQ(dto.tableName, "T16");
        EXPECT_EQ(dto.orderStatus, "ORDER_RUNNING");
    }

    // The server in the pax information and a sent line's new price, as sent.
    zt_core::TablePaxInfo pax;
    pax.selectedPaxSize = QStringLiteral("2");
    zt_core::UserInfo server;
    server.userId = 8;
    server.userName = QStringLiteral("Meera");
    // The table's server takes precedence over the stored billing user: the expected text has 8
    // and Meera, not 4 and Ravi.
    pax.tableServer = std::make_shared<const zt_core::UserInfo>(server);
    order.tablePaxInfo = pax;
    zt_core::SelectedCustomer guest;
    guest.id = 31;
    guest.firstName = QStringLiteral("Priya");
    guest.phone = QStringLiteral("9876543210");
    order.selectedCustomer = guest;
    // No position is given, and the record still goes out with kotSubID 1, the same default the
    // void matching uses.
    zt_core::CartItem line = sentLine(1, 2, std::nullopt, 2);
    line.price = 120;
    line.actualPrice = 100;
    line.mrp = 100;
    line.taxIds = {QStringLiteral("5")};
    const zt_core::Json payload = UpdateOrderSocketRequest{}.map(
        state->restaurant().buildUpdateOrderSocketDto(order, stored, false),
        {state->restaurant().buildKotPriceUpdateItemDto(line)});
    // Compared as text, so key order, explicit nulls and number forms such as 100.0 against 1 all
    // count. customerDetails and taxIDs are JSON packed into strings, hence the escaped quotes
    // inside them.
    const std::string golden =
        R"({"orderID":"TO-16-1","orderSummary":{"chargesDetails":"[]","customerDetails":"{\"id\":31,\"firstName\":\"Priya\",\"phone\":\"9876543210\",\"phoneCode\":null,\"email\":null,\"gstNumber\":null,\"panNumber\":null,\"address\":[],\"priceListId\":null}","discountAmount":0.0,"discountDetails":"[]","orderID":"TO-16-1","orderRefID":"REF-9","orderStatus":"ORDER_RUNNING","orderType":"DINE_IN","paymentStatus":"PENDING","subTotal":0.0,"tableID":16,"tableName":"T16","billingUserId":8,"billingUserName":"Meera","paxSize":2,"taxAmount":0.0,"totalAmount":0.0},"orderItems":[{"actualPrice":100.0,"allowVariablePricing":false,"baseUnit":"","batchVariant":"","batchVariantID":0,"bundleID":-1,"bundleName":"","bundlePrice":0.0,"bundleQuantity":0,"bundleSubID":-1,"bundles":"","chargeIDs":"","displayBundleItemsOnInvoice":false,"isBundleChild":false,"itemStatus":"PREPARING","kotNumber":2,"kotSubID":1,"modifiers":"","mrp":100.0,"price":120.0,"priceIncludesTaxes":false,"productID":1,"productName":"Dish 1","qty":2.0,"remarks":"","soldIn":1,"soldInValue":"Piece","tableID":16,"taxIDs":"[\"5\"]","unit":"","voidQty":0.0}]})";
    EXPECT_EQ(payload.dump(), golden);
}

// Refused by the back office: its own words, or the network layer's when it
// gave none; nothing of the refused void is kept for a later ticket.
TEST_F(RestaurantBillingTest, ARefusedVoidSaysWhatTheOfficeSaidAndKeepsNoTicket) {
    open(table(19));
    addLines({dish(1, 2)});
    state->restaurant().createKot(false);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return tableOrder().current().items.size() == 1; }));
    const struct {
        const char* name;
        int status;
        QByteArray body;
        QString snack;
    } rows[] = {
        {"the office's message", 400, R"({"status":false,"message":"Table is being billed elsewhere"})",
         "e Table is being billed elsewhere"},
        {"an empty message", 400, R"({"status":false,"message":""})", "e Bad request"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        office->addFault(
            backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/*/kotVoidDetail"), row.status, row.body));
        tableOrder().toggleVoidMode();
        // The earlier refusal left the order as it was, so the same line can be voided again in
        // the second case.
        tableOrder().addVoidItem(tableOrder().current().items.front());
        host = {};
        host.reason = QStringLiteral("Wrong dish");
        zt_testing::await(state->restaurant().showConfirmVoidDialog());
        ASSERT_TRUE(zt_testing::spinUntil([&] { return !host.snacks.isEmpty(); }));
        EXPECT_EQ(host.snacks, QStringList{row.snack});
        EXPECT_FALSE(state->restaurant().pendingVoidKotItems());
        office->clearFaults();
        tableOrder().clearVoid();
        // toggleVoidMode only flips the mode, so it is called only while the mode is on. The next
        // case starts with a toggle of its own and would otherwise switch void mode off.
        if (tableOrder().current().isVoidMode) tableOrder().toggleVoidMode();
    }
}

// A success while another screen lies over the page keeps its ticket: it
// lists the voided quantity of each matched line, and a void line that
// matches no line of the order is left off the ticket, yet still submitted.
TEST_F(RestaurantBillingTest, TheKeptVoidTicketListsTheVoidedQuantityAndLeavesOffWhatMatchesNothing) {
    open(table(20));
    addLines({dish(1, 3)});
    state->restaurant().createKot(false);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return tableOrder().current().items.size() == 1; }));
    const QString orderId = *tableOrder().current().orderId;
    const zt_core::CartItem sent = tableOrder().current().items.front();
    // Copies the sent line's ticket and position and changes the product, so the product alone
    // keeps it from matching.
    zt_core::CartItem ghost = sent;
    ghost.productId = 9;
    ghost.name = QStringLiteral("Dish 9");
    ghost.qty = 1;
    tableOrder().toggleVoidMode();
    tableOrder().setVoidQty(sent, 1);
    tableOrder().addVoidItem(ghost);
    ASSERT_EQ(tableOrder().current().voidItems.size(), 2u);
    // What the void leaves to pay: 2 of dish 1.
    EXPECT_EQ(zt_testing::await(state->restaurant().calculateAmountAfterVoid()).total(), 200);

    host = {};
    // Plays the other screen lying over the page, the condition under which the ticket is kept for
    // later.
    host.current = false;
    host.reason = QStringLiteral("Too spicy");
    zt_testing::await(state->restaurant().showConfirmVoidDialog());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !calls("syncVoidKot").isEmpty(); }));
    const auto& pending = state->restaurant().pendingVoidKotItems();
    ASSERT_TRUE(pending);
    ASSERT_EQ(pending->size(), 1u);
    EXPECT_EQ(pending->front().productID, 1);
    // The kept line carries the voided 1, not the 3 that was sent or the 2 that remain.
    EXPECT_EQ(pending->front().qty, 1);
    EXPECT_EQ(state->restaurant().pendingVoidKotNumber(), 1);
    EXPECT_EQ(state->restaurant().pendingVoidReason(), "Too spicy");
    // The order has one line both before and after this void, so the count alone would already be
    // true. The quantity falling from 3 to 2 is what shows that the void was applied.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return tableOrder().current().items.size() == 1 &&
                                                   tableOrder().current().items.front().qty == 2; }));
    EXPECT_EQ(orderRow(orderId)->totalAmount, 200);
}
