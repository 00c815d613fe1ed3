/*
 * Checks the rules that turn an online order's status, channel and source into buttons, and a
 * button's action into the status to ask for. The first test goes from an order to labels, actions
 * and marketplace handling. The second goes from action text to status values and to the reading
 * of an answer, and the third from item quantities to the JSON entries for the tracker. No state
 * is shared: each test builds its own inputs and compares plain return values.
 */
#include <gtest/gtest.h>

#include "rodi/domain/orders/online_order_status_rules.h"

using namespace rodi;

namespace {

OnlineOrderUiModel statusOrder(const char* status, const char* channel = "ESTORE") {
    OnlineOrderUiModel order;
    order.status = QString::fromLatin1(status);
    order.integrationChannel = QString::fromLatin1(channel);
    return order;
}

// Flattens each button to its label, with " (off)" added when it is disabled, so one list
// comparison checks order, wording and enabled state together.
QStringList buttonLabels(const std::vector<OnlineOrderButtonSpec>& buttons) {
    QStringList labels;
    for (const auto& b : buttons) labels << b.label + (b.enabled ? QString() : QStringLiteral(" (off)"));
    return labels;
}

}  // namespace

TEST(OnlineOrderStatusRules, EachSourceAndStatusShowsItsButtons) {
    const auto agg = OnlineOrderType::urbanPiper;
    const auto web = OnlineOrderType::zt;
    struct Case {
        const char* status;
        const char* channel;
        // Separates rows that have the same status: DISPATCHED leaves an agg order without
        // buttons, while a web order still offers Delivered.
        OnlineOrderType source;
        bool marketplace;
        // Compared on the two accepted marketplace rows: false gives "Create Invoice (off)", true
        // enables the button, and Track Order is there both times.
        bool tracked;
        QStringList labels;
    } cases[] = {
        {" canceled ", "ESTORE", web, false, false, {}},
        {"Rejected", "UNICOMMERCE", web, true, false, {}},
        {"READY", "URBANPIPER", agg, false, false, {"Refresh"}},
        {"ACKNOWLEDGED", "URBANPIPER", agg, false, false, {"Food Ready", "Print KOT"}},
        {"ASSIGNED", "URBANPIPER", agg, false, false, {"Dispatch"}},
        {"DISPATCHED", "URBANPIPER", agg, false, false, {}},
        {"PLACED", "URBANPIPER", agg, false, false, {"Accept", "Cancel"}},
        {"PLACED", "ESTORE", web, false, false, {"Accept", "Cancel"}},
        {"ACCEPTED", "ESTORE", web, false, false, {"Create Invoice", "Reject"}},
        {"INVOICED", "ESTORE", web, false, false, {"Dispatch"}},
        {"DISPATCHED", "ESTORE", web, false, false, {"Delivered"}},
        {"DELIVERED", "ESTORE", web, false, false, {}},
        {"ACCEPTED", "UNICOMMERCE", web, true, false, {"Create Invoice (off)", "Track Order"}},
        {"ACCEPTED", "UNICOMMERCE", web, true, true, {"Create Invoice", "Track Order"}},
        {"INVOICED", "EASYECOM", web, true, false, {"Dispatch", "Track Order"}},
        {"DELIVERED", "EASYECOM", web, true, false, {"Track Online Order"}},
        {"PLACED", "UNICOMMERCE", web, true, false, {"Accept", "Reject"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(buttonLabels(onlineOrderButtons(statusOrder(c.status, c.channel), c.source, c.marketplace, c.tracked)),
                  c.labels)
            << c.status << " " << c.channel;
    }
    // The aggregator's dispatch asks first; its accept also prints the ticket.
    EXPECT_EQ(onlineOrderButtons(statusOrder("ASSIGNED"), agg, false, false)[0].action,
              OnlineOrderButtonAction::dispatchConfirm);
    EXPECT_EQ(onlineOrderButtons(statusOrder("PLACED"), agg, false, false)[0].action,
              OnlineOrderButtonAction::acceptThenKot);
    // The label reads Dispatch but the action name is Dispatched, a form that parseOrderAction
    // reads as OrderAction::dispatch.
    EXPECT_EQ(onlineOrderButtons(statusOrder("INVOICED"), web, false, false)[0].actionName, "Dispatched");
    // A marketplace channel with both integrations off is a web-store order.
    EXPECT_FALSE(onlineOrderMarketplaceHandling(statusOrder("PLACED", "easyecom"), false, false));
    // The channel matches despite its outer blanks and lower case, and one integration is enough:
    // the last flag alone turns marketplace handling on.
    EXPECT_TRUE(onlineOrderMarketplaceHandling(statusOrder("PLACED", " easyecom "), false, true));
}

TEST(OnlineOrderStatusRules, NamesActionsAndTheStatusesTheySend) {
    // Action text may carry outer blanks, any case, and a space or an underscore between words.
    // Text that matches nothing becomes unknown, not some default action.
    EXPECT_EQ(parseOrderAction("  FOOD READY "), OrderAction::foodReady);
    EXPECT_EQ(parseOrderAction("print_kot"), OrderAction::printKOT);
    EXPECT_EQ(parseOrderAction("Dispatched"), OrderAction::dispatch);
    EXPECT_EQ(parseOrderAction("canceled"), OrderAction::cancelled);
    EXPECT_EQ(parseOrderAction("launch"), OrderAction::unknown);
    const auto agg = OnlineOrderType::urbanPiper;
    const auto web = OnlineOrderType::zt;
    EXPECT_EQ(onlineOrderStatusForAction(OrderAction::acknowledged, agg, ""), OnlineOrderStatus::urbanPiperAccepted);
    EXPECT_EQ(onlineOrderStatusForAction(OrderAction::foodReady, agg, ""), OnlineOrderStatus::urbanPiperFoodReady);
    // No status goes with dispatching an agg order, so a caller has to handle nullopt here, while
    // the same action on a web order gives ztDispatched.
    EXPECT_EQ(onlineOrderStatusForAction(OrderAction::dispatch, agg, ""), std::nullopt);
    EXPECT_EQ(onlineOrderStatusForAction(OrderAction::dispatch, web, ""), OnlineOrderStatus::ztDispatched);
    // The channel decides between two statuses for the same action and source: easyecom gives
    // unicommerceRejected, ESTORE gives ztCancelled.
    EXPECT_EQ(onlineOrderStatusForAction(OrderAction::cancelled, web, "easyecom"), OnlineOrderStatus::unicommerceRejected);
    EXPECT_EQ(onlineOrderStatusForAction(OrderAction::cancelled, web, "ESTORE"), OnlineOrderStatus::ztCancelled);
    EXPECT_EQ(onlineOrderStatusForAction(OrderAction::printKOT, web, ""), std::nullopt);
    EXPECT_EQ(onlineOrderStatusByAcceptance(true, agg, ""), OnlineOrderStatus::urbanPiperAccepted);
    EXPECT_EQ(onlineOrderStatusByAcceptance(false, agg, ""), OnlineOrderStatus::urbanPiperRejected);
    EXPECT_EQ(onlineOrderStatusByAcceptance(false, web, "UNICOMMERCE"), OnlineOrderStatus::unicommerceRejected);
    EXPECT_EQ(statusText(OnlineOrderStatus::urbanPiperAccepted), "Acknowledged");
    EXPECT_EQ(onlineOrderActionAccepts(OrderAction::delivered), true);
    EXPECT_EQ(onlineOrderActionAccepts(OrderAction::cancelled), false);
    // There are three answers, not two: refresh neither accepts nor turns down the order, so
    // nullopt must not be read as a refusal.
    EXPECT_EQ(onlineOrderActionAccepts(OrderAction::refresh), std::nullopt);

    EXPECT_TRUE(onlineStatusAnswerIsError("error"));
    EXPECT_TRUE(onlineStatusAnswerIsError(" ERROR "));
    EXPECT_FALSE(onlineStatusAnswerIsError("SUCCESS"));
    EXPECT_FALSE(onlineStatusAnswerIsError(""));
}

TEST(OnlineOrderStatusRules, TrackerEntriesCarryAReasonOnlyForWhatWasRejected) {
    OnlineOrderItemUi whole;
    whole.piSubId = 1;
    whole.productId = 101;
    whole.sku = 5001;
    whole.quantityOrdered = 3;
    whole.quantityAccepted = 3;
    // Copies keep what is not reset: part differs from whole in its id and in the split 2 + 1 = 3,
    // and reasoned differs from part in id and reason.
    OnlineOrderItemUi part = whole;
    part.piSubId = 2;
    part.quantityAccepted = 2;
    part.quantityRejected = 1;
    OnlineOrderItemUi reasoned = part;
    reasoned.piSubId = 3;
    reasoned.rejectionReason = QStringLiteral("Out of stock");
    // Compared as dumped text, so key order, the sku as a string and quantities as doubles are
    // part of the check. The rejected quantity decides on rejectReason: at 0.0 the key is absent,
    // at 1.0 it is present even with an empty reason.
    EXPECT_EQ(onlineItemTrackerEntries({whole, part, reasoned}).dump(),
              R"([{"PISubID":1,"productID":101,"sku":"5001","quantityOrdered":3.0,"quantityAccepted":3.0,)"
              R"("quantityRejected":0.0},{"PISubID":2,"productID":101,"sku":"5001","quantityOrdered":3.0,)"
              R"("quantityAccepted":2.0,"quantityRejected":1.0,"rejectReason":""},{"PISubID":3,"productID":101,)"
              R"("sku":"5001","quantityOrdered":3.0,"quantityAccepted":2.0,"quantityRejected":1.0,)"
              R"("rejectReason":"Out of stock"}])");
}
