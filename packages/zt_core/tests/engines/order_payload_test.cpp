/*
 * Builds order payloads from a priced cart and checks the JSON they become, down to key order and
 * number form. The fixture tests pass a request with cart, amounts and tenders to the builder and
 * read the result as fields or dumped text. A build proposes an order number from a counter in the
 * preferences, and reporting the result through orderSaved moves that counter, so the order of the
 * two steps matters. The other tests fill orders, lines and customers by hand and check what
 * toJson and the sales serializer write.
 */
#include <gtest/gtest.h>

#include "order_fixtures.h"
#include "order_payload_golden.h"
#include "zt_core/models/customer/customer_detail.h"
#include "zt_core/order_creation/create_order_payload_builder.h"
#include "zt_core/utils/pos_date_utils.h"
#include "zt_core/order_creation/order_creation_error.h"
#include "zt_core/order_payload/sales_payload_serializers.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_testing/test_support.h"
#include "zt_testing/json_keys.h"

using namespace zt_core;
using namespace order_fixtures;

namespace {

// Type and amount vary, while the account stays a cash account even for card or credit tenders.
// The status and no-charge checks thus depend on the tender type, not on the account.
OrderPayment tender(const char* type, double value) {
    OrderPayment p;
    p.accountName = QStringLiteral("Counter 1");
    p.accountType = QStringLiteral("CASH_ACCOUNT");
    p.accountId = 3;
    p.paymentType = QString::fromUtf8(type);
    p.paymentName = QString::fromUtf8(type);
    p.amount = value;
    p.paymentSubID = 1;
    return p;
}

using zt_testing::keysOf;

// Saving the priced cart of the fixtures.
class OrderPayloadTest : public ::testing::Test {
protected:
    // Gives a request that builds without error, so a test can change one field and trace the
    // outcome to it. Tenders are not matched to the cart here: the bill is 1023.25, and callers
    // pass tenders that add up to it where amounts matter.
    OrderPayloadRequest pricedRequest(std::vector<OrderPayment> tenders, double change) const {
        OrderPayloadRequest r;
        r.cartItems = pricedCart();
        // Line and child amounts are worked out from the cart held in the request, so cartItems
        // has to be filled first.
        r.lineAmounts = lineAmounts(r.cartItems);
        r.bundleChildAmounts = childAmounts(r.cartItems);
        r.cartAmountDetail = cartTotal();
        r.billingUser = UserInfo{9, QStringLiteral("ravi")};
        r.tenders = std::move(tenders);
        r.changeAmount = change;
        r.orderRemark = QStringLiteral("ring the bell");
        r.channelId = 2;
        return r;
    }

    // Waits for the build to finish, so an error raised inside it comes out here as an ordinary
    // exception, which the failure test relies on.
    CreateOrderPayloadBuilder::Result save(OrderPayloadRequest r) { return zt_testing::await(builder->build(std::move(r))); }

    // Declared first because the members below copy pointers out of it, and members are
    // initialised in declaration order. They share the terminal's own objects, so a counter set
    // through prefs is the one the builder reads.
    SavingTerminal terminal;
    std::shared_ptr<AppPreference> prefs = terminal.prefs;
    std::shared_ptr<InMemoryOrderSession> sessionSource = terminal.sessionSource;
    std::shared_ptr<CreateOrderPayloadBuilder> builder = terminal.builder;
};

}  // namespace

TEST_F(OrderPayloadTest, PricedCartMatchesTheGoldenPayloadKeyForKey) {
    const auto saved = save(pricedRequest({tender("PAYMENT_CASH", 1023.25)}, 76.75));
    const Json actual = saved.payload.toJson();
    const Json golden = Json::parse(kPricedCartOrderGolden);
    // Parsed comparison of ordered objects: values and key order alike.
    EXPECT_EQ(keysOf(actual), keysOf(golden));
    const Json goldenLines = golden.value("productsList", Json::array());
    // Stops at the shorter list so that a missing line is not indexed. A difference in length
    // still fails in the text comparison below; this loop tells which line has the wrong keys.
    for (std::size_t i = 0; i < goldenLines.size() && i < actual["productsList"].size(); ++i) {
        EXPECT_EQ(keysOf(actual["productsList"][i]), keysOf(goldenLines[i])) << "line " << i;
    }
    // As text: Json == takes 1 and 1.0 for the same value, the back office does not.
    EXPECT_EQ(actual.dump(2), golden.dump(2));
}

TEST_F(OrderPayloadTest, CashWithChangeAndASecondBuildKeepsTheNumbers) {
    const auto first = save(pricedRequest({tender("PAYMENT_CASH", 1023.25)}, 76.75));
    const Json j = first.payload.toJson();
    EXPECT_EQ(j["grossBill"].dump(), "1023.25");
    EXPECT_EQ(j["changeAmount"].dump(), "76.75");
    // Cash tendered is the bill plus the change, 1023.25 + 76.75 = 1100.0, while the tender itself
    // holds just the 1023.25 kept for the sale.
    EXPECT_EQ(j["cashTendered"].dump(), "1100.0");
    EXPECT_EQ(j["paymentStatus"], "PAID");
    EXPECT_EQ(j["amountDue"].dump(), "0.0");

    // The retry of the save: the numbered cart built again gives the same
    // line and bundle numbers.
    OrderPayloadRequest retry = pricedRequest({tender("PAYMENT_CASH", 1023.25)}, 76.75);
    // The numbered cart carries the line and bundle numbers of the first build, and the existing
    // id on the next line keeps the order number. A retry needs both.
    retry.cartItems = first.numberedCart;
    retry.existingOrderId = first.payload.orderID;
    const auto second = save(std::move(retry));
    ASSERT_EQ(second.payload.productsList.size(), first.payload.productsList.size());
    for (std::size_t i = 0; i < first.payload.productsList.size(); ++i) {
        EXPECT_EQ(second.payload.productsList[i].orderSubID, first.payload.productsList[i].orderSubID);
        EXPECT_EQ(second.payload.productsList[i].bundle, first.payload.productsList[i].bundle);
    }
    EXPECT_EQ(second.payload.orderID, first.payload.orderID);
    EXPECT_EQ(second.payload.copyWith("OR720261215-43").toJson()["orderID"], "OR720261215-43");
}

TEST_F(OrderPayloadTest, CreditPlusCashIsPartlyPaidWithTheAmountDue) {
    // 423.25 in cash and 600 on credit make up the bill of 1023.25. The credit part is still owed,
    // so amountDue is 600, but cashTendered covers the whole bill plus zero change, not just the
    // 423.25.
    const auto saved = save(pricedRequest({tender("PAYMENT_CASH", 423.25), tender("PAYMENT_CREDIT", 600)}, 0));
    const Json j = saved.payload.toJson();
    EXPECT_EQ(j["paymentStatus"], "PARTIALLY_PAID");
    EXPECT_EQ(j["amountDue"].dump(), "600.0");
    EXPECT_EQ(j["cashTendered"].dump(), "1023.25");
    EXPECT_EQ(j["paymentList"].size(), 2u);
}

// Credit alone or no tender is unpaid, tenders without credit are paid, and credit beside another
// type is partly paid. Each tender is 10, so the result comes from the types and not from the
// amounts.
TEST(OrderPaymentStatus, FromTheTenders) {
    const struct {
        std::vector<const char*> tenders;
        const char* status;
    } cases[] = {
        {{}, "UNPAID"},
        {{"PAYMENT_CREDIT"}, "UNPAID"},
        {{"PAYMENT_CASH"}, "PAID"},
        {{"PAYMENT_CASH", "PAYMENT_CARD"}, "PAID"},
        {{"PAYMENT_CARD", "PAYMENT_CREDIT"}, "PARTIALLY_PAID"},
    };
    for (const auto& c : cases) {
        std::vector<OrderPayment> tenders;
        for (const char* t : c.tenders) tenders.push_back(tender(t, 10));
        EXPECT_EQ(CreateOrderPayloadBuilder::paymentStatusFor(tenders), c.status);
    }
}

TEST_F(OrderPayloadTest, NoChargeFirstTenderAndPendingOverride) {
    // No-charge sales have their own counter. With 4 as the last number used, this build gets
    // NC720261215-5.
    prefs->putInt("lastNCOrderID", 4);
    OrderPayloadRequest r = pricedRequest({tender("PAYMENT_NO_CHARGE", 1023.25), tender("PAYMENT_CASH", 0)}, 0);
    const auto saved = save(std::move(r));
    EXPECT_EQ(saved.payload.isNoCharge, 1);
    EXPECT_EQ(saved.payload.orderID, "NC720261215-5");
    EXPECT_EQ(saved.payload.invoiceNumber, "0");

    // The same tenders in the other order: with cash first, even at 0, the sale is not a no-charge
    // one. The override is written as given, in place of a status worked out from the tenders.
    OrderPayloadRequest later = pricedRequest({tender("PAYMENT_CASH", 0), tender("PAYMENT_NO_CHARGE", 1023.25)}, 0);
    later.paymentStatusOverride = QStringLiteral("Pending");
    const auto pending = save(std::move(later));
    EXPECT_EQ(pending.payload.isNoCharge, 0) << "only the first tender decides";
    EXPECT_EQ(pending.payload.paymentStatus, "Pending");
}

// The counter stands at 41, so the first build proposes 42 and leaves the counter alone;
// orderSaved then moves it to 42, and the next build proposes 43.
TEST_F(OrderPayloadTest, ASavedSaleAdvancesTheOrderCounterOnlyWhenItTookANewNumber) {
    const auto first = save(pricedRequest({tender("PAYMENT_CASH", 1023.25)}, 76.75));
    EXPECT_EQ(first.payload.orderID, "OR720261215-42");
    EXPECT_EQ(prefs->getInt("lastOrderNumber", 0), 41) << "building alone takes no number";
    builder->orderSaved(first);
    EXPECT_EQ(prefs->getInt("lastOrderNumber", 0), 42);
    EXPECT_EQ(save(pricedRequest({tender("PAYMENT_CASH", 1023.25)}, 0)).payload.orderID, "OR720261215-43");

    prefs->putInt("lastNCOrderID", 4);
    // The build that proposed 43 was not reported, so the order counter is still 42. This sale
    // moves just the no-charge counter, from 4 to 5.
    builder->orderSaved(save(pricedRequest({tender("PAYMENT_NO_CHARGE", 1023.25)}, 0)));
    EXPECT_EQ(prefs->getInt("lastNCOrderID", 0), 5);
    EXPECT_EQ(prefs->getInt("lastOrderNumber", 0), 42);

    OrderPayloadRequest existing = pricedRequest({tender("PAYMENT_CASH", 1023.25)}, 0);
    // The given number is lower than the counter, which also shows that saving does not set the
    // counter back to 40.
    existing.existingOrderId = QStringLiteral("OR720261215-40");
    builder->orderSaved(save(std::move(existing)));
    EXPECT_EQ(prefs->getInt("lastOrderNumber", 0), 42) << "a given id moves no counter";
}

TEST_F(OrderPayloadTest, ADineInSaleCarriesItsTableServerGuestsAndTickets) {
    OrderPayloadRequest r = pricedRequest({tender("PAYMENT_CASH", 1023.25)}, 0);
    r.isFineDining = true;
    // Differs from the TMP-3 in the dine-in data to show which one wins: tempOrderID comes out as
    // TMP-3.
    r.takeawayOrderId = QStringLiteral("caller-temp");
    r.dineIn = DedoDodiRequestData::build(
        7, QStringLiteral("T7"), UserInfo{5, QStringLiteral("meera")}, UserInfo{9, QStringLiteral("ravi")},
        QStringLiteral("4"), {KotDetail::firstPrint(3, "DD720261215-9", "2026-12-15 10:00:00", "")},
        QStringLiteral("TMP-3"), QStringLiteral("DD720261215-9"));
    const auto saved = save(std::move(r));
    const Json j = saved.payload.toJson();
    EXPECT_EQ(j["orderID"].dump(), R"("DD720261215-9")") << "the table order keeps its id";
    EXPECT_EQ(j["tableID"].dump(), "7");
    EXPECT_EQ(j["tableName"].dump(), R"("T7")");
    // The dumped text shows the type as well as the value. The server id goes in as the number 5
    // and comes out as text, while the guest count goes in as the text "4" and comes out as a
    // number.
    EXPECT_EQ(j["serverID"].dump(), R"("5")");
    EXPECT_EQ(j["serverName"].dump(), R"("meera")");
    EXPECT_EQ(j["serverUserName"].dump(), R"("meera")");
    EXPECT_EQ(j["paxSize"].dump(), "4");
    EXPECT_EQ(j["lastKotValue"].dump(), "2");
    ASSERT_EQ(j["kotDetails"].size(), 1u);
    EXPECT_EQ(j["kotDetails"][0]["operation"].dump(), R"("OPRN_KOT_PRINT")");
    EXPECT_EQ(j["tempOrderID"].dump(), R"("TMP-3")");
    EXPECT_EQ(j["orderType"].dump(), R"("Dine In")");
    builder->orderSaved(saved);
    EXPECT_EQ(prefs->getInt("lastOrderNumber", 0), 41) << "the table order was numbered at its first ticket";
}

TEST_F(OrderPayloadTest, FailuresBuildNothingAndUseUpNoNumbers) {
    sessionSource->sessionMeta.reset();
    // FAIL ends the test when save does not throw. This case and the next raise the same error
    // type, so the message is what tells them apart.
    try {
        save(pricedRequest({tender("PAYMENT_CASH", 1)}, 0));
        FAIL();
    } catch (const OrderPayloadError& e) {
        EXPECT_STREQ(e.what(), "Session details not found");
    }
    // Put back so that the empty tender list is the one thing wrong with the next request.
    sessionSource->sessionMeta = session()->sessionMeta;
    try {
        save(pricedRequest({}, 0));
        FAIL();
    } catch (const OrderPayloadError& e) {
        EXPECT_STREQ(e.what(), "Payment list not provided");
    }
    OrderPayloadRequest missing = pricedRequest({tender("PAYMENT_CASH", 1)}, 0);
    // Removes the amounts of the first line while the line itself stays in the cart. The build
    // refuses such a line instead of pricing it at zero.
    missing.lineAmounts.remove(lineItemKey(missing.cartItems[0]));
    EXPECT_THROW(save(std::move(missing)), OrderCreationError);
    EXPECT_EQ(prefs->getInt("lastInvoiceNumber", 0), 0);
}

TEST(OrderPayloadJson, BareLineHasExactlyTheFixedKeys) {
    // With just two fields set, the keys found here are those written for any line. Optional ones
    // such as additionalCharges stay out until they hold something.
    NewOrderItem bare;
    bare.productID = 42;
    bare.orderSubID = 1;
    const Json j = bare.toJson();
    const std::vector<std::string> fixed{
        "productID",      "variantID",       "quantityOrdered", "quantity",          "soldInValue",
        "productActualPrice", "orderSubID",  "itemSales",       "productValue",      "productName",
        "batchVariantID", "priceIncludesTaxes", "discountValues", "taxableValue",    "taxes",
        "productBasePrice", "isPriceInclusive", "taxIDs",       "kotNumber",         "orderTimeLocal",
        "voidRemarks",    "remarks",         "Status",          "isNoCharge",        "displayProductActualPrice",
        "purchaseOrderSubID", "displaySoldIn"};
    EXPECT_EQ(keysOf(j), fixed);
    // A line without a variant takes the product id, 42, as its variant id, while the batch
    // variant is written as 0.
    EXPECT_EQ(j["variantID"].dump(), "42");
    EXPECT_EQ(j["batchVariantID"].dump(), "0");
    EXPECT_TRUE(j["orderSubID"].is_number_float());
    // Compares positions: both searches land on the same spot when the key is followed by 1.0 and
    // not by a bare 1. The key list checked above ensures that the key is there.
    EXPECT_EQ(j.dump().find("\"orderSubID\":1.0"), j.dump().find("\"orderSubID\""));
}

TEST(OrderPayloadJson, TakeawayWithoutCustomerOrTable) {
    CreateOrder order;
    order.orderID = "OR1";
    order.posDate = "2024-03-05 10:15:00";
    const Json j = order.toJson();
    // A missing value shows in one of three ways: an empty list, null, or no key at all. Moving a
    // key between these groups changes the payload for its reader.
    EXPECT_EQ(j["customers"], Json::array());
    EXPECT_TRUE(j["kotDetails"].is_null());
    EXPECT_TRUE(j["tableID"].is_null());
    EXPECT_TRUE(j["lastKotValue"].is_null());
    EXPECT_TRUE(j["batchID"].is_null());
    for (const char* absent : {"tableName", "serverID", "tempOrderID", "PINumber", "loyaltyID", "ewayBills"}) {
        EXPECT_FALSE(j.contains(absent)) << absent;
    }
    EXPECT_EQ(j["posDate"], "2024-03-05");
    order.kotDetails = std::vector<KotDetail>{KotDetail::firstPrint(3, "OR1", "2024-03-05 10:15:00", "")};
    EXPECT_EQ(order.toJson()["kotDetails"][0]["operation"], "OPRN_KOT_PRINT");
    // An empty list counts as no list, so its key is left out. One entry with default fields is
    // enough to bring the key in.
    order.ewayBills = std::vector<EWayBillRequestItem>{};
    EXPECT_FALSE(order.toJson().contains("ewayBills"));
    order.ewayBills->push_back(EWayBillRequestItem{});
    EXPECT_EQ(order.toJson()["ewayBills"][0].size(), 28u);
    EXPECT_TRUE(order.toJson()["ewayBills"][0].contains("customerSatate"));
}

TEST(OrderPayloadJson, PosDateCutToItsDatePart) {
    // Both separators, T and blank, end the date. The padded case needs trimming first, since
    // cutting at its leading blank would leave nothing.
    const struct {
        const char* held;
        const char* written;
    } cases[] = {{"2024-03-05T00:00:00.000", "2024-03-05"},
                 {"2024-03-05 10:15:00", "2024-03-05"},
                 {" 2024-03-05 ", "2024-03-05"},
                 {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(CreateOrder::posDateOnly(c.held), c.written) << c.held;
    // Fixes today so that the fallback for a blank date can be checked. The clock is set through a
    // static call and would outlast this test, so it is released at the end.
    DateTimeUtils::setClock([] { return QDateTime(QDate(2026, 12, 15), QTime(9, 0)); });
    EXPECT_EQ(PosDateUtils::currentPosDate("  "), "2026-12-15");
    EXPECT_EQ(PosDateUtils::currentPosDate(""), "2026-12-15");
    EXPECT_EQ(PosDateUtils::currentPosDate("2026-12-14T00:00:00"), "2026-12-14");
    EXPECT_EQ(PosDateUtils::currentPosDate("2026-12-14 10:30:00"), "2026-12-14");
    DateTimeUtils::setClock(nullptr);
}

TEST(OrderPayloadJson, CompanyCustomerBlock) {
    CustomerDetail detail;
    detail.info.customerID = 41;
    detail.info.firstName = "Acme";
    detail.info.lastName = "Foods";
    detail.info.phone = "9000000001";
    detail.info.phoneCode = "+91";
    detail.info.email = "a@acme.test";
    // Set beside the company's number to show which one is used: gstNumber comes out as 29ABCDE.
    detail.info.gstNumber = "OWN-GST";
    detail.info.priceListID = 3;
    detail.info.customerType = CustomerType::company;
    // The contact's code +971 differs from the customer's +91, so each can be followed: +971 fills
    // both contact person keys and +91 goes to the address.
    detail.companyInfo = CompanyInfo{"Acme Foods", "29ABCDE", "Acme Ledger", "Ravi", "+971", "5550"};
    CustomerAddress billing;
    billing.addressType = AddressType::billing;
    billing.city = "Pune";
    detail.addresses = {billing};
    const Json j = OrderCustomer::fromDetail(detail, 12.5).toJson();

    EXPECT_EQ(j["customerPhone"], "9000000001");
    EXPECT_EQ(j["countryCodeForCompanyPerson"], "+971");
    EXPECT_EQ(j["companyContactPersonCompanyCode"], "+971");
    EXPECT_EQ(j["companyContactPersonName"], "Ravi");
    EXPECT_EQ(j["customerAccountName"], "Acme Ledger");
    EXPECT_EQ(j["gstNumber"], "29ABCDE");
    EXPECT_EQ(j["loyaltyPointsRedeemed"].dump(), "12.5");
    EXPECT_EQ(j["priceListID"].dump(), "3");
    // The form's own keys stay in place; the two new ones come last.
    const auto k = keysOf(j);
    EXPECT_EQ(k.size(), 57u);
    EXPECT_EQ(k[k.size() - 2], "companyContactPersonCompanyCode");
    EXPECT_EQ(k.back(), "customerAddress");
    const Json& a = j["customerAddress"][0];
    EXPECT_EQ(a["customerID"].dump(), "41") << "an address without its customer id takes the customer's";
    EXPECT_EQ(a["countryCode"], "+91");
    EXPECT_EQ(a["name"], "Acme Foods");
    EXPECT_EQ(a["email"], "a@acme.test");
    EXPECT_EQ(a["addressType"], "BILLING");
}

TEST(SalesPayloadJson, LineFormWithoutChargeTaxesAndWithFulfilment) {
    NewOrderItem item;
    item.productID = 5;
    // In the sales form the first charge loses its taxes, and the second, with nothing as its
    // third value, becomes null but keeps its place in the list.
    item.additionalCharges = std::vector<AppliedAmount>{packing(), AppliedAmount{"Bare", 1, std::nullopt}};
    ReportingData rd;
    rd.categoryName = "Snacks";
    item.reportingData = rd;
    // Set to 9 to show that the sales form does not pass it on but writes 0.
    item.kotNumber = 9;
    const Json plain = SalesPayloadSerializers::productItem(item);
    EXPECT_FALSE(plain["additionalCharges"][0].contains("taxes"));
    EXPECT_TRUE(plain["additionalCharges"][1].is_null());
    EXPECT_EQ(plain["kotNumber"].dump(), "0");
    EXPECT_EQ(plain["category"], "Snacks");
    EXPECT_FALSE(plain.contains("isVoid"));
    const Json withFulfilment = SalesPayloadSerializers::productItem(item, true);
    EXPECT_EQ(withFulfilment["isVoid"].dump(), "0");
    EXPECT_EQ(withFulfilment["quantityReturned"].dump(), "0");
    EXPECT_TRUE(item.toJson()["additionalCharges"][0].contains("taxes")) << "the order form keeps them";
}

TEST(OrderPayloadJson, SumsWrittenIntoTheRequestAreRoundedToTheCent) {
    // Each sum below is a few ulps off its two-decimal value in binary.
    CreateOrder order;
    // 10.1 + 0.2 gives 10.299999999999999 in binary, which the dump would show without rounding.
    // The order has no tenders, so the sum comes from total and change alone.
    order.amountDetail = AmountDetail({.total = 10.1});
    order.changeAmount = 0.2;
    EXPECT_EQ(order.toJson()["cashTendered"].dump(), "10.3");

    NewOrderItem line;
    OrderItemModifier a;
    a.modifierPrice = 0.1;
    OrderItemModifier b;
    b.modifierPrice = 0.2;
    line.modifiersList = std::vector<OrderItemModifier>{a, b};
    line.additionalCharges = std::vector<AppliedAmount>{{"packing", 0.1, {}}, {"delivery", 0.2, {}}};
    // Unrounded, 0.1 + 0.2 would be written as 0.30000000000000004. Modifiers stay out of
    // totalChargeValue, which is 0.3 and not 0.6.
    const Json j = line.toJson();
    EXPECT_EQ(j["totalModifierValue"].dump(), "0.3");
    EXPECT_EQ(j["additionalChargeValue"].dump(), "0.3");
    EXPECT_EQ(j["totalChargeValue"].dump(), "0.3");
}
