#include "zt_core/models/catalogue/modifier_info.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

ModifierInfo ModifierInfo::fromJson(const Json& json) {
    ModifierInfo info;
    info.id = MapParse::optionalNumberAsInt(json, "id").value_or(0);
    info.name = MapParse::parseString(json, "name");
    info.description = MapParse::parseString(json, "description");
    info.isVeg = MapParse::parseTrueOnly(json, "isVeg");
    info.type = MapParse::parseString(json, "type");
    return info;
}

Json ModifierInfo::toJson() const {
    Json j = Json::object();
    j["id"] = id;
    j["name"] = name;
    j["description"] = description;
    j["isVeg"] = isVeg;
    j["type"] = type;
    return j;
}

}  // namespace zt_core
