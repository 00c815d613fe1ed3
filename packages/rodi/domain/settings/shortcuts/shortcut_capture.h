#pragma once

// The recording of a new key combination for a shortcut, as a pure function
// of the key pressed, the keys held and the conflict check: Ctrl plus one
// key, optionally with Shift and/or Alt. The dialog feeds it every key event
// it receives (never a global hook).

#include <functional>
#include <optional>

#include <QString>

namespace rodi {

// One key event as the dialog receives it.
struct ShortcutKeyPress {
    int key = 0;  // a Qt::Key
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool keyDown = true;      // false for a release
    bool autoRepeat = false;  // a held key repeating
};

struct ShortcutCaptureState {
    std::optional<int> key;  // none until a combination is captured
    bool shift = false;
    bool alt = false;
    std::optional<QString> error;

    // Save takes a captured combination without an error.
    bool canSave() const { return key.has_value() && !error.has_value(); }
};

// Said when the combination asked for (a recorded one, or a shortcut's
// default on its reset) belongs to another shortcut.
inline constexpr const char* kShortcutTakenMessage = "This combination is already used by another shortcut.";

// Shift, Control, Alt, AltGr and Meta (the Windows key) on their own.
bool isPureModifierKey(int key);
// "Esc", "Enter" (either Enter key) or "Tab" (also Shift + Tab): keys the
// dialog keeps for itself; none for any other key.
std::optional<QString> reservedShortcutKeyName(int key);

// Applies a key event to the capture; answers whether it is handled (every
// key-down is, so Escape and Enter do not close the dialog nor Tab move the
// focus). `isTaken(key, shift, alt)` says whether another shortcut holds the
// combination.
bool handleShortcutKey(ShortcutCaptureState& state, const ShortcutKeyPress& press,
                       const std::function<bool(int, bool, bool)>& isTaken);

}  // namespace rodi
