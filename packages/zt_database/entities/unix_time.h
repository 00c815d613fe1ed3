#pragma once

#include <QDateTime>
#include <QtGlobal>

namespace zt_database {

// The one conversion between a date-time and what a date-time column holds:
// whole seconds since 1970-01-01 00:00:00 UTC. The fraction of a second is
// dropped (floor), so a stored time is never later than the moment given.
inline qint64 toUnixSeconds(const QDateTime& moment) {
    const qint64 ms = moment.toMSecsSinceEpoch();
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}
// A stored time read back as a local date-time.
inline QDateTime fromUnixSeconds(qint64 seconds) { return QDateTime::fromSecsSinceEpoch(seconds); }

}  // namespace zt_database
