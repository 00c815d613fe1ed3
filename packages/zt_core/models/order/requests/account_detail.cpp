#include "zt_core/models/order/requests/account_detail.h"

namespace zt_core {

Json AccountDetail::toJson() const {
    Json j = Json::object();
    j["accountID"] = accountID;
    j["accountName"] = accountName;
    j["accountType"] = accountType;
    j["amount"] = amount;
    j["taxId"] = taxId;
    return j;
}

}  // namespace zt_core
