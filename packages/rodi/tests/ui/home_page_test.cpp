// The dashboard offscreen over the app-wide day and shift holders, against
// the simulator on loopback with the database in a real SQLite file.

#include <QTest>
#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>

#include "rodi/app/ui/batch_sift_cash_declaration/day_shift_dialogs.h"
#include "rodi/app/ui/common/not_built_page.h"
#include "rodi/app/ui/home/home_page.h"
#include "rodi/domain/batch_sift_cash_declaration/day_shift_cubits.h"
#include "rodi/domain/common/sync_refresh_bus.h"
#include "rodi/domain/customer_display/customer_display_service.h"
#include "rodi/domain/home/home_cubits.h"
#include "rodi/domain/usecases/coupons/coupon_recovery.h"
#include "home_page_fixture.h"
#include "use_cases_fixture.h"
#include "zt_auth/session/session_cubit.h"
#include "zt_auth/staff/shift_cubits.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/widgets/counter_selection_widget.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_data_source/repository/day_shift_repository.h"
#include "zt_data_source/repository/outbox_queue.h"
#include "zt_testing/manual_timers.h"

TEST_F(HomePageTest, TheDashboardShowsItsTilesFiguresAndChipsAtEveryWidth) {
    auto& session = zt_auth::SessionManager::instance();
    // Set before the page is shown; the chip turns the stored 2026-03-05 into "05 March, 2026".
    session.setPosDate(QStringLiteral("2026-03-05"));
    session.setDeviceType(QStringLiteral("DEV_MASTER"));
    for (const auto& [width, name] : {std::pair{1280, "home_large.png"}, std::pair{900, "home_medium.png"},
                                      std::pair{420, "home_mobile.png"}}) {
        SCOPED_TRACE(name);
        rodi::HomePage* home = showHome(width, 800);
        ASSERT_NE(home, nullptr);
        // The tiles and figures are made only once their data has come, so each width waits for
        // both before it reads a label or takes a picture.
        ASSERT_TRUE(waitVisible("homeTileBilling"));
        ASSERT_TRUE(waitVisible("homeFigure_sales"));
        EXPECT_EQ(scope->findChild<QLabel*>("homePosDateChip")->text(), "POS Date: 05 March, 2026");
        EXPECT_EQ(scope->findChild<QLabel*>("homeShiftUserChip")->text(), "Shift User: Anna");
        EXPECT_EQ(scope->findChild<QLabel*>("homeWelcome")->text(), "Welcome : Anna");
        EXPECT_NE(visibleNamed("homeTileQuickBill"), nullptr);
        EXPECT_NE(visibleNamed("homeTileHelpSupport"), nullptr);
        shoot(QString::fromLatin1(name));
    }
    EXPECT_FALSE(office->requests("POST", "v1/merchant/3/getDSR").empty());
    // No store flag asks for a day or a shift: no dialog.
    EXPECT_EQ(visibleNamed("dayOpenCloseDialog"), nullptr);
    EXPECT_EQ(visibleNamed("shiftOpenCloseDialog"), nullptr);

    // A tile opens its destination by its key.
    qobject_cast<QPushButton*>(visibleNamed("homeTileBusinessSetup"))->click();
    EXPECT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("businessProfilePage") != nullptr; }));
}

// Tab follows the screen: the tiles, made once their data came, come before
// the quick actions below them, in their grid's order, and Shift+Tab from
// the first tile goes up, not down to the quick actions.
TEST_F(HomePageTest, TabGoesThroughTheTilesBeforeTheQuickActions) {
    zt_auth::SessionManager::instance().setDeviceType(QStringLiteral("DEV_MASTER"));
    showHome(1280, 800);
    ASSERT_TRUE(waitVisible("homeTileBilling"));
    // Qt reports a focus widget only for the active window, and offscreen no window manager
    // activates one.
    QApplication::setActiveWindow(scope);
    const auto focusedName = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QCoreApplication::processEvents();
    };
    auto* first = qobject_cast<QWidget*>(visibleNamed("homeTileQuickBill"));
    ASSERT_NE(first, nullptr);
    first->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return focusedName() == "homeTileQuickBill"; }));
    QStringList order{focusedName()};
    // Tabs until a quick action has the focus and records every stop. The limit of 12 ends the
    // loop if the order never gets there, and the ASSERT on the last name then reports the path
    // taken.
    for (int i = 0; i < 12 && !focusedName().startsWith("homeQuick"); ++i) {
        press(Qt::Key_Tab);
        order << focusedName();
    }
    EXPECT_EQ(order.mid(0, 3), (QStringList{"homeTileQuickBill", "homeTileBilling", "homeTileTransactions"}))
        << order.join(", ").toStdString();
    ASSERT_TRUE(order.last().startsWith("homeQuick")) << order.join(", ").toStdString();
    // The last name is the quick action that ended the loop, so it is left out; all those before
    // it must be tiles.
    for (const QString& name : order.mid(0, order.size() - 1)) EXPECT_TRUE(name.startsWith("homeTile")) << name.toStdString();
    first->setFocus(Qt::TabFocusReason);
    // Qt delivers Shift+Tab as Key_Backtab with the Shift modifier. The focus must land on neither
    // a quick action nor another tile, which leaves something above the grid.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_FALSE(focusedName().startsWith("homeQuick")) << focusedName().toStdString();
    EXPECT_FALSE(focusedName().startsWith("homeTile")) << focusedName().toStdString();
}

// A wedge scanner's burst and its Enter, landing where the keys are on a
// page that takes no scans (the home, a question over it, the counter
// dialog), press nothing: not the tile Tab reached, not the question's
// "Close Day", not a counter. A person's Enter there still answers.
TEST_F(HomePageTest, AScannersEnterPressesNothingOnTheHomeOrTheQuestionsOverIt) {
    zt_auth::SessionManager::instance().setDeviceType(QStringLiteral("DEV_MASTER"));
    showHome(1280, 800);
    ASSERT_TRUE(waitVisible("homeTileBilling"));
    QApplication::setActiveWindow(scope);
    auto* navigator = qobject_cast<zt_core::Navigator*>(scope->navigator());
    ASSERT_NE(navigator, nullptr);
    // Kept only to compare with: a different top route means that a page or a dialog has opened,
    // and the same one means that the home is in front again.
    const zt_core::Route* homeRoute = navigator->topRoute();
    // All of it queued at once, as a scanner types it.
    const auto scan = [&] {
        // Thirteen digits and the Enter make 14 keys, or 28 events with their releases, all queued
        // before the event loop runs. Sending them one by one through QTest would deliver each at
        // once and lose the burst. A digit's character code equals its Qt key code, and postEvent
        // takes ownership of the events.
        for (char c : std::string("8901234567890")) {
            const QString text = QString(QLatin1Char(c));
            QCoreApplication::postEvent(scope->windowHandle(), new QKeyEvent(QEvent::KeyPress, c, Qt::NoModifier, text));
            QCoreApplication::postEvent(scope->windowHandle(), new QKeyEvent(QEvent::KeyRelease, c, Qt::NoModifier, text));
        }
        QCoreApplication::postEvent(scope->windowHandle(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
        QCoreApplication::postEvent(scope->windowHandle(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
        zt_testing::spinFor(300);
    };
    const auto focusedName = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };

    auto* tile = qobject_cast<QWidget*>(visibleNamed("homeTileQuickBill"));
    ASSERT_NE(tile, nullptr);
    tile->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return focusedName() == "homeTileQuickBill"; }));
    QSignalSpy tileClicks(qobject_cast<QPushButton*>(tile), &QPushButton::clicked);
    scan();
    EXPECT_EQ(tileClicks.count(), 0) << "the scan's Enter pressed the focused tile";
    EXPECT_EQ(navigator->topRoute(), homeRoute);

    using Ask = std::function<QCoro::Task<bool>(QWidget*)>;
    // Puts three different dialogs behind one signature, so the same scan and the same Enter can
    // be tried on each. The previous-day warning returns an action, which is turned into a bool by
    // comparing it with closeDay.
    const struct {
        const char* dialog;
        Ask ask;
    } questions[] = {
        {"closeDayPrompt", [](QWidget* over) { return rodi::showCloseDayPrompt(over); }},
        {"previousDayWarning",
         [](QWidget* over) -> QCoro::Task<bool> {
             auto asking = rodi::PreviousDayStillOpenWarningDialog::show(over, QString(), "2024-03-12", false, "2024-03-09");
             const auto action = co_await std::move(asking);
             co_return action == rodi::PreviousDayWarningAction::closeDay;
         }},
        {"counterSelection",
         [](QWidget* over) {
             const QList<zt_core::CounterData> counters{{.counterID = 7, .counterName = "Front"},
                                                       {.counterID = 12, .counterName = "Back"}};
             return zt_core::CounterSelectionWidget::show(over, counters, nullptr);
         }},
    };
    for (const auto& q : questions) {
        SCOPED_TRACE(q.dialog);
        // The optional tells "not answered yet" from an answer of false. It is shared because the
        // waiting coroutine writes it later, through its own copy.
        auto answer = std::make_shared<std::optional<bool>>();
        // The lambda captures nothing and gets everything as parameters, which are copied into the
        // coroutine's frame. Captures would belong to the temporary lambda, which is gone by the
        // time the dialog answers.
        zt_logging::runGuarded(
            [](Ask ask, QWidget* over, std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<void> {
                auto asking = ask(over);
                *out = co_await std::move(asking);
            }(q.ask, tile, answer),
            "test");
        ASSERT_TRUE(zt_testing::spinUntil([&] { return navigator->topRoute() != homeRoute; }));
        // An open dialog is not enough: while the keys are still on the tile underneath, the scan
        // would never reach the dialog and its check would prove nothing.
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            QWidget* focused = QApplication::focusWidget();
            return focused && navigator->topRoute()->content() && navigator->topRoute()->content()->isAncestorOf(focused);
        })) << "the keys are in the dialog";
        const QString before = focusedName();
        scan();
        EXPECT_FALSE(answer->has_value()) << "the scan's Enter answered, on " << before.toStdString();
        // The button is there only in the counter dialog. Enter does not answer that one but picks
        // a counter, which enables this button, so a wrongly accepted scan would show here and not
        // in the answer.
        if (auto* chosen = scope->findChild<QPushButton*>("counterContinue")) {
            EXPECT_FALSE(chosen->isEnabled()) << "the scan's Enter chose the counter " << before.toStdString();
        }
        // A person's Enter still answers (on the counter dialog it chooses
        // the counter the keys are on).
        QTest::keyClick(scope->windowHandle(), Qt::Key_Return);
        if (auto* chosen = scope->findChild<QPushButton*>("counterContinue")) {
            ASSERT_TRUE(zt_testing::spinUntil([&] { return chosen->isEnabled(); }));
            // Choosing a counter leaves the dialog open, so it is closed with its dismiss button.
            // The waits below need some answer; its value is not checked.
            QTest::mouseClick(scope->findChild<QPushButton*>("counterDismiss"), Qt::LeftButton);
        }
        ASSERT_TRUE(zt_testing::spinUntil([&] { return answer->has_value(); }));
        // The next question's wait looks for a top route other than the home's, so it has to start
        // with the home in front.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return navigator->topRoute() == homeRoute; }));
        zt_testing::spinFor(50);
    }
}

TEST_F(HomePageTest, ASecondaryTerminalSeesBillingAndTheBusinessSetupOnly) {
    zt_auth::SessionManager::instance().setDeviceType(QStringLiteral("DEV_SLAVE_TERMINAL"));
    showHome();
    ASSERT_TRUE(waitVisible("homeTileBilling"));
    EXPECT_NE(visibleNamed("homeTileBusinessSetup"), nullptr);
    // Checked after a tile that does appear, so a missing tile means it is not offered and not
    // that the tiles were still to be made.
    EXPECT_EQ(visibleNamed("homeTileQuickBill"), nullptr);
    EXPECT_EQ(visibleNamed("homeTileReport"), nullptr);
    EXPECT_NE(visibleNamed("homeQuickAllOrders"), nullptr);
    EXPECT_EQ(visibleNamed("homeQuickProformaInvoice"), nullptr);
}

TEST_F(HomePageTest, TheDayDialogIsOfferedOnceUntilAnOpenDayIsSeen) {
    // This setting is what makes the dashboard ask about the day; the first test leaves it alone
    // and expects no dialog.
    setFlag("manageStoreAndBatch", 1);
    auto& session = zt_auth::SessionManager::instance();
    // The session is left with no business date and no batch, which also keeps the chips hidden.
    session.removePosDate();
    session.removeBatchId();
    showHome();
    ASSERT_TRUE(waitVisible("dayOpenCloseDialog"));
    EXPECT_FALSE(scope->findChild<QWidget*>("homeChips")->isVisible()) << "no business date known yet";
    shoot("home_day_open_offered.png");
    qobject_cast<QPushButton*>(visibleNamed("dayDialogCancel"))->click();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("dayOpenCloseDialog") == nullptr; }));
    // The day state comes again: declined, so not offered again.
    auto* days = scope->holder<rodi::DayInfoCubit>();
    // Makes the day's state come again after the refusal. A dialog offered once per state, and not
    // once per dashboard, would reappear here.
    zt_testing::await(days->getDayInfo());
    QCoreApplication::processEvents();
    EXPECT_EQ(visibleNamed("dayOpenCloseDialog"), nullptr);
}

TEST_F(HomePageTest, ADayLeftOpenOnAnEarlierDateIsCaughtOnce) {
    setFlag("manageStoreAndBatch", 1);
    // Fixed at 2 March, before the page is shown, so the day opened on 1 March counts as an
    // earlier one whatever the real date is. The base TearDown puts the real clock back.
    zt_core::DateTimeUtils::setClock([] { return QDateTime(QDate(2026, 3, 2), QTime(9, 0)); });
    zt_core::StoreDayRequest open;
    open.dayID = QStringLiteral("D1");
    open.deviceID = QStringLiteral("7");
    open.openingUser = QStringLiteral("Admin");
    open.openingTimeLocal = QStringLiteral("2026-03-01 08:00:00");
    open.posDate = QStringLiteral("2026-03-01");
    // Written straight into the local database as an open day. The dashboard finds it there and
    // takes over its date as the session's, as the check of posDate shows.
    zt_testing::await(use<zt_data_source::DaysInfoRepository>()->setDayOpenInLocalDb(open));
    showHome();
    ASSERT_TRUE(waitVisible("previousDayWarning"));
    EXPECT_EQ(scope->findChild<QLabel*>("previousDayOpenDay")->text(), "01 March, 2026");
    EXPECT_EQ(zt_auth::SessionManager::instance().posDate(), "2026-03-01");
    shoot("home_previous_day_warning.png");
    qobject_cast<QPushButton*>(visibleNamed("previousDayCancel"))->click();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("previousDayWarning") == nullptr; }));
    // Another open-day state does not ask again.
    zt_testing::await(scope->holder<rodi::DayInfoCubit>()->getDayInfo());
    // Runs what the new state queued, so that a second warning would be up before its absence is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(visibleNamed("previousDayWarning"), nullptr);
    EXPECT_EQ(scope->findChild<QLabel*>("homePosDateChip")->text(), "POS Date: 01 March, 2026");
}

TEST_F(HomePageTest, ATokenThatCannotBeRenewedNamesTheQueuedWorkBeforeAnythingIsWiped) {
    // A sale saved offline and not yet sent.
    setOnline(false);
    // Queued after the terminal was taken offline, so the entry stays unsent. It is the 1 in "You
    // have 1 pending offline orders" below.
    zt_testing::await(use<zt_data_source::OutboxQueue>()->enqueue(QStringLiteral("ORD-1"), false,
                                                                  zt_core::Json{{"orderID", "ORD-1"}}));
    showHome();
    ASSERT_TRUE(waitVisible("homeTileBilling"));
    // Stands for the failed renewal: the text given here is what the alert must show as its
    // message.
    scope->sessionCubit().setTokenError(QStringLiteral("invalid_client"));
    ASSERT_TRUE(waitVisible("alertPositiveButton"));
    EXPECT_EQ(qobject_cast<QLabel*>(visibleNamed("alertTitle"))->text(), "We couldn't refresh your access token.");
    EXPECT_EQ(qobject_cast<QLabel*>(visibleNamed("alertMessage"))->text(), "invalid_client");
    auto* clear = qobject_cast<QPushButton*>(visibleNamed("alertPositiveButton"));
    // A single ampersand in a Qt button's text marks a shortcut key, so the text holds two for the
    // one the user sees.
    EXPECT_EQ(clear->text(), "Clear Data && Logout");
    clear->click();
    // The master logout's confirmation with what is queued comes first.
    ASSERT_TRUE(waitVisible("masterLogoutConfirmation"));
    EXPECT_TRUE(qobject_cast<QLabel*>(visibleNamed("masterLogoutText"))->text().startsWith("You have 1 pending offline orders"))
        << qobject_cast<QLabel*>(visibleNamed("masterLogoutText"))->text().toStdString();
    shoot("home_token_error_confirmation.png");
    qobject_cast<QPushButton*>(visibleNamed("masterLogoutCancel"))->click();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("masterLogoutConfirmation") == nullptr; }));
    // Cancelled: nothing was wiped.
    auto& session = zt_auth::SessionManager::instance();
    // Clear Data was pressed but its confirmation was cancelled, so the token and the store id
    // must both have survived.
    EXPECT_TRUE(session.token().has_value());
    EXPECT_EQ(session.storeID(), 11);
}

TEST_F(HomePageTest, TheStartWelcomesTheDisplayReleasesLeftCouponsAndASyncRefreshReloadsTheFigures) {
    // A sale interrupted with a coupon blocked, and the display left on a
    // loyalty redemption.
    zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>()->putDynamic(
        QStringLiteral("pending_coupon_codes"), QStringList{QStringLiteral("SAVE10")});
    // Enabled before the loyalty push, and the screen is then asserted to be on loyalty. Without
    // that starting point the welcome screen seen later would not prove that the home had changed
    // it.
    rodi::CustomerDisplayService::instance().setEnabled(true);
    rodi::CustomerDisplayService::instance().pushLoyalty(rodi::CustomerLoyaltySnapshot{});
    ASSERT_EQ(rodi::CustomerDisplayService::instance().screen(), rodi::CustomerDisplayService::Screen::loyalty);
    showHome();
    ASSERT_TRUE(waitVisible("homeTileBilling"));
    EXPECT_EQ(rodi::CustomerDisplayService::instance().screen(), rodi::CustomerDisplayService::Screen::welcome);
    // The display service is one instance for the whole process, so it is switched off again for
    // the tests that follow.
    rodi::CustomerDisplayService::instance().setEnabled(false);
    // The code leaves the pending list once it is dealt with; one blocked code must have cost
    // exactly one unblock request.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return rodi::CouponRecoveryHelper::getPendingCodes().isEmpty(); }));
    EXPECT_EQ(office->requests("POST", "v1/merchant/3/unblockCoupon").size(), 1u);

    // The start's own request has to be in before the count is taken, or it could pass for the one
    // the sync refresh causes.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !office->requests("POST", "v1/merchant/3/getDSR").empty(); }));
    const std::size_t asked = office->requests("POST", "v1/merchant/3/getDSR").size();
    rodi::SyncRefreshBus::notifyManualSyncCompleted();
    EXPECT_TRUE(zt_testing::spinUntil([&] { return office->requests("POST", "v1/merchant/3/getDSR").size() > asked; }));
}

// The sale is made on a page over the home; when the home is in front again
// its "Sales Overview" is asked for again, not left at what it read first.
TEST_F(HomePageTest, TheSalesOverviewIsReadAgainWhenTheHomeComesBackInFront) {
    showHome();
    ASSERT_TRUE(waitVisible("homeFigure_sales"));
    const auto asked = [&] { return office->requests("POST", "v1/merchant/3/getDSR").size(); };
    ASSERT_TRUE(zt_testing::spinUntil([&] { return asked() > 0; }));
    // The baseline is what the start read by itself. Covering the home must leave it unchanged,
    // and only the return may raise it.
    const std::size_t first = asked();
    auto* navigator = scope->findChild<zt_core::Navigator*>();
    ASSERT_NE(navigator, nullptr);
    // An empty page is enough to cover the home; the route it returns is what gets popped to bring
    // the home back.
    zt_core::Route* billing = navigator->pushPage(new QWidget());
    QCoreApplication::processEvents();
    EXPECT_EQ(asked(), first) << "nothing is read while the home is covered";
    navigator->popRoute(billing);
    EXPECT_TRUE(zt_testing::spinUntil([&] { return asked() > first; }));
}
