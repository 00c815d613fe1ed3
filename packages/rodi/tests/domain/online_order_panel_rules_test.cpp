/*
 * Checks the rules behind the online order panel and the order view: the status filter and the
 * request made from it, the narrowing and summing up of rows, and the amounts shown for one order.
 * Rows stay in one list, and the rules pass around indexes into it: filterOnlineOrderRows returns
 * them and summarizeOnlineOrders takes them. The amount tests build lines with viewLine and
 * compare an order with nothing accepted, which keeps its own totals, with a partly accepted one,
 * which is worked out from its lines.
 */
#include <gtest/gtest.h>

#include "rodi/domain/enums/online_order_enums.h"
#include "rodi/domain/orders/online_order_view_rules.h"
#include "rodi/domain/orders/online_orders_cubit.h"

using namespace rodi;

namespace {

OnlineOrderRow panelRow(const char* id, const char* status, double amount = 10, const char* platform = "swiggy",
                        const char* external = "", const char* aggregator = "") {
    OnlineOrderRow row;
    row.id = QString::fromLatin1(id);
    row.status = QString::fromLatin1(status);
    row.amount = amount;
    row.platform = QString::fromLatin1(platform);
    row.data.externalOrderID = QString::fromLatin1(external);
    row.data.aggregatorOrderID = QString::fromLatin1(aggregator);
    return row;
}

// The indexes are valid only for the list they were made from, so the same rows must be passed
// here as to the filter.
QStringList panelIds(const OnlineOrderRows& rows, const std::vector<int>& shown) {
    QStringList ids;
    for (int i : shown) ids << rows[static_cast<size_t>(i)].id;
    return ids;
}

// Sales, taxable value and product value are the same, so the line holds no tax. Charge names and
// values are comma lists matched by position, and a test may make them unequal in length.
OnlineOrderItemUi viewLine(qint64 ordered, qint64 accepted, double itemSales, const char* names = "",
                           const char* values = "") {
    OnlineOrderItemUi line;
    line.productName = QStringLiteral("Mug");
    line.quantityOrdered = ordered;
    line.quantityAccepted = accepted;
    line.productBasePrice = 50;
    line.productValue = itemSales;
    line.itemSales = itemSales;
    line.taxableValue = itemSales;
    line.additionalChargeNames = QString::fromLatin1(names);
    line.additionalChargeValues = QString::fromLatin1(values);
    return line;
}

}  // namespace

TEST(OnlineOrderFilterRules, StatusListsSelectionAndTheRequestsStatus) {
    OnlineOrderFilterCubit filter;
    EXPECT_EQ(filter.state().selectedStatus, "all");
    EXPECT_EQ(filter.state().statusFilters, OnlineOrderFilterState::aggregatorStatusFilters());
    // "all" is sent as an empty status, meaning no restriction.
    EXPECT_EQ(filter.state().getSelectedStatus(true), "");

    // The state keeps "accepted" for both sources; only the text for the request changes, as the
    // aggregator calls it "acknowledged".
    filter.selectStatus("accepted");
    EXPECT_EQ(filter.state().getSelectedStatus(true), "acknowledged");
    EXPECT_EQ(filter.state().getSelectedStatus(false), "accepted");

    // The aggregator's "food ready" is no web-store filter: back to "all".
    filter.selectStatus("food ready");
    // Switching the source replaces the list and drops a selection that is not in the new one.
    // Left in place, it would filter by a status the panel no longer offers.
    filter.updateStatusFilters(false);
    EXPECT_EQ(filter.state().selectedStatus, "all");
    EXPECT_EQ(filter.state().statusFilters.join(','),
              "all,placed,accepted,invoiced,dispatched,delivered,rejected,cancelled");
    filter.updateStatusFilters(true);
    // "rejected" is in both lists, so this selection survives the switch.
    filter.selectStatus("rejected");
    filter.updateStatusFilters(false);
    EXPECT_EQ(filter.state().selectedStatus, "rejected");
    EXPECT_EQ(filter.state().getSelectedStatus(false), "rejected");

    // The late time of day must not matter: only the dates are sent, and 4 March plus 7 days is 11
    // March.
    const QDateTime from(QDate(2026, 3, 4), QTime(23, 59));
    const OnlineOrdersRequestArgs args =
        onlineOrdersRequestArgs(from, from.addDays(7), OnlineOrderType::urbanPiper, OnlineOrderFilterState{});
    EXPECT_EQ(args.fromDate, "2026-03-04");
    EXPECT_EQ(args.toDate, "2026-03-11");
    EXPECT_EQ(args.piType, "ONLINE_ORDER");
    EXPECT_EQ(args.status, "");
    EXPECT_EQ(onlineOrderPiType(OnlineOrderType::zt), "ZT_ONLINE_ORDER");
}

TEST(OnlineOrderFilterRules, StatusKeysAreFoundTrimmedInUpperCaseOnly) {
    EXPECT_EQ(onlineOrderStatusKeyFromString(" placed "), OnlineOrderStatusKey::placed);
    EXPECT_EQ(onlineOrderStatusKeyFromString("pist_pending"), OnlineOrderStatusKey::pistPending);
    // Empty or unknown text gives no key at all instead of a default one.
    EXPECT_EQ(onlineOrderStatusKeyFromString(""), std::nullopt);
    EXPECT_EQ(onlineOrderStatusKeyFromString("ACKNOWLEDGED"), std::nullopt);
}

TEST(OnlineOrderPanelRules, PlatformAndSearchNarrowTheRowsInTheirOrder) {
    // The first platform has blanks around it and still has to match "Swiggy". The third row has
    // no aggregator id, so a search must cope with the empty field.
    const OnlineOrderRows rows = {panelRow("OPI-1", "PLACED", 10, " Swiggy ", "SWG-5501", "AGG-77"),
                                  panelRow("OPI-2", "PLACED", 10, "zomato", "ZMT-1", "AGG-78"),
                                  panelRow("PI-9", "PLACED", 10, "estore", "web-42", "")};
    // The search is trimmed, ignores case and looks for a part of any of the three ids: "opi"
    // finds OPI-1 and OPI-2 but not PI-9. Platform and search must both match, so Zomato with
    // "opi-1" finds nothing. For the web store a platform left over from before is ignored and
    // must not empty the list.
    struct Case {
        const char* name;
        OnlineOrderType source;
        std::optional<QString> platform;
        const char* search;
        QStringList ids;
    } cases[] = {
        {"spaces only: every row", OnlineOrderType::urbanPiper, std::nullopt, "   ", {"OPI-1", "OPI-2", "PI-9"}},
        {"proforma id, any case", OnlineOrderType::urbanPiper, std::nullopt, "opi", {"OPI-1", "OPI-2"}},
        {"external id part", OnlineOrderType::urbanPiper, std::nullopt, " WEB-4 ", {"PI-9"}},
        {"aggregator id", OnlineOrderType::urbanPiper, std::nullopt, "agg-78", {"OPI-2"}},
        {"platform", OnlineOrderType::urbanPiper, QStringLiteral("Swiggy"), "", {"OPI-1"}},
        {"platform and search", OnlineOrderType::urbanPiper, QStringLiteral("Zomato"), "opi-1", {}},
        {"the web store has no platform", OnlineOrderType::zt, QStringLiteral("Swiggy"), "", {"OPI-1", "OPI-2", "PI-9"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(panelIds(rows, filterOnlineOrderRows(rows, c.source, c.platform, c.search)), c.ids) << c.name;
    }
}

TEST(OnlineOrderPanelRules, TheSummaryCountsStatusesAsReceivedLargestFirst) {
    // Statuses are trimmed but keep their case, so " ACKNOWLEDGED " joins "ACKNOWLEDGED" while
    // "Placed" and "PLACED" stay apart. The blank status gets no entry, yet its row counts in the
    // number of orders and in the total: 100.5 + 20 + 30 + 1 + 2 + 3 = 156.5.
    const OnlineOrderRows rows = {panelRow("1", "Placed", 100.5), panelRow("2", "PLACED", 20),
                                  panelRow("3", "ACKNOWLEDGED", 30),  panelRow("4", " ACKNOWLEDGED ", 1),
                                  panelRow("5", "PIST_PENDING", 2),   panelRow("6", "  ", 3)};
    const OnlineOrdersSummary summary = summarizeOnlineOrders(rows, {0, 1, 2, 3, 4, 5});
    EXPECT_EQ(summary.orders, 6);
    EXPECT_DOUBLE_EQ(summary.grossTotal, 156.5);
    ASSERT_EQ(summary.statuses.size(), 4u);
    EXPECT_EQ(summary.statuses[0].status, "ACKNOWLEDGED");
    EXPECT_EQ(summary.statuses[0].count, 2);
    EXPECT_EQ(summary.statuses[1].status, "Placed") << "equal counts keep their first-seen order";
    EXPECT_EQ(summary.statuses[2].status, "PLACED");
    EXPECT_EQ(summary.statuses[3].status, "PIST_PENDING");

    // An empty panel gives zeros and no statuses.
    const OnlineOrdersSummary none = summarizeOnlineOrders({}, {});
    EXPECT_EQ(none.orders, 0);
    EXPECT_EQ(none.grossTotal, 0);
    EXPECT_TRUE(none.statuses.empty());

    // Blanks and underscores both separate words, and several in a row count as one, so no empty
    // word appears.
    EXPECT_EQ(onlineStatusTitleCase("FOOD READY"), "Food Ready");
    EXPECT_EQ(onlineStatusTitleCase("PIST_PENDING"), "Pist Pending");
    EXPECT_EQ(onlineStatusTitleCase("  a__b  c "), "A B C");
    EXPECT_EQ(onlineStatusPillLabel("food ready"), "Food Ready");
    // Colours are ARGB and ignore case, so "Placed" and "PLACED" look alike although the summary
    // counts them separately. "PIST_PENDING" shares their colour.
    EXPECT_EQ(onlineStatusColour("Placed"), 0xFFFFC107u);
    EXPECT_EQ(onlineStatusColour("PLACED"), 0xFFFFC107u);
    EXPECT_EQ(onlineStatusColour("PIST_PENDING"), 0xFFFFC107u);
    EXPECT_EQ(onlineStatusColour("ACKNOWLEDGED"), 0xFFD1D5DBu);
    EXPECT_EQ(onlineStatusColour("delivered"), 0xFF07C545u);
    EXPECT_EQ(onlineStatusColour("expired"), 0xFFF87171u);
    EXPECT_EQ(onlineStatusColour("DISPATCHED"), 0xFF7DD3FCu);
}

TEST(OnlineOrderViewRules, NothingAcceptedShowsTheOrdersOwnTotals) {
    // The order's figures differ from the sums of its lines on purpose: the lines come to 150
    // while the gross bill is 420, so it shows which source each amount uses. Total, tax, charge
    // and rounding come from the order, subtotal and discount from the lines.
    OnlineOrderUiModel order;
    order.integrationChannel = QStringLiteral("URBANPIPER");
    order.grossBill = 420;
    order.taxes = 17.75;
    order.totalCharge = 46;
    order.rounding = 1.25;
    order.items = {viewLine(2, 0, 100), viewLine(1, 0, 50)};
    order.items[0].discountTotalValue = 10;
    // With nothing accepted the ordered quantity is the billed one, and the order does not count
    // as partly accepted.
    EXPECT_EQ(onlineBilledQuantity(order.items[0]), 2);
    EXPECT_FALSE(isOnlineOrderPartlyAccepted(order));
    const zt_core::AmountDetail shown = onlineOrderViewAmounts(order);
    EXPECT_DOUBLE_EQ(shown.total(), 420);
    EXPECT_DOUBLE_EQ(shown.subtotal(), 150);
    EXPECT_DOUBLE_EQ(shown.totalTax(), 17.75);
    EXPECT_DOUBLE_EQ(shown.totalDiscount(), 10);
    EXPECT_DOUBLE_EQ(shown.totalCharge(), 46);
    EXPECT_DOUBLE_EQ(shown.rounding(), 1.25);
}

TEST(OnlineOrderViewRules, APartAcceptanceIsWorkedOutFromTheLinesWithTheMarketplaceChargesScaled) {
    OnlineOrderUiModel order;
    order.integrationChannel = QStringLiteral(" unicommerce ");
    order.grossBill = 265;
    // The first line accepts 2 of 4 and names two charges but gives one value, so only "Shipping"
    // can be matched. The second is accepted in full and makes sure that its amounts are not
    // scaled along.
    order.items = {viewLine(4, 2, 200, "Shipping, Gift wrap", "10"), viewLine(1, 1, 140, "A,B", "5")};
    EXPECT_EQ(onlineBilledQuantity(order.items[0]), 2);
    EXPECT_TRUE(isOnlineOrderPartlyAccepted(order));
    const auto charges = onlineOrderProductCharges(order.items);
    ASSERT_EQ(charges.size(), 2u);
    EXPECT_EQ(charges[0].name, "Shipping");
    // The charge follows the accepted share: 10 × 2 / 4 = 5.
    EXPECT_DOUBLE_EQ(charges[0].value, 5) << "10 for 4 ordered, 2 accepted";
    EXPECT_EQ(charges[1].name, "A") << "names A,B with one value: only A";
    EXPECT_DOUBLE_EQ(charges[1].value, 5);

    const zt_core::AmountDetail shown = onlineOrderViewAmounts(order);
    // 200 × 2 / 4 = 100 for the first line, and the second adds its full 140.
    EXPECT_DOUBLE_EQ(shown.subtotal(), 100 + 140) << "the mugs' sales halved with the accepted share";
    EXPECT_EQ(shown.charges().size(), 2u);

    // A charge value that is no number, and a line ordered 0.
    EXPECT_TRUE(onlineOrderProductCharges({viewLine(2, 2, 10, "X", "abc")}).empty());
    // With 0 ordered there is no share to work out, so the value of 4 stays as it is instead of
    // being divided by zero. A value that is no number, in contrast, drops the charge altogether.
    EXPECT_DOUBLE_EQ(onlineOrderProductCharges({viewLine(0, 0, 10, "X", "4")})[0].value, 4);
}
