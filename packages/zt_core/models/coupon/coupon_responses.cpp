#include "zt_core/models/coupon/coupon_responses.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

ValidateCouponResponse ValidateCouponResponse::fromJson(const Json& map) {
    ValidateCouponResponse r;
    r.status = MapParse::parseBool(map, "status");
    r.couponID = MapParse::parseInt(map, "couponID");
    r.discountID = MapParse::parseInt(map, "discountID");
    r.discount = MapParse::recordOrEmpty(map, "discount", &DiscountDTO::fromJson);
    return r;
}

ValidateVoucherResponse ValidateVoucherResponse::fromJson(const Json& map) {
    ValidateVoucherResponse r;
    r.amount = MapParse::parseDouble(map, "amount");
    r.status = MapParse::parseBool(map, "status");
    return r;
}

UnblockVoucherResponse UnblockVoucherResponse::fromJson(const Json& map) {
    UnblockVoucherResponse r;
    r.message = MapParse::parseString(map, "message");
    r.status = MapParse::parseBool(map, "status");
    return r;
}

Json UnblockVoucherResponse::toJson() const {
    Json j = Json::object();
    j["message"] = message;
    j["status"] = status;
    return j;
}

SendCreditNoteOtpResponse SendCreditNoteOtpResponse::fromJson(const Json& map) {
    SendCreditNoteOtpResponse r;
    r.OTP = OneTimePassword::fromNumber(MapParse::parseInt(map, "OTP"));
    r.message = MapParse::parseString(map, "message");
    return r;
}

Json SendCreditNoteOtpResponse::toJson() const {
    Json j = Json::object();
    j["OTP"] = nullptr;
    j["message"] = message;
    return j;
}

SendOtpLoyaltyVerificationResponse SendOtpLoyaltyVerificationResponse::fromJson(const Json& map) {
    SendOtpLoyaltyVerificationResponse r;
    const Json* otp = MapParse::lookup(map, "OTP");
    if (!otp || !otp->is_number_integer() || otp->is_number_unsigned()) {
        throw JsonReadError("Expected an integer under key : OTP");
    }
    r.OTP = OneTimePassword::fromNumber(otp->get<std::int64_t>());
    r.message = MapParse::optionalString(map, "message");
    return r;
}

OrderCouponDto OrderCouponDto::fromJson(const Json& map) {
    OrderCouponDto c;
    c.couponCode = MapParse::parseString(map, "couponCode");
    c.discountValue = MapParse::parseDouble(map, "discountValue");
    c.discountType = MapParse::parseString(map, "discountType");
    return c;
}

Json OrderCouponDto::toJson() const {
    Json j = Json::object();
    j["couponCode"] = couponCode;
    j["discountValue"] = discountValue;
    j["discountType"] = discountType;
    return j;
}

}  // namespace zt_core
