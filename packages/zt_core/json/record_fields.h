#pragma once

// The field kinds of every wire record, and the macros that turn one field
// table into the record's members, its reader and its writer. A record lists
// its fields once:
//
//   #define ZT_BRAND_FIELDS(F) F(Int, brandID, "brandID") F(TextOr<"-">, brandName, "brandName")
//   struct Brand { ZT_BRAND_FIELDS(ZT_FIELD_DECLARE) ... };
//   ZT_DEFINE_FROM_JSON(Brand, ZT_BRAND_FIELDS)   // in the .cpp
//   ZT_DEFINE_TO_JSON(Brand, ZT_BRAND_FIELDS)
//
// so a member, the key it is read from and the key it is written to cannot
// drift apart. Members start at the value an absent key gives, so a default
// record equals one read from an empty object. A kind is a struct with
// `type`, `absent()`, `read(json, key)` and `write(out, key, value)`; the
// wrappers WriteAs<Kind, "Key"> (written under another key) and
// NotWritten<Kind> (read, never written) change only the writing.
// ZT_DEFINE_FROM_JSON takes an optional third argument, a function
// `void(Type&)` run after the fields are read, for a single fix-up that a
// kind cannot say ("a soldIn of 0 reads 1").
//
// This is the one header of field kinds: a record that needs a new way of
// reading a value adds its kind here, never in its own folder.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "zt_core/json/json.h"
#include "zt_core/json/map_parse.h"
#include "zt_core/utils/enum_names.h"

namespace zt_core::field {

// Most kinds write the member as it is held.
struct AsHeld {
    template <typename V>
    static void write(Json& out, const char* key, const V& value) {
        out[key] = value;
    }
};

// A text literal usable as a template argument (TextOr<"-">).
template <std::size_t N>
struct Literal {
    char value[N];
    constexpr Literal(const char (&text)[N]) { std::copy_n(text, N, value); }
};

struct Text : AsHeld {
    using type = QString;
    static type absent() { return {}; }
    static type read(const Json& j, std::string_view key) { return MapParse::parseString(j, key); }
};

// A present but empty text gives the literal; an absent key still gives "".
template <Literal Default>
struct TextOr : AsHeld {
    using type = QString;
    static type absent() { return {}; }
    static type read(const Json& j, std::string_view key) {
        return MapParse::parseString(j, key, QString::fromUtf8(Default.value));
    }
};

struct Int : AsHeld {
    using type = qint64;
    static type absent() { return -1; }
    static type read(const Json& j, std::string_view key) { return MapParse::parseInt(j, key); }
};

template <qint64 Default>
struct IntOr : AsHeld {
    using type = qint64;
    static type absent() { return Default; }
    static type read(const Json& j, std::string_view key) { return MapParse::parseInt(j, key, Default); }
};

struct IntOrNull : AsHeld {
    using type = std::optional<qint64>;
    static type absent() { return std::nullopt; }
    static type read(const Json& j, std::string_view key) { return MapParse::parseIntOrNull(j, key); }
};

struct Real : AsHeld {
    using type = double;
    static type absent() { return 0; }
    static type read(const Json& j, std::string_view key) { return MapParse::parseDouble(j, key); }
};

struct Flag : AsHeld {
    using type = bool;
    static type absent() { return false; }
    static type read(const Json& j, std::string_view key) { return MapParse::parseBool(j, key); }
};

// Members that a record built from a table row leaves unset. Read from JSON
// they are always set, with the reader's default.
struct OptionalText : AsHeld {
    using type = std::optional<QString>;
    static type absent() { return std::nullopt; }
    static type read(const Json& j, std::string_view key) { return MapParse::parseString(j, key); }
};

struct OptionalInt : AsHeld {
    using type = std::optional<qint64>;
    static type absent() { return std::nullopt; }
    static type read(const Json& j, std::string_view key) { return MapParse::parseInt(j, key); }
};

// Written as false while unset, never as null.
struct OptionalFlag {
    using type = std::optional<bool>;
    static type absent() { return std::nullopt; }
    static type read(const Json& j, std::string_view key) { return MapParse::parseBool(j, key); }
    static void write(Json& out, const char* key, const type& value) { out[key] = value.value_or(false); }
};

// Absent, null, an empty text or an unreadable text gives no number.
struct RealOrNull : AsHeld {
    using type = std::optional<double>;
    static type absent() { return std::nullopt; }
    static type read(const Json& j, std::string_view key) { return MapParse::parseDoubleOrNull(j, key); }
};

// A number that must be there: absent, null or a text fails the read.
struct RequiredReal : AsHeld {
    using type = double;
    static type absent() { return 0; }
    static type read(const Json& j, std::string_view key) { return MapParse::requiredNumberAsDouble(j, key); }
};

// A list of any values, kept as it came; present but not a list fails.
struct OptionalRawList : AsHeld {
    using type = std::optional<Json>;
    static type absent() { return std::nullopt; }
    static type read(const Json& j, std::string_view key) { return MapParse::optionalRawList(j, key); }
};

struct RawListOrEmpty : AsHeld {
    using type = Json;
    static type absent() { return Json::array(); }
    static type read(const Json& j, std::string_view key) { return MapParse::rawListOrEmpty(j, key); }
};

// Records to a JSON list, each through its toJson: the one writer of lists
// of records, for tables and payload builders alike.
template <typename X>
Json listToJson(const std::vector<X>& records) {
    Json list = Json::array();
    for (const X& record : records) list.push_back(record.toJson());
    return list;
}

// The list, or null when there is none.
template <typename X>
Json optionalListToJson(const std::optional<std::vector<X>>& records) {
    return records ? listToJson(*records) : Json(nullptr);
}

// The record, or null when there is none.
template <typename X>
Json optionalRecordToJson(const std::optional<X>& record) {
    return record ? record->toJson() : Json(nullptr);
}

// Nested lists of records, each element read by X::fromJson.
template <typename X>
struct RequiredList {
    using type = std::vector<X>;
    static type absent() { return {}; }
    static type read(const Json& j, std::string_view key) { return MapParse::requiredList(j, key, &X::fromJson); }
    static void write(Json& out, const char* key, const type& value) { out[key] = listToJson(value); }
};

template <typename X>
struct OptionalList {
    using type = std::optional<std::vector<X>>;
    static type absent() { return std::nullopt; }
    static type read(const Json& j, std::string_view key) { return MapParse::optionalList(j, key, &X::fromJson); }
    static void write(Json& out, const char* key, const type& value) { out[key] = optionalListToJson(value); }
};

// A list read through MapParse::parse: absent or null fails naming the type.
template <typename X>
struct ParsedList : RequiredList<X> {
    static std::vector<X> read(const Json& j, std::string_view key) {
        return MapParse::parse<std::vector<X>>(j, &X::fromJson, key);
    }
};

// A list of records: absent or null gives an empty list, anything but a list
// of objects fails. Always written as a list.
template <typename X>
struct ListOrEmpty {
    using type = std::vector<X>;
    static type absent() { return {}; }
    static type read(const Json& j, std::string_view key) { return MapParse::listOrEmpty(j, key, &X::fromJson); }
    static void write(Json& out, const char* key, const type& value) { out[key] = listToJson(value); }
};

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

// A list of records in which entries that are not objects are skipped:
// absent or null gives an empty list, a value that is not a list fails.
template <typename X>
struct ObjectsInList {
    using type = std::vector<X>;
    static type absent() { return {}; }
    static type read(const Json& j, std::string_view key) { return MapParse::objectsInList(j, key, &X::fromJson); }
    static void write(Json& out, const char* key, const type& value) { out[key] = listToJson(value); }
};

// A nested record: absent or null gives none, anything but an object fails.
template <typename X>
struct OptionalRecord {
    using type = std::optional<X>;
    static type absent() { return std::nullopt; }
    static type read(const Json& j, std::string_view key) { return MapParse::optionalRecord(j, key, &X::fromJson); }
    static void write(Json& out, const char* key, const type& value) { out[key] = optionalRecordToJson(value); }
};

// A nested record read only when the value is an object; anything else gives none.
template <typename X>
struct RecordWhenObject : OptionalRecord<X> {
    static std::optional<X> read(const Json& j, std::string_view key) {
        return MapParse::recordWhenObject(j, key, &X::fromJson);
    }
};

// A nested record always held: absent or null reads as an empty object (every
// field at its default), anything but an object fails.
template <typename X>
struct RecordOrEmpty {
    using type = X;
    static type absent() { return X{}; }
    static type read(const Json& j, std::string_view key) { return MapParse::recordOrEmpty(j, key, &X::fromJson); }
    static void write(Json& out, const char* key, const type& value) { out[key] = value.toJson(); }
};

// A nested record always held, read and written in a form other than its own
// fromJson/toJson: Form gives `type`, `static type fromJson(const Json&)` and
// `static Json toJson(const type&)` (Product's cart-line form).
template <typename Form>
struct RecordOrEmptyAs {
    using type = typename Form::type;
    static type absent() { return type{}; }
    static type read(const Json& j, std::string_view key) { return MapParse::recordOrEmpty(j, key, &Form::fromJson); }
    static void write(Json& out, const char* key, const type& value) { out[key] = Form::toJson(value); }
};

// True only for the JSON value true (1 and "true" give false).
struct TrueOnly : AsHeld {
    using type = bool;
    static type absent() { return false; }
    static type read(const Json& j, std::string_view key) { return MapParse::parseTrueOnly(j, key); }
};

// True only for the JSON number 1 (the wallet answers' flags).
struct NumberOne : AsHeld {
    using type = bool;
    static type absent() { return false; }
    static type read(const Json& j, std::string_view key) { return MapParse::isNumberOne(j, key); }
};

// A JSON string or none; absent or null gives none, any other value fails.
struct StrictOptionalText : AsHeld {
    using type = std::optional<QString>;
    static type absent() { return std::nullopt; }
    static type read(const Json& j, std::string_view key) { return MapParse::optionalString(j, key); }
};

// The value's text form or none (absent or null); written as null when none.
struct NullableText : AsHeld {
    using type = std::optional<QString>;
    static type absent() { return std::nullopt; }
    static type read(const Json& j, std::string_view key) { return MapParse::optionalText(j, key); }
};

// A flag the reader always sets and a local build may leave unset; written
// as null while unset (OptionalFlag writes false instead).
struct OptionalFlagOrNull : AsHeld {
    using type = std::optional<bool>;
    static type absent() { return std::nullopt; }
    static type read(const Json& j, std::string_view key) { return MapParse::parseBool(j, key); }
};

// A JSON number as a double, or none when absent or null; a text fails.
struct NumberAsRealOrNull : AsHeld {
    using type = std::optional<double>;
    static type absent() { return std::nullopt; }
    static type read(const Json& j, std::string_view key) { return MapParse::optionalNumberAsDouble(j, key); }
};

// A number cut toward zero, or none when absent or null; a text fails.
struct NumberAsIntOrNull : AsHeld {
    using type = std::optional<qint64>;
    static type absent() { return std::nullopt; }
    static type read(const Json& j, std::string_view key) { return MapParse::optionalNumberAsInt(j, key); }
};

// The same, with a fixed value for absent or null.
template <qint64 Default>
struct NumberAsIntOr : AsHeld {
    using type = qint64;
    static type absent() { return Default; }
    static type read(const Json& j, std::string_view key) {
        return MapParse::optionalNumberAsInt(j, key).value_or(Default);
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

// A number that must be a JSON integer when it is there; absent or null gives 0.
struct JsonIntegerOrZero : AsHeld {
    using type = qint64;
    static type absent() { return 0; }
    static type read(const Json& j, std::string_view key) {
        const Json* v = MapParse::lookup(j, key);
        if (!v) return 0;
        if (!v->is_number_integer() ||
            (v->is_number_unsigned() && v->get<std::uint64_t>() > std::uint64_t(INT64_MAX))) {
            throw JsonReadError("Expected an integer under key : " + std::string(key));
        }
        return v->get<std::int64_t>();
    }
};

// The value as it came, any JSON value; null when absent.
struct Raw : AsHeld {
    using type = Json;
    static type absent() { return nullptr; }
    static type read(const Json& j, std::string_view key) { return MapParse::raw(j, key); }
};

// A number the reader always sets (0 by default) and a local build may leave unset.
struct OptionalReal : AsHeld {
    using type = std::optional<double>;
    static type absent() { return std::nullopt; }
    static type read(const Json& j, std::string_view key) { return MapParse::parseDouble(j, key); }
};

// A list of integers, each element through toIntSafe; absent or null gives
// none, a value that is not a list fails.
struct SafeIntList {
    using type = std::optional<std::vector<qint64>>;
    static type absent() { return std::nullopt; }
    static type read(const Json& j, std::string_view key) {
        const auto list = MapParse::optionalRawList(j, key);
        if (!list) return std::nullopt;
        std::vector<qint64> out;
        out.reserve(list->size());
        for (const Json& element : *list) out.push_back(toIntSafe(element));
        return out;
    }
    static void write(Json& out, const char* key, const type& value) { out[key] = value; }
};

// An object used as a map from text keys to integers, each value through
// toIntSafe; absent or null gives none, a value that is not an object fails.
struct SafeIntMap {
    using type = std::optional<std::vector<std::pair<QString, qint64>>>;
    static type absent() { return std::nullopt; }
    static type read(const Json& j, std::string_view key) {
        const auto object = MapParse::optionalObject(j, key);
        if (!object) return std::nullopt;
        type::value_type out;
        out.reserve(object->size());
        for (auto it = object->begin(); it != object->end(); ++it) {
            out.emplace_back(QString::fromStdString(it.key()), toIntSafe(it.value()));
        }
        return out;
    }
    static void write(Json& out, const char* key, const type& value) {
        if (!value) {
            out[key] = nullptr;
            return;
        }
        Json object = Json::object();
        for (const auto& [k, v] : *value) object[k.toStdString()] = v;
        out[key] = std::move(object);
    }
};

// A collection the terminal never takes from the answer: whatever came, the
// record holds an empty one and writes it back empty.
struct IgnoredList : AsHeld {
    using type = Json;
    static type absent() { return Json::array(); }
    static type read(const Json&, std::string_view) { return Json::array(); }
};

struct IgnoredObject : AsHeld {
    using type = Json;
    static type absent() { return Json::object(); }
    static type read(const Json&, std::string_view) { return Json::object(); }
};

// A flag that a local build may leave unset; read, it is true only for the
// JSON value true.
struct OptionalTrueOnly : AsHeld {
    using type = std::optional<bool>;
    static type absent() { return std::nullopt; }
    static type read(const Json& j, std::string_view key) { return MapParse::parseTrueOnly(j, key); }
};

// A list of texts that a local build may leave unset; read, absent or null
// gives an empty list and a list holding anything but texts fails.
struct TextListOrEmpty : AsHeld {
    using type = std::optional<QStringList>;
    static type absent() { return std::nullopt; }
    static type read(const Json& j, std::string_view key) {
        return MapParse::optionalTextList(j, key).value_or(QStringList());
    }
};

// A member that one form of a record neither reads nor writes (records with
// two forms over one table, such as Product).
struct Skipped {
    template <typename V>
    static void write(Json&, const char*, const V&) {}
};

// Reads one member through a kind; a Skipped member keeps its value.
template <typename K, typename M>
void readInto(M& member, const Json& j, std::string_view key) {
    if constexpr (!std::is_same_v<K, Skipped>) member = K::read(j, key);
}

// An enumeration by its wire key (utils/enum_names.h); absent or an unknown
// key gives the first value.
template <typename E>
struct EnumKey {
    using type = E;
    static type absent() { return E{}; }
    static type read(const Json& j, std::string_view key) {
        return enumFromKey<E>(MapParse::parseString(j, key)).value_or(E{});
    }
    static void write(Json& out, const char* key, const type& value) { out[key] = enumKey(value); }
};

// --- wrappers that change only the writing -----------------------------------

// Read under the table's key, written under another one:
// F(WrittenAs<"StoreID">::Kind<Int>, storeID, "storeID"). (One template
// argument each, so the table's macro sees no comma.)
template <Literal WriteKey>
struct WrittenAs {
    template <typename K>
    struct Kind : K {
        static void write(Json& out, const char*, const typename K::type& value) {
            K::write(out, WriteKey.value, value);
        }
    };
};

// Read, kept, and never written.
template <typename K>
struct NotWritten : K {
    static void write(Json&, const char*, const typename K::type&) {}
};

// An optional member written as its type's empty value (0, "", false, an
// empty list) while unset, never as null.
template <typename K>
struct UnsetWrittenEmpty : K {
    static void write(Json& out, const char* key, const typename K::type& value) {
        out[key] = value.value_or(typename K::type::value_type{});
    }
};

// An optional number written as Default while unset:
// F(UnsetWrittenAs<1>::Kind<field::IntOrNull>, isActive, "isActive").
template <qint64 Default>
struct UnsetWrittenAs {
    template <typename K>
    struct Kind : K {
        static void write(Json& out, const char* key, const typename K::type& value) {
            out[key] = value.value_or(Default);
        }
    };
};

// What the record's after-read hook is given: the record, and the object it
// was read from when the hook asks for it too.
template <typename Type, typename Hook>
void runAfterRead(Hook&& hook, Type& record, const Json& json) {
    if constexpr (std::is_invocable_v<Hook&, Type&, const Json&>) {
        hook(record, json);
    } else {
        hook(record);
    }
}

}  // namespace zt_core::field

// The ten free texts "attribute1" to "attribute10" that several back-office
// records carry, as rows of their tables.
#define ZT_ATTRIBUTE_1_TO_10_FIELDS(F) \
    F(Text, attribute1, "attribute1")  \
    F(Text, attribute2, "attribute2")  \
    F(Text, attribute3, "attribute3")  \
    F(Text, attribute4, "attribute4")  \
    F(Text, attribute5, "attribute5")  \
    F(Text, attribute6, "attribute6")  \
    F(Text, attribute7, "attribute7")  \
    F(Text, attribute8, "attribute8")  \
    F(Text, attribute9, "attribute9")  \
    F(Text, attribute10, "attribute10")

#define ZT_FIELD_DECLARE(Kind, name, key) ::zt_core::field::Kind::type name = ::zt_core::field::Kind::absent();

#define ZT_FIELD_READ(Kind, name, key) record.name = ::zt_core::field::Kind::read(json, key);

#define ZT_FIELD_WRITE(Kind, name, key) ::zt_core::field::Kind::write(out, key, name);

// ZT_DEFINE_FROM_JSON(Type, FIELDS) or ZT_DEFINE_FROM_JSON(Type, FIELDS, afterRead).
#define ZT_DEFINE_FROM_JSON(Type, FIELDS, ...)                                 \
    Type Type::fromJson(const ::zt_core::Json& json) {                         \
        Type record;                                                           \
        FIELDS(ZT_FIELD_READ)                                                  \
        __VA_OPT__(::zt_core::field::runAfterRead(__VA_ARGS__, record, json);) \
        return record;                                                         \
    }

#define ZT_DEFINE_TO_JSON(Type, FIELDS)                  \
    ::zt_core::Json Type::toJson() const {               \
        ::zt_core::Json out = ::zt_core::Json::object(); \
        FIELDS(ZT_FIELD_WRITE)                           \
        return out;                                      \
    }

// Lists read through MapParse::parseAny only when their key is there (null
// counts as there and fails): an absent key gives an empty list, or no list.
namespace zt_core::field {

template <typename X>
struct ListWhenKeyPresent : RequiredList<X> {
    static std::vector<X> read(const Json& j, std::string_view key) {
        if (!MapParse::hasKey(j, key)) return {};
        return MapParse::parseAny<std::vector<X>>(j, key, &X::fromJson);
    }
};

template <typename X>
struct OptionalListWhenKeyPresent : OptionalList<X> {
    static std::optional<std::vector<X>> read(const Json& j, std::string_view key) {
        if (!MapParse::hasKey(j, key)) return std::nullopt;
        return MapParse::parseAny<std::vector<X>>(j, key, &X::fromJson);
    }
};

// A list read through MapParse::parseNullable: absent or null gives no list.
template <typename X>
struct NullableParsedList : OptionalList<X> {
    static std::optional<std::vector<X>> read(const Json& j, std::string_view key) {
        return MapParse::parseNullable<std::vector<X>>(j, key, &X::fromJson);
    }
};

}  // namespace zt_core::field

// One nested record read through MapParse::parse: absent or null fails naming
// the type and key, a list is a type error.
namespace zt_core::field {

template <typename X>
struct ParsedRecord {
    using type = X;
    static type absent() { return {}; }
    static type read(const Json& j, std::string_view key) { return MapParse::parse<X>(j, &X::fromJson, key); }
    static void write(Json& out, const char* key, const type& value) { out[key] = value.toJson(); }
};

}  // namespace zt_core::field

// Kinds of the customer records.
namespace zt_core::field {

// A list whose elements all are texts; absent, null or anything else fails.
struct RequiredTextList : AsHeld {
    using type = QStringList;
    static type absent() { return {}; }
    static type read(const Json& j, std::string_view key) {
        if (auto list = MapParse::optionalTextList(j, key)) return *list;
        throw JsonReadError("Expected a list of texts under key : " + std::string(key));
    }
};

// A list of any values, each kept as its text form; absent or null gives an
// empty list, a value that is not a list fails.
struct TextFormListOrEmpty : AsHeld {
    using type = QStringList;
    static type absent() { return {}; }
    static type read(const Json& j, std::string_view key) {
        QStringList out;
        for (const Json& element : MapParse::rawListOrEmpty(j, key)) {
            out.push_back(QString::fromStdString(jsonTextForm(element)));
        }
        return out;
    }
};

}  // namespace zt_core::field

// --- kinds of the sign-in, store, staff and day records ---------------------
namespace zt_core::field {

// A record of no fields: the element of a list whose elements only have to be
// objects.
struct NoFields {
    static NoFields fromJson(const Json&) { return {}; }
    bool operator==(const NoFields&) const = default;
};

// A value the terminal never uses but whose shape the reply must have: it is
// read as Kind reads it, so a wrong kind still fails the read, and nothing of
// it is held (credentials inside it never stay in memory) or written.
template <typename Kind>
struct Checked {
    struct type {
        bool operator==(const type&) const = default;
    };
    static type absent() { return {}; }
    static type read(const Json& j, std::string_view key) {
        (void)Kind::read(j, key);
        return {};
    }
    static void write(Json&, const char*, const type&) {}
};

// An object or nothing: absent or null gives none, anything else fails.
struct OptionalObject : AsHeld {
    using type = std::optional<Json>;
    static type absent() { return std::nullopt; }
    static type read(const Json& j, std::string_view key) { return MapParse::optionalObject(j, key); }
};

// Absent or null gives no text, any other value its text form; written as
// null when there is none.
struct TextOrNull : AsHeld {
    using type = std::optional<QString>;
    static type absent() { return std::nullopt; }
    static type read(const Json& j, std::string_view key) { return MapParse::optionalText(j, key); }
};

// An integer switch that may also come as a flag: true, "true", 1 and "1"
// give 1, anything else its integer reading with 0 for nothing usable (so 2
// stays 2).
struct SwitchOrFlag : AsHeld {
    using type = qint64;
    static type absent() { return 0; }
    static type read(const Json& j, std::string_view key) {
        return MapParse::parseBool(j, key) ? 1 : MapParse::parseInt(j, key, 0);
    }
};

}  // namespace zt_core::field


// --- Strict plain values, required records, written-when-present and a second
// read key: the settings, printer, scale, update and band records.
namespace zt_core::field {

// A JSON flag: absent or null gives false; anything but true or false fails.
struct RawFlag : AsHeld {
    using type = bool;
    static type absent() { return false; }
    static type read(const Json& j, std::string_view key) {
        const Json* v = MapParse::lookup(j, key);
        if (!v) return false;
        if (!v->is_boolean()) throw JsonReadError("Expected a flag under key : " + std::string(key));
        return v->get<bool>();
    }
};

// A JSON text: absent or null gives the empty text; anything but a text fails.
struct RawText : AsHeld {
    using type = QString;
    static type absent() { return {}; }
    static type read(const Json& j, std::string_view key) { return MapParse::optionalString(j, key).value_or(QString()); }
};

// A JSON text that must be there; absent, null or anything but a text fails.
struct RequiredText : AsHeld {
    using type = QString;
    static type absent() { return {}; }
    static type read(const Json& j, std::string_view key) {
        auto text = MapParse::optionalString(j, key);
        if (!text) throw JsonReadError("Expected a text under key : " + std::string(key) + ", found null");
        return *text;
    }
};

// A flag whose unset value is Default: absent or null reads Default, anything
// else as `flag` does.
template <bool Default>
struct FlagOr : AsHeld {
    using type = bool;
    static type absent() { return Default; }
    static type read(const Json& j, std::string_view key) {
        return MapParse::lookup(j, key) ? MapParse::parseBool(j, key) : Default;
    }
};

// A JSON text or none; anything but a text fails.
struct OptionalRawText : AsHeld {
    using type = std::optional<QString>;
    static type absent() { return std::nullopt; }
    static type read(const Json& j, std::string_view key) { return MapParse::optionalString(j, key); }
};

// A nested record that must be there as an object.
template <typename X>
struct RequiredRecord {
    using type = X;
    static type absent() { return X{}; }
    static type read(const Json& j, std::string_view key) { return MapParse::requiredRecord(j, key, &X::fromJson); }
    static void write(Json& out, const char* key, const type& value) { out[key] = value.toJson(); }
};

// Kind K whose entry is left out of the written object while the member is empty.
template <typename K>
struct OmittedWhenAbsent : K {
    static void write(Json& out, const char* key, const typename K::type& value) {
        if (value) K::write(out, key, value);
    }
};

// Kind K whose entry is left out of the written object while the value is
// empty (an empty list or text).
template <typename K>
struct OmittedWhenEmpty : K {
    static void write(Json& out, const char* key, const typename K::type& value) {
        if (!value.empty()) K::write(out, key, value);
    }
};

// A JSON text read from a second key when the first is absent or null;
// written under the first. Anything but a text fails.
template <Literal Fallback>
struct RawTextOrKey : RawText {
    static type read(const Json& j, std::string_view key) {
        return RawText::read(j, MapParse::lookup(j, key) ? key : std::string_view(Fallback.value));
    }
};

}  // namespace zt_core::field


// Kinds of the report and dashboard replies: the lenient number readers,
// records and lists taken only from the right kind of value, and a value under
// one of several spellings.
namespace zt_core::field {

struct LenientInt : AsHeld {
    using type = qint64;
    static type absent() { return 0; }
    static type read(const Json& j, std::string_view key) { return lenientInt(MapParse::lookup(j, key)); }
};

struct LenientReal : AsHeld {
    using type = double;
    static type absent() { return 0; }
    static type read(const Json& j, std::string_view key) { return lenientReal(MapParse::lookup(j, key)); }
};

struct LenientRealList : AsHeld {
    using type = std::vector<double>;
    static type absent() { return {}; }
    static type read(const Json& j, std::string_view key) { return lenientRealList(MapParse::lookup(j, key)); }
};

template <typename X>
struct LenientList {
    using type = std::vector<X>;
    static type absent() { return {}; }
    static type read(const Json& j, std::string_view key) {
        return lenientObjects(MapParse::lookup(j, key), &X::fromJson);
    }
    static void write(Json& out, const char* key, const type& value) { out[key] = listToJson(value); }
};

// toIntSafe with the given fallback for what does not read.
template <qint64 Fallback = -1>
struct SafeInt : AsHeld {
    using type = qint64;
    static type absent() { return Fallback; }
    static type read(const Json& j, std::string_view key) { return toIntSafe(MapParse::lookup(j, key), Fallback); }
};

// Absent or null gives none; any other value as SafeInt.
template <qint64 Fallback = -1>
struct SafeIntOrNone : AsHeld {
    using type = std::optional<qint64>;
    static type absent() { return std::nullopt; }
    static type read(const Json& j, std::string_view key) {
        const Json* v = MapParse::lookup(j, key);
        if (!v) return std::nullopt;
        return toIntSafe(v, Fallback);
    }
};

// Absent or null gives none; a list gives the text form of each element ("" for
// null); any other value fails.
struct TextFormList : AsHeld {
    using type = std::optional<QStringList>;
    static type absent() { return std::nullopt; }
    static type read(const Json& j, std::string_view key) {
        const auto list = MapParse::optionalRawList(j, key);
        if (!list) return std::nullopt;
        QStringList out;
        for (const Json& element : *list) {
            out << (element.is_null() ? QString() : QString::fromStdString(jsonTextForm(element)));
        }
        return out;
    }
};

// Absent or null gives none; otherwise a list whose elements all are texts.
struct OptionalTextList : AsHeld {
    using type = std::optional<QStringList>;
    static type absent() { return std::nullopt; }
    static type read(const Json& j, std::string_view key) { return MapParse::optionalTextList(j, key); }
};

// X read from the value when it is an object, else from an empty object.
template <typename X>
struct ObjectOrEmpty {
    using type = X;
    static type absent() { return X::fromJson(Json::object()); }
    static type read(const Json& j, std::string_view key) {
        const Json* v = MapParse::lookup(j, key);
        return X::fromJson(v && v->is_object() ? *v : Json::object());
    }
    static void write(Json& out, const char* key, const type& value) { out[key] = value.toJson(); }
};

// A real under the first of Keys whose value reads as one, 0 when none does;
// written under the table's key.
template <Literal... Keys>
struct RealFromKeys : AsHeld {
    using type = double;
    static type absent() { return 0; }
    static type read(const Json& j, std::string_view) {
        return MapParse::parseDoubleFromKeys(j, {std::string_view(Keys.value)...});
    }
};

}  // namespace zt_core::field


// Kinds of the inventory records: a key always sent as null, records given as
// a list or as the values of an object, and a loose flag under one of two keys.
namespace zt_core::field {

// A key the body always carries as JSON null; nothing is held.
struct AlwaysNull {
    struct type {
        bool operator==(const type&) const = default;
    };
    static type absent() { return {}; }
    static type read(const Json&, std::string_view) { return {}; }
    static void write(Json& out, const char* key, const type&) { out[key] = nullptr; }
};

// Records given either as a list or as the values of an object (in the
// object's order); any other value, or none, gives an empty list. An element
// that is not an object fails.
template <typename X>
struct ListOrObjectValues {
    using type = std::vector<X>;
    static type absent() { return {}; }
    static type read(const Json& j, std::string_view key) {
        const Json* v = MapParse::lookup(j, key);
        type out;
        if (!v || !(v->is_array() || v->is_object())) return out;
        for (const Json& element : *v) {
            if (!element.is_object()) throw JsonReadError("Expected an object in the records under key : " + std::string(key));
            out.push_back(X::fromJson(element));
        }
        return out;
    }
    static void write(Json& out, const char* key, const type& value) { out[key] = listToJson(value); }
};

// A flag under the first of two keys that holds a value: a JSON flag as it
// is, a number when not 0, a text when it is "1" or, in any case, "true";
// anything else false. Written under the table's key as a JSON flag.
template <Literal First, Literal Second>
struct LooseFlagFromKeys : AsHeld {
    using type = bool;
    static type absent() { return false; }
    static type read(const Json& j, std::string_view) {
        const Json* v = MapParse::lookup(j, First.value);
        if (!v) v = MapParse::lookup(j, Second.value);
        if (!v) return false;
        if (v->is_boolean()) return v->get<bool>();
        if (v->is_number()) return v->get<double>() != 0;
        if (v->is_string()) {
            const QString text = QString::fromStdString(v->get<std::string>());
            return text == QLatin1String("1") || text.toLower() == QLatin1String("true");
        }
        return false;
    }
};

}  // namespace zt_core::field

// Kinds of the sales-document records: a list sent as a comma text, a flag
// sent as a number, and records read from the object under one key of a body.
namespace zt_core::field {

// Absent or null gives ""; a list gives the text form of each element joined
// with "," (no blanks); any other value its text form.
struct ListText : AsHeld {
    using type = QString;
    static type absent() { return {}; }
    static type read(const Json& j, std::string_view key) { return MapParse::parseListText(j, key); }
};

// True when the value is a number whose whole part is 1 (1 and 1.5, not "1"
// or true); absent or null gives false, a value that is not a number fails.
struct WholePartIsOne : AsHeld {
    using type = bool;
    static type absent() { return false; }
    static type read(const Json& j, std::string_view key) {
        const std::optional<double> v = MapParse::optionalNumberAsDouble(j, key);
        return v && *v >= 1 && *v < 2;
    }
};

// A JSON flag or none (absent or null); any other value fails. Written as
// null while none.
struct OptionalRawFlag : AsHeld {
    using type = std::optional<bool>;
    static type absent() { return std::nullopt; }
    static type read(const Json& j, std::string_view key) {
        const Json* v = MapParse::lookup(j, key);
        if (!v) return std::nullopt;
        if (!v->is_boolean()) throw JsonReadError("Expected a flag under key : " + std::string(key));
        return v->get<bool>();
    }
};

// The object under `key` of a reply body, or an empty object when that is
// absent or not an object.
inline const Json& objectUnder(const Json& body, std::string_view key) {
    static const Json empty = Json::object();
    const Json* v = MapParse::lookup(body, key);
    return v && v->is_object() ? *v : empty;
}

}  // namespace zt_core::field

// A reply whose fields lie in the object under one key of the body ("data"):
// ZT_DEFINE_FROM_JSON_UNDER(Type, FIELDS, "data"). Anything but an object
// there reads as an empty one, so every field takes its default.
#define ZT_DEFINE_FROM_JSON_UNDER(Type, FIELDS, Key)                        \
    Type Type::fromJson(const ::zt_core::Json& body) {                      \
        const ::zt_core::Json& json = ::zt_core::field::objectUnder(body, Key); \
        Type record;                                                        \
        FIELDS(ZT_FIELD_READ)                                               \
        return record;                                                      \
    }

// A list of whole numbers that must be there: absent, null, anything but a
// list or an element that is not a JSON integer fails.
namespace zt_core::field {

struct RequiredIntList : AsHeld {
    using type = std::vector<qint64>;
    static type absent() { return {}; }
    static type read(const Json& j, std::string_view key) {
        if (auto list = MapParse::optionalIntList(j, key)) return *list;
        throw JsonReadError("Expected a list of whole numbers under key : " + std::string(key));
    }
};

}  // namespace zt_core::field

// Kinds of the online-order, sales-order server and configuration records: an
// object kept as it came, a price sent as a text, and a list the back office
// may send as one null.
#include "zt_core/utils/number_text.h"

namespace zt_core::field {

// A JSON object kept as it came: absent or null gives an empty object, any
// other value fails.
struct RawObjectOrEmpty : AsHeld {
    using type = Json;
    static type absent() { return Json::object(); }
    static type read(const Json& j, std::string_view key) {
        return MapParse::optionalObject(j, key).value_or(Json::object());
    }
};

// A real sent as a JSON text: absent, null or a text that does not read as a
// finite real gives 0; a value that is not a text (a number included) fails.
struct RealFromText : AsHeld {
    using type = double;
    static type absent() { return 0; }
    static type read(const Json& j, std::string_view key) {
        const std::optional<QString> text = MapParse::optionalString(j, key);
        if (!text) return 0;
        return parseFiniteRealText(text->toStdString()).value_or(0.0);
    }
};

// As ListOrEmpty, and a list holding exactly one null also reads as empty.
template <typename X>
struct ListOrEmptyOrSingleNull : ListOrEmpty<X> {
    static std::vector<X> read(const Json& j, std::string_view key) {
        const Json* v = MapParse::lookup(j, key);
        if (v && v->is_array() && v->size() == 1 && v->front().is_null()) return {};
        return ListOrEmpty<X>::read(j, key);
    }
};

}  // namespace zt_core::field

// A value's text form with a fixed text for absent or null (a mapped payment
// terminal's "deviceSerialNumber" reads "null" when the back office sent none).
namespace zt_core::field {

template <Literal Default>
struct TextFormOr : AsHeld {
    using type = QString;
    static type absent() { return QString::fromUtf8(Default.value); }
    static type read(const Json& j, std::string_view key) {
        return MapParse::optionalText(j, key).value_or(QString::fromUtf8(Default.value));
    }
};

// Kinds of the wallet's transaction history: a flag that may be neither.

// true, "true" and "1" give true; false, "false" and "0" give false; anything
// else, or nothing, gives none (written as null).
struct FlagOrNone : AsHeld {
    using type = std::optional<bool>;
    static type absent() { return std::nullopt; }
    static type read(const Json& j, std::string_view key) {
        const Json* v = MapParse::lookup(j, key);
        if (!v || v->is_null()) return std::nullopt;
        const std::string text = jsonTextForm(*v);
        if (text == "true" || text == "1") return true;
        if (text == "false" || text == "0") return false;
        return std::nullopt;
    }
};

}  // namespace zt_core::field

// Copies the fields of one table from the record `in` to the record `out`, for
// a record whose fields are a part of another's table (a report row kept
// without its ids).
#define ZT_FIELD_COPY(Kind, name, key) out.name = in.name;

// Kinds of the stock-level side sheets: rows kept only from a list.
namespace zt_core::field {

// A list of records in which entries that are not objects are skipped; an
// absent key, null or any value that is not a list gives an empty list.
template <typename X>
struct ObjectsInListOrEmpty {
    using type = std::vector<X>;
    static type absent() { return {}; }
    static type read(const Json& j, std::string_view key) {
        const Json* v = MapParse::lookup(j, key);
        if (!v || !v->is_array()) return {};
        return MapParse::objectsInList(j, key, &X::fromJson);
    }
    static void write(Json& out, const char* key, const type& value) { out[key] = listToJson(value); }
};

}  // namespace zt_core::field

// Kinds of the sibling product's payment-status replies, read strictly.
namespace zt_core::field {

// A JSON number written with a fraction part or an exponent (500.0, 5e2), or
// none when absent or null; a whole number such as 500, a text or any other
// value fails.
struct FractionalNumberOrNull : AsHeld {
    using type = std::optional<double>;
    static type absent() { return std::nullopt; }
    static type read(const Json& j, std::string_view key) {
        const Json* v = MapParse::lookup(j, key);
        if (!v) return std::nullopt;
        if (!v->is_number_float()) {
            throw JsonReadError("Expected a number with a fraction part under key : " + std::string(key));
        }
        return v->get<double>();
    }
};

}  // namespace zt_core::field
