/*
 * Turns key presses into shortcut ids for the newest living scope. Each scope registers with the
 * key hub and joins a shared stack on construction; handleKey answers only for the scope on top,
 * so a newer scope silences older ones until it is destroyed.
 */
#include "zt_core/shortcuts/app_shortcuts_scope.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>

#include "zt_core/shortcuts/app_shortcut_manager.h"
#include "zt_core/shortcuts/key_event_hub.h"
#include "zt_core/shortcuts/logical_key.h"
#include "zt_core/utils/dev_log.h"

namespace zt_core {

namespace {
// One owner stack for all scopes of the process; the last entry answers.
std::vector<const AppShortcutsScope*>& shortcutsOwnerStack() {
    static std::vector<const AppShortcutsScope*> stack;
    return stack;
}
}  // namespace

// Read-only fields and combo boxes without an edit line count as no text field, so combinations
// with Ctrl alone still fire there.
bool isTextFieldFocused() {
    QWidget* w = QApplication::focusWidget();
    if (!w) return false;
    if (auto* line = qobject_cast<QLineEdit*>(w)) return !line->isReadOnly();
    if (auto* text = qobject_cast<QTextEdit*>(w)) return !text->isReadOnly();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) return !plain->isReadOnly();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) return !spin->isReadOnly();
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->isEditable();
    return false;
}

AppShortcutsScope::AppShortcutsScope(AppShortcutManager* manager, Handler onShortcut, QObject* owner)
    : QObject(owner), manager_(manager), onShortcut_(std::move(onShortcut)) {
    auto& stack = shortcutsOwnerStack();
    std::erase(stack, this);
    stack.push_back(this);
    handlerId_ = KeyEventHub::instance().addHandler([this](QKeyEvent& e) { return handleKey(e); });
}

AppShortcutsScope::~AppShortcutsScope() {
    // The handler captures this, so it must be removed before the scope is gone.
    KeyEventHub::instance().removeHandler(handlerId_);
    std::erase(shortcutsOwnerStack(), this);
}

bool AppShortcutsScope::isActive() const { return !shortcutsOwnerStack().empty() && shortcutsOwnerStack().back() == this; }

bool AppShortcutsScope::handleKey(QKeyEvent& event) {
    // Auto-repeat is ignored, so holding a combination down fires its action once.
    if (!isActive() || event.type() != QEvent::KeyPress || event.isAutoRepeat()) return false;
    const Qt::KeyboardModifiers mods = event.modifiers();
    if (!(mods & Qt::ControlModifier) || !manager_) return false;
    // Ctrl+Shift types nothing, so those combinations work from the search
    // field too; Ctrl alone (copy, paste, undo) stays with the field.
    if (!(mods & Qt::ShiftModifier) && isTextFieldFocused()) return false;
    const bool shift = mods & Qt::ShiftModifier;
    const bool alt = mods & Qt::AltModifier;
    const quint64 key = LogicalKey::fromEvent(event);
    // shortcuts() returns a copy that lives as long as the loop, so s stays valid even if the
    // handler rebinds keys. Shift and Alt must match exactly: Ctrl+Shift+Alt+C does not fire a
    // binding of Ctrl+Shift+C.
    for (const AppShortcut& s : manager_->shortcuts()) {
        if (!s.sameCombination(key, shift, alt)) continue;
        DevLog::write(QStringLiteral("[Shortcut] firing ") + s.id, QStringLiteral("Shortcut"));
        if (onShortcut_) onShortcut_(s.id);
        // A matched combination counts as handled even when no handler was given.
        return true;
    }
    return false;
}

}  // namespace zt_core

#include "moc_app_shortcuts_scope.cpp"
