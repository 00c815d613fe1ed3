// Processing an approved return, without widgets or a back office: the
// actions each return type offers and locks, the refund and the button, the
// refund splits and the amount the payment page may pay back. Posting is
// tested against the simulator (tests/ui/process_return_sales_order_test.cpp).

#include <vector>

#include <gtest/gtest.h>

#include "rodi/domain/payment/refund_rules.h"
#include "rodi/domain/sales_documents/sales_order/process_return_sales_order_cubit.h"
#include "rodi/domain/sales_documents/sales_order/sales_order_returns.h"

using namespace rodi;
using zt_core::Json;
using Action = zt_core::ProcessReturnSalesOrderAction;

namespace {

// Builds an approved, still pending return with the id RF-7. Amounts are negative, as returns
// record them. Keys in extra replace these defaults, so a test can set a field to null as well as
// to another value.
zt_core::SalesOrderReturn returnOf(const char* type, Json extra = Json::object()) {
    // The two amounts differ by 1.40, so a refund read from grossBill would come out as 251.40 and
    // fail the checks that expect 250.
    Json entry = {{"refundOrderID", "RF-7"}, {"returnType", type}, {"grossBill", -251.40}, {"payableAmount", -250},
                  {"approvalStatus", "APPROVED"}, {"orderStatus", "PENDING"}};
    // The merge has to come before fromJson, because the parsed return no longer sees later
    // changes to entry.
    entry.update(extra);
    return zt_core::SalesOrderReturn::fromJson(entry);
}

// Keeps the order given and makes one payment per pair, so a repeated tender type stays as
// separate records for the code under test to add up.
std::vector<zt_core::SalesOrderPayment> paid(std::vector<std::pair<const char*, double>> tenders) {
    std::vector<zt_core::SalesOrderPayment> out;
    for (const auto& [type, amount] : tenders) out.push_back(zt_core::SalesOrderPayment::fromJson({{"paymentType", type}, {"amount", amount}}));
    return out;
}

// Turns the offered actions into label text in the order the state lists them, with " *" after
// each one the user cannot untick. One comparison then checks offer, order and lock together.
std::vector<QString> labelsOf(const ProcessReturnSalesOrderState& state) {
    std::vector<QString> out;
    for (Action a : state.actions) out.push_back(processReturnActionLabel(a) + (state.isRequired(a) ? " *" : ""));
    return out;
}

// Reduces each split to its tender id and amount, the two values the table of cases compares.
std::vector<std::pair<QString, double>> splitsOf(const std::vector<zt_core::PaymentSplit>& splits) {
    std::vector<std::pair<QString, double>> out;
    for (const auto& s : splits) out.emplace_back(s.paymentId, s.amount);
    return out;
}

}  // namespace

TEST(ProcessReturnSalesOrderState, EachReturnTypeOffersItsActionsWithTheRequiredOnesTicked) {
    struct Case {
        const char* type;
        // Held as Json so that a row can give null as well as text; nullptr becomes a JSON null.
        Json fulfilment;
        std::vector<QString> labels;
        std::vector<Action> selected;
        const char* button;
    };
    // A fulfilment id that is null or only spaces counts as undelivered, so an INVOICED return
    // with "  " must return the sales order instead of a fulfilment. The button reads "Next" when
    // a sales order or invoice return is ticked, and "Done" for a fulfilment alone. The selected
    // list has its own order: for an INVOICED return with F-1 the labels start with the invoice,
    // but the selection starts with the fulfilment.
    const std::vector<Case> cases = {
        {"UNFULFILLED", nullptr, {"Return Sales Order *"}, {Action::returnSalesOrder}, "Next"},
        // Read trimmed and upper-cased; an unknown type is treated as undelivered.
        {" fulfilled ", "F-1", {"Return Fulfillment *", "Return Sales Order", "Update Inventory"},
         {Action::returnFulfillment}, "Done"},
        {"INVOICED", "F-1", {"Return Invoice *", "Return Fulfillment *", "Return Sales Order", "Update Inventory"},
         {Action::returnFulfillment, Action::returnInvoice}, "Next"},
        {"INVOICED", "  ", {"Return Sales Order *", "Return Invoice *"}, {Action::returnSalesOrder, Action::returnInvoice}, "Next"},
        {"SOMETHING", nullptr, {"Return Sales Order *"}, {Action::returnSalesOrder}, "Next"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const auto state = ProcessReturnSalesOrderState::initial(returnOf(c.type, {{"fulfillmentID", c.fulfilment}}));
        EXPECT_EQ(labelsOf(state), c.labels);
        // Vector equality also checks the order of the selection, not just its members.
        EXPECT_EQ(state.selectedActions, c.selected);
        EXPECT_EQ(state.submitButtonText(), QString::fromLatin1(c.button));
        // The required actions are ticked from the start and the refund is 250, so the form can be
        // submitted without any toggling.
        EXPECT_TRUE(state.canSubmit());
        EXPECT_EQ(state.status, ProcessReturnSubmitStatus::editing);
        EXPECT_FALSE(state.message.has_value());
    }
}

TEST(ProcessReturnSalesOrderState, TogglingLeavesRequiredActionsAndSwitchesTheButton) {
    ProcessReturnSalesOrderCubit holder({}, returnOf("FULFILLED", {{"fulfillmentID", "F-1"}}));
    // This action is ticked already and required, so toggling it must not untick it.
    holder.toggleAction(Action::returnFulfillment);
    EXPECT_EQ(holder.state().selectedActions, std::vector<Action>{Action::returnFulfillment}) << "required: locked";
    // A FULFILLED return does not list the invoice action, so the request is ignored and not added
    // to the selection.
    holder.toggleAction(Action::returnInvoice);
    EXPECT_EQ(holder.state().selectedActions, std::vector<Action>{Action::returnFulfillment}) << "not offered";
    // An inventory update is added to the selection but refunds nothing, so the button stays on
    // "Done".
    holder.toggleAction(Action::updateInventory);
    EXPECT_EQ(holder.state().submitButtonText(), "Done") << "no money back";
    holder.toggleAction(Action::returnSalesOrder);
    EXPECT_EQ(holder.state().submitButtonText(), "Next");
    EXPECT_EQ(holder.state().selectedActions,
              (std::vector<Action>{Action::returnFulfillment, Action::updateInventory, Action::returnSalesOrder}))
        << "in the order ticked";
    // A second toggle takes an optional action out again; the ones around it keep their order.
    holder.toggleAction(Action::updateInventory);
    EXPECT_EQ(holder.state().selectedActions, (std::vector<Action>{Action::returnFulfillment, Action::returnSalesOrder}));
}

TEST(ProcessReturnSalesOrderState, TheRefundIsWhatTheCustomerWasCharged) {
    // The payable amount after rounding, not the gross bill.
    EXPECT_DOUBLE_EQ(ProcessReturnSalesOrderState::initial(returnOf("UNFULFILLED")).refundAmount(), 250);
    // With a payable amount of 0 the refund stays 0: there is no falling back to the gross bill of
    // -10.
    const auto nothing = ProcessReturnSalesOrderState::initial(returnOf("UNFULFILLED", {{"payableAmount", 0}, {"grossBill", -10}}));
    EXPECT_DOUBLE_EQ(nothing.refundAmount(), 0);
    EXPECT_FALSE(nothing.canSubmit()) << "nothing to refund";
    auto busy = ProcessReturnSalesOrderState::initial(returnOf("UNFULFILLED"));
    // While a submission is running the state refuses another, even though actions and refund are
    // valid.
    busy.status = ProcessReturnSubmitStatus::submitting;
    EXPECT_FALSE(busy.canSubmit());
    auto kept = ProcessReturnSalesOrderState::initial(returnOf("UNFULFILLED"));
    // This flag alone blocks submitting; the status is still the initial one and the refund is
    // still 250.
    kept.paymentKept = true;
    EXPECT_FALSE(kept.canSubmit()) << "a paid refund is never paid again";
    // copyWith: the message always replaced.
    auto failed = busy.copyWith(std::nullopt, ProcessReturnSubmitStatus::failure, QStringLiteral("No"));
    // An empty status argument keeps the current value, while an empty message argument clears it.
    // Here "No" disappears and failure stays, so a caller who wants to keep the message must pass
    // it again.
    EXPECT_EQ(failed.copyWith(std::nullopt, std::nullopt, std::nullopt).message, std::nullopt);
    EXPECT_EQ(failed.copyWith(std::nullopt, std::nullopt, std::nullopt).status, ProcessReturnSubmitStatus::failure);
}

TEST(ProcessReturnSalesOrderState, RefundSplitsAndTheAmountStayWithinWhatWasPaid) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, double>> payments;
        double refund;
        std::vector<zt_core::SalesOrderReturn> others;
        std::vector<std::pair<QString, double>> splits;
        // The expected result of refundablePaymentAmount, which can be lower than the refund asked
        // for.
        double amount;
    };
    // Builds another return of the same order. By default it is approved and completed, the
    // combination that counts as money already paid back; payable is passed as a negative number.
    const auto processed = [](const char* id, double payable, const char* approval = "APPROVED",
                              const char* status = "COMPLETED") {
        return zt_core::SalesOrderReturn::fromJson(
            {{"refundOrderID", id}, {"payableAmount", payable}, {"approvalStatus", approval}, {"orderStatus", status}});
    };
    // Splits are caps per tender, not shares: 600 and 400 add up to 1000 although only 500 is
    // refunded. A single tender is cut to the smaller of what it took and the amount, so 800
    // becomes 500. Earlier refunds come off the total paid: 1000 less 700 leaves 300, below the
    // 500 asked. Pending or rejected returns do not count, nor does RF-7, which is the id of the
    // return being processed and would otherwise reduce its own refund.
    const std::vector<Case> cases = {
        {"two tenders: each capped at what it took", {{"PAYMENT_CASH", 600}, {"PAYMENT_CARD", 400}}, 500, {},
         {{"PAYMENT_CASH", 600}, {"PAYMENT_CARD", 400}}, 500},
        {"one tender above the refund", {{"PAYMENT_CASH", 800}}, 500, {}, {{"PAYMENT_CASH", 500}}, 500},
        {"one tender below the refund: never more than it took", {{"PAYMENT_CASH", 300}}, 500, {},
         {{"PAYMENT_CASH", 300}}, 300},
        {"one tender in parts summed", {{"PAYMENT_CASH", 100.10}, {"PAYMENT_CASH", 0.20}}, 500, {},
         {{"PAYMENT_CASH", 100.30}}, 100.30},
        {"nothing paid, no type, on credit: no split",
         {{"PAYMENT_CARD", 0}, {"", 90}, {"PAYMENT_CREDIT", 700}, {"PAYMENT_CASH", 200}}, 500, {},
         {{"PAYMENT_CASH", 200}}, 200},
        {"an earlier processed refund comes off", {{"PAYMENT_CASH", 1000}}, 500, {processed("RF-1", -700)},
         {{"PAYMENT_CASH", 300}}, 300},
        {"returns not processed take nothing off", {{"PAYMENT_CASH", 1000}}, 500,
         {processed("RF-1", -700, "APPROVED", "PENDING"), processed("RF-2", -700, "REJECTED", "COMPLETED"),
          processed("RF-7", -500)},
         {{"PAYMENT_CASH", 500}}, 500},
        // Nothing left: the page is never opened, the splits stay as paid.
        {"all paid back already", {{"PAYMENT_CASH", 700}}, 500, {processed("RF-1", -700)}, {{"PAYMENT_CASH", 700}}, 0},
        {"only credit", {{"PAYMENT_CREDIT", 700}}, 500, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Negated because returns carry negative payable amounts. The id stays RF-7, which the row
        // with a return of the same id relies on.
        const auto entry = returnOf("UNFULFILLED", {{"payableAmount", -c.refund}});
        // The amount is worked out first, since the splits below are built from this limited value
        // and not from the refund in the row.
        const double amount = refundablePaymentAmount(entry, paid(c.payments), c.others);
        // Compared with a tolerance because sums such as 100.10 + 0.20 are not exact in binary
        // floating point.
        EXPECT_NEAR(amount, c.amount, 1e-9);
        const auto splits = processReturnRefundSplits(paid(c.payments), amount);
        const auto got = splitsOf(splits);
        // Ends the test on a size mismatch, since the loop below indexes both lists.
        ASSERT_EQ(got.size(), c.splits.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].first, c.splits[i].first);
            EXPECT_NEAR(got[i].second, c.splits[i].second, 1e-9);
        }
    }
}

TEST(ProcessReturnSalesOrderState, ThePaymentPagePaysTheAmountWithinEachTendersCap) {
    // What the payment page's refund rules make of the request: each split
    // caps its tender, the amount is the total.
    zt_core::PaymentRequest request;
    request.transactionType = QStringLiteral("voidPayment");
    request.amountDetail = zt_core::AmountDetail::amount(500);
    request.paymentSplits = processReturnRefundSplits(paid({{"PAYMENT_CASH", 600}, {"PAYMENT_CARD", 400}}), 500);
    // Caps come back in hundredths. Cash took 600 but the total is 500, so its cap is 50000; card
    // is held to its own 400, which gives 40000. Together the caps exceed the total, so
    // settleableRefundTotal is what limits the sum.
    EXPECT_EQ(payment::refundCap(request, {}, zt_core::PaymentKeys::cash), 50000);
    EXPECT_EQ(payment::refundCap(request, {}, zt_core::PaymentKeys::card), 40000);
    EXPECT_EQ(payment::settleableRefundTotal(request, {}), 50000);
    // With one tender the split and the total are both 300, so the cap is 30000.
    request.amountDetail = zt_core::AmountDetail::amount(300);
    request.paymentSplits = processReturnRefundSplits(paid({{"PAYMENT_CASH", 300}}), 300);
    EXPECT_EQ(payment::refundCap(request, {}, zt_core::PaymentKeys::cash), 30000);
}

TEST(ProcessReturnSalesOrderState, AReturnWhoseRefundWaitsIsMarkedOnTheTimeline) {
    // The first return has the default id RF-7, the second RF-8, and the third has its id set to
    // null.
    const std::vector<zt_core::SalesOrderReturn> returns{returnOf("UNFULFILLED"),
                                                         returnOf("UNFULFILLED", {{"refundOrderID", "RF-8"}}),
                                                         returnOf("UNFULFILLED", {{"refundOrderID", nullptr}})};
    // Maps a return's id to the reason its refund has not been sent. RF-8 has no reason, and the
    // last entry has an empty key that must not match the return without an id.
    const auto rows = returnTimelineRows(returns, {{QStringLiteral("RF-7"), QStringLiteral("Connection refused")},
                                                   {QStringLiteral("RF-8"), QString()},
                                                   {QString(), QStringLiteral("never an id")}});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].waitingLine, QStringLiteral("Refund paid, waiting to be sent: Connection refused"));
    // Without a reason the line ends after "sent", with no colon left hanging.
    EXPECT_EQ(rows[1].waitingLine, QStringLiteral("Refund paid, waiting to be sent"));
    EXPECT_FALSE(rows[2].waitingLine.has_value()) << "a return without an id is never taken for a waiting one";
    // When no waiting refunds are passed, even RF-7 gets no line.
    EXPECT_FALSE(returnTimelineRows(returns)[0].waitingLine.has_value());
}
