/*
 * Builds the push buttons as real QPushButtons whose labels and icons are child widgets in a
 * layout, and those children ignore the mouse so that a click lands on the button itself. For the
 * text buttons a palette is picked from the state first. The shared base then stores it and wires
 * the tap, and the derived constructor builds the content, installs it with setContent and writes
 * the style sheet with applyStyle. The icon button presets fill a Look and leave sizing, tint and
 * sheet to ZtIconButton. An empty tap function disables a button, and the choice chip follows the
 * same rule with its own callback. The sizes of LaidOutButton come from whatever layout it is
 * given.
 */
#include "zt_widgets/buttons/buttons.h"

#include <algorithm>

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>

#include "zt_core/config/app_config.h"
#include "zt_core/theme/button_styles.h"
#include "zt_core/theme/text_styles.h"
#include "zt_core/widgets/inline_shortcut_chip.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_widgets/common/price_text.h"
#include "zt_widgets/common/widget_support.h"

namespace zt_widgets {

namespace {
constexpr double defaultButtonFontSize = 16;
constexpr int defaultButtonIconSize = 20;

// The label lets mouse events through: without that attribute it would sit on top of the button
// and take presses meant for it.
QLabel* buttonLabel(const QString& text, const QColor& color, double size, int weight, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    applyTextStyle(label, zt_core::TextStyle{color, weight, size, false});
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// An empty function leaves the button disabled and unconnected, so nothing can call an empty
// std::function, which would throw.
void connectTap(QPushButton* button, std::function<void()> onTap) {
    button->setEnabled(static_cast<bool>(onTap));
    // The test has to come before the move, which leaves onTap unspecified. The button is also the
    // context object, so the connection ends when the button is destroyed.
    if (onTap) QObject::connect(button, &QPushButton::clicked, button, [onTap = std::move(onTap)] { onTap(); });
}
}  // namespace

// Each axis falls back on its own: horizontal 20 with no vertical gives left 20, top 12, right 20,
// bottom 12. A given 0 is kept and means no padding.
QMargins resolveButtonPadding(std::optional<int> horizontal, std::optional<int> vertical) {
    const int h = horizontal.value_or(12);
    const int v = vertical.value_or(12);
    return QMargins(h, v, h, v);
}

// The state picks a full palette, then each given colour replaces its own entry alone. With
// disabledState and a red background, the result is red with the grey #9CA3AF foreground still in
// place.
ButtonColors primaryFilledColors(ButtonState state, const ButtonOptions& options) {
    ButtonColors c;
    switch (state) {
    case ButtonState::defaultState:
        c = {themePrimary(), Qt::white, themePrimary()};
        break;
    case ButtonState::pressedState:
        c = {QColor(0xFF225590u), Qt::white, QColor(0xFF225590u)};
        break;
    case ButtonState::disabledState:
        c = {QColor(0xFFF3F4F6u), QColor(0xFF9CA3AFu), QColor(0xFFF3F4F6u)};
        break;
    case ButtonState::destructive:
        c = {QColor(0xFFEF4444u), Qt::white, QColor(0xFFEF4444u)};
        break;
    }
    if (options.background) c.background = *options.background;
    if (options.foreground) c.foreground = *options.foreground;
    if (options.border) c.border = *options.border;
    return c;
}

// Takes no options, so colours given in ButtonOptions do not reach this palette.
ButtonColors secondaryColors(ButtonState state) {
    switch (state) {
    case ButtonState::defaultState: return {QColor(0xFFF0F9FFu), themePrimary(), Qt::transparent};
    case ButtonState::pressedState: return {QColor(0xFFD3EEFFu), QColor(0xFF2A6AB4u), Qt::transparent};
    case ButtonState::disabledState: return {QColor(0xFFF9FAFBu), QColor(0xFF9CA3AFu), Qt::transparent};
    case ButtonState::destructive: return {QColor(0xFFFEF2F2u), QColor(0xFFEF4444u), Qt::transparent};
    }
    // Reached only by a value outside the enum, since the four states return above; the colours
    // are then invalid QColors.
    return {};
}

// Lays out either its own label or the replacement, with the icon beside it in both cases. With a
// replacement the label text is not drawn here and label() stays null, which callers have to
// expect.
ButtonWidget::ButtonWidget(const QString& label, const QColor& textColor, const ButtonOptions& options,
                           QWidget* replacement, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("buttonContent"));
    // Covers the children too, so the icon and a replacement need no attribute of their own to let
    // clicks through.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    const int iconSize = options.iconSize.value_or(defaultButtonIconSize);
    if (!options.iconName.isEmpty()) {
        // The icon takes the text colour unless it has one of its own, so it follows the state's
        // palette by default.
        icon_ = widgetIcon(options.iconName, iconSize, iconSize, options.iconColor.value_or(textColor), this);
    }
    QWidget* text = replacement;
    if (!text) {
        label_ = buttonLabel(label, textColor, options.fontSize.value_or(defaultButtonFontSize), 600, this);
        label_->setObjectName(QStringLiteral("buttonLabel"));
        if (options.mainAxisSize) label_->setAlignment(Qt::AlignCenter);
        text = label_;
    } else {
        // Takes ownership: the replacement arrives without a parent and from here on is deleted
        // with this widget.
        text->setParent(this);
    }
    // A stretch at both ends shares the spare width equally and keeps icon and text together in
    // the middle. Without a fixed width the row stays as wide as its content.
    if (options.mainAxisSize) row->addStretch();
    if (icon_ && !options.iconAtEnd) row->addWidget(icon_);
    row->addWidget(text);
    if (icon_ && options.iconAtEnd) row->addWidget(icon_);
    if (options.mainAxisSize) row->addStretch();
}

// State and colours are stored before a derived constructor's body runs, which is why those bodies
// can read colors_ for their content and style.
ZtTextButton::ZtTextButton(ButtonState state, ButtonColors colors, std::function<void()> onTap, QWidget* parent)
    : QPushButton(parent), state_(state), colors_(std::move(colors)) {
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    // A disabled button has no tap action, whatever it was given.
    connectTap(this, state == ButtonState::disabledState ? nullptr : std::move(onTap));
}

// Call once per button: it installs the button's layout, and Qt does not replace a layout that is
// already set. The content should be a child of this button or become one through the layout.
void ZtTextButton::setContent(ButtonWidget* content, const QMargins& padding) {
    content_ = content;
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(padding);
    // Like any button, a wider one keeps its content in the middle.
    box->addWidget(content, 0, Qt::AlignCenter);
    // Replacement content has no label(), so the name ends up empty here and the derived class
    // must set it afterwards.
    setAccessibleName(content->label() ? content->label()->text() : QString());
}

// The caption lives in child widgets and the button's own text is empty, so QPushButton's hint
// would ignore it. The layout's hint counts content and padding; before setContent there is no
// layout and the plain hint is used.
QSize ZtTextButton::sizeHint() const {
    return layout() ? layout()->sizeHint() : QPushButton::sizeHint();
}

// A borderWidth of 0 writes "border: none", and the palette's border colour is then not used.
// pressedBackground must already be a style sheet colour, as it is inserted unchanged.
void ZtTextButton::applyStyle(const QString& pressedBackground, int borderWidth, int radius) {
    const QString border = borderWidth > 0 ? QStringLiteral("%1px solid %2").arg(borderWidth).arg(cssColor(colors_.border))
                                           : QStringLiteral("none");
    // Both strings go in through one arg call, so a percent sign inside one could not be taken for
    // the next placeholder; the radius fills %3 after that.
    const QString base = QStringLiteral("background: %1; border: %2; border-radius: %3px;")
                             .arg(cssColor(colors_.background), border)
                             .arg(radius);
    // The look follows the state, not the enabled flag: a button without an
    // action keeps its palette.
    // The keyboard's focus is a dark ring of the button's own shape, never
    // the platform's focus frame, which fills a box behind the label that
    // reads as selected text.
    setStyleSheet(QStringLiteral("QPushButton { %1 } QPushButton:disabled { %1 } QPushButton:pressed { background: %2; }"
                                 " QPushButton:focus { outline: none; border: 2px solid %3; }")
                      .arg(base, pressedBackground, QLatin1String(zt_core::kFocusRing)));
}

// A plain label is left to ButtonWidget. An amount or a shortcut chip needs several widgets in a
// row, so these are built here first and handed over as the replacement.
PrimaryFilledButton::PrimaryFilledButton(const QString& label, std::function<void()> onTap,
                                         const ButtonOptions& options, QWidget* parent)
    : ZtTextButton(options.state, primaryFilledColors(options.state, options), std::move(onTap), parent) {
    setObjectName(QStringLiteral("primaryFilledButton"));
    const QColor fg = colors_.foreground;
    QWidget* replacement = nullptr;
    if (options.currency || !options.shortcutLabel.isEmpty()) {
        // Starts without a parent because the ButtonWidget does not exist yet; it adopts this
        // widget, along with the children below, when it is constructed.
        replacement = new QWidget;
        replacement->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* row = new QHBoxLayout(replacement);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        if (!options.shortcutLabel.isEmpty()) {
            chip_ = new zt_core::InlineShortcutChip(options.shortcutLabel, replacement, fg);
            row->addWidget(chip_);
            row->addSpacing(8);
        }
        // With an amount the row shows the caption and the price, and label is not drawn; it still
        // serves as the accessible name.
        if (options.currency) {
            auto* caption = buttonLabel(options.currency->caption, fg, options.fontSize.value_or(defaultButtonFontSize),
                                        600, replacement);
            caption->setObjectName(QStringLiteral("buttonCaption"));
            row->addWidget(caption);
            row->addSpacing(4);
            PriceTextOptions price;
            // The amount stays at 14 whatever options.fontSize says; that option sizes the caption
            // beside it.
            price.fontSize = 14;
            price.color = fg;
            auto* amount = new PriceTextWrapper(options.currency->amount, price, replacement);
            amount->setAttribute(Qt::WA_TransparentForMouseEvents);
            row->addWidget(amount);
        } else {
            // This label shares the object name of ButtonWidget's own, but content()->label() is
            // null in this case, so look it up by name.
            auto* text = buttonLabel(label, fg, options.fontSize.value_or(defaultButtonFontSize), 600, replacement);
            text->setObjectName(QStringLiteral("buttonLabel"));
            row->addWidget(text);
        }
    }
    // The options go along as well, so an iconName still adds its icon beside the replacement row.
    setContent(new ButtonWidget(label, fg, options, replacement, this),
               resolveButtonPadding(options.horizontalPadding, options.verticalPadding));
    if (options.mainAxisSize) setFixedWidth(*options.mainAxisSize);
    // Must follow setContent, which leaves the name empty when there is a replacement.
    setAccessibleName(label);
    // Only the default state without a given background darkens when pressed, to #225590. A
    // destructive button stays #EF4444, and a caller's background stays as given, because no
    // darker partner is known for it.
    const QColor pressed = options.state == ButtonState::defaultState && !options.background
                               ? primaryFilledColors(ButtonState::pressedState).background
                               : colors_.background;
    applyStyle(cssColor(pressed), 0, options.radius);
}

// Always built in defaultState with a transparent fill: options.state and options.background are
// not read. To disable it, pass an empty onTap.
PrimaryOutlineButton::PrimaryOutlineButton(const QString& label, std::function<void()> onTap,
                                           const ButtonOptions& options, QWidget* parent)
    : ZtTextButton(ButtonState::defaultState,
                   ButtonColors{Qt::transparent, options.foreground.value_or(themePrimary()),
                                options.border.value_or(themePrimary())},
                   std::move(onTap), parent) {
    setObjectName(QStringLiteral("primaryOutlineButton"));
    setContent(new ButtonWidget(label, colors_.foreground, options, nullptr, this),
               resolveButtonPadding(options.horizontalPadding, options.verticalPadding));
    if (options.mainAxisSize) setFixedWidth(*options.mainAxisSize);
    // Qt draws whole pixels: the 1.5 border rounds to 2.
    applyStyle(cssColor(withOpacity(colors_.border, 0.08)), 2, options.radius);
}

// The palette depends on the state alone, yet options.iconColor still applies, since ButtonWidget
// reads it directly.
SecondaryButton::SecondaryButton(const QString& label, std::function<void()> onTap, const ButtonOptions& options,
                                 QWidget* parent)
    : ZtTextButton(options.state, secondaryColors(options.state), std::move(onTap), parent) {
    setObjectName(QStringLiteral("secondaryButton"));
    setContent(new ButtonWidget(label, colors_.foreground, options, nullptr, this),
               resolveButtonPadding(options.horizontalPadding, options.verticalPadding));
    if (options.mainAxisSize) setFixedWidth(*options.mainAxisSize);
    // Width 0 keeps the palette's transparent border out of the sheet.
    applyStyle(cssColor(secondaryColors(ButtonState::pressedState).background), 0, options.radius);
}

ZtTextButton* makeZtButton(const QString& label, ButtonStyleZt style, std::function<void()> onTap,
                           ButtonOptions options, QWidget* parent) {
    // Overwrites the state in this function's own copy, so a caller's disabledState has no effect
    // here; an empty onTap is what disables the button.
    options.state = ButtonState::defaultState;
    if (style == ButtonStyleZt::filled) return new PrimaryFilledButton(label, std::move(onTap), options, parent);
    return new PrimaryOutlineButton(label, std::move(onTap), options, parent);
}

AccentButton::AccentButton(const QString& label, std::function<void()> onTap, const AccentButtonOptions& options,
                           QWidget* parent)
    : QPushButton(parent) {
    setObjectName(QStringLiteral("accentButton"));
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    // No vertical margins are needed, as the height is fixed below and the row centres its items
    // in it.
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(10);
    row->addStretch();
    if (options.icon) {
        // The button takes over the caller's icon and deletes it with itself. Reusing the same
        // options for a second button would move the icon out of the first, so give each button a
        // new one.
        options.icon->setParent(this);
        // The caller's widget may accept mouse events, which would leave a dead spot on the
        // button.
        options.icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(options.icon);
    }
    auto* text = buttonLabel(label, options.textColor.value_or(QColor(0xFF161747u)), options.fontSize, 600, this);
    text->setObjectName(QStringLiteral("buttonLabel"));
    row->addWidget(text);
    row->addStretch();
    setMinimumWidth(options.minWidth);
    setFixedHeight(options.height);
    setStyleSheet(QStringLiteral("QPushButton { background: %1; border: none; border-radius: %2px; }")
                      .arg(cssColor(options.fill))
                      .arg(options.radius));
    setAccessibleName(label);
    connectTap(this, std::move(onTap));
}

CustomOutlinedButton::CustomOutlinedButton(const QString& label, std::function<void()> onTap, const QColor& border,
                                           const QColor& background, const QColor& text, QWidget* parent)
    : QPushButton(parent) {
    setObjectName(QStringLiteral("customOutlinedButton"));
    setCursor(Qt::PointingHandCursor);
    // Read before onTap is moved away at the end of the constructor.
    const bool enabled = static_cast<bool>(onTap);
    const double opacity = enabled ? 1.0 : 0.5;
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(8, 16, 8, 16);
    // The factor multiplies the colour's own alpha instead of replacing it: a text colour at alpha
    // 0.8 without an action is drawn at 0.4.
    auto* caption = buttonLabel(label, withOpacity(text, opacity * text.alphaF()), 14, 600, this);
    caption->setObjectName(QStringLiteral("buttonLabel"));
    caption->setAlignment(Qt::AlignCenter);
    // Works together with the minimum width below, the text's width plus 24 but at most 240: a
    // text 100 wide gives 124 and stays on one line, one 300 wide gives 240 and may break.
    caption->setWordWrap(true);
    box->addWidget(caption);
    // Wraps only past 240: a short label keeps its one line.
    setMinimumWidth(std::min(caption->fontMetrics().horizontalAdvance(label) + 24, 240));
    setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 16px; }")
                      .arg(cssColor(withOpacity(background, opacity * background.alphaF())), cssColor(border)));
    setAccessibleName(label);
    connectTap(this, std::move(onTap));
}

// The look is copied and read during construction; the button offers no way to change it later, so
// another look means another button.
ZtIconButton::ZtIconButton(const Look& look, std::function<void()> onTap, QWidget* parent)
    : QPushButton(parent), look_(look) {
    setObjectName(QStringLiteral("iconButton_") + look.iconName);
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(look.size, look.size);
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(look.iconInset);
    // The icon gets what the insets leave: size 45 with 12 on each side gives 21. The floor of 1
    // keeps the size positive when the insets use up the whole button.
    const int w = std::max(1, look.size - look.iconInset.left() - look.iconInset.right());
    const int h = std::max(1, look.size - look.iconInset.top() - look.iconInset.bottom());
    auto* icon = widgetIcon(look.iconName, w, h, look.iconColor, this);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->addWidget(icon);
    // Darkening keeps the alpha, so a fully transparent fill would show no change when pressed; it
    // gets a faint primary tint instead. Other fills lose about 6 percent of their brightness.
    QColor pressed = look.fill.alpha() == 0 ? withOpacity(themePrimary(), 0.1) : look.fill.darker(106);
    // The size goes into the style sheet too: a polish under a styled parent
    // applies the sheet's min-height over the fixed size otherwise.
    setStyleSheet(QStringLiteral("QPushButton { background: %1; border: none; border-radius: %2px; min-height: %4px;"
                                 " max-height: %4px; }"
                                 " QPushButton:pressed { background: %3; }"
                                 " QPushButton:focus { outline: none; border: 2px solid %5; }")
                      .arg(cssColor(look.fill))
                      .arg(look.radius)
                      .arg(cssColor(pressed))
                      .arg(look.size)
                      .arg(QLatin1String(zt_core::kFocusRing)));
    connectTap(this, std::move(onTap));
}

// Leaves size and radius at the Look defaults of 45 and 12, and the inset at 10 unless one is
// given. selectedFill is ignored while selected is false.
ZtIconButton* ZtIconButton::make(const QString& iconName, const QColor& iconColor, bool selected,
                                 std::optional<QColor> selectedFill, std::function<void()> onTap,
                                 std::optional<QMargins> inset, QWidget* parent) {
    Look look;
    look.iconName = iconName;
    look.iconColor = iconColor;
    QColor primaryTint = themePrimary();
    // 15 out of 255, roughly 6 percent opacity.
    primaryTint.setAlpha(15);
    look.fill = selected ? selectedFill.value_or(primaryTint) : QColor(Qt::transparent);
    if (inset) look.iconInset = *inset;
    return new ZtIconButton(look, std::move(onTap), parent);
}

namespace {
// Sets the same inset on all four sides and leaves iconColor empty, so the presets pass no colour
// for their icons.
ZtIconButton* presetIconButton(int size, int radius, QColor fill, const QString& icon, int inset,
                               std::function<void()> onTap, QWidget* parent) {
    ZtIconButton::Look look;
    look.size = size;
    look.radius = radius;
    look.fill = fill;
    look.iconName = icon;
    look.iconInset = QMargins(inset, inset, inset, inset);
    return new ZtIconButton(look, std::move(onTap), parent);
}
}  // namespace

// 30 less an inset of 10 on both sides leaves an icon of 10 by 10.
ZtIconButton* crossButton(std::function<void()> onTap, QWidget* parent) {
    return presetIconButton(30, 4, QColor(0xFFF0F9FFu), QStringLiteral("close_small"), 10, std::move(onTap), parent);
}
ZtIconButton* deleteCartButton(std::function<void()> onTap, QWidget* parent) {
    return presetIconButton(45, 12, QColor(0xFFFEF2F2u), QStringLiteral("delete"), 13, std::move(onTap), parent);
}
ZtIconButton* filterButton(std::function<void()> onTap, QWidget* parent) {
    return presetIconButton(45, 12, QColor(0xFFF0F9FFu), QStringLiteral("filter"), 12, std::move(onTap), parent);
}
ZtIconButton* moreButton(std::function<void()> onTap, QWidget* parent) {
    // The theme colour is read when the button is made, and the button keeps that tint. Its alpha
    // is 15, not 0, so pressing darkens the tint instead of taking the transparent branch in
    // ZtIconButton.
    QColor tint = themePrimary();
    tint.setAlpha(15);
    return presetIconButton(45, 12, tint, QStringLiteral("more"), 10, std::move(onTap), parent);
}
ZtIconButton* scanButton(std::function<void()> onTap, QWidget* parent) {
    return presetIconButton(45, 12, QColor(0xFFF0F9FFu), QStringLiteral("scan"), 12, std::move(onTap), parent);
}

// Half the size as radius makes the shape round, and the inset of 0 lets the icon fill the whole
// square. The icon name also ends up in the object name, so that differs between the two flavours.
QPushButton* hamburgerButton(int size, std::function<void()> onTap, QWidget* parent) {
    const QString icon = zt_core::isNetworkApp() ? QStringLiteral("menu_network") : QStringLiteral("menu");
    return presetIconButton(size, size / 2, Qt::transparent, icon, 0, std::move(onTap), parent);
}

// height serves as the width too, and half of it is the corner radius, which makes the pressed
// tint a circle.
SvgIconButton::SvgIconButton(const QString& iconName, int height, std::function<void()> onTap, QWidget* parent)
    : QPushButton(parent) {
    setObjectName(QStringLiteral("svgIconButton_") + iconName);
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(height, height);
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    auto* icon = widgetIcon(iconName, height, height, std::nullopt, this);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->addWidget(icon);
    // The min-height of 0 overrides one set for push buttons by a parent's sheet, which could
    // otherwise win over the fixed size.
    setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; border-radius: %1px;"
                                 " min-height: 0px; }"
                                 " QPushButton:pressed { background: %2; }")
                      .arg(height / 2)
                      .arg(cssColor(withOpacity(themePrimary(), 0.12))));
    connectTap(this, std::move(onTap));
}

ZtChoiceChip::ZtChoiceChip(const QString& label, bool selected, std::function<void(bool)> onSelected, QWidget* parent)
    : QPushButton(parent), label_(label) {
    setObjectName(QStringLiteral("choiceChip"));
    setCursor(Qt::PointingHandCursor);
    // Also gives the chip its first text, since the constructor passes none to QPushButton.
    setSelectedLook(selected);
    if (onSelected) {
        // A click reports the opposite of the current look but does not change it: an unselected
        // chip sends true, and sends true again on the next click unless the owner has called
        // setSelectedLook(true). selected_ is read at click time, so the value follows later
        // changes.
        connect(this, &QPushButton::clicked, this, [this, onSelected = std::move(onSelected)] { onSelected(!selected_); });
    } else {
        setEnabled(false);
    }
}

// Rebuilds the text from the stored plain label, so repeated calls never pile up check marks. The
// mark makes the text longer, so the chip's preferred width changes with the selection.
void ZtChoiceChip::setSelectedLook(bool selected) {
    selected_ = selected;
    setText(selected ? QStringLiteral("✓ ") + label_ : label_);
    // Replaces the whole sheet, so nothing of the previous look remains, and the primary colour is
    // read afresh on each call that selects.
    setStyleSheet(selected ? QStringLiteral("QPushButton { background: %1; color: white; font-weight: 700;"
                                            " font-size: 14px; border: none; border-radius: 8px; padding: 6px 12px; }")
                                 .arg(cssColor(themePrimary()))
                           : QStringLiteral("QPushButton { background: #F2F9FA; color: #161747; font-weight: 400;"
                                            " font-size: 14px; border: none; border-radius: 8px; padding: 6px 12px; }"));
}

// The floor has width 0, so it can raise the height alone: a layout hint of 200 by 60 with a floor
// of 80 gives 200 by 80.
QSize LaidOutButton::sizeHint() const {
    if (!layout()) return QPushButton::sizeHint();
    return layout()->totalSizeHint().expandedTo(QSize(0, floorHeight()));
}

// Uses the same floor as sizeHint, so a parent layout short of space is not told that the button
// may go below it.
QSize LaidOutButton::minimumSizeHint() const {
    if (!layout()) return QPushButton::minimumSizeHint();
    return layout()->totalMinimumSize().expandedTo(QSize(0, floorHeight()));
}

// A parent layout asks this before it calls heightForWidth, so wrapped text inside the button can
// make it taller when it gets narrower.
bool LaidOutButton::hasHeightForWidth() const { return layout() && layout()->hasHeightForWidth(); }

int LaidOutButton::heightForWidth(int width) const {
    if (!layout()) return QPushButton::heightForWidth(width);
    // The floor applies here as well; otherwise a button sized by its width could come out lower
    // than its own hints allow.
    return std::max(layout()->totalHeightForWidth(width), floorHeight());
}

}  // namespace zt_widgets

#include "moc_buttons.cpp"
