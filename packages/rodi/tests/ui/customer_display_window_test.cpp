// The customer display window in this process (its screen switch), and as
// the real child process the till starts over the real local channel.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QPropertyAnimation>
#include <QParallelAnimationGroup>

#include <signal.h>

#include <gtest/gtest.h>

#include "rodi/app/secondary/customer_display/cfd_app.h"
#include "rodi/app/secondary/customer_display/cfd_common.h"
#include "rodi/app/secondary/customer_display/cfd_payment_screens.h"
#include "rodi/app/secondary/customer_display_route_observer.h"
#include "rodi/app/secondary/second_monitor_host.h"
#include "rodi/app/secondary/secondary_windows.h"
#include "rodi/domain/customer_display/customer_display_service.h"
#include "rodi/domain/secondary/secondary_window_channel.h"
#include "rodi/domain/startup/entry_dispatch.h"
#include "zt_core/navigation/route.h"
#include "zt_logging/console/developer_console.h"
#include "zt_testing/test_support.h"

using namespace rodi;

namespace {

// Exercises the customer display from two sides: a CfdApp living in the test process and fed
// method calls directly, and a real child process started by a SecondMonitorHost or by a bare
// QProcess. In-process tests turn a state into JSON, hand it to handleMethodCall and read back the
// screen, the state and the captured console lines. With a child the test can't look inside the
// window, so the lines it prints, its pid under /proc and the host's push counter serve as
// evidence. The console sink is process wide and captures this guard's address, so the guard
// installs it, clears it on destruction and must stay where it was built.
struct CfdWindowConsole {
    CfdWindowConsole() { zt_logging::setDebugConsoleSink([this](const QString& line) { lines.push_back(line); }); }
    ~CfdWindowConsole() { zt_logging::setDebugConsoleSink({}); }
    std::vector<QString> lines;
};

// Starts from the welcome state and changes just the screen and the brand, so the JSON is a whole
// state and not a partial one.
zt_core::Json cfdWindowState(CfdScreen screen, const char* store = "Demo Store") {
    return CustomerDisplayState::welcome()
        ->copyWith({.screen = screen, .brand = CustomerDisplayBrand{store, "₹", std::nullopt}})
        ->toJson();
}

// Monitors as a test lists them.
class ListedScreens : public MonitorScreenSource {
public:
    std::vector<MonitorScreen> screens() const override {
        // Stands in for a platform that can't list its monitors; the host has to survive the
        // exception.
        if (fails) throw std::runtime_error("no screens");
        return list;
    }
    // Emits the event alone and leaves `list` as it is, so a host that reads the monitors again
    // after it finds the same ones.
    void announce(DisplayChange::Kind kind, const QString& id) { emit screenEvent({kind, id}); }
    // A single 1280 x 800 monitor. With no second one to use, the host attaches a simulated
    // display on its right half, which the child test reads back as (640, 0, 640, 800).
    std::vector<MonitorScreen> list{{"main", "Main", true, QRect(0, 0, 1280, 800)}};
    bool fails = false;
};

// The till's side with the real window program as its child.
struct CfdChildTill {
    // The raw pointer is taken and the console callback set before std::move, because afterwards
    // the service owns the host and `made` is empty.
    CfdChildTill() {
        auto made = std::make_unique<SecondMonitorHost>(screens, QStringLiteral(CFD_WINDOW_PROGRAM));
        host = made.get();
        host->setWindowConsole([this](const QString& line) { window.push_back(line); });
        service.setHost(std::move(made));
    }
    // Searches every line kept since the last window.clear(), so a line that may already have been
    // printed by an earlier window needs a clear first.
    bool windowPrinted(const QString& line, int limitMs = zt_testing::kPatientGuardMs) {
        return zt_testing::spinUntil([&] { return std::find(window.begin(), window.end(), line) != window.end(); },
                                     limitMs);
    }
    // The /proc entry of a child stays while it is a zombie, so this turns true only after the
    // process has ended and its exit was collected. It ties these tests to Linux.
    bool windowGone(qint64 pid) {
        return zt_testing::spinUntil([&] { return !QFile::exists(QStringLiteral("/proc/%1").arg(pid)); });
    }
    std::shared_ptr<ListedScreens> screens = std::make_shared<ListedScreens>();
    CustomerDisplayService service;
    // Borrowed: the service owns the host, and this pointer is good only as long as the service
    // keeps it.
    SecondMonitorHost* host = nullptr;
    std::vector<QString> window;
};

CustomerCartLine cfdWindowLine(const char* name) { return {name, 1, 10, 10, {}, {}}; }

}  // namespace

TEST(CustomerDisplayWindow, PushesReplaceTheStateAndANewScreenFadesIn) {
    CfdWindowConsole console;
    CfdApp app;
    app.resize(1280, 800);
    app.show();
    // No state has been handed over yet, so the window has to stand on its own with the welcome
    // screen and an empty store name.
    EXPECT_EQ(app.currentScreen()->key(), "welcome");
    EXPECT_EQ(app.state()->brand.storeName, "");

    app.handleMethodCall("cfd.push", cfdWindowState(CfdScreen::cart));  // an object
    // A QPointer becomes null when the view is deleted, which lets the test notice the old
    // screen's end later without touching freed memory.
    QPointer<CfdScreenView> cart = app.currentScreen();
    EXPECT_EQ(cart->key(), "cart");
    EXPECT_EQ(console.lines.back(), "CFD: desktop push received, screen=CfdScreen.cart");
    // dump() makes this one JSON string value instead of an object, the second form a push may
    // take. The screen is again the cart, so the view must stay while the state below it changes.
    app.handleMethodCall("cfd.push", cfdWindowState(CfdScreen::cart, "Second").dump());  // text
    EXPECT_EQ(app.currentScreen(), cart.data()) << "the same screen is updated in place";
    EXPECT_EQ(app.state()->brand.storeName, "Second");

    struct Bad {
        zt_core::Json arg;
        const char* printed;
    };
    // The first two rows give the same refusal for an array, once as text and once as a value. The
    // third fails in the parser, and the last is a proper object whose "cart" has the wrong type.
    const Bad bad[] = {{"[1, 2]", "CFD: desktop push parse failed the state is not a JSON object"},
                       {zt_core::Json::array(), "CFD: desktop push parse failed the state is not a JSON object"},
                       {"{oops", "CFD: desktop push parse failed the state is not JSON"},
                       {zt_core::Json{{"cart", "x"}}, "CFD: desktop push parse failed \"cart\" is not a list"}};
    for (const Bad& row : bad) {
        // Kept across the call to show that a refused push leaves the very same state in place and
        // does not fall back to an empty one.
        const CustomerDisplayStatePtr before = app.state();
        app.handleMethodCall("cfd.push", row.arg);
        EXPECT_EQ(console.lines.back(), row.printed);
        EXPECT_EQ(app.state(), before);
        EXPECT_EQ(app.currentScreen(), cart.data());
    }
    const std::size_t printed = console.lines.size();
    // The argument is a valid payment state on purpose: if the method name were ignored, the
    // screen would switch. An unknown method also prints nothing, hence the line count.
    app.handleMethodCall("cfd.other", cfdWindowState(CfdScreen::payment));
    EXPECT_EQ(app.currentScreen(), cart.data());
    EXPECT_EQ(console.lines.size(), printed);

    app.handleMethodCall("cfd.push", cfdWindowState(CfdScreen::payment));
    EXPECT_EQ(app.currentScreen()->key(), "payment");
    // The animations are looked up straight after the push, while the change is still running, and
    // asserted because the next lines dereference them.
    ASSERT_NE(app.fade(), nullptr);
    auto* fadeIn = app.fade()->findChild<QPropertyAnimation*>("cfdFadeIn");
    ASSERT_NE(fadeIn, nullptr);
    EXPECT_EQ(fadeIn->duration(), 220);
    EXPECT_EQ(fadeIn->easingCurve().type(), QEasingCurve::OutCubic);
    EXPECT_EQ(app.fade()->findChild<QPropertyAnimation*>("cfdFadeOut")->easingCurve().type(), QEasingCurve::InCubic);
    // Waiting for the old cart view to be deleted means the next cart push can't find it again and
    // has to build a new view.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return cart.isNull(); })) << "the old screen goes after its fade";
    app.handleMethodCall("cfd.push", cfdWindowState(CfdScreen::cart));
    EXPECT_EQ(app.currentScreen()->key(), "cart");

    // The window stood at 1280 x 800; these numbers put it on the right half of such a screen,
    // since 640 + 640 = 1280.
    app.handleMethodCall("cfd.position", zt_core::Json{{"x", 640}, {"y", 0}, {"width", 640}, {"height", 800}});
    EXPECT_EQ(app.geometry(), QRect(640, 0, 640, 800));
}

// Pushes as the till's text reaches the window: a success of a credit sale
// and a payment for a refund, top-up or settlement say so; a state written
// before those keys existed still reads "Paid" and "AMOUNT DUE".
TEST(CustomerDisplayWindow, ThePushedSuccessAndPaymentSayWhatTheMoneyIsFor) {
    CfdApp app;
    app.resize(1280, 800);
    app.show();
    const std::string brand = R"("brand": {"storeName": "Demo Store", "currencySymbol": "₹"})";
    struct Row {
        std::string json;
        QStringList success;  // the success screen's texts, or
        // Null marks a success row and picks the branch in the loop; a payment row leaves
        // `success` empty.
        const char* header;   // the payment screen's label
    };
    // The keys decide the texts: without "creditDue" the sale is paid, with it the title is
    // "Credit Sale". A paid amount of 0 drops the "Paid" line, and a part payment shows both
    // parts, 200.00 and 299.99 of a 499.99 sale. Without "paymentPurpose" the header stays "AMOUNT
    // DUE".
    const Row rows[] = {
        {R"({"screen": "success", )" + brand + R"(, "paidAmount": 499.99})",
         {"Payment Successful", "Paid ₹ 499.99", "Thank you for your visit"}, nullptr},
        {R"({"screen": "success", )" + brand + R"(, "paidAmount": 0, "creditDue": 499.99})",
         {"Credit Sale", "Amount due ₹ 499.99", "Thank you for your visit"}, nullptr},
        {R"({"screen": "success", )" + brand + R"(, "paidAmount": 200, "creditDue": 299.99})",
         {"Credit Sale", "Paid ₹ 200.00", "Amount due ₹ 299.99", "Thank you for your visit"}, nullptr},
        {R"({"screen": "payment", )" + brand + R"(, "amountDue": 100})", {}, "AMOUNT DUE"},
        {R"({"screen": "payment", )" + brand + R"(, "amountDue": 100, "paymentPurpose": "refund"})", {}, "Refund"},
        {R"({"screen": "paymentConfirm", )" + brand + R"(, "amountDue": 100, "paymentPurpose": "topUp"})", {}, "Top-up"},
        {R"({"screen": "payment", )" + brand + R"(, "amountDue": 100, "paymentPurpose": "settlement"})", {}, "Settlement"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        // A std::string turns into a JSON string value, not a parsed object, so this goes through
        // the text form of the push.
        app.handleMethodCall("cfd.push", row.json);  // the text the till sends
        if (row.header) {
            auto* header = app.currentScreen()->findChild<CfdHeader*>();
            ASSERT_NE(header, nullptr);
            EXPECT_EQ(header->label(), row.header);
            EXPECT_EQ(header->amount(), "₹ 100.00");
        } else {
            // The cast gives null for any other class, so the assertion also proves that the
            // success screen is the one shown.
            auto* success = qobject_cast<CfdSuccessScreen*>(app.currentScreen());
            ASSERT_NE(success, nullptr);
            EXPECT_EQ(success->texts(), row.success);
        }
        // Going back to welcome makes the next row build a new screen; two success rows in a row
        // would otherwise update one view in place and hide a fault in its first build.
        app.handleMethodCall("cfd.push", cfdWindowState(CfdScreen::welcome));
    }
}

TEST(CustomerDisplayWindow, AnotherRoleOrUnreadableArgumentsGiveTheWelcomeScreenWithoutAStore) {
    // Three ways to get no usable channel: a role that isn't known here, text that isn't JSON, and
    // a channel that is a number. Each must still end in a customer display entry, with the
    // channel left empty.
    for (const char* arguments : {R"({"role": "kitchen"})", "{not json", R"({"role": "cfd", "channel": 4})"}) {
        SCOPED_TRACE(arguments);
        const EntryChoice choice = chooseEntry({"multi_window", "3", arguments}, {});
        ASSERT_TRUE(std::holds_alternative<CustomerDisplayEntry>(choice));
        EXPECT_FALSE(std::get<CustomerDisplayEntry>(choice).channel);
        // The test deletes the window itself. Held as a QPointer, it would read null if the window
        // had already gone, and deleting null does nothing.
        QPointer<QWidget> window = cfdMain(std::get<CustomerDisplayEntry>(choice).channel);
        auto* app = qobject_cast<CfdApp*>(window.data());
        ASSERT_NE(app, nullptr);
        EXPECT_EQ(app->currentScreen()->key(), "welcome");
        EXPECT_EQ(app->state()->brand.storeName, "");
        delete window;
    }
}

TEST(CustomerDisplayWindow, TheRouteObserverWelcomesOnAHomeRouteOnly) {
    CustomerDisplayService display;
    display.setEnabled(true);
    CustomerDisplayRouteObserver observer(&display);
    QWidget content;
    struct Row {
        const char* name;
        bool push;
        CfdScreen after;
    };
    // `push` tells whether the route is entered or is the one uncovered by closing "/billing". A
    // route without a name counts as no home, and entering "/billing" must keep the cart on show.
    const Row rows[] = {{"/dashboard", false, CfdScreen::welcome}, {"", false, CfdScreen::cart},
                        {"/billing", true, CfdScreen::cart},       {"/tables", true, CfdScreen::welcome},
                        {"/rodi/home", false, CfdScreen::welcome}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Puts the display on the cart before each row, so "welcome" afterwards can only be the
        // observer's doing and "cart" means it left the display alone.
        display.pushCart({cfdWindowLine("Tea")}, 10);
        zt_core::Route route(zt_core::RouteKind::page, &content, &content, QString::fromLatin1(row.name));
        if (row.push) {
            observer.didPush(&route, nullptr);
        } else {
            // On a pop the route handed over is the one that comes back into view, so it decides,
            // not the name of the closed one.
            observer.didPop(QStringLiteral("/billing"), &route);
        }
        EXPECT_EQ(display.screen(), row.after);
    }
    display.setEnabled(false);
    display.pushCart({cfdWindowLine("Tea")}, 10);
}

// The host against fake monitors and the real window program.
TEST(CustomerDisplayWindow, TheTillOpensTheWindowAsAChildThatGetsEveryStateAndNothingOnItsCommandLine) {
    CfdChildTill till;
    till.service.setEnabled(true);
    // This name and number are the needles searched for later, in the child's command line and in
    // its printed lines.
    till.service.setCustomer(CustomerDisplayCustomer{"Asha Secret", "9876543210"});
    till.service.pushCart({cfdWindowLine("Tea")}, 10);
    // The sale is entered first and the display switched off, so the window that enable() opens
    // has to get a sale that was made before it existed.
    till.service.setEnabled(false);
    zt_testing::await(till.service.enable());
    ASSERT_TRUE(till.host->attachedDisplay());
    EXPECT_EQ(till.host->attachedDisplay()->id, "debug-sim");
    EXPECT_EQ(till.host->geometryOf(*till.host->attachedDisplay()), QRect(640, 0, 640, 800));
    const qint64 pid = till.host->windowProcessId();
    ASSERT_GT(pid, 0);
    // A window opened mid-sale shows that sale at once: "ready" is answered.
    ASSERT_TRUE(till.windowPrinted("CFD: desktop push received, screen=CfdScreen.cart"));

    // /proc/<pid>/cmdline holds the arguments parted by NUL bytes; a QByteArray keeps these, so
    // contains() searches past the first argument.
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
    const QByteArray line = cmdline.readAll();
    // These two positive checks come first, since an empty or wrong line would pass the search for
    // secrets below.
    EXPECT_TRUE(line.contains("multi_window"));
    EXPECT_TRUE(line.contains("\"channel\""));
    for (const char* secret : {"Asha", "9876543210", "Tea", "state", "screen"})
        EXPECT_FALSE(line.contains(secret)) << secret;

    // Every change reaches it; pushes of one turn go as one.
    const int sent = till.host->pushesSent();
    // Both calls run before control returns to the event loop, so the window gets only the later
    // screen and the counter goes up by one.
    till.service.pushPaymentMethods({{PaymentMethodKey::cash, "Cash", "CASH"}}, 10);
    till.service.pushSelectedPayment({PaymentMethodKey::cash, "Cash", "CASH"}, 10);
    ASSERT_TRUE(till.windowPrinted("CFD: desktop push received, screen=CfdScreen.paymentSelected"));
    EXPECT_EQ(till.host->pushesSent(), sent + 1);
    till.service.notifySuccess(10);
    ASSERT_TRUE(till.windowPrinted("CFD: desktop push received, screen=CfdScreen.success"));

    // "changed" for the monitor in use: the same window, the state once more.
    till.screens->announce(DisplayChange::Kind::changed, "main");
    // Counted from `sent`: one for the joined payment pushes, one for the success, one for the
    // repeat after "changed".
    ASSERT_TRUE(zt_testing::spinUntil([&] { return till.host->pushesSent() == sent + 3; }));
    EXPECT_EQ(till.host->windowProcessId(), pid);
    for (const QString& printed : till.window) {
        EXPECT_FALSE(printed.contains("Asha")) << printed.toStdString();
        EXPECT_FALSE(printed.contains("9876543210")) << printed.toStdString();
    }

    // Switched off: the window goes; on again: a new one with the sale.
    zt_testing::await(till.service.disable());
    EXPECT_TRUE(till.windowGone(pid));
    // The first window has already printed the success line; without this clear the check below
    // would match it instead of the new window's.
    till.window.clear();
    zt_testing::await(till.service.enable());
    const qint64 second = till.host->windowProcessId();
    // Must be an assertion: the value goes to kill(), where 0 would signal the test's own process
    // group and -1 every process it may signal.
    ASSERT_GT(second, 0);
    EXPECT_NE(second, pid);
    ASSERT_TRUE(till.windowPrinted("CFD: desktop push received, screen=CfdScreen.success"));

    // Killed: the host forgets it, and the next switch-on opens a new one.
    ::kill(static_cast<pid_t>(second), SIGKILL);
    // SIGKILL leaves the child no chance to say goodbye, so the host has to notice the end by
    // itself.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !till.host->isWindowOpen(); }));
    zt_testing::await(till.service.disable());
    zt_testing::await(till.service.enable());
    const qint64 third = till.host->windowProcessId();
    ASSERT_GT(third, 0);
    EXPECT_NE(third, second);
    ASSERT_TRUE(till.windowPrinted("CFD: desktop push received, screen=CfdScreen.success"));

    // A monitor list that fails: no window, the state still current.
    till.screens->fails = true;
    // The event makes the host read the monitors, which now throws. The window has to go, and the
    // service must still take the change to welcome that follows.
    till.screens->announce(DisplayChange::Kind::removed, "main");
    EXPECT_TRUE(till.windowGone(third));
    till.service.enterWelcome();
    EXPECT_EQ(till.service.screen(), CfdScreen::welcome);
}

// A normal exit with the display on: the channel's folder and socket go, and
// the window with them.
TEST(CustomerDisplayWindow, ANormalExitRemovesTheWindowsChannelFolderAndSocket) {
    CfdChildTill till;
    zt_testing::await(till.service.enable());
    const qint64 pid = till.host->windowProcessId();
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(till.windowPrinted("CFD: desktop push received, screen=CfdScreen.welcome"));
    // Read while the window is open, because the path is needed after the channel has been taken
    // down.
    const QString socket = till.host->channelPath();
    ASSERT_FALSE(socket.isEmpty());
    const QString folder = QFileInfo(socket).absolutePath();
    // Shows the folder was there, so that its absence further down proves a removal.
    ASSERT_TRUE(QFileInfo::exists(folder));
    // What the application sends as its event loop ends.
    ASSERT_TRUE(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
    // No wait is needed here: the direct connection ran the clean-up before invokeMethod returned.
    // The window is another process and does need one.
    EXPECT_FALSE(QFileInfo::exists(socket));
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(till.windowGone(pid));
    zt_testing::await(till.service.disable());
}

TEST(CustomerDisplayWindow, TheWindowEndsWithTheTillsChannel) {
    // The till's end as it is when the till process goes (its exit, a crash,
    // a SIGKILL): the channel closes. Every window role ends with it.
    for (const char* role : {"cfd", "dsr", "api_tester"}) {
        // The bare server plays the till without a host, so nothing on this side would kill the
        // child; it has to end on its own.
        SecondaryWindowServer server;
        ASSERT_TRUE(server.listen());
        QProcess child;
        child.setProgram(QStringLiteral(CFD_WINDOW_PROGRAM));
        // The command line carries the role and the socket path but not the key, which other local
        // users could read there.
        child.setArguments({"multi_window", "1",
                            QString::fromStdString(zt_core::Json{{"role", role}, {"channel", server.channelPath().toStdString()}}.dump())});
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        std::vector<QString> heard;
        QObject::connect(&server, &SecondaryWindowServer::received,
                         [&](const QString& method, const zt_core::Json&) { heard.push_back(method); });
        child.start();
        // The key goes through standard input as one line; closing the write channel then gives
        // the child an end of input once the key is written.
        child.write(server.key() + '\n');
        child.closeWriteChannel();
        // "ready" shows that the key was accepted, so the end that follows comes from the closed
        // channel and not from a refusal.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return !heard.empty(); })) << role;
        EXPECT_EQ(heard.front(), "ready") << role;
        server.close();
        ASSERT_TRUE(zt_testing::spinUntil([&] { return child.state() == QProcess::NotRunning; })) << role;

        // A child given a wrong key is shut out and ends too.
        ASSERT_TRUE(server.listen());
        // Built again because listen() was called anew and the path is read from the server, not
        // assumed to be the earlier one.
        child.setArguments({"multi_window", "2",
                            QString::fromStdString(zt_core::Json{{"role", role}, {"channel", server.channelPath().toStdString()}}.dump())});
        child.start();
        child.write("not-the-key\n");
        child.closeWriteChannel();
        ASSERT_TRUE(zt_testing::spinUntil([&] { return child.state() == QProcess::NotRunning; })) << role;
        EXPECT_FALSE(server.hasClient()) << role;
    }
}

TEST(CustomerDisplayWindow, MoneyAndTheCustomerLineReadTheSameWhateverTheTillsLanguage) {
    // A default-built QLocale is a copy of the current default. That default is process wide, so
    // it is put back right after the money rows; the rows use EXPECT so that a failure can't skip
    // this.
    const QLocale kept;
    // German would write 1.234,50, so any use of the default locale in formatMoney shows up at
    // once.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Row {
        const char* symbol;
        double amount;
        const char* text;
    };
    // A blank symbol is dropped along with its space. Groups are of three digits for the rupee
    // too, the amount is cut to two decimals (1234567.891 gives .89), and the minus sign stands
    // after the symbol.
    const Row rows[] = {{"₹", 1234.5, "₹ 1,234.50"},          {"", 1234.5, "1,234.50"},
                        {"  ", 1234.5, "1,234.50"},           {"$", 0, "$ 0.00"},
                        {"₹", 1234567.891, "₹ 1,234,567.89"}, {"₹", -20, "₹ -20.00"}};
    for (const Row& row : rows) EXPECT_EQ(formatMoney(QString::fromUtf8(row.symbol), row.amount), QString::fromUtf8(row.text));
    QLocale::setDefault(kept);

    // The dot with its spaces joins name and number only when both are there; a customer without
    // either reads the same as no customer.
    EXPECT_EQ(cfdCustomerLabel(CustomerDisplayCustomer{"Asha", "9876543210"}), "Asha  ·  9876543210");
    EXPECT_EQ(cfdCustomerLabel(CustomerDisplayCustomer{"", "9876543210"}), "9876543210");
    EXPECT_EQ(cfdCustomerLabel(CustomerDisplayCustomer{}), "");
    EXPECT_EQ(cfdCustomerLabel(std::nullopt), "");
}
