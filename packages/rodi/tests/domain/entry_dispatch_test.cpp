/*
 * Feeds chooseEntry with argument lists such as a starting process receives and checks three
 * things: which alternative of the EntryChoice variant comes back, what the debug callback was
 * given, and which data the chosen entry carries. The first test turns the variant into a short
 * name, so that a table row can state the expected window as plain text. The second opens the
 * variant itself and reads the channel and the window arguments.
 */
#include <gtest/gtest.h>

#include "rodi/domain/startup/entry_dispatch.h"

using namespace rodi;

namespace {

// The visitor has one overload per entry type and no catch-all, so a new alternative in
// EntryChoice stops this from compiling until it is given a name here.
const char* entryDispatchName(const EntryChoice& choice) {
    struct Names {
        const char* operator()(const MainWindowEntry&) const { return "main"; }
        const char* operator()(const CustomerDisplayEntry&) const { return "cfd"; }
        const char* operator()(const DailySalesEntry&) const { return "dsr"; }
        const char* operator()(const ApiTesterEntry&) const { return "api_tester"; }
    };
    return std::visit(Names{}, choice);
}

}  // namespace

TEST(EntryDispatch, TheCommandLineDecidesWhichWindowTheProcessIs) {
    const QString failed = QStringLiteral("DSR: Failed to parse multi_window arguments: ");
    struct Row {
        QStringList arguments;
        const char* entry;
        QString printed;  // the start of the one debug line, or empty for none
    };
    // An unusable role and unusable JSON both end at the customer display, but they differ in what
    // is printed: {"role": "kitchen"} gives "cfd" silently, while "{not json" gives "cfd" and one
    // line. A missing third argument is silent too.
    const Row rows[] = {
        {{}, "main", {}},
        {{"--verbose"}, "main", {}},
        // Only the first argument names a secondary window.
        {{"1", "multi_window"}, "main", {}},
        {{"multi_window"}, "cfd", {}},
        {{"multi_window", "7"}, "cfd", {}},
        {{"multi_window", "7", "{not json"}, "cfd", failed + "the window arguments are not JSON"},
        {{"multi_window", "7", "[1, 2]"}, "cfd", failed + "the window arguments are not a JSON object"},
        {{"multi_window", "7", R"({"role": "dsr"})"}, "dsr", {}},
        {{"multi_window", "7", R"({"role": "dsr", "state": {"total": 12}})"}, "dsr", {}},
        // A state or a seed on a command line is never read, nor printed.
        {{"multi_window", "7", R"({"role": "dsr", "state": 5})"}, "dsr", {}},
        {{"multi_window", "7", R"({"role": "api_tester", "seed": "x"})"}, "api_tester", {}},
        {{"multi_window", "7", R"({"role": "api_tester"})"}, "api_tester", {}},
        {{"multi_window", "7", R"({"role": "cfd"})"}, "cfd", {}},
        {{"multi_window", "7", R"({"role": "kitchen"})"}, "cfd", {}},
        {{"multi_window", "7", R"({"window": 2})"}, "cfd", {}},
        {{"multi_window", "7", R"({"role": 3})"}, "cfd", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments.join(' ').toStdString());
        std::vector<QString> printed;
        // The vector is new for each row, so a line printed for an earlier row can't satisfy or
        // spoil this one.
        const EntryChoice choice = chooseEntry(row.arguments, [&](const QString& line) { printed.push_back(line); });
        EXPECT_STREQ(entryDispatchName(choice), row.entry);
        if (row.printed.isEmpty()) {
            EXPECT_TRUE(printed.empty());
        } else {
            // front() on an empty vector is undefined, so the size has to be asserted first. The
            // whole line is then compared, prefix and reason together.
            ASSERT_EQ(printed.size(), 1u);
            EXPECT_EQ(printed.front(), row.printed);
        }
    }
}

TEST(EntryDispatch, EachWindowGetsItsChannelAndNeverAStateOrSeed) {
    const auto dsr = chooseEntry({"multi_window", "1", R"({"role": "dsr", "state": {"total": 12}, "channel": "/run/a"})"}, {});
    // std::get throws when the variant holds another type; asserting the alternative first turns a
    // wrong choice into a readable failure.
    ASSERT_TRUE(std::holds_alternative<DailySalesEntry>(dsr));
    EXPECT_EQ(std::get<DailySalesEntry>(dsr).channel, QStringLiteral("/run/a"));

    const auto cfd = chooseEntry({"multi_window", "1", R"({"role": "cfd", "channel": "/run/b"})"}, {});
    EXPECT_EQ(std::get<CustomerDisplayEntry>(cfd).channel, QStringLiteral("/run/b"));
    const auto noChannel = chooseEntry({"multi_window", "1", R"({"role": "cfd", "channel": ""})"}, {});
    // channel is compared as text above and tested as a truth value here, so the field itself can
    // say that there is no channel.
    EXPECT_FALSE(std::get<CustomerDisplayEntry>(noChannel).channel);

    const auto tester = chooseEntry({"multi_window", "1", R"({"role": "api_tester", "extra": [1], "seed": {"p": 1}})"}, {});
    ASSERT_TRUE(std::holds_alternative<ApiTesterEntry>(tester));
    // Comparing the dumped text pins the key order as well: "role" stays before "extra", as it was
    // given. The seed is dropped, and an unknown key such as "extra" is passed on.
    EXPECT_EQ(std::get<ApiTesterEntry>(tester).windowArguments.dump(), R"({"role":"api_tester","extra":[1]})");
}
