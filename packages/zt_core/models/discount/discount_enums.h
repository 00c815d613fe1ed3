#pragma once

#include <array>
#include <optional>

#include <QString>

namespace zt_core {

enum class DiscountKind { product, promotional, order };
enum class DiscountValueType { percentage, amount, rePrice, free };
enum class EntityType { product, category, brand, subCategory, incomeHead, manufacturer, productGroup, service, serviceGroup };
enum class DiscountRepeatType { set, continuous };
enum class DiscountApplyMode { automatic, manual };
enum class AdjustmentType { absolute, percentage };
enum class AdjustmentScope { product, order };
enum class OrderDiscountPolicy { maxFirst };
enum class ProductSetAllocationPolicy { fullSetPriority };
enum class DiscountType { percentage, absolute, reprice, buyXGetY };
enum class DiscountLevel { product, order, promotional };

// One table per enumeration: its type name and its value names in declaration
// order. Everything that writes or reads an enumeration as text goes through it.
template <typename E>
struct EnumNames;

#define ZT_ENUM_NAMES(E, ...)                                                      \
    template <>                                                                    \
    struct EnumNames<E> {                                                          \
        static constexpr const char* type = #E;                                    \
        static constexpr std::array values{__VA_ARGS__};                           \
    };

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

#undef ZT_ENUM_NAMES

// The bare value name ("rePrice"), as the stored JSON forms write it.
template <typename E>
QString enumValueName(E value) {
    return QString::fromLatin1(EnumNames<E>::values[static_cast<std::size_t>(value)]);
}

// The log form: type name, a dot and the value name ("DiscountKind.product").
template <typename E>
QString enumText(E value) {
    return QString::fromLatin1(EnumNames<E>::type) + QLatin1Char('.') + enumValueName(value);
}

// The value whose name is exactly `name`, none otherwise.
template <typename E>
std::optional<E> enumFromValueName(const QString& name) {
    const auto& values = EnumNames<E>::values;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (name == QLatin1String(values[i])) return static_cast<E>(i);
    }
    return std::nullopt;
}

// Order in which the engine runs the kinds: product 0, promotional 1, order 2.
inline int kindRank(DiscountKind kind) { return static_cast<int>(kind); }

}  // namespace zt_core
