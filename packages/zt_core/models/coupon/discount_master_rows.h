#pragma once

// The rows that come with the discount master download beside the discounts
// themselves: product maps, slots, settings, filters, channels and customer
// groups. Nothing on the terminal reads their fields yet, so each keeps the
// object it came as; the discount tables take them from here.

#include "zt_core/json/json.h"

namespace zt_core {

#define ZT_DISCOUNT_MASTER_ROW(Name)                          \
    struct Name {                                             \
        Json fields = Json::object();                         \
        static Name fromJson(const Json& map) { return {map}; } \
        Json toJson() const { return fields; }                \
        bool operator==(const Name&) const = default;         \
    };

ZT_DISCOUNT_MASTER_ROW(DiscountProductMap)
ZT_DISCOUNT_MASTER_ROW(DiscountSlot)
ZT_DISCOUNT_MASTER_ROW(DiscountSetting)
ZT_DISCOUNT_MASTER_ROW(DiscountFilter)
ZT_DISCOUNT_MASTER_ROW(DiscountChannel)
ZT_DISCOUNT_MASTER_ROW(DiscountCustomerGroup)

#undef ZT_DISCOUNT_MASTER_ROW

}  // namespace zt_core
