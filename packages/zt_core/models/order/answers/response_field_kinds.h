#pragma once

// Field kinds of the back office's order answers beyond the shared ones of
// record_fields.h. These answers write an unset member as null, so a record
// built on the terminal (which fills only what it knows) and one read from
// the wire share one writer.

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core::field {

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

// A nested record: absent or null gives none, anything but an object fails.
template <typename X>
struct OptionalRecord {
    using type = std::optional<X>;
    static type absent() { return std::nullopt; }
    static type read(const Json& j, std::string_view key) { return MapParse::optionalRecord(j, key, &X::fromJson); }
    static void write(Json& out, const char* key, const type& value) {
        if (value) {
            out[key] = value->toJson();
        } else {
            out[key] = nullptr;
        }
    }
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

}  // namespace zt_core::field
