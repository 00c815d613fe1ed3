// The purchase-order list's and detail's rules, headless: the request, the
// search, the first-visible selection, the list's states, the comma lists of
// a line, the payments by kind, the cart lines and the edit hand-over.

#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include <qcoro/qcorotimer.h>

#include "rodi/domain/inventory/purchase_orders/purchase_order_cart_item_mapper.h"
#include "rodi/domain/inventory/purchase_orders/purchase_order_cubit.h"
#include "rodi/domain/inventory/purchase_orders/purchase_order_detail_rules.h"
#include "zt_testing/test_support.h"

namespace rodi {
namespace {

using Rules = PurchaseOrderDetailRules;
using zt_core::PurchaseOrder;
using zt_core::PurchaseOrderItem;
using zt_core::PurchaseOrders;

PurchaseOrder poWithId(const char* id) {
    PurchaseOrder order;
    order.summary.purchaseOrderID = QString::fromLatin1(id);
    return order;
}

// The list rules answer with positions in the original vector, not with copies. Turning them back
// into ids makes the expectations readable; the positions must be valid, as nothing is checked
// here.
QStringList idsAt(const std::vector<PurchaseOrder>& orders, const std::vector<int>& kept) {
    QStringList ids;
    for (const int at : kept) ids << orders[static_cast<std::size_t>(at)].summary.purchaseOrderID;
    return ids;
}

TEST(PurchaseOrderList, TheRequestCarriesTheDeviceAndTheLocalDaysOfTheRange) {
    // The two times lie 24 hours and 2 minutes apart but touch three calendar days. Only the local
    // dates may count: a shift to another time zone could move 23:59 or 00:01 into a neighbouring
    // day.
    const auto request = purchaseOrderRequestOf(QStringLiteral("DEV-7"), QDateTime(QDate(2024, 3, 1), QTime(23, 59)),
                                                QDateTime(QDate(2024, 3, 3), QTime(0, 1)));
    // Comparing the dumped text fixes the key names and the date form together, and shows that no
    // further key is sent.
    EXPECT_EQ(request.toJson().dump(), R"({"deviceID":"DEV-7","fromDate":"2024-03-01","toDate":"2024-03-03"})");
}

// Both sides are compared without regard to case: " po-12 " becomes "po-12", which is found at the
// start of "PO-123" and one letter into "xpo-129".
TEST(PurchaseOrderList, TheSearchKeepsTheIdsThatContainTheTrimmedLowerCasedText) {
    const std::vector<PurchaseOrder> orders{poWithId("PO-123"), poWithId("xpo-129"), poWithId("PO-200")};
    struct Case {
        const char* search;
        QStringList kept;
        const char* why;
    };
    const std::vector<Case> cases{
        {" po-12 ", {"PO-123", "xpo-129"}, "blanks around it are dropped; any case; anywhere in the id"},
        {"", {"PO-123", "xpo-129", "PO-200"}, "empty keeps all, in answer order"},
        {"   ", {"PO-123", "xpo-129", "PO-200"}, "spaces are the same as empty"},
        {"PO-2", {"PO-200"}, ""},
        {"po-9", {}, "no match keeps none"},
    };
    // The result is compared as an ordered list, so a filter that found the right orders but
    // rearranged them would fail.
    for (const Case& c : cases) {
        EXPECT_EQ(idsAt(orders, filterPurchaseOrders(orders, QString::fromLatin1(c.search))), c.kept)
            << c.search << " " << c.why;
    }
}

// The function returns what to select next, and no value means that the selection is left alone,
// not that it is cleared.
TEST(PurchaseOrderList, TheFirstVisibleOrderIsSelectedOnlyOnALargeWindowAndOnlyWhenTheSelectionIsNotKept) {
    const std::vector<PurchaseOrder> orders{poWithId("PO-1"), poWithId("PO-2"), poWithId("PO-3")};
    // Both kept and select hold positions in the full order list. With kept {1, 2} the expected 1
    // is PO-2; counted within kept it would have been 0.
    struct Case {
        std::vector<int> kept;
        std::optional<QString> selected;
        bool large;
        std::optional<int> select;
        const char* why;
    };
    const std::vector<Case> cases{
        {{0, 1, 2}, std::nullopt, true, 0, "after a fetch the first order"},
        {{0, 1, 2}, QStringLiteral("PO-3"), true, std::nullopt, "a kept selection does not move"},
        {{1, 2}, QStringLiteral("PO-1"), true, 1, "a search that hides it: the first kept one"},
        {{}, QStringLiteral("PO-1"), true, std::nullopt, "a search keeping none leaves the pane as it was"},
        {{0, 1, 2}, std::nullopt, false, std::nullopt, "a small window selects nothing by itself"},
    };
    // The selected order is looked up among the kept ones only. PO-1 still exists in orders in the
    // third case, but it is hidden by the search, so the selection moves.
    for (const Case& c : cases) EXPECT_EQ(firstVisibleSelection(orders, c.kept, c.selected, c.large), c.select) << c.why;
}

using Answer = zt_core::Resource<PurchaseOrders>;

// A back office that answers each call only when the test says so.
struct HeldPurchaseOrderAnswers {
    // requests and answers grow together, one entry per call, so index n in both belongs to the
    // call that was started as number n.
    std::vector<zt_core::PurchaseOrderDetailRequest> requests;
    // Each slot is shared between the test, which fills it, and the waiting coroutine, which reads
    // it. An empty optional means that the call is still open.
    std::vector<std::shared_ptr<std::optional<Answer>>> answers;
    // The returned function keeps a pointer to this object, so the object must stay in place and
    // outlive every call made through it.
    PurchaseOrderCubit::Fetch fetch() {
        return [this](zt_core::PurchaseOrderDetailRequest request) -> QCoro::Task<Answer> {
            requests.push_back(request);
            answers.push_back(std::make_shared<std::optional<Answer>>());
            // The coroutine takes its own shared pointer before it first suspends. A reference
            // into the vector would dangle once a later call made it grow. The short sleeps give
            // the event loop back to the test, and the wait lasts until the slot is filled.
            const auto mine = answers.back();
            while (!mine->has_value()) co_await QCoro::sleepFor(std::chrono::milliseconds(1));
            co_return **mine;
        };
    }
};

// Drives one load per case and stops it in the middle, so the loading state can be seen before the
// answer arrives.
TEST(PurchaseOrderList, TheListGoesFromInitialThroughLoadingToItsAnswer) {
    struct Case {
        Answer answer;
        std::size_t stateIndex;  // Initial, Loading, Result, Empty, Error
        QString message;
        const char* why;
    };
    // No data has two forms, a successful answer with an empty list and an error with a certain
    // wording, and both lead to the same state. The wording need not be the whole message, as the
    // longer text shows.
    const std::vector<Case> cases{
        {zt_core::Result<PurchaseOrders>{{{poWithId("PO-1")}}}, 2, {}, "orders"},
        {zt_core::Result<PurchaseOrders>{{}}, 3, {}, "an answer without orders is the empty view"},
        {zt_core::Error<PurchaseOrders>{QStringLiteral("No data found")}, 3, {}, "the back office's no data"},
        {zt_core::Error<PurchaseOrders>{QStringLiteral("No data found for this device")}, 3, {},
         "its longer wording too"},
        {zt_core::Error<PurchaseOrders>{QStringLiteral("Server down")}, 4, QStringLiteral("Server down"),
         "any other message is an error"},
    };
    for (const Case& c : cases) {
        // The office is declared before the list, so it is destroyed after it and the fetch never
        // points to a dead object.
        HeldPurchaseOrderAnswers office;
        PurchaseOrderCubit list(office.fetch());
        EXPECT_TRUE(std::holds_alternative<PurchaseOrderInitial>(list.state()));
        // A QCoro task starts running when it is called, so without awaiting it the list has
        // already reached the held fetch. That is why the loading state is visible and slot 0
        // exists on the following lines.
        auto loading = list.getPurchaseOrders(purchaseOrderRequestOf("D", QDateTime::currentDateTime(),
                                                                     QDateTime::currentDateTime()));
        EXPECT_TRUE(std::holds_alternative<PurchaseOrderLoading>(list.state())) << c.why;
        *office.answers.at(0) = c.answer;
        zt_testing::await(std::move(loading));
        EXPECT_EQ(list.state().index(), c.stateIndex) << c.why;
        // The message is compared only in the error state. A case that should have failed but did
        // not is already caught by the index check above.
        if (const auto* failed = std::get_if<PurchaseOrderError>(&list.state())) EXPECT_EQ(failed->message, c.message);
    }
}

// Two loads overlap and are answered in reverse order, as happens when the range is changed while
// a slow request is still open.
TEST(PurchaseOrderList, TheNewestLoadDecidesWhenAnOlderAnswerComesLater) {
    HeldPurchaseOrderAnswers office;
    PurchaseOrderCubit list(office.fetch());
    const QDateTime now = QDateTime::currentDateTime();
    // The older load takes slot 0 and the newer one slot 1, since each call reaches its fetch at
    // once.
    auto older = list.getPurchaseOrders(purchaseOrderRequestOf("D", now.addDays(-9), now));
    auto newer = list.getPurchaseOrders(purchaseOrderRequestOf("D", now, now));
    // Both calls must be open before either is answered, otherwise the loads would simply run one
    // after the other and prove nothing.
    ASSERT_EQ(office.answers.size(), 2u);
    *office.answers[1] = zt_core::Result<PurchaseOrders>{{{poWithId("PO-NEW")}}};
    zt_testing::await(std::move(newer));
    *office.answers[0] = zt_core::Result<PurchaseOrders>{{{poWithId("PO-OLD")}}};
    // The older load is also awaited to its end, so its late answer gets the chance to overwrite
    // the state. Without this the check below would pass even if it did.
    zt_testing::await(std::move(older));
    const auto* shown = std::get_if<PurchaseOrdersResult>(&list.state());
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->purchaseOrders.orders.size(), 1u);
    EXPECT_EQ(shown->purchaseOrders.orders[0].summary.purchaseOrderID, QStringLiteral("PO-NEW"));
}

// Names and values arrive as two separate comma lists that are tied together by position alone, so
// the order of pairing and dropping decides the result.
TEST(PurchaseOrderDetail, DiscountsAndChargesAreMatchedByPositionBeforeAnEmptyNameIsDropped) {
    struct Case {
        const char* names;
        const char* values;
        std::vector<std::pair<QString, double>> amounts;
        const char* why;
    };
    // In the first row the pairs are A with 5, an empty name with 3 and B with 2, and only then is
    // the middle one dropped. In the third row "x" is read as 0, so A falls under the same rule as
    // any value that is not above 0.
    const std::vector<Case> cases{
        {"A,,B", "5,3,2", {{"A", 5}, {"B", 2}}, "the empty name keeps its place: B is 2, not 3"},
        {"A,B,C", "5,0,-1", {{"A", 5}}, "values of 0 or below are left out"},
        {"A, B", "x,4.5", {{"B", 4.5}}, "an unreadable value counts as 0"},
        {"A,B,C", "1,2", {{"A", 1}, {"B", 2}}, "up to the shorter list"},
        {"  ", "1", {}, "a blank list gives none"},
        {" Festive , Bulk ", " 10 , 2.5 ", {{"Festive", 10}, {"Bulk", 2.5}}, "pieces are trimmed"},
    };
    for (const Case& c : cases) {
        // The results are copied into plain pairs so that names, values and their order can be
        // compared in one step.
        std::vector<std::pair<QString, double>> got;
        for (const auto& a : Rules::parseAppliedAmounts(QString::fromLatin1(c.names), QString::fromLatin1(c.values))) {
            got.emplace_back(a.name, a.value);
        }
        EXPECT_EQ(got, c.amounts) << c.why;
    }
}

TEST(PurchaseOrderDetail, TaxesAreMatchedByPositionWithTheirTaxableAmounts) {
    // Holds just the tax fields that differ between the cases, with a generated comparison, so a
    // whole list can be checked at once. The fields that are the same for every tax are checked
    // separately in the loop.
    struct Row {
        qint64 id;
        QString name;
        double value;
        double percentage;
        // Empty when it cannot be worked out, which is different from a taxable amount of 0.
        std::optional<double> taxable;
        bool operator==(const Row&) const = default;
    };
    struct Case {
        const char* ids;
        const char* names;
        const char* percentages;
        const char* values;
        std::vector<Row> taxes;
        const char* why;
    };
    // For SGST, 24 at 12 percent gives 24 / 12 x 100 = 200. A percentage of 0 would divide by
    // zero, so that tax is kept without a taxable amount. Four lists are matched here, and in the
    // last row the single percentage limits the result to one tax even though the other lists have
    // two entries.
    const std::vector<Case> cases{
        {"1,2", "CGST,SGST", "5%,12", "10,24", {{1, "CGST", 10, 5, 200.0}, {2, "SGST", 24, 12, 200.0}},
         "\"%\" is dropped; taxable = value / percentage x 100"},
        {"1", "CESS", "0", "3", {{1, "CESS", 3, 0, std::nullopt}}, "a percentage of 0 gives no taxable amount"},
        {"x", "VAT", "10", "5", {{-1, "VAT", 5, 10, 50.0}}, "an unreadable id is -1"},
        {"1,2,3", "A,,C", "5,5,5", "1,2,3", {{1, "A", 1, 5, 20.0}, {3, "C", 3, 5, 60.0}},
         "an empty name keeps its place and is dropped after matching"},
        {"1,2", "A,B", "5,5", "0,abc", {}, "values not above 0 are left out"},
        {"1,2", "A,B", "5", "1,2", {{1, "A", 1, 5, 20.0}}, "the shortest list decides"},
    };
    for (const Case& c : cases) {
        std::vector<Row> got;
        for (const auto& t : Rules::parseTaxes(QString::fromLatin1(c.ids), QString::fromLatin1(c.names),
                                               QString::fromLatin1(c.percentages), QString::fromLatin1(c.values))) {
            // The tax name is optional in the model, and a missing one is compared as an empty
            // text.
            got.push_back({t.taxID, t.taxName.value_or(QString()), t.taxValue, t.taxPercentage, t.taxableAmount});
            // The four lists hold neither a separate bill name, an account nor an IGST mark, so
            // each parsed tax repeats its name for the bill and gets the fixed values 0 and false.
            EXPECT_EQ(t.nameOnBill, t.taxName);
            EXPECT_EQ(t.accountID, 0);
            EXPECT_EQ(t.isIGST, std::optional<bool>(false));
        }
        EXPECT_EQ(got, c.taxes) << c.why;
    }
}

// Payments are added up first and dropped afterwards. Dropping single refunds or zero amounts
// earlier would change the sums.
TEST(PurchaseOrderDetail, PaymentsAreSummedByKindAndAKindThatSumsToNothingInCentsIsLeftOut) {
    using Lines = std::vector<std::pair<QString, double>>;
    struct Case {
        std::vector<std::pair<const char*, double>> payments;
        Lines lines;
        const char* why;
    };
    // In the first row 100 and -100 cancel out, so cash disappears and only the 50 without a type
    // remains. " CARD " is trimmed before it is merged; otherwise it would form a second kind and
    // leave 100.1 and -100.1 as two lines.
    const std::vector<Case> cases{
        {{{"cash", 100}, {"", 50}, {"cash", -100}}, {{"Payment", 50}}, "cash sums to 0; an empty type is Payment"},
        {{{"CARD", 100.1}, {" CARD ", -100.1}, {"UPI", 20}}, {{"UPI", 20}}, "100.1 - 100.1 is 0 in cents"},
        {{{"UPI", 10}, {"CASH", 5}, {"UPI", 2.5}}, {{"UPI", 12.5}, {"CASH", 5}}, "kinds keep their first order"},
        {{}, {}, "no payment, no line"},
    };
    for (const Case& c : cases) {
        std::vector<zt_core::PurchaseOrderPayment> payments;
        for (const auto& [type, amount] : c.payments) payments.push_back({0, QString::fromLatin1(type), amount});
        const Lines got = Rules::mergePayments(payments);
        // The sizes must agree before the loop, because it uses one index for both lists.
        ASSERT_EQ(got.size(), c.lines.size()) << c.why;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].first, c.lines[i].first) << c.why;
            // Sums of decimal fractions carry small binary errors, so the amounts are compared
            // with a tolerance while the names must match exactly.
            EXPECT_NEAR(got[i].second, c.lines[i].second, 1e-9) << c.why;
        }
    }
}

// The order is built so that the figures of the summary and those of the lines can be told apart:
// the total comes from the one, the merged taxes, discounts and charges from the other.
TEST(PurchaseOrderDetail, TheOrdersBreakdownSumsItsLinesAndTakesItsTotalsFromTheSummary) {
    PurchaseOrder order;
    order.summary.netBill = 400;
    // This is 400 + 46 + 0.004. The total is expected as 446.0, rounded to two decimals, while the
    // rounding itself keeps its full 0.004.
    order.summary.grossBill = 446.004;
    order.summary.taxes = 46;
    order.summary.rounding = 0.004;
    PurchaseOrderItem first;
    first.taxIDs = "1,2";
    first.taxNames = "CGST,SGST";
    first.taxPercentages = "5%,5%";
    first.taxValues = "10,10";
    first.discountNames = "Bulk";
    first.discountValues = "4";
    first.totalChargeValue = 3;
    first.additionalChargeNames = "Freight";
    first.additionalChargeValues = "3";
    first.productBasePrice = 200;
    first.productValue = 216.333;
    // The second line starts as a copy, so the base price of 200 and the charge of 3 count twice,
    // giving 400 and 6. Only the taxes and discounts are changed.
    PurchaseOrderItem second = first;
    second.taxValues = "13,13";
    // Bulk appears on both lines with 4 and 1 and must become one entry of 5, while Zero must not
    // appear at all.
    second.discountNames = "Bulk,Zero";
    second.discountValues = "1,0";
    const zt_core::AmountDetail line = Rules::itemAmountDetail(first);
    EXPECT_DOUBLE_EQ(line.total(), 216.33) << "a line's total is rounded to two decimals";
    order.items = {first, second};
    const zt_core::AmountDetail sum = Rules::orderAmountDetail(order);
    // The two lines alone would come to about 432.67, so 446.0 can only be the gross bill of the
    // summary.
    EXPECT_DOUBLE_EQ(sum.total(), 446.0);
    EXPECT_DOUBLE_EQ(sum.subtotal(), 400);
    EXPECT_DOUBLE_EQ(sum.totalTax(), 46);
    EXPECT_DOUBLE_EQ(sum.rounding(), 0.004);
    EXPECT_DOUBLE_EQ(sum.basePrice(), 400);
    EXPECT_DOUBLE_EQ(sum.totalCharge(), 6);
    ASSERT_EQ(sum.taxes().size(), 2u) << "merged by tax id";
    // The tax values are 10 on the first line and 13 on the second, so each of the two ids sums to
    // 23, and together they make the 46 of the summary.
    EXPECT_DOUBLE_EQ(sum.taxes()[0].taxValue, 23);
    ASSERT_EQ(sum.discounts().size(), 1u) << "a discount of 0 is left out; merged by name";
    EXPECT_DOUBLE_EQ(sum.discounts()[0].value, 5);
    ASSERT_EQ(sum.charges().size(), 1u);
    EXPECT_DOUBLE_EQ(sum.charges()[0].value, 6);
}

TEST(PurchaseOrderDetail, TheHeaderAndMetaTexts) {
    // Only 1 takes the singular; 0 is written with the plural.
    EXPECT_EQ(Rules::itemCountText(0), QStringLiteral("0 Items"));
    EXPECT_EQ(Rules::itemCountText(1), QStringLiteral("1 Item"));
    EXPECT_EQ(Rules::itemCountText(3), QStringLiteral("3 Items"));
    // A text that cannot be read as a date is shown unchanged, so the user still sees what was
    // stored. The card splits date and time, and in that case the whole text goes into the first
    // part and the second stays empty.
    EXPECT_EQ(Rules::creationDateTimeText(QStringLiteral("not a date")), QStringLiteral("not a date"));
    EXPECT_EQ(Rules::cardDateAndTime(QStringLiteral("soon")), std::make_pair(QStringLiteral("soon"), QString()));
    EXPECT_EQ(Rules::cardDateAndTime(QStringLiteral("2026-12-20 14:05:00")).first, QStringLiteral("20 Dec 2026"));

    zt_core::PurchaseOrderSummary s;
    s.invoiceNumber = "INV-9";
    s.vendorName = "   ";
    s.sourceName = "Demo Retail";
    s.expectedDeliveryDate = "2026-12-20";
    s.tnc = "Net 30";
    // The order of the lines is part of the expectation. The vendor name consists of blanks only
    // and is skipped, and the label for the terms is the one handed in by the caller, with the
    // colon added.
    const std::vector<std::pair<QString, QString>> lines{{"Invoice: ", "INV-9"},
                                                         {"Store: ", "Demo Retail"},
                                                         {"Expected Delivery: ", "20 Dec 2026"},
                                                         {"Terms & Conditions: ", "Net 30"}};
    EXPECT_EQ(Rules::metaLines(s, QStringLiteral("Terms & Conditions")), lines) << "a blank value gives no line";
    // The delivery date stays at index 2 below, because the blank vendor still gives no line and
    // only the text of the date has changed.
    s.expectedDeliveryDate = "20/12/2026";
    EXPECT_EQ(Rules::metaLines(s, QStringLiteral("T"))[2].second, QStringLiteral("20/12/2026"))
        << "another form shows as it came";
}

TEST(PurchaseOrderCartLines, IdsDropEmptyPiecesAndZeroAndKeepOrderAndRepeats) {
    // The pieces are "3", "0", an empty one, "7" and "3". The zero and the empty one go, and the
    // second 3 stays because repeats are not merged.
    EXPECT_EQ(parsePurchaseOrderIds(QStringLiteral("3, 0, ,7,3")), (QStringList{"3", "7", "3"}));
    EXPECT_EQ(parsePurchaseOrderIds(QStringLiteral("  ")), QStringList{});
    // The check is on the text, not on the number, so "00" and letters pass through. Code that
    // needs a number has to convert the piece and handle a failure itself.
    EXPECT_EQ(parsePurchaseOrderIds(QStringLiteral("a,00")), (QStringList{"a", "00"})) << "any form but \"0\" is kept";
}

TEST(PurchaseOrderCartLines, EachItemBecomesACartLine) {
    // The first four numbers and the variant go into the item, and the rest is what the cart line
    // must show. An empty actualPrice means that no price could be found at all.
    struct Case {
        double actual, display, sales, quantity;
        qint64 variantId;
        const char* variantName;
        double price;
        std::optional<double> actualPrice;
        std::optional<qint64> batchVariant;
        const char* why;
    };
    // The price takes the first source above 0. In the third row both prices are 0, so 90 / 3 = 30
    // is used. A batch variant needs either an id above 0 or a name that is not blank: -1 with no
    // name gives none, while 0 with "Blue" gives one with the id 0.
    const std::vector<Case> cases{
        {12, 11, 90, 3, 9001, "Red", 12, 12.0, 9001, "the actual price first; the batch variant named"},
        {0, 11, 90, 3, 0, "  ", 11, 11.0, std::nullopt, "then the displayed one; 0 and a blank name: none"},
        {0, 0, 90, 3, -1, "", 30, 30.0, std::nullopt, "then the sales over the quantity"},
        {0, 0, 0, 3, 0, "Blue", 0, std::nullopt, 0, "nothing to price: 0 and no actual price; a name alone is kept"},
    };
    for (const Case& c : cases) {
        PurchaseOrder order;
        order.summary.isPriceInclusive = 1;
        // The fields set here without the case are the same in every run, so their checks further
        // down hold whichever price or variant is being tested.
        PurchaseOrderItem item;
        item.productID = 41;
        item.productName = "Tea";
        item.productActualPrice = c.actual;
        item.displayProductActualPrice = c.display;
        item.itemSales = c.sales;
        item.quantityOrdered = c.quantity;
        item.variantID = c.variantId;
        item.variantName = QString::fromLatin1(c.variantName);
        item.taxIDs = "3, 0, ,7";
        item.additionalChargeIDs = "";
        item.purchaseOrderSubID = 77;
        // This is text, while the cart line wants a number. It must end up as no value, not as 5
        // or 0, which would point to some other sub-category.
        item.subCategoryID = "x5";
        item.categoryID = 4;
        item.brandID = 6;
        item.mrp = 50;
        item.incomeHead = "Stock";
        order.items = {item};
        const auto lines = PurchaseOrderCartItemMapper::toCartItems(order);
        ASSERT_EQ(lines.size(), 1u);
        const zt_core::CartItem& line = lines[0];
        EXPECT_DOUBLE_EQ(line.price, c.price) << c.why;
        EXPECT_EQ(line.actualPrice, c.actualPrice) << c.why;
        // The variant is reduced to its id, so a missing variant and one with the id 0 remain
        // different results, as the second and the last case need.
        EXPECT_EQ(line.batchVariant ? std::optional<qint64>(line.batchVariant->id) : std::nullopt, c.batchVariant)
            << c.why;
        if (line.batchVariant) EXPECT_EQ(line.batchVariant->name, QString::fromLatin1(c.variantName).trimmed());
        EXPECT_TRUE(line.priceIncludesTaxes) << "isPriceInclusive 1";
        EXPECT_EQ(line.taxIds, (QStringList{"3", "7"}));
        EXPECT_TRUE(line.chargeIds.isEmpty());
        EXPECT_EQ(line.purchaseOrderSubId, std::optional<qint64>(77));
        EXPECT_EQ(line.subCategoryId, std::nullopt) << "a sub-category that is not a whole number";
        EXPECT_EQ(line.categoryId, std::optional<qint64>(4));
        EXPECT_EQ(line.brandId, std::optional<qint64>(6));
        EXPECT_DOUBLE_EQ(line.qty, c.quantity);
        // The item names no unit, and the cart line still has to carry one.
        EXPECT_EQ(line.soldInValue, QStringLiteral("Piece"));
    }
    // An order whose summary was never filled in counts as having prices without tax.
    PurchaseOrder exclusive;
    exclusive.items.emplace_back();
    EXPECT_FALSE(PurchaseOrderCartItemMapper::toCartItems(exclusive)[0].priceIncludesTaxes);
}

TEST(PurchaseOrderEdit, TheHandOverReopensTheOrderAsAnUpdateOfItself) {
    PurchaseOrder order;
    // The reference writes straight into the order, so everything set through s is part of what
    // the hand-over reads.
    zt_core::PurchaseOrderSummary& s = order.summary;
    s.purchaseOrderID = "PO-55";
    s.sourceID = 4;
    s.sourceName = "Central";
    s.sourceType = "WAREHOUSE";
    s.vendorID = 9;
    s.vendorName = "Acme";
    s.invoiceDate = "2026-12-01";
    // The day comes first on purpose, unlike the invoice date above, so one order covers both a
    // readable and an unreadable date.
    s.expectedDeliveryDate = "20-12-2026";
    s.shipmentMode = "Road";
    s.invoiceNumber = "INV-9";
    s.orderRemarks = "Call first";
    s.tnc = "Net 30";
    // One blank item is enough to show that the lines are carried over; their content is covered
    // by the cart line tests.
    order.items.emplace_back();
    const CreatePurchaseOrderMode mode = Rules::toCreatePurchaseOrderMode(order);
    // The three source fields of the order together become the destination hub of the form.
    EXPECT_EQ(mode.destination, (zt_core::InventoryHub{4, "Central", "WAREHOUSE"}));
    ASSERT_TRUE(mode.vendor);
    EXPECT_EQ(mode.vendor->vendorID, 9);
    EXPECT_EQ(mode.vendor->vendorName, QStringLiteral("Acme"));
    // The order stores no account for the vendor, so both account fields must stay unset and not
    // be filled with blanks.
    EXPECT_FALSE(mode.vendor->vendorAccountID || mode.vendor->vendorAccountName) << "id and name only";
    // A date without a time is read as midnight at the start of that day.
    EXPECT_EQ(mode.invoiceDate, QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
    EXPECT_EQ(mode.expectedDeliveryDate, std::nullopt) << "not \"yyyy-MM-dd\": no date";
    EXPECT_EQ(mode.emails, std::nullopt);
    EXPECT_EQ(mode.shipmentMode, std::optional<QString>("Road"));
    EXPECT_EQ(mode.invoiceNumber, std::optional<QString>("INV-9"));
    EXPECT_EQ(mode.notes, QStringLiteral("Call first"));
    EXPECT_EQ(mode.termsAndConditions, std::optional<QString>("Net 30"));
    // The id and the update flag belong together: the flag says that an existing order is changed,
    // and the id says which one.
    EXPECT_EQ(mode.purchaseOrderId, std::optional<QString>("PO-55"));
    EXPECT_TRUE(mode.isUpdate);
    // The cart lines are optional in the mode, so their presence is asserted before the size is
    // read.
    ASSERT_TRUE(mode.cartItems);
    EXPECT_EQ(mode.cartItems->size(), 1u);
}

}  // namespace
}  // namespace rodi
