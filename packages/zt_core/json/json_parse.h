#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include <QString>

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

// parseJsonText for a reader that refuses a too-deep text as it refuses one
// that is not JSON, with the discarded value, and says so in the log: a
// warning under `tag` that `what` nests deeper than kMaxJsonDepth levels.
Json parseJsonTextOrLog(std::string_view text, const QString& what, const QString& tag);
// As parseJsonTextOrLog, for a reader that fails on a text that does not
// read: throws JsonReadError (naming `what`) where that gives the discarded value.
Json parseJsonTextOrThrow(std::string_view text, const QString& what, const QString& tag);

// Whether the lists and objects in the value nest deeper than `limit` (a
// scalar is depth 0, [] depth 1). Walks with its own stack.
bool nestsDeeperThan(const Json& value, int limit);

// A value of an outside text read where simdjson's on-demand reader finds
// it, without a Json of the text and without a tape of it: the catalogue
// pages are megabytes, and building them into a tree (or simdjson's own
// document) to read them back cost several times the reading itself. Every
// value it gives is the one parseJsonText would hold there: readJsonText
// only takes texts for which the two readings agree.
//
// The reading goes forward only. Texts, numbers, flags and nulls are read as
// they are met and stay valid to the end of the readJsonText call. An object
// or a list met in the text is live: valid only inside the visit that gave
// it, and read once, by forEachMember/forEachElement, toJson or held() (a
// copy that stays valid: the structure built into a Json). What a visit
// leaves unread is still checked to the end, so a fault anywhere in the text
// leaves the text to the tree reading.
class JsonTextValue {
public:
    enum class Kind : std::uint8_t { null, boolean, number, string, list, object };

    JsonTextValue();
    Kind kind() const { return kind_; }
    bool isNull() const { return kind() == Kind::null; }
    // The text of a string value (valid UTF-8, escapes resolved).
    std::string_view string() const;
    // The members of a held object or the elements of a held list (keys
    // written twice count once, as the tree holds them). A live one is not
    // counted ahead: the text is left to the tree reading (JsonTextFallback).
    std::size_t size() const;
    // The value as parseJsonText holds it. Throws JsonTextFallback where only
    // the tree reading can tell what it holds (a negative zero real).
    Json toJson() const;
    // The value, kept past the visit that gave it: a live object or list is
    // read whole into a Json, kept to the end of the readJsonText call.
    JsonTextValue held() const;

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
    // Where the value is: a text in the parser's buffer, a scalar of its
    // own, a Json (one held() built, or one it was seen in), or live in
    // the text.
    enum class Hold : std::uint8_t { text, scalar, json, live };
    enum class Number : std::uint8_t { whole, negative, real };
    struct Cursor {
        alignas(8) unsigned char at[32];
        alignas(8) unsigned char end[32];
        std::size_t index = 0;
        bool started = false;
    };
    Cursor firstMember() const;
    bool nextMember(Cursor& cursor, std::string_view& key, JsonTextValue& value) const;
    Cursor firstElement() const;
    bool nextElement(Cursor& cursor, JsonTextValue& value) const;

    Kind kind_ = Kind::null;
    Hold hold_ = Hold::scalar;
    Number number_ = Number::whole;
    bool flag_ = false;
    mutable bool used_ = false;  // a live value read once
    int depth_ = 0;              // a live value's depth in the text
    std::uint64_t whole_ = 0;
    std::int64_t negative_ = 0;
    double real_ = 0;
    std::string_view text_;
    const Json* json_ = nullptr;
    void* keep_ = nullptr;  // a live value's read, which keeps what held() builds to its end
    alignas(8) unsigned char live_[32];
};

// Thrown by a reader given to readJsonText to leave the text to the tree reading.
struct JsonTextFallback {};

// Calls `read(root)` on the text when simdjson reads it exactly as
// parseJsonText would, and gives true. Gives false, having called nothing
// or with what `read` did to be thrown away, when the text is left to the
// tree reading: simdjson refuses it (not JSON, too deep, a number it does
// not take), a number in it is "-0", its root is not an object or a list, or
// `read` threw JsonTextFallback.
bool readJsonTextWith(std::string_view text, void (*read)(void* context, const JsonTextValue& root), void* context);

template <typename F>
bool readJsonText(std::string_view text, F&& read) {
    return readJsonTextWith(
        text, [](void* context, const JsonTextValue& root) { (*static_cast<std::remove_reference_t<F>*>(context))(root); },
        &read);
}

// The bytes a text read in place must have readable after its end (their
// values do not matter).
inline constexpr std::size_t kJsonTextPadding = 64;

// The same read over a text where it stands, without a copy: `readable` is
// how many bytes from text.data() on may be read, the text's own and those
// after it. A text with fewer than kJsonTextPadding readable after its end
// is not read (false), as one that does not read: its strings are scanned a
// word at a time and simdjson reads that far past the end. A string value
// without escapes is a view of `text` itself and stays valid as long as the
// caller keeps the text (one with escapes is still in the parser's buffer,
// valid to the end of the call).
bool readPaddedJsonTextWith(std::string_view text, std::size_t readable,
                            void (*read)(void* context, const JsonTextValue& root), void* context);

template <typename F>
bool readPaddedJsonText(std::string_view text, std::size_t readable, F&& read) {
    return readPaddedJsonTextWith(
        text, readable,
        [](void* context, const JsonTextValue& root) { (*static_cast<std::remove_reference_t<F>*>(context))(root); },
        &read);
}

}  // namespace zt_core
