/*
 * Stores a chosen bundle as JSON and compares bundles by id and content. Equality and hashing run
 * from the bundle through its groups to the cart lines. cart_item.h is needed here because the
 * group header only declares CartItem.
 */
#include "zt_core/models/sale/selected_bundle.h"

#include <functional>

#include "zt_core/json/map_parse.h"
#include "zt_core/json/record_fields.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/utils/number_text.h"

namespace zt_core {

namespace {

// The result depends on the order of the calls, which suits the equality here, as it compares
// lines and groups by position.
std::size_t combine(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

}  // namespace

ZT_DEFINE_FROM_JSON(SelectedBundleGroup, ZT_SELECTED_BUNDLE_GROUP_FIELDS)
ZT_DEFINE_TO_JSON(SelectedBundleGroup, ZT_SELECTED_BUNDLE_GROUP_FIELDS)

bool SelectedBundleGroup::operator==(const SelectedBundleGroup& other) const {
    if (groupId != other.groupId || groupName != other.groupName || cartItem.size() != other.cartItem.size()) {
        return false;
    }
    for (std::size_t i = 0; i < cartItem.size(); ++i) {
        if (!cartItem[i].isSameLine(&other.cartItem[i])) return false;
    }
    return true;
}

// Leaves out groupName, which equality does compare: groups that differ only in name share a hash
// but stay unequal.
std::size_t SelectedBundleGroup::hashCode() const {
    std::size_t h = std::hash<qint64>{}(groupId);
    for (const CartItem& line : cartItem) h = combine(h, line.hashCode());
    return h;
}

SelectedBundle SelectedBundle::fromJson(const Json& map) {
    SelectedBundle b;
    b.info = MapParse::recordOrEmpty(map, "info", BundleInfo::fromJson);
    b.groups = MapParse::objectsInList(map, "groups", SelectedBundleGroup::fromJson);
    b.amountDetail = MapParse::recordOrEmpty(map, "amountDetail", AmountDetail::fromJson);
    b.bundleSubId = MapParse::optionalNumberAsDouble(map, "bundleSubId");
    for (auto& [key, detail] : MapParse::recordEntries(map, "eachCartAmount", AmountDetail::fromJson)) {
        // JSON keys are texts, so "12" becomes 12 again. A key that is no whole number goes to 0,
        // where a later entry replaces an earlier one.
        b.eachCartAmount[parseIntegerText(key.toStdString()).value_or(0)] = std::move(detail);
    }
    return b;
}

Json SelectedBundle::toJson() const {
    Json amounts = Json::object();
    for (const auto& [key, detail] : eachCartAmount) amounts[std::to_string(key)] = detail.toJson();
    Json j = Json::object();
    j["info"] = info.toJson();
    j["groups"] = field::listToJson(groups);
    j["amountDetail"] = amountDetail.toJson();
    j["bundleSubId"] = bundleSubId;
    j["eachCartAmount"] = amounts;
    return j;
}

// Returns copies; changing them leaves the bundle as it was.
std::vector<CartItem> SelectedBundle::cartItems() const {
    std::vector<CartItem> out;
    for (const SelectedBundleGroup& g : groups) out.insert(out.end(), g.cartItem.begin(), g.cartItem.end());
    return out;
}

// bundleSubId is ignored as well, so bundles that differ only there are equal.
bool SelectedBundle::operator==(const SelectedBundle& other) const {
    return info.bundleId == other.info.bundleId && groups == other.groups;
}

std::size_t SelectedBundle::hashCode() const {
    std::size_t h = std::hash<qint64>{}(info.bundleId);
    for (const SelectedBundleGroup& g : groups) h = combine(h, g.hashCode());
    return h;
}

}  // namespace zt_core
