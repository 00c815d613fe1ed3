// The parsers a download keeps from one page to the next: every page read
// with a kept parser gives what a parser of its own gives, the depth limit
// and the faults of a page still send it to the tree reading, and no parser
// is left once the last keeper ends.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "zt_core/json/json_parse.h"
#include "zt_core/json/kept_text_parsers.h"
#include "zt_core/json/map_parse.h"
#include "zt_core/json/record_text_read.h"
#include "zt_core/models/catalogue/product_response.h"

using namespace zt_core;

namespace {

// A product page of `count` products whose texts differ from one to the next.
std::string productsPage(int count, int first = 1) {
    std::string list;
    for (int i = first; i < first + count; ++i) {
        if (!list.empty()) list += ',';
        list += R"({"variantID":)" + std::to_string(i) + R"(,"productID":)" + std::to_string(i) +
                R"(,"productName":"Product )" + std::to_string(i) + R"(","barcode":"89)" + std::to_string(i) +
                R"(","price":")" + std::to_string(i % 97) + R"(.50","tags":"Caf\u00e9"})";
    }
    return R"({"productList":[)" + list + R"(],"queryExecutionTime":1,"arrayConversionTime":1,)"
           R"("chainLogIDTime":1,"storeLogIDTime":1,"totalTime":1})";
}

std::string nested(int levels) { return std::string(std::size_t(levels), '[') + std::string(std::size_t(levels), ']'); }

// What the page reads as, straight when it can be: the dumped page, or "tree"
// when the straight reading leaves it to the tree.
std::string straightRead(const std::string& text) {
    const std::optional<ProductResponse> page = ProductResponse::fromPageText(text);
    return page ? page->toJson().dump() : std::string("tree");
}

// Walks the page's list and throws `thrown` at its `at`th record.
template <typename Thrown>
void throwAt(const std::string& text, int at, Thrown thrown) {
    int seen = 0;
    (void)readJsonText(text, [&](const JsonTextValue& root) {
        root.forEachMember([&](std::string_view key, const JsonTextValue& value) {
            if (key != "productList") return;
            value.forEachElement([&](const JsonTextValue& element) {
                if (++seen == at) throw thrown;
                (void)element.toJson();
            });
        });
    });
}

}  // namespace

TEST(KeptTextParsers, PagesReadWithAKeptParserAsWithOneOfTheirOwn) {
    // In turn: a large page, a smaller one (the kept parser is larger than the
    // text), a too-deep one, a broken one, a truncated one, a larger one again
    // (the parser grows), an empty page.
    const std::vector<std::string> pages{
        productsPage(150),
        productsPage(3, 1000),
        R"({"productList":[{"variantID":1,"zzz":)" + nested(300) + R"(}],"totalTime":1})",
        productsPage(2).insert(16, R"({"price":tru},)"),
        productsPage(50).substr(0, 500),
        productsPage(300, 5000),
        productsPage(0),
    };
    std::vector<std::string> own;
    for (const std::string& text : pages) own.push_back(straightRead(text));
    EXPECT_EQ(own[2], "tree");  // deeper than the limit: refused
    EXPECT_EQ(own[3], "tree");  // not JSON
    EXPECT_EQ(own[4], "tree");  // cut short
    EXPECT_NE(own[0], "tree");
    EXPECT_NE(own[5], "tree");

    const KeptTextParsers keep;
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < pages.size(); ++i) {
            SCOPED_TRACE("pass " + std::to_string(pass) + ", page " + std::to_string(i));
            EXPECT_EQ(straightRead(pages[i]), own[i]);
            EXPECT_EQ(KeptTextParsers::idleForTesting(), 1);  // one parser, taken back after each text
        }
    }
    // The tree reading of the refused pages still tells a too-deep text from a broken one.
    bool tooDeep = false;
    EXPECT_TRUE(parseJsonText(pages[2], &tooDeep).is_discarded());
    EXPECT_TRUE(tooDeep);
    EXPECT_TRUE(parseJsonText(pages[3], &tooDeep).is_discarded());
    EXPECT_FALSE(tooDeep);
}

TEST(KeptTextParsers, FreedWhenTheLastKeeperEnds) {
    const std::string page = productsPage(20);
    EXPECT_EQ(KeptTextParsers::idleForTesting(), 0);
    straightRead(page);
    EXPECT_EQ(KeptTextParsers::idleForTesting(), 0);  // none kept outside a download
    {
        const KeptTextParsers outer;
        {
            const KeptTextParsers inner;  // two downloads at once
            straightRead(page);
            EXPECT_EQ(KeptTextParsers::idleForTesting(), 1);
        }
        EXPECT_EQ(KeptTextParsers::idleForTesting(), 1);  // the other still reads
        straightRead(page);
        EXPECT_EQ(KeptTextParsers::idleForTesting(), 1);
    }
    EXPECT_EQ(KeptTextParsers::idleForTesting(), 0);
}

TEST(KeptTextParsers, PagesReadAtOnceOnSeveralThreadsEachTakeAParser) {
    constexpr int kThreads = 4;
    std::vector<std::string> pages, own;
    for (int t = 0; t < kThreads; ++t) {
        pages.push_back(productsPage(40 + 20 * t, 1 + 1000 * t));
        own.push_back(straightRead(pages.back()));
    }
    const KeptTextParsers keep;
    std::vector<std::vector<std::string>> read(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 12; ++i) read[std::size_t(t)].push_back(straightRead(pages[std::size_t((t + i) % kThreads)]));
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < 12; ++i) EXPECT_EQ(read[std::size_t(t)][std::size_t(i)], own[std::size_t((t + i) % kThreads)]);
    }
    EXPECT_GE(KeptTextParsers::idleForTesting(), 1);
    EXPECT_LE(KeptTextParsers::idleForTesting(), kThreads);
}

// A kept parser handed on after a read that did not end well, or while
// another read is still walking its own: the next text reads as it reads
// with a parser of its own.
TEST(KeptParserReuse, AReadThatThrewMidWalkLeavesTheParserFitForTheNextText) {
    const std::string large = productsPage(400);
    const std::string small = productsPage(7, 900);
    const std::string expectedSmall = straightRead(small);
    const std::string expectedLarge = straightRead(large);
    ASSERT_NE(expectedSmall, "tree");
    struct Case {
        const char* name;
        void (*thrower)(const std::string&);
    };
    const std::vector<Case> cases{
        {"a record reader's own error", [](const std::string& t) { throwAt(t, 150, std::runtime_error("bad record")); }},
        {"a field read that refuses", [](const std::string& t) { throwAt(t, 2, JsonReadError("price")); }},
        {"left to the tree mid-list", [](const std::string& t) { throwAt(t, 399, JsonTextFallback{}); }},
        {"thrown at the first record", [](const std::string& t) { throwAt(t, 1, std::runtime_error("first")); }},
    };
    const KeptTextParsers keep;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.thrower(large);
        } catch (...) {
        }
        EXPECT_LE(KeptTextParsers::idleForTesting(), 1) << "the thrown read's parser taken back, not a second one";
        EXPECT_EQ(straightRead(small), expectedSmall);
        try {
            c.thrower(large);
        } catch (...) {
        }
        EXPECT_EQ(straightRead(large), expectedLarge);
    }
}

TEST(KeptParserReuse, AReadInsideAReadTakesAParserOfItsOwn) {
    const std::string outer = productsPage(60);
    const std::string inner = productsPage(500, 3000);  // larger: a shared parser would be regrown under the outer walk
    const std::string expectedOuter = straightRead(outer);
    const std::string expectedInner = straightRead(inner);
    const KeptTextParsers keep;
    (void)straightRead(inner);  // one parser kept, large enough for either
    ASSERT_EQ(KeptTextParsers::idleForTesting(), 1);

    std::vector<std::string> innerReads;
    Json walked = Json::object();
    const bool read = readJsonText(outer, [&](const JsonTextValue& root) {
        root.forEachMember([&](std::string_view key, const JsonTextValue& value) {
            if (key == "productList") {
                Json list = Json::array();
                int i = 0;
                value.forEachElement([&](const JsonTextValue& element) {
                    // Between two records of the outer page, a whole other page.
                    if (i++ % 20 == 0) innerReads.push_back(straightRead(inner));
                    list.push_back(element.toJson());
                });
                walked[std::string(key)] = std::move(list);
            } else {
                walked[std::string(key)] = value.toJson();
            }
        });
    });
    ASSERT_TRUE(read);
    EXPECT_EQ(walked, parseJsonText(outer)) << "the outer walk read on as if alone";
    ASSERT_EQ(innerReads.size(), 3u);
    for (const std::string& r : innerReads) EXPECT_EQ(r, expectedInner);
    EXPECT_EQ(KeptTextParsers::idleForTesting(), 2);
    EXPECT_EQ(straightRead(outer), expectedOuter);
}

TEST(KeptParserReuse, KeepersComingAndGoingWhileOtherThreadsRead) {
    std::vector<std::string> pages, expected;
    for (int t = 0; t < 4; ++t) {
        pages.push_back(productsPage(30 + 90 * t, 1 + 1000 * t));
        expected.push_back(straightRead(pages.back()));
    }
    pages.push_back(productsPage(5).substr(0, 90));  // cut short
    expected.push_back("tree");
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    // Two downloads starting and ending over and over, each keeper living a
    // few reads of its own.
    for (int k = 0; k < 2; ++k) {
        threads.emplace_back([&, k] {
            while (!stop.load()) {
                const KeptTextParsers keep;
                if (straightRead(pages[std::size_t(k)]) != expected[std::size_t(k)]) ++wrong;
            }
        });
    }
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back([&, t] {
            for (int i = 0; i < 40; ++i) {
                const std::size_t p = std::size_t((t + i) % int(pages.size()));
                if (straightRead(pages[p]) != expected[p]) ++wrong;
            }
        });
    }
    for (std::thread& r : readers) r.join();
    stop = true;
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(KeptTextParsers::idleForTesting(), 0) << "no keeper left: no parser either";
}
