// What one return of a sales order takes back, without widgets or a back
// office: each source's returnable units, the clamps, whole bundles, the
// issues and the request a state makes. Posting is tested against the
// simulator (tests/ui/return_sales_order_test.cpp).

#include <map>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "rodi/domain/sales_documents/sales_order/return_sales_order_cubit.h"
#include "zt_core/models/sales_order/sales_order_item.h"

using namespace rodi;
using zt_core::Json;
using zt_core::SalesOrderReturnType;

namespace {

// Builds a line through fromJson, so the tests parse the same JSON keys as the model does. Every
// line sells at 10, and the product id follows the sub id: sub id 3 gives product 103.
zt_core::SalesOrderItem returnLine(int subId, double ordered, double fulfilled, Json extra = Json::object()) {
    Json line = {{"orderSubID", subId},       {"productID", 100 + subId},         {"productName", "Line"},
                 {"quantityOrdered", ordered}, {"fulfilledQuantity", fulfilled}, {"productActualPrice", 10}};
    // Merged last, so a key in extra replaces the default of the same name; returnBundleLine
    // relies on this to swap "Line" for "Item 1".
    line.update(extra);
    return zt_core::SalesOrderItem::fromJson(line);
}

// Lines made here share bundleID 9 and bundleSubID 1, so those put in one source form one box.
// Units per box follow from ordered divided by bundles: 6 ordered over 3 bundles is 2 a box. Pass
// nullptr as name for a box whose name is JSON null.
zt_core::SalesOrderItem returnBundleLine(int subId, double ordered, double fulfilled, double bundles,
                                         Json name = "Gift Box") {
    return returnLine(subId, ordered, fulfilled,
                      {{"bundleID", 9}, {"bundleSubID", 1}, {"bundleAppliedQuantity", bundles}, {"bundleName", name},
                       {"productName", "Item " + std::to_string(subId)}});
}

// Fills in the ids that go with the return type. An invoiced source gets an order number but no
// fulfilment id, so a test of an invoiced fulfilment has to set that id itself.
ReturnSalesOrderSource sourceOf(std::vector<zt_core::SalesOrderItem> lines,
                                SalesOrderReturnType type = SalesOrderReturnType::unfulfilled,
                                std::map<qint64, double> caps = {}) {
    ReturnSalesOrderSource source;
    source.summary = zt_core::SalesOrderSummary::fromJson({{"salesOrderID", "SO-7"}, {"storeID", 11}});
    source.lines = std::move(lines);
    source.returnType = type;
    source.deliveryPlanCaps = std::move(caps);
    if (type == SalesOrderReturnType::fulfilled) source.fulfillmentId = QStringLiteral("F-1");
    if (type == SalesOrderReturnType::invoiced) source.orderNumber = QStringLiteral("INV-1");
    // Reads the member, not the parameter: caps was moved from above and no longer says whether a
    // plan was given.
    if (!source.deliveryPlanCaps.empty()) source.deliveryPlanId = QStringLiteral("SO-7-DP-1");
    return source;
}

// A state holder that never posts: every edit is synchronous.
std::unique_ptr<ReturnSalesOrderCubit> returnHolderOf(ReturnSalesOrderSource source) {
    return std::make_unique<ReturnSalesOrderCubit>(ReturnSalesOrderCubit::Services{}, std::move(source));
}

// Gives the chosen quantities in line order, so one comparison covers the whole selection and
// shows a line that moved, or failed to move, along with another.
std::vector<double> chosenOf(const ReturnSalesOrderState& state) {
    std::vector<double> out;
    for (const auto& line : state.lines) out.push_back(line.quantity);
    return out;
}

std::vector<QString> issueTexts(const ReturnSalesOrderState& state) {
    std::vector<QString> out;
    for (const auto& issue : state.issues()) out.push_back(issue.text());
    return out;
}

}  // namespace

TEST(ReturnSalesOrderStateTest, EachSourceOffersItsOwnUnitsAllChosen) {
    struct Case {
        const char* why;
        SalesOrderReturnType type;
        std::map<qint64, double> caps;
        bool fulfilment;
        std::vector<double> returnable;
    };
    // Line 3 ordered 5 with 1 handed over; line 4 ordered 4 with 4 handed over.
    for (const Case& c : std::vector<Case>{
             {"a planned delivery: its cap, and 0 for a line it does not carry", SalesOrderReturnType::unfulfilled,
              {{3, 2}}, false, {2, 0}},
             {"the pool: ordered less fulfilled", SalesOrderReturnType::unfulfilled, {}, false, {4, 0}},
             {"undelivered invoiced goods: the same", SalesOrderReturnType::invoiced, {}, false, {4, 0}},
             {"a fulfilment: its fulfilled units", SalesOrderReturnType::fulfilled, {}, true, {1, 4}},
             {"an invoiced fulfilment: the same", SalesOrderReturnType::invoiced, {}, true, {1, 4}},
         }) {
        ReturnSalesOrderSource source = sourceOf({returnLine(3, 5, 1), returnLine(4, 4, 4)}, c.type, c.caps);
        // Needed for the invoiced row, since sourceOf sets a fulfilment id for the fulfilled type
        // alone.
        if (c.fulfilment) source.fulfillmentId = QStringLiteral("F-1");
        auto holder = returnHolderOf(source);
        const ReturnSalesOrderState& state = holder->state();
        // Stops the test here on a wrong count, because the loop below indexes both lines.
        ASSERT_EQ(state.lines.size(), 2u) << c.why;
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(state.lines[i].returnableQuantity(), c.returnable[i]) << c.why;
            EXPECT_EQ(state.lines[i].quantity, c.returnable[i]) << c.why << ": all of it preselected";
            EXPECT_EQ(state.lines[i].isFullyReturned(), c.returnable[i] == 0) << c.why;
        }
        EXPECT_EQ(state.status, ReturnSubmitStatus::editing);
        EXPECT_FALSE(state.reason.has_value());
        EXPECT_TRUE(state.remarks.isEmpty());
        EXPECT_FALSE(state.message.has_value());
    }
    // A line with nothing left starts at 0 and cannot rise.
    auto holder = returnHolderOf(sourceOf({returnLine(4, 4, 4)}));
    holder->increment(0);
    holder->setQuantity(0, 3);
    EXPECT_EQ(holder->state().lines[0].quantity, 0);
    EXPECT_FALSE(holder->state().canSubmit()) << "nothing chosen, nothing to send";
}

TEST(ReturnSalesOrderStateTest, QuantitiesAreClampedAndKeepThreeDecimals) {
    auto holder = returnHolderOf(sourceOf({returnLine(1, 5, 0)}));
    struct Step {
        double set;
        double stored;
    };
    // Values are rounded to three decimals and held between 0 and the 5 left: 9 becomes 5, -1
    // becomes 0, and 0.0005 rounds up to 0.001 instead of vanishing. The last step leaves the line
    // at 1, which the stepper checks below start from.
    for (const Step& step : std::vector<Step>{{2.34567, 2.346}, {9, 5}, {-1, 0}, {0.0005, 0.001}, {1, 1}}) {
        holder->setQuantity(0, step.set);
        EXPECT_EQ(holder->state().lines[0].quantity, step.stored) << step.set;
        EXPECT_EQ(holder->state().status, ReturnSubmitStatus::editing);
    }
    holder->increment(0);
    EXPECT_EQ(holder->state().lines[0].quantity, 2);
    // Three steps down from 2 pass through 1 and 0; the third has to stay at 0 and not reach -1.
    holder->decrement(0);
    holder->decrement(0);
    holder->decrement(0);
    EXPECT_EQ(holder->state().lines[0].quantity, 0);
    holder->setQuantity(0, 3);
    holder->removeLine(0);
    EXPECT_EQ(holder->state().lines[0].quantity, 0) << "remove takes the line to 0, it stays listed";
    ASSERT_EQ(holder->state().lines.size(), 1u);
    // With one line, -1 and 1 lie just outside either end of the list. Edits at such an index must
    // be ignored, leaving the selection as it was.
    for (int index : {-1, 1}) {
        holder->setQuantity(index, 2);
        holder->increment(index);
    }
    EXPECT_EQ(chosenOf(holder->state()), (std::vector<double>{0}));

    // 1 kg ordered, 0.9 handed over: what is left is 0.1 only as nearly as a
    // double holds it (just below), and the 3-decimal form rounds it up. The top the
    // steppers reach is still what is left, so it can be sent.
    auto weighed = returnHolderOf(sourceOf({returnLine(1, 1, 0.9)}));
    const double left = weighed->state().lines[0].returnableQuantity();
    // The line opens at what is left, so it is stepped down to 0 first; the step up then asks for
    // 1 and has to be cut to what is left. Cutting to the rounded 0.1 would put the choice above
    // the limit.
    weighed->decrement(0);
    weighed->increment(0);
    EXPECT_LE(weighed->state().lines[0].quantity, left);
    // The message is evaluated only when the check fails, that is when there is at least one
    // issue, so front() has an element to read.
    EXPECT_TRUE(weighed->state().issues().empty()) << issueTexts(weighed->state()).front().toStdString();
    EXPECT_TRUE(weighed->state().canSubmit());
    weighed->setQuantity(0, 0.1);
    EXPECT_TRUE(weighed->state().canSubmit()) << "the figure shown as what is left can be typed";
}

TEST(ReturnSalesOrderStateTest, BundlesMoveAsWholeBundlesAndTheLargestCountCanBeSent) {
    // Gift Box: 2 of Item 1 and 1 of Item 2 in each of 3 boxes, none handed over.
    auto holder = returnHolderOf(sourceOf({returnBundleLine(1, 6, 0, 3), returnBundleLine(2, 3, 0, 3)}));
    std::vector<ReturnGroupUi> groups = holder->state().groups();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_TRUE(groups[0].isBundle);
    EXPECT_EQ(groups[0].maxBundles(), 3);
    EXPECT_EQ(groups[0].bundleQuantity(), 3);
    // Moves the selection off the opening {6, 3}. Without this step the next check would expect
    // the values already there and would pass even if setQuantity did nothing.
    holder->setBundleQuantity(groups[0], 1);
    holder->setQuantity(0, 5);
    EXPECT_EQ(chosenOf(holder->state()), (std::vector<double>{6, 3})) << "5 at 2 a box is 3 boxes, every line moves";
    holder->setQuantity(1, 1);
    EXPECT_EQ(chosenOf(holder->state()), (std::vector<double>{2, 1})) << "a second line moves the box too";
    // 1 of the 2 units in a box is 0.5 box, which rounds to 1 box, so the line goes back to 2 and
    // the selection does not change.
    holder->setQuantity(0, 1);
    EXPECT_EQ(chosenOf(holder->state()), (std::vector<double>{2, 1})) << "half a box rounds away from zero";
    holder->setBundleQuantity(holder->state().groups()[0], 7);
    EXPECT_EQ(chosenOf(holder->state()), (std::vector<double>{6, 3})) << "capped by maxBundles";
    // The group is read from the state again before each bundle step, so that the step starts from
    // the current count, here 3 down to 2.
    holder->decrementBundle(holder->state().groups()[0]);
    EXPECT_EQ(holder->state().groups()[0].bundleQuantity(), 2);
    holder->removeBundleGroup(holder->state().groups()[0]);
    EXPECT_EQ(chosenOf(holder->state()), (std::vector<double>{0, 0}));
    // A box taken to 0 is still listed as a group, so it can be stepped up again from there.
    holder->incrementBundle(holder->state().groups()[0]);
    EXPECT_EQ(chosenOf(holder->state()), (std::vector<double>{2, 1}));
    EXPECT_TRUE(holder->state().canSubmit());

    // 2.5 boxes left (0.5 of each box handed over): 3 boxes are offered, and
    // each line takes at most what it has left, so 3 can be sent.
    auto half = returnHolderOf(sourceOf({returnBundleLine(1, 6, 1, 3), returnBundleLine(2, 3, 0.5, 3)}));
    const ReturnGroupUi box = half->state().groups()[0];
    EXPECT_EQ(box.maxBundles(), 3) << "2.5 rounds to 3";
    EXPECT_EQ(box.reversedBundles(), 1) << "1 of 2 already used is half a box: 1";
    // Three boxes ask for 6 and 3 units, but 5 and 2.5 are left. Both lines then stand at 2.5
    // boxes (5 / 2 and 2.5 / 1), so the proportions agree and no issue is raised.
    half->setBundleQuantity(box, 3);
    EXPECT_EQ(chosenOf(half->state()), (std::vector<double>{5, 2.5}));
    EXPECT_TRUE(half->state().issues().empty());
    EXPECT_TRUE(half->state().canSubmit());

    // One Item 2 handed over alone: 3 boxes of Item 1 left, 2 of Item 2, so
    // 2 boxes at most, and all of both lines is what opens preselected.
    // Stepped down and up again, the largest count is that same selection
    // and can be sent, as it could before the steppers were touched.
    auto uneven = returnHolderOf(sourceOf({returnBundleLine(1, 6, 0, 3), returnBundleLine(2, 3, 1, 3)}));
    // The scarcest line sets the limit: 6 / 2 is 3 boxes of Item 1, 2 / 1 is 2 boxes of Item 2.
    EXPECT_EQ(uneven->state().groups()[0].maxBundles(), 2);
    EXPECT_TRUE(uneven->state().canSubmit()) << "as it opens";
    const std::vector<double> opened = chosenOf(uneven->state());
    uneven->decrementBundle(uneven->state().groups()[0]);
    // The largest count takes everything left on each line, {6, 2}, and not 2 boxes' worth, {4,
    // 2}. The two lines stand at 3 and 2 boxes, yet this can be sent: returning all that is left
    // is accepted although the proportions differ.
    uneven->incrementBundle(uneven->state().groups()[0]);
    EXPECT_EQ(chosenOf(uneven->state()), opened);
    EXPECT_TRUE(uneven->state().canSubmit()) << issueTexts(uneven->state()).front().toStdString();
    uneven->setBundleQuantity(uneven->state().groups()[0], 9);
    EXPECT_EQ(chosenOf(uneven->state()), opened) << "capped by maxBundles";

    // Groups: one box across other lines, a line of its own between.
    auto mixed = returnHolderOf(sourceOf({returnBundleLine(1, 2, 0, 1), returnLine(2, 1, 0), returnBundleLine(3, 1, 0, 1)}));
    groups = mixed->state().groups();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].indexes, (std::vector<int>{0, 2}));
    EXPECT_EQ(groups[1].indexes, (std::vector<int>{1}));
    EXPECT_FALSE(groups[1].isBundle);
}

TEST(ReturnSalesOrderStateTest, IssuesNameTheLineAndBlockTheReturn) {
    // Writes quantities straight into a copied state, past the clamps and whole-box rounding of
    // the holder, which would not let a choice such as {2, 0} for a box or -1 arise. It needs one
    // quantity for each line; the holder's own state is untouched.
    const auto withChosen = [](const ReturnSalesOrderState& state, std::vector<double> quantities) {
        std::vector<ReturnLineUi> lines = state.lines;
        for (std::size_t i = 0; i < lines.size(); ++i) lines[i].quantity = quantities[i];
        return state.copyWith({.lines = lines});
    };
    struct Case {
        const char* why;
        std::vector<zt_core::SalesOrderItem> lines;
        std::vector<double> chosen;
        std::vector<QString> issues;
    };
    for (const Case& c : std::vector<Case>{
             {"a box with one line at 0", {returnBundleLine(3, 2, 0, 1), returnBundleLine(4, 1, 0, 1)}, {2, 0},
              {QStringLiteral("Line 3: Gift Box is a bundle and must be returned in full")}},
             {"a box without a name takes the first chosen product's",
              {returnBundleLine(3, 2, 0, 1, nullptr), returnBundleLine(4, 1, 0, 1, nullptr)}, {0, 1},
              {QStringLiteral("Line 4: Item 4 is a bundle and must be returned in full")}},
             {"unequal proportions", {returnBundleLine(3, 4, 0, 2), returnBundleLine(4, 2, 0, 2)}, {4, 1},
              {QStringLiteral("Line 3: All items of a bundle must be returned in the same proportion")}},
             {"more than the line has left, then below 0", {returnLine(3, 5, 3), returnLine(5, 2, 0)}, {3, -1},
              {QStringLiteral("Line 3: Only 2 of 5 left to return"),
               QStringLiteral("Line 5: Return quantity must be greater than 0")}},
             {"a whole box and a plain line", {returnBundleLine(3, 2, 0, 1), returnBundleLine(4, 1, 0, 1), returnLine(5, 2, 0)},
              {2, 1, 0.5}, {}},
         }) {
        auto holder = returnHolderOf(sourceOf(c.lines));
        const ReturnSalesOrderState state = withChosen(holder->state(), c.chosen);
        EXPECT_EQ(issueTexts(state), c.issues) << c.why;
        EXPECT_EQ(state.canSubmit(), c.issues.empty()) << c.why;
    }
    auto holder = returnHolderOf(sourceOf({returnLine(1, 2, 0), returnLine(2, 3, 0)}));
    // Only a quantity below 0 raises the "greater than 0" issue; 0 means the line is not being
    // returned.
    const ReturnSalesOrderState none = withChosen(holder->state(), {0, 0});
    EXPECT_TRUE(none.issues().empty());
    EXPECT_FALSE(none.canSubmit()) << "all at 0: nothing to submit, though nothing is wrong";
    // All lines are still preselected here, so it is the submitting status alone that blocks a
    // second submit.
    EXPECT_FALSE(holder->state().copyWith({.status = ReturnSubmitStatus::submitting}).canSubmit());
}

TEST(ReturnSalesOrderStateTest, TheRequestCarriesTheSourceIdsAndTheChosenLines) {
    struct Case {
        const char* why;
        SalesOrderReturnType type;
        std::map<qint64, double> caps;
        std::optional<QString> fulfilment;
        std::string json;
    };
    for (const Case& c : std::vector<Case>{
             {"the pool: no order, fulfilment or plan id", SalesOrderReturnType::unfulfilled, {}, std::nullopt,
              R"({"refundOrderID":"REF20267-1","operationType":"UNFULFILLED","products":[{"orderSubID":1,"quantity":2.0}],"salesOrderID":"SO-7"})"},
             {"a plan", SalesOrderReturnType::unfulfilled, {{1, 2}, {2, 1}}, std::nullopt,
              R"({"refundOrderID":"REF20267-1","operationType":"UNFULFILLED","products":[{"orderSubID":1,"quantity":2.0}],"salesOrderID":"SO-7","deliveryPlanID":"SO-7-DP-1"})"},
             {"a fulfilment", SalesOrderReturnType::fulfilled, {}, QStringLiteral("F-1"),
              R"({"refundOrderID":"REF20267-1","operationType":"FULFILLED","products":[{"orderSubID":1,"quantity":2.0}],"salesOrderID":"SO-7","fulfillmentID":"F-1"})"},
             {"an invoice: no sales-order id", SalesOrderReturnType::invoiced, {}, std::nullopt,
              R"({"refundOrderID":"REF20267-1","operationType":"INVOICED","products":[{"orderSubID":1,"quantity":2.0}],"orderID":"INV-1"})"},
         }) {
        ReturnSalesOrderSource source = sourceOf({returnLine(1, 2, 0), returnLine(2, 3, 0)}, c.type, c.caps);
        source.fulfillmentId = c.fulfilment;
        // A fulfilment offers its fulfilled units, so with 0 handed over nothing could be chosen.
        // The lines have to be replaced before the holder is built, as it takes its own copy of
        // the source.
        if (c.fulfilment) source.lines = {returnLine(1, 2, 2), returnLine(2, 3, 3)};
        auto holder = returnHolderOf(source);
        holder->setReason(zt_core::GlobalRemark{4, QStringLiteral("Damaged"), QStringLiteral("ORDER_CANCEL")});
        holder->setRemarks(QStringLiteral("Box torn"));
        holder->removeLine(1);
        const zt_core::ReturnSalesOrderRequest request = returnRequestOf(holder->state(), source, QStringLiteral("REF20267-1"));
        // Compares the text exactly, so key order counts, the quantity is written as 2.0, and an
        // id that does not apply must be absent, not null.
        EXPECT_EQ(request.toJson().dump(), c.json) << c.why << ": reason and remarks are not sent";
        EXPECT_TRUE(request.validateIssues().isEmpty()) << c.why;
    }
}

TEST(ReturnSalesOrderStateTest, ReasonAndRemarksKeepTheStatusAndTheMessage) {
    auto holder = returnHolderOf(sourceOf({returnLine(1, 2, 0)}));
    // A changed copy: the holder itself stays in editing, and the edits further down start from
    // that.
    const ReturnSalesOrderState failed =
        holder->state().copyWith({.status = ReturnSubmitStatus::failure, .message = QStringLiteral("Network down")});
    // copyWith replaces just the fields it is given, so typing remarks after a failed attempt does
    // not wipe the error text.
    EXPECT_EQ(failed.copyWith({.remarks = QStringLiteral("x")}).message, std::optional<QString>(QStringLiteral("Network down")));
    EXPECT_EQ(failed.copyWith({.remarks = QStringLiteral("x")}).status, ReturnSubmitStatus::failure);
    holder->setReason(zt_core::GlobalRemark{4, QStringLiteral("Damaged"), QStringLiteral("ORDER_CANCEL")});
    ASSERT_TRUE(holder->state().reason.has_value());
    EXPECT_EQ(holder->state().reason->remark, QStringLiteral("Damaged"));
    holder->setQuantity(0, 1);
    EXPECT_EQ(holder->state().status, ReturnSubmitStatus::editing);
}

TEST(ReturnSalesOrderStateTest, TheChoosersSourceBecomesTheReturnSource) {
    ReturnSource chosen;
    chosen.kind = ReturnSourceKind::invoice;
    chosen.returnType = SalesOrderReturnType::invoiced;
    chosen.fulfillmentID = QStringLiteral("F-2");
    chosen.orderNumber = QStringLiteral("FO-2");
    // An invoice with a fulfilment behind it keeps both ids, and the fulfilment id is what makes
    // the lines offer fulfilled units.
    const ReturnSalesOrderSource source =
        ReturnSalesOrderSource::of(chosen, zt_core::SalesOrderSummary{}, {returnLine(1, 2, 2)}, {});
    EXPECT_EQ(source.returnType, SalesOrderReturnType::invoiced);
    EXPECT_EQ(source.fulfillmentId, std::optional<QString>(QStringLiteral("F-2")));
    EXPECT_EQ(source.orderNumber, std::optional<QString>(QStringLiteral("FO-2")));
    // The chosen source names no plan, so the id has to be an empty optional, not an empty string.
    EXPECT_FALSE(source.deliveryPlanId.has_value());
    EXPECT_EQ(source.lines.size(), 1u);
}
