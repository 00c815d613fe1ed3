#pragma once

// The bodies the sign-in road posts. Each writes every key, in the order
// below, whatever its value, unless its comment says otherwise. Passwords,
// client secrets and one-time codes travel in some of them: none has a text
// form, and every log masks their keys (network/http_masking).

#include <optional>

#include <QString>

#include "zt_core/json/record_fields.h"
#include "zt_core/models/discount/discount_enums.h"
#include "zt_core/models/session/merchant_data.h"

namespace zt_core {

#define ZT_LOGIN_REQUEST_FIELDS(F)        \
    F(Text, username, "username")         \
    F(Text, password, "password")         \
    F(Text, serialNumber, "serialNumber")

// The merchant login ("v1/merchant/loginApp"). "reportApp" is sent (as true)
// only for the reports app; for every other app the key is left out.
struct LoginRequest {
    ZT_LOGIN_REQUEST_FIELDS(ZT_FIELD_DECLARE)
    bool reportApp = false;

    Json toJson() const;
};

#define ZT_AUTH_CLIENT_REQUEST_FIELDS(F)              \
    F(Text, userID, "userID")                         \
    F(Text, storeID, "storeID")                       \
    F(Text, serialNumber, "serialNumber")             \
    F(Text, partnerDeviceRefID, "partnerDeviceRefID")

// The client registration ("v1/oauth/newClient"); "reportApp" as in LoginRequest.
struct AuthClientRequest {
    ZT_AUTH_CLIENT_REQUEST_FIELDS(ZT_FIELD_DECLARE)
    bool reportApp = false;

    Json toJson() const;
};

enum class GrantType { clientCredentials };

// The one grant the terminal asks for, under its wire value.
template <>
struct EnumNames<GrantType> {
    static constexpr const char* type = "GrantType";
    static constexpr std::array values{"client_credentials"};
};

#define ZT_GENERATE_TOKEN_REQUEST_FIELDS(F)               \
    F(Text, client_id, "client_id")                       \
    F(Text, client_secret, "client_secret")               \
    F(Text, serialNumber, "serialNumber")                 \
    F(Text, deviceSerialNumber, "deviceSerialNumber")

// The token request ("oauth/token"), written with "grant_type" last.
struct GenerateTokenRequest {
    ZT_GENERATE_TOKEN_REQUEST_FIELDS(ZT_FIELD_DECLARE)
    GrantType grantType = GrantType::clientCredentials;

    Json toJson() const;
};

#define ZT_CHECK_THIRD_PARTY_USER_ONBOARDING_STATUS_REQUEST_FIELDS(F) \
    F(Text, serialNumber, "serialNumber")                             \
    F(Text, deviceSerialNumber, "deviceSerialNumber")                 \
    F(Text, phone, "phone")                                           \
    F(Text, apkName, "apkName")                                       \
    F(Text, posID, "posID")                                           \
    F(Text, merchantCode, "merchantCode")                             \
    F(Text, partnerCode, "partnerCode")                               \
    F(Text, manufacturer, "manufacturer")                             \
    F(Text, userName, "userName")

// The onboarding check of the sibling product's sign-in ("v1/thirdparty/checkLogin").
struct CheckThirdPartyUserOnboardingStatusRequest {
    ZT_CHECK_THIRD_PARTY_USER_ONBOARDING_STATUS_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    // The check of `merchant` from this device: the phone number without white
    // space and without its country calling code (PhoneNumberUtils), the
    // merchant's terminal id as "posID" and business public id as
    // "merchantCode", the fixed app and partner names.
    static CheckThirdPartyUserOnboardingStatusRequest forMerchant(const QString& deviceSerialNumber,
                                                                  const QString& manufacturer,
                                                                  const MerchantData& merchant);
    Json toJson() const;
};

#define ZT_REGISTER_DEVICE_FOR_AUTH_AUTH_REQUEST_FIELDS(F) \
    F(Text, deviceId, "deviceId")                          \
    F(Text, principal, "principal")                        \
    F(Text, validationType, "validationType")

// The sibling product's device registration ("/merchant-lite-rest/registerDevice").
struct RegisterDeviceForAuthAuthRequest {
    ZT_REGISTER_DEVICE_FOR_AUTH_AUTH_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    // Whether the one-time password comes by text message.
    bool isSms() const { return validationType == QStringLiteral("SMS"); }
    Json toJson() const;
};

#define ZT_DEVICE_VALIDATION_CONFIRM_REQUEST_FIELDS(F) \
    F(Text, principal, "principal")                    \
    F(Text, deviceId, "deviceId")                      \
    F(Text, validationCode, "validationCode")          \
    F(Real, latitude, "latitude")                      \
    F(Real, longitude, "longitude")                    \
    F(Real, accuracy, "accuracy")

// The device confirmation with the typed one-time password
// ("/merchant-lite-rest/validateDevice"); sign-in sends 0 for the position.
struct DeviceValidationConfirmRequest {
    ZT_DEVICE_VALIDATION_CONFIRM_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    Json toJson() const;
};

#define ZT_SEND_OTP_FOR_FORGOT_PASSWORD_REQUEST_FIELDS(F) F(Text, username, "username")

// "v1/merchant/checkEmail".
struct SendOtpForForgotPasswordRequest {
    ZT_SEND_OTP_FOR_FORGOT_PASSWORD_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    Json toJson() const;
};

#define ZT_VERIFY_OTP_FOR_FORGOT_PASSWORD_REQUEST_FIELDS(F) \
    F(Text, username, "username")                           \
    F(Text, otp, "otp")

// "v1/merchant/checkOtp".
struct VerifyOtpForForgotPasswordRequest {
    ZT_VERIFY_OTP_FOR_FORGOT_PASSWORD_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    Json toJson() const;
};

#define ZT_UPDATE_LOGIN_PASSWORD_REQUEST_FIELDS(F) \
    F(Text, email, "email")                        \
    F(Text, user, "user")                          \
    F(Text, newPassword, "newPassword")            \
    F(Text, confirmPassword, "confirmPassword")

// "v1/merchant/forgotPasswordUpdate".
struct UpdateLoginPasswordRequest {
    ZT_UPDATE_LOGIN_PASSWORD_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    Json toJson() const;
};

#define ZT_DEMO_REQUEST_FIELDS(F)                 \
    F(IntOr<91>, countryCode, "countryCode")      \
    F(Text, phone, "phone")                       \
    F(Text, name, "name")                         \
    F(Text, email, "email")                       \
    F(Text, businessName, "businessName")         \
    F(Text, businessType, "businessType")         \
    F(Text, stores, "stores")                     \
    F(Text, interestedIn, "interestedIn")         \
    F(Text, medium, "medium")                     \
    F(Text, city, "city")                         \
    F(TextOrNull, message, "message")             \
    F(Text, source, "source")                     \
    F(Text, feature, "feature")                   \
    F(IntOr<1>, sendToEnterprise, "sendToEnterprise")

// The demo request ("v2/merchant/demoRequest").
struct DemoRequest {
    ZT_DEMO_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    // What the demo-request page sends: the typed texts trimmed, a message
    // only when one was typed, and the page's fixed values.
    static DemoRequest fromForm(const QString& phone, const QString& name, const QString& email,
                                const QString& businessName, const QString& businessType, const QString& city,
                                const QString& message);
    Json toJson() const;
};

}  // namespace zt_core
