#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "zt_core/json/json.h"
#include "zt_core/json/map_parse.h"
#include "zt_core/json/type_name.h"

namespace zt_core {

// Turns a decoded answer object into a T, or gives nothing when T is not a
// type it knows.
template <typename T>
class ResponseParser {
public:
    virtual ~ResponseParser() = default;
    virtual std::optional<T> parse(const Json& json) const = 0;
    // The answer read straight from its text, or nothing when T has no such
    // reader or it leaves the text to parse(); `top` then holds the answer's
    // members but its records, for the wrapper's "status" check.
    virtual std::optional<T> parseText(std::string_view /*text*/, Json& /*top*/) const { return std::nullopt; }
};

// True when A is B or derives from it.
template <typename T>
struct IsOptional : std::false_type {};
template <typename X>
struct IsOptional<std::optional<X>> : std::true_type {};

template <typename A, typename B>
constexpr bool isSubtype() {
    return std::is_same_v<A, B> || std::is_base_of_v<B, A>;
}

// What a list reader does when its key is absent from the answer.
enum class MissingList {
    fails,       // a read error: the call ends with code 555
    readsEmpty,  // an empty list, for the downloads whose answer leaves "data" out when there is nothing
};

// The result types one REST client can read, each with its reader. A list
// type reads the array under one key of the answer: "custom_key_list", where
// the call wrapper puts an answer that was an array, unless the type names
// another ("data"). Plain Json is never known: every answer is read as its
// record, so a 200 of the wrong shape is never a success.
class ParserTable {
public:
    template <typename T, typename F>
    void add(F fromJson) {
        readers_[std::type_index(typeid(T))] = [fromJson](const Json& json) -> std::shared_ptr<void> {
            return std::make_shared<T>(fromJson(json));
        };
    }
    // A value under the key that is not an array, or an element that is not
    // an object, is a read error whatever `missing` says: a success made of
    // default records would pass a broken answer off as data.
    template <typename T, typename F>
    void addList(F fromJson, std::string key = "custom_key_list", MissingList missing = MissingList::fails) {
        readers_[std::type_index(typeid(std::vector<T>))] = [fromJson, key,
                                                             missing](const Json& json) -> std::shared_ptr<void> {
            auto out = std::make_shared<std::vector<T>>();
            auto it = json.find(key);
            if (it == json.end()) {
                if (missing == MissingList::readsEmpty) return out;
                throw JsonReadError("Expected a list under key : " + key + ", found none");
            }
            if (!it->is_array()) throw JsonReadError("Expected a list under key : " + key);
            out->reserve(it->size());
            for (const Json& element : *it) {
                if (!element.is_object())
                    throw JsonReadError("Expected an object in the list under key : " + key + ", found " +
                                        element.type_name());
                out->push_back(T(fromJson(element)));
            }
            return out;
        };
    }

    // A page answer that may also be read straight from its text:
    // `fromText(text, &top)` gives the record or nothing (then the text is
    // decoded and read by `fromJson`, as any other answer).
    template <typename T, typename F, typename G>
    void addPage(F fromJson, G fromText) {
        add<T>(std::move(fromJson));
        textReaders_[std::type_index(typeid(T))] = [fromText](std::string_view text,
                                                             Json& top) -> std::shared_ptr<void> {
            std::optional<T> read = fromText(text, &top);
            if (!read) return nullptr;
            return std::make_shared<T>(std::move(*read));
        };
    }
    // Whether T's answers should be kept as their text for parseText.
    template <typename T>
    bool readsText() const {
        return textReaders_.count(std::type_index(typeid(T))) > 0;
    }
    template <typename T>
    std::optional<T> parseText(std::string_view text, Json& top) const {
        auto it = textReaders_.find(std::type_index(typeid(T)));
        if (it == textReaders_.end()) return std::nullopt;
        std::shared_ptr<void> value = it->second(text, top);
        if (!value) return std::nullopt;
        return std::optional<T>(std::move(*static_cast<T*>(value.get())));
    }

    // A nullable result type reads as the type itself.
    template <typename T>
    bool knows() const {
        if constexpr (IsOptional<T>::value) {
            return knows<typename T::value_type>();
        } else {
            return readers_.count(std::type_index(typeid(T))) > 0;
        }
    }

    template <typename T>
    std::optional<T> parse(const Json& json) const {
        if constexpr (IsOptional<T>::value) {
            auto value = parse<typename T::value_type>(json);
            if (!value) return std::nullopt;
            return T(std::move(*value));
        } else {
            auto it = readers_.find(std::type_index(typeid(T)));
            if (it == readers_.end()) return std::nullopt;
            // Each read makes a new value, so it is moved out (records may be move-only).
            std::shared_ptr<void> value = it->second(json);
            return std::optional<T>(std::move(*static_cast<T*>(value.get())));
        }
    }

private:
    std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(const Json&)>> readers_;
    std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(std::string_view, Json&)>> textReaders_;
};

namespace detail {
// "Data returned null <type>", tag "DTOParser", through the caught-failure report.
void reportUnparsedType(const std::string& typeName);
}  // namespace detail

template <typename T>
class TableParser : public ResponseParser<T> {
public:
    explicit TableParser(std::shared_ptr<const ParserTable> table) : table_(std::move(table)) {}
    // A type the table does not know is reported here, naming it, before the
    // call wrapper reports the empty result.
    std::optional<T> parse(const Json& json) const override {
        if (!table_->template knows<T>()) {
            detail::reportUnparsedType(TypeName<T>::get());
            return std::nullopt;
        }
        return table_->template parse<T>(json);
    }
    std::optional<T> parseText(std::string_view text, Json& top) const override {
        return table_->template parseText<T>(text, top);
    }

private:
    std::shared_ptr<const ParserTable> table_;
};

// Mixed into every REST client: a new parser for each call.
class ParserProviderMixin {
public:
    virtual ~ParserProviderMixin() = default;

    template <typename T>
    std::shared_ptr<ResponseParser<T>> provideParser() const {
        return std::make_shared<TableParser<T>>(parserTable());
    }

protected:
    virtual std::shared_ptr<const ParserTable> parserTable() const = 0;
};

}  // namespace zt_core
