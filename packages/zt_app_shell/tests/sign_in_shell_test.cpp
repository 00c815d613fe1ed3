#include <QApplication>
#include <QLabel>
#include <QTest>

#include "shell_test_fixture.h"
#include "zt_app_shell/src/app_switcher_page.h"
#include "zt_app_shell/src/shell_auth_flow_page.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_widgets/buttons/buttons.h"

using zt_app_shell::AppSwitcherPage;
using zt_app_shell::ShellAuthFlowPage;

namespace {

// With a null mobile picture the large one goes into mobileImage as well, so both window sizes
// show the same image.
zt_core::WalkthroughScreenConfig signInShellSlide(const char* image, const char* mobile) {
    zt_core::WalkthroughScreenConfig slide;
    slide.image = {image, "svg", QStringLiteral("zt_core")};
    slide.mobileImage = {mobile ? mobile : image, "svg", QStringLiteral("zt_core")};
    return slide;
}

// Only the first slide has a different mobile picture: slide 0 shows the change between window
// sizes, slide 2 the fallback.
std::vector<zt_core::WalkthroughScreenConfig> signInShellSlides() {
    return {signInShellSlide("assets/svg/ic_pos.svg", "assets/svg/ic_store_front.svg"),
            signInShellSlide("assets/svg/ic_store_front.svg", nullptr),
            signInShellSlide("assets/svg/ic_check_circle.svg", nullptr)};
}

QString signInShellScreenshot(const QString& name) {
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    // Saving a pixmap does not create folders, so the folder is made first; mkpath also succeeds
    // when it is already there.
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

QStringList signInShellAlerts(QWidget* root) {
    QStringList texts;
    // Searches from the top-level window down, so a snack bar that is not a child of the given
    // widget is found too.
    for (QLabel* bar : root->window()->findChildren<QLabel*>("snackBar")) texts << bar->text();
    return texts;
}

}  // namespace

// A window with a navigator, the way the router hosts the login route.
class SignInShellTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        zt_testing::await(manager().initialize({"en"}, {}));
    }
    void TearDown() override {
        // The window goes before the base tear-down, so its pages are destroyed while the
        // singletons are still set up. Deleting null is harmless for a test that opened none.
        delete window;
        ShellTest::TearDown();
    }
    // Overwrites the window pointer, so a test that opens a second window deletes the first one
    // itself.
    zt_core::Navigator& host(int width, int height) {
        window = new zt_core::Navigator();
        window->resize(width, height);
        window->show();
        return *window;
    }
    // The login stand-in: a named page that remembers the success action.
    ShellAuthFlowPage::LoginPageBuilder loginBuilder() {
        // Captures the fixture: each build raises loginsBuilt, and the success action handed to
        // the login is kept so that a test can fire it without a real sign-in.
        return [this](std::function<void(QWidget*)> onSuccess) -> QWidget* {
            ++loginsBuilt;
            successAction = std::move(onSuccess);
            auto* page = new QLabel(QStringLiteral("merchant login"));
            page->setObjectName(QStringLiteral("loginStandIn"));
            return page;
        };
    }
    ShellAuthFlowPage* openFlow(std::vector<zt_core::WalkthroughScreenConfig> slides, int width, int height) {
        zt_core::Navigator& nav = host(width, height);
        // The flow's success callback only counts, which shows whether the action given to the
        // login page leads back to the one given here.
        auto* page = new ShellAuthFlowPage(std::move(slides), loginBuilder(), [this](QWidget*) { ++successes; });
        nav.pushPage(page, QStringLiteral("/login"), true);
        // Lets the pending show and layout events run, so visibility and sizes can be checked
        // right after the return.
        QCoreApplication::processEvents();
        return page;
    }

    // Null while no window is open; TearDown deletes what is left.
    zt_core::Navigator* window = nullptr;
    int loginsBuilt = 0;
    int successes = 0;
    std::function<void(QWidget*)> successAction;
};

// Runs one narrow and one wide window, since the width decides the layout when there are slides.
// Each round fires the success action once, so the count ends at 2.
TEST_F(SignInShellTest, WithoutSlidesOnlyTheLoginShowsOnEveryWindowSize) {
    for (const QSize size : {QSize(500, 800), QSize(1300, 800)}) {
        ShellAuthFlowPage* flow = openFlow({}, size.width(), size.height());
        ASSERT_NE(flow->loginPage(), nullptr);
        EXPECT_EQ(flow->loginPage()->objectName(), "loginStandIn");
        EXPECT_TRUE(flow->loginPage()->isVisible());
        EXPECT_EQ(flow->getStartedButton(), nullptr);
        EXPECT_EQ(flow->slideCount(), 0);
        // The success action reaches the login page unchanged.
        successAction(flow);
        // The next round needs a fresh window. The pointer is set to null so that TearDown does
        // not delete the same window again if opening the next one fails.
        delete window;
        window = nullptr;
    }
    EXPECT_EQ(successes, 2);
}

TEST_F(SignInShellTest, MovingToTheSecondSlideMakesItsDotWideAndBlue) {
    ShellAuthFlowPage* flow = openFlow(signInShellSlides(), 500, 800);
    ASSERT_EQ(flow->slideCount(), 3);
    // The current slide's dot is 16 wide and the others 8; the swipe below must exchange the
    // widths of dots 0 and 1.
    EXPECT_EQ(flow->dot(0)->width(), 16);
    EXPECT_EQ(flow->dot(1)->width(), 8);
    EXPECT_TRUE(flow->getStartedButton()->isVisible());
    EXPECT_EQ(flow->getStartedButton()->height(), 45);
    EXPECT_EQ(flow->loginPage(), nullptr);  // the slides fill the window

    // A swipe to the left, as a finger or mouse makes it.
    QWidget* first = flow->slide(0);
    // Pressed at x 400 and released at x 200, the pointer travels 200 pixels to the left, which
    // takes the index from 0 to 1 at once, before the dots have finished their animation.
    QTest::mousePress(first, Qt::LeftButton, {}, QPoint(400, 400));
    QTest::mouseRelease(first, Qt::LeftButton, {}, QPoint(200, 400));
    EXPECT_EQ(flow->currentIndex(), 1);
    // The change animates over 200 ms to its end values.
    const auto dotOf = [&](int i) {
        // Width and colour go into one string, such as "16 #0090f0", so one comparison covers both
        // and a failure prints both.
        return std::to_string(flow->dot(i)->width()) + " " + flow->dot(i)->property("dotColor").toString().toStdString();
    };
    // Waits for both dots together, because one may reach its end values before the other; the
    // 2000 ms only limit a failing run.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return dotOf(1) == "16 #0090f0" && dotOf(0) == "8 #ffffff"; }, 2000))
        << dotOf(0) << " / " << dotOf(1);
    EXPECT_EQ(dotOf(2), "8 #ffffff");
    EXPECT_EQ(flow->dot(1)->height(), 8);
    window->grab().save(signInShellScreenshot("onboarding_mobile.png"));
}

// A window 500 wide counts as mobile, one 1300 wide as large. The resize at the end shows that the
// picture is chosen again for an open page and not just when it is built.
TEST_F(SignInShellTest, AMobileWindowTakesTheMobilePictureOrFallsBackToTheLargeOne) {
    ShellAuthFlowPage* flow = openFlow(signInShellSlides(), 500, 800);
    ASSERT_EQ(flow->slideCount(), 3);
    EXPECT_EQ(flow->slide(0)->shownImagePath().toStdString(), ":/packages/zt_core/assets/svg/ic_store_front.svg");
    // No "mobile_image": the large one on a mobile window too.
    EXPECT_EQ(flow->slide(2)->shownImagePath().toStdString(), ":/packages/zt_core/assets/svg/ic_check_circle.svg");
    window->resize(1300, 800);
    QCoreApplication::processEvents();
    EXPECT_EQ(flow->slide(0)->shownImagePath().toStdString(), ":/packages/zt_core/assets/svg/ic_pos.svg");
}

TEST_F(SignInShellTest, ALargeWindowShowsTheLoginBesideTheSlidesWithoutGetStarted) {
    ShellAuthFlowPage* flow = openFlow(signInShellSlides(), 1300, 800);
    EXPECT_TRUE(flow->isSideBySide());
    EXPECT_FALSE(flow->getStartedButton()->isVisible());
    ASSERT_NE(flow->loginPage(), nullptr);
    EXPECT_TRUE(flow->loginPage()->isVisible());
    // The expected width uses the same product and the same cast; rounding instead of cutting off
    // the fraction could differ by one pixel.
    EXPECT_EQ(flow->findChild<QWidget*>("loginPanel")->width(), static_cast<int>(flow->width() * 0.35));
    window->grab().save(signInShellScreenshot("onboarding_large.png"));
}

TEST_F(SignInShellTest, GetStartedReplacesTheSlidesByTheLogin) {
    ShellAuthFlowPage* flow = openFlow(signInShellSlides(), 500, 800);
    flow->getStartedButton()->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(window->routes().size(), 1u);  // nothing to go back to
    EXPECT_EQ(window->topRoute()->content()->objectName(), "loginStandIn");
    // The narrow window builds no login up front, so the click accounts for the single build.
    EXPECT_EQ(loginsBuilt, 1);
}

class AppSwitcherTest : public SignInShellTest {
protected:
    // Without an argument the confirmed switch reaches the AppManager, seen in its restart counter
    // and configuration; a test passes its own switcher to make the switch fail.
    AppSwitcherPage* openSwitcher(AppSwitcherPage::Switcher switcher = {}) {
        zt_core::Navigator& nav = host(1000, 800);
        // A plain page lies under the switcher, so a closed switcher leaves exactly one route
        // behind.
        auto* start = new QWidget();
        nav.pushPage(start, QStringLiteral("/"), true);
        auto* page = new AppSwitcherPage(std::move(switcher));
        zt_core::AppNavigator::openPush(start, page);
        QCoreApplication::processEvents();
        return page;
    }
    // Looked up anew at each call and null while no dialog is open; a kept pointer would dangle
    // once the dialog closes.
    QWidget* confirmDialog() { return window->findChild<QWidget*>("switchConfirmDialog"); }
    // The confirmation comes once the unsent work is counted.
    QWidget* awaitConfirmDialog() {
        // The result of the wait is not passed on: after a timeout the caller gets null.
        zt_testing::spinUntil([&] { return confirmDialog() != nullptr; }, 5000);
        return confirmDialog();
    }
    void TearDown() override {
        // The guard is static and a test's lambda refers to locals of that test, so it must not
        // outlive the test.
        AppSwitcherPage::logoutGuards() = nullptr;
        SignInShellTest::TearDown();
    }
    void choose(AppSwitcherPage* page, const QString& key) {
        page->chip(key)->click();
        QCoreApplication::processEvents();
    }
};

// Apply depends on the difference from the running configuration, not on whether a chip was
// clicked: prod to staging enables it, and going back to prod disables it again.
TEST_F(AppSwitcherTest, TheRunningConfigurationIsPreselectedAndOnlyAChangeEnablesApply) {
    AppSwitcherPage* page = openSwitcher();
    EXPECT_EQ(page->selectedApp(), "rodi");
    EXPECT_EQ(page->selectedEnv(), "prod");
    EXPECT_TRUE(page->chip("rodi")->isSelectedLook());
    EXPECT_TRUE(page->chip("prod")->isSelectedLook());
    EXPECT_FALSE(page->chip("staging")->isSelectedLook());
    EXPECT_EQ(page->chip("network")->text(), "NETWORK");
    EXPECT_FALSE(page->applyButton()->isEnabled());
    EXPECT_EQ(page->applyButton()->height(), 56);
    window->grab().save(signInShellScreenshot("app_switcher.png"));

    choose(page, "staging");
    EXPECT_TRUE(page->applyButton()->isEnabled());
    EXPECT_TRUE(page->chip("staging")->isSelectedLook());
    EXPECT_FALSE(page->chip("prod")->isSelectedLook());
    choose(page, "staging");  // the selected chip keeps its selection
    EXPECT_EQ(page->selectedEnv(), "staging");
    choose(page, "prod");
    EXPECT_FALSE(page->applyButton()->isEnabled());
}

TEST_F(AppSwitcherTest, CancelChangesNothingAndConfirmSwitchesAndCloses) {
    AppSwitcherPage* page = openSwitcher();
    // The switcher goes away after a successful switch. The guard turns null when that happens, so
    // the later checks can tell without touching a deleted page.
    QPointer<AppSwitcherPage> guard(page);
    choose(page, "staging");
    page->applyButton()->click();
    ASSERT_NE(awaitConfirmDialog(), nullptr);
    EXPECT_EQ(confirmDialog()->findChild<QLabel*>("switchUnsentWarning"), nullptr) << "nothing unsent";
    EXPECT_EQ(confirmDialog()->findChild<QLabel*>("switchConfirmTitle")->text(),
              "A master logout is required before you can continue.");
    window->grab().save(signInShellScreenshot("app_switcher_confirm.png"));
    confirmDialog()->findChild<QPushButton*>("switchCancel")->click();
    QCoreApplication::processEvents();
    // Cancelling closes the dialog alone: the environment stays prod, the counter stays 0, and the
    // page keeps staging selected, so Apply can be pressed again without a new choice.
    EXPECT_TRUE(zt_testing::spinUntil([&] { return confirmDialog() == nullptr; }, 2000));
    EXPECT_EQ(manager().appConfig().environment, "prod");
    EXPECT_EQ(manager().restartCounter(), 0);
    ASSERT_TRUE(guard);
    EXPECT_EQ(page->selectedEnv(), "staging");

    page->applyButton()->click();
    awaitConfirmDialog()->findChild<QPushButton*>("switchConfirm")->click();
    // The counter going from 0 to 1 signals that the switch went through; the configuration is
    // read only after that.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return manager().restartCounter() == 1; }, 10000));
    EXPECT_EQ(manager().appConfig().environment, "staging");
    // A page that is deleted and one that is merely hidden both count as closed.
    EXPECT_TRUE(zt_testing::spinUntil([&] { return !guard || !guard->isVisible(); }, 2000));
    EXPECT_EQ(window->routes().size(), 1u);  // the switcher closed
}

TEST_F(AppSwitcherTest, AFailedSwitchSaysSoAndKeepsThePageWithItsSelection) {
    AppSwitcherPage* page = openSwitcher([](QString, QString) -> QCoro::Task<void> {
        // The co_return behind the throw is never reached, but it makes the lambda a coroutine.
        // Without it the exception would leave the call itself instead of arriving through the
        // awaited task.
        throw std::runtime_error("the configuration could not be read");
        co_return;
    });
    choose(page, "dev");
    page->applyButton()->click();
    awaitConfirmDialog()->findChild<QPushButton*>("switchConfirm")->click();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !signInShellAlerts(page).isEmpty(); }, 2000));
    EXPECT_EQ(signInShellAlerts(page), QStringList{"Error: the configuration could not be read"});
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->selectedEnv(), "dev");
    EXPECT_EQ(manager().restartCounter(), 0);
}

// The switch wipes the local data, queued orders included: the confirmation
// names the unsent work as the master logout does, and the master logout's
// refusals stop it before anything is asked.
TEST_F(AppSwitcherTest, TheUnsentWorkIsNamedAndTheMasterLogoutsRefusalsStopTheSwitch) {
    // Unsent work of a type nobody sends here, so nothing leaves the test.
    const auto dao = zt_core::CoreDependencyInjection::inject<zt_database::SyncOutboxDao>();
    // Two different ids make two queued tasks, the 2 that the warning and the final count expect.
    for (const char* id : {"EXP-U1", "EXP-U2"}) {
        zt_testing::await(dao->upsertTask(QStringLiteral("expense"), QString::fromLatin1(id), zt_core::Json{{"id", id}}, 100));
    }

    int guardRuns = 0;
    bool allow = false;
    // Captures by reference, so setting allow to true later lets the same guard pass on its next
    // run.
    AppSwitcherPage::logoutGuards() = [&](QWidget*) -> QCoro::Task<bool> {
        ++guardRuns;
        co_return allow;
    };
    AppSwitcherPage* page = openSwitcher();
    choose(page, "staging");
    page->applyButton()->click();
    // Waiting for the guard to run first keeps the null check below from passing merely because
    // nothing had happened yet; the extra event round gives an unwanted dialog the chance to
    // appear.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return guardRuns == 1; }, 2000));
    QCoreApplication::processEvents();
    EXPECT_EQ(confirmDialog(), nullptr) << "refused: nothing is asked";
    EXPECT_EQ(manager().restartCounter(), 0);

    allow = true;
    page->applyButton()->click();
    ASSERT_NE(awaitConfirmDialog(), nullptr);
    const auto* unsent = confirmDialog()->findChild<QLabel*>("switchUnsentWarning");
    ASSERT_NE(unsent, nullptr);
    EXPECT_EQ(unsent->text(), "You have 2 pending offline orders that haven't been synced yet. Logging out will prevent "
                              "them from syncing until you log back in. Do you still want to log out?");
    window->grab().save(signInShellScreenshot("app_switcher_unsent.png"));
    confirmDialog()->findChild<QPushButton*>("switchCancel")->click();
    EXPECT_TRUE(zt_testing::spinUntil([&] { return confirmDialog() == nullptr; }, 2000));
    // Cancelling leaves the queue as it was, with both tasks still pending.
    EXPECT_EQ(zt_testing::await(dao->getPendingCount()), 2);
}
