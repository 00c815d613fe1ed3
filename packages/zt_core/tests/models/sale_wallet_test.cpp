#include <gtest/gtest.h>

#include "zt_core/json/map_parse.h"
#include "zt_core/models/sale/customer_wallet_response.h"
#include "zt_core/models/sale/wallet_type_config_detail.h"

using namespace zt_core;

namespace {

// Types are mixed on purpose: the status, a wallet ID and a refund limit are text, the phone is a
// number and the message is null, so a normal read also exercises the conversions.
Json answer() {
    return Json{{"status", "true"},
                {"customerWallet", Json::array({Json{{"walletID", "7"}, {"balance", 150.5}, {"isActive", 1}}})},
                {"walletMappingDetail",
                 Json::array({Json{{"walletMapID", 3},
                                   {"walletConsumptionLimit", 99.5},
                                   {"walletRefundLimit", "20.25"},
                                   {"isParent", 1},
                                   {"isActive", true},
                                   {"enableWalletRefund", "1"},
                                   {"attribute10", "A10"},
                                   {"voucherCode", "VC-11"},
                                   {"attribute12", "A12"}}})},
                {"customerInfo", Json::array({Json{{"name", "Asha"}, {"phone", 98450}}})},
                {"message", nullptr}};
}

}  // namespace

TEST(SaleCustomerWallet, ReadsTheAnswer) {
    const CustomerWalletResponse r = CustomerWalletResponse::fromJson(answer());
    EXPECT_TRUE(r.status);
    ASSERT_EQ(r.customerWallet.size(), 1u);
    EXPECT_EQ(r.customerWallet[0].walletID, 7);
    EXPECT_EQ(r.customerWallet[0].balance, 150.5);
    EXPECT_TRUE(r.customerWallet[0].isActive);
    // The key is absent from the answer, and a missing ID reads as -1 rather than 0.
    EXPECT_EQ(r.customerWallet[0].accountID, -1);
    ASSERT_EQ(r.walletMappingDetail.size(), 1u);
    const WalletMappingDetail& m = r.walletMappingDetail[0];
    EXPECT_EQ(m.walletConsumptionLimit, 99.5);  // a real in a mapping
    EXPECT_EQ(m.walletRefundLimit, 20.25);
    EXPECT_TRUE(m.isParent);
    EXPECT_FALSE(m.isActive);  // true is not the number 1
    EXPECT_FALSE(m.enableWalletRefund);  // nor is "1"
    EXPECT_EQ(m.attribute10, "A10");
    EXPECT_EQ(m.voucherCode, "VC-11");
    EXPECT_EQ(m.attribute12, "A12");
    EXPECT_EQ(r.customerInfo[0].name, "Asha");
    // The phone arrives as the number 98450 and is kept as text.
    EXPECT_EQ(r.customerInfo[0].phone, "98450");
    EXPECT_FALSE(r.message.has_value());
}

TEST(SaleCustomerWallet, EmptyListsReadAndMalformedAnswersFail) {
    Json empty = answer();
    empty["customerWallet"] = Json::array();
    // An empty list is a valid answer; a missing list, as below, is an error.
    EXPECT_TRUE(CustomerWalletResponse::fromJson(empty).customerWallet.empty());

    for (const char* key : {"customerWallet", "walletMappingDetail", "customerInfo"}) {
        Json missing = answer();
        missing.erase(key);
        EXPECT_THROW(CustomerWalletResponse::fromJson(missing), JsonReadError) << key;
        Json notList = answer();
        notList[key] = Json::object();
        EXPECT_THROW(CustomerWalletResponse::fromJson(notList), JsonReadError) << key;
        // The list itself is well formed here, but its element is the number 1 instead of an
        // object, and that fails the whole answer instead of being skipped.
        Json badElement = answer();
        badElement[key] = Json::array({1});
        EXPECT_THROW(CustomerWalletResponse::fromJson(badElement), JsonReadError) << key;
    }
    // The message may be null or text, but a number is rejected rather than converted, unlike the
    // phone.
    Json badMessage = answer();
    badMessage["message"] = 5;
    EXPECT_THROW(CustomerWalletResponse::fromJson(badMessage), JsonReadError);
    badMessage["message"] = "ok";
    EXPECT_EQ(CustomerWalletResponse::fromJson(badMessage).message, "ok");
}

TEST(SaleWalletTypeConfig, LimitsAreIntegersAndFlagsOnlyTheNumberOne) {
    const WalletTypeConfigDetail c = WalletTypeConfigDetail::fromJson(
        Json{{"walletTypeID", 2}, {"walletConsumptionLimit", "500"}, {"walletRefundLimit", 12.5},
             {"walletRechargeLimit", "1000.5"}, {"enableMultiTagging", 1}, {"isActive", "1"},
             {"walletTypeName", "Band"}});
    EXPECT_EQ(c.walletTypeID, 2);
    // In this record the consumption limit is an integer, whereas the wallet mapping reads the
    // same key as a real.
    EXPECT_EQ(c.walletConsumptionLimit, 500);
    EXPECT_EQ(c.walletRefundLimit, -1);  // "12.5" is not an integer text
    // The recharge limit does keep its fraction, so "1000.5" survives where the refund limit's
    // 12.5 falls back to -1.
    EXPECT_EQ(c.walletRechargeLimit, 1000.5);
    EXPECT_TRUE(c.enableMultiTagging);
    EXPECT_FALSE(c.isActive);
    EXPECT_EQ(c.walletTypeName, "Band");
    EXPECT_EQ(c.multiTaggingLimit, -1);
}
