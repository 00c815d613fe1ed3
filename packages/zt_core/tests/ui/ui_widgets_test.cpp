#include <QCalendarWidget>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui_fixture.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/widgets/app_logo.h"
#include "zt_core/widgets/billing_header_title.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/widgets/counter_selection_widget.h"
#include "zt_core/widgets/date_picker_dialog_utils.h"
#include "zt_core/widgets/debouncer.h"
#include "zt_core/widgets/developer_access_code.h"
#include "zt_core/widgets/disabled_box.h"
#include "zt_core/widgets/inline_shortcut_chip.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_core/widgets/svg_icon.h"

using namespace zt_core;

namespace {
class UiWidgets : public ui_testing::UiFixture {
protected:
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
    EXPECT_FALSE(ContextExt::isMobileWidth(1000) || ContextExt::isMediumWidth(1000) || ContextExt::isLargeWidth(1000));
    EXPECT_TRUE(ContextExt::isLargeWidth(1600));
    const QRect bar = snackBarGeometry(200, 1000, 700, true, 48);
    EXPECT_EQ(bar.width(), 850);
    EXPECT_EQ(bar.left(), 75);
    EXPECT_EQ(snackBarGeometry(2, 1000, 700, true, 48).width(), 160);
}

TEST_F(UiWidgets, SnackBarGoesThroughTheHookWhenSet) {
    QWidget* root = rootPage();
    showSnackBar(root, "Saved");
    EXPECT_TRUE(find<QLabel>("snackBar"));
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

    QPixmap square(20, 20);
    square.fill(Qt::black);
    SingleSelectedOutlinedButton option("Cash", true, QIcon(square));
    EXPECT_EQ(option.icon().pixmap(20, 20).toImage().pixelColor(10, 10).rgb(), QColor(Qt::white).rgb());
    option.setSelected(false);
    EXPECT_EQ(option.icon().pixmap(20, 20).toImage().pixelColor(10, 10).rgb(), QColor(0xFF737491u).rgb());
}

TEST_F(UiWidgets, SvgIconPathsAndTint) {
    EXPECT_EQ(SvgIcon::assetPath("ic_fd_view_cart", {}), "assets/svg/ic_fd_view_cart.svg");
    SvgIconOptions o;
    o.package = "zt_core";
    o.tint = QColor(0xFFEF4444u);
    SvgIcon icon("ic_check_circle", o);
    EXPECT_EQ(icon.path(), ":/packages/zt_core/assets/svg/ic_check_circle.svg");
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
    QTest::mouseClick(box->findChild<QWidget*>("disabledBoxShield"), Qt::LeftButton);
    EXPECT_EQ(innerClicks, 0);
    EXPECT_EQ(blockedTaps, 1);
    box->setDisabledState(false);
    QTest::mouseClick(inner, Qt::LeftButton);
    EXPECT_EQ(innerClicks, 1);
}

TEST_F(UiWidgets, BillingHeaderTitleShowsTheStoredCounter) {
    QWidget* root = rootPage();
    prefs()->putInt("enableCounterManagement", 1);
    prefs()->putString("counterID", "12");
    prefs()->putString("counterName", "");
    BillingHeaderTitle title("Billing", root);
    EXPECT_EQ(title.counterName(), "");
    prefs()->putString("counterName", "Till 2");
    title.refresh();
    EXPECT_EQ(title.counterName(), "Till 2");
    EXPECT_TRUE(title.text().contains("Till 2"));
    prefs()->putInt("enableCounterManagement", 0);
    title.refresh();
    EXPECT_EQ(title.counterName(), "");
}

TEST_F(UiWidgets, CounterDialogPreselectsAndStoresTheChoice) {
    QWidget* root = rootPage();
    prefs()->putString("counterID", "12");
    const QList<CounterData> counters{{7, "Front", QString("F1")}, {12, "Back", std::nullopt}};
    auto task = CounterSelectionWidget::show(root, counters, nullptr);
    auto* cont = find<QPushButton>("counterContinue");
    ASSERT_TRUE(cont);
    EXPECT_TRUE(cont->isEnabled());
    QTest::mouseClick(find<QPushButton>("counterTile_7"), Qt::LeftButton);
    QTest::mouseClick(cont, Qt::LeftButton);
    EXPECT_TRUE(zt_testing::await(std::move(task)));
    EXPECT_EQ(prefs()->getString("counterID"), QString("7"));
    EXPECT_EQ(prefs()->getString("counterName"), QString("Front"));

    prefs()->putString("counterID", "99");
    auto none = CounterSelectionWidget::show(root, counters, nullptr);
    EXPECT_FALSE(find<QPushButton>("counterContinue")->isEnabled());
    QTest::mouseClick(find<QPushButton>("counterDismiss"), Qt::LeftButton);
    EXPECT_FALSE(zt_testing::await(std::move(none)));
    EXPECT_EQ(prefs()->getString("counterID"), QString("99"));

    int syncs = 0;
    auto empty = CounterSelectionWidget::show(root, {}, [&] { ++syncs; });
    QTest::mouseClick(find<QPushButton>("counterSyncNow"), Qt::LeftButton);
    EXPECT_EQ(syncs, 1);
    QTest::mouseClick(find<QPushButton>("counterDismiss"), Qt::LeftButton);
    zt_testing::await(std::move(empty));
}

TEST(UiPickers, DateLimits) {
    const QDate today(2026, 6, 15);
    auto b = DatePickerDialogUtils::dateBounds(false, today.addDays(-7), std::nullopt, std::nullopt, today);
    EXPECT_EQ(b.initial, today);
    EXPECT_EQ(b.last, QDate(2027, 12, 31));
    b = DatePickerDialogUtils::dateBounds(true, today.addDays(-7), std::nullopt, std::nullopt, today);
    EXPECT_EQ(b.first, QDate(2016, 12, 31));
    EXPECT_EQ(b.initial, today.addDays(-7));
    const QDateTime now(today, QTime(10, 0));
    const auto [bounds, range] =
        DatePickerDialogUtils::rangeBounds(DateTimeRange{now.addYears(-3), now}, now);
    EXPECT_EQ(range.start.date(), QDate(2025, 6, 15));
    EXPECT_EQ(bounds.last, QDate(2027, 6, 15));
    EXPECT_EQ(DatePickerDialogUtils::rangeBounds(std::nullopt, now).second.end, now.addDays(7));
}

TEST_F(UiWidgets, DatePickerResultIsAwaited) {
    QWidget* root = rootPage();
    auto task = DatePickerDialogUtils::showDatePickerDialog(root, false, QDate::currentDate().addDays(-7));
    auto* calendar = navigator->findChild<QCalendarWidget*>("datePickerCalendar");
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->selectedDate(), QDate::currentDate());
    QTest::mouseClick(find<QPushButton>("pickerOk"), Qt::LeftButton);
    EXPECT_EQ(zt_testing::await(std::move(task)), QDate::currentDate());
    auto cancelled = timePickerDialog(root);
    QTest::mouseClick(find<QPushButton>("pickerCancel"), Qt::LeftButton);
    EXPECT_FALSE(zt_testing::await(std::move(cancelled)).has_value());
}

TEST_F(UiWidgets, DeveloperAccessCodeIsHashedComparedAndSlowedDown) {
    qint64 now = 0;
    DeveloperAccessCode::storeCode(*prefs(), "abc1234");
    EXPECT_FALSE(prefs()->getString(DeveloperAccessCode::prefKey)->contains("abc1234"));
    DeveloperAccessCode gate(prefs(), [&] { return now; });
    EXPECT_EQ(gate.check("abc1234"), DeveloperAccessCode::Check::granted);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(gate.check("wrong"), DeveloperAccessCode::Check::denied);
    EXPECT_EQ(gate.check("abc1234"), DeveloperAccessCode::Check::locked) << "even the right code waits";
    now += 2000;
    EXPECT_EQ(gate.check("wrong"), DeveloperAccessCode::Check::denied);
    now += 2000;
    EXPECT_EQ(gate.check("abc1234"), DeveloperAccessCode::Check::locked) << "the wait doubles";
    now += 2000;
    EXPECT_EQ(gate.check("abc1234"), DeveloperAccessCode::Check::granted);
    EXPECT_EQ(gate.failures(), 0);
    EXPECT_TRUE(DeveloperAccessCode::constantTimeEquals("abc", "abc"));
    EXPECT_FALSE(DeveloperAccessCode::constantTimeEquals("abc", "abd"));
    EXPECT_FALSE(DeveloperAccessCode::constantTimeEquals("abc", "ab"));
}

TEST_F(UiWidgets, FiveQuickTapsOnTheLogoOpenTheAccessDialog) {
    qint64 now = 0;
    DeveloperAccessCode::storeCode(*prefs(), "abc1234");
    DeveloperAccessCode::resetSharedForTesting(std::make_shared<DeveloperAccessCode>(prefs(), [&] { return now; }));
    int opened = 0;
    developerPageHook() = [&](QWidget*) { ++opened; };
    AppLogo::Options options;
    options.trigger.clock = [&] { return now; };
    options.serialNumber = [] { return QString("SN-1"); };
    auto* logo = new AppLogo(options, rootPage());
    logo->show();
    for (int i = 0; i < 4; ++i) { logo->trigger()->tap(); now += 500; }
    now += 3000;
    for (int i = 0; i < 4; ++i) { logo->trigger()->tap(); now += 500; }
    EXPECT_FALSE(find("developerPasswordDialog"));
    logo->trigger()->tap();
    ASSERT_TRUE(find("developerPasswordDialog"));

    auto* field = find<QLineEdit>("developerPasswordField");
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);
    QTest::keyClicks(field, "nope");
    QTest::mouseClick(find<QPushButton>("developerPasswordSubmit"), Qt::LeftButton);
    EXPECT_EQ(find<QLabel>("developerPasswordError")->text(), "Invalid Password");
    QTest::keyClicks(field, "abc1234");
    QTest::mouseClick(find<QPushButton>("developerPasswordSubmit"), Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    QApplication::processEvents();
    EXPECT_EQ(navigator->routes().size(), 1u);

    logo->trigger()->longPress();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "SN-1");
    EXPECT_EQ(find<QLabel>("snackBar")->text(), "Serial number copied to clipboard");
}

TEST(UiDebouncer, RunDelaysAndRunAsyncPassesTheResult) {
    Debouncer debouncer(5);
    auto search = []() -> QCoro::Task<int> { co_return 7; };
    EXPECT_EQ(zt_testing::await(debouncer.runAsync(search())), 7);
    EXPECT_TRUE(debouncer.isPending());
    debouncer.cancel();
    EXPECT_FALSE(debouncer.isPending());
}
