#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include <QString>

namespace zt_core {

// One table per enumeration: its type name, its value names in declaration
// order and, where the back office spells the values otherwise ("COMPANY"
// for `company`), its wire keys in the same order. Everything that writes or
// reads an enumeration as text goes through it:
//
//   enum class CustomerType { individual, company };
//   ZT_ENUM_NAMES_AND_KEYS(CustomerType, ("individual", "company"), ("INDIVIDUAL", "COMPANY"))
//
// at namespace zt_core's scope, next to the enumeration; an enumeration of
// another namespace or a class is named qualified, inside `namespace zt_core
// { }`, and its type name is the last part ("Check" for
// DeveloperAccessCode::Check).
template <typename E>
struct EnumNames;

namespace enum_names_detail {

constexpr const char* unqualifiedName(const char* name) {
    const char* last = name;
    for (const char* p = name; *p; ++p) {
        if (*p == ':') last = p + 1;
    }
    return last;
}

}  // namespace enum_names_detail

#define ZT_ENUM_NAMES(E, ...)                            \
    template <>                                          \
    struct EnumNames<E> {                                \
        static constexpr const char* type = enum_names_detail::unqualifiedName(#E);          \
        static constexpr std::array values{__VA_ARGS__}; \
        static constexpr std::array keys = values;       \
    };

#define ZT_ENUM_NAMES_UNWRAP(...) __VA_ARGS__

#define ZT_ENUM_NAMES_AND_KEYS(E, NAMES, KEYS)                                           \
    template <>                                                                          \
    struct EnumNames<E> {                                                                \
        static constexpr const char* type = enum_names_detail::unqualifiedName(#E);                                          \
        static constexpr std::array values{ZT_ENUM_NAMES_UNWRAP NAMES};                  \
        static constexpr std::array keys{ZT_ENUM_NAMES_UNWRAP KEYS};                     \
        static_assert(keys.size() == values.size(), "one wire key for every value name"); \
    };

namespace enum_names_detail {

template <typename E, std::size_t N>
std::optional<E> find(const std::array<const char*, N>& texts, const QString& text) {
    for (std::size_t i = 0; i < N; ++i) {
        if (text == QLatin1String(texts[i])) return static_cast<E>(i);
    }
    return std::nullopt;
}

}  // namespace enum_names_detail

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
    return enum_names_detail::find<E>(EnumNames<E>::values, name);
}

// The back office's key of the value ("COMPANY"); the value name where the
// table gives no keys.
template <typename E>
QString enumKey(E value) {
    return QString::fromLatin1(EnumNames<E>::keys[static_cast<std::size_t>(value)]);
}

// The value whose wire key is exactly `key`, none otherwise.
template <typename E>
std::optional<E> enumFromKey(const QString& key) {
    return enum_names_detail::find<E>(EnumNames<E>::keys, key);
}

}  // namespace zt_core
