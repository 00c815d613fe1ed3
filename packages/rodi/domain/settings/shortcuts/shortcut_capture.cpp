/*
 * Judges one key event at a time and writes the outcome into the caller's capture state. The two
 * key classifiers run first, so modifiers and reserved keys never reach the Ctrl check or the
 * conflict check.
 */
#include "rodi/domain/settings/shortcuts/shortcut_capture.h"

#include <Qt>

namespace rodi {

bool isPureModifierKey(int key) {
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R: return true;
        default: return false;
    }
}

std::optional<QString> reservedShortcutKeyName(int key) {
    switch (key) {
        case Qt::Key_Escape: return QStringLiteral("Esc");
        case Qt::Key_Return:
        case Qt::Key_Enter: return QStringLiteral("Enter");
        // Shift + Tab arrives as Backtab: still the Tab key.
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return QStringLiteral("Tab");
        default: return std::nullopt;
    }
}

// Ctrl + Enter is refused as reserved, since that test comes before the one for Ctrl. A refused
// key sets only the error and leaves an earlier captured key in place; the error alone then blocks
// canSave.
bool handleShortcutKey(ShortcutCaptureState& state, const ShortcutKeyPress& press,
                       const std::function<bool(int, bool, bool)>& isTaken) {
    if (!press.keyDown || press.autoRepeat) return false;
    if (isPureModifierKey(press.key)) return true;
    if (const auto reserved = reservedShortcutKeyName(press.key)) {
        state.error = *reserved + QStringLiteral(" is reserved — pick a different key.");
        return true;
    }
    // Meta (the Windows key) never stands in for Ctrl.
    if (!press.ctrl) {
        state.error = QStringLiteral("Hold Ctrl along with the key.");
        return true;
    }
    state.key = press.key;
    state.shift = press.shift;
    state.alt = press.alt;
    // A taken combination is still recorded, so the state holds what was pressed along with the
    // error. An empty isTaken counts as no conflict.
    if (isTaken && isTaken(press.key, press.shift, press.alt)) {
        state.error = QString::fromLatin1(kShortcutTakenMessage);
    } else {
        state.error.reset();
    }
    return true;
}

}  // namespace rodi
