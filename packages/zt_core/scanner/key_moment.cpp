/*
 * Builds a KeyMoment from a Qt input event and measures the gap between two of them.
 */
#include "zt_core/scanner/key_moment.h"

#include <limits>

#include <QInputEvent>

namespace zt_core {

KeyMoment keyMoment(const QInputEvent& event, qint64 handledAt) {
    KeyMoment moment;
    moment.handledAt = handledAt;
    // A zero timestamp means no stamp, so typedAt stays empty.
    if (event.timestamp() != 0) moment.typedAt = static_cast<qint64>(event.timestamp());
    return moment;
}

qint64 keyGapMs(const KeyMoment& earlier, const KeyMoment& later) {
    const qint64 gap = earlier.typedAt && later.typedAt ? *later.typedAt - *earlier.typedAt
                                                        : later.handledAt - earlier.handledAt;
    // Stamps 5000 then 40 give -4960, returned as the largest qint64, above every limit.
    return gap < 0 ? std::numeric_limits<qint64>::max() : gap;
}

}  // namespace zt_core
