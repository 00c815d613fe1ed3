#include "zt_core/models/session/sign_in_responses.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(Store, ZT_SIGN_IN_STORE_FIELDS)
ZT_DEFINE_FROM_JSON(LoginResponse, ZT_LOGIN_RESPONSE_FIELDS)
ZT_DEFINE_FROM_JSON(AuthClientResponse, ZT_AUTH_CLIENT_RESPONSE_FIELDS)
ZT_DEFINE_FROM_JSON(AccessTokenInfo, ZT_ACCESS_TOKEN_INFO_FIELDS)
ZT_DEFINE_FROM_JSON(AllowedCheckLoginStore, ZT_ALLOWED_CHECK_LOGIN_STORE_FIELDS)
ZT_DEFINE_FROM_JSON(CheckLoginStatusResponse, ZT_CHECK_LOGIN_STATUS_RESPONSE_FIELDS)

GetTavoroMerchantData GetTavoroMerchantData::fromJson(const Json& json) {
    GetTavoroMerchantData record;
    ZT_GET_TAVORO_MERCHANT_DATA_FIELDS(ZT_FIELD_READ)
    if (const auto features = MapParse::optionalObject(json, "featureStatuses")) {
        for (const auto& [name, value] : features->items()) {
            if (!value.is_boolean()) throw JsonReadError("Expected a flag under key : featureStatuses." + name);
        }
    }
    return record;
}

ZT_DEFINE_FROM_JSON(RegisterDeviceForAuthResponse, ZT_RESPONSE_CODE_AND_MESSAGE_FIELDS)
ZT_DEFINE_FROM_JSON(SendOtpForForgotPasswordResponse, ZT_SEND_OTP_FOR_FORGOT_PASSWORD_RESPONSE_FIELDS)
ZT_DEFINE_FROM_JSON(VerifyOtpForForgotPasswordResponse, ZT_VERIFY_OTP_FOR_FORGOT_PASSWORD_RESPONSE_FIELDS)
ZT_DEFINE_FROM_JSON(DemoRequestResponse, ZT_DEMO_REQUEST_RESPONSE_FIELDS)

}  // namespace zt_core
