#include "zt_core/models/tavoro/tavoro_payment_requests.h"

#include "zt_core/utils/number_text.h"

namespace zt_core {

Json TavoroBankTransferInitiateRequest::toJson() const {
    Json out = Json::object();
    out["amount"] = doubleToQString(amount);
    out["terminalId"] = terminalId;
    out["storeId"] = storeId;
    return out;
}

Json TavoroBankXferCheckPaymentRequest::toJson() const {
    Json out = Json::object();
    out["paymentRequestId"] = paymentRequestId;
    out["amount"] = amount;
    return out;
}

Json InitiateBankUssdPaymentsRequest::toJson() const {
    Json out = Json::object();
    out["amount"] = doubleToQString(amount);
    out["terminalId"] = terminalId;
    out["bankPublicId"] = bankPublicId;
    for (const char* key : {"customerPhoneNumber", "latitude", "longitude", "accuracy", "appBuildVersion"}) {
        out[key] = nullptr;
    }
    return out;
}

Json InitiatePayWithDuroRequest::toJson() const {
    Json out = Json::object();
    out["amount"] = doubleToQString(amount);
    out["accountIdentifier"] = accountIdentifier;
    out["storeId"] = storeId;
    return out;
}

Json TavoroCancelPaymentRequest::toJson() const {
    Json out = Json::object();
    out["externalReferenceNumber"] = externalReferenceNumber;
    return out;
}

Json GetUssdPaymentsBanksRequest::toJson() const {
    Json out = Json::object();
    out["businessName"] = businessName;
    for (const char* key : {"latitude", "longitude", "accuracy", "appBuildVersion"}) out[key] = nullptr;
    return out;
}

}  // namespace zt_core
