/*
 * Measures a recorded call's duration, negative if the clock was set back meanwhile.
 */
#include "zt_core/network/network_call.h"

namespace zt_core {

std::optional<qint64> NetworkCall::durationMs() const {
    if (!responseTime) return std::nullopt;
    return requestTime.msecsTo(*responseTime);
}

}  // namespace zt_core
