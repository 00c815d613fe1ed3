/*
 * Turns discounts into JSON text for storage and builds them again from it. serializeList calls
 * toJson for each entry, and parseList hands each object of the array to fromJson. Fields common
 * to the kinds lie at the top level, value and scope are nested objects, and the fields of one
 * kind sit in a block named after it. The small readers at the top hold the tolerant rules, so the
 * keys and enum names written by toJson have to stay in step with those read by fromJson.
 */
#include "zt_core/promotion_engine/discount_json.h"

#include "zt_core/json/json_parse.h"
#include "zt_core/json/map_parse.h"
#include "zt_logging/engine/log_engine.h"

namespace zt_core {

namespace {

const QString kDiscountJsonTag = QStringLiteral("DiscountJson");

// The fallback covers a text that names no value of E, so an unknown name does not make the whole
// discount unreadable.
template <typename E>
E enumOr(const Json& map, std::string_view key, E fallback) {
    return enumFromValueName<E>(MapParse::parseString(map, key)).value_or(fallback);
}

// Only the JSON value true counts: a stored "true" text or 1 is not a flag here.
bool strictFlag(const Json& map, std::string_view key) { return MapParse::parseTrueOnly(map, key); }

// Keeps "nothing stored" apart from a stored number. parseDouble returns a plain double and cannot
// express absence, so the key is looked up first.
std::optional<double> optionalReal(const Json& map, std::string_view key) {
    if (!MapParse::lookup(map, key)) return std::nullopt;
    return MapParse::parseDouble(map, key);
}

// A value that is not an array gives an empty list. Order and duplicates are kept.
QStringList textList(const Json& map, std::string_view key) {
    QStringList out;
    const Json v = MapParse::raw(map, key);
    if (!v.is_array()) return out;
    for (const Json& element : v) {
        // parseString reads by key, so each element is wrapped in a one-key object; list elements
        // are thereby converted by the same rules as ordinary text fields.
        const Json wrapped = Json{{"v", element}};
        out.push_back(MapParse::parseString(wrapped, "v"));
    }
    return out;
}

Json textListJson(const QStringList& list) {
    // Starting from an explicit array makes an empty list come out as an array, the only shape
    // textList reads elements from.
    Json a = Json::array();
    for (const QString& s : list) a.push_back(s);
    return a;
}

DiscountValue readValue(const Json& j) {
    DiscountValue v;
    v.type = enumOr(j, "type", DiscountValueType::amount);
    v.value = MapParse::parseDouble(j, "value");
    v.maxDiscount = optionalReal(j, "maxDiscount");
    v.applyOnMRP = strictFlag(j, "applyOnMRP");
    return v;
}

// minCartValue and maxRepeat stay empty when they are not stored. DiscountResolutionLayer tests
// the cart value only when a minimum is set, so a made-up default here would change which
// discounts are candidates.
DiscountScope readScope(const Json& j) {
    DiscountScope s;
    s.baseEntity = enumOr(j, "baseEntity", EntityType::product);
    s.baseIds = textList(j, "baseIds");
    s.minCartValue = optionalReal(j, "minCartValue");
    s.maxRepeat = MapParse::parseIntOrNull(j, "maxRepeat");
    return s;
}

}  // namespace

Json DiscountJson::toJson(const BaseDiscount& d) {
    Json j = Json::object();
    j["id"] = d.id;
    j["name"] = d.name;
    j["kind"] = enumValueName(d.kind);
    j["applyMode"] = enumValueName(d.applyMode);
    j["priority"] = d.priority;
    j["removeOtherDiscount"] = d.removeOtherDiscount;
    j["accountId"] = d.accountId;
    j["accountName"] = d.accountName;
    j["isVoucherEnabled"] = d.isVoucherEnabled;
    j["couponCode"] = d.couponCode;
    j["loyaltyPointsUsed"] = d.loyaltyPointsUsed;
    j["loyaltyPointsBalance"] = d.loyaltyPointsBalance;
    j["value"] = Json{{"type", enumValueName(d.value.type)},
                      {"value", d.value.value},
                      {"maxDiscount", d.value.maxDiscount},
                      {"applyOnMRP", d.value.applyOnMRP}};
    j["scope"] = Json{{"baseEntity", enumValueName(d.scope.baseEntity)},
                      {"baseIds", textListJson(d.scope.baseIds)},
                      {"minCartValue", d.scope.minCartValue},
                      {"maxRepeat", d.scope.maxRepeat}};
    // The block follows the object's class, while fromJson picks the class from the "kind" text.
    // The two have to agree, or the block is not read back and its targets and quantities are
    // lost.
    if (const auto* p = dynamic_cast<const ProductDiscount*>(&d)) {
        j["product"] = Json{{"repeatType", enumValueName(p->repeatType)},
                            {"allowMultipleCoupons", p->allowMultipleCoupons},
                            {"minCartQty", p->minCartQty}};
    } else if (const auto* p = dynamic_cast<const PromotionalDiscount*>(&d)) {
        j["promotional"] = Json{{"targetEntity", enumValueName(p->targetEntity)},
                                {"targetIds", textListJson(p->targetIds)},
                                {"minBaseQty", p->minBaseQty},
                                {"targetQty", p->targetQty}};
    } else if (const auto* p = dynamic_cast<const OrderDiscount*>(&d)) {
        j["order"] = Json{{"allowMerge", p->allowMerge}};
    }
    return j;
}

DiscountPtr DiscountJson::fromJson(const Json& map) {
    // Read before anything else because it decides which class is created and which block is
    // looked at; a block belonging to another kind is ignored.
    const DiscountKind kind = enumOr(map, "kind", DiscountKind::order);
    // Stays null until a case sets it and is dereferenced right after the switch, so a new kind
    // needs its own case here.
    std::shared_ptr<BaseDiscount> out;
    switch (kind) {
    case DiscountKind::product: {
        auto p = std::make_shared<ProductDiscount>();
        // The identity reader hands the nested object over unchanged, so the field readers can
        // work on it as on the outer map.
        const Json sub = MapParse::recordOrEmpty(map, "product", [](const Json& j) { return j; });
        p->repeatType = enumOr(sub, "repeatType", DiscountRepeatType::continuous);
        p->allowMultipleCoupons = strictFlag(sub, "allowMultipleCoupons");
        p->minCartQty = MapParse::parseDouble(sub, "minCartQty");
        out = p;
        break;
    }
    case DiscountKind::promotional: {
        auto p = std::make_shared<PromotionalDiscount>();
        const Json sub = MapParse::recordOrEmpty(map, "promotional", [](const Json& j) { return j; });
        p->targetEntity = enumOr(sub, "targetEntity", EntityType::product);
        p->targetIds = textList(sub, "targetIds");
        p->minBaseQty = MapParse::parseDouble(sub, "minBaseQty");
        p->targetQty = MapParse::parseDouble(sub, "targetQty");
        out = p;
        break;
    }
    case DiscountKind::order: {
        auto p = std::make_shared<OrderDiscount>();
        const Json sub = MapParse::recordOrEmpty(map, "order", [](const Json& j) { return j; });
        p->allowMerge = strictFlag(sub, "allowMerge");
        out = p;
        break;
    }
    }
    // From here on the fields are common to the kinds and are set through the base pointer,
    // whatever class was made above.
    out->id = MapParse::parseString(map, "id");
    out->name = MapParse::parseString(map, "name");
    out->applyMode = enumOr(map, "applyMode", DiscountApplyMode::manual);
    out->priority = static_cast<int>(MapParse::parseInt(map, "priority", 0));
    out->removeOtherDiscount = strictFlag(map, "removeOtherDiscount");
    out->accountId = MapParse::parseString(map, "accountId");
    out->accountName = MapParse::parseString(map, "accountName");
    out->isVoucherEnabled = strictFlag(map, "isVoucherEnabled");
    // Assigned only when the key is found, so a discount without a coupon keeps the member's
    // default instead of receiving an empty text.
    if (MapParse::lookup(map, "couponCode")) out->couponCode = MapParse::parseString(map, "couponCode");
    out->loyaltyPointsUsed = optionalReal(map, "loyaltyPointsUsed");
    out->loyaltyPointsBalance = optionalReal(map, "loyaltyPointsBalance");
    out->value = MapParse::recordOrEmpty(map, "value", readValue);
    out->scope = MapParse::recordOrEmpty(map, "scope", readScope);
    return out;
}

// Null pointers are left out, so the array can be shorter than the list given. An empty list still
// yields an array, which parseList reads back as no discounts.
QString DiscountJson::serializeList(const std::vector<DiscountPtr>& discounts) {
    Json a = Json::array();
    for (const DiscountPtr& d : discounts) {
        if (d) a.push_back(toJson(*d));
    }
    return QString::fromStdString(a.dump());
}

std::vector<DiscountPtr> DiscountJson::parseList(const QString& text) {
    std::vector<DiscountPtr> out;
    // Blank text is answered before the parser sees it, as having no stored discounts.
    if (text.trimmed().isEmpty()) return out;
    const Json list = parseJsonText(text.toStdString());
    if (!list.is_array()) return out;
    for (const Json& element : list) {
        if (!element.is_object()) continue;
        // The try block sits inside the loop so that a failure ends one entry, not the list. With
        // three elements whose second has the number 5 as its "scope", fromJson throws before
        // push_back, and the result holds the first and third in their order.
        try {
            out.push_back(fromJson(element));
        } catch (const std::exception& e) {
            // One damaged entry must not cost the held sale its other discounts.
            zt_logging::LogEngine::instance().warning(
                QStringLiteral("Skipped a stored discount that cannot be read: ") + QString::fromUtf8(e.what()), kDiscountJsonTag);
        }
    }
    return out;
}

}  // namespace zt_core
