/*
 * Checks how coupon, discount and voucher messages are written and read, and how a one-time
 * password behaves once it has been received. Most requests and replies are compared as whole JSON
 * texts, so key order and number form count as well as the values. The reading tests separate the
 * fields that fall back to a default from those that must throw JsonReadError. The password tests
 * then follow its state from received, through missed tries, to used up, moved away or written
 * out.
 */
#include <gtest/gtest.h>

#include "zt_core/json/map_parse.h"
#include "zt_core/models/coupon/coupon_requests.h"
#include "zt_core/models/coupon/coupon_responses.h"
#include "zt_core/models/coupon/discount_response.h"
#include "zt_core/models/coupon/gift_voucher.h"
#include "zt_testing/json_keys.h"

using namespace zt_core;

namespace {

using zt_testing::keysOf;

}  // namespace

TEST(CouponRequests, WriteTheirKeysInOrder) {
    const ValidateCouponRequest coupon{"31", "D-2", "SAVE10", "7", "31-2-0001"};
    EXPECT_EQ(coupon.toJson().dump(),
              R"({"storeID":"31","deviceID":"D-2","couponCode":"SAVE10","userID":"7","orderID":"31-2-0001"})");

    // The amount is given as the integer 250 but written as 250.0, since the field is a decimal. A
    // phone that is not set is written as null and its key is not left out.
    ValidateVoucherRequest voucher{"31", "D-2", "GV-9", "7", "31-2-0002", 250, std::nullopt};
    EXPECT_EQ(voucher.toJson().dump(),
              R"({"storeID":"31","deviceID":"D-2","voucherCode":"GV-9","userID":"7","orderID":"31-2-0002",)"
              R"("amount":250.0,"phone":null})");
    voucher.phone = QStringLiteral("9845012345");
    EXPECT_EQ(voucher.toJson()["phone"], "9845012345");

    EXPECT_EQ(UnblockVoucherRequest{"GV-9"}.toJson().dump(), R"({"voucherCode":"GV-9"})");
    // The extra parentheses keep the commas inside the braces from being taken as separators
    // between macro arguments.
    EXPECT_EQ((CreditNoteOtpRequest{"9845012345", "", 31, 120.5}).toJson().dump(),
              R"({"mobile":"9845012345","email":"","storeID":31,"amount":120.5})");
}

TEST(CouponResponses, ReadLeniently) {
    // The text "1" counts as a true status. IDs that did not come read as -1, and an absent
    // discount reads the same as an empty object.
    const ValidateCouponResponse bare = ValidateCouponResponse::fromJson(Json{{"status", "1"}});
    EXPECT_TRUE(bare.status);
    EXPECT_EQ(bare.discountID, -1);
    EXPECT_EQ(bare.couponID, -1);
    EXPECT_EQ(bare.discount.toJson(), DiscountDTO::fromJson(Json::object()).toJson());

    // The ID is accepted as the text "12" or as the number 44, and both end up as integers.
    const ValidateCouponResponse full = ValidateCouponResponse::fromJson(
        Json{{"status", true}, {"couponID", "12"}, {"discountID", 44}, {"discount", {{"discountName", "Diwali"}}}});
    EXPECT_EQ(full.couponID, 12);
    EXPECT_EQ(full.discountID, 44);
    EXPECT_EQ(full.discount.discountName, "Diwali");
    // Leniency ends at the shape: a discount that is present but is not an object is refused, not
    // replaced by the default.
    EXPECT_THROW(ValidateCouponResponse::fromJson(Json{{"discount", "x"}}), JsonReadError);

    // A readable text gives its number, while a negative amount or null is accepted as 0, so a
    // voucher can never add to the bill through acceptedAmount().
    for (const auto& [amount, accepted] : std::vector<std::pair<Json, double>>{{"150.5", 150.5}, {-3, 0}, {nullptr, 0}}) {
        const ValidateVoucherResponse v = ValidateVoucherResponse::fromJson(Json{{"amount", amount}, {"status", "true"}});
        EXPECT_TRUE(v.status);
        EXPECT_EQ(v.acceptedAmount(), accepted) << amount.dump();
    }

    // The number 1 is also a true status. It is written back as a real boolean, and message goes
    // first whatever the order of the input.
    const UnblockVoucherResponse unblock = UnblockVoucherResponse::fromJson(Json{{"status", 1}, {"message", "done"}});
    EXPECT_EQ(unblock.toJson().dump(), R"({"message":"done","status":true})");

    const OrderCouponDto coupon = OrderCouponDto::fromJson(Json{{"couponCode", "C1"}, {"discountValue", "10"}});
    EXPECT_EQ(coupon.toJson().dump(), R"({"couponCode":"C1","discountValue":10.0,"discountType":""})");
}

TEST(CouponResponses, DiscountMasterRecordReadsTextNumbersAndChecksItsMergeSwitches) {
    // Two fallbacks are in play: the merge switch sent as null reads as 0, while isSlotted, which
    // is absent, reads as -1.
    const DiscountDTO d = DiscountDTO::fromJson(Json{{"discountID", 9},
                                                     {"isAutoApplied", "1"},
                                                     {"discountValue", "12.5"},
                                                     {"allowMergingWithOtherDiscounts", 1},
                                                     {"applyProportionalDiscountOnTargetProducts", nullptr}});
    EXPECT_EQ(d.isAutoApplied, 1);
    EXPECT_EQ(d.discountValue, 12.5);
    EXPECT_EQ(d.allowMergingWithOtherDiscounts, 1);
    EXPECT_EQ(d.applyProportionalDiscountOnTargetProducts, 0);
    EXPECT_EQ(d.isSlotted, -1);
    const Json out = d.toJson();
    // The writer puts out the full record of 49 keys although only five were read, so the fields
    // that did not come are written with their defaults.
    EXPECT_EQ(out.size(), 49u);
    EXPECT_EQ(keysOf(out).front(), "discountID");
    EXPECT_EQ(keysOf(out).back(), "applyOnProductMRP");
    // These two switches are stricter than the other numbers in the record: isAutoApplied takes
    // the text "1", but here a text, a fraction and a boolean each throw.
    for (const char* key : {"allowMergingWithOtherDiscounts", "applyProportionalDiscountOnTargetProducts"}) {
        for (const Json& bad : {Json("1"), Json(1.5), Json(true)}) {
            EXPECT_THROW(DiscountDTO::fromJson(Json{{key, bad}}), JsonReadError) << key << bad.dump();
        }
    }
}

TEST(CouponResponses, MasterDownloadsNeedTheirLists) {
    const Json lists = {{"discountMaster", Json::array({Json{{"discountID", 1}}})},
                        {"discountProductMap", Json::array({Json{{"discountID", 1}, {"discountProductList", "5"}}})},
                        {"discountSlots", Json::array()}};
    const DiscountResponse r = DiscountResponse::fromJson(lists);
    ASSERT_EQ(r.discountMaster.size(), 1u);
    ASSERT_EQ(r.discountProductMap.size(), 1u);
    EXPECT_EQ(r.discountProductMap[0].discountID, 1);
    EXPECT_EQ(r.discountProductMap[0].discountProductList, "5");
    EXPECT_FALSE(r.discountSettings.has_value());

    for (const char* key : {"discountMaster", "discountProductMap", "discountSlots"}) {
        // A fresh copy for each round, so that exactly one list is missing and the error must name
        // that key.
        Json missing = lists;
        missing.erase(key);
        try {
            DiscountResponse::fromJson(missing);
            // Reached only when nothing was thrown; without it a reader that accepts the missing
            // list would pass the test.
            ADD_FAILURE() << key;
        } catch (const JsonReadError& e) {
            // Only the start and the end of the message are compared, which leaves the element
            // type between them free. The end must name the missing key.
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Expected List<")) << e.what();
            EXPECT_TRUE(QString::fromUtf8(e.what()).endsWith(QStringLiteral(" Data is null from key : ") + key))
                << e.what();
        }
    }
    // A list that may be absent is still checked when it comes: the element 1 is not an object and
    // throws, while an empty object is accepted as a row of defaults.
    Json withBadOptional = lists;
    withBadOptional["discountChannelMap"] = Json::array({1});
    EXPECT_THROW(DiscountResponse::fromJson(withBadOptional), JsonReadError);
    withBadOptional["discountChannelMap"] = Json::array({Json::object()});
    EXPECT_EQ(DiscountResponse::fromJson(withBadOptional).discountChannelMap->size(), 1u);

    // The voucher reply needs its data key; an empty object is an error and not an empty list.
    EXPECT_THROW(GiftVoucherResponse::fromJson(Json::object()), JsonReadError);
    const GiftVoucherResponse vouchers =
        GiftVoucherResponse::fromJson(Json{{"data", Json::array({Json{{"giftVoucherID", "3"}, {"amount", 500}}})}});
    ASSERT_EQ(vouchers.data.size(), 1u);
    EXPECT_EQ(vouchers.data[0].giftVoucherID, 3);
    const Json written = vouchers.data[0].toJson();
    EXPECT_EQ(written.size(), 52u);
    EXPECT_EQ(keysOf(written).back(), "stockItemsType");
    // Reading the written form and writing it again must give the same JSON, so no field is lost
    // or changes its form between the reader and the writer.
    EXPECT_EQ(GiftVoucherDTO::fromJson(written).toJson(), written);
}

TEST(CouponResponses, DiscountRowsReadTolerantly) {
    // Product map: integers -1 unless whole (1.0 included), texts by their
    // text form, decimals 0 unless readable.
    const DiscountProductMap bare = DiscountProductMap::fromJson(Json::object());
    EXPECT_EQ(bare, DiscountProductMap{});
    EXPECT_EQ((std::vector<qint64>{bare.discountProductListID, bare.discountID, bare.discountProductNum, bare.isActive}),
              (std::vector<qint64>{-1, -1, -1, -1}));
    EXPECT_EQ(bare.salePrice, 0.0);
    // The row mixes good and odd values to show each fallback on its own: the text "7" reads as 7,
    // the boolean true gives -1 for an integer, and the number 99 becomes the text "99" for
    // baseSalePrice.
    const DiscountProductMap map = DiscountProductMap::fromJson(
        Json{{"discountProductListID", "7"}, {"discountID", 3.0}, {"discountProductList", "12, 15,12,,ALL"},
             {"discountProductNum", 2}, {"isActive", true}, {"baseEntityType", "Sub_Category"},
             {"salePrice", "12.5"}, {"baseSalePrice", 99}});
    EXPECT_EQ(map.discountProductListID, 7);
    EXPECT_EQ(map.discountID, -1) << "the number 3.0 is no whole-number text";
    // The product list is kept exactly as sent, with its space, its repeated 12 and its empty
    // entry. Splitting it is left to whoever uses it.
    EXPECT_EQ(map.discountProductList, "12, 15,12,,ALL");
    EXPECT_EQ(map.isActive, -1);
    EXPECT_EQ(map.salePrice, 12.5);
    EXPECT_EQ(map.baseSalePrice, "99");
    EXPECT_EQ(DiscountProductMap::fromJson(Json{{"salePrice", "n/a"}}).salePrice, 0.0);

    // The slot runs past midnight: 16:30 to 20:30 UTC is 22:00 to 02:00 in Asia/Kolkata, five and
    // a half hours ahead. The reader keeps these as plain texts and neither reorders nor rejects
    // an end that is earlier than the start.
    const DiscountSlot slot = DiscountSlot::fromJson(
        Json{{"slotID", 4}, {"discountID", "3"}, {"dayOfWeek", 7}, {"slotStartUTC", "16:30"}, {"slotStartLocal", "22:00"},
             {"slotEndUTC", "20:30"}, {"slotEndLocal", "02:00"}, {"timezone", "Asia/Kolkata"}, {"isActive", "1"}});
    EXPECT_EQ((std::vector<qint64>{slot.slotID, slot.discountID, slot.dayOfWeek, slot.isActive}),
              (std::vector<qint64>{4, 3, 7, 1}));
    EXPECT_EQ((QStringList{slot.slotStartUTC, slot.slotStartLocal, slot.slotEndUTC, slot.slotEndLocal, slot.timezone}),
              (QStringList{"16:30", "22:00", "20:30", "02:00", "Asia/Kolkata"}));
    EXPECT_EQ(DiscountSlot::fromJson(Json::object()), DiscountSlot{});
    EXPECT_EQ(DiscountSlot{}.slotStartLocal, QString());

    // The four rows with a writer: every key in order, ints as integers.
    struct WrittenCase {
        Json written;
        const char* expected;
    };
    // One object serves three row types: each reader takes its own link key, such as plFilterID or
    // channelID, and ignores the others. The text "5" is accepted as an ID, but 1.0 for isActive
    // gives -1.
    const Json links = {{"ID", "5"}, {"discountID", 3}, {"plFilterID", 8}, {"channelID", 9},
                        {"customerGroupID", 10}, {"isActive", 1.0}};
    const std::vector<WrittenCase> cases = {
        {DiscountSetting::fromJson(Json{{"discountType", "PERCENTAGE"}, {"discountValue", "12.5"}}).toJson(),
         R"({"discountType":"PERCENTAGE","discountValue":12.5})"},
        {DiscountSetting::fromJson(Json{{"discountValue", "twelve"}}).toJson(), R"({"discountType":"","discountValue":0.0})"},
        {DiscountFilter::fromJson(links).toJson(), R"({"ID":5,"discountID":3,"plFilterID":8,"isActive":-1})"},
        {DiscountChannel::fromJson(links).toJson(), R"({"ID":5,"discountID":3,"channelID":9,"isActive":-1})"},
        {DiscountCustomerGroup::fromJson(links).toJson(), R"({"ID":5,"discountID":3,"customerGroupID":10,"isActive":-1})"},
        {DiscountChannel::fromJson(Json::object()).toJson(), R"({"ID":-1,"discountID":-1,"channelID":-1,"isActive":-1})"},
    };
    for (const WrittenCase& c : cases) EXPECT_EQ(c.written.dump(), c.expected);

    // A required list may be empty as long as its key is there.
    const Json reply = {{"discountMaster", Json::array()}, {"discountProductMap", Json::array()},
                        {"discountSlots", Json::array({Json{{"slotID", 1}}})},
                        {"discountChannelMap", Json::array({links})}};
    const DiscountResponse r = DiscountResponse::fromJson(reply);
    // Must stop the test on failure, because the next line reads the first element of the optional
    // list.
    ASSERT_TRUE(r.discountChannelMap.has_value());
    EXPECT_EQ(r.discountChannelMap->front().channelID, 9);
    EXPECT_FALSE(r.discountCustomerGroupMap.has_value()) << "an optional list that did not come";
    EXPECT_EQ(r.discountSlots.front().slotID, 1);
}

TEST(CouponResponses, OnlyTheExactBackOfficeWordMakesAFixedVoucher) {
    // The comparison is exact in spelling and in case. The ordinary spelling ABSOLUTE is not
    // recognised, so correcting the constant would make vouchers of type ABSOULTE stop counting as
    // fixed.
    for (const auto& [type, fixed] : std::vector<std::pair<const char*, bool>>{
             {"ABSOULTE", true}, {"ABSOLUTE", false}, {"absoulte", false}, {"PERCENTAGE", false}, {"", false}}) {
        GiftVoucher v;
        v.valueType = QString::fromLatin1(type);
        EXPECT_EQ(v.isAbsoulte(), fixed) << type;
    }
}

TEST(OneTimePasswords, AreComparedInMemoryAndUsedUpOnAMatch) {
    // Not const, because verify() changes the password it checks.
    SendOtpLoyaltyVerificationResponse loyalty =
        SendOtpLoyaltyVerificationResponse::fromJson(Json{{"OTP", 483920}, {"message", "sent"}});
    ASSERT_TRUE(loyalty.OTP.isPresent());
    EXPECT_EQ(loyalty.message, "sent");
    // The three misses are a wrong digit, a code that is too short and one that is too long. The
    // password is still present afterwards, so the bound on tries has to be above three for this
    // test to hold.
    EXPECT_FALSE(loyalty.OTP.verify(QStringLiteral("483921")));
    EXPECT_FALSE(loyalty.OTP.verify(QStringLiteral("48392")));
    EXPECT_FALSE(loyalty.OTP.verify(QStringLiteral("4839200")));
    EXPECT_TRUE(loyalty.OTP.isPresent());  // a mistyped try keeps it
    // Spaces around the entry are ignored. The match itself clears the password, so the same code
    // fails two lines further down.
    EXPECT_TRUE(loyalty.OTP.verify(QStringLiteral(" 483920 ")));
    EXPECT_FALSE(loyalty.OTP.isPresent());  // used up
    EXPECT_FALSE(loyalty.OTP.verify(QStringLiteral("483920")));

    // Moving hands the password on and leaves nothing behind.
    OneTimePassword held = OneTimePassword::fromNumber(7);
    OneTimePassword moved = std::move(held);
    EXPECT_FALSE(held.isPresent());  // NOLINT(bugprone-use-after-move): the wipe is the point
    EXPECT_TRUE(moved.verify(QStringLiteral("7")));
    // A negative number gives no password at all, and an empty password does not match an empty
    // entry, so a missing code cannot be confirmed by typing nothing.
    EXPECT_FALSE(OneTimePassword::fromNumber(-1).isPresent());
    EXPECT_FALSE(OneTimePassword().verify(QString()));

    const SendOtpLoyaltyVerificationResponse noMessage =
        SendOtpLoyaltyVerificationResponse::fromJson(Json{{"OTP", 1234}, {"message", nullptr}});
    EXPECT_FALSE(noMessage.message.has_value());
    // In turn: no OTP, a text, a fraction, a message that is a number, and 2^64 - 1, which does
    // not fit a signed 64-bit integer. This reader is stricter than the credit note one, which
    // takes the code as text.
    for (const Json& bad : {Json{{"message", "x"}}, Json{{"OTP", "1234"}}, Json{{"OTP", 12.5}},
                            Json{{"OTP", 1234}, {"message", 5}}, Json::parse(R"({"OTP": 18446744073709551615})")}) {
        EXPECT_THROW(SendOtpLoyaltyVerificationResponse::fromJson(bad), JsonReadError) << bad.dump();
    }
    // As the answer's text is parsed: a whole number from 0 up is held unsigned.
    SendOtpLoyaltyVerificationResponse parsed =
        SendOtpLoyaltyVerificationResponse::fromJson(Json::parse(R"({"OTP": 482913, "message": "OTP sent"})"));
    EXPECT_TRUE(parsed.OTP.verify(QStringLiteral("482913")));
}

TEST(OneTimePasswords, NeverLeaveMemoryThroughTheWrittenForm) {
    SendCreditNoteOtpResponse credit =
        SendCreditNoteOtpResponse::fromJson(Json{{"OTP", "5521"}, {"message", "OTP sent"}});
    // Writing does not use the password up: the OTP key goes out as null, yet the code still
    // verifies afterwards.
    const Json written = credit.toJson();
    EXPECT_EQ(written.dump(), R"({"OTP":null,"message":"OTP sent"})");
    EXPECT_EQ(written.dump().find("5521"), std::string::npos);
    EXPECT_TRUE(credit.OTP.verify(QStringLiteral("5521")));
    // A credit note reply without a code is read without an error and simply holds no password,
    // whereas the loyalty reply throws.
    EXPECT_FALSE(SendCreditNoteOtpResponse::fromJson(Json::object()).OTP.isPresent());
}

TEST(OneTimePasswords, ACodeWithLeadingZerosMatchesWhatTheCustomerReadsOut) {
    // The back office sends the code as a JSON integer, so "04821" arrives as 4821.
    struct Case {
        qint64 sent;
        const char* entered;
        bool matches;
    };
    // Only leading zeros and outer spaces are forgiven. So 48210 fails for 4821, as do a sign, a
    // letter or a space between digits, and an empty entry does not count as 0.
    const std::vector<Case> cases = {
        {4821, "04821", true},  {4821, "4821", true},   {4821, " 004821 ", true}, {7, "00007", true},
        {0, "00000", true},     {0, "0", true},         {4821, "48210", false},   {4821, "04822", false},
        {4821, "", false},      {4821, "+4821", false}, {4821, "4821a", false},   {4821, "-4821", false},
        {4821, "0 4821", false}, {0, "", false},
    };
    for (const Case& c : cases) {
        // A new password for each case, since a match uses it up and misses add towards the bound.
        OneTimePassword otp = OneTimePassword::fromNumber(c.sent);
        EXPECT_EQ(otp.verify(QString::fromLatin1(c.entered)), c.matches) << c.sent << " / '" << c.entered << "'";
    }
    SendCreditNoteOtpResponse credit = SendCreditNoteOtpResponse::fromJson(Json{{"OTP", 921}, {"message", "sent"}});
    EXPECT_TRUE(credit.OTP.verify(QStringLiteral("00921")));
}

TEST(OneTimePasswords, AFewWrongTriesUseThePasswordUp) {
    OneTimePassword otp = OneTimePassword::fromNumber(55210);
    // Makes one miss fewer than the bound; with a bound of 5 that would be four. The miss after
    // the loop is the one that clears the password.
    for (int i = 0; i < OneTimePassword::kMaxTries - 1; ++i) {
        EXPECT_FALSE(otp.verify(QStringLiteral("11111"))) << "try " << i;
        EXPECT_TRUE(otp.isPresent()) << "try " << i;
    }
    EXPECT_FALSE(otp.verify(QStringLiteral("11111")));
    EXPECT_FALSE(otp.isPresent()) << "the last allowed miss clears it";
    EXPECT_FALSE(otp.verify(QStringLiteral("55210"))) << "no guess after the bound, not even the right one";

    // A miss before the right code still leaves it usable; the count starts over with a new password.
    OneTimePassword again = OneTimePassword::fromNumber(55210);
    EXPECT_FALSE(again.verify(QStringLiteral("55211")));
    EXPECT_TRUE(again.verify(QStringLiteral("55210")));
}
