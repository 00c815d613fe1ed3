/*
 * Checks how values are read out of parsed JSON objects, and how strict each family of readers is.
 * Most tests wrap one value under the key "v", or use an object without it, and compare the
 * reader's answer with a table row. The forgiving readers fall back to a default, the strict ones
 * throw JsonReadError, and the list and record readers hand each nested object to a mapper such as
 * Line::fromJson. The later tests cover free functions taking a JSON value or a pointer to one,
 * then writing and key lookup.
 */
#include <gtest/gtest.h>

#include <limits>

#include "zt_core/json/map_parse.h"

using namespace zt_core;

namespace {

// A value placed under "v", or an object without it when absent.
Json with(const Json& value) { return Json{{"v", value}}; }
// An empty object rather than a JSON null, so a missing key is tested apart from with(nullptr),
// where the key exists and holds null.
const Json kAbsent = Json::object();

// Smallest record with a mapper. The fields have no initializers of their own, so the defaults
// seen in the tests come from the readers inside fromJson.
struct Line {
    qint64 id;
    QString name;
    // Missing fields do not make this throw: an empty object maps to id -1 and an empty name. A
    // JsonReadError in the list and record tests therefore comes from the reader around the
    // mapper.
    static Line fromJson(const Json& j) { return {MapParse::parseInt(j, "id"), MapParse::parseString(j, "name")}; }
};

}  // namespace

// The default is -1. Integer texts are trimmed and may be hexadecimal, so " 12 " gives 12 and
// "0x1F" gives 31, but a real is refused even when whole: 5.0 and "7.0" both give -1.
TEST(MapParse, ParseInt) {
    const struct {
        Json map;
        qint64 expected;
    } cases[] = {
        {with(7), 7},           {with("7"), 7},       {with("7.0"), -1},  {with(5.0), -1},   {with(12.0), -1},
        {with(" 12 "), 12},     {with("0x1F"), 31},   {with("12a"), -1},  {with(nullptr), -1}, {kAbsent, -1},
        {with(true), -1},       {with(Json::array()), -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MapParse::parseInt(c.map, "v"), c.expected) << c.map.dump();
    }
    // The third argument replaces -1 both for a text that does not read and for a missing key.
    EXPECT_EQ(MapParse::parseInt(with("x"), "v", 0), 0);
    EXPECT_EQ(MapParse::parseInt(kAbsent, "v", 3), 3);
}

// Same acceptance as parseInt, but failure is an empty optional, so a real -1 in the data can be
// told from nothing. parseBundleId also demands a positive number: 4 and "9" pass, while 0, "0"
// and -3 give no value.
TEST(MapParse, ParseIntOrNullAndBundleId) {
    EXPECT_EQ(MapParse::parseIntOrNull(with(12), "v"), 12);
    EXPECT_EQ(MapParse::parseIntOrNull(with(12.0), "v"), std::nullopt);
    EXPECT_EQ(MapParse::parseIntOrNull(with("12"), "v"), 12);
    EXPECT_EQ(MapParse::parseIntOrNull(kAbsent, "v"), std::nullopt);

    const struct {
        Json map;
        std::optional<qint64> expected;
    } cases[] = {
        {with(4), 4}, {with("9"), 9}, {with(0), std::nullopt}, {with(-3), std::nullopt}, {with("0"), std::nullopt},
        {with(4.0), std::nullopt}, {with(true), std::nullopt}, {with("x"), std::nullopt}, {kAbsent, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MapParse::parseBundleId(c.map, "v"), c.expected) << c.map.dump();
    }
}

// Here the fallback is 0, so a caller cannot tell a stored zero from an unreadable value.
TEST(MapParse, ParseDoubleAndFirstOfKeys) {
    const struct {
        Json map;
        double expected;
    } cases[] = {
        {with("12.50"), 12.5}, {with(12), 12.0}, {with(""), 0}, {with(true), 0},
        {with(nullptr), 0},    {kAbsent, 0},     {with(" 1e2 "), 100.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MapParse::parseDouble(c.map, "v"), c.expected) << c.map.dump();
    }
    // Keys are tried in the order given, and one that does not read is passed over: "a" is null,
    // "b" is not numeric, "c" gives 2.5, and the 9 under "d" does not count.
    const Json row = {{"a", nullptr}, {"b", "x"}, {"c", "2.5"}, {"d", 9}};
    EXPECT_EQ(MapParse::parseDoubleFromKeys(row, {"a", "b", "c", "d"}), 2.5);
    EXPECT_EQ(MapParse::parseDoubleFromKeys(row, {"missing", "d"}), 9.0);
    // When no key yields a number the result is 0.0, not a failure.
    EXPECT_EQ(MapParse::parseDoubleFromKeys(row, {"a", "b"}), 0.0);
}

TEST(MapParse, ParseStringUsesTextForm) {
    EXPECT_EQ(MapParse::parseString(with(12.5), "v"), "12.5");
    // A real keeps its fraction in the text, which keeps 120.0 and 120 distinct after conversion.
    EXPECT_EQ(MapParse::parseString(with(120.0), "v"), "120.0");
    EXPECT_EQ(MapParse::parseString(with(120), "v"), "120");
    EXPECT_EQ(MapParse::parseString(with(true), "v"), "true");
    // The empty default applies to an empty text only, never to a missing value.
    EXPECT_EQ(MapParse::parseString(with(""), "v", "-"), "-");
    EXPECT_EQ(MapParse::parseString(kAbsent, "v", "-"), "");
    EXPECT_EQ(MapParse::parseString(with(nullptr), "v", "-"), "");
}

TEST(MapParse, ParseBool) {
    const struct {
        Json map;
        bool expected;
    } cases[] = {
        {with(true), true}, {with(1), true},      {with("1"), true},    {with("true"), true},
        {with(false), false}, {with("TRUE"), false}, {with("True"), false}, {with(1.0), false},
        {with(2), false},   {with("yes"), false}, {kAbsent, false},     {with(nullptr), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MapParse::parseBool(c.map, "v"), c.expected) << c.map.dump();
    }
}

// The three list readers differ on a missing key: requiredList throws, optionalList gives no
// value, listOrEmpty gives an empty list. Content of the wrong shape is an error, not a reason to
// fall back.
TEST(MapParse, NestedListsByWay) {
    const Json good = {{"items", {{{"id", 1}, {"name", "Tea"}}, {{"id", "2"}, {"name", "Bun"}}}}};
    const auto lines = MapParse::requiredList(good, "items", Line::fromJson);
    // Must be an ASSERT, since the lines below index element 1. That element's id is the text "2",
    // which parseInt inside the mapper turns into 2.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].id, 2);
    EXPECT_EQ(lines[1].name, "Bun");

    EXPECT_THROW(MapParse::requiredList(kAbsent, "items", Line::fromJson), JsonReadError);
    EXPECT_FALSE(MapParse::optionalList(kAbsent, "items", Line::fromJson).has_value());
    EXPECT_TRUE(MapParse::listOrEmpty(kAbsent, "items", Line::fromJson).empty());

    // A null element fails the whole list; it is neither skipped nor mapped to a default Line.
    const Json nullElement = {{"items", {{{"id", 1}}, nullptr}}};
    EXPECT_THROW(MapParse::requiredList(nullElement, "items", Line::fromJson), JsonReadError);
    EXPECT_THROW(MapParse::optionalList(nullElement, "items", Line::fromJson), JsonReadError);
    // The braces around a single pair build an object, {"id": 1}, not a list with one element, so
    // even the most lenient list reader refuses it.
    EXPECT_THROW(MapParse::listOrEmpty(Json{{"items", {{"id", 1}}}}, "items", Line::fromJson), JsonReadError);
}

// Records follow the list rules: a missing key throws, gives no value or gives an empty record,
// depending on the reader, while an array where an object belongs throws even from the optional
// one.
TEST(MapParse, NestedRecordsByWay) {
    EXPECT_THROW(MapParse::requiredRecord(kAbsent, "line", Line::fromJson), JsonReadError);
    EXPECT_FALSE(MapParse::optionalRecord(kAbsent, "line", Line::fromJson).has_value());
    EXPECT_THROW(MapParse::optionalRecord(Json{{"line", Json::array()}}, "line", Line::fromJson), JsonReadError);
    const Line empty = MapParse::recordOrEmpty(kAbsent, "line", Line::fromJson);
    // The id is -1 and not 0, so the empty record carries the mapper's own defaults rather than a
    // value-initialized Line.
    EXPECT_EQ(empty.id, -1);
    EXPECT_EQ(empty.name, "");
}

TEST(MapParse, ParseFailsNamingTypeAndKey) {
    const Json noData = {{"data", nullptr}};
    try {
        // No key is passed, yet the message names "data": that is the default key.
        MapParse::parse<Line>(noData, Line::fromJson);
        // FAIL returns from the test without throwing, so the catch below cannot mistake a missing
        // exception for the expected one.
        FAIL() << "expected a failure";
    } catch (const JsonReadError& e) {
        EXPECT_STREQ(e.what(), "Expected Line Data is null from key : data");
    }
    try {
        // For a vector the message wraps the element type's name, giving List<Line>, and it
        // carries the key that was passed.
        MapParse::parse<std::vector<Line>>(kAbsent, Line::fromJson, "rows");
        FAIL() << "expected a failure";
    } catch (const JsonReadError& e) {
        EXPECT_STREQ(e.what(), "Expected List<Line> Data is null from key : rows");
    }
    // A fallback that has nothing to give fails the same way.
    EXPECT_THROW(MapParse::parse<Line>(noData, Line::fromJson, "data", [] { return std::optional<Line>(); }),
                 JsonReadError);
    // The fallback supplies the result when the value under the key is null, so the id is 9
    // although there was nothing to map.
    const Line fallback =
        MapParse::parse<Line>(noData, Line::fromJson, "data", [] { return std::optional<Line>(Line{9, "x"}); });
    EXPECT_EQ(fallback.id, 9);

    // One more pair of braces than an object needs makes this an array holding one object. The
    // type argument of parse must match that shape: a vector reads it, a single Line does not.
    const Json list = {{"data", {{{"id", 3}}}}};
    EXPECT_EQ(MapParse::parse<std::vector<Line>>(list, Line::fromJson).at(0).id, 3);
    EXPECT_THROW(MapParse::parse<Line>(list, Line::fromJson), JsonReadError);  // shape mismatch
    EXPECT_THROW(MapParse::parse<std::vector<Line>>(Json{{"data", {{"id", 3}}}}, Line::fromJson), JsonReadError);

    // A null is an ordinary answer here, not an error. Note that the key comes before the mapper,
    // the reverse of parse.
    EXPECT_FALSE(MapParse::parseNullable<Line>(noData, "data", Line::fromJson).has_value());
}

// Plain types such as qint64 and QString are converted without help, so the text "5" reads as 5 or
// as "5" according to the type asked for.
TEST(MapParse, ParseAnyNeedsMapperForRecords) {
    const Json j = {{"n", "5"}, {"line", {{"id", 4}}}};
    EXPECT_EQ(MapParse::parseAny<qint64>(j, "n"), 5);
    EXPECT_EQ(MapParse::parseAny<QString>(j, "n"), "5");
    try {
        // Leaving out the mapper for a record still compiles; the mistake shows only at run time,
        // as this exception.
        MapParse::parseAny<Line>(j, "line");
        FAIL() << "expected a failure";
    } catch (const JsonReadError& e) {
        EXPECT_STREQ(e.what(), "modelMapper is required");
    }
    EXPECT_EQ(MapParse::parseAny<Line>(j, "line", Line::fromJson).id, 4);
    EXPECT_THROW(MapParse::parseAny<Line>(j, "absent", Line::fromJson), JsonReadError);
}

TEST(MapParse, RawNumbersAndLists) {
    // Fractions are cut toward zero, not rounded or floored: 12.9 gives 12 and -12.9 gives -12,
    // not -13.
    EXPECT_EQ(MapParse::requiredNumberAsInt(with(12.9), "v"), 12);
    EXPECT_EQ(MapParse::requiredNumberAsInt(with(-12.9), "v"), -12);
    EXPECT_EQ(MapParse::requiredNumberAsDouble(with(12), "v"), 12.0);
    // The strict readers want a JSON number, so the text "12", which parseInt accepts, throws
    // here.
    EXPECT_THROW(MapParse::requiredNumberAsInt(with("12"), "v"), JsonReadError);
    EXPECT_THROW(MapParse::requiredNumberAsDouble(kAbsent, "v"), JsonReadError);
    EXPECT_FALSE(MapParse::optionalNumberAsInt(kAbsent, "v").has_value());
    EXPECT_EQ(*MapParse::optionalTextList(with(Json::array({"a", "b"})), "v"), QStringList({"a", "b"}));
    // One element that is not text fails the whole list; the 1 is not turned into "1".
    EXPECT_THROW(MapParse::optionalTextList(with(Json::array({"a", 1})), "v"), JsonReadError);
}

TEST(MapParse, NumbersOutsideTheIntegerRangeFailTheStrictRead) {
    // Both signs, reals and whole numbers are covered. The last entry is one past the signed
    // maximum, and the one before it is the largest unsigned 64-bit value. Converting an
    // out-of-range real to an integer is undefined in C++, so the range has to be settled before
    // the cast.
    const char* outside[] = {"1e19", "-1e19", "9.3e18", "18446744073709551615", "9223372036854775808"};
    for (const char* text : outside) {
        const Json map = Json::parse(std::string("{\"groupId\":") + text + "}");
        EXPECT_THROW(MapParse::requiredNumberAsInt(map, "groupId"), JsonReadError) << text;
        // Optional means the key may be missing; a number that is present but too large still
        // throws.
        EXPECT_THROW(MapParse::optionalNumberAsInt(map, "groupId"), JsonReadError) << text;
    }
    EXPECT_EQ(MapParse::requiredNumberAsInt(Json::parse(R"({"v":9223372036854775807})"), "v"),
              std::numeric_limits<qint64>::max());
    EXPECT_EQ(MapParse::requiredNumberAsInt(Json::parse(R"({"v":-9223372036854775808})"), "v"),
              std::numeric_limits<qint64>::min());
    // A large negative real inside the range passes, so the check does not refuse big reals as
    // such.
    EXPECT_EQ(MapParse::requiredNumberAsInt(with(-9.2e18), "v"), -9200000000000000000);
    EXPECT_EQ(MapParse::requiredNumberAsInt(with(-12.9), "v"), -12);
}

TEST(MapParse, RealReadersRefuseValuesThatAreNotFinite) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The texts include "1e400", which looks like a plain number but is too large for a double.
    // The last three entries are JSON reals that are already not finite.
    const Json values[] = {"NaN", "Infinity", "-Infinity", "1e400", " 1e400 ", Json(nan), Json(inf), Json(-inf)};
    for (const Json& v : values) {
        EXPECT_EQ(MapParse::parseDouble(with(v), "v"), 0.0) << v.dump();
        EXPECT_EQ(MapParse::parseDoubleOrNull(with(v), "v"), std::nullopt) << v.dump();
        const Json both{{"price", v}, {"mrp", "2.5"}};
        // A value that is not finite counts as unreadable, so the search moves on from "price" and
        // takes 2.5 from "mrp".
        EXPECT_EQ(MapParse::parseDoubleFromKeys(both, {"price", "mrp"}), 2.5) << v.dump();
        if (v.is_number()) {
            EXPECT_THROW(MapParse::requiredNumberAsDouble(with(v), "v"), JsonReadError);
        }
    }
    EXPECT_EQ(MapParse::parseDouble(with("1e300"), "v"), 1e300);
}

// Reals and texts are treated differently: the number 2.9 is cut to 2, but the text "7.5" falls
// back to -1.
TEST(MapParse, ToIntSafe) {
    const struct {
        Json value;
        qint64 expected;
    } cases[] = {
        {nullptr, -1}, {12, 12}, {2.9, 2}, {-2.9, -2}, {" 7 ", 7}, {"  ", -1},
        {"7.5", -1},   {true, -1}, {Json::array(), -1}, {Json::object(), -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toIntSafe(c.value), c.expected) << c.value.dump();
    }
    EXPECT_EQ(toIntSafe(nullptr), -1);
    EXPECT_EQ(toIntSafe(Json("abc"), 0), 0) << "the sales report rows fall back to 0";
    EXPECT_EQ(toIntSafe(nullptr, 0), 0);
}

// The dashboard's readers: numbers and numeric texts alike, 0 for the rest.
TEST(MapParse, LenientIntTriesTheTextAsARealAndFailsOnlyWithoutAnInteger) {
    const struct {
        Json value;
        qint64 expected;
    } cases[] = {
        {"12.7", 12}, {" 42 ", 42}, {"0x10", 16}, {12.9, 12}, {-3.5, -3}, {7, 7}, {"-2.5e1", -25},
        {"abc", 0},   {true, 0},    {nullptr, 0}, {Json::array({1}), 0}, {Json::object(), 0}, {"", 0},
    };
    for (const auto& c : cases) {
        // "0x10" gives 16 although the real grammar has no hexadecimal, so the integer form must
        // be accepted too, while "-2.5e1" reads as the real -25.0 and becomes -25.
        EXPECT_EQ(lenientInt(&c.value), c.expected) << c.value.dump();
    }
    EXPECT_EQ(lenientInt(nullptr), 0) << "absent key";
    // These hold no 64-bit integer: a read that passed them as 0 would hide it.
    for (const Json& noInteger : {Json("1e999"), Json("NaN"), Json("-Infinity"), Json(1e30), Json("1e30"),
                                  Json(std::numeric_limits<std::uint64_t>::max())}) {
        EXPECT_THROW(lenientInt(&noInteger), JsonReadError) << noInteger.dump();
    }
}

// Unlike lenientInt, which throws for "1e999", the real reader gives 0 for it.
TEST(MapParse, LenientRealAndItsListGiveZeroForWhatDoesNotRead) {
    const struct {
        Json value;
        double expected;
    } cases[] = {
        {"12.50", 12.5}, {7, 7.0}, {2.25, 2.25}, {true, 0}, {"abc", 0}, {"1e999", 0}, {nullptr, 0}, {Json::object(), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lenientReal(&c.value), c.expected) << c.value.dump();
    }
    EXPECT_EQ(lenientReal(nullptr), 0);

    const Json list = Json::parse(R"([1, "2.5", null, "x", true])");
    // Unreadable elements become 0 instead of being dropped, so five elements in give five out and
    // positions still line up with the source.
    EXPECT_EQ(lenientRealList(&list), (std::vector<double>{1, 2.5, 0, 0, 0}));
    const Json notList = Json::object();
    EXPECT_TRUE(lenientRealList(&notList).empty());
    EXPECT_TRUE(lenientRealList(nullptr).empty());
}

TEST(MapParse, LenientObjectsSkipsWhatIsNotAnObject) {
    const auto id = [](const Json& j) { return MapParse::parseInt(j, "id"); };
    const Json mixed = Json::parse(R"([{"id": 1}, 5, "x", null, [], {"id": 2}])");
    // Here elements are dropped: six go in, and the two objects come out in their original order.
    // Indexes into the result do not match the source list.
    EXPECT_EQ(lenientObjects(&mixed, id), (std::vector<qint64>{1, 2}));
    for (const Json& other : {Json(nullptr), Json::object(), Json(3), Json("list")}) {
        EXPECT_TRUE(lenientObjects(&other, id).empty()) << other.dump();
    }
    EXPECT_TRUE(lenientObjects(nullptr, id).empty());
}

TEST(MapParse, WritesKeysInDeclarationOrderAndKeepsRealsApart) {
    Json out;
    out["zeta"] = 5.0;
    out["alpha"] = 5;
    out["mid"] = QString("x");
    out["none"] = std::optional<QString>();
    // Keys come out as they were assigned, not sorted, and 5.0 keeps its fraction beside the
    // integer 5. An empty optional assigned directly is written as null.
    EXPECT_EQ(out.dump(), R"({"zeta":5.0,"alpha":5,"mid":"x","none":null})");
    // whenNotNull leaves the key out altogether, where plain assignment would write a null.
    MapExt::whenNotNull(out, "skip", std::optional<qint64>());
    MapExt::whenNotNull(out, "kept", std::optional<qint64>(3));
    EXPECT_FALSE(out.contains("skip"));
    EXPECT_EQ(out["kept"], 3);
}

TEST(MapParse, KeysFoundInAnyOrderAndAcrossObjects) {
    // The search starts after the key found last; any order of reading, a
    // missing key, a second object read in between and a null value must
    // give what a full search gives.
    const Json a = Json::parse(R"({"w": 1, "x": "two", "y": null, "z": 4})");
    const Json b = Json::parse(R"({"z": 40, "w": 10})");
    struct Step {
        const Json* object;
        const char* key;
        qint64 expected;
    };
    // Going from "z" back to "w" needs a search that wraps round to the start, and "q" needs one
    // that ends after a full round. The objects order their keys differently and differ in size:
    // "z" is fourth in a, while b has two entries, so a position remembered from one must not be
    // relied on in the other.
    const std::vector<Step> steps{{&a, "w", 1},  {&a, "z", 4},  {&a, "w", 1},   {&b, "w", 10}, {&a, "x", -1},
                                  {&a, "y", -1}, {&a, "q", -1}, {&b, "z", 40},  {&a, "z", 4},  {&b, "q", -1},
                                  {&a, "w", 1},  {&b, "w", 10}, {&b, "w", 10}};
    for (const Step& s : steps) EXPECT_EQ(MapParse::parseInt(*s.object, s.key), s.expected) << s.key;
    EXPECT_EQ(MapParse::parseString(a, "x"), "two");
    // hasKey counts a key holding null as present, while lookup answers nullptr for it, so lookup
    // alone cannot tell null from missing.
    EXPECT_TRUE(MapParse::hasKey(a, "y"));
    EXPECT_FALSE(MapParse::hasKey(b, "y"));
    EXPECT_EQ(MapParse::lookup(a, "y"), nullptr);
    // Whole numbers the parser keeps as unsigned read as themselves up to
    // the signed limit and fail past it, as their text does.
    const Json big = Json::parse(R"({"n": 9223372036854775807, "m": 9223372036854775808})");
    EXPECT_EQ(MapParse::parseInt(big, "n"), std::numeric_limits<qint64>::max());
    EXPECT_EQ(MapParse::parseInt(big, "m"), -1);
}
