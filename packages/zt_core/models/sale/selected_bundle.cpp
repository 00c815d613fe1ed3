#include "zt_core/models/sale/selected_bundle.h"

#include <functional>

#include "zt_core/json/map_parse.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/utils/deep_hash.h"
#include "zt_core/utils/number_text.h"

namespace zt_core {

namespace {

// Equal reals must hash alike: 0.0 and -0.0 compare equal.
quint64 realHash(double value) { return value == 0 ? 0 : std::hash<double>{}(value); }

quint64 optionalRealHash(const std::optional<double>& value) { return value ? realHash(*value) : 0x5bd1e995ULL; }

}  // namespace

ChildLineSignature ChildLineSignature::from(const CartItem& line) {
    ChildLineSignature s;
    s.productId = line.productId;
    s.batchVariantId = line.batchVariantId;
    s.qty = line.qty;
    s.price = line.price;
    s.actualPrice = line.actualPrice;
    if (line.unit) s.unit = line.unit->displayText;
    s.modifiers = line.modifiers;
    return s;
}

bool ChildLineSignature::operator==(const ChildLineSignature& other) const {
    return productId == other.productId && batchVariantId == other.batchVariantId && qty == other.qty &&
           price == other.price && actualPrice == other.actualPrice && unit == other.unit &&
           modifiers == other.modifiers;
}

std::size_t ChildLineSignature::hashCode() const {
    // An absent value hashes apart from every present one, and an absent
    // modifier list apart from an empty one, as equality tells them apart.
    const quint64 absent = 0x5bd1e995ULL;
    return DeepHash::combineAll({
        DeepHash::hash(productId),
        batchVariantId ? DeepHash::hash(*batchVariantId) : absent,
        realHash(qty),
        realHash(price),
        optionalRealHash(actualPrice),
        unit ? qHash(*unit) : absent,
        modifiers ? DeepHash::hash(*modifiers) : absent,
    });
}

SelectedBundleGroup SelectedBundleGroup::fromJson(const Json& map) {
    SelectedBundleGroup g;
    g.groupName = MapParse::parseString(map, "groupName");
    g.groupId = MapParse::optionalNumberAsInt(map, "groupId").value_or(0);
    g.cartItem = MapParse::objectsInList(map, "cartItem", CartItem::fromJson);
    return g;
}

Json SelectedBundleGroup::toJson() const {
    Json lines = Json::array();
    for (const CartItem& line : cartItem) lines.push_back(line.toJson());
    Json j = Json::object();
    j["groupName"] = groupName;
    j["groupId"] = groupId;
    j["cartItem"] = lines;
    return j;
}

bool SelectedBundleGroup::operator==(const SelectedBundleGroup& other) const {
    if (this == &other) return true;
    if (groupId != other.groupId || cartItem.size() != other.cartItem.size()) return false;
    for (std::size_t i = 0; i < cartItem.size(); ++i) {
        if (!(ChildLineSignature::from(cartItem[i]) == ChildLineSignature::from(other.cartItem[i]))) return false;
    }
    return true;
}

std::size_t SelectedBundleGroup::hashCode() const {
    quint64 h = DeepHash::hash(groupId);
    for (const CartItem& line : cartItem) h = DeepHash::combine(h, ChildLineSignature::from(line).hashCode());
    return h;
}

SelectedBundle SelectedBundle::fromJson(const Json& map) {
    SelectedBundle b;
    b.info = MapParse::recordOrEmpty(map, "info", BundleInfo::fromJson);
    b.groups = MapParse::objectsInList(map, "groups", SelectedBundleGroup::fromJson);
    b.amountDetail = MapParse::recordOrEmpty(map, "amountDetail", AmountDetail::fromJson);
    b.bundleSubId = MapParse::optionalNumberAsDouble(map, "bundleSubId");
    for (auto& [key, detail] : MapParse::recordEntries(map, "eachCartAmount", AmountDetail::fromJson)) {
        b.eachCartAmount[parseIntegerText(key.toStdString()).value_or(0)] = std::move(detail);
    }
    return b;
}

Json SelectedBundle::toJson() const {
    Json groupList = Json::array();
    for (const SelectedBundleGroup& g : groups) groupList.push_back(g.toJson());
    Json amounts = Json::object();
    for (const auto& [key, detail] : eachCartAmount) amounts[std::to_string(key)] = detail.toJson();
    Json j = Json::object();
    j["info"] = info.toJson();
    j["groups"] = groupList;
    j["amountDetail"] = amountDetail.toJson();
    j["bundleSubId"] = bundleSubId;
    j["eachCartAmount"] = amounts;
    return j;
}

std::vector<CartItem> SelectedBundle::cartItems() const {
    std::vector<CartItem> out;
    for (const SelectedBundleGroup& g : groups) out.insert(out.end(), g.cartItem.begin(), g.cartItem.end());
    return out;
}

bool SelectedBundle::operator==(const SelectedBundle& other) const {
    return info.bundleId == other.info.bundleId && groups == other.groups;
}

std::size_t SelectedBundle::hashCode() const {
    quint64 h = DeepHash::hash(info.bundleId);
    for (const SelectedBundleGroup& g : groups) h = DeepHash::combine(h, g.hashCode());
    return h;
}

}  // namespace zt_core
