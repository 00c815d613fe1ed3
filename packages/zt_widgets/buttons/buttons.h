#pragma once

#include <functional>
#include <optional>

#include <QColor>
#include <QMargins>
#include <QPushButton>

#include "zt_core/utils/enum_names.h"

class QLabel;

namespace zt_core {
class InlineShortcutChip;
}

namespace zt_widgets {

// A button in disabledState has no tap action.
enum class ButtonState { defaultState, pressedState, disabledState, destructive };
}  // namespace zt_widgets

namespace zt_core {
ZT_ENUM_NAMES(zt_widgets::ButtonState, "defaultState", "pressedState", "disabledState", "destructive")
}

namespace zt_widgets {
inline QString toText(ButtonState state) { return zt_core::enumText(state); }

enum class ButtonStyleZt { outline, filled };

struct ButtonColors {
    QColor background;
    QColor foreground;
    QColor border;
};

// A caption and an amount in the session currency, drawn on a filled button.
struct ButtonCurrencySymbol {
    QString caption;
    double amount = 0;
};

// The inner spacing of a text button: 12 on every side unless given.
QMargins resolveButtonPadding(std::optional<int> horizontal = std::nullopt, std::optional<int> vertical = std::nullopt);

// What the text buttons take besides label and tap action. A colour given
// here replaces the state's default in every state.
struct ButtonOptions {
    ButtonState state = ButtonState::defaultState;
    QString iconName;  // an icon of this package, none when empty
    bool iconAtEnd = false;
    std::optional<QColor> iconColor;
    std::optional<QColor> background;
    std::optional<QColor> foreground;
    std::optional<QColor> border;
    int radius = 12;
    std::optional<int> horizontalPadding;
    std::optional<int> verticalPadding;
    std::optional<int> mainAxisSize;  // a fixed width with the content centred
    std::optional<double> fontSize;   // 16 when not given
    std::optional<int> iconSize;      // 20 when not given
    std::optional<ButtonCurrencySymbol> currency;  // filled button only
    QString shortcutLabel;                          // filled button only
};

// The palette of the filled button and of the secondary button per state.
ButtonColors primaryFilledColors(ButtonState state, const ButtonOptions& options = {});
ButtonColors secondaryColors(ButtonState state);

// A push button laid out as a card (a picture and lines of text inside its
// own layout): as tall as that layout needs and never below floorHeight().
// A plain push button's hint, and the app sheet's push-button height, know
// nothing of what is laid out inside it.
class LaidOutButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    virtual int floorHeight() const { return 0; }
};

// The content of a text button: icon, a gap of 6 and the label in one row
// (the icon after the label with iconAtEnd), or the replacement content.
class ButtonWidget : public QWidget {
    Q_OBJECT
public:
    ButtonWidget(const QString& label, const QColor& textColor, const ButtonOptions& options,
                 QWidget* replacement = nullptr, QWidget* parent = nullptr);
    QLabel* label() const { return label_; }
    QWidget* icon() const { return icon_; }

private:
    QLabel* label_ = nullptr;
    QWidget* icon_ = nullptr;
};

// The base of the text buttons: a flat push button that draws its palette
// and holds a ButtonWidget. Without a tap action it is disabled.
class ZtTextButton : public QPushButton {
    Q_OBJECT
public:
    ButtonState state() const { return state_; }
    const ButtonColors& colors() const { return colors_; }
    ButtonWidget* content() const { return content_; }
    QSize sizeHint() const override;

protected:
    ZtTextButton(ButtonState state, ButtonColors colors, std::function<void()> onTap, QWidget* parent);
    void setContent(ButtonWidget* content, const QMargins& padding);
    void applyStyle(const QString& pressedBackground, int borderWidth, int radius);

    ButtonState state_;
    ButtonColors colors_;
    ButtonWidget* content_ = nullptr;
};

// Filled with the state's background, no border drawn; pressed it shows the
// pressed background. Can carry a shortcut chip and an amount caption.
class PrimaryFilledButton : public ZtTextButton {
    Q_OBJECT
public:
    PrimaryFilledButton(const QString& label, std::function<void()> onTap, const ButtonOptions& options = {},
                        QWidget* parent = nullptr);
    zt_core::InlineShortcutChip* chip() const { return chip_; }

private:
    zt_core::InlineShortcutChip* chip_ = nullptr;
};

// Outlined 1.5 wide in the primary colour (or the given border colour), no fill.
class PrimaryOutlineButton : public ZtTextButton {
    Q_OBJECT
public:
    PrimaryOutlineButton(const QString& label, std::function<void()> onTap, const ButtonOptions& options = {},
                         QWidget* parent = nullptr);
};

// A light tint with the fixed palette of secondaryColors.
class SecondaryButton : public ZtTextButton {
    Q_OBJECT
public:
    SecondaryButton(const QString& label, std::function<void()> onTap, const ButtonOptions& options = {},
                    QWidget* parent = nullptr);
};

// The preset front end: a filled or an outlined button in defaultState.
ZtTextButton* makeZtButton(const QString& label, ButtonStyleZt style, std::function<void()> onTap,
                           ButtonOptions options = {}, QWidget* parent = nullptr);

// A free-form filled button: fill, radius and minimum size are the caller's;
// an optional icon, then the label (#161747, weight 600 unless a colour is given).
struct AccentButtonOptions {
    QColor fill = QColor(0xFFF0F9FFu);
    int radius = 12;
    int minWidth = 0;
    int height = 44;
    double fontSize = 14;
    std::optional<QColor> textColor;
    QWidget* icon = nullptr;
};
class AccentButton : public QPushButton {
    Q_OBJECT
public:
    AccentButton(const QString& label, std::function<void()> onTap, const AccentButtonOptions& options = {},
                 QWidget* parent = nullptr);
};

// Outlined, corner radius 16, label centred and wrapping; without a tap
// action it is disabled and drawn at half opacity.
class CustomOutlinedButton : public QPushButton {
    Q_OBJECT
public:
    CustomOutlinedButton(const QString& label, std::function<void()> onTap, const QColor& border,
                         const QColor& background, const QColor& text, QWidget* parent = nullptr);
};

// Square icon buttons (45 × 45 unless said otherwise) with a ripple-like
// pressed tint.
class ZtIconButton : public QPushButton {
    Q_OBJECT
public:
    struct Look {
        int size = 45;
        int radius = 12;
        QColor fill = Qt::transparent;
        QString iconName;
        std::optional<QColor> iconColor;
        QMargins iconInset{10, 10, 10, 10};
    };
    ZtIconButton(const Look& look, std::function<void()> onTap, QWidget* parent = nullptr);
    // The general icon button: filled when selected (the given colour, else the
    // primary colour at alpha 15), transparent otherwise.
    static ZtIconButton* make(const QString& iconName, const QColor& iconColor, bool selected,
                              std::optional<QColor> selectedFill, std::function<void()> onTap,
                              std::optional<QMargins> inset = std::nullopt, QWidget* parent = nullptr);
    const Look& look() const { return look_; }

private:
    Look look_;
};

ZtIconButton* crossButton(std::function<void()> onTap, QWidget* parent = nullptr);
ZtIconButton* deleteCartButton(std::function<void()> onTap, QWidget* parent = nullptr);
ZtIconButton* filterButton(std::function<void()> onTap, QWidget* parent = nullptr);
ZtIconButton* moreButton(std::function<void()> onTap, QWidget* parent = nullptr);
ZtIconButton* scanButton(std::function<void()> onTap, QWidget* parent = nullptr);

// The drawer button: "menu_network" in the network flavour, else "menu".
QPushButton* hamburgerButton(int size, std::function<void()> onTap, QWidget* parent = nullptr);

// A round, flat button around an SVG icon of this package.
class SvgIconButton : public QPushButton {
    Q_OBJECT
public:
    SvgIconButton(const QString& iconName, int height, std::function<void()> onTap, QWidget* parent = nullptr);
};

// A selectable chip: primary fill and white bold label with a check mark when
// selected, #F2F9FA and #161747 otherwise.
class ZtChoiceChip : public QPushButton {
    Q_OBJECT
public:
    ZtChoiceChip(const QString& label, bool selected, std::function<void(bool)> onSelected, QWidget* parent = nullptr);
    void setSelectedLook(bool selected);
    bool isSelectedLook() const { return selected_; }

private:
    QString label_;
    bool selected_ = false;
};

}  // namespace zt_widgets
