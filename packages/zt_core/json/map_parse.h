#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"
#include "zt_core/json/type_name.h"

namespace zt_core {

// A reply or stored record that cannot be read: a nested list or record of the
// wrong kind, a missing required value. Callers turn it into a failed call.
class JsonReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The value converted to text: texts as they are, integers in decimal, reals in
// their shortest form keeping ".0" after a whole value, flags "true"/"false",
// null "null". Lists and objects give their compact JSON (nothing relies on it),
// or the empty text when they nest deeper than kMaxJsonDepth.
std::string jsonTextForm(const Json& value);

template <typename F>
using MappedRecord = std::decay_t<std::invoke_result_t<F&, const Json&>>;
template <typename F>
using MappedList = std::vector<MappedRecord<F>>;

// The tolerant readers every record reads its fields with. A single value never
// fails: a missing key, null or a mistyped value gives the reader's default.
// Nested lists and records are read in one of a few fixed ways, some strict.
struct MapParse {
    // The value under `key`, or nullptr when `map` is not an object, lacks the
    // key or holds null there (every single-value reader treats these alike).
    static const Json* lookup(const Json& map, std::string_view key);
    static bool hasKey(const Json& map, std::string_view key);
    // The first of `keys` that the object holds (null counts as held), else the
    // first of them: for records that accept a key in several spellings.
    static std::string_view firstPresentKey(const Json& map, std::initializer_list<std::string_view> keys);

    static QString parseString(const Json& map, std::string_view key, const QString& emptyDefaultValue = {});
    static qint64 parseInt(const Json& map, std::string_view key, qint64 defaultValue = -1);
    static std::optional<qint64> parseIntOrNull(const Json& map, std::string_view key);
    static double parseDouble(const Json& map, std::string_view key);
    static bool parseBool(const Json& map, std::string_view key);
    // True only for the JSON value true: 1, the text "true" and absent give false.
    static bool parseTrueOnly(const Json& map, std::string_view key);
    static std::optional<qint64> parseBundleId(const Json& map, std::string_view key);
    // Absent, null, an empty text or a text that does not read gives no number.
    static std::optional<double> parseDoubleOrNull(const Json& map, std::string_view key);
    static double parseDoubleFromKeys(const Json& map, std::initializer_list<std::string_view> keys);

    // --- nested lists -------------------------------------------------------

    // The value must be a list of objects; absent, null or anything else fails.
    template <typename F>
    static MappedList<F> requiredList(const Json& map, std::string_view key, F&& fromJson) {
        return readList(requireList(map, key), key, fromJson);
    }

    // Absent or null gives no list; otherwise as requiredList.
    template <typename F>
    static std::optional<MappedList<F>> optionalList(const Json& map, std::string_view key, F&& fromJson) {
        if (!lookup(map, key)) return std::nullopt;
        return requiredList(map, key, fromJson);
    }

    // Absent or null gives an empty list; otherwise as requiredList.
    template <typename F>
    static MappedList<F> listOrEmpty(const Json& map, std::string_view key, F&& fromJson) {
        if (!lookup(map, key)) return {};
        return requiredList(map, key, fromJson);
    }

    // Absent or null gives an empty list; entries that are not objects are
    // skipped; a value that is not a list fails. Lists of stored documents
    // that an older writer may have padded with nulls are read this way.
    template <typename F>
    static MappedList<F> objectsInList(const Json& map, std::string_view key, F&& fromJson) {
        MappedList<F> out;
        const Json* v = lookup(map, key);
        if (!v) return out;
        if (!v->is_array()) throw JsonReadError("Expected a list under key : " + std::string(key));
        for (const Json& element : *v) {
            if (element.is_object()) out.push_back(fromJson(element));
        }
        return out;
    }

    // --- nested records -----------------------------------------------------

    template <typename F>
    static MappedRecord<F> requiredRecord(const Json& map, std::string_view key, F&& fromJson) {
        const Json* v = lookup(map, key);
        if (!v) throw JsonReadError("Expected an object under key : " + std::string(key) + ", found null");
        if (!v->is_object()) throw JsonReadError("Expected an object under key : " + std::string(key));
        return fromJson(*v);
    }

    template <typename F>
    static std::optional<MappedRecord<F>> optionalRecord(const Json& map, std::string_view key, F&& fromJson) {
        if (!lookup(map, key)) return std::nullopt;
        return requiredRecord(map, key, fromJson);
    }

    // Absent or null reads as an empty object, so every field takes its default.
    template <typename F>
    static MappedRecord<F> recordOrEmpty(const Json& map, std::string_view key, F&& fromJson) {
        if (!lookup(map, key)) return fromJson(Json::object());
        return requiredRecord(map, key, fromJson);
    }

    // Read only when the value is an object; anything else gives no record.
    template <typename F>
    static std::optional<MappedRecord<F>> recordWhenObject(const Json& map, std::string_view key, F&& fromJson) {
        const Json* v = lookup(map, key);
        if (!v || !v->is_object()) return std::nullopt;
        return fromJson(*v);
    }

    // An object used as a map from its keys to records: absent or null gives
    // no entries; a value that is not an object, or an entry value that is
    // not one, fails. Entries come in the order written.
    template <typename F>
    static std::vector<std::pair<QString, MappedRecord<F>>> recordEntries(const Json& map, std::string_view key,
                                                                         F&& fromJson) {
        std::vector<std::pair<QString, MappedRecord<F>>> out;
        const Json* v = lookup(map, key);
        if (!v) return out;
        if (!v->is_object()) throw JsonReadError("Expected an object under key : " + std::string(key));
        for (auto it = v->begin(); it != v->end(); ++it) {
            requireObjectElement(it.value(), key);
            out.emplace_back(QString::fromStdString(it.key()), fromJson(it.value()));
        }
        return out;
    }

    // --- parse, parseNullable, parseAny --------------------------------------

    // T is one record or a std::vector of records. A list maps element by
    // element, an object once; absent or null gives onError's value when it
    // has one, else fails naming the type and key. The shape must match T.
    template <typename T, typename F>
    static T parse(const Json& map, F&& mapper, std::string_view key = "data",
                   const std::function<std::optional<T>()>& onError = {}) {
        const Json* v = lookup(map, key);
        if (!v) {
            if (onError) {
                if (auto fallback = onError()) return std::move(*fallback);
            }
            throw JsonReadError("Expected " + TypeName<T>::get() + " Data is null from key : " + std::string(key));
        }
        return readShaped<T>(*v, key, mapper);
    }

    template <typename T, typename F>
    static std::optional<T> parseNullable(const Json& map, std::string_view key, F&& mapper) {
        const Json* v = lookup(map, key);
        if (!v) return std::nullopt;
        return readShaped<T>(*v, key, mapper);
    }

    // Plain types read as the single-value readers do; any other type needs a
    // mapper, and then absent or null is an error.
    template <typename T>
    static T parseAny(const Json& map, std::string_view key,
                      const std::function<typename RecordOf<T>::type(const Json&)>& mapper = {}) {
        if constexpr (std::is_same_v<T, qint64> || std::is_same_v<T, int>) {
            return static_cast<T>(parseInt(map, key));
        } else if constexpr (std::is_same_v<T, bool>) {
            return parseBool(map, key);
        } else if constexpr (std::is_same_v<T, double>) {
            return parseDouble(map, key);
        } else if constexpr (std::is_same_v<T, QString>) {
            return parseString(map, key);
        } else {
            if (!mapper) throw JsonReadError("modelMapper is required");
            const Json* v = lookup(map, key);
            if (!v) {
                throw JsonReadError("Expected an object under key : " + std::string(key) + ", found null");
            }
            return readShaped<T>(*v, key, mapper);
        }
    }

    // --- raw values ----------------------------------------------------------

    // A number cut toward zero (12.9 gives 12); absent, null, a text or a number
    // outside the signed 64-bit range fails.
    static qint64 requiredNumberAsInt(const Json& map, std::string_view key);
    static std::optional<qint64> optionalNumberAsInt(const Json& map, std::string_view key);
    // A number as a real (the integer 12 gives 12.0); absent, null or a text fails.
    static double requiredNumberAsDouble(const Json& map, std::string_view key);
    static std::optional<double> optionalNumberAsDouble(const Json& map, std::string_view key);
    // A list whose elements all are texts; absent or null gives no list.
    static std::optional<QStringList> optionalTextList(const Json& map, std::string_view key);
    // A list whose elements all are integers; absent or null gives no list.
    static std::optional<std::vector<qint64>> optionalIntList(const Json& map, std::string_view key);
    // The value's text form, or no text when absent or null.
    static std::optional<QString> optionalText(const Json& map, std::string_view key);
    // A list sent either as a comma text or as a JSON list: absent or null
    // gives "", a list the text forms of its elements joined with "," (no
    // blanks), any other value its text form.
    static QString parseListText(const Json& map, std::string_view key);
    // True only for a JSON number equal to 1 (not "1", not true).
    static bool isNumberOne(const Json& map, std::string_view key);
    // An object kept as it came; absent or null gives none, anything else fails.
    static std::optional<Json> optionalObject(const Json& map, std::string_view key);
    // A JSON string, or none when absent or null; any other value fails.
    static std::optional<QString> optionalString(const Json& map, std::string_view key);
    // A list of any values, kept as it came; absent or null gives no list and
    // anything else than a list fails.
    static std::optional<Json> optionalRawList(const Json& map, std::string_view key);
    // The same, with an empty list for absent or null.
    static Json rawListOrEmpty(const Json& map, std::string_view key);
    // The value as it came, null when absent.
    static Json raw(const Json& map, std::string_view key);

private:
    static const Json& requireList(const Json& map, std::string_view key);
    static void requireObjectElement(const Json& element, std::string_view key);

    template <typename F>
    static MappedList<F> readList(const Json& list, std::string_view key, F& fromJson) {
        MappedList<F> out;
        out.reserve(list.size());
        for (const Json& element : list) {
            requireObjectElement(element, key);
            out.push_back(fromJson(element));
        }
        return out;
    }

    template <typename T, typename F>
    static T readShaped(const Json& v, std::string_view key, F& mapper) {
        if constexpr (IsVector<T>::value) {
            if (!v.is_array()) {
                throw JsonReadError("Expected " + TypeName<T>::get() + " under key : " + std::string(key) +
                                    ", found an object");
            }
            return readList(v, key, mapper);
        } else {
            if (v.is_array()) {
                throw JsonReadError("Expected " + TypeName<T>::get() + " under key : " + std::string(key) +
                                    ", found a list");
            }
            if (!v.is_object()) throw JsonReadError("Expected an object under key : " + std::string(key));
            return mapper(v);
        }
    }
};

// Integer reader of the order-response family: absent or null -1, a whole
// number itself, a real cut toward zero, a trimmed integer text, else -1.
// The sales report rows read the same way with 0 in place of -1.
qint64 toIntSafe(const Json* value, qint64 fallback = -1);
inline qint64 toIntSafe(const Json& value, qint64 fallback = -1) { return toIntSafe(&value, fallback); }

// The lenient readers of the dashboard replies. Unlike toIntSafe they give 0
// for anything unreadable, and an integer text that does not read is tried as
// a real and cut toward zero ("12.7" gives 12, "0x10" 16). A value that has no
// 64-bit integer ("1e999", "NaN", 1e30) fails with JsonReadError instead of
// passing as a number it is not.
qint64 lenientInt(const Json* value);
// A number as a real, a text read as a finite real, anything else 0.
double lenientReal(const Json* value);
// A list with lenientReal of each element (null gives 0); anything else gives
// an empty list.
std::vector<double> lenientRealList(const Json* value);
// The elements of a list that are objects, each read by fromJson, in order;
// other elements are skipped and anything but a list gives an empty list.
template <typename F>
MappedList<F> lenientObjects(const Json* value, F&& fromJson) {
    MappedList<F> out;
    if (!value || !value->is_array()) return out;
    for (const Json& element : *value) {
        if (element.is_object()) out.push_back(fromJson(element));
    }
    return out;
}

// Puts the entry only when the value is present.
struct MapExt {
    template <typename V>
    static void whenNotNull(Json& map, std::string_view key, const std::optional<V>& value) {
        if (!key.empty() && value) map[std::string(key)] = *value;
    }
};

}  // namespace zt_core
