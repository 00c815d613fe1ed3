/*
 * Defines the fixed choices of the discount models and gives each enum its texts through
 * ZT_ENUM_NAMES. An enum and its list of texts must change together.
 */
#pragma once

#include "zt_core/utils/enum_names.h"

namespace zt_core {

// The declared order is also the run order, because kindRank casts the enumerator to int; a kind
// inserted before `order` would move its rank from 2 to 3.
enum class DiscountKind { product, promotional, order };
enum class DiscountValueType { percentage, amount, rePrice, free };
enum class EntityType { product, category, brand, subCategory, incomeHead, manufacturer, productGroup, service, serviceGroup };
enum class DiscountRepeatType { set, continuous };
enum class DiscountApplyMode { automatic, manual };
enum class AdjustmentType { absolute, percentage };
enum class AdjustmentScope { product, order };
enum class OrderDiscountPolicy { maxFirst };
enum class ProductSetAllocationPolicy { fullSetPriority };
// Not interchangeable with DiscountValueType: this one has buyXGetY where that one has free, and
// its text is "reprice", not "rePrice".
enum class DiscountType { percentage, absolute, reprice, buyXGetY };
enum class DiscountLevel { product, order, promotional };

// The macro gets only the type and the texts, so a text belongs to its enumerator by position;
// keep both in the same order.
ZT_ENUM_NAMES(DiscountKind, "product", "promotional", "order")
ZT_ENUM_NAMES(DiscountValueType, "percentage", "amount", "rePrice", "free")
ZT_ENUM_NAMES(EntityType, "product", "category", "brand", "subCategory", "incomeHead", "manufacturer",
              "productGroup", "service", "serviceGroup")
ZT_ENUM_NAMES(DiscountRepeatType, "set", "continuous")
// `auto` is a keyword, so the value is spelled `automatic` in code; its text stays "auto".
ZT_ENUM_NAMES(DiscountApplyMode, "auto", "manual")
ZT_ENUM_NAMES(AdjustmentType, "absolute", "percentage")
ZT_ENUM_NAMES(AdjustmentScope, "product", "order")
ZT_ENUM_NAMES(OrderDiscountPolicy, "maxFirst")
ZT_ENUM_NAMES(ProductSetAllocationPolicy, "fullSetPriority")
ZT_ENUM_NAMES(DiscountType, "percentage", "absolute", "reprice", "buyXGetY")
ZT_ENUM_NAMES(DiscountLevel, "product", "order", "promotional")

// Order in which the engine runs the kinds: product 0, promotional 1, order 2.
inline int kindRank(DiscountKind kind) { return static_cast<int>(kind); }

}  // namespace zt_core
