#include "zt_core/models/sale/tax_data.h"

namespace zt_core {

Json TaxData::toJson() const {
    Json j = Json::object();
    j["id"] = id;
    j["name"] = name;
    j["value"] = value;
    j["isIst"] = isIst;
    j["accountID"] = accountID;
    j["accountName"] = accountName;
    j["nameOnBill"] = nameOnBill;
    return j;
}

}  // namespace zt_core
