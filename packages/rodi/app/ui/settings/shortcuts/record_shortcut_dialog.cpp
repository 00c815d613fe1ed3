/*
 * Records one Ctrl combination from the keyboard and hands it back to the coroutine that awaits
 * it. Key events travel from the focused box through its keyEvent signal to onKey(), which passes
 * them to the capture state machine and keeps the logical key beside it; render() then redraws the
 * dialog from the two together. Saving pops a map that show() unpacks into a RecordedShortcut, and
 * any other way out gives none. The state and the logical key must stay in step, because the
 * label, the Save button and the result draw on both.
 */
#include "rodi/app/ui/settings/shortcuts/record_shortcut_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/app/ui/settings/settings_widgets.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/shortcuts/app_shortcuts_scope.h"
#include "zt_core/shortcuts/logical_key.h"
#include "zt_core/shortcuts/platform_shortcut_label.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

ShortcutCaptureBox::ShortcutCaptureBox(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("shortcutCaptureBox"));
    setFocusPolicy(Qt::StrongFocus);
    // A plain QWidget subclass paints no style sheet background without this attribute; the rule
    // for this box is in the dialog's sheet.
    setAttribute(Qt::WA_StyledBackground);
}

bool ShortcutCaptureBox::event(QEvent* event) {
    // Taken before the focus chain (Tab) and the window's shortcuts see it.
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepting the override makes Qt deliver the key as an ordinary KeyPress instead of
        // triggering a QShortcut, so the branch below gets to see it.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        // The flag lives on this stack frame and the slot writes through the pointer, so the
        // signal needs a direct connection. A queued slot would write after the frame is gone, and
        // its answer would come too late anyway.
        bool handled = false;
        emit keyEvent(static_cast<QKeyEvent*>(event), &handled);
        if (handled) {
            event->accept();
            return true;
        }
    }
    // A key nobody handled gets the default treatment; for Tab that means moving the focus on.
    return QWidget::event(event);
}

// The check and the shortcut are taken by value because the coroutine suspends until the dialog
// closes, by which time a caller's temporaries may be gone. The context is used only before that
// suspension.
QCoro::Task<std::optional<RecordedShortcut>> RecordShortcutDialog::show(QWidget* context, ShortcutConflictCheck isTaken,
                                                                        zt_core::AppShortcut shortcut) {
    auto* dialog = new RecordShortcutDialog(std::move(isTaken), shortcut, context);
    auto showing = zt_core::AppNavigator::showDialog(context, dialog, true, 460);
    const QVariant result = co_await std::move(showing);
    // Cancel pops without a value, which arrives here as an invalid QVariant.
    if (!result.isValid()) co_return std::nullopt;
    // The entry names must match those written by saveNow(): a missing one would quietly read as 0
    // or false.
    const QVariantMap map = result.toMap();
    co_return RecordedShortcut{map.value(QStringLiteral("key")).toULongLong(), map.value(QStringLiteral("shift")).toBool(),
                               map.value(QStringLiteral("alt")).toBool()};
}

RecordShortcutDialog::RecordShortcutDialog(ShortcutConflictCheck isTaken, const zt_core::AppShortcut& shortcut,
                                           QWidget* parent)
    : QWidget(parent), isTaken_(std::move(isTaken)) {
    setObjectName(QStringLiteral("recordShortcutDialog"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#recordShortcutDialog { background: white; border-radius: 16px; }"
                                 "#shortcutCaptureBox { background: #F4F7FC; border: 1px solid #D5DDEB; border-radius: 10px; }"
                                 "#shortcutCaptureBox:focus { border: 2px solid #1E63E9; }"));
    // While recording, no page answers its shortcuts: this scope is the last
    // made and answers none, so every combination reaches the box.
    new zt_core::AppShortcutsScope(nullptr, {}, this);

    const auto texts = zt_widgets::textsOf(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 20);
    column->setSpacing(12);
    auto* title = new QLabel(QStringLiteral("Set shortcut for \"%1\"").arg(shortcut.label), this);
    title->setObjectName(QStringLiteral("recordShortcutTitle"));
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700; color: #161747;"));
    column->addWidget(title);
    auto* hint = new QLabel(QStringLiteral("Hold Ctrl (and optionally Shift / Alt) and press a key."), this);
    hint->setObjectName(QStringLiteral("recordShortcutHint"));
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("font-size: 14px; color: #5B6B86;"));
    column->addWidget(hint);

    box_ = new ShortcutCaptureBox(this);
    box_->setMinimumHeight(56);
    auto* boxRow = new QHBoxLayout(box_);
    boxRow->setContentsMargins(16, 12, 16, 12);
    combination_ = new QLabel(box_);
    combination_->setObjectName(QStringLiteral("recordShortcutCombination"));
    combination_->setAlignment(Qt::AlignCenter);
    boxRow->addWidget(combination_);
    column->addWidget(box_);
    connect(box_, &ShortcutCaptureBox::keyEvent, this, &RecordShortcutDialog::onKey);

    // The app's shortcuts leave Ctrl without Shift (copy, paste, undo) to a
    // text field that has the focus, as scan-mode billing's search always has.
    typingNote_ = new QLabel(
        QStringLiteral("Without Shift, this shortcut does not act while typing in a text field, such as the "
                       "product search."),
        this);
    typingNote_->setObjectName(QStringLiteral("recordShortcutTypingNote"));
    typingNote_->setWordWrap(true);
    typingNote_->setStyleSheet(QStringLiteral("font-size: 13px; color: #8A5A00;"));
    column->addWidget(typingNote_);

    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("recordShortcutError"));
    error_->setWordWrap(true);
    error_->setStyleSheet(QStringLiteral("font-size: 13px; color: #D32F2F;"));
    column->addWidget(error_);

    auto* actions = new QHBoxLayout();
    actions->addStretch(1);
    // The button callbacks hold a guarded pointer, so a call after the dialog is destroyed does
    // nothing.
    QPointer<RecordShortcutDialog> self(this);
    auto* cancel = new zt_widgets::SecondaryButton(
        texts->cancel(), [self] { if (self) zt_core::AppNavigator::pop(self); }, {}, this);
    cancel->setObjectName(QStringLiteral("recordShortcutCancel"));
    save_ = new zt_widgets::PrimaryFilledButton(
        texts->save(),
        [self] { if (self) self->saveNow(); },
        {}, this);
    save_->setObjectName(QStringLiteral("recordShortcutSave"));
    actions->addWidget(cancel);
    actions->addWidget(save_);
    column->addLayout(actions);

    // render() dereferences both notes, the combination label and the Save button, so it can run
    // only once all of them exist.
    render();
    // The box asks for the focus now and again once the dialog is on screen.
    box_->setFocus(Qt::OtherFocusReason);
    // With the box as the timer's context, the call is dropped if the box is destroyed first.
    QTimer::singleShot(0, box_, [box = box_] { box->setFocus(Qt::OtherFocusReason); });
}

void RecordShortcutDialog::onKey(QKeyEvent* event, bool* handled) {
    ShortcutKeyPress press;
    press.key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    // On macOS Qt reports the Command key as ControlModifier, so the same test serves there.
    press.ctrl = mods & Qt::ControlModifier;
    press.shift = mods & Qt::ShiftModifier;
    press.alt = mods & Qt::AltModifier;
    press.keyDown = event->type() == QEvent::KeyPress;
    press.autoRepeat = event->isAutoRepeat();
    // Enter alone saves a combination that can be saved, so the dialog works
    // from the keyboard alone; otherwise it is reserved like Ctrl + Enter.
    if (press.keyDown && !press.autoRepeat && (press.key == Qt::Key_Return || press.key == Qt::Key_Enter) &&
        !(mods & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) && canSave()) {
        *handled = true;
        // Saving waits for the next turn of the event loop, so that the box's event() has returned
        // before the dialog is popped.
        QTimer::singleShot(0, this, &RecordShortcutDialog::saveNow);
        return;
    }
    const quint64 logical = zt_core::LogicalKey::fromEvent(*event);
    // The Qt key passed as the first argument is ignored: conflicts are looked up by the logical
    // key of this event. Without a check function nothing counts as taken.
    const auto taken = [this, logical](int, bool shift, bool alt) { return isTaken_ && isTaken_(logical, shift, alt); };
    const bool wasHandled = handleShortcutKey(state_, press, taken);
    // Only a first press of a real key under Ctrl replaces the logical key. For Ctrl + Shift + K,
    // the presses of Ctrl and Shift are pure modifiers and change nothing, K is captured, and its
    // release leaves it in place. The conditions must agree with those under which
    // handleShortcutKey() sets state_.key, or the label would show a different key from the one
    // pressed.
    const bool captured = press.keyDown && !press.autoRepeat && press.ctrl && !isPureModifierKey(press.key) &&
                          !reservedShortcutKeyName(press.key);
    if (captured) capturedKey_ = logical;
    *handled = wasHandled;
    if (wasHandled) render();
}

void RecordShortcutDialog::saveNow() {
    // Checked again here because the deferred call from onKey() runs later, when the state may
    // have changed.
    if (!canSave()) return;
    zt_core::AppNavigator::pop(this, QVariantMap{{QStringLiteral("key"), capturedKey_},
                                                 {QStringLiteral("shift"), state_.shift},
                                                 {QStringLiteral("alt"), state_.alt}});
}

QString RecordShortcutDialog::shownCombination() const { return combination_->text(); }
QString RecordShortcutDialog::errorText() const { return error_->text(); }
// isHidden() tells whether the note itself was hidden, so the answer is right even before the
// dialog is on screen, when isVisible() would be false.
QString RecordShortcutDialog::typingNote() const { return typingNote_->isHidden() ? QString() : typingNote_->text(); }
// A combination the state accepts still can't be saved if its logical key is not a known one.
bool RecordShortcutDialog::canSave() const { return state_.canSave() && zt_core::LogicalKey::isKnown(capturedKey_); }

void RecordShortcutDialog::render() {
    if (state_.key) {
        // formatRaw() takes Alt, key, Shift, unlike the conflict check, which takes key, Shift,
        // Alt.
        combination_->setText(zt_core::PlatformShortcutLabel::formatRaw(state_.alt, capturedKey_, state_.shift));
        combination_->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700; color: #1E63E9; background: transparent;"));
    } else {
        combination_->setText(QStringLiteral("Press a key combination…"));
        combination_->setStyleSheet(QStringLiteral("font-size: 15px; color: #8A94A6; background: transparent;"));
    }
    error_->setText(state_.error.value_or(QString()));
    error_->setVisible(state_.error.has_value());
    // Ctrl + K shows the note and Ctrl + Shift + K hides it; an error hides it too, so the two
    // lines never show together.
    typingNote_->setVisible(state_.key.has_value() && !state_.shift && !state_.error.has_value());
    setSettingsButtonEnabled(save_, canSave());
    // The lines under the box come, go and wrap: the dialog takes their height.
    if (auto* navigator = zt_core::Navigator::of(this)) navigator->refit(this);
}

}  // namespace rodi

#include "moc_record_shortcut_dialog.cpp"
