#include "zt_core/models/catalogue/modifier_group.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

ModifierGroup ModifierGroup::fromJson(const Json& json) {
    ModifierGroup group;
    group.groupId = MapParse::optionalNumberAsInt(json, "groupId").value_or(0);
    group.groupName = MapParse::parseString(json, "groupName");
    group.minSelectable = MapParse::optionalNumberAsInt(json, "minSelectable").value_or(0);
    group.maxSelectable = MapParse::optionalNumberAsInt(json, "maxSelectable").value_or(0);
    return group;
}

Json ModifierGroup::toJson() const {
    Json j = Json::object();
    j["groupId"] = groupId;
    j["groupName"] = groupName;
    j["minSelectable"] = minSelectable;
    j["maxSelectable"] = maxSelectable;
    return j;
}

}  // namespace zt_core
