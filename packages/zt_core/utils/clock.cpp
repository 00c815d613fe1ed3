/*
 * Supplies a clock that reads std::chrono::steady_clock in whole milliseconds; only differences
 * between its readings carry meaning.
 */
#include "zt_core/utils/clock.h"

#include <chrono>

namespace zt_core {

MillisClock steadyClock() {
    return [] {
        return static_cast<qint64>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count());
    };
}

}  // namespace zt_core
