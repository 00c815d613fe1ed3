#pragma once

#include <QDateTime>
#include <QtGlobal>

namespace zt_database {

// The one conversion between a date-time and what a date-time column holds:
// whole seconds since 1970-01-01 00:00:00 UTC. The fraction of a second is
// dropped (floor), so a stored time is never later than the moment given.
// Never negates the milliseconds, so it holds for every moment QDateTime holds.
inline qint64 toUnixSeconds(const QDateTime& moment) {
    const qint64 ms = moment.toMSecsSinceEpoch();
    return ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
}
// A stored time read back as a local date-time.
inline QDateTime fromUnixSeconds(qint64 seconds) { return QDateTime::fromSecsSinceEpoch(seconds); }
// The times a column gives back: years 1 to 9999 UTC, the range every date
// form of the system writes. A stored number outside it is corrupt.
inline constexpr qint64 kEarliestStoredSeconds = -62135596800;  // 0001-01-01 00:00:00 UTC
inline constexpr qint64 kLatestStoredSeconds = 253402300799;    // 9999-12-31 23:59:59 UTC
inline bool isStoredTime(qint64 seconds) {
    return seconds >= kEarliestStoredSeconds && seconds <= kLatestStoredSeconds;
}

}  // namespace zt_database
