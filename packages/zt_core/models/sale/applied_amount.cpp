#include "zt_core/models/sale/applied_amount.h"

#include "zt_core/json/map_parse.h"
#include "zt_core/utils/number_text.h"

namespace zt_core {

AppliedAmount AppliedAmount::fromJson(const Json& map) {
    AppliedAmount a;
    a.name = MapParse::parseString(map, "name");
    a.value = MapParse::optionalNumberAsDouble(map, "value").value_or(0.0);
    a.meta = MapParse::optionalObject(map, "meta");
    return a;
}

Json AppliedAmount::toJson() const {
    Json j = Json::object();
    j["name"] = name;
    j["value"] = value;
    j["meta"] = meta ? *meta : Json(nullptr);
    return j;
}

AppliedAmount AppliedAmount::operator+(const AppliedAmount& other) const {
    return AppliedAmount{name, value + other.value, meta ? meta : other.meta};
}

QString AppliedAmount::toString() const {
    return name + QStringLiteral(" : ") + QString::fromStdString(toStringAsFixed(value, 2));
}

double AppliedAmountList::sum(const std::vector<AppliedAmount>& list) {
    double total = 0;
    for (const AppliedAmount& a : list) total += a.value;
    return total;
}

Json AppliedAmountList::metaList(const std::vector<AppliedAmount>& list) {
    Json out = Json::array();
    for (const AppliedAmount& a : list) out.push_back(a.meta ? *a.meta : Json(nullptr));
    return out;
}

}  // namespace zt_core
