#include "zt_core/models/sale/cart_bundle_meta.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

CartBundleMeta CartBundleMeta::fromJson(const Json& map) {
    CartBundleMeta m;
    m.groupId = MapParse::optionalNumberAsInt(map, "groupId").value_or(0);
    m.groupName = MapParse::parseString(map, "groupName");
    m.bundleId = MapParse::optionalNumberAsInt(map, "bundleId").value_or(0);
    m.bundleName = MapParse::parseString(map, "bundleName");
    return m;
}

Json CartBundleMeta::toJson() const {
    Json j = Json::object();
    j["groupId"] = groupId;
    j["groupName"] = groupName;
    j["bundleId"] = bundleId;
    j["bundleName"] = bundleName;
    return j;
}

}  // namespace zt_core
