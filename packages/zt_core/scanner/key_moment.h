#pragma once

#include <optional>

#include <QtGlobal>

class QInputEvent;

namespace zt_core {

// When a key was typed. The window system stamps each key with the time it
// was typed; the gap between two keys of a scanner's burst is read there, so
// a busy frame that holds the keys back in the queue does not widen it. Keys
// made in the program (a keypad, a replay) carry no stamp and are measured
// on the time they were handled instead.
struct KeyMoment {
    std::optional<qint64> typedAt;
    qint64 handledAt = 0;
};

KeyMoment keyMoment(const QInputEvent& event, qint64 handledAt);

// Milliseconds from one key to the next: on their stamps when both carry
// one, else on the times they were handled. A stamp that goes back (the
// window system's clock wrapped) reads as a long pause.
qint64 keyGapMs(const KeyMoment& earlier, const KeyMoment& later);

}  // namespace zt_core
