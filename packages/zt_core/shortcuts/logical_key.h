#pragma once

#include <QString>
#include <QtGlobal>

class QKeyEvent;

namespace zt_core {

// Keys are named by 64-bit logical key ids, the form the stored re-bindings
// keep: a character key is the code point of its lower-case character; other
// keys are 0x100000000 + a code; number-pad and modifier keys 0x200000000 + a code.
namespace LogicalKey {
constexpr quint64 enter = 0x10000000DULL;
constexpr quint64 escape = 0x10000001BULL;
constexpr quint64 tab = 0x100000009ULL;
constexpr quint64 backspace = 0x100000008ULL;
constexpr quint64 del = 0x10000007FULL;
constexpr quint64 numpadEnter = 0x20000020DULL;
constexpr quint64 controlLeft = 0x200000100ULL;
constexpr quint64 controlRight = 0x200000101ULL;
constexpr quint64 shiftLeft = 0x200000102ULL;
constexpr quint64 shiftRight = 0x200000103ULL;
constexpr quint64 altLeft = 0x200000104ULL;
constexpr quint64 altRight = 0x200000105ULL;
constexpr quint64 metaLeft = 0x200000106ULL;
constexpr quint64 metaRight = 0x200000107ULL;
constexpr quint64 space = 0x20;
// An event whose key this system has no id for.
constexpr quint64 unknown = 0;

// The logical key of a key event. Shifted digits and letters name the key
// itself (Ctrl + Shift + 1 is key 0x31 whatever the layout types with Shift).
quint64 fromEvent(const QKeyEvent& event);
// The Qt key code of an id, for building key events (tests, the settings page).
int toQtKey(quint64 keyId);
// Whether an id names a key this system knows (stored ids must).
bool isKnown(quint64 keyId);
// The label shown in key combinations: "Esc", "Enter", "Space", "Tab", "Del",
// "Backspace", else the key's own label in upper case, "?" when it has none.
QString label(quint64 keyId);
}  // namespace LogicalKey

}  // namespace zt_core
