#pragma once

// Field kinds that the back office's answers around orders need beyond those
// of record_fields.h and response_field_kinds.h: a list whose empty form is
// written as null, numbers that must arrive as numbers, a strict whole number.
// They sit in their own namespace (`responses::NumberOrZero` in a record
// table) so that they cannot clash with kinds added elsewhere.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zt_core/json/record_fields.h"
#include "zt_core/models/order/answers/response_field_kinds.h"

namespace zt_core::field::responses {

// An optional list of records whose writer gives null for an empty list too.
template <typename X>
struct ListEmptyAsNull : OptionalList<X> {
    using type = std::optional<std::vector<X>>;
    static void write(Json& out, const char* key, const type& value) {
        if (value && !value->empty()) {
            out[key] = listToJson(*value);
        } else {
            out[key] = nullptr;
        }
    }
};

// A JSON number (whole or real) as a double; absent or null gives 0; a text,
// even a numeric one, or any other value fails.
struct NumberOrZero : AsHeld {
    using type = double;
    static type absent() { return 0; }
    static type read(const Json& j, std::string_view key) {
        return MapParse::optionalNumberAsDouble(j, key).value_or(0.0);
    }
};

// A JSON whole number or nothing: absent or null gives none; a text, a real
// number or any other value fails.
struct WholeNumberOrNull : AsHeld {
    using type = std::optional<qint64>;
    static type absent() { return std::nullopt; }
    static type read(const Json& j, std::string_view key) {
        const Json* v = MapParse::lookup(j, key);
        if (!v) return std::nullopt;
        if (!v->is_number_integer()) throw JsonReadError("Expected a whole number under key : " + std::string(key));
        return v->get<qint64>();
    }
};

}  // namespace zt_core::field::responses
