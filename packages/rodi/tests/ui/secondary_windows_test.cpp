/*
 * Opens the secondary windows through their entry functions and checks title, visibility, console
 * output and deletion on close. SecondaryWindowsConsole collects the debug console lines of one
 * test, so it has to exist before a window is started. The API tester is also opened with a good
 * seed, an unreadable seed and a program that does not exist.
 */
#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

#include "rodi/app/secondary/secondary_windows.h"
#include "zt_app_shell/src/api_tester/api_tester_page.h"
#include "zt_logging/console/developer_console.h"
#include "zt_testing/test_support.h"

using namespace rodi;

namespace {

// The debug console of one test.
class SecondaryWindowsConsole {
public:
    // The sink captures this, so the destructor has to replace it with an empty one; otherwise a
    // later console line would be written into a destroyed object.
    SecondaryWindowsConsole() {
        zt_logging::setDebugConsoleSink([this](const QString& line) { lines.push_back(line); });
    }
    ~SecondaryWindowsConsole() { zt_logging::setDebugConsoleSink({}); }
    std::vector<QString> lines;
};

}  // namespace

TEST(SecondaryWindows, EachWindowShowsItsTitleAndNoneIsAPlaceholder) {
    SecondaryWindowsConsole console;
    struct Row {
        std::function<QWidget*()> start;
        const char* title;
        const char* printed;  // the entry's line, or empty
    };
    const Row rows[] = {
        {[] { return cfdMain(); }, "Customer Display", "CFD: cfdMain entrypoint reached, second engine alive"},
        {[] { return dsrMain(std::nullopt, zt_core::Json::object()); }, "Daily Sales Report",
         "DSR: dsrMain entrypoint reached, second engine alive"},
        {[] { return runApiTesterWindow({{"role", "api_tester"}}); }, "API Tester", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        console.lines.clear();
        // QPointer turns null when the widget is destroyed, which lets the last check see the
        // deletion without touching freed memory.
        QPointer<QWidget> window = row.start();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), row.title);
        EXPECT_EQ(window->findChild<QLabel*>("notBuiltNote"), nullptr);
        // An empty string means that no output is checked for that window.
        if (*row.printed) {
            EXPECT_EQ(console.lines, std::vector<QString>{row.printed});
        }
        window->close();  // deleted when closed
        // close() only posts the deletion. Delivering the DeferredDelete events here carries it
        // out without running an event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull());
    }
}

TEST(SecondaryWindows, TheApiTesterReadsItsSeedAndSaysWhenItCannot) {
    SecondaryWindowsConsole console;
    // This window is never closed, so the test owns it and deletes it through the unique_ptr.
    std::unique_ptr<QWidget> seeded(
        runApiTesterWindow({{"role", "api_tester"}, {"seed", {{"path", "v1/x"}, {"storeId", "11"}}}}));
    EXPECT_TRUE(seeded->property("seeded").toBool());
    EXPECT_TRUE(console.lines.empty());
    // The page of the seed alone, the one without a seed gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto pages = seeded->findChildren<zt_app_shell::ApiTesterPage*>();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0]->hasOwnSeed());
    EXPECT_EQ(pages[0]->form().storeId, QStringLiteral("11"));
    EXPECT_EQ(seeded->findChild<QLabel*>("apiTesterNoSeedNote"), nullptr);
    // The seed is a string where an object is expected. The window still opens, with a note in
    // place of the values, and one line goes to the console.
    std::unique_ptr<QWidget> unreadable(runApiTesterWindow({{"role", "api_tester"}, {"seed", "v1/x"}}));
    EXPECT_FALSE(unreadable->property("seeded").toBool());
    auto* note = unreadable->findChild<QLabel*>("apiTesterNoSeedNote");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), QStringLiteral("Open the API tester from the till to fill these values."));
    EXPECT_EQ(console.lines,
              std::vector<QString>{"ApiTester: failed to parse window seed: the seed is not an object"});
}

TEST(SecondaryWindows, AnApiTesterWindowThatCannotStartSaysWhy) {
    SecondaryWindowsConsole console;
    apiTesterWindowProgram() = QStringLiteral("/nonexistent/pos_app");
    zt_testing::await(openApiTesterWindow());
    // The failure to start may be reported after the awaited call has returned, so the line is
    // waited for.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !console.lines.empty(); }));
    EXPECT_TRUE(console.lines.front().startsWith("ApiTester: failed to open window: ")) << console.lines.front().toStdString();
    // The program path is shared state behind a reference. It is emptied again so that later tests
    // do not try to start the nonexistent one.
    apiTesterWindowProgram() = QString();
}
