#pragma once

// Records read from a text's values as simdjson found them (JsonTextValue),
// without a Json of the whole text: the pages of the catalogue and customer
// downloads. The reading is the field table's own: each field is read by its
// kind from the value its key holds, as it is met (a key written twice is
// read twice and keeps its last value, as the tree does; an absent one keeps
// the record's default), so a record read here is the record fromJson gives
// for the same text. A record lists
//
//   static Type fromTextValue(const JsonTextValue& object);   // in the header
//   ZT_DEFINE_FROM_TEXT_VALUE(Type, FIELDS)                    // in the .cpp
//
// and a page answer reads through readPageText. Whatever the text holds that
// these readers do not take as the tree would (see readJsonText), and every
// value a field would refuse, leaves the whole text to the tree reading, so
// faults are reported as before, word for word.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "zt_core/json/json_parse.h"
#include "zt_core/json/record_fields.h"
#include "zt_core/json/single_values.h"
#include "zt_core/utils/number_text.h"

namespace zt_core::field {

template <typename Kind>
struct IsIntOr : std::false_type {};
template <qint64 Default>
struct IsIntOr<IntOr<Default>> : std::true_type {
    static constexpr qint64 value_or = Default;
};

// The number a value holds as the tree would read it into a whole-number
// field: a whole number in qint64's range (false for any other value, which
// the tree's own reading then takes).
bool wholeTextNumber(const JsonTextValue& value, qint64& out);
// The same for a real field: any number, as a double (0 when not finite).
bool realTextNumber(const JsonTextValue& value, double& out);

// Whether n bytes at a and b are the same: the keys and texts compared here
// are mostly short, where a call to memcmp costs more than the comparison.
inline bool sameBytes(const char* a, const char* b, std::size_t n) {
    if (n >= 8 && n <= 16) {
        std::uint64_t a0, a1, b0, b1;
        std::memcpy(&a0, a, 8);
        std::memcpy(&b0, b, 8);
        std::memcpy(&a1, a + n - 8, 8);
        std::memcpy(&b1, b + n - 8, 8);
        return ((a0 ^ b0) | (a1 ^ b1)) == 0;
    }
    if (n < 8) {
        for (std::size_t i = 0; i < n; ++i) {
            if (a[i] != b[i]) return false;
        }
        return true;
    }
    return std::memcmp(a, b, n) == 0;
}

inline bool sameKey(std::string_view a, std::string_view b) {
    return a.size() == b.size() && sameBytes(a.data(), b.data(), a.size());
}

// Where a list or object met in the text starts in it (std::size_t(-1) for
// a value not read from the text where it stands).
std::size_t textOffset(const JsonTextValue& value);

// Room for the records of a list whose first record starts at `first` and
// the second at `second`, up to the end of a text of `size` bytes. The
// records of a page are much alike, so the list is sized once from the
// first instead of by doubling, which moved every record read so far at each
// step and left up to half of its room unused; a sixteenth more absorbs
// records a little longer than the first. Never more room than twice the
// text's own size, whatever the first record.
template <typename Record>
void reserveLikeTheFirst(std::vector<Record>& records, std::size_t first, std::size_t second, std::size_t size) {
    if (first >= second || second >= size) return;
    const std::size_t each = second - first;
    std::size_t count = 1 + (size - second + each - 1) / each;
    count += count / 16;
    records.reserve(std::min(count, 2 * size / sizeof(Record) + 2));
}

// The texts a page's records are given, kept by the record table and the
// place of the field in it while the page is read. The records of a page
// repeat most of their texts from one to the next (a product's variants
// share its name and category, a whole catalogue one unit, one tax, one
// sales head), so a text equal byte for byte to the last one its field was
// given shares that one instead of being allocated and converted again.
// One is made for each page read on the thread that reads it (readPageText)
// and freed with the page; outside a page read nothing is kept.
class RecentTexts {
public:
    struct Recent {
        std::string_view bytes;  // valid to the end of the page read
        QString text;
    };

    RecentTexts();
    ~RecentTexts();
    RecentTexts(const RecentTexts&) = delete;
    RecentTexts& operator=(const RecentTexts&) = delete;

    // The recent texts of the table `table` (`places` fields) in the page
    // read on this thread; nullptr when no page is being read.
    static Recent* of(const void* table, std::size_t places);

private:
    struct Table {
        const void* table;
        std::vector<Recent> recent;
    };
    std::vector<Table> tables_;
    RecentTexts* outer_;
};

// The text of a non-empty string value, shared with the last one made for
// its place when the bytes are the same.
inline QString recentText(RecentTexts::Recent* recent, std::size_t place, std::string_view bytes) {
    if (!recent) return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    RecentTexts::Recent& last = recent[place];
    if (last.bytes.size() == bytes.size() && !last.text.isNull() &&
        sameBytes(last.bytes.data(), bytes.data(), bytes.size())) {
        return last.text;
    }
    last.text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    last.bytes = bytes;
    return last.text;
}

// The kind's reading of the value found under its key (nullptr: none).
// Texts, numbers and flags are read from the value itself, as the tree's
// readers read theirs; any other kind reads the value in an object of its
// own, as the tree would hold it. `recent` (with the field's place in its
// table) shares a text with the field's last one.
template <typename Kind>
typename Kind::type readTextValue(const JsonTextValue* found, std::string_view key,
                                  RecentTexts::Recent* recent = nullptr, std::size_t place = 0) {
    static const Json empty = Json::object();
    if (!found) return Kind::read(empty, key);
    constexpr bool textKind = std::is_same_v<Kind, Text> || std::is_same_v<Kind, OptionalText>;
    constexpr bool intKind = std::is_same_v<Kind, Int> || IsIntOr<Kind>::value;
    constexpr bool plainKind = textKind || intKind || std::is_same_v<Kind, Real> || std::is_same_v<Kind, Flag>;
    if constexpr (textKind) {
        if (found->kind() == JsonTextValue::Kind::string) {
            const std::string_view text = found->string();
            if (text.empty()) return typename Kind::type(QString());
            return typename Kind::type(recentText(recent, place, text));
        }
    } else if constexpr (intKind) {
        // As intValueOf reads them: a whole number in range as itself, a
        // text by its integer reading.
        constexpr qint64 absent = [] {
            if constexpr (IsIntOr<Kind>::value) return IsIntOr<Kind>::value_or;
            else return qint64(-1);
        }();
        qint64 whole = 0;
        if (wholeTextNumber(*found, whole)) return whole;
        if (found->kind() == JsonTextValue::Kind::string) return parseIntegerText(found->string()).value_or(absent);
    } else if constexpr (std::is_same_v<Kind, Real>) {
        // As doubleValueOf reads them.
        double real = 0;
        if (realTextNumber(*found, real)) return real;
        if (found->kind() == JsonTextValue::Kind::string) return parseFiniteRealText(found->string()).value_or(0.0);
    }
    Json value = found->toJson();
    if constexpr (plainKind) {
        const Json* v = value.is_null() ? nullptr : &value;  // null reads as absent
        if constexpr (textKind) {
            return typename Kind::type(stringValueOf(v));
        } else if constexpr (std::is_same_v<Kind, Int>) {
            return intValueOf(v);
        } else if constexpr (IsIntOr<Kind>::value) {
            return intValueOf(v, IsIntOr<Kind>::value_or);
        } else if constexpr (std::is_same_v<Kind, Real>) {
            return doubleValueOf(v);
        } else {
            return boolValueOf(v);
        }
    } else {
        Json holder = Json::object();
        holder[std::string(key)] = std::move(value);
        return Kind::read(holder, key);
    }
}

// For each key of a table, the first place it has in the table (two fields
// may read one key).
template <std::size_t N>
std::array<std::size_t, N> firstPlaces(const std::array<std::string_view, N>& keys) {
    std::array<std::size_t, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        out[i] = i;
        for (std::size_t j = 0; j < i; ++j) {
            if (keys[j] == keys[i]) {
                out[i] = j;
                break;
            }
        }
    }
    return out;
}

// The last value of each table key in the object. The members come in the
// table's order as a rule, so the key after the one found last is tried first.
template <std::size_t N>
void collectTextMembers(const JsonTextValue& object, const std::array<std::string_view, N>& keys,
                        std::array<JsonTextValue, N>& values, std::array<bool, N>& found) {
    if (object.kind() != JsonTextValue::Kind::object) throw JsonTextFallback{};
    std::size_t next = 0;
    object.forEachMember([&](std::string_view key, const JsonTextValue& value) {
        std::size_t at = N;
        if (next < N && keys[next] == key) {
            at = next;
        } else {
            for (std::size_t i = 0; i < N; ++i) {
                if (keys[i] == key) {
                    at = i;
                    break;
                }
            }
        }
        if (at == N) return;  // a key the record does not read (read through all the same)
        values[at] = value.held();
        found[at] = true;
        next = at + 1;
    });
}

// For each key of a table, the next place in the table that reads the same
// key (N: none).
template <std::size_t N>
std::array<std::size_t, N> nextPlaces(const std::array<std::string_view, N>& keys) {
    std::array<std::size_t, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        out[i] = N;
        for (std::size_t j = i + 1; j < N; ++j) {
            if (keys[j] == keys[i]) {
                out[i] = j;
                break;
            }
        }
    }
    return out;
}

// Each member of the object that the table reads, handed to `read(place,
// value)` for every place of its key as it is met. A key written twice is
// read twice and its last value stays, as the tree keeps it; a field whose
// key is absent keeps the record's default, the value an absent key gives.
template <std::size_t N, typename Read>
void readTextMembers(const JsonTextValue& object, const std::array<std::string_view, N>& keys,
                     const std::array<std::size_t, N>& first, const std::array<std::size_t, N>& next, Read&& read) {
    if (object.kind() != JsonTextValue::Kind::object) throw JsonTextFallback{};
    std::size_t expected = 0;
    object.forEachMember([&](std::string_view key, const JsonTextValue& value) {
        // From the key after the last one found, round once: a text whose
        // keys come in another order than the table's still finds most of
        // them a few places on. Any place of a key leads to its first.
        std::size_t at = N;
        for (std::size_t step = 0, i = expected; step < N; ++step, ++i) {
            if (i == N) i = 0;
            if (sameKey(keys[i], key)) {
                at = i;
                break;
            }
        }
        if (at == N) return;  // a key the record does not read (read through all the same)
        expected = at + 1;
        at = first[at];  // every field of the key, from its first place on
        if (next[at] == N) {
            read(at, value);
            return;
        }
        // Read by more than one field: a list or object is read once, kept.
        const JsonTextValue kept = value.held();
        for (std::size_t place = at; place != N; place = next[place]) read(place, kept);
    });
}

// A record read where the list keeps it: emplace_back(InPlace{read, element})
// constructs the element from the reader's result itself, where push_back
// would move a whole record (tens of texts) into place.
template <typename ReadRecord>
struct InPlace {
    ReadRecord& read;
    const JsonTextValue& element;
    operator std::invoke_result_t<ReadRecord&, const JsonTextValue&>() const { return read(element); }
};

// A page answer: its records in the list under `listKey`, each read by
// `readRecord(const JsonTextValue&)`, and the answer's other members read by
// Page::fromJson as they stand (the list's place left empty). None when the
// text is left to the tree reading: not an object, no list of objects
// there, or anything fromJson or a record reader would refuse. `top`, when
// given, receives those other members of a page read.
template <typename Page, typename Record, typename ReadRecord>
std::optional<Page> readPageText(std::string_view text, std::string_view listKey, std::vector<Record> Page::*list,
                                 ReadRecord&& readRecord, Json* top = nullptr) {
    std::optional<Page> out;
    try {
        RecentTexts recent;  // this page's, freed with it
        const bool read = readJsonText(text, [&](const JsonTextValue& root) {
            if (root.kind() != JsonTextValue::Kind::object) throw JsonTextFallback{};
            Json rest = Json::object();
            // The records are read where the list stands (the text is read
            // forward only); a list written twice takes the last one, as the
            // tree does.
            std::optional<std::vector<Record>> records;
            root.forEachMember([&](std::string_view key, const JsonTextValue& value) {
                if (key != listKey) {
                    rest[std::string(key)] = value.toJson();
                    return;
                }
                // Where the list stands, as the tree keeps it: its first place, its last value.
                rest[std::string(key)] = Json::array();
                records.reset();
                if (value.kind() != JsonTextValue::Kind::list) return;
                // Not counted ahead (a second pass over the list): sized from its first record.
                std::vector<Record> read;
                bool objects = true;
                std::size_t firstAt = 0;
                value.forEachElement([&](const JsonTextValue& element) {
                    if (element.kind() != JsonTextValue::Kind::object) objects = false;
                    if (!objects) return;
                    if (read.empty()) firstAt = textOffset(element);
                    if (read.size() == 1) reserveLikeTheFirst(read, firstAt, textOffset(element), text.size());
                    read.emplace_back(InPlace<std::remove_reference_t<ReadRecord>>{readRecord, element});
                });
                if (objects) records = std::move(read);
            });
            if (!records) throw JsonTextFallback{};
            Page page = Page::fromJson(rest);
            page.*list = std::move(*records);
            out = std::move(page);
            if (top) *top = std::move(rest);
        });
        if (!read) return std::nullopt;
    } catch (const JsonReadError&) {
        return std::nullopt;
    }
    return out;
}

}  // namespace zt_core::field

namespace zt_core {

// A page answer read from its text: straight when it can be, else through
// the tree, which fails (JsonReadError) as the tree reading of it does.
template <typename Page>
Page pageFromText(std::string_view text) {
    if (std::optional<Page> page = Page::fromPageText(text)) return std::move(*page);
    return Page::fromJson(parseJsonText(text));
}

}  // namespace zt_core

#define ZT_FIELD_TEXT_KEY(Kind, name, key) std::string_view(key),

#define ZT_FIELD_TEXT_READ(Kind, name, key)                                                               \
    record.name = ::zt_core::field::readTextValue<::zt_core::field::Kind>(                                \
        found[places[slot]] ? &values[places[slot]] : nullptr, key, recent, slot);                        \
    ++slot;

#define ZT_FIELD_TEXT_READER(Kind, name, key)                                                             \
    +[](Record& record, const ::zt_core::JsonTextValue& value,                                            \
        ::zt_core::field::RecentTexts::Recent* recent, std::size_t place) {                               \
        record.name =                                                                                     \
            ::zt_core::field::readTextValue<::zt_core::field::Kind>(&value, key, recent, place);          \
    },

#define ZT_DEFINE_FROM_TEXT_VALUE(Type, FIELDS)                                                          \
    Type Type::fromTextValue(const ::zt_core::JsonTextValue& object) {                                   \
        using Record = Type;                                                                             \
        static constexpr std::array keys{FIELDS(ZT_FIELD_TEXT_KEY)};                                     \
        static const auto first = ::zt_core::field::firstPlaces(keys);                                   \
        static const auto next = ::zt_core::field::nextPlaces(keys);                                     \
        using Reader = void (*)(Record&, const ::zt_core::JsonTextValue&,                                \
                                ::zt_core::field::RecentTexts::Recent*, std::size_t);                    \
        static constexpr std::array<Reader, keys.size()> readers{FIELDS(ZT_FIELD_TEXT_READER)};          \
        ::zt_core::field::RecentTexts::Recent* const recent =                                            \
            ::zt_core::field::RecentTexts::of(&keys, keys.size());                                       \
        Record record;                                                                                   \
        ::zt_core::field::readTextMembers(object, keys, first, next, [&](std::size_t place, const ::zt_core::JsonTextValue& value) { \
            readers[place](record, value, recent, place);                                                \
        });                                                                                              \
        return record;                                                                                   \
    }
