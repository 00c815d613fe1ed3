/*
 * Writes the request bodies as JSON; three expand from their field lists, while the single-key
 * unblock request is filled in by hand.
 */
#include "zt_core/models/coupon/coupon_requests.h"

namespace zt_core {

ZT_DEFINE_TO_JSON(ValidateCouponRequest, ZT_VALIDATE_COUPON_REQUEST_FIELDS)

ZT_DEFINE_TO_JSON(ValidateVoucherRequest, ZT_VALIDATE_VOUCHER_REQUEST_FIELDS)

Json UnblockVoucherRequest::toJson() const {
    Json j = Json::object();
    j["voucherCode"] = voucherCode;
    return j;
}

ZT_DEFINE_TO_JSON(CreditNoteOtpRequest, ZT_CREDIT_NOTE_OTP_REQUEST_FIELDS)

}  // namespace zt_core
