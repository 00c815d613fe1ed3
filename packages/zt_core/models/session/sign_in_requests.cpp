#include "zt_core/models/session/sign_in_requests.h"

#include "zt_core/utils/phone_number_utils.h"

namespace zt_core {

Json LoginRequest::toJson() const {
    Json out = Json::object();
    ZT_LOGIN_REQUEST_FIELDS(ZT_FIELD_WRITE)
    if (reportApp) out["reportApp"] = true;
    return out;
}

Json AuthClientRequest::toJson() const {
    Json out = Json::object();
    ZT_AUTH_CLIENT_REQUEST_FIELDS(ZT_FIELD_WRITE)
    if (reportApp) out["reportApp"] = true;
    return out;
}

Json GenerateTokenRequest::toJson() const {
    Json out = Json::object();
    ZT_GENERATE_TOKEN_REQUEST_FIELDS(ZT_FIELD_WRITE)
    out["grant_type"] = enumValueName(grantType);
    return out;
}

CheckThirdPartyUserOnboardingStatusRequest CheckThirdPartyUserOnboardingStatusRequest::forMerchant(
    const QString& deviceSerialNumber, const QString& manufacturer, const MerchantData& merchant) {
    CheckThirdPartyUserOnboardingStatusRequest request;
    request.serialNumber = deviceSerialNumber;
    request.deviceSerialNumber = deviceSerialNumber;
    request.phone = PhoneNumberUtils::removeCountryCode(merchant.phoneNumber);
    request.apkName = QStringLiteral("tavoro");
    request.posID = merchant.terminalId;
    request.merchantCode = merchant.businessPublicId;
    request.partnerCode = QStringLiteral("DURO");
    request.manufacturer = manufacturer;
    request.userName = merchant.userName;
    return request;
}

ZT_DEFINE_TO_JSON(CheckThirdPartyUserOnboardingStatusRequest, ZT_CHECK_THIRD_PARTY_USER_ONBOARDING_STATUS_REQUEST_FIELDS)
ZT_DEFINE_TO_JSON(RegisterDeviceForAuthAuthRequest, ZT_REGISTER_DEVICE_FOR_AUTH_AUTH_REQUEST_FIELDS)
ZT_DEFINE_TO_JSON(DeviceValidationConfirmRequest, ZT_DEVICE_VALIDATION_CONFIRM_REQUEST_FIELDS)
ZT_DEFINE_TO_JSON(SendOtpForForgotPasswordRequest, ZT_SEND_OTP_FOR_FORGOT_PASSWORD_REQUEST_FIELDS)
ZT_DEFINE_TO_JSON(VerifyOtpForForgotPasswordRequest, ZT_VERIFY_OTP_FOR_FORGOT_PASSWORD_REQUEST_FIELDS)
ZT_DEFINE_TO_JSON(UpdateLoginPasswordRequest, ZT_UPDATE_LOGIN_PASSWORD_REQUEST_FIELDS)

DemoRequest DemoRequest::fromForm(const QString& phone, const QString& name, const QString& email,
                                  const QString& businessName, const QString& businessType, const QString& city,
                                  const QString& message) {
    DemoRequest request;
    request.phone = phone.trimmed();
    request.name = name.trimmed();
    request.email = email.trimmed();
    request.businessName = businessName.trimmed();
    request.businessType = businessType.trimmed();
    request.stores = QStringLiteral("justStarting");
    request.medium = QStringLiteral("email");
    request.city = city.trimmed();
    const QString typed = message.trimmed();
    if (!typed.isEmpty()) request.message = typed;
    request.source = QStringLiteral("Enterprise Sales");
    request.feature = QStringLiteral("Enquiry for Enterprise");
    return request;
}

ZT_DEFINE_TO_JSON(DemoRequest, ZT_DEMO_REQUEST_FIELDS)

}  // namespace zt_core
