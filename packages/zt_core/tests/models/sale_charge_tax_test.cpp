/*
 * Checks the JSON form of charges and taxes: which fallback a missing key gets, which texts count
 * as numbers, and in what order the keys are written. ChargeData goes both ways, from JSON to the
 * struct and back through text, while TaxData is only written. Unlike the cart line's quantity or
 * price, no charge key tested here makes reading fail.
 */
#include <gtest/gtest.h>

#include "zt_core/models/sale/charge_data.h"
#include "zt_core/models/sale/tax_data.h"

using namespace zt_core;

// Missing ids become -1, so they cannot be taken for a real id 0, while flags and amounts become 0
// and texts become empty.
TEST(SaleChargeData, EmptyObjectGivesTheFallbacks) {
    const ChargeData c = ChargeData::fromJson(Json::object());
    EXPECT_EQ(c.additionalChargeID, -1);
    EXPECT_EQ(c.accountID, -1);
    EXPECT_EQ(c.applyOnOrderDelivery, 0);
    EXPECT_EQ(c.applyOnlyOnOnlineOrders, 0);
    EXPECT_EQ(c.isAssignedToStore, 0);
    EXPECT_EQ(c.isServiceCharge, 0);
    EXPECT_EQ(c.isActive, 0);
    EXPECT_EQ(c.value, 0);
    EXPECT_EQ(c.maximumOrderValue, 0);
    EXPECT_EQ(c.name, "");
    EXPECT_EQ(c.taxIDs, "");
}

TEST(SaleChargeData, ReadsTextFormsOfNumbersButNotFlagsAsIntegers) {
    const ChargeData c = ChargeData::fromJson(
        Json{{"additionalChargeID", "12"}, {"value", "12.5"}, {"isActive", true}, {"isServiceCharge", "1"},
             {"status", nullptr}, {"orderTypes", 3}});
    EXPECT_EQ(c.additionalChargeID, 12);
    EXPECT_EQ(c.value, 12.5);
    EXPECT_EQ(c.isActive, 0);  // "true" is not an integer
    EXPECT_EQ(c.isServiceCharge, 1);
    EXPECT_EQ(c.status, "");
    // A number in a text field is turned into its text.
    EXPECT_EQ(c.orderTypes, "3");
}

TEST(SaleChargeData, RoundTripKeepsEveryFieldAndKeyOrder) {
    ChargeData c;
    c.additionalChargeID = 4;
    c.accountID = 77;
    c.accountName = "Service income";
    c.appliedOnLevel = "ORDER";
    c.name = "Service";
    c.nameOnBill = "Service Chg";
    c.chargeType = "PERCENTAGE";
    c.value = 10;
    c.taxIDs = "1,2";
    c.applyOnOrderDelivery = 1;
    c.maximumOrderValue = 5000;
    c.applyOnlyOnOnlineOrders = 0;
    c.orderTypes = "Dine In,Takeaway";
    c.isAssignedToStore = 1;
    c.isServiceCharge = 1;
    c.status = "ACTIVE";
    c.isActive = 1;
    const Json j = c.toJson();
    // Collected by iterating, so the comparison covers the written order and not just the set of
    // names.
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"additionalChargeID", "accountID", "accountName", "appliedOnLevel",
                                              "name", "nameOnBill", "chargeType", "value", "taxIDs",
                                              "applyOnOrderDelivery", "maximumOrderValue", "applyOnlyOnOnlineOrders",
                                              "orderTypes", "isAssignedToStore", "isServiceCharge", "status",
                                              "isActive"}));
    // Passes through text, so it also proves that 10 and 5000 survive being written and parsed as
    // numbers.
    EXPECT_EQ(ChargeData::fromJson(Json::parse(j.dump())), c);

    const ChargeData booked = c.copyWith(9, "Other income");
    EXPECT_EQ(booked.accountID, 9);
    EXPECT_EQ(booked.accountName, "Other income");
    // Putting the old account back gives an equal charge, which proves that copyWith touched
    // nothing but the account's id and name.
    EXPECT_EQ(booked.copyWith(c.accountID, c.accountName), c);
}

TEST(SaleTaxData, WritesItsSevenKeysInOrder) {
    // Values are given by position, so reordering the members would shift them. The dump then
    // shows 18 written as 18.0 and the flag as true, not 1.
    const TaxData t{3, "IGST", 18, true, 40, "Tax payable", "IGST 18%"};
    EXPECT_EQ(t.toJson().dump(), R"({"id":3,"name":"IGST","value":18.0,"isIst":true,"accountID":40,)"
                                 R"("accountName":"Tax payable","nameOnBill":"IGST 18%"})");
}
