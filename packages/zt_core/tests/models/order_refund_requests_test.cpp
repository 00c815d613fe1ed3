/*
 * Builds refund, settlement, advance payment and void requests from small fixtures and checks both
 * their fields and their written JSON. A sold line goes through OrderRefundItem::forRefund, which
 * scales its amounts, and the result is handed to VoidOrderRequest::setRefundedLines, which
 * decides whether order-level charges go along. Key lists are compared as vectors, so a reordered,
 * added or dropped key fails a test. Many numbers are compared as dumped text to tell an integer
 * such as 3 from a floating 3.0.
 */
#include <gtest/gtest.h>

#include "zt_core/models/order/requests/credit_history_request.h"
#include "zt_core/models/order/requests/credit_invoice_payment.h"
#include "zt_core/models/order/requests/credit_settlement_request.h"
#include "zt_core/models/order/requests/void_order_request.h"
#include "zt_testing/json_keys.h"

using namespace zt_core;

namespace {

using zt_testing::keysOf;

// Four units sold at 2.50 + 10 % tax, 1.00 off, a 2.00 packing charge with
// 0.20 tax, one modifier worth 0.40.
OrderRefundItem soldLine() {
    OrderRefundItem l;
    l.productID = 501;
    l.productName = "Juice";
    l.batchVariantID = 7;
    l.orderSubID = 2;
    l.productActualPrice = 2.5;
    l.productBasePrice = 2.5;
    l.quantityOrdered = 4;
    // Four units at 2.50 give 10, and the discount of 1 leaves a taxable value of 9. The amounts
    // are for the whole line, not for one unit, so a refund has to share them out.
    l.itemSales = 10;
    l.discountValues = 1;
    l.taxableValue = 9;
    l.productValue = 12.4;
    l.totalModifierValue = 0.4;
    CalculatedTax t;
    t.taxID = 3;
    t.accountID = 33;
    t.taxPercentage = 10;
    t.taxValue = 1.1;
    l.taxes = {t};
    AppliedDiscount d;
    d.discountID = "9";
    d.discountPrice = 1;
    l.discounts = {d};
    AppliedCharge c;
    c.additionalChargeID = 4;
    c.additionalChargePrice = 2;
    // The same tax as on the line, with 0.2 as its amount; a quarter of it is the 0.05 expected
    // for one refunded unit.
    c.taxes = {t.copyWith(0.2)};
    l.additionalCharges = {c};
    // The amounts match the line: 9 is the taxable value and 1.1 the tax. The last value is the
    // tax id, 3 as in the tax entry above, and -1 on the sales account.
    l.accountList = {{10, "Sales", "ACC_SALES", 9, -1}, {33, "Tax", "ACC_TAX", 1.1, 3}};
    return l;
}

}  // namespace

TEST(RefundRequests, RefundingOneOfFourUnitsLeavesThreeQuartersAndIsPartial) {
    // One call gives two kinds of amounts. The line's own totals shrink to what stays sold, 3/4
    // here, while the tax, discount, charge and account entries hold the refunded 1/4.
    const OrderRefundItem r = OrderRefundItem::forRefund(soldLine(), 1, "2026-12-15 09:30:00");
    EXPECT_EQ(r.quantityOrdered, 3);
    EXPECT_EQ(r.voidQuantity, 1);
    EXPECT_EQ(r.status, "ORST_PARTIAL_CANCELLED");
    // 10 * 3/4 = 7.5, and in the same way 12.4 becomes 9.3 and 0.4 becomes 0.3. EXPECT_EQ compares
    // doubles exactly, so a rounding error left in the last digits would fail.
    EXPECT_EQ(r.itemSales, 7.5);
    EXPECT_EQ(r.productValue, 9.3);
    EXPECT_EQ(r.discountValues, 0.75);
    EXPECT_EQ(r.taxableValue, 6.75);
    EXPECT_EQ(r.totalModifierValue, 0.3);
    // The entries are those of the refunded unit.
    EXPECT_EQ(r.taxes[0].taxValue, 0.28);  // 0.275
    EXPECT_EQ(r.discounts[0].discountPrice, 0.25);
    EXPECT_EQ(r.additionalCharges[0].additionalChargePrice, 0.5);
    EXPECT_EQ(r.additionalCharges[0].taxes[0].taxValue, 0.05);
    EXPECT_EQ(r.accountList[0].amount, 2.25);
    // 1.1 / 4 = 0.275 is rounded to 0.28 here just as in the tax entry, so the account amount and
    // the tax it belongs to agree to the cent.
    EXPECT_EQ(r.accountList[1].amount, 0.28);

    const Json j = r.toJson();
    // Quantities must be written as floating numbers. Comparing the dump shows this; comparing
    // with the number 3 would also pass for an integer.
    EXPECT_EQ(j["quantityOrdered"].dump(), "3.0");
    EXPECT_EQ(j["voidQuantity"].dump(), "1.0");
    EXPECT_EQ(j["Status"], "ORST_PARTIAL_CANCELLED");
    EXPECT_EQ(j["voidTimeLocal"], "2026-12-15 09:30:00");
    EXPECT_EQ(j["voidRemarks"], "");
    // Both carry the product id, 501 here. The batch variant, 7, has a key of its own.
    EXPECT_EQ(j["variantID"], j["productID"]);
    EXPECT_EQ(j["bundleAppliedQuantity"], j["bundleQuantity"]);
    // Fields without a value are written as null and keep their key, so the key list below is the
    // same length with or without a bundle.
    EXPECT_TRUE(j["modifiersList"].is_null());
    EXPECT_TRUE(j["bundleID"].is_null());
    EXPECT_EQ(keysOf(j), (std::vector<std::string>{
                             "bundleID", "bundleName", "bundleAppliedQuantity", "bundleQuantity", "bundleSubID",
                             "productID", "variantID", "quantityOrdered", "productActualPrice", "productBasePrice",
                             "orderSubID", "Status", "voidQuantity", "voidRemarks", "voidTimeLocal", "itemSales",
                             "productValue", "productName", "batchVariantID", "discountValues", "taxableValue",
                             "totalModifierValue", "accountList", "taxes", "discounts", "additionalCharges",
                             "modifiersList"}));
    EXPECT_EQ(keysOf(j["accountList"][1]),
              (std::vector<std::string>{"accountID", "accountName", "accountType", "amount", "taxId"}));
    EXPECT_EQ(j["accountList"][1]["taxId"].dump(), "3");
}

TEST(RefundRequests, RefundingTheWholeLineCancelsItAndSendsTheModifiersWhole) {
    OrderRefundItem sold = soldLine();
    sold.bundleID = 40;
    sold.bundleName = "Breakfast";
    sold.bundleQuantity = 2;  // two bundles, two units each
    ModifierOrderItemDto m;
    m.modifierID = 8;
    sold.modifiersList = std::vector<ModifierOrderItemDto>{m};

    // Refunding 4 of 4 leaves nothing sold: quantity, sales and bundles fall to 0 and the entries
    // hold their full amounts. The modifier total is the exception and stays at 0.4, next to the
    // modifiers that are sent along.
    const OrderRefundItem all = OrderRefundItem::forRefund(sold, 4, "t");
    EXPECT_EQ(all.status, "ORST_CANCELLED");
    EXPECT_EQ(all.quantityOrdered, 0);
    EXPECT_EQ(all.itemSales, 0);
    EXPECT_EQ(all.totalModifierValue, 0.4);
    EXPECT_EQ(all.bundleQuantity, 0);
    EXPECT_EQ(all.taxes[0].taxValue, 1.1);
    EXPECT_EQ(all.toJson()["modifiersList"][0]["modifierID"].dump(), "8");

    const OrderRefundItem half = OrderRefundItem::forRefund(sold, 2, "t");
    // Bundles shrink with the units: half of the four units leaves one of the two bundles. The
    // dump below shows that this count is written as an integer, unlike the quantities.
    EXPECT_EQ(half.bundleQuantity, 1);
    EXPECT_EQ(half.toJson()["bundleAppliedQuantity"].dump(), "1");
    EXPECT_EQ(half.toJson()["bundleName"], "Breakfast");

    // A line without quantity has nothing to share out.
    OrderRefundItem empty = soldLine();
    // Sharing by a quantity of 0 would mean dividing by zero, so the amounts must pass through
    // unchanged and itemSales stays 10.
    empty.quantityOrdered = 0;
    EXPECT_EQ(OrderRefundItem::forRefund(empty, 0, "t").itemSales, 10);
}

TEST(RefundRequests, CreditSettlementListsOrdersUnderTheKeyOfTheirKind) {
    CreditSettlementRequest r;
    r.totalAmountPaid = 150;
    r.orderIds = {"ORD-1", "ORD-2"};
    r.userName = "asha";
    r.storeID = 12;
    r.customerID = 77;

    // Without an argument the ids are written as invoices; toJson(true) writes the same ids as
    // sales orders. Just one of the two keys may be present.
    const Json invoices = r.toJson();
    EXPECT_EQ(invoices["orderIDArray"], Json::array({"ORD-1", "ORD-2"}));
    EXPECT_FALSE(invoices.contains("salesOrderIDArray"));
    // This request writes the flag as a boolean, whereas the void request further down writes the
    // same key as the integer 0. Don't unify them.
    EXPECT_TRUE(invoices["isNoCharge"].is_boolean());
    EXPECT_EQ(invoices["isNoCharge"], false);
    EXPECT_EQ(keysOf(invoices),
              (std::vector<std::string>{"pendingSettlementID", "totalAmountPaid", "orderIDArray", "paymentList",
                                        "userName", "userID", "deviceID", "storeID", "chainID", "timezone",
                                        "isNoCharge", "billSettledTimeLocal", "customerAccountID", "orderRemarks",
                                        "posDate", "customerID", "batchID"}));

    const Json salesOrders = r.toJson(true);
    EXPECT_EQ(salesOrders["salesOrderIDArray"], Json::array({"ORD-1", "ORD-2"}));
    EXPECT_FALSE(salesOrders.contains("orderIDArray"));
    // The other key takes the same third place, so the rest of the order does not change.
    EXPECT_EQ(keysOf(salesOrders)[2], "salesOrderIDArray");
}

TEST(RefundRequests, AdvancePaymentAndUnpaidOrderRequests) {
    OrderPayment cash;
    cash.accountName = "Cash";
    cash.amount = 500;
    // Several neighbouring arguments are plain integers, and the compiler would not notice a swap.
    // The values differ from one another so that the checks below can tell chain 3, account 41,
    // customer 77 and user 9 apart.
    const CreditInvoicePayment p = CreditInvoicePayment::requestNewCredit(
        "2026-12-15 09:00:00", 3, 41, 77, "DEV-1", 500, {cash}, "2026-12-15", 12, "Asia/Kolkata", 9, "asha");
    const Json j = p.toJson();
    EXPECT_EQ(keysOf(j), (std::vector<std::string>{"totalAmountPaid", "paymentList", "userName", "userID", "deviceID",
                                                   "storeID", "chainID", "timezone", "billSettledTimeLocal",
                                                   "customerAccountID", "posDate", "customerID"}));
    EXPECT_EQ(j["chainID"].dump(), "3");
    EXPECT_EQ(j["customerAccountID"].dump(), "41");
    EXPECT_EQ(j["customerID"].dump(), "77");
    EXPECT_EQ(j["userID"].dump(), "9");
    EXPECT_EQ(j["paymentList"][0]["amount"].dump(), "500.0");

    const Json h = CreditHistoryRequest{"12", "9876543210"}.toJson();
    // The transaction type is not passed in; it comes from the request itself. The store id is
    // text here, not a number.
    EXPECT_EQ(h, (Json{{"storeID", "12"}, {"mobile", "9876543210"}, {"transactionType", "SALES_ORDER"}}));
}

TEST(RefundRequests, FullCancelCarriesTheOrderChargesPartialRefundLeavesThem) {
    AppliedCharge delivery;
    delivery.additionalChargeID = 6;
    delivery.additionalChargeName = "Delivery";
    delivery.accountID = 66;
    delivery.additionalChargePrice = 30;
    const std::vector<AppliedCharge> orderCharges{delivery};
    const std::vector<AccountDetail> accounts{{66, "Delivery income", "ACC_ADD_CHARGE", 30, -1}};

    VoidOrderRequest full;
    full.orderID = "ORD-9";
    // The flag tells whether the refund is partial. False gives the cancelled status and copies
    // the charges and accounts into the request.
    full.setRefundedLines({OrderRefundItem::forRefund(soldLine(), 4, "t")}, false, orderCharges, accounts);
    const Json f = full.toJson();
    EXPECT_EQ(f["Status"], "ORST_CANCELLED");
    ASSERT_EQ(f["additionalCharges"].size(), 1u);
    EXPECT_EQ(f["additionalCharges"][0]["additionalChargeName"], "Delivery");
    EXPECT_EQ(f["additionalCharges"][0]["additionalChargePrice"].dump(), "30.0");
    ASSERT_EQ(f["orderLevelAccounting"].size(), 1u);
    EXPECT_EQ(f["orderLevelAccounting"][0]["accountType"], "ACC_ADD_CHARGE");
    EXPECT_EQ(f["orderLevelAccounting"][0]["accountID"].dump(), "66");
    EXPECT_EQ(f["refundsList"][0]["Status"], "ORST_CANCELLED");
    // The type is checked as well as the value: the key must hold the integer 0, not false.
    EXPECT_TRUE(f["isNoCharge"].is_number_integer());
    EXPECT_EQ(f["isNoCharge"].dump(), "0");
    // The test sets no time zone, so this is the default of the request.
    EXPECT_EQ(f["timezone"], "Asia/Kolkata");
    // An unset customers list drops its key, unlike the null fields of a refund line.
    EXPECT_FALSE(f.contains("customers"));
    EXPECT_EQ(keysOf(f), (std::vector<std::string>{
                             "Status", "appVersion", "deviceID", "paymentType", "productAdditionalCharge", "rounding",
                             "roundingUpdate", "orderLevelAccounting", "additionalCharges", "voidRemarks", "timezone",
                             "discountValue", "grossBill", "invoiceNumber", "isNoCharge", "netBill", "orderID",
                             "payableAmount", "posDate", "voidUserID", "userName", "voidUserName", "voidAmount",
                             "taxes", "refundSettledTime", "refundStoreID", "voidTimeLocal", "refundOrderID",
                             "refundPayments", "refundsList"}));

    VoidOrderRequest partial;
    // The same charges and accounts are passed in, but with the flag set they must stay out, since
    // the order goes on with its remaining units. Both keys are then written as empty lists, not
    // left out.
    partial.setRefundedLines({OrderRefundItem::forRefund(soldLine(), 1, "t")}, true, orderCharges, accounts);
    const Json p = partial.toJson();
    EXPECT_EQ(p["Status"], "ORST_PARTIAL_CANCELLED");
    EXPECT_EQ(p["additionalCharges"], Json::array());
    EXPECT_EQ(p["orderLevelAccounting"], Json::array());
    EXPECT_EQ(p["refundsList"][0]["quantityOrdered"].dump(), "3.0");

    // A customers list is written when present, an absent entry as null.
    partial.customers = std::vector<std::optional<OrderCustomer>>{std::nullopt};
    const Json withCustomers = partial.toJson();
    ASSERT_TRUE(withCustomers.contains("customers"));
    // The optional key comes after refundsList, so the order of the other keys is the same with or
    // without it.
    EXPECT_EQ(keysOf(withCustomers).back(), "customers");
    EXPECT_TRUE(withCustomers["customers"][0].is_null());
}
