/*
 * Drives the customer display's brand, switch and payment helpers against a real preference file,
 * real files in a temporary folder and a service with no host set. Each test first loads the
 * session or pushes a payment, then reads the result from the service's state, the captured
 * console lines or the preferences. The watcher runs on manual timers, so it moves on only when a
 * test calls tick(). Preferences, timer factory, console sink and session are shared by the whole
 * process, which is why the fixture sets them before each test and undoes most of that afterwards.
 */
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "rodi/domain/customer_display/customer_display_host.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_logging/console/developer_console.h"
#include "zt_testing/manual_timers.h"
#include "zt_testing/test_support.h"

using namespace rodi;

namespace {

// A real preference file, a display on with no window, the watcher's timers
// on a clock the test moves, and the console's lines.
class CustomerDisplayHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        zt_core::SharedPrefImpl::initSync(folder.file(QStringLiteral("prefs.json")));
        prefs = std::make_shared<zt_core::SharedPrefImpl>();
        prefs->clear();
        zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(prefs);
        // The factory is held by reference in process-wide state, so the old one is kept here and
        // put back in TearDown.
        keptTimers = customerDisplayTimerFactory();
        customerDisplayTimerFactory() = timers;
        zt_logging::setDebugConsoleSink([this](const QString& line) { console.push_back(line); });
        zt_auth::SessionManager::instance().setStoreName(QStringLiteral("Demo Store"));
        display.setEnabled(true);
    }
    void TearDown() override {
        // The watcher goes first, while the display and the timers it was started with are still
        // alive. The sink captures this fixture, so it too must be replaced before the fixture is
        // destroyed.
        stopCustomerDisplayBrandWatcher();
        customerDisplayTimerFactory() = keptTimers;
        zt_logging::setDebugConsoleSink({});
        zt_core::SharedPrefImpl::close();
    }
    // The session as loaded with the chain's receipt image at `path`.
    void loadSessionImage(const QString& path) {
        // The path has to be stored before initialize() for the session to load it. The store name
        // is set again afterwards, so the brand checks don't depend on the name initialize()
        // leaves behind.
        prefs->putString(QStringLiteral("ChainReceiptImagePath"), path);
        zt_auth::SessionManager::instance().initialize();
        zt_auth::SessionManager::instance().setStoreName(QStringLiteral("Demo Store"));
    }
    // One step is one watcher period of 4 s, so each call stands for a single check of the logo.
    void tick() { timers->advance(std::chrono::seconds(4)); }
    QString writeImage(const char* name, const QByteArray& bytes) {
        const QString path = folder.file(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The bytes need not be a real image, as the tests look at the file's existence and
        // modification time. QFile closes on return, so the content is on disk before the caller
        // goes on.
        file.write(bytes);
        return path;
    }

    zt_testing::TempFolder folder;
    std::shared_ptr<zt_core::SharedPrefImpl> prefs;
    std::shared_ptr<zt_testing::ManualTimers> timers = std::make_shared<zt_testing::ManualTimers>();
    std::shared_ptr<zt_core::TimerFactory> keptTimers;
    CustomerDisplayService display;
    std::vector<QString> console;
};

}  // namespace

TEST_F(CustomerDisplayHostTest, ALogoFilePresentAtSwitchOnIsShownAsItIsAndNoWatcherRuns) {
    const QString path = writeImage("logo.png", "png");
    loadSessionImage(path);
    initializeCustomerDisplayBrand(display);
    EXPECT_EQ(display.brand().storeName, "Demo Store");
    // A logo found at once keeps its plain path; the "?v=" suffix appears only on logos the
    // watcher delivers.
    EXPECT_EQ(display.brand().logoPath, path);
    EXPECT_FALSE(customerDisplayBrandWatcherRunning());
    EXPECT_EQ(console.front(), "CFD: brand init — session.receiptImagePath=\"" + path + "\"");
    EXPECT_EQ(console.at(1), "CFD: brand init — File(" + path + ").existsSync()=true");
}

TEST_F(CustomerDisplayHostTest, AMissingLogoArrivesWithTheWatchersNextTickAndAReplacedFileGetsANewSuffix) {
    loadSessionImage(QString());
    initializeCustomerDisplayBrand(display);
    EXPECT_FALSE(display.brand().logoPath);
    ASSERT_TRUE(customerDisplayBrandWatcherRunning());
    tick();
    tick();
    EXPECT_EQ(std::count(console.begin(), console.end(), "CFD: watcher — kChainReceiptImagePath empty, skipping"), 1)
        << "once per path, not every 4 s";

    const QString path = folder.file(QStringLiteral("chain.png"));
    // A new path makes the watcher report again, and again two ticks give one line.
    prefs->putString(QStringLiteral("ChainReceiptImagePath"), path);
    tick();
    tick();
    EXPECT_EQ(std::count(console.begin(), console.end(), "CFD: watcher — File(" + path + ") does not exist"), 1);
    EXPECT_FALSE(display.brand().logoPath);

    writeImage("chain.png", "png");
    tick();
    const qint64 first = QFileInfo(path).lastModified().toMSecsSinceEpoch();
    EXPECT_EQ(display.brand().logoPath, path + "?v=" + QString::number(first));
    // States are compared by pointer: the same object after a tick means no new state was built
    // for an unchanged file.
    const CustomerDisplayStatePtr shown = display.state();
    tick();
    EXPECT_EQ(display.state(), shown) << "the same file: nothing sent";

    QFile file(path);
    // ReadWrite keeps the content, and the file must be open for its time to be set. Moving the
    // time by 5000 ms gives a clearly different stamp without waiting for the clock.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.setFileTime(QDateTime::fromMSecsSinceEpoch(first + 5000), QFileDevice::FileModificationTime);
    file.close();
    tick();
    EXPECT_EQ(display.brand().logoPath, path + "?v=" + QString::number(first + 5000));

    // Off: the ticks do nothing.
    display.setEnabled(false);
    // Clearing the path gives a working tick something new to react to, so an unchanged line count
    // shows that the tick stopped early.
    const std::size_t printed = console.size();
    prefs->putString(QStringLiteral("ChainReceiptImagePath"), QString());
    tick();
    EXPECT_EQ(console.size(), printed);
}

TEST_F(CustomerDisplayHostTest, TheSwitchWritesItsPreferenceAndRestartsTheWatcherOnlyWhileTheLogoIsMissing) {
    display.setEnabled(false);
    // SetUp cleared the preferences, so a switch that was never stored reads as off.
    EXPECT_FALSE(isCustomerDisplayDevEnabled());
    loadSessionImage(folder.file(QStringLiteral("missing.png")));
    zt_testing::await(setCustomerDisplayEnabled(true, display));
    EXPECT_TRUE(isCustomerDisplayDevEnabled());
    EXPECT_TRUE(display.isEnabled());
    EXPECT_TRUE(customerDisplayBrandWatcherRunning());
    zt_testing::await(setCustomerDisplayEnabled(false, display));
    EXPECT_FALSE(isCustomerDisplayDevEnabled());
    EXPECT_FALSE(display.isEnabled());

    // Stopped by hand, so that a watcher found running below could only come from the next
    // switch-on.
    stopCustomerDisplayBrandWatcher();
    writeImage("missing.png", "png");
    zt_testing::await(setCustomerDisplayEnabled(true, display));
    EXPECT_FALSE(customerDisplayBrandWatcherRunning()) << "the file is there now";
    // Text stored where a boolean belongs reads as off.
    prefs->putString(QStringLiteral("customerDisplayEnabled"), QStringLiteral("yes"));
    EXPECT_FALSE(isCustomerDisplayDevEnabled());
}

TEST_F(CustomerDisplayHostTest, ThePaymentPushesMapTheModesAndTendersAndKeepTheStateCurrentWhileOff) {
    const zt_core::Payment cash{1, QStringLiteral("Cash"), QStringLiteral("PAYMENT_CASH"), QStringLiteral("Cash"), false};
    pushPaymentMethodsFromList({cash}, 100, display);
    ASSERT_EQ(display.methods().size(), 1u);
    // This type code is not a known one, so the key falls back to other while rawKey still carries
    // the code.
    EXPECT_EQ(display.methods().front().key, PaymentMethodKey::other);
    EXPECT_EQ(display.methods().front().rawKey, "PAYMENT_CASH");
    pushSelectedPaymentFromKey(cash, 100, display);
    EXPECT_EQ(display.screen(), CfdScreen::paymentSelected);
    zt_core::SelectedPayment tender;
    tender.payment = cash;
    tender.acceptModel = zt_core::AcceptPaymentModel(150, 0, 100);
    // 150 collected against 100 due gives 100 - 150 = -50; the amount is not cut off at zero.
    pushCollectedFromSelections({tender}, 150, 100, display);
    EXPECT_EQ(display.amountDue(), -50) << "more tendered than due";
    EXPECT_EQ(display.screen(), CfdScreen::paymentConfirm);
    display.setEnabled(false);
    notifyPaymentSuccess(100, display);
    EXPECT_EQ(display.paidAmount(), 100) << "off, the state still follows the sale";
    EXPECT_EQ(display.screen(), CfdScreen::success);
    display.setEnabled(true);
}
