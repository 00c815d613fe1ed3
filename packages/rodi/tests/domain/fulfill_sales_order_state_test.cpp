// What one fulfilment of a sales order hands over, without widgets or a
// back office: the lines' opening quantities, the clamps, whole bundles, the
// groups, and the request a state makes. Posting is tested against the
// simulator (tests/ui/fulfill_sales_order_test.cpp).

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "rodi/domain/sales_documents/sales_order/fulfill_sales_order_cubit.h"
#include "zt_core/models/sales_order/sales_order_item.h"

using namespace rodi;
using zt_core::Json;

namespace {

// Lines go through fromJson, so the tests start from the same fields that a reply would fill. The
// product id is 100 + subId, which keeps it from being mistaken for the line number.
zt_core::SalesOrderItem fulfilLine(int subId, double ordered, double fulfilled, Json extra = Json::object()) {
    Json line = {{"orderSubID", subId},       {"productID", 100 + subId},         {"productName", "Line"},
                 {"quantityOrdered", ordered}, {"fulfilledQuantity", fulfilled}, {"productActualPrice", 10}};
    // Keys in extra replace those set above, so a caller can add bundle fields or override any
    // default.
    line.update(extra);
    return zt_core::SalesOrderItem::fromJson(line);
}

// The bundle id and sub id together name one instance of a bundle. The ordered quantity is the
// total over all bundles, so 6 ordered in 3 bundles means 2 in each.
zt_core::SalesOrderItem fulfilBundleLine(int subId, double ordered, double fulfilled, int bundleId, int bundleSubId,
                                   double bundles, const char* name = "Combo") {
    return fulfilLine(subId, ordered, fulfilled,
                     {{"bundleID", bundleId}, {"bundleSubID", bundleSubId}, {"bundleAppliedQuantity", bundles},
                      {"bundleName", name}});
}

// The store and order number are the ones expected again in the request text further down.
zt_core::SalesOrderSummary fulfilSummary() {
    return zt_core::SalesOrderSummary::fromJson({{"salesOrderID", "SO-7"}, {"storeID", 11}});
}

// A state holder that never posts: every edit is synchronous.
std::unique_ptr<FulfillSalesOrderCubit> fulfilHolderOf(std::vector<zt_core::SalesOrderItem> items,
                                                 std::optional<std::vector<FulfillPlanLineContext>> plan = std::nullopt,
                                                 std::optional<QString> planId = std::nullopt) {
    // The services are left empty, which works only as long as a test does not submit.
    return std::make_unique<FulfillSalesOrderCubit>(FulfillSalesOrderCubit::Services{}, fulfilSummary(), items,
                                                    std::move(planId), plan);
}

// The quantities come in the order of the lines, so one comparison checks a whole bundle at once.
std::vector<double> fulfilQuantitiesOf(const FulfillSalesOrderState& state) {
    std::vector<double> out;
    for (const auto& line : state.lines) out.push_back(line.quantity);
    return out;
}

}  // namespace

// The opening quantity is what the order line has left, 10 - 4 = 6, and that stays the upper limit
// for later edits. The lower limit is 0. Setting, raising and lowering all keep to this range
// instead of rejecting the value.
TEST(FulfillSalesOrderStateTest, ALineOpensWithAllItCanStillTakeAndIsClamped) {
    auto holder = fulfilHolderOf({fulfilLine(1, 10, 4)});
    EXPECT_EQ(holder->state().lines[0].quantity, 6);
    EXPECT_EQ(holder->state().status, FulfillSubmitStatus::editing);
    holder->increment(0);
    EXPECT_EQ(holder->state().lines[0].quantity, 6) << "no more than the 6 left";
    holder->setQuantity(0, -3);
    EXPECT_EQ(holder->state().lines[0].quantity, 0);
    // A state with nothing chosen cannot be submitted, even though its line is still there.
    EXPECT_FALSE(holder->state().canSubmit());
    holder->decrement(0);
    EXPECT_EQ(holder->state().lines[0].quantity, 0);
    holder->setQuantity(0, 2.5);
    EXPECT_EQ(holder->state().lines[0].quantity, 2.5);
    holder->setQuantity(0, 1.23456);
    EXPECT_EQ(holder->state().lines[0].quantity, 1.235) << "chosen quantities keep 3 decimals";
    // A step adds 1 to the current value and does not jump to a whole number: 1.235 becomes 2.235.
    holder->increment(0);
    EXPECT_DOUBLE_EQ(holder->state().lines[0].quantity, 2.235);
    // Positions outside the lines change nothing.
    for (int index : {-1, 1, 5}) {
        // With one line, -1 lies before the start, 1 just past the end and 5 far past it. All
        // three edits have to ignore such positions, since a screen may still hold the index of a
        // line that was removed.
        holder->setQuantity(index, 1);
        holder->increment(index);
        holder->removeLine(index);
    }
    ASSERT_EQ(holder->state().lines.size(), 1u);
    EXPECT_DOUBLE_EQ(holder->state().lines[0].quantity, 2.235);
}

// A line opens with the smaller of what the plan and the order line have left, while the remaining
// quantity reports the plan's side alone. Planned 5 with 2 done leaves 3, but an order line at 9
// of 10 has room for 1, so it opens with 1 and still shows 3 remaining.
TEST(FulfillSalesOrderStateTest, APlannedDeliveryTakesNoMoreThanTheOrderLineHasLeft) {
    struct Case {
        const char* why;
        double ordered, fulfilled;
        std::optional<FulfillPlanLineContext> plan;
        double opens;
        double remaining;
    };
    for (const Case& c : std::vector<Case>{
             {"planned 5, 2 fulfilled against the plan, but the line has 1 left", 10, 9, FulfillPlanLineContext{5, 2}, 1, 3},
             {"the plan's figures where the line has room", 10, 2, FulfillPlanLineContext{5, 2}, 3, 3},
             {"a plan line without figures falls back to the order line", 10, 4, FulfillPlanLineContext{}, 6, 6},
             {"no plan line", 8, 8, std::nullopt, 0, 0},
             {"fulfilled past the plan: nothing remains, never below 0", 10, 0, FulfillPlanLineContext{2, 3}, 0, 0},
         }) {
        std::optional<std::vector<FulfillPlanLineContext>> plans;
        // A case without a plan line passes no list at all, which differs from a list whose entry
        // has no figures. Both fall back to the order line.
        if (c.plan) plans = std::vector<FulfillPlanLineContext>{*c.plan};
        auto holder = fulfilHolderOf({fulfilLine(1, c.ordered, c.fulfilled)}, plans, QStringLiteral("SO-7-DP-1"));
        const FulfillLineUi& line = holder->state().lines[0];
        EXPECT_EQ(line.quantity, c.opens) << c.why;
        EXPECT_EQ(line.remainingQuantity(), c.remaining) << c.why;
        // A line counts as fully fulfilled exactly when it opens with 0, whether the plan or the
        // order line is the one that is used up.
        EXPECT_EQ(line.isFullyFulfilled(), c.opens == 0) << c.why;
    }
    // A plan list shorter than the lines: the later lines have none.
    auto holder = fulfilHolderOf({fulfilLine(1, 10, 0), fulfilLine(2, 4, 1)}, std::vector<FulfillPlanLineContext>{{2, 0}});
    // The first line is held to the 2 planned out of 10 ordered. The second has no plan entry and
    // opens with its own 4 - 1 = 3.
    EXPECT_EQ(fulfilQuantitiesOf(holder->state()), (std::vector<double>{2, 3}));
    EXPECT_FALSE(holder->state().lines[1].planLine.has_value());
}

// A bundle edit sets a number of bundles, and each line gets that number times its share per
// bundle, limited to what the line has left. This keeps the parts of a bundle in proportion,
// except where a partly fulfilled line runs out first.
TEST(FulfillSalesOrderStateTest, BundlesMoveInWholeBundlesAndNoLineGoesPastWhatItHasLeft) {
    // Two products, 2 and 1 in each of 3 bundles, nothing fulfilled.
    auto holder = fulfilHolderOf({fulfilBundleLine(1, 6, 0, 9, 1, 3), fulfilBundleLine(2, 3, 0, 9, 1, 3)});
    auto groups = holder->state().groups();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_TRUE(groups[0].isBundle);
    EXPECT_EQ(groups[0].maxBundles(), 3);
    EXPECT_EQ(groups[0].orderedBundles(), 3);
    EXPECT_EQ(groups[0].fulfilledBundles(), 0);
    holder->setBundleQuantity(groups[0], 5);
    EXPECT_EQ(fulfilQuantitiesOf(holder->state()), (std::vector<double>{6, 3})) << "5 bundles clamp to 3";
    // The group is read from the state again before each step. It is a snapshot, and stepping from
    // an older one would start from an outdated number of bundles.
    holder->decrementBundle(holder->state().groups()[0]);
    EXPECT_EQ(fulfilQuantitiesOf(holder->state()), (std::vector<double>{4, 2}));
    EXPECT_EQ(holder->state().groups()[0].bundleQuantity(), 2);
    // Below zero the number of bundles becomes 0, and with it each line of the bundle.
    holder->setBundleQuantity(holder->state().groups()[0], -1);
    EXPECT_EQ(fulfilQuantitiesOf(holder->state()), (std::vector<double>{0, 0}));
    // From 0 to 1 bundle: 2 of the first product and 1 of the second.
    holder->incrementBundle(holder->state().groups()[0]);
    EXPECT_EQ(fulfilQuantitiesOf(holder->state()), (std::vector<double>{2, 1}));

    // 2.5 bundles left (5.5 of 6 and 2.5 of 3 units): shown as 3 and the
    // stepper goes to 3, but each line gets no more than it has left.
    auto half = fulfilHolderOf({fulfilBundleLine(1, 6, 0.5, 9, 1, 3), fulfilBundleLine(2, 3, 0.5, 9, 1, 3)});
    // The first line has 5.5 / 2 = 2.75 bundles left and the second 2.5 / 1 = 2.5. The smaller one
    // counts for the bundle, as it cannot be completed beyond its scarcest part.
    const FulfillGroupUi bundle = half->state().groups()[0];
    EXPECT_EQ(bundle.maxBundles(), 3) << "2.5 bundles round to 3";
    EXPECT_EQ(bundle.remainingBundles(), 3) << "0.25 of a bundle fulfilled rounds to none";
    // Three bundles would need 6 and 3 units. The limit per line is what keeps the rounded number
    // from ordering more than is open.
    half->setBundleQuantity(bundle, 3);
    EXPECT_EQ(fulfilQuantitiesOf(half->state()), (std::vector<double>{5.5, 2.5})) << "capped at each line's own remainder";
    const zt_core::FulfillSalesOrderRequest request = fulfilmentRequestOf(half->state(), std::nullopt);
    ASSERT_EQ(request.productsList.size(), 2u);
    EXPECT_EQ(request.productsList[0].quantity, 5.5);
    EXPECT_EQ(request.productsList[1].quantity, 2.5);

    // Removing the bundle takes all its lines and keeps the others in order.
    auto mixed = fulfilHolderOf({fulfilLine(1, 2, 0), fulfilBundleLine(2, 6, 0, 9, 1, 3), fulfilLine(3, 1, 0), fulfilBundleLine(4, 3, 0, 9, 1, 3)});
    mixed->removeBundleGroup(mixed->state().groups()[1]);
    ASSERT_EQ(mixed->state().lines.size(), 2u);
    EXPECT_EQ(mixed->state().lines[0].item.orderSubID, 1);
    EXPECT_EQ(mixed->state().lines[1].item.orderSubID, 3);
}

// A group takes the place of its first line, and later lines of the same bundle instance join it
// there. The key is the bundle id with the instance, not the name, so two bundles of the same kind
// stay apart.
TEST(FulfillSalesOrderStateTest, LinesAreGroupedByBundleIdAndInstanceInTheOrderOfTheirFirstLine) {
    struct Case {
        const char* why;
        std::vector<zt_core::SalesOrderItem> lines;
        std::vector<std::vector<int>> indexes;
        std::vector<bool> bundles;
    };
    for (const Case& c : std::vector<Case>{
             {"bundle id 0 stands alone, whatever name it shares",
              {fulfilLine(1, 1, 0, {{"bundleName", "Combo"}}), fulfilLine(2, 1, 0, {{"bundleName", "Combo"}})},
              {{0}, {1}},
              {false, false}},
             {"one bundle id, two instances: two groups",
              {fulfilBundleLine(1, 2, 0, 9, 1, 1), fulfilBundleLine(2, 2, 0, 9, 2, 1), fulfilBundleLine(3, 1, 0, 9, 1, 1)},
              {{0, 2}, {1}},
              {true, true}},
             {"a plain line between a bundle's lines keeps its place after the bundle's first",
              {fulfilBundleLine(1, 2, 0, 4, 1, 1), fulfilLine(2, 1, 0), fulfilBundleLine(3, 2, 0, 4, 1, 1)},
              {{0, 2}, {1}},
              {true, false}},
         }) {
        std::vector<FulfillLineUi> lines;
        for (const auto& item : c.lines) lines.push_back(FulfillLineUi{item, 1, std::nullopt, 0});
        // Grouping works on the plain list of lines, so it can be checked without a state holder.
        const auto groups = FulfillGroupUi::group(lines);
        ASSERT_EQ(groups.size(), c.indexes.size()) << c.why;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            // The indexes point into the full list of lines, which is how a bundle edit finds its
            // lines again: {0, 2} skips the plain line between them.
            EXPECT_EQ(groups[g].indexes, c.indexes[g]) << c.why;
            EXPECT_EQ(groups[g].isBundle, c.bundles[g]) << c.why;
            EXPECT_EQ(groups[g].lines.size(), groups[g].indexes.size()) << c.why;
        }
    }
    // 6 ordered in 3 bundles gives 2 for each. With 0 bundles the result is 0, which avoids a
    // division by zero.
    EXPECT_EQ(FulfillGroupUi::perBundleOf(fulfilBundleLine(1, 6, 0, 9, 1, 3)), 2);
    EXPECT_EQ(FulfillGroupUi::perBundleOf(fulfilBundleLine(1, 6, 0, 9, 1, 0)), 0) << "no bundles ordered";
    EXPECT_EQ(FulfillGroupUi::perBundleOf(fulfilLine(1, 0, 0)), 0);
}

// The request leaves out lines with quantity 0 and names the others by their line number. A line
// without a number gets its place in the opening list, counted from 1, and keeps it however the
// list shrinks later.
TEST(FulfillSalesOrderStateTest, TheRequestCarriesChosenLinesByTheirNumberAsGiven) {
    // The third line has no number of its own: it goes as 3, also after the
    // first was removed.
    auto holder = fulfilHolderOf({fulfilLine(5, 2, 0), fulfilLine(6, 3, 0), fulfilLine(0, 4, 0)});
    holder->setRemarks(QStringLiteral("  Gate 2 \n"));
    holder->setQuantity(1, 0);
    zt_core::FulfillSalesOrderRequest request = fulfilmentRequestOf(holder->state(), std::nullopt);
    // The whole text is compared, which also fixes the order of the keys, the null for a missing
    // plan and the remarks without their outer blanks.
    EXPECT_EQ(request.toJson().dump(),
              R"({"storeID":11,"salesOrderID":"SO-7","deliveryPlanID":null,"remarks":"Gate 2","productsList":[{"orderSubID":5,"quantity":2.0},{"orderSubID":3,"quantity":4.0}]})");
    // Two lines are left, number 6 with nothing chosen and the unnumbered one in second place.
    // Counting its place again would send it as 2 and book the delivery on another line.
    holder->removeLine(0);
    request = fulfilmentRequestOf(holder->state(), QStringLiteral("SO-7-DP-2"));
    EXPECT_EQ(request.deliveryPlanID, std::optional<QString>(QStringLiteral("SO-7-DP-2")));
    ASSERT_EQ(request.productsList.size(), 1u);
    EXPECT_EQ(request.productsList[0].orderSubID, 3) << "its number as given, not its place now";

    // Quantities go with at most 4 decimals and never above what was chosen.
    auto thirds = fulfilHolderOf({fulfilLine(1, 2.0 / 3.0, 0)});
    // 2/3 is cut to 0.6666; rounding would give 0.6667, more than the line has left. It also shows
    // that the opening quantity is not rounded to 3 decimals as a chosen one is.
    EXPECT_EQ(fulfilmentRequestOf(thirds->state(), std::nullopt).productsList[0].quantity, 0.6666);
    thirds->setQuantity(0, 0.3);
    EXPECT_EQ(fulfilmentRequestOf(thirds->state(), std::nullopt).productsList[0].quantity, 0.3);
}

// Copying a state keeps the lines, remarks and status that are not given, but drops the message.
// An old error text therefore disappears with the next edit without each edit having to clear it.
TEST(FulfillSalesOrderStateTest, EditsClearTheMessageAndEveryLineRemovedLeavesNothingToSubmit) {
    auto holder = fulfilHolderOf({fulfilLine(1, 2, 0), fulfilLine(2, 1, 0)});
    int emitted = 0;
    // Counts the notifications to the screen. It is connected before the first edit so that none
    // is missed.
    QObject::connect(holder.get(), &zt_core::StateNotifier::stateChanged, [&] { ++emitted; });
    holder->setRemarks(QStringLiteral("Back door"));
    EXPECT_EQ(holder->state().remarks, QStringLiteral("Back door"));
    EXPECT_FALSE(holder->state().message.has_value());
    // The copy is a state of its own: the holder keeps its lines and status, so the checks on it
    // further down still see 2 + 1 = 3.
    const FulfillSalesOrderState failed = holder->state().copyWith(
        {.message = QStringLiteral("Refused"), .status = FulfillSubmitStatus::failure});
    EXPECT_EQ(failed.remarks, QStringLiteral("Back door")) << "copyWith keeps what it is not given";
    EXPECT_EQ(failed.lines.size(), 2u);
    EXPECT_FALSE(failed.copyWith({}).message.has_value()) << "a message is cleared when not given";
    EXPECT_EQ(failed.copyWith({}).status, FulfillSubmitStatus::failure);
    EXPECT_EQ(holder->state().totalQuantity(), 3);
    EXPECT_TRUE(holder->state().canSubmit());
    // Index 0 twice, because the second line moves up once the first is gone.
    holder->removeLine(0);
    holder->removeLine(0);
    EXPECT_TRUE(holder->state().lines.empty());
    EXPECT_TRUE(holder->state().groups().empty());
    EXPECT_EQ(holder->state().totalQuantity(), 0);
    EXPECT_FALSE(holder->state().canSubmit());
    EXPECT_EQ(holder->state().remarks, QStringLiteral("Back door")) << "the remarks stay";
    // One for the remarks and one for each removed line. Copying a state and reading from it
    // notify nobody.
    EXPECT_EQ(emitted, 3);
}
