/*
 * Turns the answers of the coupon, voucher and password calls into records. The plain ones expand
 * from field lists; the two password answers are read by hand, because their number goes straight
 * into a OneTimePassword instead of a numeric member.
 */
#include "zt_core/models/coupon/coupon_responses.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(ValidateCouponResponse, ZT_VALIDATE_COUPON_RESPONSE_FIELDS)

ZT_DEFINE_FROM_JSON(ValidateVoucherResponse, ZT_VALIDATE_VOUCHER_RESPONSE_FIELDS)

ZT_DEFINE_FROM_JSON(UnblockVoucherResponse, ZT_UNBLOCK_VOUCHER_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(UnblockVoucherResponse, ZT_UNBLOCK_VOUCHER_RESPONSE_FIELDS)

SendCreditNoteOtpResponse SendCreditNoteOtpResponse::fromJson(const Json& map) {
    SendCreditNoteOtpResponse r;
    r.OTP = OneTimePassword::fromNumber(MapParse::parseInt(map, "OTP"));
    r.message = MapParse::parseString(map, "message");
    return r;
}

Json SendCreditNoteOtpResponse::toJson() const {
    Json j = Json::object();
    // The key stays in the object with a null value, so the shape of the answer is kept without
    // the password.
    j["OTP"] = nullptr;
    j["message"] = message;
    return j;
}

SendOtpLoyaltyVerificationResponse SendOtpLoyaltyVerificationResponse::fromJson(const Json& map) {
    SendOtpLoyaltyVerificationResponse r;
    // The parser keeps every whole number from 0 up as unsigned, so a
    // password sent as a plain number arrives as one; only its range matters.
    const Json* otp = MapParse::lookup(map, "OTP");
    // The pointer test must come first, as the later ones dereference it. The range test guards
    // the signed read below: 9223372036854775807 passes, 9223372036854775808 throws.
    if (!otp || !otp->is_number_integer() ||
        (otp->is_number_unsigned() && otp->get<std::uint64_t>() > std::uint64_t(INT64_MAX))) {
        throw JsonReadError("Expected an integer under key : OTP");
    }
    r.OTP = OneTimePassword::fromNumber(otp->get<std::int64_t>());
    r.message = MapParse::optionalString(map, "message");
    return r;
}

ZT_DEFINE_FROM_JSON(OrderCouponDto, ZT_ORDER_COUPON_DTO_FIELDS)
ZT_DEFINE_TO_JSON(OrderCouponDto, ZT_ORDER_COUPON_DTO_FIELDS)

}  // namespace zt_core
