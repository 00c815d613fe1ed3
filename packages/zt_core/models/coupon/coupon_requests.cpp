#include "zt_core/models/coupon/coupon_requests.h"

namespace zt_core {

Json ValidateCouponRequest::toJson() const {
    Json j = Json::object();
    j["storeID"] = storeID;
    j["deviceID"] = deviceID;
    j["couponCode"] = couponCode;
    j["userID"] = userID;
    j["orderID"] = orderID;
    return j;
}

Json ValidateVoucherRequest::toJson() const {
    Json j = Json::object();
    j["storeID"] = storeID;
    j["deviceID"] = deviceID;
    j["voucherCode"] = voucherCode;
    j["userID"] = userID;
    j["orderID"] = orderID;
    j["amount"] = amount;
    j["phone"] = phone;
    return j;
}

Json UnblockVoucherRequest::toJson() const {
    Json j = Json::object();
    j["voucherCode"] = voucherCode;
    return j;
}

Json CreditNoteOtpRequest::toJson() const {
    Json j = Json::object();
    j["mobile"] = mobile;
    j["email"] = email;
    j["storeID"] = storeID;
    j["amount"] = amount;
    return j;
}

}  // namespace zt_core
