#include <gtest/gtest.h>

#include <QDate>

#include "catalogue_samples.h"

#include "zt_core/models/catalogue/industry.h"
#include "zt_core/models/day/batch_detail_rows.h"
#include "zt_core/models/order/requests/e_way_bill_request.h"
#include "zt_core/models/restaurant/split_bill_amount_snapshot.h"
#include "zt_core/models/session/client_data.h"

using namespace zt_core;
using catalogue_test::keysOf;

namespace {

EWayBillValues sharedRowsEWayValues() {
    EWayBillValues v;
    v.customerAddress1 = QString("   ");
    v.customerAddress2 = QString("Floor 2");
    v.customerAddressFallback = {QString(" 1 Main St "), QString("Block B"), QString("Pune"), QString("411001"),
                                 QString("MH")};
    v.customerBusinessName = QString("Asha Rao");
    v.distance = 42;
    v.supplyType = QString("OUTWARD");
    v.transportDocumentDate = EWayBillRequestItem::transportDocumentDateValue(QDate(2024, 3, 5));
    v.vehicleNo = QString("  MH12AB1234 ");
    v.sellerPincode = 560001;
    v.userID = 8;
    v.itemList = Json::array({Json{{"productID", 11}}});
    return v;
}

}  // namespace

TEST(InventoryEWayBill, AnItemAppliesTheTextRulesToEveryValue) {
    const Json j = EWayBillRequestItem::make(sharedRowsEWayValues()).toJson();
    ASSERT_EQ(j.size(), 28u);
    EXPECT_EQ(j["customerAddress1"], "1 Main St") << "a blank line falls back to the customer's, trimmed";
    EXPECT_EQ(j["customerAddress2"], "Floor 2");
    EXPECT_EQ(j["customerCity"], "Pune") << "no form value: the customer's";
    EXPECT_EQ(j["customerSatate"], "MH");
    EXPECT_EQ(j["distance"], "42");
    EXPECT_EQ(j["supplyType"], "outward");
    EXPECT_EQ(j["transportDocumentDate"], "05-03-2024");
    EXPECT_EQ(j["vehicleNo"], "MH12AB1234");
    EXPECT_EQ(j["sellerPincode"], "560001");
    EXPECT_EQ(j["sellerAddress2"], "");
    EXPECT_EQ(j["subSupplyDesc"], "");
    EXPECT_EQ(j["transporterName"], "") << "nothing entered, no fallback";
    EXPECT_EQ(j["userID"], 8);
    EXPECT_EQ(j["itemList"].dump(), R"([{"productID":11}])");
    for (const auto& item : j.items()) EXPECT_FALSE(item.value().is_null()) << item.key();
    EXPECT_EQ(keysOf(j)[6], "customerSatate");
}

TEST(InventoryEWayBill, TheTextAndDateRules) {
    EWayBillValues noAddress = sharedRowsEWayValues();
    noAddress.customerAddressFallback = {};
    EXPECT_EQ(EWayBillRequestItem::make(noAddress).customerAddress1, "");
    EXPECT_EQ(EWayBillRequestItem::stringValue(QVariant(), QString(" x ")), "x");
    EXPECT_EQ(EWayBillRequestItem::stringValue(QVariant(), std::nullopt), "");
    EXPECT_EQ(EWayBillRequestItem::stringValue(QString(" a "), QString("b")), "a");
    EXPECT_EQ(EWayBillRequestItem::transportDocumentDateValue(QVariant()), "");
    EXPECT_EQ(EWayBillRequestItem::transportDocumentDateValue(QDateTime(QDate(2024, 12, 25), QTime(18, 0))), "25-12-2024");
    EXPECT_EQ(EWayBillRequestItem::transportDocumentDateValue(QString(" 2024-03-05 ")), "2024-03-05")
        << "a text goes through the text rule";
    const Json body = EWayBillRequest{"OR-1", "8", EWayBillRequestItem::make(noAddress)}.toJson();
    EXPECT_EQ(keysOf(body), (std::vector<std::string>{"orderID", "userID", "ewayBill"}));
    EXPECT_EQ(body["ewayBill"].size(), 28u);
}

TEST(InventoryShiftRows, AmountsReadAsDecimalsAndAMissingTypeAsEmpty) {
    EXPECT_EQ(LastBatchDetail::fromJson(Json{{"batchOpenTenderAmount", 10}}).batchCloseTenderAmount, 0);
    EXPECT_EQ(LastBatchDetail::fromJson(Json{{"batchCloseTenderAmount", "1250.75"}}).batchCloseTenderAmount, 1250.75);
    const FetchBatchTransaction row = FetchBatchTransaction::fromJson(Json{{"transactionValue", "150.50"}});
    EXPECT_EQ(row.transactionValue, 150.5);
    EXPECT_EQ(row.transactionTypeID, "");
    EXPECT_EQ(FetchBatchTransaction::fromJson(Json{{"transactionTypeID", "TRN_CASH_DRAWN"}}).transactionTypeID,
              "TRN_CASH_DRAWN");
}

TEST(InventorySessionRecords, TheDefaultIndustryAndTheRegisteredClient) {
    EXPECT_EQ(Industry::defaultIndustry(), (Industry{IndustryType::retail, IndustrySubType::undefined}));
    const AuthClientResponse reply = AuthClientResponse::fromJson(
        Json{{"deviceID", "31"}, {"clientID", "c-1"}, {"clientSecret", "s-1"}, {"storeID", 4}});
    const ClientData data = ClientData::fromResponse(reply);
    EXPECT_EQ(data.clientInfo.client_id, "c-1");
    EXPECT_EQ(data.clientInfo.client_secret, "s-1");
    EXPECT_EQ(data.storeId, 4);
    EXPECT_EQ(data.deviceId, 31);
}

TEST(InventorySplitBillAmount, AnEventAmountWithItsFallbacks) {
    const auto snapshot = SplitBillAmountSnapshot::fromEventText(
        R"({"subtotal":90,"totalTax":4.5,"totalDiscount":10,"total":94.5,"discountDetails":"[{\"id\":1}]"})");
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->amount.basePrice(), 90) << "no basePrice: the subtotal";
    EXPECT_EQ(snapshot->amount.subtotal(), 90);
    EXPECT_EQ(snapshot->amount.totalTax(), 4.5);
    EXPECT_EQ(snapshot->amount.totalDiscount(), 10);
    EXPECT_EQ(snapshot->amount.totalCharge(), 0);
    EXPECT_EQ(snapshot->amount.rounding(), 0);
    EXPECT_EQ(snapshot->amount.total(), 94.5);
    EXPECT_EQ(snapshot->discountDetails, QString(R"([{"id":1}])"));
    EXPECT_FALSE(snapshot->chargesDetails);
    EXPECT_EQ(SplitBillAmountSnapshot::fromEventText(R"({"subtotal":90,"basePrice":80})")->amount.basePrice(), 80);
    for (const char* unreadable : {"", "  ", "not json", "[1,2]", "7"}) {
        EXPECT_FALSE(SplitBillAmountSnapshot::fromEventText(unreadable)) << unreadable;
    }
}
