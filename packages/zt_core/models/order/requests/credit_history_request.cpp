/*
 * Builds the request body from the store and the customer's mobile number.
 */
#include "zt_core/models/order/requests/credit_history_request.h"

namespace zt_core {

Json CreditHistoryRequest::toJson() const {
    Json j = Json::object();
    j["storeID"] = storeID;
    j["mobile"] = mobile;
    // Fixed for both uses, so a request for invoices carries it too.
    j["transactionType"] = "SALES_ORDER";
    return j;
}

}  // namespace zt_core
