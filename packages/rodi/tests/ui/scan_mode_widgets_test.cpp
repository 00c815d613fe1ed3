/*
 * Drives the scan-mode cart table, footer, scanner pill and cart search as live Qt widgets, and
 * checks what they display and what they call back. A test fills an Inputs struct, hands it over
 * with setInputs, then finds child widgets by object name, so those names are part of what is
 * tested. The pill's flash runs on ManualTimers that a test advances by hand, while colour moves
 * and fades run in real time and are awaited with spinUntil. Screenshots are saved along the way,
 * but a failed save fails no test.
 */
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "rodi/app/ui/billing/scan_mode/scan_mode_widgets.h"
#include "zt_core/models/sale/line_item_key.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_testing/manual_timers.h"
#include "zt_testing/test_support.h"

using namespace rodi;

namespace {

// Builds one cart line. The product id is the name's hash modulo 100000, so two lines with the
// same name share an id within a run. The number itself should not be expected in a check, because
// Qt may seed string hashes differently for each process.
std::shared_ptr<zt_core::CartItem> scanWidgetLine(const QString& name, double qty, qint64 soldIn = 1, double price = 20) {
    auto line = std::make_shared<zt_core::CartItem>();
    line->productId = static_cast<qint64>(qHash(name) % 100000);
    line->name = name;
    line->qty = qty;
    line->price = price;
    line->soldIn = soldIn;
    // Any soldIn other than 1 gets a unit. The Rice line below passes 2, and this is why its
    // quantity reads "1.25 Kg" and its row has no plus button.
    if (soldIn != 1) {
        zt_core::MeasurementUnit kg;
        kg.displayText = QStringLiteral("Kilogram");
        kg.conversionFactor = 1;
        line->unit = kg;
        line->soldInValue = QStringLiteral("Kilogram");
    }
    return line;
}

// The folder sits beside the test binary, so the pictures land in one place whatever the working
// directory is. mkpath also succeeds when the folder already exists.
QString scanShotPath(const QString& name) {
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

QString scanLabelText(QWidget* w, const QString& name) {
    auto* l = w->findChild<QLabel*>(name);
    return l ? l->text() : QStringLiteral("<none>");
}

}  // namespace

TEST(ScanModeWidgetsTest, AnEmptyCartShowsTheEmptyStateAndNoNextItemRow) {
    ScanModeCartTable table;
    int emptyTaps = 0;
    ScanModeCartTable::Inputs in;
    in.onEmptyTap = [&] { ++emptyTaps; };
    table.setInputs(in);
    table.resize(1100, 400);
    table.show();
    ASSERT_TRUE(table.findChild<QWidget*>("scanModeEmptyState"));
    EXPECT_FALSE(table.findChild<QWidget*>("scanModeNextItemRow"));
    QTest::mouseClick(table.findChild<QWidget*>("scanModeEmptyState"), Qt::LeftButton);
    EXPECT_EQ(emptyTaps, 1);
    table.grab().save(scanShotPath("scan_mode_table_empty.png"));

    ScanModeFooter footer;
    footer.setInputs({});
    // Default inputs stand for no lines and no quantity. Hold, Clear and Settle need a cart and
    // are disabled, while More and Expand stay usable without one.
    EXPECT_TRUE(scanLabelText(&footer, "scanModeTotalItems").contains("0 / 0 qty"));
    for (const char* name : {"scanModeHold", "scanModeClear", "scanModeSettle"}) {
        EXPECT_FALSE(footer.findChild<QPushButton*>(name)->isEnabled()) << name;
    }
    EXPECT_TRUE(footer.findChild<QPushButton*>("scanModeMore")->isEnabled());
    EXPECT_TRUE(footer.findChild<QPushButton*>("scanModeExpand")->isEnabled());
    EXPECT_FALSE(footer.findChild<QPushButton*>("scanModeProforma")) << "proforma off";
}

TEST(ScanModeWidgetsTest, RowsNumberFromOneAndCallBackWithTheShownPosition) {
    const std::vector<std::shared_ptr<zt_core::CartItem>> cart{scanWidgetLine("Green Tea", 3), scanWidgetLine("Rice", 1.25, 2),
                                                               scanWidgetLine("Tea Cake", 2.5)};
    // The filter ignores case and answers with cart positions, not with lines: "tea" matches
    // "Green Tea" at 0 and "Tea Cake" at 2 and passes over Rice at 1.
    const auto shown = scanModeShownLineIndexes(cart, "tea");
    ASSERT_EQ(shown, (std::vector<std::size_t>{0, 2}));
    std::vector<std::shared_ptr<zt_core::CartItem>> lines;
    for (auto i : shown) lines.push_back(cart[i]);
    std::vector<int> plus, deleted;
    ScanModeCartTable table;
    ScanModeCartTable::Inputs in;
    in.lines = lines;
    // The table knows only the lines it was given, so its row number has to be mapped back through
    // shown: row 1 becomes shown[1], which is 2 in the cart. Deleting records the raw row, so both
    // numberings are checked.
    in.onIncrement = [&](int row) { plus.push_back(static_cast<int>(shown[static_cast<std::size_t>(row)])); };
    in.onDelete = [&](int row) { deleted.push_back(row); };
    table.setInputs(in);
    table.resize(1100, 400);
    table.show();
    // Object names count from one and callbacks from zero: the buttons in "scanModeRow2" report
    // row 1.
    auto* second = table.findChild<QWidget*>("scanModeRow2");
    ASSERT_TRUE(second);
    EXPECT_FALSE(table.findChild<QWidget*>("scanModeRow3"));
    EXPECT_EQ(scanLabelText(second, "scanModeQty"), "2.50");
    second->findChild<QPushButton*>("scanModePlus")->click();
    second->findChild<QPushButton*>("scanModeDelete")->click();
    EXPECT_EQ(plus, std::vector<int>{2}) << "the cart's third line";
    EXPECT_EQ(deleted, std::vector<int>{1});
    EXPECT_TRUE(table.findChild<QWidget*>("scanModeNextItemRow"));

    // The same table now gets the whole cart without a filter, so row 2 changes from Tea Cake to
    // Rice. Rows are looked up again from here on, since second belongs to the earlier inputs.
    in.lines = cart;
    zt_core::LineAmounts amounts;
    zt_core::AmountDetail::Fields f;
    f.subtotal = 60;
    f.totalTax = 10.8;
    f.total = 70.8;
    // Only the first line gets priced amounts, 60 + 10.8 = 70.8. The third has no entry under its
    // key, so its total falls back to 20 x 2.5 = 50.
    amounts.insert(zt_core::lineItemKey(*cart[0]), zt_core::AmountDetail(f));
    in.lineDisplays = buildScanModeLineDisplays(cart, amounts, "INR");
    table.setInputs(in);
    EXPECT_EQ(scanLabelText(table.findChild<QWidget*>("scanModeRow1"), "scanModeQty"), "3");
    EXPECT_EQ(scanLabelText(table.findChild<QWidget*>("scanModeRow2"), "scanModeQty"), "1.25 Kg");
    EXPECT_FALSE(table.findChild<QWidget*>("scanModeRow2")->findChild<QPushButton*>("scanModePlus"));
    EXPECT_EQ(scanLabelText(table.findChild<QWidget*>("scanModeRow1"), "scanModeTotal"),
              zt_core::NumberFormatter::price(70.8, "INR"));
    EXPECT_EQ(scanLabelText(table.findChild<QWidget*>("scanModeRow3"), "scanModeTotal"),
              zt_core::NumberFormatter::price(50, "INR"))
        << "no priced amounts: price x quantity";
    // Lets pending layout and paint events run, so that the picture shows the new rows.
    QCoreApplication::processEvents();
    table.grab().save(scanShotPath("scan_mode_table_rows.png"));

    ScanModeFooter footer;
    ScanModeFooter::Inputs fin;
    zt_core::AmountDetail::Fields total;
    total.subtotal = 100;
    total.totalTax = 18;
    total.total = 118;
    // Three lines with 1 + 2 + 0.5 pieces give "3 / 3.50 qty": the first figure counts lines and
    // the second adds up quantities. The tax rate is derived too, 18 on a subtotal of 100 being
    // 18%.
    fin.figures = ScanModeFooterFigures::from(zt_core::AmountDetail(total), {scanWidgetLine("a", 1), scanWidgetLine("b", 2),
                                                                           scanWidgetLine("c", 0.5)});
    fin.showProforma = true;
    fin.openPaymentShortcut = QStringLiteral("Shift+P");
    footer.setInputs(fin);
    footer.resize(1280, 80);
    footer.show();
    EXPECT_TRUE(scanLabelText(&footer, "scanModeTotalItems").contains("3 / 3.50 qty"));
    EXPECT_TRUE(scanLabelText(&footer, "scanModeTax").contains("TAX 18%"));
    EXPECT_TRUE(footer.findChild<QPushButton*>("scanModeSettle")->isEnabled());
    EXPECT_TRUE(footer.findChild<QPushButton*>("scanModeProforma")->isEnabled());
    QCoreApplication::processEvents();
    footer.grab().save(scanShotPath("scan_mode_footer.png"));
}

TEST(ScanModeWidgetsTest, TwoScansApartFlashUntilAfterTheSecond) {
    auto timers = std::make_shared<zt_testing::ManualTimers>();
    ScannerStatusPill pill(timers);
    EXPECT_EQ(pill.text(), "Scanner Not Detected");
    pill.setScanCount(1);
    EXPECT_TRUE(pill.isFlashing()) << "the flash follows the count alone";
    // The first flash would end at 350 ms. The second scan comes at 200 ms and starts a new 350
    // ms, so the pill must still flash at 549 ms and stop at 550 ms. A first timer left running
    // would end it too early.
    timers->advance(std::chrono::milliseconds(200));
    pill.setDetected(true);
    pill.setScanCount(2);
    timers->advance(std::chrono::milliseconds(349));
    EXPECT_TRUE(pill.isFlashing());
    timers->advance(std::chrono::milliseconds(1));
    EXPECT_FALSE(pill.isFlashing());
    EXPECT_EQ(pill.text(), "Scanner Connected");
    // A flash needs a changed count, so setting 2 again must leave the pill still.
    pill.setScanCount(2);
    EXPECT_FALSE(pill.isFlashing()) << "the same count does not flash";
}

// A state change moves the pill's colours over its 220 ms instead of
// switching them, and a change during the move starts from what is drawn.
TEST(ScanModeWidgetsTest, ThePillsColoursMoveToEachNewState) {
    auto timers = std::make_shared<zt_testing::ManualTimers>();
    ScannerStatusPill pill(timers);
    pill.show();
    const QColor idle = pill.groundShown();
    EXPECT_EQ(idle, pill.groundTarget()) << "the first state is drawn at once";
    pill.setScanCount(1);
    EXPECT_NE(pill.groundTarget(), idle);
    // groundTarget jumps to the new state's colour at once, while groundShown is what is painted
    // and follows it over real time.
    EXPECT_EQ(pill.groundShown(), idle) << "the flash starts from the idle colour";
    // The colour's first step, whenever a loaded machine gives it one.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return pill.groundShown() != idle; }));
    const QColor between = pill.groundShown();
    EXPECT_NE(between, idle);
    EXPECT_NE(between, pill.groundTarget());
    // Advancing the manual timers takes no event loop turn, so the colour has not moved on when
    // the target turns back to idle. A jump to either end would show up in the next check.
    timers->advance(std::chrono::milliseconds(350));  // the flash ends mid-move
    EXPECT_EQ(pill.groundShown(), between) << "the way back starts where the colour stands";
    EXPECT_TRUE(zt_testing::spinUntil([&] { return pill.groundShown() == pill.groundTarget(); }));
    EXPECT_EQ(pill.groundShown(), idle);
}

// The cart search opens from its button into a field that reports every
// change; the two forms fade into each other; closing with text clears it
// and reports "" once.
TEST(ScanModeWidgetsTest, TheCartSearchOpensIntoAFieldAndClosingClearsTheFilter) {
    QWidget host;
    host.resize(420, 60);
    auto* row = new QHBoxLayout(&host);
    QStringList reported;
    // The host is the parent of both the layout and the search, so neither is deleted by hand.
    auto* search = new ScanModeCartSearch([&](const QString& text) { reported << text; }, &host);
    row->addStretch(1);
    row->addWidget(search);
    host.show();
    // A field can only receive the keyboard focus in an active window, and the focus check further
    // down depends on that.
    host.activateWindow();
    QCoreApplication::processEvents();
    EXPECT_FALSE(search->isOpen());
    EXPECT_TRUE(search->openButton()->isVisible());
    EXPECT_FALSE(search->field()->isVisible());
    EXPECT_EQ(search->width(), 36) << "the closed form is the button alone";
    host.grab().save(scanShotPath("scan_mode_cart_search_closed.png"));

    QTest::mouseClick(search->openButton(), Qt::LeftButton);
    EXPECT_TRUE(search->isOpen());
    EXPECT_TRUE(search->isFading()) << "the forms cross-fade";
    EXPECT_TRUE(search->field()->isVisible());
    // Both forms are visible during the fade, so the button's visibility and the final width mean
    // something only once it has ended.
    ASSERT_TRUE(zt_testing::spinUntil([search] { return !search->isFading(); }, 2000));
    EXPECT_FALSE(search->openButton()->isVisible()) << "the button is gone after the fade";
    EXPECT_GT(search->width(), 200);
    ASSERT_TRUE(zt_testing::spinUntil([search] { return search->field()->hasFocus(); }, 1000)) << "the focus is in the field";
    // Each keystroke reports the whole text so far, not the added letter.
    QTest::keyClicks(search->field(), QStringLiteral("te"));
    EXPECT_EQ(reported, QStringList({"t", "te"}));
    host.grab().save(scanShotPath("scan_mode_cart_search_open.png"));

    reported.clear();
    QTest::mouseClick(search->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(search->isOpen());
    EXPECT_EQ(reported, QStringList({""})) << "one report, all lines again";
    EXPECT_TRUE(search->field()->text().isEmpty());
    ASSERT_TRUE(zt_testing::spinUntil([search] { return !search->isFading(); }, 2000));
    EXPECT_FALSE(search->field()->isVisible());
    EXPECT_TRUE(search->openButton()->isVisible());
    EXPECT_EQ(search->width(), 36);

    // Opened again, the field starts empty.
    QTest::mouseClick(search->openButton(), Qt::LeftButton);
    EXPECT_TRUE(search->field()->text().isEmpty());
    // Still the single report from closing: opening the field again reports nothing.
    EXPECT_EQ(reported, QStringList({""}));
}
