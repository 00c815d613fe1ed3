/*
 * Reads the discount and gift voucher downloads into typed lists. Row types get their readers from
 * field lists, and the two download readers then apply them to the array under each key. A missing
 * mandatory list fails the whole read, while the four side lists may be absent.
 */
#include "zt_core/models/coupon/discount_response.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(DiscountProductMap, ZT_DISCOUNT_PRODUCT_MAP_FIELDS)
ZT_DEFINE_FROM_JSON(DiscountSlot, ZT_DISCOUNT_SLOT_FIELDS)
ZT_DEFINE_FROM_JSON(DiscountSetting, ZT_DISCOUNT_SETTING_FIELDS)
ZT_DEFINE_TO_JSON(DiscountSetting, ZT_DISCOUNT_SETTING_FIELDS)
ZT_DEFINE_FROM_JSON(DiscountFilter, ZT_DISCOUNT_FILTER_FIELDS)
ZT_DEFINE_TO_JSON(DiscountFilter, ZT_DISCOUNT_FILTER_FIELDS)
ZT_DEFINE_FROM_JSON(DiscountChannel, ZT_DISCOUNT_CHANNEL_FIELDS)
ZT_DEFINE_TO_JSON(DiscountChannel, ZT_DISCOUNT_CHANNEL_FIELDS)
ZT_DEFINE_FROM_JSON(DiscountCustomerGroup, ZT_DISCOUNT_CUSTOMER_GROUP_FIELDS)
ZT_DEFINE_TO_JSON(DiscountCustomerGroup, ZT_DISCOUNT_CUSTOMER_GROUP_FIELDS)

ZT_DEFINE_FROM_JSON(GiftVoucherDTO, ZT_GIFT_VOUCHER_DTO_FIELDS)
ZT_DEFINE_TO_JSON(GiftVoucherDTO, ZT_GIFT_VOUCHER_DTO_FIELDS)

namespace {

// Picks the row reader from the row type, so a call names just the type and the key; X must have a
// static fromJson taking a Json.
template <typename X>
std::vector<X> required(const Json& map, std::string_view key) {
    return MapParse::parse<std::vector<X>>(map, &X::fromJson, key);
}

}  // namespace

// The result is built in a local, so when a list throws, the caller gets no partly filled
// response.
DiscountResponse DiscountResponse::fromJson(const Json& map) {
    DiscountResponse r;
    r.discountMaster = required<DiscountDTO>(map, "discountMaster");
    r.discountProductMap = required<DiscountProductMap>(map, "discountProductMap");
    r.discountSlots = required<DiscountSlot>(map, "discountSlots");
    // From here on the members are optional, which lets a caller tell an absent list from an empty
    // one.
    r.discountSettings = MapParse::optionalList(map, "discountSettings", &DiscountSetting::fromJson);
    r.discountFilterMap = MapParse::optionalList(map, "discountFilterMap", &DiscountFilter::fromJson);
    r.discountChannelMap = MapParse::optionalList(map, "discountChannelMap", &DiscountChannel::fromJson);
    r.discountCustomerGroupMap =
        MapParse::optionalList(map, "discountCustomerGroupMap", &DiscountCustomerGroup::fromJson);
    return r;
}

// The rows sit under "data", and that key is mandatory like the first three lists of the discount
// download.
GiftVoucherResponse GiftVoucherResponse::fromJson(const Json& map) {
    GiftVoucherResponse r;
    r.data = required<GiftVoucherDTO>(map, "data");
    return r;
}

}  // namespace zt_core
