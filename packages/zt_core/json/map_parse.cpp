/*
 * Reads values out of a parsed Json object as Qt and C++ values, under rules that differ in how
 * they treat a bad value: some readers give a default, some give no value, and the strict ones
 * throw JsonReadError. Keyed readers mostly start at lookup, which makes absent and null the same,
 * then either take the value by its kind or turn it to text with jsonTextForm and parse that.
 * Pointers and references passed between these functions point into the caller's Json, which must
 * outlive them unchanged. The only state kept between calls is the per-thread search position in
 * findValue.
 */
#include "zt_core/json/map_parse.h"

#include <cmath>
#include <cxxabi.h>
#include <limits>
#include <memory>

#include <QStringList>

#include "zt_core/json/json_parse.h"
#include "zt_core/json/single_values.h"
#include "zt_core/utils/number_text.h"

namespace zt_core {

std::string unqualifiedTypeName(const std::type_info& info) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer is released with free and
    // not delete. When it fails, the name falls back to the raw one from type_info.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : info.name();
    // Drop namespaces, but not those inside template arguments.
    const auto templ = name.find('<');
    // Searching backwards from the first '<' finds the last "::" ahead of the template arguments:
    // "zt_core::Page<zt_core::Item>" gives "Page<zt_core::Item>". Without a '<', templ is npos and
    // the search covers the whole name.
    const auto scope = name.rfind("::", templ);
    if (scope != std::string::npos) name = name.substr(scope + 2);
    return name;
}

// Text readers below parse this form, so a change here changes what they accept: boolValueOf, for
// one, compares it with "true" and "1".
std::string jsonTextForm(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
        case Json::value_t::number_integer: return std::to_string(value.get<std::int64_t>());
        // Unsigned numbers have a case of their own because they reach past the signed range:
        // 18446744073709551615 read as int64 would print as -1.
        case Json::value_t::number_unsigned: return std::to_string(value.get<std::uint64_t>());
        case Json::value_t::number_float: return doubleToText(value.get<double>());
        case Json::value_t::string: return value.get_ref<const std::string&>();
        default:
            // dump() recurses once per level: a value built in code can nest
            // deeper than any parse of outside text lets through.
            if (nestsDeeperThan(value, kMaxJsonDepth)) return {};
            return value.dump();
    }
}

namespace {

// A record reads its keys in the order of its field table, and a reply
// writes them in (nearly) that order too, so each search starts just after
// the key found last in the same object and goes round once: one comparison
// a key for a record read in order, instead of a scan of the whole object
// for each of its keys. Keys of an object are unique, so where the search
// starts never changes what it finds.
const Json* findValue(const Json& map, std::string_view key) {
    // The remembered address is only compared, never followed, so it may outlive its object. If
    // another object comes to stand at that address, the search merely starts at a different
    // place. Being thread_local, the pair needs no lock.
    thread_local const Json::object_t* lastObject = nullptr;
    thread_local std::size_t next = 0;
    const Json::object_t& object = map.get_ref<const Json::object_t&>();
    const std::size_t size = object.size();
    // A position past the end, left when the last key was found or when the object shrank, starts
    // again at 0.
    std::size_t i = lastObject == &object && next < size ? next : 0;
    // The step count ends the search and i only says where to look: with 5 entries and next at 3
    // the order is 3, 4, 0, 1, 2. An empty object is never indexed. A miss leaves the remembered
    // position as it was.
    for (std::size_t step = 0; step < size; ++step, ++i) {
        if (i == size) i = 0;
        const auto& entry = object.begin()[static_cast<std::ptrdiff_t>(i)];
        if (entry.first == key) {
            lastObject = &object;
            next = i + 1;
            return &entry.second;
        }
    }
    return nullptr;
}

}  // namespace

// The pointer leads into map itself and holds only while that object lives and is not changed.
const Json* MapParse::lookup(const Json& map, std::string_view key) {
    if (!map.is_object()) return nullptr;
    const Json* value = findValue(map, key);
    return value && !value->is_null() ? value : nullptr;
}

// Unlike lookup, a key that holds null counts as present here.
bool MapParse::hasKey(const Json& map, std::string_view key) {
    return map.is_object() && findValue(map, key) != nullptr;
}

// The result is a view of the caller's own key text, not of the object's. With no key present the
// first one is returned, so a following read finds nothing and takes its default; an empty list
// gives an empty view.
std::string_view MapParse::firstPresentKey(const Json& map, std::initializer_list<std::string_view> keys) {
    for (std::string_view key : keys) {
        if (hasKey(map, key)) return key;
    }
    return keys.size() ? *keys.begin() : std::string_view{};
}

QString MapParse::parseString(const Json& map, std::string_view key, const QString& emptyDefaultValue) {
    return stringValueOf(lookup(map, key), emptyDefaultValue);
}

// An absent value gives an empty QString, not emptyDefaultValue: that default stands in only for a
// value whose text is empty, such as "".
QString stringValueOf(const Json* v, const QString& emptyDefaultValue) {
    if (!v) return {};
    if (v->is_string()) {  // the common case, without a copy of the text on the way
        const std::string& text = v->get_ref<const std::string&>();
        if (text.empty()) return emptyDefaultValue;
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    const std::string text = jsonTextForm(*v);
    if (text.empty()) return emptyDefaultValue;
    return QString::fromStdString(text);
}

qint64 MapParse::parseInt(const Json& map, std::string_view key, qint64 defaultValue) {
    return intValueOf(lookup(map, key), defaultValue);
}

qint64 intValueOf(const Json* v, qint64 defaultValue) {
    if (!v) return defaultValue;
    // is_number_integer is true for unsigned values too, so they are excluded here and checked
    // against the signed limit before their cast.
    if (v->is_number_integer() && !v->is_number_unsigned()) return v->get<std::int64_t>();
    // The parser keeps every whole number from 0 up as unsigned: those in
    // range read as themselves, as their text would.
    if (v->is_number_unsigned() && v->get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<qint64>::max())) {
        return static_cast<qint64>(v->get<std::uint64_t>());
    }
    // What remains are texts, reals, flags, structures and unsigned numbers above the signed
    // range; they count only if their text form reads as an integer.
    return parseIntegerText(jsonTextForm(*v)).value_or(defaultValue);
}

// Tells a missing or unreadable number from a real -1, which parseInt by default cannot.
std::optional<qint64> MapParse::parseIntOrNull(const Json& map, std::string_view key) {
    const Json* v = lookup(map, key);
    if (!v) return std::nullopt;
    if (v->is_number_integer() && !v->is_number_unsigned()) return v->get<std::int64_t>();
    return parseIntegerText(jsonTextForm(*v));
}

// The readers of reals carry money and quantities: a value that is not finite
// (a real built in code, or "NaN", "Infinity", "1e400" in a text) does not read.
namespace {

// Call it only on a number, since get<double> throws on other kinds. Integers are converted, so
// those beyond 2^53 may lose their last digits.
std::optional<double> finiteNumber(const Json& v) {
    const double d = v.get<double>();
    return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

}  // namespace

double MapParse::parseDouble(const Json& map, std::string_view key) { return doubleValueOf(lookup(map, key)); }

double doubleValueOf(const Json* v) {
    if (!v) return 0;
    if (v->is_number()) return finiteNumber(*v).value_or(0.0);
    return parseFiniteRealText(jsonTextForm(*v)).value_or(0.0);
}

bool MapParse::parseBool(const Json& map, std::string_view key) { return boolValueOf(lookup(map, key)); }

// The comparison is exact: true, 1, "true" and "1" give true, while the real 1.0 has the text
// "1.0" and gives false, as does "TRUE".
bool boolValueOf(const Json* v) {
    if (!v) return false;
    const std::string text = jsonTextForm(*v);
    return text == "true" || text == "1";
}

bool MapParse::parseTrueOnly(const Json& map, std::string_view key) {
    const Json* v = lookup(map, key);
    return v && v->is_boolean() && v->get<bool>();
}

// Only a whole number above zero is an id, sent as a JSON integer or as text: 7 and "7" give 7,
// while 0, -3, 7.0 and true give none.
std::optional<qint64> MapParse::parseBundleId(const Json& map, std::string_view key) {
    const Json* v = lookup(map, key);
    if (!v) return std::nullopt;
    if (v->is_number_integer()) {
        if (v->is_number_unsigned() && v->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<qint64>::max())) {
            return std::nullopt;
        }
        const qint64 id = v->get<std::int64_t>();
        return id > 0 ? std::optional<qint64>(id) : std::nullopt;
    }
    if (v->is_string()) {
        const auto id = parseIntegerText(v->get_ref<const std::string&>());
        if (id && *id > 0) return id;
    }
    return std::nullopt;
}

std::optional<double> MapParse::parseDoubleOrNull(const Json& map, std::string_view key) {
    const Json* v = lookup(map, key);
    if (!v) return std::nullopt;
    if (v->is_number()) return finiteNumber(*v);
    const std::string text = jsonTextForm(*v);
    if (text.empty()) return std::nullopt;
    return parseFiniteRealText(text);
}

// The first key whose value reads as a finite number wins, and a value that does not read passes
// the turn to the next key. Zero counts as read: with a holding 0 and b holding 5, the keys a, b
// give 0.
double MapParse::parseDoubleFromKeys(const Json& map, std::initializer_list<std::string_view> keys) {
    for (std::string_view key : keys) {
        const Json* v = lookup(map, key);
        if (!v) continue;
        if (v->is_number()) {
            if (const auto d = finiteNumber(*v)) return *d;
            continue;
        }
        if (const auto d = parseFiniteRealText(jsonTextForm(*v))) return *d;
    }
    return 0;
}

// The reference points into map, so readers can walk the list without copying it.
const Json& MapParse::requireList(const Json& map, std::string_view key) {
    const Json* v = lookup(map, key);
    if (!v) throw JsonReadError("Expected a list under key : " + std::string(key) + ", found null");
    if (!v->is_array()) throw JsonReadError("Expected a list under key : " + std::string(key));
    return *v;
}

void MapParse::requireObjectElement(const Json& element, std::string_view key) {
    if (!element.is_object()) {
        throw JsonReadError("Expected objects in the list under key : " + std::string(key) + ", found " +
                            std::string(element.type_name()));
    }
}

namespace {

// Returns a reference into map and does not look at the range or at finiteness: the callers do
// that for the type they give.
const Json& requireNumber(const Json& map, std::string_view key) {
    const Json* v = MapParse::lookup(map, key);
    if (!v) throw JsonReadError("Expected a number under key : " + std::string(key) + ", found null");
    if (!v->is_number()) throw JsonReadError("Expected a number under key : " + std::string(key));
    return *v;
}

// Past the signed 64-bit range a cast is undefined for a real and wraps for an
// unsigned integer (18446744073709551615 would read as -1): such a number fails.
std::optional<qint64> truncateNumber(const Json& v) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > std::uint64_t(std::numeric_limits<qint64>::max())) return std::nullopt;
        return static_cast<qint64>(u);
    }
    // Unsigned values were handled above, so this integer is signed and is taken exactly, without
    // passing through a double.
    if (v.is_number_integer()) return v.get<std::int64_t>();
    const double d = std::trunc(v.get<double>());
    // -2^63 is exact as a double; 2^63 is the first value above the range.
    if (!std::isfinite(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0) return std::nullopt;
    return static_cast<qint64>(d);
}

}  // namespace

qint64 MapParse::requiredNumberAsInt(const Json& map, std::string_view key) {
    if (const auto n = truncateNumber(requireNumber(map, key))) return *n;
    throw JsonReadError("Expected a number in the 64-bit integer range under key : " + std::string(key));
}

// Optional covers only absent and null. A text, or a number out of range, still throws from
// requiredNumberAsInt.
std::optional<qint64> MapParse::optionalNumberAsInt(const Json& map, std::string_view key) {
    if (!lookup(map, key)) return std::nullopt;
    return requiredNumberAsInt(map, key);
}

double MapParse::requiredNumberAsDouble(const Json& map, std::string_view key) {
    if (const auto d = finiteNumber(requireNumber(map, key))) return *d;
    throw JsonReadError("Expected a finite number under key : " + std::string(key));
}

std::optional<double> MapParse::optionalNumberAsDouble(const Json& map, std::string_view key) {
    if (!lookup(map, key)) return std::nullopt;
    return requiredNumberAsDouble(map, key);
}

std::optional<QStringList> MapParse::optionalTextList(const Json& map, std::string_view key) {
    const Json* v = lookup(map, key);
    if (!v) return std::nullopt;
    if (!v->is_array()) throw JsonReadError("Expected a list under key : " + std::string(key));
    QStringList out;
    for (const Json& e : *v) {
        // One element of another kind, null included, fails the whole list instead of being
        // skipped.
        if (!e.is_string()) throw JsonReadError("Expected texts in the list under key : " + std::string(key));
        out.push_back(QString::fromStdString(e.get_ref<const std::string&>()));
    }
    return out;
}

std::optional<std::vector<qint64>> MapParse::optionalIntList(const Json& map, std::string_view key) {
    const Json* v = lookup(map, key);
    if (!v) return std::nullopt;
    if (!v->is_array()) throw JsonReadError("Expected a list under key : " + std::string(key));
    std::vector<qint64> out;
    for (const Json& e : *v) {
        // Reals are refused even when whole: [1, 2.0] fails.
        if (!e.is_number_integer()) {
            throw JsonReadError("Expected integers in the list under key : " + std::string(key));
        }
        out.push_back(e.get<std::int64_t>());
    }
    return out;
}

// An empty text is a value here and comes back as an empty QString, not as nullopt.
std::optional<QString> MapParse::optionalText(const Json& map, std::string_view key) {
    const Json* v = lookup(map, key);
    if (!v) return std::nullopt;
    return QString::fromStdString(jsonTextForm(*v));
}

// Elements are joined as they are, with nothing escaped: [1, "b", null] gives "1,b,null", and a
// comma inside an element cannot be told from a separator.
QString MapParse::parseListText(const Json& map, std::string_view key) {
    const Json* v = lookup(map, key);
    if (!v) return {};
    if (!v->is_array()) return QString::fromStdString(jsonTextForm(*v));
    QStringList parts;
    for (const Json& element : *v) parts << QString::fromStdString(jsonTextForm(element));
    return parts.join(QLatin1Char(','));
}

std::optional<QString> MapParse::optionalString(const Json& map, std::string_view key) {
    const Json* v = lookup(map, key);
    if (!v) return std::nullopt;
    if (!v->is_string()) throw JsonReadError("Expected a text under key : " + std::string(key));
    return QString::fromStdString(v->get_ref<const std::string&>());
}

// The number is compared as a double, so 1 and 1.0 both match.
bool MapParse::isNumberOne(const Json& map, std::string_view key) {
    const Json* v = lookup(map, key);
    return v && v->is_number() && v->get<double>() == 1.0;
}

// The result is a deep copy that stays valid after map is gone; for a large object that copy is
// the cost of the call.
std::optional<Json> MapParse::optionalObject(const Json& map, std::string_view key) {
    const Json* v = lookup(map, key);
    if (!v) return std::nullopt;
    if (!v->is_object()) throw JsonReadError("Expected an object under key : " + std::string(key));
    return *v;
}

std::optional<Json> MapParse::optionalRawList(const Json& map, std::string_view key) {
    const Json* v = lookup(map, key);
    if (!v) return std::nullopt;
    if (!v->is_array()) throw JsonReadError("Expected a list under key : " + std::string(key));
    return *v;
}

// Only absent or null becomes the empty list; a value of another kind still throws from
// optionalRawList.
Json MapParse::rawListOrEmpty(const Json& map, std::string_view key) {
    return optionalRawList(map, key).value_or(Json::array());
}

// Never throws over the kind of value: a map that is not an object also gives null. The value
// found is copied.
Json MapParse::raw(const Json& map, std::string_view key) {
    if (!map.is_object()) return nullptr;
    const auto it = map.find(key);
    return it == map.end() ? Json(nullptr) : *it;
}

namespace {

// A real cut toward zero, or none when it has no 64-bit integer.
std::optional<qint64> truncatedInteger(double d) {
    // The bound lies a little below 2^63 (about 9.223e18), which keeps the cast defined. Reals
    // between the two give none here, though truncateNumber takes them.
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) return std::nullopt;
    return static_cast<qint64>(std::trunc(d));
}

// Expects an integer value. A signed one always fits, so only the unsigned kind is compared with
// the limit.
bool fitsSigned64(const Json& integer) {
    return !integer.is_number_unsigned() ||
           integer.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<qint64>::max());
}

}  // namespace

// Never throws for a value it cannot use: flags, lists and objects give the fallback, as does a
// real out of range. 12.9 gives 12.
qint64 toIntSafe(const Json* value, qint64 fallback) {
    if (!value || value->is_null()) return fallback;
    if (value->is_number_integer()) return fitsSigned64(*value) ? value->get<std::int64_t>() : fallback;
    if (value->is_number_float()) return truncatedInteger(value->get<double>()).value_or(fallback);
    if (value->is_string()) {
        const std::string& s = value->get_ref<const std::string&>();
        const auto trimmedEmpty = s.find_first_not_of(" \t\r\n") == std::string::npos;
        if (trimmedEmpty) return fallback;
        return parseIntegerText(s).value_or(fallback);
    }
    return fallback;
}

qint64 lenientInt(const Json* value) {
    if (!value) return 0;
    // Builds the error without throwing it, so the message is made only on the paths that fail.
    const auto noInteger = [&] {
        return JsonReadError("A number without a 64-bit integer value: " + jsonTextForm(*value));
    };
    if (value->is_number_integer()) {
        if (!fitsSigned64(*value)) throw noInteger();
        return value->get<std::int64_t>();
    }
    if (value->is_number_float()) {
        if (const auto i = truncatedInteger(value->get<double>())) return *i;
        throw noInteger();
    }
    // Null, flags, lists and objects give 0; only numbers and texts without a 64-bit integer value
    // throw.
    if (!value->is_string()) return 0;
    const std::string& text = value->get_ref<const std::string&>();
    // The integer reading comes first because a double would round long numbers:
    // "9007199254740993" would become 9007199254740992.
    if (const auto i = parseIntegerText(text)) return *i;
    // parseRealText, not parseFiniteRealText, is used so that "1e999" reaches truncatedInteger and
    // throws; the finite reader would give nothing and the result would be 0.
    const auto real = parseRealText(text);
    if (!real) return 0;
    if (const auto i = truncatedInteger(*real)) return *i;
    throw noInteger();
}

double lenientReal(const Json* value) {
    if (!value) return 0;
    if (value->is_number()) return value->get<double>();
    if (value->is_string()) return parseFiniteRealText(value->get_ref<const std::string&>()).value_or(0.0);
    return 0;
}

std::vector<double> lenientRealList(const Json* value) {
    std::vector<double> out;
    if (!value || !value->is_array()) return out;
    out.reserve(value->size());
    // Unreadable elements are kept as 0, not dropped, so positions match the source list: [1,
    // "2.5", null] gives 1, 2.5, 0.
    for (const Json& element : *value) out.push_back(lenientReal(&element));
    return out;
}

}  // namespace zt_core
