/*
 * Checks the button family from its pure helpers up to live widgets: padding and colours are
 * compared as plain values, then real buttons are shown on the root page, clicked, sampled by
 * pixel and searched for their parts. Buttons are shown and events processed before pixels are
 * sampled or real clicks sent. Taps are counted through lambdas that capture local variables by
 * reference, so the clicks must happen inside the test. The last test measures buttons before and
 * after they take the keyboard focus.
 */
#include <QLabel>
#include <QHBoxLayout>
#include <QLayout>

#include "widgets_fixture.h"
#include "zt_core/widgets/inline_shortcut_chip.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/price_text.h"

using namespace zt_widgets;
using zt_widgets::testing::widgetsPixel;

namespace {
class Buttons : public zt_widgets::testing::WidgetsFixture {};
}  // namespace

// Each side falls back to 12 on its own: {20, none} gives 20 left and right but 12 above and
// below. Zero is a given value, not a missing one, so {none, 0} gives 12 and 0.
TEST(ButtonPadding, DefaultsAndGivenSides) {
    struct Row {
        std::optional<int> h, v;
        QMargins expected;
    };
    const Row rows[] = {
        {std::nullopt, std::nullopt, QMargins(12, 12, 12, 12)},
        {20, 8, QMargins(20, 8, 20, 8)},
        {20, std::nullopt, QMargins(20, 12, 20, 12)},
        {std::nullopt, 0, QMargins(12, 0, 12, 0)},
    };
    for (const Row& r : rows) EXPECT_EQ(resolveButtonPadding(r.h, r.v), r.expected);
}

// One row per state holds the colours of both button kinds. The secondary foreground stays the
// same when pressed while its background changes; the filled button likewise keeps white text in
// three of the four states.
TEST(ButtonPalette, FilledAndSecondaryPerState) {
    struct Row {
        ButtonState state;
        QRgb filledBg, filledFg, secondaryBg, secondaryFg;
    };
    const Row rows[] = {
        {ButtonState::defaultState, 0xFF2A6AB4, 0xFFFFFFFF, 0xFFF0F9FF, 0xFF2A6AB4},
        {ButtonState::pressedState, 0xFF225590, 0xFFFFFFFF, 0xFFD3EEFF, 0xFF2A6AB4},
        {ButtonState::disabledState, 0xFFF3F4F6, 0xFF9CA3AF, 0xFFF9FAFB, 0xFF9CA3AF},
        {ButtonState::destructive, 0xFFEF4444, 0xFFFFFFFF, 0xFFFEF2F2, 0xFFEF4444},
    };
    for (const Row& r : rows) {
        // Names the state in a failure message, since the four checks below look alike for each
        // row.
        SCOPED_TRACE(toText(r.state).toStdString());
        EXPECT_EQ(primaryFilledColors(r.state).background.rgba(), r.filledBg);
        EXPECT_EQ(primaryFilledColors(r.state).foreground.rgba(), r.filledFg);
        EXPECT_EQ(secondaryColors(r.state).background.rgba(), r.secondaryBg);
        EXPECT_EQ(secondaryColors(r.state).foreground.rgba(), r.secondaryFg);
    }
    ButtonOptions own;
    own.background = QColor(0xFF008000u);
    // Disabled is the telling state here: without the override it would give the grey 0xFFF3F4F6
    // from the table above.
    EXPECT_EQ(primaryFilledColors(ButtonState::disabledState, own).background, QColor(0xFF008000u))
        << "a caller's colour holds in every state";
}

TEST_F(Buttons, DisabledFilledButtonIsGreyAndIgnoresTaps) {
    int taps = 0;
    ButtonOptions options;
    options.state = ButtonState::disabledState;
    auto* button = new PrimaryFilledButton("Pay", [&] { ++taps; }, options, rootPage());
    button->resize(200, 48);
    // The size is set by hand because no layout places this button; it has to be shown before it
    // is sampled and clicked.
    button->show();
    QApplication::processEvents();
    EXPECT_EQ(widgetsPixel(button, 24).rgb(), QColor(0xFFF3F4F6u).rgb());
    EXPECT_EQ(button->content()->label()->palette().color(QPalette::WindowText), QColor(0xFF9CA3AFu));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(taps, 0);

    // The same action on a live button proves that the zero above came from the disabled state and
    // not from a click that missed.
    options.state = ButtonState::defaultState;
    auto* live = new PrimaryFilledButton("Pay", [&] { ++taps; }, options, rootPage());
    live->resize(200, 48);
    live->show();
    QApplication::processEvents();
    EXPECT_EQ(widgetsPixel(live, 24).rgb(), QColor(0xFF2A6AB4u).rgb());
    QTest::mouseClick(live, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
}

TEST_F(Buttons, ShortcutChipAndAmountCaptionReplaceTheLabel) {
    ButtonOptions options;
    options.shortcutLabel = "Ctrl + P";
    options.currency = ButtonCurrencySymbol{"Pay", 120.5};
    auto* button = new PrimaryFilledButton("Plain label", [] {}, options, rootPage());
    // The ASSERT guards the dereference below; so do those on the caption and the price.
    ASSERT_TRUE(button->chip());
    EXPECT_EQ(button->chip()->text(), "Ctrl + P");
    EXPECT_FALSE(button->content()->label()) << "the plain label is replaced";
    auto* caption = button->findChild<QLabel*>("buttonCaption");
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->text(), "Pay");
    auto* price = button->findChild<PriceText*>("priceText");
    ASSERT_TRUE(price);
    // The amount 120.5 is written with two decimals and the rupee sign, in a widget separate from
    // its caption.
    EXPECT_EQ(price->text(), QString::fromUtf8("₹120.50"));
    // White is the filled button's foreground, so the amount follows the button's colours.
    EXPECT_EQ(price->textColor(), QColor(Qt::white));
}

TEST_F(Buttons, SecondaryDestructiveReactsAndIconSitsBeforeOrAfter) {
    int taps = 0;
    ButtonOptions options;
    options.state = ButtonState::destructive;
    auto* button = new SecondaryButton("Dismiss", [&] { ++taps; }, options, rootPage());
    button->resize(200, 48);
    button->show();
    QApplication::processEvents();
    EXPECT_EQ(widgetsPixel(button, 24).rgb(), QColor(0xFFFEF2F2u).rgb());
    EXPECT_EQ(button->content()->label()->palette().color(QPalette::WindowText), QColor(0xFFEF4444u));
    QTest::mouseClick(button, Qt::LeftButton);
    // Destructive is a colour state: unlike disabled, it still lets the tap through.
    EXPECT_EQ(taps, 1);

    auto* plain = new SecondaryButton("Label", [] {}, {}, rootPage());
    EXPECT_FALSE(plain->content()->icon()) << "no icon, no gap";
    ButtonOptions withIcon;
    withIcon.iconName = "search";
    withIcon.iconAtEnd = true;
    auto* iconEnd = new SecondaryButton("Label", [] {}, withIcon, rootPage());
    auto* row = iconEnd->content()->layout();
    // Layout indexes count spacers too, so label at 0 and icon at 1 means that the icon follows
    // the label with no separate item between them.
    EXPECT_EQ(row->indexOf(iconEnd->content()->icon()), 1);
    EXPECT_EQ(row->indexOf(iconEnd->content()->label()), 0);
}

TEST_F(Buttons, NoTapActionLeavesTheControlDisabled) {
    // A null action is what disables the control; the scan button below differs by having an
    // action, even an empty one.
    auto* filter = filterButton(nullptr, rootPage());
    EXPECT_FALSE(filter->isEnabled());
    auto* scan = scanButton([] {}, rootPage());
    EXPECT_TRUE(scan->isEnabled());
    EXPECT_EQ(scan->look().iconInset, QMargins(12, 12, 12, 12));
    EXPECT_EQ(crossButton([] {}, rootPage())->size(), QSize(30, 30));
    auto* ztFilled = makeZtButton("Go", ButtonStyleZt::filled, [] {}, {}, rootPage());
    // The object name tells which kind of button the style picked, as the factory's callers don't
    // name a class.
    EXPECT_EQ(ztFilled->objectName(), "primaryFilledButton");
    auto* ztOutline = makeZtButton("Go", ButtonStyleZt::outline, [] {}, {}, rootPage());
    EXPECT_EQ(ztOutline->objectName(), "primaryOutlineButton");
}

// The keyboard's focus on the house's text and icon buttons is a dark edge
// drawn over the button as it is: neither the button nor its label moves or
// shrinks, so a row laid out for a narrow window keeps its words whole.
TEST_F(Buttons, TheFocusEdgeChangesNoSizeAndCutsNoLabel) {
    auto* row = new QWidget(rootPage());
    auto* layout = new QHBoxLayout(row);
    ButtonOptions tight;
    tight.radius = 8;
    auto* filled = makeZtButton("Confirm", ButtonStyleZt::filled, [] {}, tight, row);
    auto* outlined = makeZtButton("Cancel", ButtonStyleZt::outline, [] {}, tight, row);
    auto* cross = crossButton([] {}, row);
    // This one is not measured. It takes the focus before each row, so that the measured button
    // starts without it.
    auto* other = makeZtButton("Other", ButtonStyleZt::outline, [] {}, tight, row);
    // The casts give the list a single element type; a braced list of differing pointer types
    // would not compile in a range-for.
    for (QWidget* w : {static_cast<QWidget*>(filled), static_cast<QWidget*>(outlined), static_cast<QWidget*>(cross),
                       static_cast<QWidget*>(other)})
        layout->addWidget(w);
    row->show();
    // A widget gets the keyboard focus only in the active window, so without this setFocus would
    // not take effect.
    QApplication::setActiveWindow(rootPage()->window());
    QApplication::processEvents();
    const struct {
        const char* why;
        QPushButton* button;
        QLabel* label;
    } rows[] = {{"filled", filled, filled->content()->label()},
                {"outlined", outlined, outlined->content()->label()},
                {"icon", cross, nullptr}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.why);
        // The geometry and size hint read next are those of the unfocused button, which the later
        // checks compare against.
        other->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const QRect before = r.button->geometry();
        const QSize hint = r.button->sizeHint();
        const QRect labelBefore = r.label ? r.label->geometry() : QRect();
        r.button->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // A second pass handles events that were posted while the first one was running, such as a
        // repaint or a new layout.
        QApplication::processEvents();
        EXPECT_EQ(r.button->geometry(), before);
        EXPECT_EQ(r.button->sizeHint(), hint);
        const QImage focused = r.button->grab().toImage();
        // The middle of the top row lies on the straight part of the edge, away from the rounded
        // corners, where the pixel could belong to the background.
        EXPECT_EQ(QColor(focused.pixel(focused.width() / 2, 0)), QColor(0xFF161747u)) << "the edge";
        // The icon button has no label, and the two checks below would dereference null.
        if (!r.label) continue;
        EXPECT_EQ(r.label->geometry(), labelBefore);
        // An unchanged label could have been too narrow from the start, so its width is also held
        // against what its text asks for.
        EXPECT_GE(r.label->width(), r.label->sizeHint().width()) << "the words whole";
    }
}
