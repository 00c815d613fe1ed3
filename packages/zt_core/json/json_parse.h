#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "zt_core/json/json.h"

namespace zt_core {

// No answer of the back office, no frame and no stored record nests anywhere
// near this deep. Text from outside that does is refused at the parse, so the
// recursive walks over a value (dump, copy, the record readers) stay well
// within the stack.
inline constexpr int kMaxJsonDepth = 256;

// Text from outside (an answer, a frame, a file, a stored value) read as JSON:
// the discarded value when it is not JSON or when its lists and objects nest
// deeper than kMaxJsonDepth; `tooDeep`, when given, tells the second case.
Json parseJsonText(std::string_view text, bool* tooDeep = nullptr);

// Whether the lists and objects in the value nest deeper than `limit` (a
// scalar is depth 0, [] depth 1). Walks with its own stack.
bool nestsDeeperThan(const Json& value, int limit);

// A value of an outside text seen where simdjson found it, without a Json
// built of it: the catalogue pages are megabytes, and building them into a
// tree to read them back cost several times the reading itself. Valid only
// inside the readJsonText call that gave it. Every value it gives is the one
// parseJsonText would hold there: readJsonText only takes texts for which
// the two readings agree.
class JsonTextValue {
public:
    enum class Kind : std::uint8_t { null, boolean, number, string, list, object };

    JsonTextValue();
    Kind kind() const;
    bool isNull() const { return kind() == Kind::null; }
    // The text of a string value (valid UTF-8, escapes resolved).
    std::string_view string() const;
    // The members of an object or the elements of a list (keys written twice count twice).
    std::size_t size() const;
    // The value as parseJsonText holds it. Throws JsonTextFallback where only
    // the tree reading can tell what it holds (a negative zero real).
    Json toJson() const;

    // Each member of an object (keys written twice are seen twice, in the
    // order written), each element of a list.
    template <typename F>
    void forEachMember(F&& visit) const {
        Cursor cursor = firstMember();
        std::string_view key;
        JsonTextValue value;
        while (nextMember(cursor, key, value)) visit(key, value);
    }
    template <typename F>
    void forEachElement(F&& visit) const {
        Cursor cursor = firstElement();
        JsonTextValue value;
        while (nextElement(cursor, value)) visit(value);
    }

private:
    friend struct JsonTextAccess;
    struct Cursor {
        alignas(8) unsigned char at[16];
        alignas(8) unsigned char end[16];
    };
    Cursor firstMember() const;
    bool nextMember(Cursor& cursor, std::string_view& key, JsonTextValue& value) const;
    Cursor firstElement() const;
    bool nextElement(Cursor& cursor, JsonTextValue& value) const;

    alignas(8) unsigned char element_[16];
};

// Thrown by a reader given to readJsonText to leave the text to the tree reading.
struct JsonTextFallback {};

// Calls `read(root)` on the text when simdjson reads it exactly as
// parseJsonText would, and gives true. Gives false, having called nothing
// or with what `read` did to be thrown away, when the text is left to the
// tree reading: simdjson refuses it (not JSON, too deep, a number it does
// not take), it may hold a "-0", or `read` threw JsonTextFallback.
bool readJsonTextWith(std::string_view text, void (*read)(void* context, const JsonTextValue& root), void* context);

template <typename F>
bool readJsonText(std::string_view text, F&& read) {
    return readJsonTextWith(
        text, [](void* context, const JsonTextValue& root) { (*static_cast<std::remove_reference_t<F>*>(context))(root); },
        &read);
}

}  // namespace zt_core
