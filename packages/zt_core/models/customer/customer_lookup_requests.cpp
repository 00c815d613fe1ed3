#include "zt_core/models/customer/customer_lookup_requests.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

Json CustomerSearchRequest::toJson() const {
    Json j = Json::object();
    MapExt::whenNotNull(j, "mobile", mobile);
    return j;
}

Json GstDetailRequest::toJson() const { return Json{{"GSTNNumber", gstnNumber}}; }

QString GstDetailRequest::toString() const {
    // The layout of the text form without the number: text forms end up in logs.
    return QStringLiteral("GSTNNumber(gstnNumber: ***)");
}

Json UpdateCustomerPhoneRequest::toJson() const { return Json{{"oldPhone", oldPhone}, {"phone", phone}}; }

Json SendRedeemOtpRequest::toJson() const {
    return Json{{"mobile", mobile}, {"storeID", storeID}, {"redeemPoints", redeemPoints}};
}

}  // namespace zt_core
