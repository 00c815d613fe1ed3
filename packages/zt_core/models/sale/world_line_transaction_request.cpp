#include "zt_core/models/sale/world_line_transaction_request.h"

#include "zt_core/utils/number_text.h"

namespace zt_core {

QString WorldLineTransactionRequest::amountText(double amountDue) { return doubleToQString(amountDue); }

Json WorldLineTransactionRequest::toJson() const {
    Json j = Json::object();
    j["orderID"] = orderID;
    j["storeID"] = storeID;
    j["deviceID"] = deviceID;
    j["amount"] = amount;
    j["paymentType"] = paymentType;
    return j;
}

}  // namespace zt_core
