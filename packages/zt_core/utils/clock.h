#pragma once

#include <functional>

#include <QtGlobal>

namespace zt_core {

// A source of monotonic milliseconds. Anything that measures gaps takes one,
// so tests step time instead of sleeping.
using MillisClock = std::function<qint64()>;

// Milliseconds since an arbitrary start, never going back.
MillisClock steadyClock();

}  // namespace zt_core
