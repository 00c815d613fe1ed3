#include "zt_core/models/coupon/discount_response.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(GiftVoucherDTO, ZT_GIFT_VOUCHER_DTO_FIELDS)
ZT_DEFINE_TO_JSON(GiftVoucherDTO, ZT_GIFT_VOUCHER_DTO_FIELDS)

namespace {

template <typename X>
std::vector<X> required(const Json& map, std::string_view key) {
    return MapParse::parse<std::vector<X>>(map, &X::fromJson, key);
}

}  // namespace

DiscountResponse DiscountResponse::fromJson(const Json& map) {
    DiscountResponse r;
    r.discountMaster = required<DiscountDTO>(map, "discountMaster");
    r.discountProductMap = required<DiscountProductMap>(map, "discountProductMap");
    r.discountSlots = required<DiscountSlot>(map, "discountSlots");
    r.discountSettings = MapParse::optionalList(map, "discountSettings", &DiscountSetting::fromJson);
    r.discountFilterMap = MapParse::optionalList(map, "discountFilterMap", &DiscountFilter::fromJson);
    r.discountChannelMap = MapParse::optionalList(map, "discountChannelMap", &DiscountChannel::fromJson);
    r.discountCustomerGroupMap =
        MapParse::optionalList(map, "discountCustomerGroupMap", &DiscountCustomerGroup::fromJson);
    return r;
}

GiftVoucherResponse GiftVoucherResponse::fromJson(const Json& map) {
    GiftVoucherResponse r;
    r.data = required<GiftVoucherDTO>(map, "data");
    return r;
}

}  // namespace zt_core
