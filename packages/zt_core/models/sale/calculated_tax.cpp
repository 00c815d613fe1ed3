#include "zt_core/models/sale/calculated_tax.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

CalculatedTax CalculatedTax::fromJson(const Json& map) {
    CalculatedTax t;
    t.taxID = MapParse::parseInt(map, "taxID");
    t.accountID = MapParse::parseInt(map, "accountID");
    t.accountName = MapParse::parseString(map, "accountName");
    t.taxValue = MapParse::parseDouble(map, "taxValue");
    t.taxPercentage = MapParse::parseDouble(map, "taxPercentage");
    t.nameOnBill = MapParse::parseString(map, "nameOnBill");
    t.taxName = MapParse::parseString(map, "taxName");
    t.isIGST = MapParse::parseBool(map, "isIGST");
    return t;
}

Json CalculatedTax::toJson() const {
    Json j = Json::object();
    j["taxID"] = taxID;
    j["accountID"] = accountID;
    j["accountName"] = accountName;
    j["taxValue"] = taxValue;
    j["taxPercentage"] = taxPercentage;
    j["nameOnBill"] = nameOnBill;
    j["taxName"] = taxName;
    j["isIGST"] = isIGST;
    return j;
}

CalculatedTax CalculatedTax::operator+(const CalculatedTax& other) const {
    if (taxID != other.taxID) return *this;
    CalculatedTax sum = *this;
    sum.taxValue = taxValue + other.taxValue;
    sum.taxableAmount = taxableAmount.value_or(0) + other.taxableAmount.value_or(0);
    return sum;
}

CalculatedTax CalculatedTax::copyWith(double newTaxValue) const {
    CalculatedTax copy = *this;
    copy.taxValue = newTaxValue;
    return copy;
}

}  // namespace zt_core
