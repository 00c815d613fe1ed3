#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace zt_core {

// Ordered so that records write their keys in declaration order, and typed so
// that 2 and 2.0 stay apart on the wire.
using Json = nlohmann::ordered_json;

}  // namespace zt_core

// Writing a QString, a QStringList or an optional value into a Json; an absent
// optional is written as null. Reading goes through MapParse, never through get<>.
namespace nlohmann {

template <>
struct adl_serializer<QString> {
    static void to_json(ordered_json& j, const QString& s) { j = s.toStdString(); }
    static void from_json(const ordered_json& j, QString& s) {
        s = QString::fromStdString(j.get<std::string>());
    }
};

template <>
struct adl_serializer<QStringList> {
    static void to_json(ordered_json& j, const QStringList& list) {
        j = ordered_json::array();
        for (const QString& s : list) j.push_back(s.toStdString());
    }
};

template <typename T>
struct adl_serializer<std::optional<T>> {
    static void to_json(ordered_json& j, const std::optional<T>& value) {
        if (value) {
            j = *value;
        } else {
            j = nullptr;
        }
    }
};

}  // namespace nlohmann

// Every translation unit would otherwise compile and emit the whole of Json
// again; json.cpp instantiates it once for the program.
extern template class nlohmann::basic_json<nlohmann::ordered_map>;
