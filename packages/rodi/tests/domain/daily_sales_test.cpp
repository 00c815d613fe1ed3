// The daily sales figures' JSON and the tray host's rules, over a recording
// tray.

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "rodi/domain/daily_sales/dsr_desktop_host.h"
#include "rodi/domain/daily_sales/dsr_display_rules.h"
#include "rodi/domain/daily_sales/dsr_manager.h"
#include "rodi/domain/daily_sales/dsr_widget_state.h"
#include "zt_logging/console/developer_console.h"
#include "zt_testing/test_support.h"

using namespace rodi;

namespace {

// The tray as the host drives it: what it was told, and icon events a test sends.
class RecordingTray : public TrayIcon {
public:
    // Kept outside the tray and shared, because the host takes the tray itself by unique_ptr. The
    // test goes on reading the log whatever the host does with its tray.
    struct Log {
        int created = 0;
        int destroyed = 0;
        int popUps = 0;
        QString title;
        QString tooltip;
        std::vector<TrayMenuItem> menu;
        std::function<void(const QString&)> handler;
        // Read at each create(), so a test can let the first attempt fail and a later one succeed
        // on the same tray.
        bool failCreate = false;
    };
    explicit RecordingTray(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    void create(const QString& title, const QString& tooltip) override {
        // Throws before anything is counted or stored, so a failed attempt leaves created at 0.
        // One failure followed by one success therefore reads as created == 1.
        if (log_->failCreate) throw std::runtime_error("no tray here");
        ++log_->created;
        log_->title = title;
        log_->tooltip = tooltip;
    }
    void setToolTip(const QString& tooltip) override { log_->tooltip = tooltip; }
    void setMenu(std::vector<TrayMenuItem> items) override { log_->menu = std::move(items); }
    void popUpMenu() override { ++log_->popUps; }
    void destroy() override { ++log_->destroyed; }
    // Only stored: a test plays the system's part by calling the handler with an event name.
    void onEvent(std::function<void(const QString&)> handler) override { log_->handler = std::move(handler); }
    bool isShownBySystem() const override { return true; }

private:
    std::shared_ptr<Log> log_;
};

// Flattens a menu to one string per entry, with "---" for a separator, so that entries and their
// order compare in a single EXPECT_EQ.
QStringList labels(const std::vector<TrayMenuItem>& menu) {
    QStringList out;
    for (const TrayMenuItem& item : menu) out << (item.isSeparator() ? QStringLiteral("---") : item.label);
    return out;
}

// Wires a host to a recording tray, a switchable session and a captured console. The callbacks
// hold this, so a rig has to stay where it was built and must not be copied or moved.
struct DsrHostRig {
    DsrHostRig() {
        // Set before the host is built, so that lines printed during its construction are captured
        // too.
        zt_logging::setDebugConsoleSink([this](const QString& line) { console.push_back(line); });
        // The session callbacks read the two flags when the host calls them, so a test changes the
        // session by assigning signedIn or credentials. The path names no existing program, which
        // makes opening the dashboard window fail predictably.
        host = std::make_unique<DsrDesktopHost>(std::make_unique<RecordingTray>(tray),
                                                DsrHostSession{[this] { return signedIn; }, [this] { return credentials; }},
                                                QStringLiteral("/nonexistent/pos_app"));
    }
    // Runs before the members are destroyed, so the sink that writes into console is replaced
    // while the vector still exists, and nothing printed later reaches it.
    ~DsrHostRig() { zt_logging::setDebugConsoleSink({}); }
    // Searches all lines since the rig was built; nothing clears them, so a match may come from an
    // earlier step of the same test.
    bool printed(const QString& start) const {
        return std::any_of(console.begin(), console.end(), [&](const QString& line) { return line.startsWith(start); });
    }
    // Runs the action of the entry with this label in the menu last set. A label that isn't in the
    // menu does nothing, so the caller has to check the effect.
    void choose(const QString& label) {
        for (const TrayMenuItem& item : tray->menu) {
            if (item.label == label) item.action();
        }
    }
    std::shared_ptr<RecordingTray::Log> tray = std::make_shared<RecordingTray::Log>();
    bool signedIn = true;
    bool credentials = false;
    std::vector<QString> console;
    // Declared last and so destroyed first: the log, the flags and the console that its callbacks
    // refer to are still alive while the host goes down.
    std::unique_ptr<DsrDesktopHost> host;
};

}  // namespace

TEST(DsrWidgetStateTest, WritesTheThirteenKeysInOrderAndReadsWhatIsMissingAsEmpty) {
    DsrWidgetState state;
    state.storeName = QStringLiteral("Demo");
    state.netSales = 100;
    state.transactionCount = 3;
    const zt_core::Json json = state.toJson();
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
    // Compares the iteration order as well as the names. A JSON type that sorts its keys would
    // start with cardSales and fail here.
    EXPECT_EQ(keys, (std::vector<std::string>{"storeName", "posDate", "lastUpdated", "netSales", "grossSales", "totalTax",
                                              "totalDiscount", "totalRefund", "transactionCount", "cashSales",
                                              "cardSales", "upiSales", "otherSales"}));
    EXPECT_TRUE(json["transactionCount"].is_number_integer());
    EXPECT_EQ(DsrWidgetState::fromJson(json), state) << "the JSON form reads back";

    // A whole number is accepted for a decimal figure: the integer 5 reads as 5.0.
    const DsrWidgetState five = DsrWidgetState::fromJson({{"netSales", 5}});
    EXPECT_EQ(five.netSales, 5.0);
    DsrWidgetState expected;
    expected.netSales = 5.0;
    EXPECT_EQ(five, expected) << "every other number 0, every text empty";
    // An explicit null counts like a missing key, for texts and numbers alike, so the result
    // equals a default state.
    EXPECT_EQ(DsrWidgetState::fromJson({{"storeName", nullptr}, {"grossSales", nullptr}}), DsrWidgetState{});
    EXPECT_EQ(DsrWidgetState::fromJson({{"transactionCount", 12.9}}).transactionCount, 12) << "truncated";
    // Rounding down would give -3 here; cutting off the fraction gives -2.
    EXPECT_EQ(DsrWidgetState::fromJson({{"transactionCount", -2.7}}).transactionCount, -2) << "toward zero";
}

TEST(DsrWidgetStateTest, AValueOfTheWrongTypeIsRefused) {
    // Each entry has one fault. Numbers in quotes aren't converted, a top-level array isn't taken
    // for an object, and 1e30 is a number but far beyond what a 64-bit integer holds, so it can't
    // become a count.
    const zt_core::Json cases[] = {
        {{"storeName", 5}},        {{"netSales", "100"}},       {{"transactionCount", "3"}},
        {{"cashSales", true}},     {{"posDate", zt_core::Json::array()}}, zt_core::Json::array(),
        {{"transactionCount", 1e30}},
    };
    for (const zt_core::Json& c : cases) {
        EXPECT_THROW(DsrWidgetState::fromJson(c), std::exception) << c.dump();
    }
    EXPECT_EQ(DsrWidgetState::hostPlaceholder().storeName, QStringLiteral("Sellory"));
    EXPECT_EQ(DsrWidgetState::hostPlaceholder().netSales, 0.0);
}

TEST(DsrDesktopHostTest, TheMenuFollowsTheClientCredentialsAndALeftClickOpensIt) {
    struct Case {
        bool credentials;
        QStringList menu;
    };
    const Case cases[] = {
        {true, {"Settings", "DSR Dashboard", "---", "Close Widget"}},
        {false, {"DSR Dashboard", "---", "Close Widget"}},
    };
    for (const Case& c : cases) {
        DsrHostRig rig;
        rig.credentials = c.credentials;
        // init() is a coroutine; await runs it to its end, so the checks below see the finished
        // set-up.
        zt_testing::await(rig.host->init());
        EXPECT_TRUE(rig.host->isSetUp());
        EXPECT_EQ(rig.tray->created, 1);
        EXPECT_EQ(rig.tray->title, QStringLiteral("ZT"));
        EXPECT_EQ(rig.tray->tooltip, QStringLiteral("Sellory DSR"));
        EXPECT_EQ(labels(rig.tray->menu), c.menu);
        EXPECT_TRUE(rig.printed(QStringLiteral("DSR: DsrDesktopHost initialized successfully")));
        // Three events but two pop-ups: "click" and "right-click" each open the menu, while
        // "double-click" is only printed.
        for (const char* event : {"click", "right-click", "double-click"}) rig.tray->handler(QString::fromLatin1(event));
        EXPECT_EQ(rig.tray->popUps, 2) << "a left click opens the same menu as a right click; other events nothing";
        EXPECT_TRUE(rig.printed(QStringLiteral("DSR: system tray event: double-click")));
        zt_testing::await(rig.host->updateVisibility());
        EXPECT_EQ(rig.tray->created, 1) << "set up once";
    }
}

TEST(DsrDesktopHostTest, CloseWidgetWithoutAWindowDoesNothingAndSettingsOpensTheHub) {
    DsrHostRig rig;
    rig.credentials = true;
    int settings = 0;
    rig.host->openSettings = [&] { ++settings; };
    zt_testing::await(rig.host->init());
    // The spy has to be connected before the entry is chosen, or an emitted signal would go
    // uncounted.
    QSignalSpy closed(rig.host.get(), &DsrDesktopHost::windowClosed);
    rig.choose(QStringLiteral("Close Widget"));
    // Delivers events already queued, so that a close signal sent late would still be counted
    // before the check for 0.
    QCoreApplication::processEvents();
    EXPECT_EQ(closed.count(), 0);
    EXPECT_FALSE(rig.host->isWindowOpen());
    // This entry is in the menu only because credentials was set before init(); otherwise choose()
    // would find nothing and the counter would stay 0.
    rig.choose(QStringLiteral("Settings"));
    EXPECT_EQ(settings, 1);
}

TEST(DsrDesktopHostTest, FiguresAreKeptWhileNoWindowIsOpenAndAFailedStartIsForgotten) {
    DsrHostRig rig;
    int refreshes = 0;
    rig.host->refreshOnOpen = [&]() -> QCoro::Task<void> {
        ++refreshes;
        co_return;
    };
    zt_testing::await(rig.host->init());
    DsrWidgetState figures;
    figures.netSales = 250;
    // With no window to send the figures to, the host still stores them, and lastState() hands
    // them out afterwards.
    zt_testing::await(rig.host->updateState(figures));
    ASSERT_TRUE(rig.host->lastState().has_value());
    EXPECT_EQ(rig.host->lastState()->netSales, 250.0);

    rig.choose(QStringLiteral("DSR Dashboard"));
    // Checked before any event is processed, so the refresh has to begin within the choice itself
    // and not wait for the window, which never comes up here.
    EXPECT_EQ(refreshes, 1) << "opening starts a refresh";
    // The failed start is reported later through the event loop, so the test spins until the line
    // appears instead of checking at once.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return rig.printed(QStringLiteral("DSR: Error creating window: ")); }));
    EXPECT_FALSE(rig.host->isWindowOpen());
    EXPECT_FALSE(rig.host->isCreatingWindow()) << "the next choice tries again";
    rig.choose(QStringLiteral("DSR Dashboard"));
    EXPECT_EQ(refreshes, 2);
}

TEST(DsrDesktopHostTest, TheTokenGoneRemovesTheIconAndAFailedSetUpTriesAgain) {
    DsrHostRig rig;
    rig.tray->failCreate = true;
    // The exception from create() doesn't leave init(): the await returns normally, and the
    // failure shows only in isSetUp() and in the printed line with the exception's text.
    zt_testing::await(rig.host->init());
    EXPECT_FALSE(rig.host->isSetUp());
    EXPECT_TRUE(rig.printed(QStringLiteral("DSR: Error initializing DsrDesktopHost: no tray here")));
    rig.tray->failCreate = false;
    // updateVisibility() also serves as the retry: signed in and not set up, it creates the icon.
    zt_testing::await(rig.host->updateVisibility());
    EXPECT_TRUE(rig.host->isSetUp());

    rig.signedIn = false;
    zt_testing::await(rig.host->updateVisibility());
    EXPECT_FALSE(rig.host->isSetUp());
    EXPECT_EQ(rig.tray->destroyed, 1);
    EXPECT_TRUE(rig.printed(QStringLiteral("DSR: DsrDesktopHost destroyed/hidden due to logout")));
    // A second update while signed out has no icon left to remove, so destroyed stays at 1.
    zt_testing::await(rig.host->updateVisibility());
    EXPECT_EQ(rig.tray->created, 1) << "signed out, nothing comes back";
    EXPECT_EQ(rig.tray->destroyed, 1);
}

// Without a store, chain or user nothing is asked, and the tray still follows
// the session.
TEST(DsrManagerTest, AnIncompleteSessionAsksNothingButStillUpdatesTheTray) {
    struct Case {
        const char* why;
        DsrSessionValues session;
    };
    const Case cases[] = {
        {"no store", {std::nullopt, 3, QStringLiteral("Anna"), std::nullopt, {}}},
        {"no chain", {11, std::nullopt, QStringLiteral("Anna"), std::nullopt, {}}},
        {"no user name", {11, 3, std::nullopt, std::nullopt, {}}},
    };
    for (const Case& c : cases) {
        DsrHostRig rig;
        int asked = 0;
        // The repository source counts how often it is asked for. An incomplete session has to be
        // noticed before that call, so the null it returns is never used.
        DsrManager manager(*rig.host, {[&] { return c.session; },
                                       [&]() -> std::shared_ptr<zt_data_source::SalesSummaryRepository> {
                                           ++asked;
                                           return nullptr;
                                       },
                                       {}});
        zt_testing::await(manager.updateDsr());
        EXPECT_EQ(asked, 0) << c.why;
        EXPECT_EQ(manager.requestsMade(), 0) << c.why;
        EXPECT_TRUE(rig.printed(QStringLiteral("DSR: Session not fully initialized. Skipping update."))) << c.why;
        // The test never calls init() itself, so the icon can only come from updateDsr(), which
        // brings the tray in line before it gives up on the figures.
        EXPECT_TRUE(rig.host->isSetUp()) << c.why << ": the tray followed the session first";
        EXPECT_FALSE(rig.host->lastState().has_value()) << c.why;
    }
}

TEST(DsrDisplayRulesTest, AmountsSharesAndTheAverage) {
    struct Money {
        double amount;
        int decimals;
        const char* text;
    };
    // Amounts are rounded to the requested decimals without group separators, and the minus
    // follows the currency sign. 0.125 is exact in binary, so it is a true half: it goes up to
    // 0.13, where rounding half to even would give 0.12.
    const Money money[] = {
        {1234.6, 0, "₹1235"}, {1234.6, 2, "₹1234.60"}, {0, 2, "₹0.00"}, {-40, 2, "₹-40.00"}, {0.125, 2, "₹0.13"},
    };
    for (const Money& m : money) EXPECT_EQ(dsrRupees(m.amount, m.decimals), QString::fromUtf8(m.text)) << m.amount;

    struct Share {
        const char* why;
        double amount;
        double total;
        double share;
        const char* text;
    };
    // A share stays within 0 and 1: 1500 of 1000 would be 1.5 and becomes 1, -20 of 1000 becomes
    // 0. A total of 0 gives 0 instead of a division by zero.
    const Share shares[] = {
        {"a quarter", 250, 1000, 0.25, " (25%)"},
        {"no net sales", 50, 0, 0, " (0%)"},
        {"above the net sales", 1500, 1000, 1, " (100%)"},
        {"negative", -20, 1000, 0, " (0%)"},
        {"nothing", 0, 1000, 0, " (0%)"},
    };
    for (const Share& s : shares) {
        EXPECT_DOUBLE_EQ(dsrShare(s.amount, s.total), s.share) << s.why;
        EXPECT_EQ(dsrShareText(dsrShare(s.amount, s.total)), QString::fromLatin1(s.text)) << s.why;
    }
    DsrWidgetState state;
    state.netSales = 100;
    // 100 over 0 transactions gives 0, not infinity; with 4 transactions it is 100 / 4 = 25.
    EXPECT_EQ(dsrAverageOrderValue(state), 0.0) << "no transaction";
    state.transactionCount = 4;
    EXPECT_EQ(dsrAverageOrderValue(state), 25.0);
    EXPECT_EQ(dsrTitle(state), QStringLiteral("DSR Dashboard"));
    state.storeName = QStringLiteral("Demo Retail");
    EXPECT_EQ(dsrTitle(state), QStringLiteral("Demo Retail"));
}
