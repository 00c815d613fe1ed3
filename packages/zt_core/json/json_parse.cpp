#include "zt_core/json/json_parse.h"
#include "zt_core/json/kept_text_parsers.h"

#include "zt_core/json/map_parse.h"
#include "zt_core/json/record_text_read.h"
#include "zt_logging/engine/log_engine.h"

#include <simdjson.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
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

namespace {

Json parsedSayingDepth(std::string_view text, const QString& what, const QString& tag, bool& tooDeep) {
    Json value = parseJsonText(text, &tooDeep);
    if (tooDeep) {
        zt_logging::LogEngine::instance().warning(
            QStringLiteral("%1 nests deeper than %2 levels: refused as malformed").arg(what).arg(kMaxJsonDepth), tag);
    }
    return value;
}

}  // namespace

Json parseJsonTextOrLog(std::string_view text, const QString& what, const QString& tag) {
    bool tooDeep = false;
    return parsedSayingDepth(text, what, tag, tooDeep);
}

Json parseJsonTextOrThrow(std::string_view text, const QString& what, const QString& tag) {
    bool tooDeep = false;
    Json value = parsedSayingDepth(text, what, tag, tooDeep);
    if (!value.is_discarded()) return value;
    throw JsonReadError((tooDeep ? QStringLiteral("%1 nests deeper than %2 levels").arg(what).arg(kMaxJsonDepth)
                                 : QStringLiteral("%1 is not JSON").arg(what))
                            .toStdString());
}

// The reading straight from a text: simdjson's on-demand reader, which keeps
// no tape of the text, only the places of its structure. It goes forward
// only and checks no more than it reads, so every value is read here, none
// skipped: what a reader does not want is still read through and dropped.
namespace ondemand = simdjson::ondemand;

template <typename T>
T taken(simdjson::simdjson_result<T>&& result) {
    T out{};
    if (std::move(result).get(out) != simdjson::SUCCESS) throw JsonTextFallback{};
    return out;
}

// The first '"' or '\\' from `at` on, in a string of the padded text: every
// string there is closed, and the text is followed by simdjson's padding, so
// it is read a word at a time.
namespace {

const char* quoteOrEscape(const char* at) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t ones = 0x0101010101010101ull;
        constexpr std::uint64_t highs = 0x8080808080808080ull;
        for (;; at += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, at, sizeof word);
            const std::uint64_t quote = word ^ (ones * std::uint64_t('"'));
            const std::uint64_t escape = word ^ (ones * std::uint64_t('\\'));
            // The lowest byte flagged is a zero byte of one of the two: the first hit.
            const std::uint64_t hits = (((quote - ones) & ~quote) | ((escape - ones) & ~escape)) & highs;
            if (hits) return at + (std::countr_zero(hits) >> 3);
        }
    } else {
        while (*at != '"' && *at != '\\') ++at;
        return at;
    }
}

}  // namespace

// One read of a text: what held() builds, kept to its end, and where the
// padded copy of the text starts.
struct TextRead {
    std::deque<Json> held;
    const char* start = nullptr;
};

// The view keeps simdjson's values and iterators in bytes of its own, so
// that the header needs none of simdjson's.
struct JsonTextAccess {
    using Value = ondemand::value;
    using MemberIterator = ondemand::object_iterator;
    using ElementIterator = ondemand::array_iterator;
    static_assert(sizeof(Value) <= 32 && std::is_trivially_copyable_v<Value>);
    static_assert(sizeof(MemberIterator) <= 32 && std::is_trivially_copyable_v<MemberIterator>);
    static_assert(sizeof(ElementIterator) <= 32 && std::is_trivially_copyable_v<ElementIterator>);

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

    // A number as parseJsonText holds it: nlohmann keeps every whole number
    // from 0 up as unsigned, and a negative zero real only the text tells
    // apart from "-0", so it is left to the tree.
    static void number(ondemand::value& value, JsonTextValue& out) {
        ondemand::number n = taken(value.get_number());
        switch (n.get_number_type()) {
            case ondemand::number_type::signed_integer: {
                const std::int64_t v = n.get_int64();
                // "-0" is a signed whole number to nlohmann and "0" an
                // unsigned one; simdjson reads both as 0.
                if (v == 0 && value.raw_json_token().front() == '-') throw JsonTextFallback{};
                if (v >= 0) {
                    out.whole_ = static_cast<std::uint64_t>(v);
                } else {
                    out.number_ = JsonTextValue::Number::negative;
                    out.negative_ = v;
                }
                return;
            }
            case ondemand::number_type::unsigned_integer: out.whole_ = n.get_uint64(); return;
            case ondemand::number_type::floating_point_number: {
                const double v = n.get_double();
                if (v == 0 && std::signbit(v)) throw JsonTextFallback{};
                out.number_ = JsonTextValue::Number::real;
                out.real_ = v;
                return;
            }
        }
        throw JsonTextFallback{};
    }

    // A string value's text. Written without escapes (nearly always), it is
    // the bytes between its quotes where it stands in the text, which stage 1
    // has checked are valid UTF-8 without control characters. Only a text
    // with escapes is unescaped into the parser's buffer: the others are not
    // copied, and the pages of that buffer they would fill are never touched.
    static std::string_view stringOf(ondemand::value& value) {
        const char* const start = value.raw_json_token().data() + 1;  // after its opening quote
        const char* const end = quoteOrEscape(start);
        if (*end == '"') {
            taken(value.get_raw_json_string());  // read: the walk goes on after it
            return std::string_view(start, std::size_t(end - start));
        }
        return taken(value.get_string());
    }

    static std::size_t offset(const JsonTextValue& value) {
        if (value.hold_ != JsonTextValue::Hold::live) return std::size_t(-1);
        Value live = load<Value>(value.live_);
        return std::size_t(live.raw_json_token().data() - static_cast<const TextRead*>(value.keep_)->start);
    }

    // Whole numbers and reals of a scalar as the tree's readers take them.
    static bool wholeNumber(const JsonTextValue& value, qint64& out) {
        if (value.hold_ != JsonTextValue::Hold::scalar || value.kind_ != JsonTextValue::Kind::number) return false;
        if (value.number_ == JsonTextValue::Number::negative) {
            out = value.negative_;
            return true;
        }
        if (value.number_ == JsonTextValue::Number::whole &&
            value.whole_ <= std::uint64_t(std::numeric_limits<qint64>::max())) {
            out = static_cast<qint64>(value.whole_);
            return true;
        }
        return false;
    }
    static bool realNumber(const JsonTextValue& value, double& out) {
        if (value.hold_ != JsonTextValue::Hold::scalar || value.kind_ != JsonTextValue::Kind::number) return false;
        switch (value.number_) {
            case JsonTextValue::Number::real: out = std::isfinite(value.real_) ? value.real_ : 0.0; return true;
            case JsonTextValue::Number::negative: out = static_cast<double>(value.negative_); return true;
            case JsonTextValue::Number::whole: out = static_cast<double>(value.whole_); return true;
        }
        return false;
    }

    // The value met at `depth` as the view gives it: scalars read now,
    // objects and lists live. Written over `out`, which the member and
    // element walks reuse from one value to the next.
    // By reference, as every simdjson object here: a copy is stored in pieces
    // and read back whole, which stalls the walk at every value.
    static void meet(ondemand::value& value, int depth, void* keep, JsonTextValue& out) {
        const ondemand::json_type type = taken(value.type());
        switch (type) {
            case ondemand::json_type::string:
                out.kind_ = JsonTextValue::Kind::string;
                out.hold_ = JsonTextValue::Hold::text;
                out.text_ = stringOf(value);
                return;
            case ondemand::json_type::number:
                out.kind_ = JsonTextValue::Kind::number;
                out.hold_ = JsonTextValue::Hold::scalar;
                out.number_ = JsonTextValue::Number::whole;
                number(value, out);
                return;
            case ondemand::json_type::boolean:
                out.kind_ = JsonTextValue::Kind::boolean;
                out.hold_ = JsonTextValue::Hold::scalar;
                out.flag_ = taken(value.get_bool());
                return;
            case ondemand::json_type::null:
                // A first letter n that is not the whole literal is no JSON.
                if (!taken(value.is_null())) throw JsonTextFallback{};
                out.kind_ = JsonTextValue::Kind::null;
                out.hold_ = JsonTextValue::Hold::scalar;
                return;
            case ondemand::json_type::object:
            case ondemand::json_type::array:
                // parseJsonText refuses a text nested deeper than this.
                if (depth > kMaxJsonDepth) throw JsonTextFallback{};
                out.kind_ =
                    type == ondemand::json_type::object ? JsonTextValue::Kind::object : JsonTextValue::Kind::list;
                out.hold_ = JsonTextValue::Hold::live;
                out.used_ = false;
                out.depth_ = depth;
                out.keep_ = keep;
                store(out.live_, value);
                return;
        }
        throw JsonTextFallback{};
    }

    static JsonTextValue met(ondemand::value value, int depth, void* keep) {
        JsonTextValue out;
        meet(value, depth, keep, out);
        return out;
    }

    // A live value read whole: built into `out` when given, else only read
    // through (a value the reader has no use for is checked all the same).
    static void whole(const JsonTextValue& value, Json* out) {
        value.used_ = true;
        if (value.kind_ == JsonTextValue::Kind::object) {
            ondemand::object object = taken(load<Value>(value.live_).get_object());
            std::vector<std::pair<std::string_view, Json>> read;
            for (auto field : object) {
                ondemand::field member = taken(std::move(field));
                const std::string_view key = keyOf(member);
                JsonTextValue child = met(member.value(), value.depth_ + 1, value.keep_);
                Json built;
                if (child.hold_ == JsonTextValue::Hold::live) {
                    whole(child, out ? &built : nullptr);
                } else if (out) {
                    built = child.toJson();
                }
                if (out) read.emplace_back(key, std::move(built));
            }
            if (!out) return;
            // A key written twice keeps its first place and takes the last
            // value, as nlohmann's object does.
            *out = Json::object();
            auto& members = out->get_ref<Json::object_t&>();
            members.reserve(read.size());
            KeyIndex index(read.size());
            for (auto& [key, built] : read) {
                if (const std::size_t earlier = index.find(members, key); earlier != KeyIndex::kNone) {
                    members.begin()[static_cast<std::ptrdiff_t>(earlier)].second = std::move(built);
                } else {
                    index.add(members.size(), key);
                    members.emplace_back(std::string(key), std::move(built));
                }
            }
            return;
        }
        ondemand::array list = taken(load<Value>(value.live_).get_array());
        if (out) *out = Json::array();
        for (auto element : list) {
            JsonTextValue child = met(taken(std::move(element)), value.depth_ + 1, value.keep_);
            if (child.hold_ == JsonTextValue::Hold::live) {
                if (!out) {
                    whole(child, nullptr);
                    continue;
                }
                Json built;
                whole(child, &built);
                out->get_ref<Json::array_t&>().push_back(std::move(built));
            } else if (out) {
                out->get_ref<Json::array_t&>().push_back(child.toJson());
            }
        }
    }

    // A member's key. Written without escapes (nearly always), it is its
    // text as it stands, which stage 1 has checked is closed and valid
    // UTF-8 without control characters; only a key with escapes is
    // unescaped into the parser's buffer.
    static std::string_view keyOf(ondemand::field& member) {
        const char* const start = reinterpret_cast<const char*>(member.key().raw());
        const char* const end = quoteOrEscape(start);
        if (*end == '"') return std::string_view(start, std::size_t(end - start));
        return taken(member.unescaped_key());
    }

    // What a visit left unread of the value it was given, read through.
    static void finish(const JsonTextValue& value) {
        if (value.hold_ == JsonTextValue::Hold::live && !value.used_) whole(value, nullptr);
    }

    static JsonTextValue::Kind kindOf(const Json& json) {
        switch (json.type()) {
            case Json::value_t::object: return JsonTextValue::Kind::object;
            case Json::value_t::array: return JsonTextValue::Kind::list;
            case Json::value_t::string: return JsonTextValue::Kind::string;
            case Json::value_t::boolean: return JsonTextValue::Kind::boolean;
            case Json::value_t::number_integer:
            case Json::value_t::number_unsigned:
            case Json::value_t::number_float: return JsonTextValue::Kind::number;
            default: return JsonTextValue::Kind::null;
        }
    }

    // A member or element of a held value, seen where it stands.
    static JsonTextValue within(const Json& json) {
        JsonTextValue out;
        out.kind_ = kindOf(json);
        out.hold_ = JsonTextValue::Hold::json;
        out.json_ = &json;
        return out;
    }
};

JsonTextValue::JsonTextValue() = default;

std::string_view JsonTextValue::string() const {
    if (hold_ == Hold::text) return text_;
    return json_->get_ref<const std::string&>();
}

Json JsonTextValue::toJson() const {
    switch (hold_) {
        case Hold::text: return Json(std::string(text_));
        case Hold::scalar:
            switch (kind_) {
                case Kind::boolean: return Json(flag_);
                case Kind::number:
                    if (number_ == Number::real) return Json(real_);
                    if (number_ == Number::negative) return Json(negative_);
                    return Json(whole_);
                default: return Json(nullptr);
            }
        case Hold::json: return *json_;
        case Hold::live: break;
    }
    Json out;
    JsonTextAccess::whole(*this, &out);
    return out;
}

JsonTextValue JsonTextValue::held() const {
    if (hold_ != Hold::live) return *this;
    Json& built = static_cast<TextRead*>(keep_)->held.emplace_back();
    JsonTextAccess::whole(*this, &built);
    JsonTextValue out;
    out.kind_ = kind_;
    out.hold_ = Hold::json;
    out.json_ = &built;
    return out;
}

std::size_t JsonTextValue::size() const {
    if (hold_ == Hold::live) throw JsonTextFallback{};
    return hold_ == Hold::json && json_->is_structured() ? json_->size() : 0;
}

JsonTextValue::Cursor JsonTextValue::firstMember() const {
    Cursor cursor;
    if (kind_ != Kind::object) throw JsonTextFallback{};
    if (hold_ != Hold::live) return cursor;
    used_ = true;
    ondemand::object object = taken(JsonTextAccess::load<JsonTextAccess::Value>(live_).get_object());
    JsonTextAccess::store(cursor.at, taken(object.begin()));
    JsonTextAccess::store(cursor.end, taken(object.end()));
    return cursor;
}

bool JsonTextValue::nextMember(Cursor& cursor, std::string_view& key, JsonTextValue& value) const {
    if (hold_ != Hold::live) {
        const auto& members = json_->get_ref<const Json::object_t&>();
        if (cursor.index == members.size()) return false;
        const auto& member = members.begin()[static_cast<std::ptrdiff_t>(cursor.index++)];
        key = member.first;
        value = JsonTextAccess::within(member.second);
        return true;
    }
    auto at = JsonTextAccess::load<JsonTextAccess::MemberIterator>(cursor.at);
    if (cursor.started) {
        JsonTextAccess::finish(value);
        ++at;
    }
    cursor.started = true;
    if (!(at != JsonTextAccess::load<JsonTextAccess::MemberIterator>(cursor.end))) return false;
    auto found = *at;
    if (found.error() != simdjson::SUCCESS) throw JsonTextFallback{};
    ondemand::field&& member = std::move(found).value_unsafe();
    key = JsonTextAccess::keyOf(member);
    JsonTextAccess::meet(member.value(), depth_ + 1, keep_, value);
    JsonTextAccess::store(cursor.at, at);
    return true;
}

JsonTextValue::Cursor JsonTextValue::firstElement() const {
    Cursor cursor;
    if (kind_ != Kind::list) throw JsonTextFallback{};
    if (hold_ != Hold::live) return cursor;
    used_ = true;
    ondemand::array list = taken(JsonTextAccess::load<JsonTextAccess::Value>(live_).get_array());
    JsonTextAccess::store(cursor.at, taken(list.begin()));
    JsonTextAccess::store(cursor.end, taken(list.end()));
    return cursor;
}

bool JsonTextValue::nextElement(Cursor& cursor, JsonTextValue& value) const {
    if (hold_ != Hold::live) {
        const auto& items = json_->get_ref<const Json::array_t&>();
        if (cursor.index == items.size()) return false;
        value = JsonTextAccess::within(items[cursor.index++]);
        return true;
    }
    auto at = JsonTextAccess::load<JsonTextAccess::ElementIterator>(cursor.at);
    if (cursor.started) {
        JsonTextAccess::finish(value);
        ++at;
    }
    cursor.started = true;
    if (!(at != JsonTextAccess::load<JsonTextAccess::ElementIterator>(cursor.end))) return false;
    auto found = *at;
    if (found.error() != simdjson::SUCCESS) throw JsonTextFallback{};
    ondemand::value&& element = std::move(found).value_unsafe();
    JsonTextAccess::meet(element, depth_ + 1, keep_, value);
    JsonTextAccess::store(cursor.at, at);
    return true;
}

namespace {

struct KeptParsers {
    std::mutex mutex;
    int keeps = 0;
    std::vector<std::unique_ptr<ondemand::parser>> idle;
};

// Never destroyed: a pool thread may still read a text while the program ends.
KeptParsers& keptParsers() {
    static KeptParsers* const kept = new KeptParsers;
    return *kept;
}

// The parser of one text: a kept one while a KeptTextParsers lives, else one
// of its own, freed with the text (as parseFast's). Either is sized to the
// text and limited to kMaxJsonDepth + 1 levels.
class ParserLease {
public:
    explicit ParserLease(std::size_t capacity) {
        KeptParsers& kept = keptParsers();
        {
            const std::lock_guard lock(kept.mutex);
            keeping_ = kept.keeps > 0;
            if (keeping_ && !kept.idle.empty()) {
                parser_ = std::move(kept.idle.back());
                kept.idle.pop_back();
            }
        }
        if (!parser_) parser_ = std::make_unique<ondemand::parser>();
        constexpr std::size_t depth = std::size_t(kMaxJsonDepth) + 1;
        ready_ = (parser_->capacity() >= capacity && parser_->max_depth() == depth) ||
                 parser_->allocate(capacity, depth) == simdjson::SUCCESS;
    }
    ~ParserLease() {
        if (!keeping_ || !ready_) return;
        KeptParsers& kept = keptParsers();
        const std::lock_guard lock(kept.mutex);
        // The last keeper may have ended while this text was read: then it goes.
        if (kept.keeps > 0) kept.idle.push_back(std::move(parser_));
    }
    ParserLease(const ParserLease&) = delete;
    ParserLease& operator=(const ParserLease&) = delete;

    bool ready() const { return ready_; }
    ondemand::parser& parser() { return *parser_; }

private:
    std::unique_ptr<ondemand::parser> parser_;
    bool keeping_ = false;
    bool ready_ = false;
};

}  // namespace

KeptTextParsers::KeptTextParsers() {
    KeptParsers& kept = keptParsers();
    const std::lock_guard lock(kept.mutex);
    ++kept.keeps;
}

KeptTextParsers::~KeptTextParsers() {
    std::vector<std::unique_ptr<ondemand::parser>> freed;
    KeptParsers& kept = keptParsers();
    {
        const std::lock_guard lock(kept.mutex);
        if (--kept.keeps == 0) freed.swap(kept.idle);
    }
}

int KeptTextParsers::idleForTesting() {
    KeptParsers& kept = keptParsers();
    const std::lock_guard lock(kept.mutex);
    return int(kept.idle.size());
}

namespace {

static_assert(kJsonTextPadding >= simdjson::SIMDJSON_PADDING);

// The one read of both kinds of text: `input` is the text as simdjson reads
// it, padded (a copy, or the caller's own bytes).
template <typename Input>
bool readJsonInput(std::size_t size, Input&& input, void (*read)(void* context, const JsonTextValue& root),
                   void* context) {
    // Every number is met on the way (none is skipped), so a "-0" is found
    // where it stands, not by a search of the whole text.
    try {
        // No tape: only the places of the text's structure are kept. The
        // lease outlives the document that reads through its parser.
        ParserLease lease(size);
        if (!lease.ready()) return false;
        const auto padded = input();
        ondemand::document document = taken(lease.parser().iterate(padded));
        const ondemand::json_type type = taken(document.type());
        if (type != ondemand::json_type::object && type != ondemand::json_type::array) return false;
        TextRead textRead;
        textRead.start = padded.data();
        const JsonTextValue root = JsonTextAccess::met(taken(document.get_value()), 1, &textRead);
        read(context, root);
        JsonTextAccess::finish(root);
        // Nothing may follow the root.
        const char* after = nullptr;
        if (document.current_location().get(after) != simdjson::OUT_OF_BOUNDS) return false;
    } catch (const JsonTextFallback&) {
        return false;
    }
    return true;
}

}  // namespace

bool readJsonTextWith(std::string_view text, void (*read)(void* context, const JsonTextValue& root), void* context) {
    return readJsonInput(
        text.size(), [text] { return simdjson::padded_string(text.data(), text.size()); }, read, context);
}

bool readPaddedJsonTextWith(std::string_view text, std::size_t readable,
                            void (*read)(void* context, const JsonTextValue& root), void* context) {
    if (readable < text.size() || readable - text.size() < kJsonTextPadding) return false;
    // The bytes after the text are the caller's, of any value: a number or a
    // literal cut short at the end of the text would be read on into them
    // (digits run on past any padding). The root is an object or a list, so
    // a text that reads ends with its closing bracket, before which every
    // value is ended.
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\n' || text[end - 1] == '\r' || text[end - 1] == '\t')) {
        --end;
    }
    if (end == 0 || (text[end - 1] != '}' && text[end - 1] != ']')) return false;
    return readJsonInput(
        text.size(), [text, readable] { return simdjson::padded_string_view(text.data(), text.size(), readable); },
        read, context);
}

namespace field {

bool wholeTextNumber(const JsonTextValue& value, qint64& out) { return JsonTextAccess::wholeNumber(value, out); }

bool realTextNumber(const JsonTextValue& value, double& out) { return JsonTextAccess::realNumber(value, out); }

std::size_t textOffset(const JsonTextValue& value) { return JsonTextAccess::offset(value); }

namespace {

// The page read on this thread, whose records share their texts.
thread_local RecentTexts* tPageTexts = nullptr;

}  // namespace

RecentTexts::RecentTexts() : outer_(tPageTexts) { tPageTexts = this; }

RecentTexts::~RecentTexts() { tPageTexts = outer_; }

RecentTexts::Recent* RecentTexts::of(const void* table, std::size_t places) {
    RecentTexts* const page = tPageTexts;
    if (!page) return nullptr;
    for (Table& known : page->tables_) {
        if (known.table == table) return known.recent.data();
    }
    page->tables_.push_back(Table{table, std::vector<Recent>(places)});
    return page->tables_.back().recent.data();
}

}  // namespace field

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
