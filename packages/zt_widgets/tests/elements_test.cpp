/*
 * Checks the small display widgets and the pure functions that style and place them: status chips,
 * prices, dotted lines, sheet headers, the two-pane scaffold and the animated elements. Tables
 * cover the functions, while the widget tests build on the fixture's root page or push a page on
 * its navigator and process events before measuring. Prices depend on a global currency hook,
 * which must be set before a price widget is built and is cleared after each test. Animations are
 * checked by their state or by setting their time by hand, without waiting.
 */
#include <QLabel>
#include <QPropertyAnimation>
#include <QVBoxLayout>

#include "widgets_fixture.h"
#include "zt_widgets/common/price_text.h"
#include "zt_widgets/common/status_chip.h"
#include "zt_widgets/widgets/page_elements.h"

using namespace zt_widgets;

namespace {
class Elements : public zt_widgets::testing::WidgetsFixture {
protected:
    // The currency hook is global and outlives the fixture. Clearing it here also covers a test
    // that stops early, so AED cannot leak into a later one.
    void TearDown() override {
        sessionCurrencyHook() = nullptr;
        WidgetsFixture::TearDown();
    }
};
}  // namespace

TEST(StatusChipTable, RowsByStatus) {
    struct Row {
        const char* status;
        const char* icon;  // "" none, "$" the caller's money icon
        QRgb text, background;
        const char* label;
    };
    // Lookup ignores case and surrounding spaces and treats an underscore like a space in
    // "Partially Paid". The label is formed separately: "  paid " keeps its spaces and becomes "
    // Paid ", the KOT_ prefix is dropped, and PIST_PENDING stays in one piece as "Pist_pending".
    // Statuses without a row of their own, such as SYNCED or the empty one, get the same neutral
    // colours and no icon.
    const Row rows[] = {
        {"  paid ", "$", 0xFF15803D, 0xFFDCFCE7, "  Paid "},
        {"KOT_DELIVERED", "assets/svg/completed.svg", 0xFF15803D, 0xFFDCFCE7, "Delivered"},
        {"PIST_PENDING", "assets/svg/placed_icon.svg", 0xFF2A6AB4, 0xFFE2F4FF, "Pist_pending"},
        {"Partially Paid", "$", 0xFFF68E1E, 0xFFFEF4E8, "Partially Paid"},
        {"PARTIALLY_PAID", "$", 0xFFF68E1E, 0xFFFEF4E8, "Partially Paid"},
        {"food ready", "assets/svg/food_ready.svg", 0xFF4F4AC7, 0xFFEFEFFE, "Food Ready"},
        {"KOT_PREPARED", "assets/svg/accepted.svg", 0xFF4F4AC7, 0xFFEFEFFE, "Prepared"},
        {"unpaid", "$", 0xFFDC2626, 0xFFFEF2F2, "Unpaid"},
        {"SYNCED", "", 0xFF161747, 0xFFF2F9FA, "Synced"},
        {"ORST_CANCELLED", "", 0xFF161747, 0xFFF2F9FA, "Orst_cancelled"},
        {"", "", 0xFF161747, 0xFFF2F9FA, ""},
    };
    const QString money = "assets/svg/currency_rupee.svg";
    for (const Row& r : rows) {
        SCOPED_TRACE(r.status);
        const StatusChipStyle s = statusChipStyle(r.status, money);
        EXPECT_EQ(s.iconPath, QString(r.icon) == "$" ? money : QString(r.icon));
        EXPECT_EQ(s.text.rgba(), r.text);
        EXPECT_EQ(s.background.rgba(), r.background);
        EXPECT_EQ(s.label, r.label);
    }
    // The money icon supplied by the caller is tinted, while the chip's own completed icon keeps
    // its colours.
    EXPECT_TRUE(statusChipStyle("PAID", money).tinted);
    EXPECT_FALSE(statusChipStyle("DELIVERED", money).tinted);
}

TEST_F(Elements, PriceTextInAedAndInr) {
    sessionCurrencyHook() = [] { return QString("AED"); };
    PriceTextOptions discount;
    discount.pricePrefix = "-";
    // AED shows its symbol as an icon beside the number, so the number label holds neither
    // currency nor the "-" prefix. A whole 12 still gets one decimal, "12.0".
    auto* aed = new PriceTextWrapper(12, discount, rootPage());
    EXPECT_TRUE(aed->currencyIcon());
    EXPECT_EQ(aed->priceText()->text(), "12.0") << "the plain number, without the prefix";
    auto* half = new PriceTextWrapper(12.5, {}, rootPage());
    EXPECT_EQ(half->priceText()->text(), "12.5");

    sessionCurrencyHook() = nullptr;  // no session: INR
    // INR writes its sign into the text with two decimals and has no icon. The hook is read for
    // the new widget, so the earlier AED ones do not matter here.
    auto* inr = new PriceTextWrapper(12, {}, rootPage());
    EXPECT_FALSE(inr->currencyIcon());
    EXPECT_EQ(inr->priceText()->text(), QString::fromUtf8("₹12.00"));
    PriceTextOptions struck;
    struck.strikeThrough = true;
    struck.amountColor = QColor(Qt::red);
    // Indian grouping takes the last three digits and then pairs, so 1234567.5 reads 12,34,567.50.
    // The strike-through grey wins over the red given as the amount colour.
    auto* grey = new PriceTextWrapper(1234567.5, struck, rootPage());
    EXPECT_EQ(grey->priceText()->textColor(), QColor(0xFF737491u));
    EXPECT_TRUE(grey->priceText()->font().strikeOut());
    EXPECT_EQ(grey->priceText()->text(), QString::fromUtf8("₹12,34,567.50"));
}

TEST_F(Elements, ScaffoldShowsTheDetailFromTwelveHundred) {
    auto* scaffold = new CustomAdaptiveScaffold(nullptr, new QLabel("list"), new QLabel("detail"), 0.3, Qt::white);
    navigator->pushPage(scaffold);
    // The window is one pixel short of the limit, so the detail stays hidden and the list takes
    // the full width. At 1200 the detail and its dotted divider appear.
    navigator->resize(1199, 700);
    QApplication::processEvents();
    EXPECT_FALSE(scaffold->showsSecondary());
    EXPECT_EQ(scaffold->bodySlot()->width(), scaffold->width());
    navigator->resize(1200, 700);
    QApplication::processEvents();
    EXPECT_TRUE(scaffold->showsSecondary());
    // The share is cut to a whole pixel and not rounded, so the expected width is computed the
    // same way.
    EXPECT_EQ(scaffold->bodySlot()->width(), static_cast<int>(0.3 * scaffold->width()));
    EXPECT_TRUE(scaffold->secondarySlot()->findChild<VerticalDottedLine*>());
    // The instance number goes into the slot's object name, which keeps two scaffolds alive at
    // once apart when children are searched by name. This one has no parent, so the test deletes
    // it.
    auto* other = new CustomAdaptiveScaffold(nullptr, new QLabel("a"), new QLabel("b"), 0.5);
    EXPECT_NE(other->instanceId(), scaffold->instanceId());
    EXPECT_EQ(scaffold->bodySlot()->objectName(), "Left_" + QString::number(scaffold->instanceId()));
    delete other;
}

TEST(DottedLine, DashesStartBeforeTheEnd) {
    using Dashes = std::vector<std::pair<double, double>>;
    // A dash of 6 and a gap of 6 put the starts at 0, 12, 24 and so on. A dash is kept when it
    // starts before the end, even if it runs past it: length 10 has only the one at 0, while 13
    // also has 12 to 18. Length 0 has none.
    EXPECT_EQ(dottedLineDashes(10, 6, 6), (Dashes{{0, 6}}));
    EXPECT_EQ(dottedLineDashes(13, 6, 6), (Dashes{{0, 6}, {12, 18}}));
    EXPECT_TRUE(dottedLineDashes(0, 6, 6).empty());
}

// A status the table does not know is shown as the back office sent it
// (normal-cased), never read as markup.
TEST_F(Elements, AStatusChipShowsAnUnknownStatusAsPlainText) {
    StatusChip chip(QStringLiteral("<b>held</b> <i>x"), 12, QStringLiteral("assets/svg/currency_rupee.svg"), rootPage());
    // QLabel's default format guesses whether a text is rich, and these tags would then be
    // rendered. Plain text shows them literally.
    EXPECT_EQ(chip.label()->textFormat(), Qt::PlainText);
    EXPECT_EQ(chip.label()->text(), QStringLiteral("<b>held</b> <i>x"));
}

TEST_F(Elements, ListItemLogoCommonStatesAndConnectionChip) {
    // The platform is matched anywhere in the text and in any case, so "via sWiGgY app" finds its
    // logo. Empty text gives an empty path.
    EXPECT_EQ(ListItemWidget::platformLogo("  ZOMATO "), "assets/svg/zomato.svg");
    EXPECT_EQ(ListItemWidget::platformLogo("via sWiGgY app"), "assets/svg/swiggy.svg");
    EXPECT_EQ(ListItemWidget::platformLogo(""), "");
    EXPECT_EQ(static_cast<QLabel*>(CommonStates::empty({}, rootPage()))->text(), "No Data Available");

    ConnectionStatusChip chip(ConnectionStatus::connecting);
    EXPECT_TRUE(chip.isPulsing());
    EXPECT_EQ(chip.label()->text(), "Connecting");
    chip.setStatus(ConnectionStatus::connected);
    EXPECT_FALSE(chip.isPulsing());
    // The pulse fades the dot, so leaving the connecting state must also put it back to full
    // opacity, or it could stay half faded.
    EXPECT_DOUBLE_EQ(chip.dotOpacity(), 1.0);
    chip.setStatus(ConnectionStatus::connecting);
    EXPECT_TRUE(chip.isPulsing());
    chip.setStatus(ConnectionStatus::error);
    EXPECT_EQ(chip.label()->text(), "Offline");

    HighlightText text("3");
    text.setHighlightedText("3");
    EXPECT_FALSE(text.isBumping()) << "the same text does not bump";
    text.setHighlightedText("4");
    EXPECT_TRUE(text.isBumping());

    // Values are limited to 0 to 100 and rounded, so 42.6 reads 43%. The bubble follows the same
    // limits: 150 on a bar 400 wide stops at 370, 30 short of the end, and -5 stays at 0.
    EXPECT_EQ(FloatingPercentageLinearProgress::bubbleText(150), "100%");
    EXPECT_EQ(FloatingPercentageLinearProgress::bubbleText(-5), "0%");
    EXPECT_EQ(FloatingPercentageLinearProgress::bubbleText(42.6), "43%");
    EXPECT_DOUBLE_EQ(FloatingPercentageLinearProgress::bubbleLeft(150, 400), 370);
    EXPECT_DOUBLE_EQ(FloatingPercentageLinearProgress::bubbleLeft(-5, 400), 0);
    // The highlight travels from one and a half widths left of the origin to one and a half widths
    // right of it: for width 100, from -150 to 150.
    EXPECT_DOUBLE_EQ(ZtShimmer::slideOffset(100, 0), -150);
    EXPECT_DOUBLE_EQ(ZtShimmer::slideOffset(100, 1), 150);
}

TEST_F(Elements, TheSheetHeaderAppBarClosesItsRoute) {
    // The side sheet header brings its own close button even with showCross false. The bottom
    // sheet header shows a cross only when asked.
    const struct {
        bool sideSheet, showCross;
        const char* header;  // the header it stands in for
        const char* close;   // its close control, "" none
    } rows[] = {
        {true, false, "sideSheetHeader", "sideSheetHeaderClose"},
        {false, true, "bottomSheetHeader", "iconButton_close_small"},
        {false, false, "bottomSheetHeader", ""},
    };
    rootPage();
    for (const auto& row : rows) {
        auto* page = new QWidget;
        auto* bar = new SideSheetHeaderAppBar("Customer", "Add details", row.sideSheet, row.showCross, page);
        navigator->pushPage(page);
        QApplication::processEvents();
        EXPECT_EQ(bar->height(), 120);
        EXPECT_NE(bar->findChild<QWidget*>(row.header), nullptr) << row.header;
        // Counted after the page is pushed, so closing must take away exactly that one route.
        const auto before = navigator->routes().size();
        // An empty name means the header has no close control. The test then pops the page itself,
        // so the next row starts from the same stack.
        if (*row.close) {
            auto* close = bar->findChild<QWidget*>(row.close);
            ASSERT_NE(close, nullptr) << row.close;
            QTest::mouseClick(close, Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_EQ(navigator->routes().size(), before - 1) << row.header;
        } else {
            EXPECT_EQ(bar->findChild<QWidget*>("iconButton_close_small"), nullptr);
            navigator->pop();
        }
    }
}

// A side sheet's heading longer than the sheet ends in "…" on its one line,
// the whole text in its tooltip; a short one is shown as it is.
TEST_F(Elements, ASideSheetHeadingTooLongForTheSheetIsShortenedNotCut) {
    rootPage();
    const QString longHeading = "Some informative text to provide context to user about the options and actions";
    for (const auto& [heading, shortened] : {std::pair{QString("Add details"), false}, std::pair{longHeading, true}}) {
        auto* page = new QWidget;
        // The fixed width makes the result independent of the window: the short heading fits in
        // 480 and the long one cannot.
        page->setFixedWidth(480);
        auto* column = new QVBoxLayout(page);
        auto* bar = new SideSheetHeaderAppBar("Add New Customer", heading, true, false, page);
        column->addWidget(bar);
        column->addStretch();
        navigator->pushPage(page);
        QApplication::processEvents();
        auto* line = bar->findChild<QLabel*>("sideSheetHeading");
        ASSERT_NE(line, nullptr);
        // Measures the text as shown, after shortening, with the label's own font. It must fit the
        // label's inner width, and the next check keeps the label inside the bar.
        EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->contentsRect().width()) << line->text().toStdString();
        EXPECT_LE(line->geometry().right(), bar->rect().right());
        EXPECT_EQ(line->text().endsWith(QChar(0x2026)), shortened) << line->text().toStdString();
        // The tooltip is set only when something was cut off, so a heading that fits has none.
        EXPECT_EQ(line->toolTip(), shortened ? heading : QString());
        navigator->pop();
    }
}

// A sheet named only by its caption ("Delivery Plan", a form's own title)
// reads that name in the bold heading line, not as a grey caption over an
// empty heading; a caption and a heading each keep their own line.
TEST_F(Elements, ASideSheetNamedOnlyByItsCaptionShowsItAsItsHeading) {
    const struct {
        const char* caption;
        const char* heading;
        const char* shownCaption;  // "" none shown
        const char* shownHeading;
    } rows[] = {
        {"Delivery Plan", "", "", "Delivery Plan"},
        {"", "Remarks", "", "Remarks"},
        {"Add Details", "Stock In", "Add Details", "Stock In"},
    };
    rootPage();
    for (const auto& row : rows) {
        auto* page = new QWidget;
        page->setFixedWidth(560);
        auto* column = new QVBoxLayout(page);
        auto* bar = new SideSheetHeaderAppBar(row.caption, row.heading, true, false, page);
        column->addWidget(bar);
        column->addStretch();
        navigator->pushPage(page);
        QApplication::processEvents();
        auto* heading = bar->findChild<QLabel*>("sideSheetHeading");
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->text(), row.shownHeading) << row.caption;
        EXPECT_GE(heading->font().weight(), QFont::Bold) << row.caption;
        auto* caption = bar->findChild<QLabel*>("sideSheetCaption");
        // A label that does not exist and one with empty text both count as no caption shown,
        // since a null QString compares equal to "".
        EXPECT_EQ(caption ? caption->text() : QString(), row.shownCaption) << row.caption;
        navigator->pop();
    }
}

TEST(SlideOffsets, EachDirectionStartsFromItsSide) {
    // Offsets are in units of the child's own size and name where it starts, not where it goes: up
    // starts one height below, at (0, 1), and moves upwards.
    const std::pair<SlideDirection, QPointF> rows[] = {{SlideDirection::up, {0, 1}},
                                                       {SlideDirection::down, {0, -1}},
                                                       {SlideDirection::left, {1, 0}},
                                                       {SlideDirection::right, {-1, 0}}};
    for (const auto& [direction, offset] : rows) EXPECT_EQ(slideOffset(direction), offset);
    EXPECT_EQ(metricTileDecoration(), "border-radius: 12px; background: transparent; border: none;");
}

TEST_F(Elements, AnimatedVisibilitySlidesItsChildInAndOut) {
    auto* child = new QLabel("Offline orders: 3");
    child->setFixedSize(200, 40);
    auto* box = new AnimatedVisibility(false, child, SlideDirection::up, rootPage());
    box->resize(200, 40);
    box->show();
    EXPECT_FALSE(child->isVisible());
    // While hidden the box asks for no space, so a layout closes up around it.
    EXPECT_EQ(box->sizeHint(), QSize(0, 0));

    box->setShown(true);
    EXPECT_TRUE(child->isVisible());
    EXPECT_EQ(box->animation()->duration(), 300);
    EXPECT_EQ(box->animation()->easingCurve().type(), QEasingCurve::InOutCubic);
    // Setting the time by hand makes the positions exact. At 0 the child stands at offset (0, 1)
    // times its height of 40, and at 300 it has reached its place.
    box->animation()->setCurrentTime(0);
    EXPECT_EQ(child->pos(), QPoint(0, 40));  // from below, a whole height away
    box->animation()->setCurrentTime(300);
    EXPECT_EQ(child->pos(), QPoint(0, 0));

    box->setShown(false);
    // The child is hidden and the size hint falls to zero when the slide out has ended; the child
    // is then back at (0, 40).
    box->animation()->setCurrentTime(300);
    EXPECT_EQ(child->pos(), QPoint(0, 40));
    EXPECT_FALSE(child->isVisible());
    EXPECT_EQ(box->sizeHint(), QSize(0, 0));
}
