/*
 * Builds an on-screen number pad that edits a line edit owned by the caller. Taps and, when
 * enabled, keyboard presses meet in input, which handles clear and backspace itself and sends
 * other keys through candidate and the caller's validator before setText writes the field.
 * Keyboard presses also light the matching button through flash. The field's text is the one
 * record of what was entered; the pad keeps no number of its own.
 */
#include "zt_widgets/numpad/numpad.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include "zt_core/scanner/barcode_scan_controller.h"
#include "zt_core/theme/text_styles.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_widgets/common/widget_support.h"

namespace zt_widgets {

namespace {
const QString backspaceKey = QStringLiteral("bksp");
const QString clearKey = QStringLiteral("C");
}  // namespace

NumpadButton::NumpadButton(const QString& keyLabel, std::function<void()> onPressed, QColor keyColor,
                           bool isHighlighted, QWidget* parent)
    : QPushButton(parent), key_(keyLabel), color_(keyColor), highlighted_(isHighlighted) {
    // Numpad::key finds buttons by this name, so both places must build it alike, with "empty"
    // standing for the blank label.
    setObjectName(QStringLiteral("numpadKey_") + (keyLabel.isEmpty() ? QStringLiteral("empty") : keyLabel));
    setFlat(true);
    // Tapping a key must not take the focus from the pad or the field.
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (keyLabel == backspaceKey) {
        auto* box = new QHBoxLayout(this);
        box->setContentsMargins(14, 14, 14, 14);
        auto* icon = widgetIcon(QStringLiteral("backspace"), 28, 20, std::nullopt, this);
        // Lets the press through to the button, which the icon would otherwise cover.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        box->addWidget(icon, 0, Qt::AlignCenter);
    } else {
        setText(keyLabel);
    }
    applyTextStyle(this, zt_core::TextStyle{QColor(0xFF19191Cu), 700, 20, false});
    // A button without an action is disabled; the blank cell of the grid is made this way.
    if (onPressed) connect(this, &QPushButton::clicked, this, [onPressed = std::move(onPressed)] { onPressed(); });
    else setEnabled(false);
    restyle();
}

void NumpadButton::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    restyle();
}

void NumpadButton::restyle() {
    // Highlighted: the primary tint and border, and a key drawn 0.92 of its size.
    const QString fill = highlighted_ ? cssColor(withOpacity(themePrimary(), 0.12)) : cssColor(color_);
    const QString border = highlighted_ ? QStringLiteral("2px solid %1").arg(cssColor(themePrimary())) : QStringLiteral("none");
    // The inset applies to each side, so a key 100 wide is drawn 92 wide.
    const int inset = highlighted_ ? 4 : 0;
    setStyleSheet(QStringLiteral("QPushButton { background: %1; border: %2; border-radius: 12px; color: #19191C;"
                                 " margin: %3px; }")
                      .arg(fill, border)
                      .arg(inset));
}

Numpad::Numpad(NumpadType type, QLineEdit* selected, Options options, QWidget* parent)
    : QWidget(parent), type_(type), selected_(selected), options_(std::move(options)) {
    setObjectName(QStringLiteral("numpad"));
    // Keys typed here land in the caller's field: a scan is taken back from it.
    if (selected) setProperty(zt_core::BarcodeScanController::typesIntoProperty, QVariant::fromValue<QObject*>(selected));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#numpad { background: %1; }").arg(cssColor(options_.backgroundColor)));
    grid_ = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
    if (type != NumpadType::numpad) grid_ << QStringLiteral("00") << QStringLiteral(".");
    // Up to five quick values share the side column with backspace and clear, making seven keys at
    // most. With more, the column is left to the quick values, while backspace and clear move into
    // the grid and the pad grows taller.
    const bool manyQuickValues = options_.extraKeys.size() > 5;
    if (manyQuickValues) {
        // The blank entry comes before backspace and clear. After twelve keys it starts a fifth
        // row, which these three fill.
        grid_ << QString() << backspaceKey << clearKey;
        actions_ = options_.extraKeys;
    } else {
        actions_ = QStringList{backspaceKey, clearKey} + options_.extraKeys;
    }
    setFixedHeight(manyQuickValues ? 448 : 368);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    for (int i = 0; i < grid_.size(); ++i) {
        const QString k = grid_[i];
        const QColor fill = k == backspaceKey ? QColor(0xFFFEF2F2u) : options_.buttonColor;
        auto* key = new NumpadButton(k, k.isEmpty() ? std::function<void()>() : [this, k] { input(k); }, fill, false, this);
        auto* cell = new QWidget(this);
        auto* cellBox = new QHBoxLayout(cell);
        cellBox->setContentsMargins(4, 4, 4, 4);
        cellBox->addWidget(key);
        // Three keys to a row, filled from the left: index 13 goes to row 4, column 1, both
        // counted from 0.
        grid->addWidget(cell, i / 3, i % 3);
    }
    row->addLayout(grid, 1);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(4, 12, 4, 12);
    column->setSpacing(0);
    for (const QString& k : actions_) {
        const QColor fill = k == backspaceKey ? QColor(0xFFFEF2F2u) : QColor(0xFFE2F4FFu);
        auto* key = new NumpadButton(k, [this, k] { input(k); }, fill, false, this);
        auto* cell = new QWidget(this);
        auto* cellBox = new QHBoxLayout(cell);
        cellBox->setContentsMargins(4, 4, 4, 4);
        cellBox->addWidget(key);
        column->addWidget(cell, 1);
    }
    auto* actionColumn = new QWidget(this);
    actionColumn->setFixedWidth(112);
    actionColumn->setLayout(column);
    row->addWidget(actionColumn);
    if (options_.enableKeyboard) {
        setFocusPolicy(Qt::StrongFocus);
        setFocus();
    }
}

NumpadButton* Numpad::key(const QString& label) const {
    return findChild<NumpadButton*>(QStringLiteral("numpadKey_") + (label.isEmpty() ? QStringLiteral("empty") : label));
}

// Returns the text as it would be with the key appended, or none when it breaks the amount rule:
// one point, at most two decimals, a readable number not above maxValue. "12." with "00" gives
// "12.00", but "12.5" with "00" would have three decimals and is refused. A point on an empty
// field is refused too, as "." is not a number. Leading zeros are kept: "0" and "5" give "05".
std::optional<QString> Numpad::candidate(const QString& text, const QString& key) {
    if (key == QLatin1String(".") && text.contains(QLatin1Char('.'))) return std::nullopt;
    const QString next = text + key;
    const QStringList parts = next.split(QLatin1Char('.'));
    if (parts.size() == 2 && parts[1].size() > 2) return std::nullopt;
    bool ok = false;
    const double value = next.toDouble(&ok);
    if (!ok || value > maxValue) return std::nullopt;
    return next;
}

// Keys work on the end of the text, wherever the caret stands. A quick value is appended like a
// digit, so "50" after "1" makes "150" and does not replace it.
void Numpad::input(const QString& key) {
    if (key.isEmpty() || !selected_) return;
    // Clear and backspace skip both candidate and the validator, so the user can get back from
    // whatever the field holds, and the validator does not see the shortened text.
    if (key == clearKey) {
        setText(QString());
        return;
    }
    if (key == backspaceKey) {
        const QString text = selected_->text();
        if (!text.isEmpty()) setText(text.left(text.size() - 1));
        return;
    }
    const auto next = candidate(selected_->text(), key);
    // Refused without notice: onInvalid is kept for texts that keep the amount rule but fail the
    // caller's validator.
    if (!next) return;
    if (options_.validator && !options_.validator(*next)) {
        if (options_.onInvalid) options_.onInvalid(*next);
        return;
    }
    setText(*next);
}

// Expects selected_ to be set, which input has checked. QLineEdit reports this change through
// textChanged and not textEdited.
void Numpad::setText(const QString& text) {
    selected_->setText(text);
    selected_->setCursorPosition(static_cast<int>(text.size()));
}

void Numpad::keyPressEvent(QKeyEvent* event) {
    if (!options_.enableKeyboard) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Enter is taken here even when no onSubmit is given, so it does not travel on to the parent.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (options_.onSubmit) options_.onSubmit();
        return;
    }
    if (event->key() == Qt::Key_Backspace) {
        flash(backspaceKey);
        input(backspaceKey);
        return;
    }
    const QString t = event->text();
    // The length test comes first, since keys such as the arrows carry no text and at(0) needs one
    // character.
    if (t.size() == 1 && (t == QLatin1String(".") || t.at(0).isDigit())) {
        flash(t);
        input(t);
        return;
    }
    // Other keys are left to the base class, which ignores them so that a parent can handle them.
    QWidget::keyPressEvent(event);
}

// Lights one key at a time: the previous one goes dark before the new one lights up. A label
// without a button on the pad is passed over.
void Numpad::flash(const QString& key) {
    if (NumpadButton* old = this->key(pressed_)) old->setHighlighted(false);
    pressed_ = key;
    if (NumpadButton* now = this->key(key)) now->setHighlighted(true);
    // Each press makes the earlier timers stale. If "1" starts generation 1 and "2" follows before
    // flashMs is over, the first timer finds 2 and leaves the new highlight to the second.
    const int generation = ++flashGeneration_;
    QPointer<Numpad> self(this);
    uiTimers().singleShot(this, flashMs, [self, generation] {
        if (!self || self->flashGeneration_ != generation) return;
        if (NumpadButton* k = self->key(self->pressed_)) k->setHighlighted(false);
        self->pressed_.clear();
    });
}

}  // namespace zt_widgets

#include "moc_numpad.cpp"
