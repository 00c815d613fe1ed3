#include <algorithm>

#include <QAbstractAnimation>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextLayout>
#include <QVBoxLayout>

#include "widgets_fixture.h"
#include "zt_widgets/widgets/vexal_alert.h"

using namespace zt_widgets;

namespace {
class Alerts : public zt_widgets::testing::WidgetsFixture {
protected:
    void TearDown() override {
        VexalAlertManager::removeAll();
        zt_core::snackBarAlertHook() = nullptr;
        WidgetsFixture::TearDown();
    }
    std::vector<int> alertsTops() {
        std::vector<int> tops;
        for (QWidget* e : VexalAlertManager::entries()) tops.push_back(VexalAlertManager::getTopOffset(e));
        return tops;
    }
    // A widget's place in the navigator's coordinates.
    QRect rectOf(const QWidget* w) const { return QRect(w->mapTo(navigator, QPoint(0, 0)), w->size()); }
    // No animation of the alert runs: it stands where it was sent.
    static bool settled(const QWidget* alert) {
        for (const auto* animation : alert->findChildren<QAbstractAnimation*>()) {
            if (animation->state() == QAbstractAnimation::Running) return false;
        }
        return true;
    }
    std::vector<int> alertsDrawnTops() {
        std::vector<int> tops;
        for (QWidget* e : VexalAlertManager::entries()) tops.push_back(e->y());
        return tops;
    }
};
}  // namespace

TEST_F(Alerts, ThreeStackAndClosingTheFirstMovesTheOthersUp) {
    QWidget* page = rootPage();
    showVexalAlert(page, "Saved", AlertType::success);
    showVexalAlert(page, "Printer offline", AlertType::warning, {.subtitle = "Check the cable"});
    showVexalAlert(page, "Order failed", AlertType::error);
    EXPECT_EQ(alertsTops(), (std::vector<int>{24, 143, 262}));
    EXPECT_EQ(alertsDrawnTops(), (std::vector<int>{24, 143, 262}));
    QWidget* first = VexalAlertManager::entries().front();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return first->x() == navigator->width() - 24 - first->width(); }, 2000))
        << "slid in to 24 from the right edge";

    auto* close = first->findChild<QPushButton*>("alertClose");
    ASSERT_TRUE(close);
    QTest::mouseClick(close, Qt::LeftButton);
    QTest::mouseClick(close, Qt::LeftButton);  // a second close while leaving does nothing more
    ASSERT_TRUE(zt_testing::spinUntil([] { return VexalAlertManager::entries().size() == 2; }, 2000));
    EXPECT_EQ(alertsTops(), (std::vector<int>{24, 143}));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return alertsDrawnTops() == std::vector<int>{24, 143}; }, 2000))
        << alertsDrawnTops()[0] << ", " << alertsDrawnTops()[1];
    EXPECT_EQ(VexalAlertManager::getTopOffset(nullptr), 24) << "an entry not in the stack";
}

TEST_F(Alerts, DismissAfterTheDurationAndShowInStackFalseEmptiesAtOnce) {
    QWidget* page = rootPage();
    showVexalAlert(page, "One", AlertType::success);
    showVexalAlert(page, "Two", AlertType::success, {.durationMs = 10000});
    timers->advance(4000);  // the first one's default 4 s
    ASSERT_TRUE(zt_testing::spinUntil([] { return VexalAlertManager::entries().size() == 1; }, 2000));

    showVexalAlert(page, "Three", AlertType::error);
    ASSERT_EQ(VexalAlertManager::entries().size(), 2u);
    const auto before = VexalAlertManager::entries();
    showVexalAlert(page, "Alone", AlertType::warning, {.showInStack = false});
    ASSERT_EQ(VexalAlertManager::entries().size(), 1u);
    EXPECT_EQ(alertsTops(), (std::vector<int>{24}));
    for (QWidget* gone : before) EXPECT_FALSE(gone->isVisible()) << "no exit animation";
    EXPECT_EQ(VexalAlertManager::entries().front()->findChild<QLabel*>("alertTitle")->text(), "Alone");
}

TEST_F(Alerts, ActionAndSubtitleShowOnlyWhenGiven) {
    QWidget* page = rootPage();
    int actions = 0;
    showVexalAlert(page, "No action", AlertType::success, {.subtitle = "", .actionLabel = "Undo"});
    QWidget* plain = VexalAlertManager::entries().back();
    EXPECT_FALSE(plain->findChild<QLabel*>("alertSubtitle"));
    EXPECT_FALSE(plain->findChild<QPushButton*>("alertAction")) << "a label without an action shows no button";

    showVexalAlert(page, "With action", AlertType::error, {.actionLabel = "Retry", .onAction = [&] { ++actions; }});
    QWidget* withAction = VexalAlertManager::entries().back();
    auto* button = withAction->findChild<QPushButton*>("alertAction");
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(actions, 1);
    ASSERT_TRUE(zt_testing::spinUntil([] { return VexalAlertManager::entries().size() == 1; }, 2000))
        << "the desktop action also dismisses";
}

TEST_F(Alerts, BelowSixHundredOneSnackBarAndTheCoreSnackBarForwards) {
    navigator->resize(599, 700);
    QWidget* page = rootPage();
    installVexalAlerts();
    zt_core::showSnackBar(page, "First", {.alertType = zt_core::AlertType::error});
    QWidget* first = currentAlertSnackBar();
    ASSERT_TRUE(first);
    showVexalAlert(page, "Second", AlertType::success, {.showInStack = false});
    QApplication::processEvents();
    QWidget* second = currentAlertSnackBar();
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(VexalAlertManager::entries().empty()) << "no stack on a narrow window";
    int visible = 0;
    for (QWidget* w : navigator->findChildren<QWidget*>("alertSnackBar")) visible += w->isVisible() ? 1 : 0;
    EXPECT_EQ(visible, 1);
    auto* card = second->findChild<VexalAlert*>("vexalAlert");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->look(), VexalAlert::Look::compact);
    EXPECT_EQ(card->width(), 345);
    timers->advance(4000);
    QApplication::processEvents();
    EXPECT_FALSE(currentAlertSnackBar()) << "gone after the default 4 s";

    showVexalAlert(nullptr, "Nowhere", AlertType::error);  // no context: nothing, no error
    EXPECT_FALSE(currentAlertSnackBar());
}

// An alert hides no control of the page: where a button sits at the stack's
// top right, the card goes to a free corner; below 600 wide, where the page's
// main button fills the bottom, the snack bar shows at the top. A second
// confirmation replaces the first.
TEST_F(Alerts, AlertsKeepClearOfThePagesControlsAndOneConfirmationAtATime) {
    const auto rectOf = [&](const QWidget* w) { return QRect(w->mapTo(navigator, QPoint(0, 0)), w->size()); };
    const struct {
        QSize window;
        QRect button;  // in the page
    } rows[] = {{{1280, 800}, {1000, 20, 200, 60}}, {{420, 800}, {20, 730, 380, 56}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.window.width());
        navigator->resize(row.window);
        QWidget* page = rootPage();
        auto* button = new QPushButton("New Sale", page);
        button->setGeometry(row.button);
        button->show();
        showVexalAlert(page, "Saved", AlertType::success);
        showVexalAlert(page, "Saved again", AlertType::success);
        QWidget* shown = row.window.width() < 600 ? currentAlertSnackBar() : VexalAlertManager::entries().back();
        ASSERT_TRUE(shown);
        if (row.window.width() >= 600) {
            EXPECT_EQ(VexalAlertManager::entries().size(), 1u) << "the second confirmation replaced the first";
            zt_testing::spinFor(450);  // the slide-in
        }
        EXPECT_FALSE(rectOf(shown).intersects(rectOf(button))) << "over the button";
        VexalAlertManager::removeAll();
        delete button;
    }
}

// An alert hides no control the cashier can reach. Over a sheet of fields top
// to bottom it stands on the barrier beside the sheet (the page's button there
// is out of reach already); over a page of buttons with one free corner too
// small for the desktop card, it takes the compact look there.
TEST_F(Alerts, AnAlertHidesNoControlTheCashierCanReach) {
    QWidget* page = rootPage();
    auto* pageButton = new QPushButton("New Sale", page);
    pageButton->setGeometry(20, 20, 300, 60);
    pageButton->show();

    // A sheet over the page, its fields from top to bottom.
    auto* sheet = new QWidget;
    auto* fields = new QVBoxLayout(sheet);
    for (int i = 0; i < 12; ++i) fields->addWidget(new QLineEdit(sheet));
    fields->addWidget(new QPushButton("Save", sheet));
    zt_core::Navigator::OverlayOptions asSheet;
    asSheet.kind = zt_core::RouteKind::sideSheet;
    asSheet.panelWidth = 500;
    asSheet.fullHeight = true;
    zt_core::Route* sheetRoute = navigator->pushOverlay(sheet, asSheet);
    QApplication::processEvents();
    showVexalAlert(page, "The shift was opened successfully.", AlertType::success);
    QWidget* overSheet = VexalAlertManager::entries().back();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return settled(overSheet); }));
    EXPECT_EQ(overSheet->findChild<VexalAlert*>("vexalAlert")->look(), VexalAlert::Look::desktop);
    for (const QWidget* control : sheet->findChildren<QWidget*>()) {
        if (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QPushButton*>(control)) {
            EXPECT_FALSE(rectOf(overSheet).intersects(rectOf(control))) << "over the sheet's " << control->metaObject()->className();
        }
    }
    EXPECT_EQ(overSheet->x(), 24) << "on the barrier, left of the sheet";
    VexalAlertManager::removeAll();
    navigator->popRoute(sheetRoute);
    QApplication::processEvents();
    delete pageButton;

    // A page of buttons but for a corner 480 wide at the bottom right.
    std::vector<QPushButton*> grid;
    for (int y = 0; y + 100 <= 800; y += 100) {
        for (int x = 0; x + 160 <= 1280; x += 160) {
            if (x >= 800 && y >= 500) continue;
            auto* button = new QPushButton("Tile", page);
            button->setGeometry(x + 4, y + 4, 152, 92);
            button->show();
            grid.push_back(button);
        }
    }
    showVexalAlert(page, "The shift was opened successfully.", AlertType::success);
    QWidget* inCorner = VexalAlertManager::entries().back();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return settled(inCorner); }));
    EXPECT_EQ(inCorner->findChild<VexalAlert*>("vexalAlert")->look(), VexalAlert::Look::compact);
    const auto text = [](const QRect& r) { return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString(); };
    for (const QPushButton* button : grid) {
        EXPECT_FALSE(rectOf(inCorner).intersects(rectOf(button))) << text(rectOf(inCorner)) << " over the tile at " << text(rectOf(button));
    }
    ASSERT_TRUE(navigator->grab().save(screenshotPath("alerts_clear_of_a_full_page.png")));
    timers->advance(4000);
    ASSERT_TRUE(zt_testing::spinUntil([] { return VexalAlertManager::entries().empty(); })) << "it still ends";
}

// An alert placed over an empty corner moves when a dialog opens there after
// it: the dialog's buttons stay within the cashier's reach.
TEST_F(Alerts, AnAlertMovesOffADialogOpenedUnderIt) {
    QWidget* page = rootPage();
    showVexalAlert(page, "Bill Printed", AlertType::success);
    QWidget* alert = VexalAlertManager::entries().back();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return settled(alert); }));
    const QRect before = rectOf(alert);

    // A tall dialog whose row of buttons, at its top, lies where the alert
    // stands; below it the dialog holds no control.
    auto* dialog = new QWidget;
    dialog->setFixedSize(1200, 640);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(0, 0, 0, 0);
    std::vector<QPushButton*> buttons;
    auto* row = new QHBoxLayout;
    for (const char* label : {"Cancel", "Retry"}) {
        auto* button = new QPushButton(label, dialog);
        button->setFixedHeight(90);
        row->addWidget(button);
        buttons.push_back(button);
    }
    column->addLayout(row);
    column->addStretch(1);
    zt_core::Navigator::OverlayOptions asDialog;
    asDialog.kind = zt_core::RouteKind::dialog;
    asDialog.barrierDismissible = false;
    navigator->pushOverlay(dialog, asDialog);
    const auto overAButton = [&] {
        for (const QPushButton* button : buttons) {
            if (rectOf(alert).intersects(rectOf(button))) return true;
        }
        return false;
    };
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return dialog->isVisible() && std::any_of(buttons.begin(), buttons.end(), [&](const QPushButton* b) {
                   return rectOf(b).intersects(before);
               });
    })) << "the dialog lies under the alert's first place";
    EXPECT_TRUE(zt_testing::spinUntil([&] { return settled(alert) && !overAButton(); }))
        << "still over a button at " << rectOf(alert).x() << "," << rectOf(alert).y();
}

TEST_F(Alerts, ScreenshotOfTheStack) {
    QWidget* page = rootPage();
    page->setStyleSheet("QWidget#rootPage { background: white; }");
    showVexalAlert(page, "Order saved", AlertType::success, {.subtitle = "Invoice INV-104 for AED 120"});
    showVexalAlert(page, "Printer offline", AlertType::warning, {.actionLabel = "Retry", .onAction = [] {}});
    showVexalAlert(page, "Payment failed", AlertType::error, {.subtitle = "The terminal did not answer"});
    QWidget* last = VexalAlertManager::entries().back();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return last->x() == navigator->width() - 24 - last->width(); }, 2000));
    QTest::qWait(350);
    ASSERT_TRUE(navigator->grab().save(screenshotPath("alerts_stack.png")));
}

// A failure whose text wraps to three lines is taller than the stack's step:
// the alert below it starts under its foot, never over it.
TEST_F(Alerts, AnAlertBelowATallOneStartsUnderItsFoot) {
    QWidget* page = rootPage();
    navigator->resize(1280, 800);
    const struct {
        const char* title;
        AlertType type;
    } sent[] = {{"Preparing export...", AlertType::info},
                {"Export failed: Could not write product_sales_report_20261231_033506.csv: No space left on device",
                 AlertType::error},
                {"We couldn't send the report.", AlertType::error}};
    for (const auto& alert : sent) showVexalAlert(page, QString::fromLatin1(alert.title), alert.type);
    const std::vector<QWidget*> shown = VexalAlertManager::entries();
    ASSERT_EQ(shown.size(), 3u);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::all_of(shown.begin(), shown.end(), [](QWidget* e) { return settled(e); }); }, 3000));
    EXPECT_GT(shown[1]->height(), 119) << "the wrapped failure is the tall one";
    for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_GE(VexalAlertManager::getTopOffset(shown[i]), shown[i - 1]->y() + shown[i - 1]->height()) << i;
        EXPECT_FALSE(rectOf(shown[i]).intersects(rectOf(shown[i - 1]))) << i;
    }
    EXPECT_TRUE(navigator->grab().save(screenshotPath("alerts_tall_one_in_the_stack.png")));
}

namespace {

// All of a wrapped alert text shows inside its box: no line past the right
// edge, none below the foot (a run longer than a line broken where it must).
bool alertTextWhole(const QLabel* label) {
    const QRect box = label->contentsRect();
    QTextLayout layout(label->text(), label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    int height = 0;
    qreal widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        widest = std::max(widest, line.naturalTextWidth());
        height += label->fontMetrics().lineSpacing();
    }
    layout.endLayout();
    return widest <= box.width() && height <= box.height() + 1;
}

}  // namespace

// An alert's texts are the texts given, character for character, whatever
// their length: a code the cashier reads back or copies (a voucher, a
// payment reference, an invoice number with slashes), a saved file's path,
// are what a screen reader says and what a comparison finds; each shows whole
// in the card at the till's two widths. A text with a currency's sign stays
// rich, its sign drawn.
TEST_F(Alerts, LongTextsShowWholeAndStayTheTextsGiven) {
    const struct {
        const char* title;
        const char* subtitle;
        const char* why;
    } cases[] = {
        {"Voucher GIFT-2026_WINTER-SALE-ABCD-EFGH-0001 applied", "", "a code with hyphens and underscores"},
        {"Paid by UPI", "Reference UPI/403112345678/ZPAYMERCHANT/ref_20261231", "a payment reference with slashes"},
        {"Invoice STORE01/INV/2026-27/000123 generated", "", "an invoice number with slashes"},
        {"Saved to /home/cashier_of_the_main_branch/Downloads/stock_level_report_20261231_120000.csv", "",
         "a saved file's path"},
        {"Receipt", "C:\\Users\\cashier_of_the_main_branch\\Downloads\\product_sales_report.csv", "a path in a subtitle"},
        {"Voucher GIFT2026WINTERSALEABCDEFGH0001XYZ applied", "", "a run with no separator at all"},
    };
    const int widths[] = {1280, 800};
    for (const int width : widths) {
        navigator->resize(width, 720);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.why) + " at " + std::to_string(width));
            showVexalAlert(rootPage(), QString::fromUtf8(c.title), AlertType::success,
                           {.subtitle = QString::fromUtf8(c.subtitle), .showInStack = false});
            ASSERT_EQ(VexalAlertManager::entries().size(), 1u);
            QWidget* alert = VexalAlertManager::entries().front();
            ASSERT_TRUE(zt_testing::spinUntil([&] { return settled(alert); }, 2000));
            const struct {
                const char* name;
                const char* given;
            } labels[] = {{"alertTitle", c.title}, {"alertSubtitle", c.subtitle}};
            for (const auto& l : labels) {
                if (!*l.given) continue;
                auto* label = alert->findChild<QLabel*>(QString::fromLatin1(l.name));
                ASSERT_NE(label, nullptr) << l.name;
                EXPECT_EQ(label->text(), QString::fromUtf8(l.given)) << l.name;
                QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(label);
                ASSERT_NE(spoken, nullptr);
                EXPECT_EQ(spoken->text(QAccessible::Name), QString::fromUtf8(l.given)) << l.name;
                EXPECT_TRUE(alertTextWhole(label))
                    << l.name << " " << label->contentsRect().width() << " x " << label->contentsRect().height();
                EXPECT_LE(label->mapTo(alert, QPoint(label->width(), 0)).x(), alert->width()) << "inside its card";
            }
            VexalAlertManager::removeAll();
        }
    }
    // The sign of a currency keeps its rich label: its picture is drawn.
    showVexalAlert(rootPage(), QStringLiteral("Refund of AED 25 for GIFT-2026_WINTER-SALE-ABCD-EFGH-0001"),
                   AlertType::success);
    auto* rich = VexalAlertManager::entries().front()->findChild<QLabel*>("alertTitle");
    ASSERT_NE(rich, nullptr);
    EXPECT_EQ(rich->textFormat(), Qt::RichText);
    EXPECT_TRUE(rich->text().contains(QStringLiteral("<img"))) << rich->text().toStdString();
}
