/*
 * Drives the navigator through pages, side sheets, dialogs and the progress overlay, and checks
 * which route ends up on top, how wide it is and what result its caller gets. Results are followed
 * through coroutines: a test opens a page or dialog, acts on it with simulated mouse and keys,
 * then awaits the task. The later tests cover how pages and overlays hide one another and which
 * page may hold the window wide. Many checks come after processEvents, because Qt delivers layout
 * and resize work through the event queue.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "ui_fixture.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/widgets/core_dialogs.h"
#include "zt_core/widgets/progress_helper.h"

using namespace zt_core;

namespace {
class UiNavigation : public ui_testing::UiFixture {};

// A QCoro task runs at once up to its first suspension, so the page is already open when this
// returns. `seen` is written only after the co_await resumes, which lets a test tell a resumed
// caller from a waiting one; the variable must outlive the task.
QCoro::Task<QVariant> openAndAwait(QWidget* context, QWidget* page, QVariant* seen) {
    const QVariant v = co_await AppNavigator::adaptivePush(context, page);
    *seen = v;
    co_return v;
}
}  // namespace

TEST_F(UiNavigation, AdaptivePushIsASideSheetAt800AndAFullPageAt500) {
    struct Case {
        int width;
        RouteKind kind;
        int pageWidth;
    };
    // 600 and 599 sit on either side of the switch: at 600 the page is still a sheet 500 wide, at
    // 599 it is a full page as wide as the window.
    for (const Case& c : {Case{800, RouteKind::sideSheet, 500}, Case{600, RouteKind::sideSheet, 500},
                          Case{599, RouteKind::page, 599}, Case{500, RouteKind::page, 500}}) {
        navigator->resize(c.width, 600);
        QWidget* root = rootPage();
        auto* page = new QLabel("detail");
        Route* route = AppNavigator::openAdaptivePush(root, page);
        QApplication::processEvents();
        EXPECT_EQ(route->kind(), c.kind) << c.width;
        EXPECT_EQ(page->window(), navigator);
        // A full page is itself sized to the window, while a sheet's width is that of the panel
        // around the content, so the parent is measured there.
        const QWidget* shown = c.kind == RouteKind::page ? page : page->parentWidget();
        EXPECT_EQ(shown->width(), c.pageWidth) << c.width;
        EXPECT_EQ(shown->height(), 600) << c.width;
        // Each case has to start from the root page alone, so the route is closed before the next
        // width.
        navigator->popRoute(route);
    }
}

TEST_F(UiNavigation, ThePageResultArrivesThroughCoAwait) {
    QWidget* root = rootPage();
    auto* page = new QWidget;
    auto* done = new QPushButton("done", page);
    // The button serves as the context for pop, so the route to close is found from a widget
    // inside the page.
    QObject::connect(done, &QPushButton::clicked, page, [done] { AppNavigator::pop(done, 42); });
    QVariant seen;
    auto task = openAndAwait(root, page, &seen);
    EXPECT_FALSE(seen.isValid());
    QTest::mouseClick(done, Qt::LeftButton);
    EXPECT_EQ(zt_testing::await(std::move(task)).toInt(), 42);
    EXPECT_EQ(seen.toInt(), 42);
    // Only the root page is left, so the pop closed the detail page as well as delivering its
    // result.
    EXPECT_EQ(navigator->routes().size(), 1u);
}

TEST_F(UiNavigation, AnAwaitedPageResumesItsCallerWhenTheNavigatorIsDeletedWithIt) {
    // Deleting the navigator deletes its routes in the same call, before any queued resumption
    // could run: the caller must still resume (with no result), not hang and leak its frame.
    QVariant seen = 7;
    // `seen` starts out holding a valid 7, so finding it invalid at the end proves that the caller
    // went on past its co_await and stored the empty result.
    auto task = openAndAwait(rootPage(), new QLabel("detail"), &seen);
    delete navigator;
    // TearDown deletes this pointer again, which does no harm only once it is null.
    navigator = nullptr;
    EXPECT_FALSE(zt_testing::await(std::move(task)).isValid());
    EXPECT_FALSE(seen.isValid());
}

TEST_F(UiNavigation, ADialogResultArrivesThroughCoAwaitAndTheBarrierDismisses) {
    QWidget* root = rootPage();
    auto* content = new QPushButton("yes");
    content->setObjectName("yes");
    QObject::connect(content, &QPushButton::clicked, content, [content] { AppNavigator::pop(content, "yes"); });
    auto task = AppNavigator::adaptiveDialog(root, content);
    // The window is 800 wide, so the panel around the content takes 400.
    EXPECT_EQ(content->parentWidget()->width(), 400) << "half the window";
    QTest::mouseClick(find<QPushButton>("yes"), Qt::LeftButton);
    EXPECT_EQ(zt_testing::await(std::move(task)).toString(), "yes");

    auto* other = new QLabel("tap outside");
    auto dismissed = AppNavigator::adaptiveDialog(root, other);
    // The point (5, 5) lies in the overlay's corner, outside the centred panel, so the click lands
    // on the barrier. A dismissed dialog yields an invalid QVariant.
    QTest::mouseClick(find("overlay_dialog"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(zt_testing::await(std::move(dismissed)).isValid());

    auto* field = new QLineEdit;
    auto escaped = AppNavigator::adaptiveDialog(root, field);
    field->setFocus();
    // The key is sent to the field inside the dialog, so Escape has to work while a child holds
    // the focus.
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(zt_testing::await(std::move(escaped)).isValid());

    // At 500 the window is narrow, and the same call that could give a dialog gives a bottom sheet
    // across the full width.
    navigator->resize(500, 600);
    auto* sheet = new QLabel("bottom");
    Route* r = AppNavigator::openAdaptiveDialog(root, sheet);
    EXPECT_EQ(r->kind(), RouteKind::bottomSheet);
    // QRect::bottom() is top + height - 1, so a panel touching the lower edge of a 600-high window
    // reports 599.
    EXPECT_EQ(sheet->parentWidget()->geometry().bottom(), 599);
    EXPECT_EQ(sheet->parentWidget()->width(), 500);
}

TEST_F(UiNavigation, ABusyContentKeepsItsDialogOpenUntilItIsDoneAgainstTapAndEscape) {
    QWidget* root = rootPage();
    auto* field = new QLineEdit;
    Route* route = AppNavigator::openDialog(root, field, true, 300);
    // The lock is a dynamic property on the content widget. It is looked up when the tap or key
    // arrives, as the same open dialog first refuses to close and then closes once the property is
    // false.
    field->setProperty("barrierLocked", true);
    QTest::mouseClick(find("overlay_dialog"), Qt::LeftButton, {}, QPoint(5, 5));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(route->isFinished());
    field->setProperty("barrierLocked", false);
    QTest::mouseClick(find("overlay_dialog"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(route->isFinished());
}

TEST_F(UiNavigation, PushWithClearStackWinsOverReplace) {
    QWidget* root = rootPage();
    AppNavigator::openPush(root, new QWidget);
    auto* last = new QWidget;
    // Two pages are open and both flags are set. Replacing only the top page would leave two
    // routes, so a count of one shows that the whole stack was cleared.
    AppNavigator::openPush(root, last, PushOptions{true, true, "/dashboard"});
    ASSERT_EQ(navigator->routes().size(), 1u);
    EXPECT_EQ(navigator->topRoute()->content(), last);
    EXPECT_EQ(navigator->topRoute()->name(), "/dashboard");
    // The root page's route went with the cleared stack, so `last` is the context now. A plain
    // push would make two routes; one remains because the second flag alone takes the old page
    // away.
    AppNavigator::openPush(last, new QWidget, PushOptions{false, true});
    EXPECT_EQ(navigator->routes().size(), 1u);
}

TEST_F(UiNavigation, AlertDialogReasonAndHandlers) {
    QWidget* root = rootPage();
    QString reason = "unset";
    bool plainTapped = false;
    AlertDialogOptions withReason;
    withReason.showReasonField = true;
    // The handlers capture locals by reference, so each dialog must be finished before the test
    // returns; awaiting its task sees to that.
    withReason.onPositiveTapWithReason = [&](const QString& r) { reason = r; };
    auto task = alertDialog(root, "Void", "Void this order?", withReason);
    auto* field = find<QLineEdit>("alertReasonField");
    ASSERT_TRUE(field);
    EXPECT_EQ(field->maxLength(), 50);
    // The blanks around the word are typed on purpose: the handler must receive the reason
    // trimmed.
    QTest::keyClicks(field, "  damaged  ");
    QTest::mouseClick(find<QPushButton>("alertPositiveButton"), Qt::LeftButton);
    zt_testing::await(std::move(task));
    EXPECT_EQ(reason, "damaged");

    AlertDialogOptions onlyPlain;
    onlyPlain.showReasonField = true;
    // The reason field is shown but only the plain handler is set, and the positive button must
    // still call it.
    onlyPlain.onPositiveTap = [&] { plainTapped = true; };
    auto second = alertDialog(root, "Ok", "Sure?", onlyPlain);
    QTest::mouseClick(find("overlay_dialog"), Qt::LeftButton, {}, QPoint(5, 5));  // not dismissible
    ASSERT_TRUE(find<QPushButton>("alertPositiveButton"));
    QTest::mouseClick(find<QPushButton>("alertPositiveButton"), Qt::LeftButton);
    zt_testing::await(std::move(second));
    EXPECT_TRUE(plainTapped);

    auto error = errorDialog(root, "Printer offline");
    // The search covers everything under the navigator, so finding no negative button also shows
    // that the earlier alerts' buttons are gone.
    EXPECT_FALSE(find<QPushButton>("alertNegativeButton"));
    EXPECT_EQ(find<QPushButton>("alertPositiveButton")->text(), "Ok");
    QTest::mouseClick(find<QPushButton>("alertPositiveButton"), Qt::LeftButton);
    zt_testing::await(std::move(error));
}

TEST_F(UiNavigation, HideProgressClosesExactlyItsOwnOverlay) {
    QWidget* root = rootPage();
    ProgressHelper::showProgress(root);
    ProgressHelper::showProgress(root, "again");  // does not stack
    EXPECT_EQ(navigator->findChildren<QWidget*>("progressCard").size(), 1);
    // A dialog opened over the progress overlay stays when progress is hidden.
    auto* over = new QLabel("on top");
    Route* top = AppNavigator::openDialog(root, over);
    // The progress overlay lies between the root page and the dialog, so hiding it must remove
    // that one route and not whatever is on top: three routes become two, with the dialog still in
    // front.
    ProgressHelper::hideProgress(root);
    EXPECT_FALSE(ProgressHelper::isShowing());
    ASSERT_EQ(navigator->topRoute(), top);
    EXPECT_EQ(navigator->routes().size(), 2u);
    ProgressHelper::hideProgress(root);  // nothing to hide: closes nothing
    EXPECT_EQ(navigator->topRoute(), top);

    // Closed by other means, the flag clears and showProgress works again.
    ProgressHelper::showProgress(root);
    // Here the overlay is the top route and is closed without hideProgress, so the showing state
    // must follow the end of the route itself.
    navigator->pop();
    EXPECT_FALSE(ProgressHelper::isShowing());
    ProgressHelper::showProgress(root);
    EXPECT_TRUE(ProgressHelper::isShowing());
    // The showing state is read through static calls and not through the fixture, so the test ends
    // with nothing left showing.
    ProgressHelper::hideProgress();
}

// A page opened from a sheet or a dialog stands in front of it: the overlay
// waits hidden under the page and comes back when the page goes. An overlay
// that was opened before any page below it (a page that reports a failure
// while it is being put up) stays in front of the page that follows it.
TEST_F(UiNavigation, APagePushedOverASheetHidesItUntilThePageGoes) {
    QWidget* root = rootPage();
    auto* sheet = new QLabel("sheet");
    Route* sheetRoute = navigator->pushOverlay(sheet, Navigator::OverlayOptions{RouteKind::sideSheet});
    QApplication::processEvents();
    // Unless the sheet is visible to begin with, finding it hidden later would prove nothing.
    ASSERT_TRUE(sheetRoute->container()->isVisible());
    auto* page = new QLabel("page over the sheet");
    Route* pageRoute = navigator->pushPage(page);
    QApplication::processEvents();
    EXPECT_TRUE(page->isVisible());
    EXPECT_FALSE(sheetRoute->container()->isVisible()) << "the sheet waits under the page";
    navigator->popRoute(pageRoute);
    QApplication::processEvents();
    EXPECT_TRUE(sheetRoute->container()->isVisible()) << "and is back when the page goes";
    navigator->popRoute(sheetRoute);
    QApplication::processEvents();
    EXPECT_EQ(navigator->topRoute()->content(), root);
}

TEST_F(UiNavigation, AnOverlayOpenedBeforeItsPageStaysInFrontOfIt) {
    // rootPage() is deliberately not called: with a page already below it, this overlay would be
    // hidden by the next page, as in the test above.
    auto* failure = new QLabel("failure");
    Route* failureRoute = navigator->pushOverlay(failure, Navigator::OverlayOptions{});
    auto* page = new QLabel("the page that reported it");
    navigator->pushPage(page);
    QApplication::processEvents();
    EXPECT_TRUE(page->isVisible());
    EXPECT_TRUE(failureRoute->container()->isVisible()) << "no page under it: it is the new page's";
}

// A page left behind is not resized while hidden, so it keeps the widths of the
// window it was last shown in; only the page in front may hold the window wide.
TEST_F(UiNavigation, OnlyThePageInFrontHoldsTheWindowWide) {
    // shrunkTo is the width asked for and windowWidth the width expected. With a front minimum of
    // 900, asking for 800 stops at 900; with the same minimum on the hidden page, the window does
    // reach 800.
    struct Case {
        const char* what;
        int behindMinimum;
        int frontMinimum;
        int shrunkTo;
        int windowWidth;
    };
    for (const Case& c : {Case{"a wide page behind a narrow one", 900, 0, 800, 800},
                          Case{"a wide page in front", 0, 900, 800, 900},
                          Case{"both narrow", 0, 0, 800, 800}}) {
        // The case before may have left the window narrower, so each starts again at 1280, wider
        // than either minimum.
        navigator->resize(1280, 600);
        auto* behind = new QLabel("behind");
        behind->setMinimumWidth(c.behindMinimum);
        Route* behindRoute = navigator->pushPage(behind);
        auto* front = new QLabel("front");
        front->setMinimumWidth(c.frontMinimum);
        Route* frontRoute = navigator->pushPage(front);
        QApplication::processEvents();
        navigator->resize(c.shrunkTo, 600);
        QApplication::processEvents();
        EXPECT_EQ(navigator->width(), c.windowWidth) << c.what;
        EXPECT_EQ(front->width(), c.windowWidth) << c.what << ": the page in front fills the window";
        navigator->popRoute(frontRoute);
        QApplication::processEvents();
        // In the first case the window stands at 800 when the page with the 900 minimum returns,
        // so it has to grow to at least 900.
        EXPECT_GE(navigator->width(), c.behindMinimum) << c.what << ": the page come back in front holds its own minimum";
        navigator->popRoute(behindRoute);
        QApplication::processEvents();
    }
}

namespace {
// A page that lays itself out by its own width, as the two-pane screens do:
// from 1000 px its wide layout holds 900, below that nothing.
class WidthLaidPage : public QLabel {
public:
    WidthLaidPage() : QLabel("two panes") {}
    bool wide() const { return wide_; }
    // The hint follows the layout chosen at the last resize, not the present window. After a
    // resize to 1280 it stays at 900 until the page itself is resized below 1000.
    QSize minimumSizeHint() const override { return {wide_ ? 900 : 0, 0}; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        // updateGeometry() makes the parent layout ask for the hint again, so it is called only
        // when the layout flips. Going from 1280 to 800 flips it once, and the hint drops from 900
        // to 0.
        if (const bool wide = width() >= 1000; wide != wide_) {
            wide_ = wide;
            updateGeometry();
        }
        QLabel::resizeEvent(event);
    }

private:
    bool wide_ = false;
};
}  // namespace

// A page left behind in its wide layout comes back in front of a window made
// narrower meanwhile: it is laid out for that window, it does not push the
// window back to its old wide minimum.
TEST_F(UiNavigation, APageComingBackInFrontIsLaidOutForTheWindowItComesBackTo) {
    navigator->resize(1280, 600);
    auto* behind = new WidthLaidPage;
    Route* behindRoute = navigator->pushPage(behind);
    QApplication::processEvents();
    ASSERT_TRUE(behind->wide()) << "wide at 1280";
    Route* frontRoute = navigator->pushPage(new QLabel("detail"));
    QApplication::processEvents();
    navigator->resize(800, 600);
    QApplication::processEvents();
    // The hidden page still reports a minimum of 900 here, and the window must reach 800 all the
    // same.
    ASSERT_EQ(navigator->width(), 800);
    navigator->popRoute(frontRoute);
    // Handling the first round of events can post new layout requests, as when the page flips to
    // its narrow layout, and the second call lets those settle before the widths are read.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(navigator->width(), 800) << "the window stays as narrow as it was made";
    EXPECT_EQ(behind->width(), 800) << "the page fills it";
    EXPECT_FALSE(behind->wide()) << "in its narrow layout";
    navigator->popRoute(behindRoute);
    QApplication::processEvents();
}
