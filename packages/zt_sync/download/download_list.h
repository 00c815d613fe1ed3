#pragma once

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "zt_core/network/sync_interface.h"
#include "zt_sync/download/sync_session.h"

namespace zt_sync {

// The session id a step's request names; a missing one fails the step before
// anything is sent.
template <typename T>
T requiredValue(const std::optional<T>& value, const char* what) {
    if (!value) throw MissingSessionValueError(QString::fromLatin1(what));
    return *value;
}

// The download template over one reply and one stored list: fetch, pick the
// part to keep, and await its write (so a failed write fails the step). One
// instantiation per reply and list type, whatever the step.
template <typename Reply, typename Rows>
QCoro::Task<void> downloadList(std::function<QCoro::Task<Reply>()> fetch, std::function<Rows(const Reply&)> pick,
                               std::function<QCoro::Task<qint64>(Rows)> store) {
    std::function<QCoro::Task<void>(Rows)> save = [store](Rows rows) -> QCoro::Task<void> {
        auto write = store(std::move(rows));
        co_await std::move(write);
    };
    auto sync = zt_core::syncInterface<Reply, Rows>(std::move(fetch), std::move(pick), std::move(save));
    co_await std::move(sync);
}

}  // namespace zt_sync
