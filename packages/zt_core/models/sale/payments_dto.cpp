#include "zt_core/models/sale/payments_dto.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

PaymentsDTO PaymentsDTO::fromJson(const Json& map) {
    PaymentsDTO p;
    p.accountTypeValueID = MapParse::parseInt(map, "accountTypeValueID");
    p.accountID = MapParse::parseInt(map, "accountID");
    p.accountName = MapParse::parseString(map, "accountName");
    p.paymentTypeValueID = MapParse::parseInt(map, "paymentTypeValueID");
    p.key = MapParse::parseString(map, "key");
    p.isRoundingEnabled = MapParse::parseInt(map, "isRoundingEnabled");
    p.printName = MapParse::parseString(map, "printName");
    p.paymentsUIDisplayText = MapParse::parseString(map, "paymentsUIDisplayText");
    p.isSystemIntegrated = MapParse::parseInt(map, "isSystemIntegrated");
    return p;
}

Json PaymentsDTO::toJson() const {
    Json j = Json::object();
    j["accountTypeValueID"] = accountTypeValueID;
    j["accountID"] = accountID;
    j["accountName"] = accountName;
    j["paymentTypeValueID"] = paymentTypeValueID;
    j["key"] = key;
    j["isRoundingEnabled"] = isRoundingEnabled;
    j["printName"] = printName;
    j["paymentsUIDisplayText"] = paymentsUIDisplayText;
    j["isSystemIntegrated"] = isSystemIntegrated;
    return j;
}

PaymentsResponse PaymentsResponse::fromJson(const Json& map) {
    return PaymentsResponse{MapParse::requiredList(map, "payments", PaymentsDTO::fromJson)};
}

Json PaymentsResponse::toJson() const {
    Json list = Json::array();
    for (const PaymentsDTO& p : payments) list.push_back(p.toJson());
    return Json{{"payments", list}};
}

}  // namespace zt_core
