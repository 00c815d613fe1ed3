#include "zt_core/models/order/answers/order_payment_dto.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

OrderPaymentDto OrderPaymentDto::fromJson(const Json& map) {
    OrderPaymentDto p;
    p.paymentType = MapParse::parseString(map, "paymentType");
    p.amount = MapParse::parseDouble(map, "amount");
    p.lastFourDigits = MapParse::parseString(map, "lastFourDigits");
    p.transactionId = MapParse::parseString(map, "transactionID");
    p.manualEntry = MapParse::parseBool(map, "manualEntry");
    p.cardType = MapParse::parseString(map, "cardType");
    p.referenceID = MapParse::parseString(map, "referenceID");
    p.bankRRN = MapParse::parseString(map, "bankRRN");
    p.loyaltyName = MapParse::parseString(map, "loyaltyName");
    return p;
}

Json OrderPaymentDto::toJson() const {
    Json j = Json::object();
    j["paymentType"] = paymentType;
    j["amount"] = amount;
    j["lastFourDigits"] = lastFourDigits;
    j["transactionId"] = transactionId;
    j["cardType"] = cardType;
    j["manualEntry"] = manualEntry;
    j["referenceID"] = referenceID;
    j["bankRRN"] = bankRRN;
    j["loyaltyName"] = loyaltyName;
    return j;
}

}  // namespace zt_core
