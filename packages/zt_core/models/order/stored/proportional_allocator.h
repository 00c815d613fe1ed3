#pragma once

#include <QtGlobal>

namespace zt_core {

// Shares of a whole amount of minor units over the units of a quantity. The
// share of units a..b is the rounded share of the first b units less that of
// the first a, so the shares of successive partial returns always add up to
// the whole amount, never a minor unit more or less.
struct ProportionalAllocator {
    // The share of the first `upTo` of `total` units: 0 for no units or no
    // base, everything from the whole quantity on, otherwise amount × upTo /
    // total rounded half away from zero.
    static qint64 cumulative(double total, double upTo, qint64 amount);
    // The share of the `count` units that follow the first `from`.
    static qint64 step(double total, double from, double count, qint64 amount);
};

// An amount of the major unit in minor units (hundredths), halves away from zero.
qint64 toMinor(double amount);

}  // namespace zt_core
