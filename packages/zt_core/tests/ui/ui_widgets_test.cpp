/*
 * Drives the shared widgets in a test window with simulated clicks and keys, then checks what they
 * show, store and answer. A dialog call returns a task while the dialog is open: the test keeps
 * the task, works the dialog through buttons found by object name, and awaits the answer last.
 * Looks are checked by grabbing a widget into an image and reading single pixels. Where waiting
 * matters, the code under test takes a clock function, so a test moves a local number instead of
 * sleeping. Hooks, the shared access gate and the environment variable belong to the whole process
 * and are put back after use.
 */
#include <QApplication>
#include <QCalendarWidget>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "ui_fixture.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/widgets/app_logo.h"
#include "zt_core/widgets/billing_header_title.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/theme/theme_provider.h"
#include "zt_core/widgets/counter_selection_widget.h"
#include "zt_core/widgets/date_picker_dialog_utils.h"
#include "zt_core/widgets/debouncer.h"
#include "zt_core/widgets/developer_access_code.h"
#include "zt_core/widgets/developer_trigger.h"
#include "zt_core/widgets/disabled_box.h"
#include "zt_core/widgets/inline_shortcut_chip.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_core/widgets/range_calendar.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_core/widgets/svg_icon.h"

using namespace zt_core;

namespace {
class UiWidgets : public ui_testing::UiFixture {
protected:
    // The hooks and the shared gate can hold lambdas that refer to a test's local variables, so
    // left in place they would be called after those are gone. They are cleared before the fixture
    // takes down the window and preferences they work on.
    void TearDown() override {
        DeveloperAccessCode::resetSharedForTesting();
        developerPageHook() = nullptr;
        snackBarAlertHook() = nullptr;
        UiFixture::TearDown();
    }
};
}  // namespace

TEST(UiScreen, WidthClassesAndSnackBarGeometry) {
    EXPECT_TRUE(ContextExt::isMobileWidth(599));
    EXPECT_TRUE(ContextExt::isMediumWidth(600));
    // The classes do not cover every width: 1000 is neither mobile, medium nor large.
    EXPECT_FALSE(ContextExt::isMobileWidth(1000) || ContextExt::isMediumWidth(1000) || ContextExt::isLargeWidth(1000));
    EXPECT_TRUE(ContextExt::isLargeWidth(1600));
    // The bar is centred: 850 wide in 1000 leaves (1000 - 850) / 2 = 75 on the left. With a first
    // argument of 2 instead of 200 it is 160 wide.
    const QRect bar = snackBarGeometry(200, 1000, 700, true, 48);
    EXPECT_EQ(bar.width(), 850);
    EXPECT_EQ(bar.left(), 75);
    EXPECT_EQ(snackBarGeometry(2, 1000, 700, true, 48).width(), 160);
}

TEST_F(UiWidgets, SnackBarGoesThroughTheHookWhenSet) {
    QWidget* root = rootPage();
    showSnackBar(root, "Saved");
    EXPECT_TRUE(find<QLabel>("snackBar"));
    // Starts as another value than the expected one, so the error type at the end must have come
    // through the hook. The call below names no type, which makes error the default.
    AlertType seen = AlertType::info;
    QString title;
    snackBarAlertHook() = [&](QWidget*, const QString& t, const QString&, AlertType type, bool, bool, int) {
        title = t;
        seen = type;
    };
    showSnackBar(root, "Failed");
    EXPECT_EQ(title, "Failed");
    EXPECT_EQ(seen, AlertType::error);
}

TEST_F(UiWidgets, PrimaryButtonDisabledIsGreyAndShowsTheChip) {
    QWidget* root = rootPage();
    // The second argument is the enabled state. The click below is a real mouse event, which Qt
    // does not turn into clicked on a disabled button.
    auto* off = new PrimaryButton("Pay", false, {}, root);
    int clicks = 0;
    QObject::connect(off, &QPushButton::clicked, [&] { ++clicks; });
    off->show();
    QTest::mouseClick(off, Qt::LeftButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(off->styleSheet().contains("#9ca3af"));
    PrimaryButtonOptions o;
    o.shortcutLabel = "Ctrl + Shift + P";
    auto* on = new PrimaryButton("Pay", true, o, root);
    ASSERT_TRUE(on->chip());
    EXPECT_EQ(on->chip()->text(), "Ctrl + Shift + P");

    // A plain black icon makes the tint readable from one pixel in the middle: white on the
    // selected option, grey once it is unselected. The icon is coloured anew on setSelected, not
    // only when the button is made.
    QPixmap square(20, 20);
    square.fill(Qt::black);
    SingleSelectedOutlinedButton option("Cash", true, QIcon(square));
    EXPECT_EQ(option.icon().pixmap(20, 20).toImage().pixelColor(10, 10).rgb(), QColor(Qt::white).rgb());
    option.setSelected(false);
    EXPECT_EQ(option.icon().pixmap(20, 20).toImage().pixelColor(10, 10).rgb(), QColor(0xFF737491u).rgb());
}

TEST_F(UiWidgets, SvgIconPathsAndTint) {
    // Without a package the path is relative; with one, as below, it becomes a Qt resource path
    // under that package's name.
    EXPECT_EQ(SvgIcon::assetPath("ic_fd_view_cart", {}), "assets/svg/ic_fd_view_cart.svg");
    SvgIconOptions o;
    o.package = "zt_core";
    o.tint = QColor(0xFFEF4444u);
    SvgIcon icon("ic_check_circle", o);
    EXPECT_EQ(icon.path(), ":/packages/zt_core/assets/svg/ic_check_circle.svg");
    // Source-in keeps the drawing's alpha and replaces its colour, so a pixel inside the shape has
    // exactly the tint.
    EXPECT_EQ(icon.image().pixelColor(12, 12).rgb(), QColor(0xFFEF4444u).rgb()) << "source-in tint";
}

TEST_F(UiWidgets, DisabledBoxBlocksAndReportsTaps) {
    QWidget* root = rootPage();
    auto* inner = new QPushButton("edit");
    int innerClicks = 0, blockedTaps = 0;
    QObject::connect(inner, &QPushButton::clicked, [&] { ++innerClicks; });
    auto* box = new DisabledBox(inner, true, 0.6, [&] { ++blockedTaps; }, root);
    box->resize(100, 40);
    box->show();
    // The click goes straight to the shield, so this shows only what the shield does with it.
    // Whether a tap in the window finds the shield at all is the matter of the next test.
    QTest::mouseClick(box->findChild<QWidget*>("disabledBoxShield"), Qt::LeftButton);
    EXPECT_EQ(innerClicks, 0);
    EXPECT_EQ(blockedTaps, 1);
    box->setDisabledState(false);
    QTest::mouseClick(inner, Qt::LeftButton);
    EXPECT_EQ(innerClicks, 1);
}

// A box shown open and blocked only later (a stepper of a cart line that the
// cart locks while it posts): it carries no shield until then, and its first
// blocking takes the taps through the window as one made blocked does, and
// gives them back when it opens again.
TEST_F(UiWidgets, DisabledBoxBlockedLaterTakesTheTapsThroughTheWindow) {
    // The clicks below go to the native window, which has to be on the screen before Qt can find
    // the widget under a point.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(navigator));
    auto* inner = new QPushButton("edit");
    inner->setFixedSize(100, 40);
    int innerClicks = 0, blockedTaps = 0;
    QObject::connect(inner, &QPushButton::clicked, [&] { ++innerClicks; });
    auto* box = new DisabledBox(inner, false, 0.6, [&] { ++blockedTaps; }, rootPage());
    box->setGeometry(0, 0, 100, 40);
    box->show();
    QApplication::processEvents();
    EXPECT_EQ(box->findChild<QWidget*>("disabledBoxShield"), nullptr) << "an open box carries no shield";
    // In window coordinates, because the click is sent to the window and Qt itself picks the
    // button or the shield above it.
    const QPoint onButton = box->mapTo(navigator, inner->geometry().center());
    const struct Step {
        bool blocked;
        int innerClicks, blockedTaps;
    } steps[] = {{false, 1, 0}, {true, 1, 1}, {false, 2, 1}, {true, 2, 2}};
    // The counts in the steps are running totals. The first open step gives 1 and 0, the blocked
    // one adds a blocked tap for 1 and 1, opening again gives 2 and 1, and the last blocking 2 and
    // 2. Each tap must therefore raise exactly one of the two.
    for (const Step& step : steps) {
        box->setDisabledState(step.blocked);
        QApplication::processEvents();
        QTest::mouseClick(navigator->windowHandle(), Qt::LeftButton, {}, onButton);
        EXPECT_EQ(innerClicks, step.innerClicks) << (step.blocked ? "blocked" : "open");
        EXPECT_EQ(blockedTaps, step.blockedTaps) << (step.blocked ? "blocked" : "open");
    }
    EXPECT_EQ(box->findChildren<QWidget*>("disabledBoxShield").size(), 1) << "one shield, made once";
}

namespace {
// What lies behind a disabled box: counts the presses that reach it.
class Behind : public QWidget {
public:
    using QWidget::QWidget;
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        ++presses;
        // Accepting ends the press here, so it does not travel on to the page and is counted once.
        event->accept();
    }
};
}  // namespace

TEST_F(UiWidgets, DisabledBoxHitTestDecidesWhereTheTapCountsAndWhetherItGoesOn) {
    struct Case {
        HitTestBehavior behavior;
        bool onChild;
        int taps;
        int behindPresses;
    };
    // With deferToChild a tap counts only on the child and passes through beside it. With opaque
    // it counts anywhere in the box and stops there. With translucent it counts anywhere and still
    // reaches what lies behind.
    const Case cases[] = {
        {HitTestBehavior::deferToChild, true, 1, 0},  {HitTestBehavior::deferToChild, false, 0, 1},
        {HitTestBehavior::opaque, true, 1, 0},        {HitTestBehavior::opaque, false, 1, 0},
        {HitTestBehavior::translucent, true, 1, 1},   {HitTestBehavior::translucent, false, 1, 1},
    };
    ASSERT_TRUE(QTest::qWaitForWindowExposed(navigator));
    for (const Case& c : cases) {
        auto* behind = new Behind(rootPage());
        behind->setGeometry(0, 0, 400, 200);
        auto* inner = new QPushButton("edit");
        inner->setFixedSize(100, 40);
        int innerClicks = 0, taps = 0;
        QObject::connect(inner, &QPushButton::clicked, [&] { ++innerClicks; });
        // The box is a child of the counting widget, because a press that the box lets through
        // goes on to its parent.
        auto* box = new DisabledBox(inner, true, 0.6, [&] { ++taps; }, c.behavior, behind);
        box->setGeometry(0, 0, 400, 200);
        behind->show();
        QApplication::processEvents();
        // A real click through the window, so the widget under the point is the one hit.
        const QPoint local = c.onChild ? inner->geometry().center() : QPoint(390, 190);
        // Guards the table: if the layout put the button under the far corner, or away from its
        // own centre, the rows would test the wrong place.
        ASSERT_EQ(inner->geometry().contains(local), c.onChild);
        QTest::mouseClick(navigator->windowHandle(), Qt::LeftButton, {}, box->mapTo(navigator, local));
        const std::string what = std::to_string(static_cast<int>(c.behavior)) + (c.onChild ? " on child" : " beside");
        EXPECT_EQ(taps, c.taps) << what;
        EXPECT_EQ(behind->presses, c.behindPresses) << what;
        EXPECT_EQ(innerClicks, 0) << what;
        // Takes the box and its button along, so the next case starts with nothing of this one
        // under the click.
        delete behind;
    }
}

TEST_F(UiWidgets, DisabledBoxTakesTheKeysAwayAndGivesTheFocusBack) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(navigator));
    auto* holder = new QWidget;
    auto* field = new QLineEdit(holder);
    auto* layout = new QVBoxLayout(holder);
    layout->addWidget(field);
    // Made open, so that the field can first hold the focus which the blocking then has to take
    // away.
    auto* box = new DisabledBox(holder, false, 1.0, {}, rootPage());
    box->show();
    field->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(field->hasFocus());

    box->setDisabledState(true);
    EXPECT_FALSE(field->hasFocus());
    field->setFocus();
    // The keys are sent to the field itself and not to whatever has the focus. An empty text
    // therefore shows that the keys are stopped, not merely that the focus is elsewhere.
    QTest::keyClicks(field, "abc");
    EXPECT_EQ(field->text(), "");

    box->setDisabledState(false);
    // The field's own focus policy has to come back exactly; otherwise neither Tab nor a click
    // could reach it after the box opens.
    EXPECT_EQ(field->focusPolicy(), Qt::StrongFocus);
    field->setFocus();
    QTest::keyClicks(field, "abc");
    EXPECT_EQ(field->text(), "abc");
}

// What a blocked box's child builds after the blocking (a grid that lays its
// tiles out anew for a narrower window, rows loaded after the page opened) is
// as blocked as what it held before: no focus by Tab or by code, no key; open
// again, it takes both.
TEST_F(UiWidgets, DisabledBoxBlocksWhatItsChildBuildsWhileBlocked) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(navigator));
    struct Case {
        const char* what;
        bool blockedAtStart;
        bool nested;  // the new button inside a new row, not straight in the child
    };
    for (const Case& c : {Case{"blocked when made, a button added", true, false},
                          Case{"blocked later, a button added", false, false},
                          Case{"blocked later, a row holding a button added", false, true}}) {
        SCOPED_TRACE(c.what);
        // A button outside the box, from which Tab sets out. It ends at y 30 and the box begins at
        // 40, so the two do not overlap.
        auto* before = new QPushButton("before", rootPage());
        auto* holder = new QWidget;
        auto* layout = new QVBoxLayout(holder);
        auto* box = new DisabledBox(holder, c.blockedAtStart, 0.6, {}, rootPage());
        box->setGeometry(0, 40, 300, 200);
        before->setGeometry(0, 0, 100, 30);
        box->show();
        before->show();
        // Changes nothing for the case that was made blocked; for the others it is the later
        // blocking, done before the new button exists.
        box->setDisabledState(true);
        QApplication::processEvents();

        int clicks = 0;
        auto* added = new QPushButton("added");
        QObject::connect(added, &QPushButton::clicked, [&] { ++clicks; });
        if (c.nested) {
            auto* row = new QWidget;
            auto* line = new QHBoxLayout(row);
            // The button goes into the row before the row goes into the holder, so the box sees
            // only the row arrive and has to look inside it.
            line->addWidget(added);
            layout->addWidget(row);
        } else {
            layout->addWidget(added);
        }
        QApplication::processEvents();
        // A hidden widget takes no focus in any case, so without this the checks below could pass
        // for the wrong reason.
        ASSERT_TRUE(added->isVisible());

        before->setFocus(Qt::TabFocusReason);
        // Checked after each press, since Tab goes round and may come to the button only on a
        // later one.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(navigator, Qt::Key_Tab);
            EXPECT_FALSE(added->hasFocus()) << "Tab " << i;
        }
        added->setFocus(Qt::OtherFocusReason);
        EXPECT_FALSE(added->hasFocus()) << "the focus set by code is given back";
        // Sent to the button directly, past the focus. Space is the key that clicks a push button,
        // and the same key does click it once the box is open.
        QTest::keyClick(added, Qt::Key_Space);
        QTest::keyClick(added, Qt::Key_Return);
        EXPECT_EQ(clicks, 0) << "no key reaches it";

        box->setDisabledState(false);
        EXPECT_EQ(added->focusPolicy(), Qt::StrongFocus) << "open again, its own focus rule";
        added->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(added->hasFocus());
        QTest::keyClick(added, Qt::Key_Space);
        EXPECT_EQ(clicks, 1) << "open again, its keys";
        // The box owns the holder and all that was added to it; both go so that the next case
        // finds the page without them.
        delete box;
        delete before;
    }
}

TEST_F(UiWidgets, BillingHeaderTitleShowsTheStoredCounter) {
    QWidget* root = rootPage();
    prefs()->putInt("enableCounterManagement", 1);
    prefs()->putString("counterID", "12");
    prefs()->putString("counterName", "");
    BillingHeaderTitle title("Billing", root);
    // Counter management is on and a counter id is stored, yet an empty name shows as no counter.
    EXPECT_EQ(title.counterName(), "");
    prefs()->putString("counterName", "Till 2");
    // The title reads the preferences when it is made and again on refresh, so a changed name
    // shows only after this call.
    title.refresh();
    EXPECT_EQ(title.counterName(), "Till 2");
    EXPECT_TRUE(title.text().contains("Till 2"));
    prefs()->putInt("enableCounterManagement", 0);
    title.refresh();
    // The name is still stored; switching counter management off is enough to hide it.
    EXPECT_EQ(title.counterName(), "");
}

TEST_F(UiWidgets, CounterDialogPreselectsAndStoresTheChoice) {
    QWidget* root = rootPage();
    prefs()->putString("counterID", "12");
    const QList<CounterData> counters{{.counterID = 7, .counterName = "Front", .counterCode = "F1"},
                                      {.counterID = 12, .counterName = "Back"}};
    // The dialog is already open when this returns. Awaiting the task before clicking would wait
    // for an answer that nobody gives.
    auto task = CounterSelectionWidget::show(root, counters, nullptr);
    auto* cont = find<QPushButton>("counterContinue");
    ASSERT_TRUE(cont);
    // The stored id 12 matches the second counter, so there is a choice to continue with before
    // anything is clicked.
    EXPECT_TRUE(cont->isEnabled());
    QTest::mouseClick(find<QPushButton>("counterTile_7"), Qt::LeftButton);
    QTest::mouseClick(cont, Qt::LeftButton);
    EXPECT_TRUE(zt_testing::await(std::move(task)));
    // The counter's numeric id is stored as text, and its name is written along with it.
    EXPECT_EQ(prefs()->getString("counterID"), QString("7"));
    EXPECT_EQ(prefs()->getString("counterName"), QString("Front"));

    // No counter has this id, so nothing is preselected and Continue stays off. Dismissing answers
    // false and must leave the stored id as it was.
    prefs()->putString("counterID", "99");
    auto none = CounterSelectionWidget::show(root, counters, nullptr);
    EXPECT_FALSE(find<QPushButton>("counterContinue")->isEnabled());
    QTest::mouseClick(find<QPushButton>("counterDismiss"), Qt::LeftButton);
    EXPECT_FALSE(zt_testing::await(std::move(none)));
    EXPECT_EQ(prefs()->getString("counterID"), QString("99"));

    // An empty list offers a sync instead of counters. The sync does not close the dialog, as the
    // dismiss button is still there to click afterwards.
    int syncs = 0;
    auto empty = CounterSelectionWidget::show(root, {}, [&] { ++syncs; });
    QTest::mouseClick(find<QPushButton>("counterSyncNow"), Qt::LeftButton);
    EXPECT_EQ(syncs, 1);
    QTest::mouseClick(find<QPushButton>("counterDismiss"), Qt::LeftButton);
    // Ends the task before the counter variable that the sync lambda refers to goes out of scope.
    zt_testing::await(std::move(empty));
}

// By keys alone: the dialog opens with the keys on the stored counter (the
// first without one), Tab goes down the counters to "Continue" and
// "Dismiss", and Space chooses a counter and leaves the keys on it, shown.
TEST_F(UiWidgets, TheCounterDialogIsChosenByKeys) {
    QWidget* root = rootPage();
    prefs()->removeKey("counterID");
    const QList<CounterData> counters{{.counterID = 7, .counterName = "Front"}, {.counterID = 12, .counterName = "Back"}};
    auto task = CounterSelectionWidget::show(root, counters, nullptr);
    // There may be no focus widget for a moment while the dialog opens; an empty name then lets
    // the waiting go on instead of reading through a null pointer.
    const auto focusedName = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
    const auto press = [](Qt::Key key) {
        // Asks for the focus widget at each press, so every key goes where the one before it left
        // the focus.
        QTest::keyClick(QApplication::focusWidget(), key);
        QCoreApplication::processEvents();
    };
    ASSERT_TRUE(zt_testing::spinUntil([&] { return focusedName() == "counterTile_7"; })) << focusedName().toStdString();
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "counterTile_12");
    press(Qt::Key_Space);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return find<QPushButton>("counterContinue")->isEnabled(); }));
    // The tile is found by name and not through a kept pointer, so the check holds even if
    // choosing a counter builds the tiles anew.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return focusedName() == "counterTile_12"; }))
        << "the chosen counter keeps the keys, not " << focusedName().toStdString();
    EXPECT_TRUE(find<QPushButton>("counterTile_12")->isChecked());
    // Being focused is not enough for someone who works by keys; the style must also have a rule
    // that shows it.
    EXPECT_TRUE(find<QPushButton>("counterTile_12")->styleSheet().contains(":focus"));
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "counterContinue");
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "counterDismiss");
    // Enter on it is the shell's (it presses the focused button); a click here.
    QTest::mouseClick(find<QPushButton>("counterContinue"), Qt::LeftButton);
    EXPECT_TRUE(zt_testing::await(std::move(task)));
    EXPECT_EQ(prefs()->getString("counterID"), QString("12"));

    // Opened again, the keys are on the stored one.
    auto again = CounterSelectionWidget::show(root, counters, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return focusedName() == "counterTile_12"; })) << focusedName().toStdString();
    QTest::mouseClick(find<QPushButton>("counterDismiss"), Qt::LeftButton);
    EXPECT_FALSE(zt_testing::await(std::move(again)));
}

TEST(UiPickers, DateLimits) {
    const QDate today(2026, 6, 15);
    // With false the past is closed: an initial date a week back moves up to today. The last day
    // is the end of the following year, here 31 December 2027.
    auto b = DatePickerDialogUtils::dateBounds(false, today.addDays(-7), std::nullopt, std::nullopt, today);
    EXPECT_EQ(b.initial, today);
    EXPECT_EQ(b.last, QDate(2027, 12, 31));
    // With true the same initial date is kept, 8 June, and the first selectable day lies years
    // back.
    b = DatePickerDialogUtils::dateBounds(true, today.addDays(-7), std::nullopt, std::nullopt, today);
    EXPECT_EQ(b.first, QDate(2016, 12, 31));
    EXPECT_EQ(b.initial, today.addDays(-7));
    const QDateTime now(today, QTime(10, 0));
    // A range begun three years ago is cut to the selectable year: its start moves from June 2023
    // to 15 June 2025, and the last selectable day is one year ahead.
    const auto [bounds, range] =
        DatePickerDialogUtils::rangeBounds(DateTimeRange{now.addYears(-3), now}, now);
    EXPECT_EQ(range.start.date(), QDate(2025, 6, 15));
    EXPECT_EQ(bounds.last, QDate(2027, 6, 15));
    // Without a given range the picker proposes now to now plus seven days.
    EXPECT_EQ(DatePickerDialogUtils::rangeBounds(std::nullopt, now).second.end, now.addDays(7));
}

TEST_F(UiWidgets, DatePickerResultIsAwaited) {
    QWidget* root = rootPage();
    // Past days are not allowed here, so the date of a week ago is replaced by today before the
    // calendar shows it.
    auto task = DatePickerDialogUtils::showDatePickerDialog(root, false, QDate::currentDate().addDays(-7));
    auto* calendar = navigator->findChild<QCalendarWidget*>("datePickerCalendar");
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->selectedDate(), QDate::currentDate());
    QTest::mouseClick(find<QPushButton>("pickerOk"), Qt::LeftButton);
    EXPECT_EQ(zt_testing::await(std::move(task)), QDate::currentDate());
    auto cancelled = timePickerDialog(root);
    QTest::mouseClick(find<QPushButton>("pickerCancel"), Qt::LeftButton);
    // Cancelling gives an empty result, which a caller can tell from any picked time.
    EXPECT_FALSE(zt_testing::await(std::move(cancelled)).has_value());
}

namespace {
// Clicks the cell of a day of the shown month, as a person would.
void clickDay(QCalendarWidget* calendar, int day) {
    // This is the object name Qt gives the table inside its calendar widget. A failing assertion
    // returns from this helper only; the calling test goes on.
    auto* view = calendar->findChild<QTableView*>("qt_calendar_calendarview");
    ASSERT_TRUE(view);
    QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int col = 0; col < model->columnCount(); ++col) {
            const QModelIndex index = model->index(row, col);
            // Days of the months around are drawn too; the shown month's day is the one between them.
            if (model->data(index).toString() != QString::number(day)) continue;
            // Row 0 holds the day names, so the weeks begin at row 1. A 28 in row 1 is last
            // month's and a 3 in row 6 is next month's; both are passed over, and the search goes
            // on to the cell of the shown month.
            const bool wrapsFromLastMonth = row <= 2 && day > 20;
            const bool wrapsIntoNextMonth = row >= 5 && day < 15;
            if (wrapsFromLastMonth || wrapsIntoNextMonth) continue;
            // The rectangle is in the coordinates of the viewport, so the click has to go to the
            // viewport and not to the table.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
            return;
        }
    }
    FAIL() << "no cell for day " << day;
}
}  // namespace

TEST_F(UiWidgets, TheDateRangePickerIsOneCalendarPickingStartThenEnd) {
    QWidget* root = rootPage();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(navigator));
    // No range is given, so the picker starts with a complete one and Save is enabled before any
    // click.
    auto task = DatePickerDialogUtils::showDateRangePickerDialog(root, std::nullopt);
    auto* calendar = navigator->findChild<QCalendarWidget*>("rangeCalendar");
    ASSERT_TRUE(calendar) << "one calendar, not two date fields";
    auto* chosen = find<QLabel>("rangePickerChosen");
    auto* save = find<QPushButton>("pickerOk");
    ASSERT_TRUE(chosen && save);
    const QDate today = QDate::currentDate();
    EXPECT_TRUE(chosen->text().startsWith(today.toString("dd MMM yyyy"))) << "opens on now to now plus 7 days";
    EXPECT_TRUE(chosen->text().endsWith(today.addDays(7).toString("dd MMM yyyy")));
    EXPECT_TRUE(save->isEnabled());
    // A window below the large class gets the full-screen form: a page.
    EXPECT_EQ(navigator->topRoute()->kind(), RouteKind::page);

    // The days are clicked by number, so the month shown must be the one the expected dates are
    // built from.
    calendar->setCurrentPage(today.year(), today.month());
    const QDate day18(today.year(), today.month(), 18);
    // The proposed range is complete, so this click begins a new one and the end is open again.
    // The 18th comes before that start and replaces it, and the 25th closes the range at 18 to 25.
    clickDay(calendar, 20);
    EXPECT_EQ(chosen->text(), day18.addDays(2).toString("dd MMM yyyy") + " \u2013 End Date");
    EXPECT_FALSE(save->isEnabled()) << "a start alone is no range";
    clickDay(calendar, 18);  // before the start: a new start
    EXPECT_FALSE(save->isEnabled());
    clickDay(calendar, 25);
    EXPECT_TRUE(save->isEnabled());
    // Lets the calendar paint the new range before its picture is taken.
    QApplication::processEvents();

    // The two ends filled in the highlight colour, the days between on a lighter band.
    auto* view = calendar->findChild<QTableView*>("qt_calendar_calendarview");
    const QImage shot = view->viewport()->grab().toImage();
    const auto cellCentre = [&](int day) {
        QAbstractItemModel* model = view->model();
        // Starts at row 2 because row 1 can still show days of last month, such as its 27th, and
        // the first match is returned.
        for (int row = 2; row < model->rowCount(); ++row)
            for (int col = 0; col < model->columnCount(); ++col)
                if (model->data(model->index(row, col)).toString() == QString::number(day))
                    return view->visualRect(model->index(row, col)).center();
        return QPoint();
    };
    const QColor highlight = calendar->palette().color(QPalette::Highlight);
    // Read 8 pixels above the middle of the cell, to miss the digits. The 18th is an end, the 21st
    // lies between, and the 27th, after the range, serves as the plain background.
    const QColor endColour = shot.pixelColor(cellCentre(18) + QPoint(0, -8));
    const QColor bandColour = shot.pixelColor(cellCentre(21) + QPoint(0, -8));
    const QColor outside = shot.pixelColor(cellCentre(27) + QPoint(0, -8));
    EXPECT_EQ(endColour.rgb(), highlight.rgb());
    EXPECT_NE(bandColour.rgb(), outside.rgb());
    EXPECT_NE(bandColour.rgb(), highlight.rgb());
    const QString dir = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(dir);
    // The picture is written beside the test program for a person to look at; only its saving is
    // checked, not its contents.
    ASSERT_TRUE(navigator->grab().save(dir + "/date_range_picker.png"));

    QTest::mouseClick(save, Qt::LeftButton);
    const auto range = zt_testing::await(std::move(task));
    ASSERT_TRUE(range);
    // Picked days come back at midnight. The end is therefore 00:00 on the 25th, the beginning of
    // the last day and not its close.
    EXPECT_EQ(range->start, QDateTime(day18, QTime(0, 0)));
    EXPECT_EQ(range->end, QDateTime(day18.addDays(7), QTime(0, 0)));
}

// The range picker's answers are the house's buttons at both widths: "Save"
// filled in the primary colour (grey while the range is not whole), "Cancel"
// outlined in it; the keyboard's focus is a dark edge on either.
TEST_F(UiWidgets, TheRangePickersAnswersAreTheHousesButtons) {
    const QColor primary = defaultThemeProvider().getDefaultTheme().colorScheme.primary;
    for (const int width : {1280, 800}) {
        SCOPED_TRACE(width);
        navigator->resize(width, 760);
        QWidget* root = rootPage();
        auto task = DatePickerDialogUtils::showDateRangePickerDialog(root, std::nullopt);
        QApplication::processEvents();
        auto* save = find<QPushButton>("pickerOk");
        auto* cancel = find<QPushButton>("pickerCancel");
        ASSERT_TRUE(save && cancel);
        EXPECT_EQ(save->text(), "Save");
        // Takes the focus off both buttons, since a focused one has the dark edge and would spoil
        // the idle colours read next.
        find<QWidget>("rangeCalendar")->setFocus(Qt::ShortcutFocusReason);
        QApplication::processEvents();
        const QImage filled = save->grab().toImage();
        // Row 0 of the picture is the button's edge and row 3 lies inside it. The middle column
        // keeps clear of the corners.
        EXPECT_EQ(QColor(filled.pixel(filled.width() / 2, 3)), primary) << "Save filled";
        const QImage outlined = cancel->grab().toImage();
        EXPECT_EQ(QColor(outlined.pixel(outlined.width() / 2, 0)), primary) << "Cancel's edge";
        EXPECT_EQ(QColor(outlined.pixel(outlined.width() / 2, 3)), QColor(Qt::white)) << "Cancel on white";
        for (QPushButton* button : {save, cancel}) {
            // The focus is given with a keyboard reason, as the dark edge is meant for people who
            // work by keys.
            button->setFocus(Qt::ShortcutFocusReason);
            QApplication::processEvents();
            const QImage focused = button->grab().toImage();
            EXPECT_EQ(QColor(focused.pixel(focused.width() / 2, 0)), QColor(0xFF161747u)) << button->objectName().toStdString();
            // The caption has to fit inside the button's borders and padding, or it would be cut
            // off.
            EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->contentsRect().width());
        }
        const QString dir = QCoreApplication::applicationDirPath() + "/screenshots";
        QDir().mkpath(dir);
        ASSERT_TRUE(navigator->grab().save(dir + QStringLiteral("/date_range_picker_buttons_%1.png").arg(width)));
        // Closes the picker in each round, so that the next width finds the buttons of its own
        // picker by the same names.
        QTest::mouseClick(cancel, Qt::LeftButton);
        EXPECT_FALSE(zt_testing::await(std::move(task))) << "Cancel answers nothing";
    }
}

TEST_F(UiWidgets, OnALargeWindowTheRangePickerIsABoundedDialog) {
    // Wide enough for the large class, where the same picker opens as a dialog over the page
    // instead of as a page. The height follows from the window: 820 - 2 * 80 = 660.
    navigator->resize(1400, 820);
    QWidget* root = rootPage();
    const QDateTime now = QDateTime::currentDateTime();
    auto task = DatePickerDialogUtils::showDateRangePickerDialog(root, DateTimeRange{now.addYears(-3), now});
    QApplication::processEvents();
    ASSERT_EQ(navigator->topRoute()->kind(), RouteKind::dialog);
    auto* picker = find("dateRangePicker");
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->parentWidget()->size(), QSize(700, 660)) << "700 wide, the height less 80 on each side";
    auto* calendar = navigator->findChild<RangeCalendar*>("rangeCalendar");
    // The range passed in began three years back, which is before the first selectable day.
    EXPECT_EQ(calendar->rangeStart(), now.date().addYears(-1)) << "moved to the first selectable day";
    EXPECT_EQ(calendar->rangeEnd(), now.date());
    QTest::mouseClick(find<QPushButton>("pickerCancel"), Qt::LeftButton);
    EXPECT_FALSE(zt_testing::await(std::move(task)).has_value());
}

TEST(UiRangeCalendar, ClicksBuildTheRange) {
    RangeCalendar calendar;
    // These limits decide the last step of the table, a day in the following year.
    calendar.setDateRange(QDate(2026, 1, 1), QDate(2026, 12, 31));
    struct Step {
        QDate click;
        QDate start;
        QDate end;
    };
    const QDate d10(2026, 6, 10), d12(2026, 6, 12), d5(2026, 6, 5);
    const Step steps[] = {
        {d10, d10, {}},                      // first click: the start
        {d10, d10, d10},                     // the start again: a one-day range
        {d12, d12, {}},                      // a complete range: begins anew
        {d5, d5, {}},                        // before the start: a new start
        {d12, d5, d12},                      // after it: the end
        {QDate(2027, 2, 1), d5, d12},        // past the limits: ignored
    };
    for (const Step& s : steps) {
        // One calendar runs through all steps, so each row starts from the state the row before it
        // left, and their order matters. Calling pick directly needs neither a window nor a search
        // for cells.
        calendar.pick(s.click);
        EXPECT_EQ(calendar.rangeStart(), s.start) << s.click.toString().toStdString();
        EXPECT_EQ(calendar.rangeEnd(), s.end) << s.click.toString().toStdString();
    }
    // The 12th is given as the start and the 5th as the end. The two are not swapped: the start
    // stays and the range is left open.
    calendar.setRange(d12, d5);
    EXPECT_EQ(calendar.rangeStart(), d12);
    EXPECT_FALSE(calendar.rangeEnd().isValid()) << "an end before the start is dropped";
}

TEST_F(UiWidgets, DeveloperAccessCodeIsHashedComparedAndSlowedDown) {
    // The gate's time in milliseconds; it moves only where the test adds to it.
    qint64 now = 0;
    DeveloperAccessCode::storeCode(*prefs(), "abc1234");
    EXPECT_FALSE(prefs()->getString(DeveloperAccessCode::prefKey)->contains("abc1234"));
    DeveloperAccessCode gate(prefs(), [&] { return now; });
    EXPECT_EQ(gate.check("abc1234"), DeveloperAccessCode::Check::granted);
    // These three all happen at time 0 and are still answered as denied; the lock shows at the
    // next check.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(gate.check("wrong"), DeveloperAccessCode::Check::denied);
    EXPECT_EQ(gate.check("abc1234"), DeveloperAccessCode::Check::locked) << "even the right code waits";
    now += 2000;
    // At 2000 the first wait is over, and this answer is compared again. The check made while
    // locked did not lengthen the wait. This fourth failure starts a wait of 4000.
    EXPECT_EQ(gate.check("wrong"), DeveloperAccessCode::Check::denied);
    now += 2000;
    EXPECT_EQ(gate.check("abc1234"), DeveloperAccessCode::Check::locked) << "the wait doubles";
    now += 2000;
    // Time is 6000 now, 4000 after the last failure. At 4000 the gate was still locked, which
    // shows the second wait to be longer than the first.
    EXPECT_EQ(gate.check("abc1234"), DeveloperAccessCode::Check::granted);
    // A right code clears the count, so a later mistake starts from the beginning again.
    EXPECT_EQ(gate.failures(), 0);
}

// A new code gets the slow count of rounds; a code stored by an older version
// (10000 rounds) still opens, and so does that hash carried through a second
// stage, the form of the built-in default. Qt's own PBKDF2 is the reference.
TEST_F(UiWidgets, TheAccessCodeHashIsSlowAndOlderFormsStillCheck) {
    const QString key = QString::fromLatin1(DeveloperAccessCode::prefKey);
    DeveloperAccessCode::storeCode(*prefs(), "abc1234");
    const QStringList stored = prefs()->getString(key)->split('$');
    // The parts are the scheme, the number of rounds, the salt and the key. Since the rounds stand
    // in the text, hashes with other counts can be checked beside new ones.
    ASSERT_EQ(stored.size(), 4);
    EXPECT_EQ(stored[1], QString::number(DeveloperAccessCode::iterations));
    EXPECT_GE(DeveloperAccessCode::iterations, 300000);

    const QByteArray salt = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    const QByteArray outerSalt = QByteArray::fromHex("ffeeddccbbaa99887766554433221100");
    const QByteArray firstKey = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, "abc1234", salt, 10000, 32);
    // The second stage uses the first stage's key as its password, with a salt and rounds of its
    // own. An old hash can thus be carried over without knowing the code.
    const QByteArray secondKey = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, firstKey, outerSalt, 1000, 32);
    const auto hex = [](const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex()); };
    const QString older = DeveloperAccessCode::hashCode("abc1234", salt, 10000);
    EXPECT_EQ(older, "pbkdf2-sha256$10000$" + hex(salt) + "$" + hex(firstKey));
    // The two-stage form names the rounds and salt of both stages and ends with only the second
    // key.
    const QString twoStages = "pbkdf2-sha256$10000$" + hex(salt) + "$1000$" + hex(outerSalt) + "$";
    const QString carried = twoStages + hex(secondKey);
    // Ends with the key of the first stage, so it is denied only if the second stage is really
    // computed and compared.
    const QString carriedWrong = twoStages + hex(firstKey);
    struct Row {
        QString stored;
        const char* entered;
        DeveloperAccessCode::Check expected;
    };
    for (const Row& r : {Row{older, "abc1234", DeveloperAccessCode::Check::granted},
                         Row{carried, "abc1234", DeveloperAccessCode::Check::granted},
                         Row{carried, "abc1235", DeveloperAccessCode::Check::denied},
                         Row{carriedWrong, "abc1234", DeveloperAccessCode::Check::denied},
                         Row{"pbkdf2-sha256$10000$" + hex(salt), "abc1234", DeveloperAccessCode::Check::denied}}) {
        SCOPED_TRACE(r.stored.toStdString());
        // Written directly and not through storeCode, which would hash with the current number of
        // rounds and never produce these forms.
        prefs()->putString(key, r.stored);
        DeveloperAccessCode gate(prefs(), [] { return qint64(0); });
        // The last row has rounds and a salt but no key; text that is not whole has to deny and
        // not let anyone in.
        EXPECT_EQ(gate.check(r.entered), r.expected);
    }
}

// The developer code comes from the terminal's preference, else from the
// deployment's setting, else it is the code the terminals shipped with: a
// developer who sets the setting opens the gate by that code.
TEST_F(UiWidgets, TheDeveloperCodeIsTheDeploymentsSettingUnlessTheTerminalStoredOne) {
    const QByteArray salt = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    // The rounds are read from the hash itself, so 1000 here check just as the full count does.
    const QString deployed = DeveloperAccessCode::hashCode("deploy@31", salt, 1000);
    const QString key = QString::fromLatin1(DeveloperAccessCode::prefKey);
    struct Row {
        const char* why;
        QString setting;  // empty: not set
        const char* stored;  // the preference's code; null: none
        const char* entered;
        DeveloperAccessCode::Check expected;
    };
    for (const Row& r : {Row{"the setting's code", deployed, nullptr, "deploy@31", DeveloperAccessCode::Check::granted},
                         Row{"another code", deployed, nullptr, "deploy@32", DeveloperAccessCode::Check::denied},
                         Row{"blanks around the setting", "  " + deployed + "\n", nullptr, "deploy@31",
                             DeveloperAccessCode::Check::granted},
                         Row{"the stored code before it", deployed, "abc1234", "abc1234", DeveloperAccessCode::Check::granted},
                         Row{"the setting under a stored code", deployed, "abc1234", "deploy@31",
                             DeveloperAccessCode::Check::denied},
                         Row{"no setting: not the setting's code", QString(), nullptr, "deploy@31",
                             DeveloperAccessCode::Check::denied},
                         // As the README's one-line recipe prints it (a zero salt here).
                         Row{"the README's recipe",
                             "pbkdf2-sha256$400000$00000000000000000000000000000000$"
                             "48a4d641837b98e9bff29f4c20c9ab931949e4d277249381cf615d39e9ad40f9",
                             nullptr, "abc1234", DeveloperAccessCode::Check::granted}}) {
        SCOPED_TRACE(r.why);
        // Removes the variable for rows without a setting; otherwise the setting of an earlier row
        // would still be in force.
        if (r.setting.isEmpty()) qunsetenv(DeveloperAccessCode::developerEnvironmentKey);
        else qputenv(DeveloperAccessCode::developerEnvironmentKey, r.setting.toLatin1());
        // The stored code comes before the setting, so one left from the row before would decide
        // this row as well.
        prefs()->removeKey(key);
        if (r.stored) DeveloperAccessCode::storeCode(*prefs(), r.stored);
        DeveloperAccessCode gate(prefs(), [] { return qint64(0); });
        // True in every row, also where neither a setting nor a stored code exists, because the
        // built-in code then takes their place.
        EXPECT_TRUE(gate.isSetUp());
        EXPECT_EQ(gate.check(r.entered), r.expected);
    }
    // The environment belongs to the process and would carry over into the tests that follow.
    qunsetenv(DeveloperAccessCode::developerEnvironmentKey);
    prefs()->removeKey(key);
}

TEST_F(UiWidgets, FiveQuickTapsOnTheLogoOpenTheAccessDialog) {
    qint64 now = 0;
    DeveloperAccessCode::storeCode(*prefs(), "abc1234");
    // The logo's dialog asks the shared gate, so that gate is replaced by one with this test's
    // preferences and clock.
    DeveloperAccessCode::resetSharedForTesting(std::make_shared<DeveloperAccessCode>(prefs(), [&] { return now; }));
    int opened = 0;
    developerPageHook() = [&](QWidget*) { ++opened; };
    AppLogo::Options options;
    // The tap counter gets the same clock, so the pauses between taps are exactly those added
    // below.
    options.trigger.clock = [&] { return now; };
    options.serialNumber = [] { return QString("SN-1"); };
    auto* logo = new AppLogo(options, rootPage());
    logo->show();
    for (int i = 0; i < 4; ++i) { logo->trigger()->tap(); now += 500; }
    // The first taps fall at 0, 500, 1000 and 1500, the next one at 5000. That pause must make the
    // count start over, else the first tap of the second group would be the fifth and open the
    // dialog.
    now += 3000;
    for (int i = 0; i < 4; ++i) { logo->trigger()->tap(); now += 500; }
    EXPECT_FALSE(find("developerPasswordDialog"));
    // The fifth tap of the second group, at 7000, with 500 between each two.
    logo->trigger()->tap();
    ASSERT_TRUE(find("developerPasswordDialog"));

    auto* field = find<QLineEdit>("developerPasswordField");
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);
    QTest::keyClicks(field, "nope");
    QTest::mouseClick(find<QPushButton>("developerPasswordSubmit"), Qt::LeftButton);
    EXPECT_EQ(find<QLabel>("developerPasswordError")->text(), "Invalid Password");
    // Typing adds to what a field holds, so the right code passes only if the refused text is no
    // longer in the way.
    QTest::keyClicks(field, "abc1234");
    QTest::mouseClick(find<QPushButton>("developerPasswordSubmit"), Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    QApplication::processEvents();
    // Only the page itself is left on the navigator; the dialog closed along with opening the
    // developer page.
    EXPECT_EQ(navigator->routes().size(), 1u);

    // A long press needs no code: it copies the text that the serial number option returns and
    // says so in a snack bar.
    logo->trigger()->longPress();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "SN-1");
    EXPECT_EQ(find<QLabel>("snackBar")->text(), "Serial number copied to clipboard");
}

// The access code dialog answers with the house's buttons at both widths:
// "Enter" the filled main action, "Cancel" outlined in the primary colour;
// the keyboard's focus on either is a dark ring of its edge.
TEST_F(UiWidgets, TheAccessDialogsButtonsAreTheHousesWithTheFocusShown) {
    const QColor primary = defaultThemeProvider().getDefaultTheme().colorScheme.primary;
    DeveloperAccessCode::storeCode(*prefs(), "abc1234");
    // The dialog reads the shared gate, so it gets one on this test's preferences. Its clock
    // stands still, as no code is entered here.
    DeveloperAccessCode::resetSharedForTesting(std::make_shared<DeveloperAccessCode>(prefs(), [] { return qint64(0); }));
    for (const int width : {1280, 800}) {
        SCOPED_TRACE(width);
        navigator->resize(width, 600);
        DeveloperPasswordDialog::show(rootPage(), [] {}, DeveloperAccessCode::Gate::developer, "Developer Access",
                                      "Enter the developer password.");
        QApplication::processEvents();
        // Looked up as a PrimaryButton and not just as a push button, so the lookup itself checks
        // the class, and its caption and fill colour can be read.
        auto* enter = find<PrimaryButton>("developerPasswordSubmit");
        auto* cancel = find<QPushButton>("developerPasswordCancel");
        ASSERT_NE(enter, nullptr) << "the house's main action button";
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(enter->caption(), "Enter");
        EXPECT_EQ(enter->fillColor(), primary);
        EXPECT_TRUE(enter->isEnabled());
        // With the focus in the text field, the Cancel button is seen in its idle look first.
        find<QWidget>("developerPasswordField")->setFocus(Qt::ShortcutFocusReason);
        QApplication::processEvents();
        const QImage idle = cancel->grab().toImage();
        EXPECT_EQ(QColor(idle.pixel(idle.width() / 2, 0)), primary) << "Cancel outlined";
        // A quarter of the way down lies inside the outline and above the caption, so it shows the
        // button's background.
        EXPECT_EQ(QColor(idle.pixel(idle.width() / 2, idle.height() / 4)), QColor(Qt::white));
        // The cast is needed because a braced list in a loop must have one element type, and the
        // two pointers differ.
        for (QPushButton* button : {static_cast<QPushButton*>(enter), cancel}) {
            button->setFocus(Qt::ShortcutFocusReason);
            QApplication::processEvents();
            const QImage focused = button->grab().toImage();
            EXPECT_EQ(QColor(focused.pixel(focused.width() / 2, 0)), QColor(0xFF161747u)) << button->objectName().toStdString();
        }
        const QString dir = QCoreApplication::applicationDirPath() + "/screenshots";
        QDir().mkpath(dir);
        ASSERT_TRUE(navigator->grab().save(dir + QStringLiteral("/access_dialog_buttons_%1.png").arg(width)));
        QTest::mouseClick(cancel, Qt::LeftButton);
        // Lets the closing run its course before the dialog is looked for again.
        QApplication::processEvents();
        // A dialog that is already deleted and one that is only hidden both count as closed.
        EXPECT_FALSE(find("developerPasswordDialog") && find("developerPasswordDialog")->isVisible());
    }
}

TEST(UiDebouncer, RunDelaysAndRunAsyncPassesTheResult) {
    Debouncer debouncer(5);
    // The task is made by the caller and handed over; the debouncer awaits it and passes its
    // result on unchanged.
    auto search = []() -> QCoro::Task<int> { co_return 7; };
    EXPECT_EQ(zt_testing::await(debouncer.runAsync(search())), 7);
    // The debouncer still counts as pending after the result has arrived, and it is cancel that
    // ends this state.
    EXPECT_TRUE(debouncer.isPending());
    debouncer.cancel();
    EXPECT_FALSE(debouncer.isPending());
}
