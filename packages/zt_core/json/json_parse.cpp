#include "zt_core/json/json_parse.h"

#include <simdjson.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace zt_core {

namespace {

// Counts brackets outside strings. Exact for JSON; for text that is not JSON
// the count may be off, but the parser then stops at the first fault, before
// anything deeper than what was counted up to there.
bool textNestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// The fast reading of a text: simdjson finds the structure, and the value is
// built from it with every list and object allocated once at its final size.
// The result is exactly what the nlohmann parser gives for the same text;
// where the two could differ (any text simdjson refuses, a negative zero
// whose written form it does not keep) the caller falls back to nlohmann, so
// faults, number kinds and every edge keep nlohmann's one behaviour.
class FastJsonBuilder {
public:
    // False when the text is left to the nlohmann parser.
    bool build(simdjson::dom::element element, Json& out) {
        using Type = simdjson::dom::element_type;
        switch (element.type()) {
            case Type::OBJECT: return buildObject(element.get_object().value_unsafe(), out);
            case Type::ARRAY: {
                const simdjson::dom::array list = element.get_array().value_unsafe();
                out = Json::array();
                auto& items = out.get_ref<Json::array_t&>();
                items.reserve(list.size());
                for (const simdjson::dom::element item : list) {
                    items.emplace_back();
                    if (!build(item, items.back())) return false;
                }
                return true;
            }
            case Type::STRING: {
                const std::string_view text = element.get_string().value_unsafe();
                out = std::string(text);
                return true;
            }
            case Type::INT64: {
                // nlohmann keeps every whole number from 0 up as unsigned.
                const std::int64_t value = element.get_int64().value_unsafe();
                if (value >= 0) out = static_cast<std::uint64_t>(value);
                else out = value;
                return true;
            }
            case Type::UINT64: out = element.get_uint64().value_unsafe(); return true;
            case Type::DOUBLE: {
                const double value = element.get_double().value_unsafe();
                // "-0" is a whole number to nlohmann and "-0.0" a real; only
                // the text tells them apart.
                if (value == 0 && std::signbit(value)) return false;
                out = value;
                return true;
            }
            case Type::BOOL: out = element.get_bool().value_unsafe(); return true;
            case Type::NULL_VALUE: out = nullptr; return true;
        }
        return false;
    }

private:
    // A key written twice keeps its first place and takes the last value, as
    // nlohmann's object does.
    bool buildObject(simdjson::dom::object object, Json& out) {
        out = Json::object();
        auto& members = out.get_ref<Json::object_t&>();
        const std::size_t size = object.size();
        members.reserve(size);
        KeyIndex index(size);
        for (const simdjson::dom::key_value_pair member : object) {
            const std::string_view key = member.key;
            Json* slot = nullptr;
            if (const std::size_t earlier = index.find(members, key); earlier != KeyIndex::kNone) {
                slot = &members.begin()[static_cast<std::ptrdiff_t>(earlier)].second;
            } else {
                index.add(members.size(), key);
                members.emplace_back(std::piecewise_construct, std::forward_as_tuple(key.data(), key.size()),
                                     std::forward_as_tuple());
                slot = &members.back().second;
            }
            if (!build(member.value, *slot)) return false;
        }
        return true;
    }

    // The positions of an object's keys by a hash of the key, for objects too
    // large for a scan per key; small ones are scanned.
    class KeyIndex {
    public:
        static constexpr std::size_t kNone = std::size_t(-1);

        explicit KeyIndex(std::size_t size) : m_hashed(size > kScanned) {
            if (!m_hashed) return;
            std::size_t count = 16;
            while (count < size * 2) count *= 2;
            m_slots.assign(count, kNone);
        }

        std::size_t find(const Json::object_t& members, std::string_view key) const {
            if (!m_hashed) {
                for (std::size_t i = 0; i < members.size(); ++i) {
                    if (members.begin()[static_cast<std::ptrdiff_t>(i)].first == key) return i;
                }
                return kNone;
            }
            const std::size_t mask = m_slots.size() - 1;
            for (std::size_t slot = hash(key) & mask;; slot = (slot + 1) & mask) {
                const std::size_t at = m_slots[slot];
                if (at == kNone) return kNone;
                if (members.begin()[static_cast<std::ptrdiff_t>(at)].first == key) return at;
            }
        }

        void add(std::size_t position, std::string_view key) {
            if (!m_hashed) return;
            const std::size_t mask = m_slots.size() - 1;
            std::size_t slot = hash(key) & mask;
            while (m_slots[slot] != kNone) slot = (slot + 1) & mask;
            m_slots[slot] = position;
        }

    private:
        static constexpr std::size_t kScanned = 8;

        static std::size_t hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

        bool m_hashed;
        std::vector<std::size_t> m_slots;
    };
};

// simdjson refuses a text as deep as its limit, so its limit is one level
// past ours; it keeps the limit when it grows its buffers.
bool prepareParser(simdjson::dom::parser& parser, std::size_t capacity) {
    return parser.allocate(capacity, std::size_t(kMaxJsonDepth) + 1) == simdjson::SUCCESS;
}

// "-0" is a signed whole number to nlohmann and "0" an unsigned one, but both
// reach the builder as the same 0. Such a text (or one merely holding "-0"
// inside a text value) is left to nlohmann.
bool mayHoldNegativeZero(std::string_view text) {
    const char* at = text.data();
    const char* const end = at + text.size();
    while ((at = static_cast<const char*>(std::memchr(at, '-', std::size_t(end - at)))) != nullptr) {
        // As a number, "-0" ends the text or is followed by what may follow a value.
        if (end - at >= 2 && at[1] == '0' &&
            (end - at == 2 || (at[2] != 0 && std::strchr(",]} \t\r\n", at[2]) != nullptr))) {
            return true;
        }
        ++at;
    }
    return false;
}

std::optional<Json> parseFast(std::string_view text) {
    if (mayHoldNegativeZero(text)) return std::nullopt;
    // A parser of its own for each text, sized to it and freed with it: one
    // kept per thread would hold the buffers of the largest page that thread
    // ever read (the pool's threads read megabytes each) for the life of the
    // program.
    simdjson::dom::parser parser;
    if (!prepareParser(parser, text.size())) return std::nullopt;
    simdjson::dom::element root;
    if (parser.parse(text.data(), text.size(), /*realloc_if_needed=*/true).get(root) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    Json out;
    if (!FastJsonBuilder{}.build(root, out)) return std::nullopt;
    return out;
}

}  // namespace

Json parseJsonText(std::string_view text, bool* tooDeep) {
    // A text the fast reading takes is within the depth limit.
    if (std::optional<Json> fast = parseFast(text)) {
        if (tooDeep) *tooDeep = false;
        return std::move(*fast);
    }
    const bool deep = textNestsDeeperThan(text, kMaxJsonDepth);
    if (tooDeep) *tooDeep = deep;
    if (deep) return Json(Json::value_t::discarded);
    return Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
}

// The view keeps simdjson's element and iterators in bytes of its own, so
// that the header needs none of simdjson's.
struct JsonTextAccess {
    using Element = simdjson::dom::element;
    using MemberIterator = simdjson::dom::object::iterator;
    using ElementIterator = simdjson::dom::array::iterator;
    static_assert(sizeof(Element) <= 16 && std::is_trivially_copyable_v<Element>);
    static_assert(sizeof(MemberIterator) <= 16 && std::is_trivially_copyable_v<MemberIterator>);
    static_assert(sizeof(ElementIterator) <= 16 && std::is_trivially_copyable_v<ElementIterator>);

    template <typename T>
    static T load(const unsigned char* bytes) {
        T out;
        std::memcpy(static_cast<void*>(&out), bytes, sizeof(T));
        return out;
    }
    template <typename T>
    static void store(unsigned char* bytes, const T& value) {
        std::memcpy(bytes, static_cast<const void*>(&value), sizeof(T));
    }
    static Element element(const JsonTextValue& value) { return load<Element>(value.element_); }
    static JsonTextValue view(Element element) {
        JsonTextValue out;
        store(out.element_, element);
        return out;
    }
};

JsonTextValue::JsonTextValue() { JsonTextAccess::store(element_, simdjson::dom::element()); }

JsonTextValue::Kind JsonTextValue::kind() const {
    using Type = simdjson::dom::element_type;
    switch (JsonTextAccess::element(*this).type()) {
        case Type::OBJECT: return Kind::object;
        case Type::ARRAY: return Kind::list;
        case Type::STRING: return Kind::string;
        case Type::INT64:
        case Type::UINT64:
        case Type::DOUBLE: return Kind::number;
        case Type::BOOL: return Kind::boolean;
        case Type::NULL_VALUE: return Kind::null;
    }
    return Kind::null;
}

std::string_view JsonTextValue::string() const {
    return JsonTextAccess::element(*this).get_string().value_unsafe();
}

Json JsonTextValue::toJson() const {
    Json out;
    if (!FastJsonBuilder{}.build(JsonTextAccess::element(*this), out)) throw JsonTextFallback{};
    return out;
}

std::size_t JsonTextValue::size() const {
    const simdjson::dom::element element = JsonTextAccess::element(*this);
    if (element.is_object()) return element.get_object().value_unsafe().size();
    if (element.is_array()) return element.get_array().value_unsafe().size();
    return 0;
}

JsonTextValue::Cursor JsonTextValue::firstMember() const {
    const simdjson::dom::object object = JsonTextAccess::element(*this).get_object().value_unsafe();
    Cursor cursor;
    JsonTextAccess::store(cursor.at, object.begin());
    JsonTextAccess::store(cursor.end, object.end());
    return cursor;
}

bool JsonTextValue::nextMember(Cursor& cursor, std::string_view& key, JsonTextValue& value) const {
    auto at = JsonTextAccess::load<JsonTextAccess::MemberIterator>(cursor.at);
    if (at == JsonTextAccess::load<JsonTextAccess::MemberIterator>(cursor.end)) return false;
    key = at.key();
    value = JsonTextAccess::view(at.value());
    ++at;
    JsonTextAccess::store(cursor.at, at);
    return true;
}

JsonTextValue::Cursor JsonTextValue::firstElement() const {
    const simdjson::dom::array list = JsonTextAccess::element(*this).get_array().value_unsafe();
    Cursor cursor;
    JsonTextAccess::store(cursor.at, list.begin());
    JsonTextAccess::store(cursor.end, list.end());
    return cursor;
}

bool JsonTextValue::nextElement(Cursor& cursor, JsonTextValue& value) const {
    auto at = JsonTextAccess::load<JsonTextAccess::ElementIterator>(cursor.at);
    if (at == JsonTextAccess::load<JsonTextAccess::ElementIterator>(cursor.end)) return false;
    value = JsonTextAccess::view(*at);
    ++at;
    JsonTextAccess::store(cursor.at, at);
    return true;
}

bool readJsonTextWith(std::string_view text, void (*read)(void* context, const JsonTextValue& root), void* context) {
    if (mayHoldNegativeZero(text)) return false;
    // As parseFast: a parser sized to this text and freed with it.
    simdjson::dom::parser parser;
    if (!prepareParser(parser, text.size())) return false;
    simdjson::dom::element root;
    if (parser.parse(text.data(), text.size(), /*realloc_if_needed=*/true).get(root) != simdjson::SUCCESS) {
        return false;
    }
    try {
        read(context, JsonTextAccess::view(root));
    } catch (const JsonTextFallback&) {
        return false;
    }
    return true;
}

bool nestsDeeperThan(const Json& value, int limit) {
    std::vector<std::pair<const Json*, int>> pending{{&value, 0}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (!node->is_structured()) continue;
        if (depth + 1 > limit) return true;
        for (const Json& child : *node) pending.emplace_back(&child, depth + 1);
    }
    return false;
}

}  // namespace zt_core
