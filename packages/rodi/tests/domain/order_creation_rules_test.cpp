/*
 * Checks the calculations behind creating an order and its e-way bill by calling static methods of
 * the cubits on models built by hand. The order part derives payment status, amount due and the
 * takeaway flag. The e-way bill part goes from comma-separated tax texts and order quantities to
 * item and tax JSON, and then to the whole request built from form, order and session. The tests
 * share no state, just two small builders for payments and order lines.
 */
#include <gtest/gtest.h>

#include "rodi/domain/orders/create_order_cubit.h"
#include "rodi/domain/orders/order_follow_up_cubits.h"
#include "zt_core/models/session/session_meta.h"

using namespace rodi;

namespace {

zt_core::OrderPayment payment(const char* type, double amount) {
    zt_core::OrderPayment p;
    p.paymentType = QString::fromLatin1(type);
    p.amount = amount;
    return p;
}

// voided fills voidQuantity and deducted fills voidedQuantity, two fields that are easy to swap.
// Each tax text holds two parts, so a line that reaches the bill carries two tax entries.
zt_core::OrderDetailItem detailLine(qint64 product, double ordered, double voided, double deducted) {
    zt_core::OrderDetailItem line;
    line.productID = product;
    line.productName = QStringLiteral("Item %1").arg(product);
    line.quantityOrdered = ordered;
    line.voidQuantity = voided;
    line.voidedQuantity = deducted;
    line.taxIDs = QStringLiteral("1,2");
    line.taxNames = QStringLiteral("CGST,SGST");
    line.taxPercentages = QStringLiteral("9%,9%");
    line.taxValues = QStringLiteral("4.5,4.5");
    return line;
}

}  // namespace

TEST(OrderCreationRules, PaymentStatusAndAmountDue) {
    struct Case {
        const char* name;
        std::vector<zt_core::OrderPayment> payments;
        // Credit counts as money still owed. A lone credit tender is UNPAID, a credit in a list of
        // two is PARTIALLY_PAID even when both are credit, and a list without credit is PAID. An
        // empty list is UNPAID, yet has 0 due.
        const char* status;
        double due;
    };
    const std::vector<Case> cases{
        {"none", {}, "UNPAID", 0},
        {"cash", {payment("PAYMENT_CASH", 100)}, "PAID", 0},
        {"credit alone", {payment("PAYMENT_CREDIT", 100)}, "UNPAID", 100},
        {"cash and credit", {payment("PAYMENT_CASH", 40), payment("PAYMENT_CREDIT", 60)}, "PARTIALLY_PAID", 60},
        {"cash and card", {payment("PAYMENT_CASH", 40), payment("PAYMENT_CARD", 60)}, "PAID", 0},
        // The first credit tender is what is due.
        {"two credits", {payment("PAYMENT_CREDIT", 30), payment("PAYMENT_CREDIT", 70)}, "PARTIALLY_PAID", 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(paymentStatusText(CreateOrderCubit::getPaymentStatus(c.payments)), c.status);
        EXPECT_EQ(CreateOrderCubit::getAmountDue(c.payments), c.due);
    }
}

TEST(OrderCreationRules, TakeawayOrderTypes) {
    // Outer blanks do not matter, but inner ones do, so "home  delivery" with two blanks fails to
    // match. A missing type and an empty one both count as not takeaway.
    const std::vector<std::pair<std::optional<QString>, bool>> cases{
        {QStringLiteral(" home delivery"), true}, {QStringLiteral(" QSR "), true},  {QStringLiteral("Takeaway"), true},
        {QStringLiteral("Take Away"), true},      {QStringLiteral("Dine In"), false}, {QStringLiteral(""), false},
        {std::nullopt, false},                    {QStringLiteral("home  delivery"), false},  // two blanks, two "_"
    };
    for (const auto& [type, takeaway] : cases) {
        SCOPED_TRACE(type.value_or(QStringLiteral("<none>")).toStdString());
        EXPECT_EQ(CreateOrderCubit::isTakeawayOrder(type), takeaway);
    }
}

TEST(EWayBillRules, RemainingQuantitiesDecideTheItemList) {
    zt_core::OrderDetail detail;
    zt_core::GroupedOrderDetailItem group;
    // What remains is ordered less both deductions: 3 - 1 - 2 = 0, 2 - 0 - 5 = -3 and 5 - 1 - 1 =
    // 3. Just the third line is above zero, and it goes out with the remaining 3, not the ordered
    // 5.
    group.items = {detailLine(1, 3, 1, 2), detailLine(2, 2, 0, 5), detailLine(3, 5, 1, 1)};
    detail.items = {group};
    const zt_core::Json items = GenerateEWayBillCubit::itemList(detail, QStringLiteral("Asia/Kolkata"));
    ASSERT_EQ(items.size(), 1u) << "3 - 1 - 2 and a deduction past the order are left out";
    EXPECT_EQ(items[0]["productID"], 3);
    EXPECT_EQ(items[0]["quantity"], 3.0);
    EXPECT_EQ(items[0]["timezone"], "Asia/Kolkata");
    EXPECT_EQ(items[0]["costPrice"], 0.0);
    EXPECT_EQ(items[0]["taxes"].size(), 2u);
}

TEST(EWayBillRules, TaxEntriesFollowTheShortestList) {
    struct Case {
        const char* name;
        const char* ids;
        const char* names;
        const char* percentages;
        const char* values;
        // Entries are paired by position up to the shortest list: two ids, names and percentages
        // with one value give 1, and an empty names text gives 0. Blank parts are dropped before
        // counting, so " 1 , ,2" holds two ids.
        std::size_t entries;
    };
    const std::vector<Case> cases{
        {"two names, one value", "1,2", "CGST,SGST", "9,9", "4.5", 1},
        {"no names", "1", "", "9", "4.5", 0},
        {"blanks and empty parts", " 1 , ,2", "CGST, ,SGST", "9%,9%", "4.5,4.5", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zt_core::OrderDetailItem line;
        line.taxIDs = QString::fromLatin1(c.ids);
        line.taxNames = QString::fromLatin1(c.names);
        line.taxPercentages = QString::fromLatin1(c.percentages);
        line.taxValues = QString::fromLatin1(c.values);
        EXPECT_EQ(GenerateEWayBillCubit::taxes(line).size(), c.entries);
    }

    zt_core::OrderDetailItem line;
    // Parts that do not parse fall back to zero and the entry stays: "x" gives taxID 0, while
    // "n/a" and "abc" give 0.0. The percent sign does not get in the way, as "18%" reads 18.0.
    line.taxIDs = QStringLiteral("x,7");
    line.taxNames = QStringLiteral("igst 18,CGST");
    line.taxPercentages = QStringLiteral("18%,n/a");
    line.taxValues = QStringLiteral("18,abc");
    const zt_core::Json taxes = GenerateEWayBillCubit::taxes(line);
    ASSERT_EQ(taxes.size(), 2u);
    EXPECT_EQ(taxes[0]["taxID"], 0) << "an id that does not parse";
    EXPECT_EQ(taxes[0]["taxPercentage"], 18.0);
    EXPECT_EQ(taxes[0]["isIGST"], true) << "IGST in any case";
    EXPECT_EQ(taxes[0]["accountName"], "igst 18");
    EXPECT_EQ(taxes[1]["taxID"], 7);
    EXPECT_EQ(taxes[1]["isIGST"], false);
    EXPECT_EQ(taxes[1]["taxPercentage"], 0.0);
    EXPECT_EQ(taxes[1]["taxValue"], 0.0);
    EXPECT_EQ(taxes[1]["storeID"], -1);
}

TEST(EWayBillRules, TheRequestTakesTheFormThenTheCustomersFirstValidAddress) {
    EWayBillFormDetails form;
    form.customer.firstName = QStringLiteral("Ravi Kumar");
    form.customer.gstNumber = QStringLiteral("29BBBBB1111B1Z5");
    zt_core::CustomerAddress broken;  // no line, no city: not valid
    zt_core::CustomerAddress office;
    office.addressLine1 = QStringLiteral("5 Lake Rd");
    office.city = QStringLiteral("Mysuru");
    office.state = QStringLiteral("Karnataka");
    office.country = QStringLiteral("India");
    office.pincode = QStringLiteral("570001");
    // The unusable address comes first on purpose: a builder that took the first entry unchecked
    // would send an empty pincode and fail below.
    form.customer.address = {broken, office};
    // Differs from the office's city, Mysuru, so the result shows which of the two sources was
    // used.
    form.shippingLocation = QStringLiteral("Hassan");
    form.supplyType = QStringLiteral("O");
    form.transportDocumentDate = QDate(2026, 1, 5);
    zt_core::SessionMeta meta;
    meta.store.storeName = QStringLiteral("Demo Retail");
    meta.store.timezone = QStringLiteral("Asia/Kolkata");
    zt_core::OrderDetail detail;
    detail.summary.orderID = QStringLiteral("OR7-1");

    const zt_core::EWayBillRequest request = GenerateEWayBillCubit::buildRequest(form, detail, meta, 2);
    EXPECT_EQ(request.orderID, "OR7-1");
    // The user id goes in as the number 2 and comes out as text.
    EXPECT_EQ(request.userID, "2");
    const zt_core::Json bill = request.ewayBill.toJson();
    EXPECT_EQ(bill["customerCity"], "Hassan") << "a form value wins";
    EXPECT_EQ(bill["customerPincode"], "570001") << "the first address is not valid; the second is";
    EXPECT_EQ(bill["customerBusinessName"], "Ravi Kumar");
    EXPECT_EQ(bill["customerGSTN"], "29BBBBB1111B1Z5");
    // The form's upper-case O goes out in lower case.
    EXPECT_EQ(bill["supplyType"], "o");
    // Day first and padded with zeros: 5 January 2026 becomes 05-01-2026.
    EXPECT_EQ(bill["transportDocumentDate"], "05-01-2026");
    EXPECT_EQ(bill["sellerName"], "Demo Retail");

    EWayBillFormDetails noAddress;
    EXPECT_FALSE(GenerateEWayBillCubit::customerShippingAddress(noAddress.customer).has_value());
    // Having no valid address does not stop the request: it is still built, with empty strings in
    // the address fields.
    const zt_core::Json empty = GenerateEWayBillCubit::buildRequest(noAddress, detail, meta, 2).ewayBill.toJson();
    EXPECT_EQ(empty["customerAddress1"], "");
    EXPECT_EQ(empty["customerPincode"], "");
}

TEST(EWayBillRules, SplitCsv) {
    EXPECT_TRUE(GenerateEWayBillCubit::splitCsv(QStringLiteral("  ")).isEmpty());
    // Dropping blank parts shifts the positions: b is the third part of the text but lands at
    // index 1. The trailing comma adds no part.
    EXPECT_EQ(GenerateEWayBillCubit::splitCsv(QStringLiteral(" a, ,b ,")), (QStringList{"a", "b"}));
}
