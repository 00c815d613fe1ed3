/*
 * Checks the restaurant operations on a page state without widgets: tickets, bills, re-opening,
 * leaving the table, and split bills. Most tests send a ticket first, because bills, discounts and
 * closed orders need a stored order, and that order reaches the page again through the table order
 * holder. Outcomes are compared as exact texts in the host's lists, so a test clears the host
 * between steps to see what one step alone caused. Where nothing is expected to happen, the event
 * loop is run for a short time first, so that a late effect would still be caught.
 */
#include <variant>

#include "restaurant_billing_fixture.h"
#include "rodi/app/ui/billing/split_bill/split_bill_page.h"
#include "rodi/domain/billing/page/billing_cart_options.h"
#include "rodi/domain/orders/hold_order_bloc.h"
#include "zt_core/models/discount/base_discount.h"
#include "rodi/domain/socket_engine_executor/models/outgoing_socket_requests.h"
#include "rodi/domain/usecases/zeza_rovu/dining_use_cases.h"
#include "zt_core/promotion_engine/discount_json.h"
#include "tools/backoffice_sim/core/faults.h"

using namespace rodi;
using rodi_testing::RestaurantBillingTest;

namespace {

bool restaurantSnackShown(const rodi_testing::RestaurantHost& host, const QString& snack) {
    // Matches a whole entry including its kind, so "s KOT Printed" is not found in a warning with
    // the same words.
    return host.snacks.contains(snack);
}

// The running order's id once the table order holder shows it with `lines` lines.
QString runningOrderOf(TableOrderCubit& orders, std::size_t lines) {
    // The result of the wait is not returned: after a timeout the id is whatever the holder has,
    // or empty, and the callers check it. Asking for the line count as well avoids an id whose
    // lines have not been loaded yet.
    zt_testing::spinUntil([&] { return orders.current().items.size() == lines && orders.current().orderId; });
    return orders.current().orderId.value_or(QString());
}

}  // namespace

TEST_F(RestaurantBillingTest, ATableTicketIsSavedToldPrintedAndMarkedAndTheTableIsLeft) {
    kitchenPrinter(1, 1);
    // Each row has a table of its own, so every ticket opens a new order with exactly one ticket.
    // The first row prints; the other three each remove one condition: the caller's flag, the
    // store's setting, or a printer that answers.
    const struct Row {
        const char* name;
        qint64 table;
        bool printFlag;
        int kotPrintSetting;
        bool printerLive;
        bool printed;
    } rows[] = {
        {"printed", 4, true, 1, true, true},
        {"the print flag off saves and tells", 5, false, 1, true, false},
        {"kitchen tickets off in the store", 6, true, 0, true, false},
        // The only printer unreachable: saved and told, left unprinted.
        {"the print fails", 7, true, 1, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        host = {};
        service->calls.clear();
        prefs()->putInt(QStringLiteral("enableKotPrint"), row.kotPrintSetting);
        // Two counts for two questions: documents tell when a new ticket is complete, while
        // connections show that in the rows without a print the printer was not even contacted.
        const auto before = printers.at(1)->connections().size();
        const auto documentsBefore = received(1).size();
        if (!row.printerLive) {
            // The good printer is switched off before the unreachable one is stored, because the
            // insert stores an active printer and the update hits every row. For table 7 the new
            // printer gets the id 107, clear of printer 1.
            sql("UPDATE printers SET is_active = 0");
            kitchenPrinter(9, 100 + row.table, false);
        }
        open(table(row.table));
        addLines({dish(1, 2), dish(2, 1)});
        // The first new line of an open table marks it occupied, and says so.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return !calls("syncReserveTable").isEmpty(); }));
        EXPECT_TRUE(calls("syncReserveTable").front().startsWith("syncReserveTable OCCUPIED"));
        EXPECT_TRUE(calls("syncReserveTable").front().endsWith(QStringLiteral(" %1").arg(row.table)));

        state->restaurant().createKot(row.printFlag);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return host.actions.contains("pop to tables"); }));
        // get_if gives null for any other state, so the assert also proves which kind of ticket
        // was saved. The order id is copied out, as it is needed after the state may have moved
        // on.
        const auto* saved = std::get_if<KotPrinted>(&kots().state());
        ASSERT_TRUE(saved);
        const QString orderId = saved->command.order.orderID;
        EXPECT_EQ(saved->command.orderItems.size(), 2u);
        EXPECT_TRUE(service->calls.contains(QStringLiteral("syncKotPrint %1 1").arg(orderId)));
        // The saved message comes first in every row, before any word about printing: a ticket
        // counts as saved whether or not it reaches paper.
        EXPECT_EQ(host.snacks.value(0), "s KOT Saved");
        if (row.printed) {
            ASSERT_TRUE(zt_testing::spinUntil([&] { return restaurantSnackShown(host, "s KOT Printed"); }));
            ASSERT_TRUE(documentArrived(1, documentsBefore));
        } else if (!row.printerLive) {
            // Allows ten seconds, since a failed connection can take much longer to be reported
            // than a good print.
            ASSERT_TRUE(zt_testing::spinUntil([&] { return host.actions.contains("printer error"); }, 10000));
        } else {
            // The condition is never true, so this simply runs the event loop for 100 ms. A print
            // started against the rule would show up in that time.
            zt_testing::spinUntil([] { return false; }, 100);
        }
        EXPECT_EQ(restaurantSnackShown(host, "s KOT Printed"), row.printed);
        const auto stored = kotsOf(orderId);
        ASSERT_EQ(stored.size(), 1u);
        // A ticket that was not printed stays PENDING, whatever kept it from the printer.
        EXPECT_EQ(stored[0].printStatus.value_or(""), row.printed ? "PRINTED" : "PENDING");
        if (row.printed) {
            const QStringList docs = received(1);
            ASSERT_FALSE(docs.isEmpty());
            // Titled with the store's ticket label, then the table.
            EXPECT_TRUE(docs.back().startsWith("KOT|T4|")) << docs.back().toStdString();
            EXPECT_TRUE(docs.back().contains("Dish 1")) << docs.back().toStdString();
        } else {
            EXPECT_EQ(printers.at(1)->connections().size(), before);
        }
        // Switches the good printer on again for whatever follows; the unreachable one keeps its
        // own row.
        if (!row.printerLive) sql("UPDATE printers SET is_active = 1 WHERE printer_i_d = 1");
        // Ends this row's page, so it cannot react to the next row's orders and write into the
        // shared host.
        state.reset();
    }
}

TEST_F(RestaurantBillingTest, QuickServiceTicketsArePaidOrdersOrTakeAwayOrdersOfTheirOwn) {
    zt_core::Industry industry;
    industry.industryType = zt_core::IndustryType::food;
    industry.industrySubType = zt_core::IndustrySubType::qsr;
    // The industry lives in the session singleton and decides which way a ticket goes, so the test
    // sets the default again at its end.
    zt_auth::SessionManager::instance().setIndustry(industry);

    // A plain sale page: a paid quick-service order with its ticket.
    open(nullptr);
    addLines({dish(1, 1)});
    // The ticket is not to be printed, which leaves its mark open for the step further down. The
    // last value turns up as the stored order's reference id.
    state->restaurant().createKot(false, std::nullopt, QStringLiteral("ORD-77"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<QsrKotPrinted>(kots().state()); }));
    // Copied, because the holder's state is replaced by later tickets.
    const QString paidId = std::get<QsrKotPrinted>(kots().state()).command.order.orderID;
    ASSERT_TRUE(orderRow(paidId));
    EXPECT_EQ(orderRow(paidId)->orderType, "QSR");
    EXPECT_EQ(orderRow(paidId)->paymentStatus.value_or(""), "PAID");
    EXPECT_EQ(orderRow(paidId)->orderRefID.value_or(""), "ORD-77");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return restaurantSnackShown(host, "s Order Saved"); }));
    EXPECT_TRUE(service->calls.contains(QStringLiteral("syncTakeAwayOrder %1 1").arg(paidId)));
    EXPECT_EQ(state->restaurant().qsrKotOrderId(), paidId) << "the captain app is on";
    // After a good print of the sale its tickets are marked printed.
    state->restaurant().afterSalePrinted();
    // createKot was called with printing off, so the mark can only have come from
    // afterSalePrinted.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return kotsOf(paidId).front().printStatus.value_or("") == "PRINTED"; }));
    prefs()->putInt(QStringLiteral("enableCaptainApp"), 0);
    // The setting is read at the time of the call: the same page gives the order id with 1 and
    // nothing with 0.
    EXPECT_EQ(state->restaurant().qsrKotOrderId(), std::nullopt);
    prefs()->putInt(QStringLiteral("enableCaptainApp"), 1);

    // A quick-service parameter goes the take-away way; the page follows the
    // order its first ticket made, and the second ticket joins it.
    host = {};
    // The host starts clean, so the first snack and the empty list of actions further down belong
    // to the take-away page alone.
    open(std::make_shared<QsrBillingParam>());
    addLines({dish(2, 1)});
    state->restaurant().createKot(false);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<TakeawayPrinted>(kots().state()); }));
    const QString takeawayId = std::get<TakeawayPrinted>(kots().state()).command.order.orderID;
    EXPECT_EQ(orderRow(takeawayId)->orderType, "QSR");
    EXPECT_EQ(host.snacks.value(0), "s Order Saved");
    // The page was opened without an order and now follows the one its first ticket made. That is
    // what lets the second ticket join it.
    EXPECT_EQ(runningOrderOf(tableOrder(), 1), takeawayId);
    // The sent line has to be out of the cart before the next is added, otherwise the second
    // ticket could carry it again.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return state->holders().cart().itemState() &&
                                                   state->holders().cart().itemState()->items->empty(); }));
    addLines({dish(3, 1)});
    state->restaurant().createKot(false);
    // Two tickets under the same order id: a ticket that had made a new order would leave this at
    // 1.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return kotsOf(takeawayId).size() == 2; }));
    EXPECT_TRUE(host.actions.isEmpty()) << "a take-away page stays: " << host.actions.join(", ").toStdString();
    zt_auth::SessionManager::instance().setIndustry(zt_core::Industry::defaultIndustry());
}

// Ctrl+Shift+K ("send_kot") sends a table's new lines as the KOT button does;
// with nothing new, or on a retail sale, it sends nothing.
TEST_F(RestaurantBillingTest, TheKotShortcutSendsOnlyTheNewLinesOfARestaurantOrder) {
    kitchenPrinter(1, 1);
    // Without a billing parameter, as on a retail sale, the shortcut maps to no action at all.
    EXPECT_EQ(BillingCartOptions::shortcutActionOf(QStringLiteral("send_kot"), nullptr),
              BillingCartOptions::ShortcutAction::none);
    open(table(4));
    state->cartOptions().dispatchShortcut(QStringLiteral("send_kot"));
    // Nothing should follow from the shortcut on an empty cart, so there is nothing to wait for;
    // 150 ms of the event loop give a wrongly sent ticket time to appear.
    zt_testing::spinUntil([] { return false; }, 150);
    EXPECT_FALSE(std::holds_alternative<KotPrinted>(kots().state())) << "an empty cart sends no ticket";
    addLines({dish(1, 2), dish(2, 1)});
    // The same call as before on the same page. That it now sends the ticket shows that the empty
    // cart was what held it back.
    state->cartOptions().dispatchShortcut(QStringLiteral("send_kot"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return host.actions.contains("pop to tables"); }));
    const auto* saved = std::get_if<KotPrinted>(&kots().state());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->command.orderItems.size(), 2u);
    EXPECT_EQ(host.snacks.value(0), "s KOT Saved");
}

TEST_F(RestaurantBillingTest, TheBillIsAskedForSavedToldAndReOpenedAndEveryFailureSaysSo) {
    open(table(8));
    addLines({dish(1, 1), dish(2, 2)});
    state->restaurant().createKot(false);
    const QString orderId = runningOrderOf(tableOrder(), 2);
    // Empty when the order did not show up in time; everything below needs the id.
    ASSERT_FALSE(orderId.isEmpty());
    // The sent lines come back into the cart as its sent lines.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        // The bill is made from sent lines, so wait until both have come back from the stored
        // order and the list of new lines is empty.
        const auto* items = state->holders().cart().itemState();
        return items && items->existingKotItems.size() == 2 && items->items->empty();
    }));

    host = {};
    state->restaurant().openPrintBillDialog(false);
    // The whole list is compared: asking must not save, print or leave the table by itself.
    EXPECT_EQ(host.actions, QStringList{"save order?"});
    host.actions.clear();
    state->restaurant().openPrintBillDialog(true);
    ASSERT_EQ(host.actions, QStringList{"print bill?"});
    // Plays a press on the dialog's main button by running the callback the host kept from
    // openPrintBillDialog.
    host.confirmPrintBill();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<BillPrinted>(kots().state()); }));
    EXPECT_EQ(host.snacks.value(0), "s Bill Printed");
    EXPECT_EQ(tableStatus(8), "BILL_PRINTED");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !calls("syncBillPrint").isEmpty(); }));
    EXPECT_TRUE(calls("syncBillPrint").front().startsWith(QStringLiteral("syncBillPrint %1").arg(orderId)));
    EXPECT_TRUE(host.actions.contains("pop to tables"));

    host = {};
    state->restaurant().reOpenBill();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<BillReOpened>(kots().state()); }));
    // Told as a warning and not as a success, and as the single message of the step.
    EXPECT_EQ(host.snacks, QStringList{"w Bill Re-Opened"});
    EXPECT_EQ(tableStatus(8), "ORDER_RUNNING");
    // The table id, not the order id, goes out with a re-opened bill.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return service->calls.contains("syncReOpenBill 8"); }));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return host.actions.contains("pop to tables"); }));

    // A bill of an order that is not there.
    host = {};
    // Called on the holder itself, past the dialog. The message still reaches the host, because
    // the page state answers the holder's states and not its own call.
    zt_testing::await(kots().printBill({}, "[]", "[]", false, 0, std::nullopt, std::nullopt, 99));
    EXPECT_EQ(host.snacks, QStringList{"e Bill Printed Failed: Order Detail Not Found"});
}

TEST_F(RestaurantBillingTest, LeavingTheTableWaitsForAnOpenPriceSheetAndAVanishedOrderClosesThePage) {
    open(table(10));
    const struct {
        bool sheetOpen;
        QStringList actions;
        std::vector<qint64> pauses;
    } rows[] = {
        {false, {"pop to tables"}, {}},
        {true, {"close sheet", "pop to tables"}, {250}},
    };
    // With an open sheet the page closes it, waits 250 ms and then goes back; without one it goes
    // back at once and asks for no pause. The recorded pause makes the step instant here.
    for (const auto& row : rows) {
        host.actions.clear();
        pauses.clear();
        host.sheetOpen = row.sheetOpen;
        zt_testing::await(state->restaurant().returnToTablesAfterClosingViewDetail());
        EXPECT_EQ(host.actions, row.actions);
        EXPECT_EQ(pauses, row.pauses);
    }

    // The table's running order closed elsewhere: the page goes, unless the
    // sale was paid (its end was expected then).
    const struct {
        qint64 table;
        bool current;
        bool paid;
        QStringList actions;
    } gone[] = {
        {11, true, false, {"close page"}},
        {12, false, false, {"pop to tables"}},
        {13, true, true, {}},
    };
    // Three endings of the same event: a page on top closes itself, a page with something above it
    // goes back to the tables, and a page whose sale was paid does nothing.
    for (const auto& row : gone) {
        SCOPED_TRACE(row.table);
        host = {};
        open(table(row.table));
        addLines({dish(1, 1)});
        state->restaurant().createKot(false);
        const QString orderId = runningOrderOf(tableOrder(), 1);
        ASSERT_FALSE(orderId.isEmpty());
        // Sending the ticket has already written its own return to the tables, which must not be
        // taken for the answer to the closed order.
        host.actions.clear();
        host.current = row.current;
        // Both flags are set before the order is closed, because the page decides as soon as the
        // holder loses the order.
        state->orderCompleted = row.paid;
        // Goes straight to the use case, past the page, as a change made on another terminal would
        // reach this one.
        zt_testing::await(use<DedoDodiOrderUseCase>()->closeOrder(orderId, row.table));
        ASSERT_TRUE(zt_testing::spinUntil([&] { return !tableOrder().current().orderId; }));
        EXPECT_EQ(host.actions, row.actions);
        state.reset();
    }
}

// The cart follows the table order: its sent lines, and its discounts in the
// stored order's order; a list that differs only in order is taken again.
TEST_F(RestaurantBillingTest, TheTableOrderIsMirroredIntoTheCartWithItsDiscountsInTheirOrder) {
    open(table(9));
    addLines({dish(1, 1)});
    state->restaurant().createKot(false);
    const QString orderId = runningOrderOf(tableOrder(), 1);
    ASSERT_FALSE(orderId.isEmpty());
    const auto discount = [](const char* id) {
        return zt_core::DiscountJson::fromJson(zt_core::Json{{"id", id}, {"name", id}, {"kind", "order"}});
    };
    // The ids are joined in list order, so "D1,D2" and "D2,D1" differ. No item state and no
    // discounts both give an empty text.
    const auto cartDiscountIds = [this] {
        QStringList ids;
        if (const auto* items = state->holders().cart().itemState()) {
            for (const auto& d : items->appliedDiscounts2.value_or(std::vector<zt_core::DiscountPtr>{})) ids << d->id;
        }
        return ids.join(',');
    };
    // The second round holds the same two discounts the other way round. A cart that compared them
    // without regard to order would keep "D1,D2", and the wait would time out.
    for (const QStringList& order : {QStringList{"D1", "D2"}, QStringList{"D2", "D1"}}) {
        std::vector<zt_core::DiscountPtr> discounts;
        for (const QString& id : order) discounts.push_back(discount(id.toLatin1().constData()));
        // Written to the stored order and not to the cart, so the ids can reach the cart only by
        // way of the table order.
        zt_testing::await(use<DedoDodiOrderUseCase>()->updateAdjustmentDetails(
            orderId, HoldOrderRestoreMapper::serializeDiscountDetails(discounts), QStringLiteral("[]")));
        ASSERT_TRUE(zt_testing::spinUntil([&] { return cartDiscountIds() == order.join(','); }))
            << cartDiscountIds().toStdString();
        const auto* items = state->holders().cart().itemState();
        ASSERT_TRUE(items);
        EXPECT_EQ(items->existingKotItems.size(), 1u);
        EXPECT_TRUE(items->items->empty());
    }
}

// The split bill's print jobs print one after the other, each with its own
// lines and amounts, and only then is the table left (after an open price
// sheet has closed).
TEST_F(RestaurantBillingTest, SplitBillsPrintInTurnThenTheTableIsLeft) {
    // Stored as a receipt printer, since bills do not go to a kitchen printer.
    kitchenPrinter(4, 4, true, QStringLiteral("Receipt"));
    open(table(17));
    const auto job = [](const char* orderId, zt_core::CartItem line) {
        SplitBillPrintJob j;
        j.order.orderID = QString::fromLatin1(orderId);
        j.order.tableID = 17;
        j.order.tableName = QStringLiteral("T17");
        j.order.orderType = QStringLiteral("DINE_IN");
        // Comes to 120 x 1 = 120 for SPLIT-A and 80 x 2 = 160 for SPLIT-B. It has to be worked out
        // before the line is moved into the items below.
        j.order.totalAmount = line.price * line.qty;
        j.amountDetail = zt_core::AmountDetail::zero();
        j.items = {std::move(line)};
        return j;
    };
    host.sheetOpen = true;
    zt_testing::await(state->restaurant().printSplitBills({job("SPLIT-A", dish(1, 1, 120)), job("SPLIT-B", dish(2, 2, 80))}));
    // More than one document, so both slips have arrived and their connections are closed.
    ASSERT_TRUE(documentArrived(4, 1));
    const QStringList bills = received(4);
    ASSERT_EQ(bills.size(), 2);
    // Each slip names its own dish and not the other's, and the slips come in the order of the
    // jobs.
    EXPECT_TRUE(bills[0].contains("Dish 1") && !bills[0].contains("Dish 2")) << bills[0].toStdString();
    EXPECT_TRUE(bills[1].contains("Dish 2") && !bills[1].contains("Dish 1")) << bills[1].toStdString();
    // One return for both slips, after the sheet has closed; a return after each slip would appear
    // twice in this list.
    EXPECT_EQ(host.actions, (QStringList{"close sheet", "pop to tables"}));
    EXPECT_EQ(pauses, std::vector<qint64>{250});
}

// The bills of a split priced as the split page prices them, from the table
// order's stored 50 off and delivery charge of 20 (the cart holds neither):
// each slip prints its own share, 30 and 12 on the bill of 120, 20 and 8 on
// the bill of 80.
TEST_F(RestaurantBillingTest, SplitBillsPrintTheirShareOfTheOrdersDiscountAndCharge) {
    kitchenPrinter(4, 4, true, QStringLiteral("Receipt"));
    open(table(17));
    auto off = std::make_shared<zt_core::OrderDiscount>();
    off->id = QStringLiteral("81");
    off->name = QStringLiteral("Fifty off");
    off->value = {zt_core::DiscountValueType::amount, 50, std::nullopt, false};
    zt_core::ChargeData delivery;
    delivery.additionalChargeID = 6;
    delivery.name = QStringLiteral("Delivery");
    delivery.value = 20;
    delivery.chargeType = QStringLiteral("ABSOLUTE");
    delivery.appliedOnLevel = QStringLiteral("ORDER");
    // The discount and the charge are passed in as the table order's adjustments, because the cart
    // has neither and would price the bills without them.
    auto deps = SplitBillPage::dependenciesFor(&state->holders().cart(), &state->holders().calculateCart(), nullptr,
                                               {{off}, {zt_core::ApplyCharge::fromChargeData(delivery)}});
    std::vector<SplitBillPrintJob> jobs;
    SplitBillShare share;
    // The whole is the sum of the bills, 120 + 80. A bill's part follows from its own amount: 50 x
    // 120 / 200 = 30 off and 20 x 120 / 200 = 12 of the charge, then 20 and 8 for the bill of 80.
    share.whole = 200;
    for (const auto& [id, price] : {std::pair<const char*, double>{"SPLIT-A", 120}, {"SPLIT-B", 80}}) {
        SplitBillPrintJob j;
        j.order.orderID = QString::fromLatin1(id);
        j.order.tableID = 17;
        j.order.tableName = QStringLiteral("T17");
        j.order.orderType = QStringLiteral("DINE_IN");
        j.items = {dish(static_cast<qint64>(jobs.size()) + 1, 1, price)};
        share.own = price;
        const zt_core::SplitBillAmountSnapshot priced = zt_testing::await(deps.price(j.items, share));
        // Raised after pricing, so it holds the sum of the bills priced earlier: 0 for the first
        // and 120 for the second.
        share.before += price;
        j.amountDetail = priced.amount;
        j.order.totalAmount = priced.amount.total();
        jobs.push_back(std::move(j));
    }
    // The shares have to add up to the full 50, so splitting the bill neither loses nor adds any
    // discount.
    ASSERT_NEAR(jobs[0].amountDetail.totalDiscount() + jobs[1].amountDetail.totalDiscount(), 50, 0.001);
    zt_testing::await(state->restaurant().printSplitBills(jobs));
    ASSERT_TRUE(documentArrived(4, 1));
    const QStringList bills = received(4);
    ASSERT_EQ(bills.size(), 2);
    const struct {
        const char* discount;
        const char* charge;
    } shares[] = {{"30.00", "12.00"}, {"20.00", "8.00"}};
    for (int i = 0; i < 2; ++i) {
        // Splits at the bar that received() puts between lines. The two filters must hit the same
        // line, so an equal amount elsewhere on the slip does not count.
        const QStringList rows = bills[i].split(QLatin1Char('|'));
        SCOPED_TRACE(bills[i].toStdString());
        EXPECT_FALSE(rows.filter(QStringLiteral("Fifty off")).filter(QString::fromLatin1(shares[i].discount)).isEmpty());
        EXPECT_FALSE(rows.filter(QStringLiteral("Delivery")).filter(QString::fromLatin1(shares[i].charge)).isEmpty());
    }
}
