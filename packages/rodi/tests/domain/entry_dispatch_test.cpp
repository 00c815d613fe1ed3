#include <gtest/gtest.h>

#include "rodi/domain/startup/entry_dispatch.h"

using namespace rodi;

namespace {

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
        {{"multi_window", "7", R"({"role": "dsr", "state": 5})"}, "cfd", failed + "\"state\" is not a JSON object"},
        {{"multi_window", "7", R"({"role": "api_tester"})"}, "api_tester", {}},
        {{"multi_window", "7", R"({"role": "cfd"})"}, "cfd", {}},
        {{"multi_window", "7", R"({"role": "kitchen"})"}, "cfd", {}},
        {{"multi_window", "7", R"({"window": 2})"}, "cfd", {}},
        {{"multi_window", "7", R"({"role": 3})"}, "cfd", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments.join(' ').toStdString());
        std::vector<QString> printed;
        const EntryChoice choice = chooseEntry(row.arguments, [&](const QString& line) { printed.push_back(line); });
        EXPECT_STREQ(entryDispatchName(choice), row.entry);
        if (row.printed.isEmpty()) {
            EXPECT_TRUE(printed.empty());
        } else {
            ASSERT_EQ(printed.size(), 1u);
            EXPECT_EQ(printed.front(), row.printed);
        }
    }
}

TEST(EntryDispatch, TheDailySalesWindowGetsItsStateAndTheApiTesterTheWholeObject) {
    const auto dsr = chooseEntry({"multi_window", "1", R"({"role": "dsr", "state": {"total": 12}})"}, {});
    ASSERT_TRUE(std::holds_alternative<DailySalesEntry>(dsr));
    ASSERT_TRUE(std::get<DailySalesEntry>(dsr).initialState.has_value());
    EXPECT_EQ(std::get<DailySalesEntry>(dsr).initialState->dump(), R"({"total":12})");

    const auto noState = chooseEntry({"multi_window", "1", R"({"role": "dsr"})"}, {});
    EXPECT_FALSE(std::get<DailySalesEntry>(noState).initialState.has_value());

    const auto tester = chooseEntry({"multi_window", "1", R"({"role": "api_tester", "extra": [1]})"}, {});
    ASSERT_TRUE(std::holds_alternative<ApiTesterEntry>(tester));
    EXPECT_EQ(std::get<ApiTesterEntry>(tester).windowArguments.dump(), R"({"role":"api_tester","extra":[1]})");
}
