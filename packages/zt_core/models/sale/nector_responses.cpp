/*
 * Reads the Nector answers, whose content sits under "data" and "item". Each top-level reader
 * checks the message first, then tolerates a missing item or parts of it by leaving defaults,
 * empty lists or 0.
 */
#include "zt_core/models/sale/nector_responses.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(NectorPromotion, ZT_NECTOR_PROMOTION_FIELDS)
ZT_DEFINE_TO_JSON(NectorPromotion, ZT_NECTOR_PROMOTION_FIELDS)
ZT_DEFINE_FROM_JSON(NectorOffer, ZT_NECTOR_OFFER_FIELDS)
ZT_DEFINE_TO_JSON(NectorOffer, ZT_NECTOR_OFFER_FIELDS)

namespace {

// The message is not used, but one of another type makes the answer unreadable.
void nectorCheckMessage(const Json& json) { (void)MapParse::optionalString(json, "message"); }

// "data"."item" when both are objects.
const Json* nectorItem(const Json& json) {
    const Json* data = MapParse::lookup(json, "data");
    if (!data || !data->is_object()) return nullptr;
    const Json* item = MapParse::lookup(*data, "item");
    return item && item->is_object() ? item : nullptr;
}

template <typename X>
std::vector<X> nectorObjects(const Json& item, std::string_view key) {
    std::vector<X> out;
    const Json* list = MapParse::lookup(item, key);
    // A missing list gives an empty one, and elements that are not objects are skipped: an object,
    // 5 and another object give two records, so positions may differ from the JSON.
    if (!list || !list->is_array()) return out;
    for (const Json& element : *list) {
        if (element.is_object()) out.push_back(X::fromJson(element));
    }
    return out;
}

double nectorBalance(const Json& item, std::string_view wallet, std::string_view key) {
    const Json* object = MapParse::lookup(item, wallet);
    if (!object || !object->is_object()) return 0;
    return lenientReal(MapParse::lookup(*object, key));
}

}  // namespace

NectorRedemptionResponse NectorRedemptionResponse::fromJson(const Json& json) {
    nectorCheckMessage(json);
    NectorRedemptionResponse out;
    const Json* item = nectorItem(json);
    // hasItem is set only past this point, which tells an answer without an item from one whose
    // lists are empty.
    if (!item) return out;
    out.hasItem = true;
    out.promotions = nectorObjects<NectorPromotion>(*item, "promotions");
    out.offers = nectorObjects<NectorOffer>(*item, "offers");
    out.pointsBalance = MapParse::optionalText(*item, "points_balance");
    return out;
}

NectorCustomerItem NectorCustomerItem::fromJson(const Json& json) {
    NectorCustomerItem out;
    out.name = MapParse::optionalString(json, "name");
    // The key "wallet" holds the coins, not the wallet balance: available_credit 50 under
    // "creditwallet" and available 120 under "wallet" give walletBalance 50 and coinBalance 120.
    out.walletBalance = nectorBalance(json, "creditwallet", "available_credit");
    out.coinBalance = nectorBalance(json, "wallet", "available");
    return out;
}

NectorSearchCustomerResponse NectorSearchCustomerResponse::fromJson(const Json& json) {
    nectorCheckMessage(json);
    NectorSearchCustomerResponse out;
    if (const Json* item = nectorItem(json)) out.item = NectorCustomerItem::fromJson(*item);
    return out;
}

NectorOtpResponse NectorOtpResponse::fromJson(const Json& json) {
    // Nothing of the answer is kept; the call is there only for its check.
    nectorCheckMessage(json);
    return {};
}

}  // namespace zt_core
