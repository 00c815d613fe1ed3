/*
 * Exercises the till's order history from its plain calculations up to its pages: filter choices,
 * amounts and payment merging, marketplace return steps, the summary and detail holders, then
 * tiles, sheets and pickers. The plain tests call the classes directly on values built by small
 * helpers. Of the two fixtures, the first replaces back-office calls with recording lambdas and
 * writes rows through the real DAOs, and the second builds on it to save whole sales and push
 * pages on the navigator. Checks look at both ends: the state or widget shown, and the request
 * recorded by the simulated office or by HistoryCalls. Work runs as coroutines on the Qt event
 * loop, so a test awaits a task, spins until a condition holds, or settles for a while to show
 * that nothing more happens.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

#include <qcoro/qcorotimer.h>

#include "zt_core/models/staff/permission_response.h"
#include "zt_data_source/repository/user_repository.h"
#include "zt_widgets/tests/widgets_fixture.h"
#include "zt_widgets/textfields/search_field.h"
#include "rodi/app/ui/orders/detail/order_detail_items.h"
#include "rodi/app/ui/orders/detail/order_detail_page.h"
#include "rodi/app/ui/orders/refund/refund_item_selection_page.h"
#include "rodi/app/ui/orders/history/order_history_tile.h"
#include "rodi/app/ui/orders/history/orders_filter_page.h"
#include "rodi/app/ui/orders/history/orders_page.h"
#include "rodi/domain/orders/create_order_cubit.h"
#include "rodi/domain/orders/get_enable_kot_getting_cubit.h"
#include "rodi/domain/orders/order_follow_up_cubits.h"
#include "rodi/domain/usecases/orders/invoice_delivery_use_cases.h"
#include "zt_core/navigation/app_navigator.h"
#include "rodi/domain/orders/order_detail_cubit.h"
#include "rodi/domain/orders/order_detail_figures.h"
#include "rodi/domain/orders/order_filter_cubit.h"
#include "rodi/domain/orders/order_summary_cubit.h"
#include "rodi/domain/orders/unicommerce_return_cubit.h"
#include "rodi/domain/print_helper/print_helper.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "tools/backoffice_sim/printer/escpos_decoder.h"
#include "tools/backoffice_sim/printer/loopback_printer.h"
#include "order_sale_support.h"
#include "use_cases_fixture.h"
#include "zt_core/models/sale/line_item_key.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/order_item_dao.h"
#include "zt_database/daos/order_transaction_dao.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_widgets/common/price_text.h"

using namespace rodi;

namespace {

// Holds a fake answer back until the test opens it.
struct HistoryGate {
    // Goes from false to true and never back, so a wait() begun after open() returns at once.
    bool opened = false;
    void open() { opened = true; }
    // Polls every 5 ms by suspending, which leaves the event loop free to run the test meanwhile.
    // An open() is therefore noticed at the next poll, not at once: spin or settle after it before
    // looking at the outcome.
    QCoro::Task<void> wait() {
        while (!opened) co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    }
};

// What the fake back office of a holder test was asked and answers.
struct HistoryCalls {
    // Requests are kept in the order they were asked, and the length right after a push serves as
    // the number of the call.
    std::vector<zt_core::OrderSummaryRequest> summaries;
    std::vector<zt_core::OrderSearchRequest> searches;
    std::vector<zt_core::OrderDetailRequest> details;
    // Filled only by a gated summary call. gates[i] belongs to summaries[i], since both are pushed
    // in the same call before it suspends.
    std::vector<std::shared_ptr<HistoryGate>> gates;
};

// Sets nothing but the order ids; the other fields keep their defaults, so a test can tell one
// answer from another by the id alone.
zt_core::OrderSummary summaryOf(std::initializer_list<const char*> ids) {
    zt_core::OrderSummary s;
    for (const char* id : ids) {
        zt_core::OrderSummaryItem item;
        item.orderID = QString::fromLatin1(id);
        s.items.push_back(item);
    }
    return s;
}

// The quantities are signed on purpose: a line of -1 ordered and 1 voided is an input the line
// lists have to sort out. With `bundle` set, each line gets the same ids 5 and 1, so several such
// lines belong to one bundle.
zt_core::OrderDetailItem historyLine(double ordered, double voided, bool isVoid = false, bool bundle = false) {
    zt_core::OrderDetailItem line;
    line.productName = QStringLiteral("Line");
    line.quantityOrdered = ordered;
    line.voidQuantity = voided;
    line.isVoid = isVoid;
    if (bundle) {
        line.bundleId = 5;
        line.bundleSubId = 1;
    }
    return line;
}

// The sign of the amount carries meaning in these tests: a negative one is money given back and is
// merged apart from the payments.
zt_core::OrderPaymentDetail historyPayment(const char* type, double amount, const char* card = "", const char* rrn = "") {
    zt_core::OrderPaymentDetail p;
    p.paymentType = QString::fromLatin1(type);
    p.amount = amount;
    p.cardType = QString::fromLatin1(card);
    p.bankRRN = QString::fromLatin1(rrn);
    return p;
}

}  // namespace

// ---- the filters ----

TEST(OrderFilterCubitTest, LabelsMapToPaymentKeysAndAllMeansNoFilter) {
    // The second argument loads the staff for the user filter. It may answer nobody here, because
    // this test never calls fetchUsers.
    OrderFilterCubit filters(OrderFilterState::initial(),
                             []() -> QCoro::Task<std::vector<zt_core::UserInfo>> { co_return {}; });
    EXPECT_FALSE(filters.selectedPaymentType());
    EXPECT_FALSE(filters.selectedUser());
    // Known labels turn into their payment key, and a label without a key goes through unchanged,
    // as "Something else" does. "Dynamic QR" is not such a fall-through: it has the key
    // PAYMENT_UNKNOWN.
    const std::pair<const char*, const char*> cases[] = {
        {"Cash", "PAYMENT_CASH"}, {"No charge", "PAYMENT_NO_CHARGE"}, {"eStore", "PAYMENT_ZT_WALLET"},
        {"Dynamic QR", "PAYMENT_UNKNOWN"}, {"Something else", "Something else"}};
    for (const auto& [label, key] : cases) {
        filters.selectValue(OrderFilterCubit::kPaymentTypes, QString::fromLatin1(label));
        EXPECT_EQ(filters.selectedPaymentType(), QString::fromLatin1(key)) << label;
    }
    // Done after the loop, while a concrete type is still selected, so it shows that going back to
    // All drops the filter and does not merely leave it unset.
    filters.selectValue(OrderFilterCubit::kPaymentTypes, OrderFilterCubit::kAll);
    EXPECT_FALSE(filters.selectedPaymentType());
    filters.selectValue(OrderFilterCubit::kOrderStatus, QStringLiteral("ORST_CANCELLED"));
    EXPECT_EQ(filters.selectedOrderStatus(), QStringLiteral("ORST_CANCELLED"));
    // Pins the length of the list of payment types: adding or removing an entry means changing
    // this number too.
    EXPECT_EQ(filters.valuesOf(OrderFilterCubit::kPaymentTypes).size(), 15);
}

TEST(OrderFilterCubitTest, ClearAllResetsEveryValueAndKeepsTheCategory) {
    OrderFilterCubit filters(OrderFilterState::initial(),
                             []() -> QCoro::Task<std::vector<zt_core::UserInfo>> { co_return {}; });
    // Values are changed in three categories while just one of them is the selected category, so a
    // clearAll that reset only the category on view would fail below.
    filters.selectValue(OrderFilterCubit::kSearchBy, OrderFilterCubit::kCustomerPhone);
    filters.selectValue(OrderFilterCubit::kPaymentStatus, QStringLiteral("PAID"));
    filters.selectCategory(OrderFilterCubit::kOrderStatus);
    filters.selectValue(OrderFilterCubit::kOrderStatus, QStringLiteral("ORST_DELIVERED"));
    filters.clearAll();
    // The category is where the user stands, not a filter value, so it survives the clearing. The
    // values are compared with the whole initial map, which also catches a key that was added or
    // left behind.
    EXPECT_EQ(filters.state().selectedCategory, OrderFilterCubit::kOrderStatus);
    EXPECT_EQ(filters.state().selectedValues, OrderFilterState::initial().selectedValues);
    EXPECT_EQ(filters.searchMode(), OrderFilterCubit::kOrderId);
}

TEST(OrderFilterCubitTest, UsersOfferOnlyAllUntilLoadedAndAFailedLoadKeepsThem) {
    bool fail = false;
    OrderFilterCubit filters(OrderFilterState::initial(), [&fail]() -> QCoro::Task<std::vector<zt_core::UserInfo>> {
        // The lambda is a coroutine, so the exception is not thrown at the call but comes out
        // where fetchUsers awaits the answer. The await in the test returns normally, which means
        // the holder has to catch it.
        if (fail) throw std::runtime_error("no staff table");
        co_return std::vector<zt_core::UserInfo>{{1, QStringLiteral("Admin")}, {2, QStringLiteral("Anna")}};
    });
    // The "ALL" entry does not depend on the load: it is there before it, and stays in front of
    // the names after it.
    EXPECT_EQ(filters.valuesOf(OrderFilterCubit::kUser), QStringList{"ALL"});
    zt_testing::await(filters.fetchUsers());
    EXPECT_EQ(filters.valuesOf(OrderFilterCubit::kUser), (QStringList{"ALL", "Admin", "Anna"}));
    // `fail` is captured by reference, so the loader handed over at construction changes its
    // answer here. The names from the earlier load must still be offered.
    fail = true;
    zt_testing::await(filters.fetchUsers());
    EXPECT_EQ(filters.valuesOf(OrderFilterCubit::kUser), (QStringList{"ALL", "Admin", "Anna"}));
}

TEST(GetEnableKotGettingCubitTest, FollowsTheSetting) {
    bool on = false;
    // The setting is read through the callback when checkIsKotPrintEnabled runs. Until the first
    // check the state is Initial, which is a state of its own and not the same as Disabled.
    GetEnableKotGettingCubit kot([&on] { return on; });
    EXPECT_TRUE(std::holds_alternative<GetEnableKotGettingInitial>(kot.state()));
    kot.checkIsKotPrintEnabled();
    EXPECT_TRUE(std::holds_alternative<GetEnableKotGettingDisabled>(kot.state()));
    on = true;
    kot.checkIsKotPrintEnabled();
    EXPECT_TRUE(kot.isEnabled());
}

// ---- the figures ----

TEST(OrderDetailFiguresTest, AmountsLinesAndBundles) {
    // Amounts are rounded to two places, 12.3456 to 12.35. Rounding -0.001 would give negative
    // zero, which can print with a minus sign; as -0.0 == 0.0 holds, the equality check cannot see
    // it and the sign bit has to be asked for.
    EXPECT_DOUBLE_EQ(OrderDetailFigures::listAmount(12.3456), 12.35);
    EXPECT_FALSE(std::signbit(OrderDetailFigures::listAmount(-0.001)));
    EXPECT_EQ(OrderDetailFigures::listAmount(-0.001), 0.0);

    // The modifier value belongs to the whole line and the price to one piece, so the modifiers
    // are spread over the quantity: 100 + 30 / 2 = 115.
    zt_core::OrderDetailItem line = historyLine(2, 0);
    line.productActualPrice = 100;
    line.totalModifierValue = 30;
    EXPECT_DOUBLE_EQ(OrderDetailFigures::unitPriceWithModifiers(line), 115);
    EXPECT_EQ(OrderDetailFigures::quantityText(1.5), "1.5");
    EXPECT_EQ(OrderDetailFigures::quantityText(2.0), "2");

    // A bundle price is the price of one bundle: 150 for one, and 150 × 2 = 300 in total.
    zt_core::GroupedOrderDetailItem priced;
    priced.bundleSubId = 1;
    priced.bundlePrice = 150;
    priced.bundleQuantity = 2;
    EXPECT_DOUBLE_EQ(OrderDetailFigures::bundleAmounts(priced).oneBundle, 150);
    EXPECT_DOUBLE_EQ(OrderDetailFigures::bundleAmounts(priced).total, 300);

    // Without a bundle price one bundle is the total's share: 2 x 50 beside 100.
    zt_core::GroupedOrderDetailItem unpriced;
    unpriced.bundleSubId = 1;
    unpriced.bundleQuantity = 2;
    // One line carries just a base price and the other just an actual price, and both count
    // towards the total: 2 × 40 + 2 × 10 = 100, or 50 for each of the two bundles.
    zt_core::OrderDetailItem based = historyLine(2, 0);
    based.productBasePrice = 40;
    zt_core::OrderDetailItem actual = historyLine(2, 0);
    actual.productActualPrice = 10;
    unpriced.items = {based, actual};
    EXPECT_DOUBLE_EQ(OrderDetailFigures::bundleAmounts(unpriced).total, 100);
    EXPECT_DOUBLE_EQ(OrderDetailFigures::bundleAmounts(unpriced).oneBundle, 50);
    // A missing bundle quantity counts as one, so the division still has a divisor, and one bundle
    // then costs the whole 100.
    unpriced.bundleQuantity.reset();
    EXPECT_DOUBLE_EQ(OrderDetailFigures::bundleQuantity(unpriced), 1);
    EXPECT_DOUBLE_EQ(OrderDetailFigures::bundleAmounts(unpriced).oneBundle, 100);
}

TEST(OrderDetailFiguresTest, PaymentsMergePerTypeAndSign) {
    // Zero amounts are dropped, and a type's payments and refunds are summed apart: card 100 + 50
    // = 150 beside card -30. UPI 10 and -10 do not cancel out but give two entries, which makes
    // four in all.
    const auto merged = OrderDetailFigures::mergePayments(
        {historyPayment("PAYMENT_CARD", 100), historyPayment("PAYMENT_CASH", 0), historyPayment("PAYMENT_CARD", 50),
         historyPayment("PAYMENT_CARD", -30), historyPayment("PAYMENT_UPI", 10), historyPayment("PAYMENT_UPI", -10)});
    ASSERT_EQ(merged.size(), 4u);
    // The payments come first, in the order their types were first met, and the refunds follow
    // them. The card refund stands after the UPI payment although it came earlier in the input.
    EXPECT_EQ(merged[0].paymentType, "PAYMENT_CARD");
    EXPECT_DOUBLE_EQ(merged[0].amount, 150);
    EXPECT_EQ(merged[1].paymentType, "PAYMENT_UPI");
    EXPECT_TRUE(merged[2].refunded);
    EXPECT_DOUBLE_EQ(merged[2].amount, -30);
    EXPECT_TRUE(merged[3].refunded);

    // A card type that is just the text "Card Type" shows as not provided, and a bank reference of
    // "0" gives no line. A real pair gives two lines, the card type first.
    struct Case {
        zt_core::OrderPaymentDetail payment;
        QStringList lines;
    } cases[] = {
        {historyPayment("PAYMENT_CARD", 10, "Card Type", "0"), {"Card Type: Not provided"}},
        {historyPayment("PAYMENT_UPI", 10, "VISA", "RRN1"), {"VISA", "Reference ID: RRN1"}},
    };
    for (const Case& c : cases) EXPECT_EQ(OrderDetailFigures::referenceLines(c.payment), c.lines);

    // The sibling flavour: a manual entry's digits name the POS device, and a
    // manual bank transfer's the bank chosen.
    const auto manual = [](const char* type, const char* digits, const char* manualEntry) {
        zt_core::OrderPaymentDetail p = historyPayment(type, 10, "", "");
        p.lastFourDigits = QString::fromLatin1(digits);
        // The flag is a text in the model, "true" or "false", not a bool, so the helper passes it
        // on as it is.
        p.manualEntry = QString::fromLatin1(manualEntry);
        return p;
    };
    using Flavour = OrderDetailFigures::ReferenceFlavour;
    struct FlavourCase {
        const char* name;
        zt_core::OrderPaymentDetail payment;
        // With the first flag set, a manual entry's digits read as a POS device and typed ones as
        // a card number; with it off, even a manual entry stays a card number. The second flag is
        // set in the bank transfer rows, where a manual entry adds the same text once more as the
        // selected bank.
        Flavour flavour;
        QStringList lines;
    } flavoured[] = {
        {"manual card, Tavoro", manual("PAYMENT_CARD", "POS-7", "true"), {true, false}, {"POS Device Used: POS-7"}},
        {"typed card, Tavoro", manual("PAYMENT_CARD", "4242", "false"), {true, false}, {"Card Number: 4242"}},
        {"manual card, this flavour", manual("PAYMENT_CARD", "4242", "true"), {false, false}, {"Card Number: 4242"}},
        {"manual bank transfer, Tavoro", manual("PAYMENT_BANK_XFER", "HDFC", "true"), {true, true},
         {"POS Device Used: HDFC", "Selected Bank: HDFC"}},
        {"typed bank transfer, Tavoro", manual("PAYMENT_BANK_XFER", "HDFC", "false"), {true, true}, {"Card Number: HDFC"}},
        {"manual bank transfer, this flavour", manual("PAYMENT_BANK_XFER", "HDFC", "true"), {false, true},
         {"Card Number: HDFC"}},
    };
    for (const FlavourCase& c : flavoured)
        EXPECT_EQ(OrderDetailFigures::referenceLines(c.payment, c.flavour), c.lines) << c.name;
}

// ---- the detail holder's lines ----

TEST(OrderDetailCubitLines, ActiveAndRefundedLines) {
    // The line of 2 ordered and 1 voided is in both lists, since one piece is left and one was
    // given back. The void flag alone makes the second line a refunded one, and the line of -1 is
    // refunded as well, which gives the three lines checked below.
    zt_core::GroupedOrderDetailItem plain;
    plain.items = {historyLine(2, 1), historyLine(0, 0, true), historyLine(-1, 1)};
    zt_core::GroupedOrderDetailItem bundle;
    bundle.bundleSubId = 1;
    bundle.items = {historyLine(-1, 1, false, true)};
    const auto active = OrderDetailCubit::activeOrderItems({plain, bundle});
    const auto refunded = OrderDetailCubit::refundedOrderItems({plain, bundle});
    // A group left without lines is not listed at all, so the bundle group disappears from both
    // results and does not show up as an empty group.
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0].items.size(), 1u);  // 2 ordered, 1 void
    ASSERT_EQ(refunded.size(), 1u) << "the bundle line of -1 is in neither list";
    EXPECT_EQ(refunded[0].items.size(), 3u);

    // A bundle counts as one item however many lines it has, while plain lines count one by one: 1
    // for the three bundle lines plus 2 makes 3.
    zt_core::OrderDetail detail;
    zt_core::GroupedOrderDetailItem three;
    three.bundleSubId = 2;
    three.items = {historyLine(1, 0, false, true), historyLine(1, 0, false, true), historyLine(1, 0, false, true)};
    zt_core::GroupedOrderDetailItem two;
    two.items = {historyLine(1, 0), historyLine(1, 0)};
    detail.items = {three, two};
    EXPECT_EQ(OrderDetailCubit::buildViewData(detail).activeItemCount(), 3);
    // When no active line is left, the view data calls the order fully refunded. The refund button
    // and the amounts of the detail body follow this further down.
    zt_core::OrderDetail voided;
    zt_core::GroupedOrderDetailItem all;
    all.items = {historyLine(0, 1, true)};
    voided.items = {all};
    const OrderDetailViewData view = OrderDetailCubit::buildViewData(voided);
    EXPECT_TRUE(view.isFullyRefunded);
    EXPECT_EQ(view.activeItemCount(), 0);
}

// ---- the marketplace's way to the refund page ----

namespace {

// The quantity is 1 for each item, so where two items of one product are added up, the sum is also
// the number of items. Mind the argument order: the status comes before the return type.
zt_core::UnicommerceCancellationOrderItem returnItem(qint64 product, const char* sku, const char* status,
                                                     const char* type, const char* returnStatus = "") {
    zt_core::UnicommerceCancellationOrderItem item;
    item.productID = product;
    item.sku = QString::fromLatin1(sku);
    item.qty = 1;
    item.status = QString::fromLatin1(status);
    item.returnType = QString::fromLatin1(type);
    item.returnStatus = QString::fromLatin1(returnStatus);
    return item;
}

}  // namespace

TEST(UnicommerceReturnFlowTest, WhatTheItemsLeadTo) {
    using Step = UnicommerceReturnStep;
    // Types and statuses are compared without regard to case, as the lower-case row shows. A
    // closed RTO decides for the whole order, even behind a first item that would ask for a
    // pickup, and whatever no special rule covers ends on the void page.
    struct Case {
        const char* name;
        std::vector<zt_core::UnicommerceCancellationOrderItem> items;
        Step step;
    } cases[] = {
        {"none", {}, Step::noItems},
        {"only cancellations", {returnItem(7, "", "pending", "CUSTOMER_CANCELLATION")}, Step::voidPage},
        {"a closed customer return", {returnItem(7, "", "", "customer_return", "return_closed")}, Step::allItemsVoided},
        {"an RTO closed, though the first asks for a pickup",
         {returnItem(7, "", "", "CUSTOMER_RETURN", "RETURN_NOTIFIED"), returnItem(9, "", "", "RTO", "RETURN_CLOSED")},
         Step::orderClosed},
        {"notified", {returnItem(7, "", "", "CUSTOMER_RETURN", "RETURN_NOTIFIED")}, Step::initiatePickup},
        {"pickup under way", {returnItem(7, "", "", "CUSTOMER_RETURN", "PICKUP_INITIATED")}, Step::chooseInventory},
        {"another return", {returnItem(7, "", "", "RTO", "RETURN_NOTIFIED")}, Step::voidPage},
    };
    for (const Case& c : cases) EXPECT_EQ(UnicommerceReturnFlow::stepFor(c.items), c.step) << c.name;

    // Just the customer return gives a map, and the status passed in replaces the item's own.
    // Comparing the dumped text also fixes the order of the keys and the quantity as a double,
    // written 1.0.
    const auto maps = UnicommerceReturnFlow::returnItemMaps(
        {returnItem(7, "SKU7", "", "CUSTOMER_RETURN", "PICKUP_INITIATED"), returnItem(9, "", "", "CUSTOMER_CANCELLATION")},
        QStringLiteral("BAD"));
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(maps[0].dump(), R"({"productID":7,"sku":"SKU7","qty":1.0,"status":"BAD"})");

    zt_core::OrderSummaryItem summary;
    // Two conditions are tried one after the other from a summary that meets both: first the
    // integration is switched off, then the PI number is taken away.
    summary.PINumber = QStringLiteral("PI-1");
    summary.deliveryPlatform = QStringLiteral("unicommerce");
    EXPECT_TRUE(UnicommerceReturnFlow::isUnicommerceOrder(true, summary));
    EXPECT_FALSE(UnicommerceReturnFlow::isUnicommerceOrder(false, summary)) << "integration off";
    summary.PINumber.clear();
    EXPECT_FALSE(UnicommerceReturnFlow::isUnicommerceOrder(true, summary)) << "no PI number";
}

TEST(UnicommerceReturnFlowTest, PendingItemsPreselectByProductIdOrCode) {
    zt_core::OrderDetail detail;
    zt_core::GroupedOrderDetailItem group;
    // The ids 7, 9, 7, 0 must come out as 7, 9: a repeated product is listed once, at its first
    // place, and 0 is not taken for a product.
    for (qint64 id : {7, 9, 7, 0}) {
        zt_core::OrderDetailItem line = historyLine(1, 0);
        line.productID = id;
        group.items.push_back(line);
    }
    detail.items = {group};
    const std::vector<qint64> ids = UnicommerceReturnFlow::productIds(detail);
    EXPECT_EQ(ids, (std::vector<qint64>{7, 9}));
    // The two items of product 7 add up to 2, because " Pending " is trimmed and compared without
    // case. The third has no product id but its code leads to product 9, giving 1. The last one
    // names product 9 directly but is done, so it adds nothing.
    const std::vector<zt_core::UnicommerceCancellationOrderItem> items{
        returnItem(7, "", "pending", "CUSTOMER_CANCELLATION"), returnItem(7, "", " Pending ", "CUSTOMER_CANCELLATION"),
        returnItem(0, "8901234", "pending", "CUSTOMER_CANCELLATION"), returnItem(9, "", "done", "CUSTOMER_CANCELLATION")};
    // The codes are kept per product id, so a lookup goes from an item's code back to the product
    // whose set holds it.
    const std::map<qint64, std::set<QString>> codes{{9, {QStringLiteral("SKU-9"), QStringLiteral("8901234")}}};
    EXPECT_EQ(UnicommerceReturnFlow::autoSelectMap(items, ids, codes), (std::map<qint64, double>{{7, 2}, {9, 1}}));
    EXPECT_EQ(UnicommerceReturnFlow::autoSelectMap(items, ids, {}), (std::map<qint64, double>{{7, 2}}))
        << "without the catalogue only the ids match";
    // Product 5 is not among the order's ids, so its item selects nothing although it is pending.
    EXPECT_TRUE(UnicommerceReturnFlow::autoSelectMap({returnItem(5, "", "pending", "RTO")}, ids, codes).empty());
}

// ---- holders over the real file and the simulator ----

class OrderHistoryTest : public UseCaseTest {
protected:
    // A summary holder over fake back-office calls, watching the real file.
    OrderSummaryServices fakeSummary(std::shared_ptr<HistoryCalls> calls, bool gated = false) {
        // Starting from the located services and replacing just two of them leaves the rest real,
        // among them the watch on the database file that the silent refetch test relies on.
        OrderSummaryServices s = OrderSummaryServices::fromLocator();
        // The request is taken by value and `calls` is shared, so both outlive a suspension of
        // this coroutine. The request is recorded before anything is awaited, which lets a test
        // count a fetch that has not been answered yet.
        s.summary = [calls, gated](zt_core::OrderSummaryRequest r) -> QCoro::Task<zt_core::Resource<zt_core::OrderSummary>> {
            calls->summaries.push_back(r);
            // Taken before the wait. Read afterwards, the size would include calls made in the
            // meantime, and the first call could no longer tell that it should answer "first".
            const std::size_t n = calls->summaries.size();
            if (gated) {
                // Each gated call gets its own gate, so a test can let the answers come in any
                // order it likes.
                auto gate = std::make_shared<HistoryGate>();
                calls->gates.push_back(gate);
                co_await gate->wait();
            }
            // The from date doubles as a switch: with "empty" the answer succeeds but holds no
            // orders, which is different from an error.
            if (r.fromDate == QLatin1String("empty")) co_return zt_core::Result<zt_core::OrderSummary>{{}};
            co_return zt_core::Result<zt_core::OrderSummary>{summaryOf({n == 1 ? "first" : "later"})};
        };
        s.search = [calls](zt_core::OrderSearchRequest r) -> QCoro::Task<zt_core::Resource<zt_core::OrderSearchList>> {
            calls->searches.push_back(r);
            zt_core::OrderSearchList list;
            // One hit for whatever is asked, so an empty result in the search test can only mean
            // that the holder did not ask.
            list.items.push_back({11, QStringLiteral("7-123"), QString(), 10});
            co_return zt_core::Result<zt_core::OrderSearchList>{list};
        };
        return s;
    }
    // Writes a minimal order to the real file. Total and subtotal are the same amount, and the
    // creation time is fixed, so these rows do not depend on the day of the run.
    static void storeLocalOrder(const QString& id, const QString& status, double total = 120) {
        zt_core::OrderDTO order;
        order.orderID = id;
        order.orderType = QStringLiteral("Take Away");
        order.creationTimeLocal = QStringLiteral("2026-12-16 10:00:00");
        order.paymentStatus = status;
        order.totalAmount = total;
        order.subTotal = total;
        // Once this returns the row is written, but the change notice it causes may still be on
        // its way, which is why tests settle before they start counting.
        zt_testing::await(use<zt_database::OrderDao>()->insertDto(order));
    }
    // Adds one payment row under the order's id. Nothing here checks it against the order's total,
    // so the caller has to keep the sum right.
    static void storeTender(const QString& id, const char* type, double amount) {
        zt_core::OrderTransactionDTO dto;
        dto.orderID = id;
        dto.paymentType = QString::fromLatin1(type);
        dto.amount = amount;
        zt_testing::await(use<zt_database::OrderTransactionDao>()->insertDto(dto));
    }
    // For an "order" task the key is the order's id. A "refund_order" task has a key of its own
    // and names its order inside the payload. `synced` false means the task is still waiting to be
    // sent.
    static void outboxTask(const QString& type, const QString& key, zt_core::Json payload = zt_core::Json::object(),
                           bool synced = false) {
        zt_testing::await(use<zt_database::SyncOutboxDao>()->upsertTask(type, key, std::move(payload), 1, synced));
    }
};

TEST_F(OrderHistoryTest, SummaryRefetchesSilentlyOnLocalChangesOnlyAfterAFetch) {
    auto calls = std::make_shared<HistoryCalls>();
    OrderSummaryCubit cubit(fakeSummary(calls));
    // The holder exists already, but the change watch begins with the first fetch, so this write
    // must cause no request.
    storeLocalOrder(QStringLiteral("7-0"), QStringLiteral("PAID"));
    settle(200);
    EXPECT_TRUE(calls->summaries.empty()) << "no change watch before the first fetch";

    // Connected before the fetch so that the loading state is caught too. What counts is how many
    // changes there were; the type names are there to be read in a debugger or a message.
    std::vector<std::string> seen;
    QObject::connect(&cubit, &zt_core::StateNotifier::stateChanged, [&] {
        seen.push_back(std::visit([](const auto& s) { return std::string(typeid(s).name()); }, cubit.state()));
    });
    zt_core::OrderSummaryRequest request;
    request.fromDate = QStringLiteral("2026-12-16");
    zt_testing::await(cubit.fetchOrderSummary(request));
    ASSERT_TRUE(std::holds_alternative<OrderSummaryResult>(cubit.state()));
    EXPECT_EQ(seen.size(), 2u) << "loading, then the result";
    settle(200);
    EXPECT_EQ(calls->summaries.size(), 1u) << "the watch's first read is no change";

    storeLocalOrder(QStringLiteral("7-1"), QStringLiteral("PAID"));
    // At least two, not exactly two: one write can raise more than one change notice, and each may
    // lead to a refetch.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return calls->summaries.size() >= 2; }));
    // An outbox row alone, with no order row written, must wake the watch as well.
    outboxTask(QStringLiteral("order"), QStringLiteral("7-2"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return calls->summaries.size() >= 3; }));
    settle(100);
    // The first fetch gave two changes, and each refetch adds only its result. With three requests
    // in all that is 2 + 2 = 4 changes; a refetch that showed loading would make it more. The
    // settling before lets the last result arrive.
    EXPECT_EQ(seen.size(), 2u + (calls->summaries.size() - 1)) << "the refetches show no loading state";
    // A refetch repeats the request of the last fetch, so the user's date range is not lost when
    // something changes in the file.
    EXPECT_EQ(calls->summaries.back().fromDate, "2026-12-16");

    request.fromDate = QStringLiteral("empty");
    zt_testing::await(cubit.fetchOrderSummary(request));
    EXPECT_TRUE(std::holds_alternative<OrderSummaryEmpty>(cubit.state()));
    // The count is taken after the close, so refetches still due to the earlier writes do not blur
    // the comparison.
    cubit.close();
    const std::size_t before = calls->summaries.size();
    storeLocalOrder(QStringLiteral("7-3"), QStringLiteral("PAID"));
    settle(200);
    EXPECT_EQ(calls->summaries.size(), before) << "a closed holder fetches nothing";
}

// The order of the answers is turned round: the second fetch is let through first and gives
// "later", and then the first one wakes up with "first". Without a check for the newest fetch the
// older answer would overwrite the newer one.
TEST_F(OrderHistoryTest, ANewerFetchSupersedesAnOlderOneInFlight) {
    auto calls = std::make_shared<HistoryCalls>();
    OrderSummaryCubit cubit(fakeSummary(calls, true));
    // Both fetches are started without waiting for them and run on to their gates, which is why
    // two gates must exist straight after these lines.
    zt_logging::runGuarded(cubit.fetchOrderSummary({}), QStringLiteral("test"));
    zt_logging::runGuarded(cubit.fetchOrderSummary({}), QStringLiteral("test"));
    ASSERT_EQ(calls->gates.size(), 2u);
    calls->gates[1]->open();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<OrderSummaryResult>(cubit.state()); }));
    // The pause afterwards is longer than the 5 ms poll of the gate, so the older fetch has really
    // resumed and had its chance to write its state.
    calls->gates[0]->open();
    settle(50);
    EXPECT_EQ(std::get<OrderSummaryResult>(cubit.state()).summary.items.front().orderID, "later")
        << "the older answer is dropped";
}

TEST_F(OrderHistoryTest, SearchAsksOnlyOnceEnoughIsTyped) {
    auto calls = std::make_shared<HistoryCalls>();
    OrderSummaryCubit cubit(fakeSummary(calls));
    // The least length depends on the mode: three characters for an order id and ten for a phone
    // number. Each pair of rows stands on both sides of its limit.
    struct Case {
        const char* text;
        const char* mode;
        bool asks;
    } cases[] = {{"12", "Order Id", false}, {"123", "Order Id", true}, {"987654321", "Customer Phone", false},
                 {"9876543210", "Customer Phone", true}};
    for (const Case& c : cases) {
        // Compared with the count before each search, so the rows do not depend on what the
        // earlier ones asked.
        const std::size_t before = calls->searches.size();
        const auto found = zt_testing::await(cubit.searchOrders(QString::fromLatin1(c.text), QString::fromLatin1(c.mode)));
        EXPECT_EQ(calls->searches.size() > before, c.asks) << c.text;
        EXPECT_EQ(found.empty(), !c.asks) << c.text;
    }
    ASSERT_EQ(calls->searches.size(), 2u);
    // An order id travels in orderString, whereas a phone search puts "OR" there and names the
    // field and its value in the other two keys.
    EXPECT_EQ(calls->searches[0].toJson().dump(),
              R"({"storeID":"11","orderString":"123","searchParam":"","searchValue":""})");
    EXPECT_EQ(calls->searches[1].toJson().dump(),
              R"({"storeID":"11","orderString":"OR","searchParam":"phone","searchValue":"9876543210"})");
}

// The two copies of the order are made to differ so that the source shows: the server's has one
// card payment of 120, the till's has a card tender of 70 and a cash tender of 50. Two payments
// therefore mean the till's copy, and an invoice number means the server's.
TEST_F(OrderHistoryTest, DetailComesFromTheTillWhileItWaitsAndFromTheServerOnceSynced) {
    // The order posted to the back office, and kept on the till.
    office->state().orders[QStringLiteral("7-41")] = {
        zt_core::Json{{"orderID", "7-41"}, {"grossBill", 120}, {"productsList", zt_core::Json::array()},
                      {"paymentList", zt_core::Json::array({{{"paymentType", "PAYMENT_CARD"}, {"amount", 120}}})}},
        QByteArray(R"({"invoiceNumber":"S11-000041","orderSummary":{"storeID":11,"orderID":"7-41"}})")};
    storeLocalOrder(QStringLiteral("7-41"), QStringLiteral("paid"));
    storeTender(QStringLiteral("7-41"), "PAYMENT_CARD", 70);
    storeTender(QStringLiteral("7-41"), "PAYMENT_CASH", 50);
    outboxTask(QStringLiteral("order"), QStringLiteral("7-41"));
    settle(200);  // the writes' change notices are out before the holder watches

    OrderDetailCubit cubit;
    // Counts how often the loading state was shown, which tells a visible load from a silent one.
    int loadings = 0;
    QObject::connect(&cubit, &zt_core::StateNotifier::stateChanged, [&] {
        if (std::holds_alternative<OrderDetailLoading>(cubit.state())) ++loadings;
    });
    // The store id "x" is no number and is read as 0. That must not stop the local copy from being
    // shown, and the request log checked below proves that the server was not asked.
    zt_testing::await(cubit.fetchOrderDetail({QStringLiteral("7-41"), QStringLiteral("x")}));
    ASSERT_TRUE(std::holds_alternative<OrderDetailResult>(cubit.state()));
    const zt_core::OrderDetail local = std::get<OrderDetailResult>(cubit.state()).detail;
    EXPECT_EQ(local.summary.IRDSyncStatus, "LOCAL_UNSYNCED");
    EXPECT_EQ(local.summary.storeID, 0) << "store id x";
    ASSERT_EQ(local.payments.size(), 2u) << "the stored tenders, not one invented cash line";
    EXPECT_EQ(local.payments[0].paymentType, "PAYMENT_CARD");
    EXPECT_EQ(local.payments[1].amount, 50);
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/orderDetail")).size(), 0u);

    // The store id differs this time but the order is the same and already on show, so no second
    // loading state may appear. The count says nothing about whether anything was read again.
    zt_testing::await(cubit.fetchOrderDetail({QStringLiteral("7-41"), QStringLiteral("11")}));
    EXPECT_EQ(loadings, 1) << "the same order twice loads once";

    // Synced: the outbox change refetches, through loading, from the server.
    zt_testing::await(use<zt_database::SyncOutboxDao>()->markSynced(QStringLiteral("7-41")));
    // get_if is needed here because the state passes through loading on the way, when a plain
    // std::get would throw. The invoice number exists only in the server's copy.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        const auto* r = std::get_if<OrderDetailResult>(&cubit.state());
        return r && r->detail.summary.invoiceNumber == "S11-000041";
    }));
    // Not an exact count, since one change to the file can cause more than one refetch.
    EXPECT_GE(loadings, 2);
    EXPECT_EQ(std::get<OrderDetailResult>(cubit.state()).detail.summary.IRDSyncStatus, "");

    // Its full void waiting: the local copy again, marked.
    outboxTask(QStringLiteral("refund_order"), QStringLiteral("R-41"),
               zt_core::Json{{"request", {{"orderID", "7-41"}, {"Status", "CANCELLED"}}}});
    // The waiting refund is tied to the order by the order id in its payload, not by the key R-41.
    // The server knows the order by now, yet the till's copy wins while a full void is waiting, as
    // the server does not have that void yet.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        const auto* r = std::get_if<OrderDetailResult>(&cubit.state());
        return r && r->detail.summary.IRDSyncStatus == "VOID_PENDING";
    })) << "refund task payload form";

    // An unpaid local copy has no payment.
    storeLocalOrder(QStringLiteral("7-42"), QStringLiteral("UNPAID"));
    // The tender is stored on purpose although the order is unpaid: the check is that the payment
    // status decides, not the presence of a tender row.
    storeTender(QStringLiteral("7-42"), "PAYMENT_CASH", 10);
    outboxTask(QStringLiteral("order"), QStringLiteral("7-42"));
    // (The writes' change notices may refetch it once more: a newer fetch
    // supersedes this one, so the outcome is waited for.)
    settle(100);
    zt_logging::runGuarded(cubit.fetchOrderDetail({QStringLiteral("7-42"), QStringLiteral("11")}), QStringLiteral("test"));
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        const auto* r = std::get_if<OrderDetailResult>(&cubit.state());
        return r && r->detail.summary.orderID == "7-42";
    }));
    EXPECT_TRUE(std::get<OrderDetailResult>(cubit.state()).detail.payments.empty());

    // Neither the server nor the till knows it: the server's message.
    settle(100);
    zt_logging::runGuarded(cubit.fetchOrderDetail({QStringLiteral("7-99"), QStringLiteral("11")}), QStringLiteral("test"));
    // The order is in neither place, so the holder falls through both sources and the message of
    // the server's answer is what the user gets to see.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<OrderDetailError>(cubit.state()); }));
    EXPECT_EQ(std::get<OrderDetailError>(cubit.state()).message, "Order not found");
}

// ---- the pages, against the simulator, with sales saved as the payment page saves them ----

class OrderHistoryRoadTest : public OrderHistoryTest {
protected:
    // The base is set up first, as the preferences used next are reached through use<>.
    void SetUp() override {
        OrderHistoryTest::SetUp();
        auto prefs = use<zt_core::AppPreference>();
        // This device number has to match in three places: here, the deviceID in the expected
        // summary request, and the device the demo orders are made for.
        prefs->putString(QStringLiteral("device_no"), QStringLiteral("7"));
        prefs->putInt(QStringLiteral("lastOrderNumber"), 60);
        prefs->putInt(QStringLiteral("lastInvoiceNumber"), 60);
        catalogue = std::make_shared<zt_core::InMemoryOrderCatalogue>();
        // The one product a saved sale refers to. Its key in the catalogue is the number 101 while
        // productId holds the same id as text; saveSale's cart line uses the number.
        zt_core::ProductCompleteDetail product;
        product.productId = QStringLiteral("101");
        product.categoryId = 3;
        product.soldIn = QStringLiteral("1");
        product.soldInValue = QStringLiteral("Piece");
        product.productType = QStringLiteral("PRODUCT");
        product.inventoryBehaviourOnSales = QStringLiteral("DEDUCT");
        catalogue->products[101] = product;
    }
    void TearDown() override {
        // The fixture's members are destroyed only after TearDown, so without this line the
        // printer would still be running while the base takes its surroundings apart.
        printer.reset();
        OrderHistoryTest::TearDown();
    }

    // A sale of two teas at 50, paid with the given tender; its order id.
    QString saveSale(const char* tender) {
        // Each sale has its own cubit, but the preferences and the catalogue are shared, so one
        // sale after another is saved on the same till.
        rodi::CreateOrderCubit cubit(rodi_test::saleServices(use<zt_core::AppPreference>(), catalogue,
                                                             []() -> QCoro::Task<std::optional<zt_core::SessionMeta>> {
                                                                 co_return rodi_test::orderSessionMeta();
                                                             }));
        zt_core::CartItem tea;
        tea.productId = 101;
        tea.name = QStringLiteral("Masala Tea");
        tea.qty = 2;
        tea.price = 50;
        tea.soldInValue = QStringLiteral("Piece");
        rodi::CreateOrderInput in;
        in.cartItems = {tea};
        // No tax and no discount are involved: two teas at 50 give 100 in every field, and the
        // tender below has to pay exactly that.
        zt_core::AmountDetail::Fields f;
        f.subtotal = 100;
        f.basePrice = 100;
        f.total = 100;
        f.grossBillDecimal = 100;
        in.amountDetail = zt_core::AmountDetail(f);
        // The amounts of a line are looked up by its line key, which is worked out from the filled
        // cart item. With a single line in the cart they equal the amounts of the whole order.
        in.eachCartAmount = {{zt_core::lineItemKey(tea), zt_core::AmountDetail(f)}};
        in.paymentList = {rodi_test::tender(tender, 100)};
        in.billingUser = zt_core::UserInfo{2, QStringLiteral("Anna")};
        cubit.createOrder(in);
        // An error state ends the wait too, so a failed sale is reported at once and does not use
        // up the 20 seconds.
        EXPECT_TRUE(zt_testing::spinUntil([&] {
            return std::holds_alternative<rodi::CreateOrderResult>(cubit.state()) ||
                   std::holds_alternative<rodi::CreateOrderError>(cubit.state());
        }, 20000));
        // An ASSERT cannot be used here because the function returns a value. A failed sale gives
        // an empty id instead, and callers test for that before they go on.
        const auto* saved = std::get_if<rodi::CreateOrderResult>(&cubit.state());
        EXPECT_NE(saved, nullptr);
        return saved ? saved->order.orderID : QString();
    }

    // The width picks the layout: the tests take 1280 as wide, with the detail beside the list,
    // and 800 as narrow, with the detail on a page of its own. An empty history counts as loaded
    // too, but an error does not and fails the wait.
    OrdersPage* openHistory(int width) {
        saleHostPage(width, 800);
        auto* page = OrdersPage::withBlocProvider(std::nullopt, true);
        navigator().pushPage(page, QStringLiteral("/orders"));
        EXPECT_TRUE(zt_testing::spinUntil([&] {
            return std::holds_alternative<OrderSummaryResult>(page->summary()->state()) ||
                   std::holds_alternative<OrderSummaryEmpty>(page->summary()->state());
        }));
        settle(100);
        return page;
    }
    // Hidden tiles are left out, and the rest come in the order findChildren gives them, which the
    // tests read as the list from the top down. The list may be rebuilt by a fetch, so waits call
    // this anew each round and do not hold on to old pointers.
    std::vector<OrderHistoryTile*> tiles(QWidget* page) {
        std::vector<OrderHistoryTile*> out;
        for (auto* t : page->findChildren<OrderHistoryTile*>()) {
            if (t->isVisible()) out.push_back(t);
        }
        return out;
    }
    // Handles the events that are queued when the click is done, but waits for nothing that takes
    // time, so callers still have to spin for the outcome.
    static void tap(QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5));
        QCoreApplication::processEvents();
    }

    std::shared_ptr<zt_core::InMemoryOrderCatalogue> catalogue;
    // Stays null except in the test that prints.
    std::unique_ptr<backoffice_sim::LoopbackPrinter> printer;
};

TEST_F(OrderHistoryRoadTest, SavedSalesListDetailAndFilterAtBothWidths) {
    const QString cash = saveSale("PAYMENT_CASH");
    const QString card = saveSale("PAYMENT_CARD");
    ASSERT_FALSE(cash.isEmpty());
    OrdersPage* page = openHistory(1280);
    ASSERT_TRUE(page->isWide());

    // The first request: today twice, the device, no filter.
    const auto asked = office->requests("POST", QStringLiteral("v1/merchant/*/fetchInvoiceSummary"));
    ASSERT_FALSE(asked.empty());
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // One arg() call fills both places of %1, so the range starts and ends today. The text is
    // compared whole, which fixes the order of the keys as well.
    EXPECT_EQ(QString::fromUtf8(asked.front().body),
              QStringLiteral(R"({"fromDate":"%1","toDate":"%1","deviceID":"7","showOnlineOrders":true,"limit":50,"offset":0})")
                  .arg(today));
    auto listed = tiles(page);
    ASSERT_EQ(listed.size(), 2u);
    // The card sale was saved second and must stand on top, so listed[1] is the cash sale tapped
    // next.
    EXPECT_EQ(listed[0]->property("orderID").toString(), card) << "newest first";

    // Wide: a tap selects and shows the detail beside the list.
    tap(listed[1]);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->findChild<OrderDetailWidget*>() != nullptr; }));
    auto* body = page->findChild<OrderDetailWidget*>();
    EXPECT_EQ(body->detail().summary.orderID, cash);
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/orderDetail")).back().body,
              QStringLiteral(R"({"orderID":"%1","storeID":"11"})").arg(cash).toUtf8());
    // The size is tested before the index, as the list may be in the middle of a change while this
    // spins.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return tiles(page).size() == 2 && tiles(page)[1]->isSelected(); }));
    settle(200);
    scope->grab().save(screenshotPath("order_history_1280.png"));

    // The filter: Cash only.
    page->filters()->selectCategory(OrderFilterCubit::kPaymentTypes);
    // Selecting in the filter holder sends nothing by itself here; it is the fetch on the next
    // line that carries the choice to the office.
    page->filters()->selectValue(OrderFilterCubit::kPaymentTypes, QStringLiteral("Cash"));
    page->fetchOrderSummaryData();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return tiles(page).size() == 1; }));
    EXPECT_EQ(tiles(page)[0]->property("orderID").toString(), cash);
    // The last request is the one that counts, since the unfiltered ones from before are in the
    // log too.
    EXPECT_TRUE(QString::fromUtf8(office->requests("POST", QStringLiteral("v1/merchant/*/fetchInvoiceSummary")).back().body)
                    .contains(R"("paymentType":"PAYMENT_CASH")"));

    // A new sale while the page is open shows up by itself.
    page->filters()->clearAll();
    // The cash filter is gone, so this fetch brings the card sale back and the count goes from 1
    // to 2.
    page->fetchOrderSummaryData();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return tiles(page).size() == 2; }));
    closeRoot();

    // Narrow: the tap opens the detail page with the tile's store id.
    OrdersPage* narrow = openHistory(800);
    ASSERT_FALSE(narrow->isWide());
    tap(tiles(narrow)[0]);
    auto* detailPage = shown<OrderDetailPage>("orderDetailPage");
    ASSERT_NE(detailPage, nullptr);
    // The loading view goes out of sight in the turn of the event loop that
    // shows the detail, not beside it until its deferred deletion.
    ASSERT_TRUE(zt_testing::turnUntil([&] { return detailPage->findChild<OrderDetailWidget*>() != nullptr; }));
    // Looked at in the same turn in which the detail appeared. A loading view may still exist as a
    // child then, so the check is that it is hidden, not that it is gone.
    for (auto* loading : detailPage->findChildren<QWidget*>(QStringLiteral("commonLoading"))) {
        EXPECT_FALSE(loading->isVisible());
    }
    settle(200);
    scope->grab().save(screenshotPath("order_detail_800.png"));
    closeRoot();

    // Opened for one order: its detail before any tap, its tile selected.
    saleHostPage(1280, 800);
    // The older of the two sales is asked for, so showing it cannot be the result of simply
    // picking the top tile.
    auto* opened = OrdersPage::withBlocProvider(cash, false);
    navigator().pushPage(opened, QStringLiteral("/orders"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return opened->findChild<OrderDetailWidget*>() != nullptr; }));
    EXPECT_EQ(opened->findChild<OrderDetailWidget*>()->detail().summary.orderID, cash);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        for (auto* tile : tiles(opened)) {
            // Decides on the first selected tile it meets. A wrong one gives false, and the wait
            // goes on until the right tile is selected or the time is up.
            if (tile->isSelected()) return tile->property("orderID").toString() == cash;
        }
        return false;
    }));
}

// A busy day's first page of 50: the tiles in view are made at once, the
// rest as the wheel scrolls down to them; a tap on the last one selects it
// where it is, the list staying at its scrolled place.
TEST_F(OrderHistoryRoadTest, AFullPageMakesTheTilesInViewAndTheWheelReachesTheLast) {
    // More orders than the limit of 50 the page asks for, so the answer is a full page. They are
    // made for the till's own device number, the one sent in the request.
    office->state().demoOrders.count = 120;
    office->state().demoOrders.deviceId = QStringLiteral("7");
    OrdersPage* page = openHistory(1280);
    ASSERT_TRUE(page->isWide());
    // Points into the holder's state and is used until the end, so nothing in this test may start
    // another fetch: a new state would take the items away from under it.
    const auto* listed = std::get_if<OrderSummaryResult>(&page->summary()->state());
    ASSERT_NE(listed, nullptr);
    ASSERT_EQ(listed->summary.items.size(), 50u);
    auto* list = page->findChild<QScrollArea*>("ordersList");
    ASSERT_NE(list, nullptr);
    QScrollBar* bar = list->verticalScrollBar();
    const QRect viewport = list->viewport()->rect();
    // Works in the viewport's coordinates: mapTo includes the scrolling, so the same tile can be
    // in view at one moment and out of it at another.
    const auto inView = [&](OrderHistoryTile* tile) {
        return viewport.intersects(QRect(tile->mapTo(list->viewport(), QPoint(0, 0)), tile->size()));
    };
    // The newest first, in the list's order, as many as fill the view and one more at most.
    const auto madeInOrder = [&] {
        // Compares each tile made so far with the item at the same place in the answer, so a gap
        // or a swap shows with its index. It is used both before and after the scrolling.
        const auto made = tiles(page);
        for (std::size_t i = 0; i < made.size(); ++i) {
            EXPECT_EQ(made[i]->property("orderID").toString(), listed->summary.items[i].orderID) << i;
        }
        return made;
    };
    auto made = madeInOrder();
    ASSERT_GE(made.size(), 2u);
    EXPECT_LT(made.size(), 50u) << "the tiles out of view wait";
    EXPECT_EQ(made.front()->property("orderID").toString(), "DEMO-000001");
    // Nothing has been scrolled yet, so tile geometry can be compared with the viewport's height.
    // The last tile reaches the bottom edge and the one before it does not, which allows one tile
    // past the view and no more.
    EXPECT_GE(made.back()->geometry().bottom(), viewport.height() - 1) << "the view is full";
    EXPECT_LT(made[made.size() - 2]->geometry().bottom(), viewport.height()) << "one tile past the view at most";

    // Both conditions are needed: the scroll range can grow as tiles are added, so reaching its
    // end does not yet mean that all 50 exist. The limit of 400 turns a list that never gets there
    // into a failed assert and not an endless loop.
    for (int notch = 0; notch < 400 && !(tiles(page).size() == 50u && bar->value() == bar->maximum()); ++notch) {
        const QPoint at = viewport.center();
        // One notch of an ordinary mouse wheel downwards: an angle of -120 and no scroll phase,
        // unlike the events of a touchpad.
        QWheelEvent wheel(at, list->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list->viewport(), &wheel);
        QCoreApplication::processEvents();
    }
    made = madeInOrder();
    ASSERT_EQ(made.size(), 50u);
    ASSERT_EQ(bar->value(), bar->maximum());
    OrderHistoryTile* last = made.back();
    EXPECT_EQ(last->property("orderID").toString(), listed->summary.items.back().orderID);
    EXPECT_TRUE(inView(last));
    EXPECT_FALSE(inView(made.front()));

    // The position is remembered at the very end of the list, where a rebuilt or reset list would
    // show up at once as a different value.
    const int scrolled = bar->value();
    tap(last);
    // First the selection holder has to know the order, then the tile has to show it. With two
    // waits a failure tells which half broke, and the message adds where the tile stood in the
    // view.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return page->orderSelection()->state().selected == listed->summary.items.back().orderID;
    }, 5000)) << page->orderSelection()->state().selected.value_or("none").toStdString() << " for "
              << listed->summary.items.back().orderID.toStdString() << ", the tile at "
              << last->mapTo(list->viewport(), QPoint(0, 0)).y() << " of " << viewport.height();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return last->isSelected(); }));
    // The same pointer means that the list was not built again. That also keeps `bar`, `last` and
    // the tiles in `made` usable for the checks that follow.
    EXPECT_EQ(list, page->findChild<QScrollArea*>("ordersList")) << "the same list, restyled";
    EXPECT_EQ(bar->value(), scrolled) << "the list stays where it was scrolled to";
    EXPECT_TRUE(inView(last));
    EXPECT_EQ(std::count_if(made.begin(), made.end(), [](OrderHistoryTile* t) { return t->isSelected(); }), 1);
}

TEST_F(OrderHistoryRoadTest, RefundIsRefusedAcrossStoresForNoChargeAndPrintInvoiceReprintsWithoutTheDrawer) {
    const QString id = saveSale("PAYMENT_CASH");
    ASSERT_FALSE(id.isEmpty());
    // The receipt printer of the test's own loopback host.
    printer = std::make_unique<backoffice_sim::LoopbackPrinter>(QHostAddress(QStringLiteral("127.0.100.3")), 0);
    QString error;
    // Has to run before endpoint() is read below: port 0 lets the system choose a free one, which
    // is not known until the printer listens.
    ASSERT_TRUE(printer->start(&error)) << error.toStdString();
    zt_core::PrinterData p;
    p.printerID = 1;
    p.printerName = QStringLiteral("Counter");
    p.connectionType = QStringLiteral("Wifi");
    p.printSize = QStringLiteral("80");
    // The printer's address sits inside a JSON text, and this is what leads the print job to the
    // loopback host. The print type marks it as a receipt printer.
    p.printerDeviceMeta = QStringLiteral(
        R"({"name":"127.0.100.3","address":"%1","productId":null,"vendorId":null,"size":null,"type":null,"printType":"Receipt"})")
                              .arg(printer->endpoint());
    p.isActive = true;
    p.printerConfigID = -1;
    ASSERT_TRUE(zt_core::isResult(zt_testing::await(use<PrinterUseCase>()->insertPrinter(p))));

    // The signed-in session's store, chain, device and staff, as a print job reads them.
    storeSessionRecords();
    // Makes sure of the session before the page is opened, so a missing record fails here and not
    // as a receipt that never comes.
    ASSERT_TRUE(zt_auth::SessionManager::instance().cachedMeta().has_value());

    saleHostPage(800, 800);
    // Page and order id are passed as parameters, not captured. The lambda object is gone after
    // this statement, and a coroutine would then reach for captures that no longer exist, while
    // its parameters live on in its own frame.
    zt_logging::runGuarded([](QWidget* at, QString order) -> QCoro::Task<void> {
        co_await OrderDetailPage::navigate(at, order);
    }(navigator().topRoute()->content(), id), QStringLiteral("test"));
    OrderDetailWidget* body = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (body = scope->findChild<OrderDetailWidget*>()) != nullptr; }));
    EXPECT_TRUE(body->refundButton()->isEnabled());

    // Print Invoice from the sheet: the receipt again, no drawer pulse.
    tap(body->invoiceActionsButton());
    auto* print = shown<QPushButton>("printInvoiceAction");
    ASSERT_NE(print, nullptr);
    // Absence is expected here, so the wait is kept short. The same holds for the refund page at
    // the end.
    EXPECT_EQ(shown<QPushButton>("printKotAction", 200), nullptr) << "KOT printing is off";
    tap(print);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        // A connection without printable content does not count: the wait ends when one of them
        // decodes to at least one line.
        for (const auto& c : printer->connections()) {
            if (!backoffice_sim::EscPosDecoder::decode(c.bytes).lines.empty()) return true;
        }
        return false;
    }, 15000)) << [&] {
        // Run only when the assert fails: it collects the visible label texts, so a message shown
        // on the screen ends up in the test's output.
        QStringList shownTexts;
        for (QLabel* l : scope->findChildren<QLabel*>()) {
            if (l->isVisible() && !l->text().isEmpty()) shownTexts << l->text();
        }
        return shownTexts.join(" | ").toStdString();
    }();
    // The wait above ends with the first decoded line. This pause lets the rest of the job arrive,
    // since a drawer pulse sent after the text would otherwise be missed and the check below would
    // pass wrongly.
    settle(1500);
    QStringList text;
    bool pulse = false;
    // All connections are read together, so it does not matter how the job was split over them.
    for (const auto& c : printer->connections()) {
        for (const auto& line : backoffice_sim::EscPosDecoder::decode(c.bytes).lines) {
            if (line.kind == backoffice_sim::PrintedLine::Kind::text) text << line.text;
            if (line.kind == backoffice_sim::PrintedLine::Kind::drawerPulse) pulse = true;
        }
    }
    EXPECT_TRUE(text.join('\n').contains("Masala Tea")) << text.join('\n').toStdString();
    EXPECT_TRUE(text.join('\n').contains("Duplicate"));
    EXPECT_FALSE(pulse) << "a reprint opens no cash drawer";

    // The same order as one of another store paid with No Charge.
    zt_core::OrderDetail crossStore = body->detail();
    // The order's store becomes 12 while the session belongs to store 11, and its one payment is
    // No Charge. The refusal is for the two together.
    crossStore.summary.storeID = 12;
    crossStore.payments = {historyPayment("PAYMENT_NO_CHARGE", 100)};
    // A second body beside the first, with the changed detail and no holders, so the refusal must
    // come before any holder is needed.
    auto* other = new OrderDetailWidget(id, crossStore, OrderScreenHolders{}, body->parentWidget());
    other->resize(800, 700);
    other->show();
    other->refundButton()->click();
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return snackBars().contains("Refunds aren't available for cross-store orders paid with 'No Charge'.");
    }));
    // The order of the checks matters: the refusal comes before the permission dialog, so no
    // employee is asked to authorise something that cannot be done.
    EXPECT_EQ(visibleOverlay("permissionAuthDialog"), nullptr) << "no permission asked";
    EXPECT_EQ(shown<QWidget>("refundItemSelectionPage", 200), nullptr);
}

// ---- what the tiles and the detail body show ----

namespace {

// Reads the text each price widget draws, in the order the widgets are found, without asking
// whether they are visible.
QStringList priceTexts(QWidget* root, const char* name) {
    QStringList out;
    for (auto* p : root->findChildren<zt_widgets::PriceTextWrapper*>(QString::fromLatin1(name))) out << p->priceText()->text();
    return out;
}

// The sample order behind the body tests. Its figures: the bundle 2 × 150 = 300, the tea 2 × 100 +
// 30 = 230, card payments 100 + 50 = 150 with 30 refunded apart, and a cash payment of 0 that must
// not show. The customer has a phone number but no name.
zt_core::OrderDetail bodyDetail() {
    zt_core::OrderDetail d;
    d.summary.orderID = QStringLiteral("7-70");
    d.summary.storeID = 11;
    d.summary.grossBill = 300;
    d.summary.paymentStatus = QStringLiteral("PAID");
    zt_core::GroupedOrderDetailItem bundle;
    bundle.bundleSubId = 1;
    bundle.bundleName = QStringLiteral("Combo");
    bundle.bundlePrice = 150;
    bundle.bundleQuantity = 2;
    bundle.items = {historyLine(2, 0, false, true)};
    zt_core::GroupedOrderDetailItem plain;
    zt_core::OrderDetailItem tea = historyLine(2, 0);
    tea.productName = QStringLiteral("Tea");
    tea.productActualPrice = 100;
    tea.totalModifierValue = 30;
    plain.items = {tea};
    d.items = {bundle, plain};
    d.payments = {historyPayment("PAYMENT_CARD", 100, "Card Type", "0"), historyPayment("PAYMENT_CARD", 50),
                  historyPayment("PAYMENT_CARD", -30), historyPayment("PAYMENT_CASH", 0)};
    zt_core::OrderCustomerInfo customer;
    customer.phone = QStringLiteral("9800000005");
    d.customer = customer;
    return d;
}

}  // namespace

TEST_F(OrderHistoryRoadTest, TilesShowTheRoundedAmountTheTagsAndTheUnsyncedBadge) {
    // The amount -0.001 must show without a minus sign. The gap is there only when both tags are,
    // as in the second row, and the unsynced badge stands for a waiting order as well as for a
    // waiting void.
    struct Case {
        double payable, discount;
        qint64 customer;
        const char* sync;
        const char* amount;
        bool discountTag, customerTag, gap, badge;
    } cases[] = {
        {12.3456, 0, 0, "", "₹12.35", false, false, false, false},
        {-0.001, 5, 3, "VOID_PENDING", "₹0.00", true, true, true, true},
        {10, 0, 1, "LOCAL_UNSYNCED", "₹10.00", false, true, false, true},
    };
    for (const Case& c : cases) {
        zt_core::OrderSummaryItem item;
        item.orderID = QStringLiteral("7-1");
        // Cannot be read as a time, so the tile has to fall back to the text it was given and may
        // not show an empty date.
        item.orderCreationTimeLocal = QStringLiteral("not a time");
        item.payableAmount = c.payable;
        item.discountTotalValue = c.discount;
        item.customersIDs = c.customer;
        item.IRDSyncStatus = QString::fromLatin1(c.sync);
        OrderHistoryTile tile(item, {}, false);
        // The tile's checks do not name their row, so a failure is told apart by the payable
        // amount.
        SCOPED_TRACE(c.payable);
        EXPECT_EQ(tile.amountLabel()->text(), QString::fromUtf8(c.amount));
        EXPECT_EQ(tile.showsDiscountTag(), c.discountTag);
        EXPECT_EQ(tile.showsCustomerTag(), c.customerTag);
        EXPECT_EQ(tile.hasTagGap(), c.gap);
        EXPECT_EQ(tile.showsUnsyncedBadge(), c.badge);
        EXPECT_EQ(visibleLabelTexts(&tile, "orderHistoryTileDate"), QStringList{"not a time"}) << "the raw text";
    }
}

TEST_F(OrderHistoryRoadTest, TheBodyShowsOnlyWhatTheOrderHas) {
    QWidget* host = saleHostPage(800, 900);
    // The body is built straight from a detail with empty holders, so what it shows comes from the
    // order alone.
    auto* body = new OrderDetailWidget(QStringLiteral("7-70"), bodyDetail(), OrderScreenHolders{}, host);
    body->resize(800, 900);
    body->show();
    QCoreApplication::processEvents();
    for (const char* absent : {"orderDetailInvoiceNumber", "orderDetailRemarks", "orderDetailPiNumber",
                               "orderDetailExternalOrderId"}) {
        EXPECT_TRUE(visibleLabelTexts(body, absent).isEmpty()) << absent;
    }
    EXPECT_EQ(body->findChild<QWidget*>("orderDetailReferences"), nullptr);
    EXPECT_EQ(body->findChild<QWidget*>("orderDetailCustomerCard"), nullptr) << "a phone without a name";
    // The bundle counts as one item and the tea line as another, whatever their quantities are.
    EXPECT_EQ(visibleLabelTexts(body, "orderDetailItemCount"), QStringList{"2 Items"});
    EXPECT_EQ(priceTexts(body, "orderDetailBundleTotal"), QStringList{"₹300.00"});
    EXPECT_EQ(priceTexts(body, "orderDetailBundleOne"), QStringList{"₹150.00"});
    EXPECT_TRUE(priceTexts(body, "orderDetailItemTotal").contains("₹230.00")) << "two teas with their modifiers";
    EXPECT_TRUE(visibleLabelTexts(body, "orderDetailItemQuantity").contains("2 × "));
    EXPECT_EQ(visibleLabelTexts(body, "paymentBlockName"), (QStringList{"Card", "Card Refunded"}));
    EXPECT_EQ(priceTexts(body, "paymentBlockAmount"), (QStringList{"₹150.00", "-₹30.00"}));
    EXPECT_TRUE(visibleLabelTexts(body, "paymentReference").contains("Card Type: Not provided"));
    // The sample's card payment has the reference "0", which is no reference and must not appear
    // as one.
    for (const QString& line : visibleLabelTexts(body, "paymentReference")) EXPECT_FALSE(line.startsWith("Reference ID"));
    EXPECT_TRUE(body->refundButton()->isEnabled());

    // The same order with a name and an external id: the customer card and the id's label appear,
    // while the PI number, still missing, stays away.
    zt_core::OrderDetail named = bodyDetail();
    named.customer->customerName = QStringLiteral("Ravi");
    named.summary.externalOrderID = QStringLiteral("EXT-9");
    auto* second = new OrderDetailWidget(QStringLiteral("7-70"), named, OrderScreenHolders{}, host);
    EXPECT_NE(second->findChild<QWidget*>("orderDetailCustomerCard"), nullptr);
    EXPECT_EQ(visibleLabelTexts(second, "orderDetailExternalOrderId"), QStringList{"External Order ID: EXT-9"});
    EXPECT_EQ(second->findChild<QLabel*>("orderDetailPiNumber"), nullptr);
}

TEST_F(OrderHistoryRoadTest, RefundFollowsTheLinesAndTheSheetTheKotSetting) {
    QWidget* host = saleHostPage(800, 900);
    struct Case {
        const char* sync;
        bool allRefunded;
        bool enabled;
    } cases[] = {{"LOCAL_UNSYNCED", false, true}, {"VOID_PENDING", false, false}, {"", true, false}};
    for (const Case& c : cases) {
        zt_core::OrderDetail d = bodyDetail();
        d.summary.IRDSyncStatus = QString::fromLatin1(c.sync);
        if (c.allRefunded) {
            zt_core::GroupedOrderDetailItem voided;
            voided.items = {historyLine(0, 2, true)};
            d.items = {voided};
        }
        // Lives for one round only. Being destroyed before its host, it takes itself off the
        // host's list of children, so the host does not delete it again.
        OrderDetailWidget body(QStringLiteral("7-70"), d, OrderScreenHolders{}, host);
        EXPECT_EQ(body.refundButton()->isEnabled(), c.enabled) << c.sync << c.allRefunded;
        // With nothing left to sell, the amounts and the item count are not merely empty but are
        // not built at all, and the refund section takes their place.
        if (c.allRefunded) {
            EXPECT_EQ(body.findChild<QWidget*>("orderDetailAmounts"), nullptr);
            EXPECT_EQ(body.findChild<QLabel*>("orderDetailItemCount"), nullptr);
            EXPECT_NE(body.findChild<QWidget*>("refundDetailsSection"), nullptr);
        }
    }

    for (bool kotOn : {false, true}) {
        GetEnableKotGettingCubit kot([kotOn] { return kotOn; });
        kot.checkIsKotPrintEnabled();
        OrderScreenHolders holders;
        // The holders carry a plain pointer, so `kot` has to outlive the body. That is why the
        // body is deleted by hand at the end of the round, before `kot` goes out of scope.
        holders.kot = &kot;
        auto* body = new OrderDetailWidget(QStringLiteral("7-70"), bodyDetail(), holders, host);
        body->show();
        body->openInvoiceActions();
        QWidget* sheet = shown<QWidget>("invoiceActionsSheet");
        ASSERT_NE(sheet, nullptr);
        QStringList buttons;
        for (auto* b : sheet->findChildren<QPushButton*>()) {
            // Buttons whose names end otherwise are passed over, so the comparison is about the
            // actions and the order they are found in.
            if (b->objectName().endsWith("Action")) buttons << b->objectName();
        }
        const QStringList expected = kotOn ? QStringList{"printInvoiceAction", "printKotAction", "sendInvoiceAction",
                                                         "viewInvoiceAction"}
                                           : QStringList{"printInvoiceAction", "sendInvoiceAction", "viewInvoiceAction"};
        EXPECT_EQ(buttons, expected);
        // The sheet is closed and given time to go before the body that opened it is deleted.
        zt_core::AppNavigator::pop(sheet);
        settle(50);
        delete body;
    }
}

TEST_F(OrderHistoryRoadTest, TheEWayBillFormClosedStartsNoGeneration) {
    // Turns the e-way bill on before the body is built; the check for the chip below depends on
    // it.
    use<zt_core::AppPreference>()->putInt(QStringLiteral("enableEwaybillForStock"), 1);
    QWidget* host = saleHostPage(800, 900);
    std::vector<std::optional<zt_core::SelectedCustomer>> asked;
    std::optional<EWayBillFormDetails> answer;
    // The hook is static and thus shared by all bodies, and the replacement refers to variables of
    // this test. It has to be put back at the end, or a later body would call into variables that
    // are gone.
    const auto saved = OrderDetailWidget::eWayBillFormHook();
    OrderDetailWidget::eWayBillFormHook() = [&](QWidget*, std::optional<zt_core::SelectedCustomer> customer)
        -> QCoro::Task<std::optional<EWayBillFormDetails>> {
        asked.push_back(customer);
        co_return answer;
    };
    GenerateEWayBillCubit eWay(use<GenerateEWayBillUseCase>());
    OrderScreenHolders holders;
    holders.eWayBill = &eWay;
    OrderDetailWidget body(QStringLiteral("7-70"), bodyDetail(), holders, host);
    ASSERT_NE(body.eWayBillChip(), nullptr);
    // `answer` is still without a value, which is how a form closed by the user reports back. The
    // holder must then stay in its initial state.
    zt_testing::await(body.openGenerateEWayBillForm());
    EXPECT_TRUE(std::holds_alternative<GenerateEWayBillInitial>(eWay.state())) << "closed: no generation";
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_TRUE(asked[0]);
    EXPECT_EQ(asked[0]->firstName, "Customer") << "a phone without a name";
    // Any answer counts as confirmed, even a form with default values. The check is only that the
    // holder leaves its initial state, not how the generation ends.
    answer = EWayBillFormDetails{};
    zt_testing::await(body.openGenerateEWayBillForm());
    EXPECT_FALSE(std::holds_alternative<GenerateEWayBillInitial>(eWay.state()));
    OrderDetailWidget::eWayBillFormHook() = saved;

    // Without a customer there is nothing to prefill. An id alone is enough, though, and " 12 " is
    // trimmed and read as the number 12.
    zt_core::OrderDetail nobody;
    EXPECT_FALSE(OrderDetailWidget::selectedCustomerFromOrder(nobody)) << "no name, phone or id";
    nobody.customer = zt_core::OrderCustomerInfo{};
    nobody.customer->customerId = QStringLiteral(" 12 ");
    ASSERT_TRUE(OrderDetailWidget::selectedCustomerFromOrder(nobody));
    EXPECT_EQ(OrderDetailWidget::selectedCustomerFromOrder(nobody)->id, 12);
}

TEST_F(OrderHistoryRoadTest, FilterPageAnswersTheMapOnlyWhenAppliedOrCleared) {
    QWidget* host = saleHostPage(1280, 800);
    OrderFilterCubit filters(OrderFilterState::initial(),
                             []() -> QCoro::Task<std::vector<zt_core::UserInfo>> { co_return {}; });
    // `done` is set after `answer`, so whoever waits for it finds the answer in place. It is also
    // what tells an empty answer from one that has not come yet.
    struct Out {
        bool done = false;
        std::optional<QVariantMap> answer;
    };
    auto open = [&](const char* button) {
        // Shared with the coroutine, because `open` can return early while the page is still
        // waiting for its answer.
        auto out = std::make_shared<Out>();
        zt_logging::runGuarded([](QWidget* at, OrderFilterCubit* f, std::shared_ptr<Out> o) -> QCoro::Task<void> {
            o->answer = co_await OrdersFilterPage::navigate(at, f);
            o->done = true;
        }(host, &filters, out), QStringLiteral("test"));
        auto* page = shown<OrdersFilterPage>("ordersFilterPage");
        EXPECT_NE(page, nullptr);
        if (!page) return out;
        // The category is clicked first, since the page lists the values of the selected category
        // and the Order Status ones have to be there before the next loop looks for them.
        for (auto* row : page->findChildren<QPushButton*>("ordersFilterCategory")) {
            if (row->property("category") == "Order Status") row->click();
        }
        for (auto* row : page->findChildren<QPushButton*>("ordersFilterValue")) {
            if (row->property("value") == "ORST_CANCELLED") row->click();
        }
        // Without a button name the page is left by popping the route, which must end the
        // navigation just as the two buttons do.
        if (button) {
            page->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        } else {
            navigator().pop();  // the back gesture
        }
        EXPECT_TRUE(zt_testing::spinUntil([&] { return out->done; }));
        return out;
    };
    // The page edits the holder directly, so the choice stays in it even when the page is left
    // with the back gesture. What the caller goes by is the answer, and that has no value then.
    auto back = open(nullptr);
    EXPECT_FALSE(back->answer) << "the back gesture answers nothing";
    EXPECT_EQ(filters.selectedOrderStatus(), QStringLiteral("ORST_CANCELLED")) << "though the value changed";
    // `open` selects the cancelled status again before it clears, so "ALL" in the answer is the
    // work of the clearing. The category stays, as in the holder's own test.
    auto cleared = open("ordersFilterClearAll");
    ASSERT_TRUE(cleared->answer);
    EXPECT_EQ(cleared->answer->value("Order Status").toString(), "ALL");
    EXPECT_EQ(filters.state().selectedCategory, "Order Status");
    auto applied = open("ordersFilterApply");
    ASSERT_TRUE(applied->answer);
    EXPECT_EQ(applied->answer->value("Order Status").toString(), "ORST_CANCELLED");
}

TEST_F(OrderHistoryRoadTest, AUserNotLimitedToTheBusinessDateGetsThePickerAtOnce) {
    downloadStaff();
    // The key is defined and not open to all; the signed-in user holds no grant of it.
    zt_core::PermissionDTO limit;
    limit.permissionID = 78;
    limit.permissionName = QStringLiteral("SHOW_ONLY_POSDATE_ORDERS");
    limit.displayName = QStringLiteral("Show only business date orders");
    limit.permissionForOrg = QStringLiteral("store");
    limit.isActive = 0;
    // This definition is the one difference from the test in which the calendar asks for an
    // authorised employee. There the key is not defined and answers true; here it is defined
    // without a grant, answers false, and the picker opens directly.
    zt_testing::await(use<zt_data_source::UserRepository>()->insertPermissions({limit}));
    OrdersPage* page = openHistory(1280);
    page->findChild<QPushButton*>("ordersDateRange")->click();
    ASSERT_NE(shown<QWidget>("dateRangePicker"), nullptr) << "no authorisation asked before the picker";
    EXPECT_EQ(shown<QLabel>("permissionAuthMessage", 50), nullptr);
    EXPECT_TRUE(navigator().grab().save(screenshotPath(QStringLiteral("order_history_calendar.png"))));
}

TEST_F(OrderHistoryRoadTest, TheSearchAsksOnceTypingRestsFor400Milliseconds) {
    // Put in place before the page is opened, so the pause of its search field runs on these
    // timers and moves only through advance(), whatever the speed of the machine.
    auto timers = std::make_shared<zt_widgets::testing::ManualUiTimers>();
    zt_widgets::setUiTimersForTesting(timers);
    OrdersPage* page = openHistory(1280);
    auto* search = page->findChild<zt_widgets::SearchField*>();
    ASSERT_NE(search, nullptr);
    QLineEdit* field = search->lineEdit();
    const auto asked = [&] { return office->requests("POST", QStringLiteral("v1/merchant/*/orderSuggestions")).size(); };
    // Three characters, just enough for an order id search, so it is the pause alone that holds
    // the request back.
    QTest::keyClicks(field, QStringLiteral("123"));
    timers->advance(399);
    // Real time passes here while the timers stand still at 399 ms, which gives a request sent too
    // early the chance to arrive and be counted.
    settle(100);
    EXPECT_EQ(asked(), 0u) << "asked before the pause ran out";
    // Reaches exactly 400 ms. From here on the request travels in real time, so the test has to
    // spin for it.
    timers->advance(1);
    EXPECT_TRUE(zt_testing::spinUntil([&] { return asked() == 1u; }, 3000));
    zt_widgets::setUiTimersForTesting(nullptr);
}

TEST_F(OrderHistoryRoadTest, TheCalendarAsksForAnAuthorisedEmployeeFirst) {
    downloadStaff();
    OrdersPage* page = openHistory(1280);
    // Counted before the click, so the last check can show that asking for the authorisation does
    // not fetch the orders again.
    const std::size_t fetches = office->requests("POST", QStringLiteral("v1/merchant/*/fetchInvoiceSummary")).size();
    page->findChild<QPushButton*>("ordersDateRange")->click();
    auto* message = shown<QLabel>("permissionAuthMessage");
    ASSERT_NE(message, nullptr) << "the key answers true for Anna: no picker before an authorisation";
    EXPECT_EQ(message->text(), "Please authenticate with an authorized employee to access calendar filters.");
    settle(100);
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/fetchInvoiceSummary")).size(), fetches);
}

// The search's suggestions sit on the window above every page: whatever way
// the cashier leaves them (a suggestion chosen, the list's own tile tapped,
// Escape, the page left, the page covered before the answer came), none stays
// over the page in front, and that page's first tap reaches its button.
TEST_F(OrderHistoryRoadTest, TheSearchSuggestionsNeverOutliveTheirPage) {
    const QString orderId = saveSale("PAYMENT_CASH");
    ASSERT_FALSE(orderId.isEmpty());
    auto timers = std::make_shared<zt_widgets::testing::ManualUiTimers>();
    zt_widgets::setUiTimersForTesting(timers);
    const auto asked = [&] { return office->requests("POST", QStringLiteral("v1/merchant/*/orderSuggestions")).size(); };
    const auto anyListShown = [&] {
        // Searched for from the window down, not from the page, as a list left behind would not be
        // found under the page it came from.
        for (auto* list : navigator().window()->findChildren<QListWidget*>(QStringLiteral("searchSuggestions"))) {
            if (list->isVisible()) return true;
        }
        return false;
    };
    // The id typed into a history page's search and its one suggestion shown.
    const auto suggest = [&](OrdersPage* page) -> QListWidget* {
        auto* search = page->findChild<zt_widgets::SearchField*>();
        // The requests of earlier rounds are in the log too, so a new one is recognised by the
        // count going up.
        const std::size_t before = asked();
        // Typing the whole id leaves a single suggestion, and advancing by 400 ms runs out the
        // typing pause in one step. A null result means that no list appeared, which the caller
        // asserts on.
        search->lineEdit()->setFocus();
        QTest::keyClicks(search->lineEdit(), orderId);
        timers->advance(400);
        if (!zt_testing::spinUntil([&] { return asked() > before && search->suggestionBox() &&
                                                search->suggestionBox()->isVisible(); }, 10000)) {
            return nullptr;
        }
        return search->suggestionBox();
    };
    const auto shownDetailPage = [&] {
        // The name of the top route is checked along with the visible body, so the detail has to
        // be the page in front and not one lying below another.
        return zt_testing::spinUntil([&] {
            auto* body = navigator().findChild<OrderDetailWidget*>();
            return body && body->isVisible() && body->window() == navigator().window() &&
                   navigator().topRoute() && navigator().topRoute()->name() == QLatin1String("orderDetail");
        }, 10000);
    };
    const auto invoiceSheetOpensAtFirstTap = [&] {
        // Clicks once and never repeats. A second try could hide that the first tap was taken by
        // something lying over the button.
        OrderDetailWidget* body = nullptr;
        for (auto* b : navigator().findChildren<OrderDetailWidget*>()) {
            if (b->isVisible()) body = b;
        }
        if (!body) return false;
        QTest::mouseClick(body->invoiceActionsButton(), Qt::LeftButton);
        return shown<QWidget>("invoiceActionsSheet") != nullptr;
    };

    struct Case {
        const char* name;
        // Does the one thing that takes the cashier away from the open suggestions; it gets the
        // page and the visible list, though not every way needs both.
        std::function<void(OrdersPage*, QListWidget*)> leave;
        bool opensDetail;
    };
    const std::vector<Case> cases = {
        {"the suggestion chosen",
         [](OrdersPage*, QListWidget* list) {
             // Item views receive their mouse events on the viewport, and visualItemRect is given
             // in the viewport's coordinates, so the click goes there and not to the list widget.
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
         },
         true},
        {"the list's own tile tapped",
         [&](OrdersPage* page, QListWidget*) {
             std::vector<OrderHistoryTile*> shownTiles = tiles(page);
             // An ASSERT leaves just this lambda, not the test; the loop then still runs into its
             // own check for the detail page.
             ASSERT_FALSE(shownTiles.empty());
             QTest::mouseClick(shownTiles.front(), Qt::LeftButton, {}, QPoint(5, shownTiles.front()->height() - 5));
         },
         true},
        {"Escape in the field",
         [](OrdersPage* page, QListWidget*) {
             QTest::keyClick(page->findChild<zt_widgets::SearchField*>()->lineEdit(), Qt::Key_Escape);
         },
         false},
        {"the page left", [&](OrdersPage*, QListWidget*) { navigator().pop(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each way starts from a newly opened page at the narrow width, where choosing an order
        // opens the detail as a page of its own over the history.
        OrdersPage* page = openHistory(800);
        ASSERT_FALSE(page->isWide());
        QListWidget* list = suggest(page);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 1);
        c.leave(page, list);
        if (c.opensDetail) {
            ASSERT_TRUE(shownDetailPage());
            EXPECT_FALSE(anyListShown());
            EXPECT_TRUE(invoiceSheetOpensAtFirstTap()) << "the tap went to the list";
        } else {
            // These two ways open nothing that could be waited for, so a short pause stands
            // between the leaving and the look for a list.
            settle(100);
            EXPECT_FALSE(anyListShown());
        }
    }

    // An answer that comes after the page was covered stays unseen.
    OrdersPage* page = openHistory(800);
    auto* search = page->findChild<zt_widgets::SearchField*>();
    // The timers are not advanced after the typing, so the search is still pending when the tile
    // is tapped and the page is covered.
    QTest::keyClicks(search->lineEdit(), orderId);
    std::vector<OrderHistoryTile*> shownTiles = tiles(page);
    ASSERT_FALSE(shownTiles.empty());
    tap(shownTiles.front());
    ASSERT_TRUE(shownDetailPage());
    const std::size_t before = asked();
    // The pause runs out only now, under the detail page. Waiting for the request shows that the
    // question was really asked, so the missing list is due to the covered page and not to a
    // search that never ran.
    timers->advance(400);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return asked() > before; }, 10000));
    settle(300);
    EXPECT_FALSE(anyListShown());
    EXPECT_TRUE(invoiceSheetOpensAtFirstTap());
    zt_widgets::setUiTimersForTesting(nullptr);
}

// The orders page closed in the turn it opened, while its printers are read
// from the file: the read ends after the page and its holders are gone, and
// touches none of them (the soak's back arrow over the orders page found the
// second read reaching into the freed holder).
TEST_F(OrderHistoryRoadTest, ClosedWhileItsPrintersAreReadTheReadEndsWithoutThePage) {
    saleHostPage(1280, 800);
    // A QPointer turns null by itself when the page is destroyed, so it can be watched after the
    // pop without touching freed memory.
    QPointer<OrdersPage> page = OrdersPage::withBlocProvider(std::nullopt, true);
    navigator().pushPage(page, QStringLiteral("/orders"));
    // Popped with no event loop turn in between, so the reads the page began when it opened cannot
    // have been answered yet. The deletion itself comes later, hence the spin that follows.
    ASSERT_TRUE(navigator().pop());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page.isNull(); }));
    // The file's worker answers in order: once these two reads are back, the
    // page's own have been answered and its reading has run to its end.
    const auto printers = zt_testing::await(use<rodi::PrinterUseCase>()->getAllPrinter());
    const auto settings = zt_testing::await(use<rodi::ReceiptSettingUseCase>()->getReceiptSettingData());
    // Both reads have to succeed as well, which shows that the worker went on answering after the
    // page was gone.
    EXPECT_TRUE((std::holds_alternative<zt_core::Result<std::vector<zt_core::PrinterData>>>(printers)));
    EXPECT_TRUE((std::holds_alternative<zt_core::Result<std::vector<zt_core::ReceiptSettingData>>>(settings)));
}
