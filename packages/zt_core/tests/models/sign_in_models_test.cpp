/*
 * Checks the records used around signing in: login, device registration, tokens, password reset,
 * the demo request and the onboarding check. Many cases start from the good reply of loginReply,
 * change one key and look at the result or the error. A login passes through
 * LoginResponse::fromJson and then AuthenticatedData::fromLogin, which gives the session its
 * values. Request bodies are compared mostly as whole dumps, so the order of their keys is pinned
 * as well.
 */
#include <gtest/gtest.h>

#include "zt_core/json/json_parse.h"
#include "zt_core/json/map_parse.h"
#include "zt_core/models/session/authenticated_data.h"
#include "zt_core/models/session/client_info.h"
#include "zt_core/models/session/session_meta.h"
#include "zt_core/models/session/sign_in_requests.h"
#include "zt_core/models/session/sign_in_responses.h"

using namespace zt_core;

namespace {

// A login reply that reads; each case changes one key.
Json loginReply() {
    // Numbers come both plain and as text here ("41", "8"), and the second store has no region or
    // address, so this one reply also exercises conversion and defaults. It is parsed anew on each
    // call, so a test may change its copy freely.
    return Json::parse(R"({"status": true, "userID": "41", "roleID": 3, "isAdmin": 1, "chainID": 9, "country": "IN",
        "allowedStores": [{"storeID": 7}], "industry": "FOOD", "industrySubType": "QSR",
        "storeList": [{"storeID": 7, "regionID": 2, "storeName": "MG Road", "address": "12 MG Road",
                       "outletAddPincode": 560001},
                      {"storeID": "8", "storeName": "Indiranagar"}],
        "isDeviceRegistered": 1, "clientInfo": [{"client_id": "c-1", "client_secret": "s-1"}],
        "accessTokenAgri": {"t": "agri-token"}, "TMCAccessToken": "tmc", "PMCAccessToken": "pmc"})");
}

}  // namespace

TEST(SignInModels, LoginGivesTheSessionsAuthenticatedData) {
    const AuthenticatedData data = AuthenticatedData::fromLogin(LoginResponse::fromJson(loginReply()));
    EXPECT_EQ(data.userID, 41);
    EXPECT_EQ(data.chainID, 9);
    EXPECT_EQ(data.roleID, 3);
    EXPECT_TRUE(data.isAdmin);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(data.industry, (Industry{IndustryType::food, IndustrySubType::qsr}));
    // A store item holds id, name, address and region in that order. Store 8 came without the last
    // two and gets "" and -1. Comparing the vectors also pins the order of the stores.
    const std::vector<StoreItem> stores{{7, "MG Road", "12 MG Road", 2}, {8, "Indiranagar", "", -1}};
    EXPECT_EQ(data.stores, stores);
}

TEST(SignInModels, AnAdministratorIsAnIsAdminAboveZero) {
    // The rule is above zero, not non-zero: 1 and "2" make an administrator, -1 does not. Null and
    // text that is no number count as no, without an error.
    const struct {
        Json isAdmin;
        bool admin;
    } cases[] = {{1, true}, {"2", true}, {0, false}, {nullptr, false}, {"abc", false}, {-1, false}};
    for (const auto& c : cases) {
        Json reply = loginReply();
        reply["isAdmin"] = c.isAdmin;
        EXPECT_EQ(AuthenticatedData::fromLogin(LoginResponse::fromJson(reply)).isAdmin, c.admin) << c.isAdmin.dump();
    }
    // A missing key is tried apart from the null above, because erasing it and setting it to null
    // are different inputs.
    Json absent = loginReply();
    absent.erase("isAdmin");
    EXPECT_FALSE(AuthenticatedData::fromLogin(LoginResponse::fromJson(absent)).isAdmin);
}

TEST(SignInModels, ALoginReplyOfTheWrongShapeCannotBeRead) {
    // "allowedStores" and "clientInfo" are never used, but the reply must carry them as lists of objects.
    for (const char* key : {"allowedStores", "storeList", "clientInfo"}) {
        // The three wrong shapes are null, a text in place of a list, and a list whose element is
        // not an object.
        for (const Json& value : {Json(nullptr), Json("x"), Json::array({1})}) {
            Json reply = loginReply();
            reply[key] = value;
            EXPECT_THROW(LoginResponse::fromJson(reply), JsonReadError) << key << " " << value.dump();
        }
        Json missing = loginReply();
        missing.erase(key);
        EXPECT_THROW(LoginResponse::fromJson(missing), JsonReadError) << key;
    }
    // An empty list has the right shape, so the login goes through and the session simply has no
    // stores.
    Json empty = loginReply();
    empty["storeList"] = Json::array();
    EXPECT_TRUE(AuthenticatedData::fromLogin(LoginResponse::fromJson(empty)).stores.empty());
}

TEST(SignInModels, TheIndustryTextDecidesWhetherTheLoginGoesOn) {
    // An unknown industry stops the login with an error type of its own, so a caller can tell it
    // from a reply that could not be read.
    Json unknownType = loginReply();
    unknownType["industry"] = "food";  // codes are compared exactly
    EXPECT_THROW(AuthenticatedData::fromLogin(LoginResponse::fromJson(unknownType)), UnknownIndustryTypeError);
    // An unknown sub type is milder: it becomes undefined and the industry itself is kept.
    Json unknownSubType = loginReply();
    unknownSubType["industrySubType"] = "BAKERY";
    EXPECT_EQ(AuthenticatedData::fromLogin(LoginResponse::fromJson(unknownSubType)).industry,
              (Industry{IndustryType::food, IndustrySubType::undefined}));
}

TEST(SignInModels, ClientRegistrationTokenAndMerchantCheck) {
    // The id "15" comes as text and is converted, and a list under gcmUserID must not disturb the
    // reading.
    const AuthClientResponse client = AuthClientResponse::fromJson(
        Json::parse(R"({"status": true, "code": 200, "deviceID": "15", "clientID": "cid-1", "clientSecret": "cs-1",
                   "userID": 41, "storeID": 7, "gcmUserID": [1], "partnerDeviceRefID": "p"})"));
    EXPECT_EQ(client.deviceID, 15);
    EXPECT_EQ(client.clientID, "cid-1");
    EXPECT_EQ(client.clientSecret, "cs-1");
    EXPECT_EQ(client.storeID, 7);

    // The stored form uses client_id and client_secret, while the registration reply it is filled
    // from uses clientID and clientSecret, so the two cannot be read with the same keys.
    const ClientInfo info{client.clientID, client.clientSecret};
    EXPECT_EQ(info.toJson().dump(), R"({"client_id":"cid-1","client_secret":"cs-1"})");
    EXPECT_EQ(ClientInfo::fromJson(info.toJson()), info);

    EXPECT_EQ(AccessTokenInfo::fromJson(Json::parse(R"({"access_token": "at-1", "expires_in": 3600})")).access_token, "at-1");

    // The merchant check answers a list; every element must be an object.
    const Json list = Json::parse(R"([{"storeID": 7, "chainID": "3"}, {"storeID": 8}])");
    // The list has to sit under "data", and the given function is applied to each element. The
    // second merchant has no chain and gets -1.
    const auto merchants = MapParse::parse<std::vector<MerchantLoggedInfo>>(Json{{"data", list}}, &MerchantLoggedInfo::fromJson);
    ASSERT_EQ(merchants.size(), 2u);
    EXPECT_EQ(merchants[0], (MerchantLoggedInfo{7, 3}));
    EXPECT_EQ(merchants[1], (MerchantLoggedInfo{8, -1}));
    // One element that is not an object fails the whole list; it is not skipped.
    EXPECT_THROW(MapParse::parse<std::vector<MerchantLoggedInfo>>(Json{{"data", Json::array({1})}},
                                                                   &MerchantLoggedInfo::fromJson),
                 JsonReadError);

    SessionMeta meta;
    meta.store.storeId = 7;
    meta.chain.chainId = 3;
    // The session gives its store and chain as the same kind of record the merchant check answers
    // with, store first, so the two can be compared directly.
    EXPECT_EQ(meta.merchant(), (MerchantLoggedInfo{7, 3}));
}

TEST(SignInModels, RequestBodiesWriteTheirKeysInOrder) {
    LoginRequest login{"owner@shop", "pa55", ""};
    EXPECT_EQ(login.toJson().dump(), R"({"username":"owner@shop","password":"pa55","serialNumber":""})");
    // Until it is set, reportApp is left out of the body entirely, not sent as null or false.
    login.reportApp = true;
    EXPECT_EQ(login.toJson().dump(), R"({"username":"owner@shop","password":"pa55","serialNumber":"","reportApp":true})");

    AuthClientRequest client{"41", "7", "SN-1", "DEV-9"};
    EXPECT_EQ(client.toJson().dump(), R"({"userID":"41","storeID":"7","serialNumber":"SN-1","partnerDeviceRefID":"DEV-9"})");
    client.reportApp = true;
    EXPECT_EQ(client.toJson()["reportApp"], true);

    // The grant type is not among the values given here; toJson adds it by itself.
    const GenerateTokenRequest token{"cid-1", "cs-1", "SN-1", ""};
    EXPECT_EQ(token.toJson().dump(), R"({"client_id":"cid-1","client_secret":"cs-1","serialNumber":"SN-1",)"
                                     R"("deviceSerialNumber":"","grant_type":"client_credentials"})");
    // A request whose serial numbers were never set still sends both keys, empty.
    GenerateTokenRequest unset;
    unset.client_id = QStringLiteral("cid-1");
    unset.client_secret = QStringLiteral("cs-1");
    EXPECT_EQ(unset.toJson().dump(), R"({"client_id":"cid-1","client_secret":"cs-1","serialNumber":"",)"
                                     R"("deviceSerialNumber":"","grant_type":"client_credentials"})");

    // The position was not given, so its three values go out as 0.0. The values here are in the
    // order principal, device id, code.
    EXPECT_EQ((DeviceValidationConfirmRequest{"owner", "DEV-9", "123456"}).toJson().dump(),
              R"({"principal":"owner","deviceId":"DEV-9","validationCode":"123456","latitude":0.0,"longitude":0.0,"accuracy":0.0})");
    // This record takes the device id first and the principal second, the reverse of the confirm
    // request above. Both are texts, so swapping them would still compile.
    const RegisterDeviceForAuthAuthRequest sms{"DEV-9", "owner", "SMS"};
    EXPECT_TRUE(sms.isSms());
    EXPECT_EQ(sms.toJson().dump(), R"({"deviceId":"DEV-9","principal":"owner","validationType":"SMS"})");
    EXPECT_EQ(SendOtpForForgotPasswordRequest{"owner"}.toJson().dump(), R"({"username":"owner"})");
    EXPECT_EQ((VerifyOtpForForgotPasswordRequest{"owner", "4321"}).toJson().dump(), R"({"username":"owner","otp":"4321"})");
    EXPECT_EQ((UpdateLoginPasswordRequest{"o@shop", "41", "n1", "n1"}).toJson().dump(),
              R"({"email":"o@shop","user":"41","newPassword":"n1","confirmPassword":"n1"})");
}

TEST(SignInModels, TheDemoRequestTrimsWhatWasTyped) {
    // The arguments are phone, name, email, business name, business type, city and message. The
    // rest of the body, such as the country code 91 and the source, does not come from the form.
    const DemoRequest typed = DemoRequest::fromForm(" 98450 ", " Asha ", "a@b.in ", " Asha Stores", "Retail ", " Pune ", "  call me ");
    EXPECT_EQ(typed.toJson().dump(),
              R"({"countryCode":91,"phone":"98450","name":"Asha","email":"a@b.in","businessName":"Asha Stores",)"
              R"("businessType":"Retail","stores":"justStarting","interestedIn":"","medium":"email","city":"Pune",)"
              R"("message":"call me","source":"Enterprise Sales","feature":"Enquiry for Enterprise","sendToEnterprise":1})");
    // A message of blanks is empty after trimming and is sent as null, not as "".
    EXPECT_TRUE(DemoRequest::fromForm("1", "n", "e", "b", "t", "c", "   ").toJson()["message"].is_null());
}

TEST(SignInModels, TheOnboardingCheckSendsTheNationalNumber) {
    const struct {
        const char* phone;
        const char* sent;
    } cases[] = {
        {"+234 803 123 4567", "8031234567"},
        {"00234 803 123 4567", "8031234567"},  // "00" and the three digits of the code
        {"0803 123 4567", "08031234567"},      // no prefix: every digit stays
        {"+44 7911 123456", "7911123456"},     // a two-digit code takes no national digit with it
        {"", ""},
    };
    // For "+234 803 123 4567" the blanks, the plus sign and 234 go, which leaves 8031234567. In
    // "0803 123 4567" nothing marks a country code, so the leading 0 stays.
    for (const auto& c : cases) {
        MerchantData merchant;
        merchant.phoneNumber = QString::fromUtf8(c.phone);
        merchant.userName = "duro.owner";
        merchant.terminalId = "T-100";
        merchant.businessPublicId = "BP-7";
        // The one serial number fills both serial fields of the body. The terminal id is sent as
        // posID and the public business id as merchantCode.
        const auto request = CheckThirdPartyUserOnboardingStatusRequest::forMerchant("SER-1", "Sunmi", merchant);
        EXPECT_EQ(request.phone, QString::fromUtf8(c.sent)) << c.phone;
        // The expected body has an empty phone written into it, so it fits only the last case; the
        // others check the phone alone.
        if (QString::fromUtf8(c.phone).isEmpty()) {
            EXPECT_EQ(request.toJson().dump(),
                      R"({"serialNumber":"SER-1","deviceSerialNumber":"SER-1","phone":"","apkName":"tavoro",)"
                      R"("posID":"T-100","merchantCode":"BP-7","partnerCode":"DURO","manufacturer":"Sunmi",)"
                      R"("userName":"duro.owner"})");
        }
    }
}

TEST(SignInModels, SiblingMerchantDataIsReadStrictlyWhereItMustBe) {
    // The response code comes as the text "0" and is read as a number.
    const GetTavoroMerchantData full = GetTavoroMerchantData::fromJson(Json::parse(R"({"responseCode": "0", "message": "ok",
        "merchantData": {"userName": "duro.owner", "phoneNumber": "+2348031234567", "terminalId": "T-100",
                         "businessPublicId": "BP-7", "accounts": [{"accountNumber": "0123456789", "availableBalance": 5}],
                         "ptmEncryptionKeys": {"pinKey": "pk", "secretKey": "sk"}, "roles": ["OWNER"],
                         "configuredForDailyAutoWithdrawal": false},
        "featureStatuses": {"payouts": true}, "userIdentityData": {"firstName": "A"}})"));
    EXPECT_EQ(full.responseCode, 0);
    // The pointers or optionals below are dereferenced, so the test must end here if the merchant
    // data is absent.
    ASSERT_TRUE(full.merchantData);
    EXPECT_EQ(full.merchantData->terminalId, "T-100");
    ASSERT_TRUE(full.merchantData->accounts);
    EXPECT_EQ(full.merchantData->accounts->at(0).accountNumber, "0123456789");

    // A refusal has to stay readable: null parts count as absent, and the code -1 and its message
    // are still there for the caller.
    const GetTavoroMerchantData none = GetTavoroMerchantData::fromJson(Json::parse(R"({"responseCode": -1, "message": "denied",
        "merchantData": null, "featureStatuses": null})"));
    EXPECT_EQ(none.responseCode, -1);
    EXPECT_FALSE(none.merchantData);

    // A part that is present with the wrong type throws, at the top level and inside the merchant
    // data alike. The text "yes" is not taken as a boolean.
    for (const char* text : {R"({"featureStatuses": {"x": "yes"}})", R"({"featureStatuses": [true]})",
                             R"({"merchantData": "x"})", R"({"userIdentityData": 3})",
                             R"({"merchantData": {"accounts": {}}})", R"({"merchantData": {"ptmEncryptionKeys": "k"}})",
                             R"({"merchantData": {"configuredForDailyAutoWithdrawal": "yes"}})"}) {
        EXPECT_THROW(GetTavoroMerchantData::fromJson(Json::parse(text)), JsonReadError) << text;
    }
}

TEST(SignInModels, ShortReplies) {
    const RegisterDeviceForAuthResponse device = RegisterDeviceForAuthResponse::fromJson(Json::parse(R"({"responseCode": -1, "message": "busy"})"));
    EXPECT_EQ(device.responseCode, -1);
    EXPECT_EQ(device.message, "busy");
    const auto sent = SendOtpForForgotPasswordResponse::fromJson(Json::parse(R"({"status": true, "message": "sent", "email": "o@shop", "user": 41})"));
    EXPECT_EQ(sent.message, "sent");
    EXPECT_EQ(sent.email, "o@shop");
    // The reply may carry nothing but the user, and the text "41" gives the number 41.
    EXPECT_EQ(VerifyOtpForForgotPasswordResponse::fromJson(Json::parse(R"({"user": "41"})")).user, 41);
    EXPECT_EQ(DemoRequestResponse::fromJson(Json::parse(R"({"message": "thanks"})")).message, "thanks");
    (void)UpdateLoginPasswordResponse::fromJson(Json::object());
}

TEST(SignInModels, TheCreditNotePasswordStaysInItsHolder) {
    // Not const, because a successful verify below changes the holder.
    OTPResponse otp = OTPResponse::fromJson(Json::parse(R"({"status": true, "message": "sent", "OTP": "4821", "mobile": "98450"})"));
    EXPECT_EQ(otp.message, "sent");
    EXPECT_TRUE(otp.OTP.isPresent());
    // The password is still held at this point, yet it is written as null, so it does not leave
    // through the JSON.
    EXPECT_EQ(otp.toJson().dump(), R"({"OTP":null,"message":"sent"})");
    // A wrong attempt must not use up the password, or the correct one in the next line would
    // fail.
    EXPECT_FALSE(otp.OTP.verify("1111"));
    EXPECT_TRUE(otp.OTP.verify("4821"));
    EXPECT_FALSE(otp.OTP.isPresent());  // used up by the match
}

TEST(SignInModels, TheOnboardingCheckReplyReadsTheLoginsStoresAndChecksItsLists) {
    // The onboarding reply shares most keys with the login reply, so it is built from it by
    // exchanging the list of allowed stores and adding two keys.
    Json reply = loginReply();
    reply.erase("allowedStores");
    // The second element is an empty object: a store id may be missing from this list, but as text
    // it is rejected further down.
    reply["allowedCheckLoginStores"] = Json::array({{{"storeID", 7}}, Json::object()});
    reply["isNewUser"] = 1;
    reply["gcmUserID"] = "5";
    const CheckLoginStatusResponse read = CheckLoginStatusResponse::fromJson(reply);
    EXPECT_TRUE(read.status);
    EXPECT_EQ(read.userID, 41);
    EXPECT_EQ(read.chainID, 9);
    // The industry stays the plain text of the reply here; it is not turned into the enum the
    // session uses.
    EXPECT_EQ(read.industry, "FOOD");
    EXPECT_EQ(read.isNewUser, 1);
    EXPECT_EQ(read.gcmUserID, 5);
    ASSERT_EQ(read.storeList.size(), 2u);
    // In storeList the id "8" is converted from text, unlike the ids of the allowed stores, which
    // must be numbers.
    EXPECT_EQ(read.storeList[1].storeID, 8);
    EXPECT_EQ(read.storeList[0].address, "12 MG Road");

    // Stores and client information may be left out; the allowed stores may not.
    Json bare = reply;
    bare.erase("storeList");
    bare.erase("clientInfo");
    EXPECT_TRUE(CheckLoginStatusResponse::fromJson(bare).storeList.empty());
    // A null value in this table means that the key is erased, which covers the missing list of
    // allowed stores. The other rows put a wrong shape under the key.
    const struct {
        const char* key;
        Json value;
    } broken[] = {
        {"allowedCheckLoginStores", Json()},
        {"allowedCheckLoginStores", Json::array({1})},
        {"allowedCheckLoginStores", Json::array({{{"storeID", "7"}}})},
        {"storeList", Json::object()},
        {"storeList", Json::array({"7"})},
        {"clientInfo", Json("c-1")},
    };
    for (const auto& c : broken) {
        // Each case starts from a fresh copy, so exactly one key is wrong when the error is
        // expected.
        Json wrong = reply;
        if (c.value.is_null()) {
            wrong.erase(c.key);
        } else {
            wrong[c.key] = c.value;
        }
        EXPECT_THROW(CheckLoginStatusResponse::fromJson(wrong), JsonReadError) << c.key << " " << c.value.dump();
    }
}
