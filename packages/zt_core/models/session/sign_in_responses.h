#pragma once

// The back office's replies on the sign-in road: merchant login, client
// registration, token, the sibling product's merchant data and device
// registration, forgotten password and demo request. Keys the terminal never
// uses are not held; the strict ones among them are still checked, so a reply
// of the wrong shape fails as a whole.

#include "zt_core/json/record_fields.h"
#include "zt_core/models/coupon/coupon_responses.h"
#include "zt_core/models/session/client_info.h"
#include "zt_core/json/record_fields.h"
#include "zt_core/models/session/merchant_data.h"

namespace zt_core {

#define ZT_SIGN_IN_STORE_FIELDS(F)      \
    F(Int, storeID, "storeID")          \
    F(Int, regionID, "regionID")        \
    F(Text, storeName, "storeName")     \
    F(Text, address, "address")

// One store of the login's store list.
struct Store {
    ZT_SIGN_IN_STORE_FIELDS(ZT_FIELD_DECLARE)

    static Store fromJson(const Json& json);

    bool operator==(const Store&) const = default;
};

// "allowedStores" and "clientInfo" must be lists of objects although nothing
// reads them; the tokens of the reply ("accessTokenAgri", "TMCAccessToken",
// "PMCAccessToken") and the client secrets of "clientInfo" are never held.
#define ZT_LOGIN_RESPONSE_FIELDS(F)                                  \
    F(Int, userID, "userID")                                         \
    F(Int, roleID, "roleID")                                         \
    F(Int, isAdmin, "isAdmin")                                       \
    F(Int, chainID, "chainID")                                       \
    F(Checked<field::RequiredList<field::NoFields>>, allowedStores, "allowedStores") \
    F(Text, industry, "industry")                                    \
    F(Text, industrySubType, "industrySubType")                      \
    F(RequiredList<Store>, storeList, "storeList")                   \
    F(Checked<field::RequiredList<field::NoFields>>, clientInfo, "clientInfo")

// The reply of the merchant login ("v1/merchant/loginApp").
struct LoginResponse {
    ZT_LOGIN_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static LoginResponse fromJson(const Json& json);
};

#define ZT_AUTH_CLIENT_RESPONSE_FIELDS(F)   \
    F(Int, deviceID, "deviceID")            \
    F(Text, clientID, "clientID")           \
    F(Text, clientSecret, "clientSecret")   \
    F(Int, storeID, "storeID")

// The reply of the client registration ("v1/oauth/newClient"). It carries the
// client secret: no text form, and logs mask "clientSecret".
struct AuthClientResponse {
    ZT_AUTH_CLIENT_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static AuthClientResponse fromJson(const Json& json);
};

#define ZT_ACCESS_TOKEN_INFO_FIELDS(F) F(Text, access_token, "access_token")

// The reply of the token request ("oauth/token"): the session's bearer token
// and nothing else. Logs mask "access_token".
struct AccessTokenInfo {
    ZT_ACCESS_TOKEN_INFO_FIELDS(ZT_FIELD_DECLARE)

    static AccessTokenInfo fromJson(const Json& json);
};

#define ZT_GET_TAVORO_MERCHANT_DATA_FIELDS(F)                              \
    F(Int, responseCode, "responseCode")                                   \
    F(Text, message, "message")                                            \
    F(OptionalRecord<MerchantData>, merchantData, "merchantData")          \
    F(Checked<field::OptionalObject>, userIdentityData, "userIdentityData")

// The reply of the sibling product's merchant-data request; a responseCode of
// -1 is a failure whose text is the message.
struct GetTavoroMerchantData {
    ZT_GET_TAVORO_MERCHANT_DATA_FIELDS(ZT_FIELD_DECLARE)

    // Also fails when "featureStatuses" is there but not an object of flags.
    static GetTavoroMerchantData fromJson(const Json& json);
};

#define ZT_RESPONSE_CODE_AND_MESSAGE_FIELDS(F) \
    F(Int, responseCode, "responseCode")       \
    F(Text, message, "message")

// The reply of the sibling product's device registration; -1 is a failure.
struct RegisterDeviceForAuthResponse {
    ZT_RESPONSE_CODE_AND_MESSAGE_FIELDS(ZT_FIELD_DECLARE)

    static RegisterDeviceForAuthResponse fromJson(const Json& json);
};

#define ZT_SEND_OTP_FOR_FORGOT_PASSWORD_RESPONSE_FIELDS(F) \
    F(Text, message, "message")                            \
    F(Text, email, "email")

// The reply of "v1/merchant/checkEmail".
struct SendOtpForForgotPasswordResponse {
    ZT_SEND_OTP_FOR_FORGOT_PASSWORD_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static SendOtpForForgotPasswordResponse fromJson(const Json& json);
};

#define ZT_VERIFY_OTP_FOR_FORGOT_PASSWORD_RESPONSE_FIELDS(F) F(Int, user, "user")

// The reply of "v1/merchant/checkOtp".
struct VerifyOtpForForgotPasswordResponse {
    ZT_VERIFY_OTP_FOR_FORGOT_PASSWORD_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static VerifyOtpForForgotPasswordResponse fromJson(const Json& json);
};

// The reply of "v1/merchant/forgotPasswordUpdate": its arrival is the success.
struct UpdateLoginPasswordResponse {
    static UpdateLoginPasswordResponse fromJson(const Json&) { return {}; }
};

#define ZT_DEMO_REQUEST_RESPONSE_FIELDS(F) F(Text, message, "message")

// The reply of "v2/merchant/demoRequest".
struct DemoRequestResponse {
    ZT_DEMO_REQUEST_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static DemoRequestResponse fromJson(const Json& json);
};

#define ZT_ALLOWED_CHECK_LOGIN_STORE_FIELDS(F) F(WholeNumberOrNull, storeID, "storeID")

// One entry of the onboarding check's "allowedCheckLoginStores": only its
// shape is checked, nothing of it is held.
struct AllowedCheckLoginStore {
    ZT_ALLOWED_CHECK_LOGIN_STORE_FIELDS(ZT_FIELD_DECLARE)

    static AllowedCheckLoginStore fromJson(const Json& json);
};

// As the login: "allowedCheckLoginStores" must be a list of objects, and the
// reply's tokens ("accessTokenAgri", "TMCAccessToken", "PMCAccessToken") and
// the client secrets of "clientInfo" are never held. The stores are the
// login's (their "outletAdd..." keys are not kept).
#define ZT_CHECK_LOGIN_STATUS_RESPONSE_FIELDS(F)                                                         \
    F(Flag, status, "status")                                                                            \
    F(Int, userID, "userID")                                                                             \
    F(Int, roleID, "roleID")                                                                             \
    F(Int, isAdmin, "isAdmin")                                                                           \
    F(Int, chainID, "chainID")                                                                           \
    F(Text, country, "country")                                                                          \
    F(Checked<field::RequiredList<AllowedCheckLoginStore>>, allowedCheckLoginStores, "allowedCheckLoginStores") \
    F(Text, industry, "industry")                                                                        \
    F(Text, industrySubType, "industrySubType")                                                          \
    F(ListOrEmpty<Store>, storeList, "storeList")                                                        \
    F(Int, isDeviceRegistered, "isDeviceRegistered")                                                     \
    F(Checked<field::OptionalList<ClientInfo>>, clientInfo, "clientInfo")                                \
    F(Int, gcmUserID, "gcmUserID")                                                                       \
    F(Text, lastSerialNumber, "lastSerialNumber")                                                        \
    F(Text, fingerprint, "fingerprint")                                                                  \
    F(Int, isNewPosID, "isNewPosID")                                                                     \
    F(Int, isNewUser, "isNewUser")

// The reply of the onboarding check ("v1/thirdparty/checkLogin"); isNewUser 1
// means the user has not signed up.
struct CheckLoginStatusResponse {
    ZT_CHECK_LOGIN_STATUS_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static CheckLoginStatusResponse fromJson(const Json& json);
};

// The reply of "/sendCreditNoteOTP": its password lives in the self-wiping
// holder of the credit-note answer, never in a plain text.
using OTPResponse = SendCreditNoteOtpResponse;

}  // namespace zt_core
