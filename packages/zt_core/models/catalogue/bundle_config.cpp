/*
 * Writes a bundle's configuration as nested JSON, each level calling toJson on the one below:
 * bundle, groups, members, then a member's limits and product. It also builds the implicit group
 * of a bundle without groups.
 */
#include "zt_core/models/catalogue/bundle_config.h"

namespace zt_core {

Json BundleProductConfig::toJson() const {
    Json json = Json::object();
    json["bundleId"] = bundleId;
    json["productId"] = productId;
    json["setAsDefault"] = setAsDefault;
    json["bundleGroupId"] = bundleGroupId;
    json["minQty"] = minQty;
    json["maxQty"] = maxQty;
    json["price"] = price;
    return json;
}

Json BundleProduct::toJson() const {
    Json json = Json::object();
    json["config"] = config.toJson();
    json["product"] = product.toJson();
    return json;
}

BundleGroup BundleGroup::none(qint64 bundleId, qint64 productId, std::vector<BundleProduct> products, double qty) {
    BundleGroup group;
    // Bundle::hasGroup tests for this -1, so both must change together. One group with id -1 gives
    // false; an empty group list gives true.
    group.groupId = -1;
    group.groupName = QStringLiteral("Bundle");
    group.productId = productId;
    group.bundleId = bundleId;
    group.qty = qty;
    group.products = std::move(products);
    return group;
}

Json BundleGroup::toJson() const {
    Json json = Json::object();
    json["groupId"] = groupId;
    json["groupName"] = groupName;
    json["productId"] = productId;
    json["bundleId"] = bundleId;
    // Starting from an explicit array makes a group without members write [] instead of null.
    Json members = Json::array();
    for (const BundleProduct& p : products) members.push_back(p.toJson());
    json["products"] = std::move(members);
    json["qty"] = qty;
    return json;
}

Json Bundle::toJson() const {
    Json json = Json::object();
    // Bundle's own productId is not written at this level; each group writes its own.
    json["bundle"] = bundle.toJson();
    Json list = Json::array();
    for (const BundleGroup& g : groups) list.push_back(g.toJson());
    json["groups"] = std::move(list);
    return json;
}

}  // namespace zt_core
