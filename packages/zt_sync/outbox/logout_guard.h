#pragma once

#include <memory>
#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

namespace zt_database {
class SyncOutboxDao;
}

namespace zt_sync {

// Tells the master logout and the app and environment switch (both wipe the
// local data) how many outbox tasks have not reached the back office yet
// (all types, due or not).
class LogoutGuard {
public:
    explicit LogoutGuard(std::shared_ptr<zt_database::SyncOutboxDao> dao) : dao_(std::move(dao)) {}
    QCoro::Task<int> getPendingCount();
    // The locator's count; none when it cannot be counted (logged).
    static QCoro::Task<std::optional<int>> countOfLocator();

    // The warning before a wipe for `pending` unsent tasks; none for none.
    // Work that cannot be counted (no count) gets a warning of its own.
    static std::optional<QString> warningFor(std::optional<int> pending);

private:
    std::shared_ptr<zt_database::SyncOutboxDao> dao_;
};

}  // namespace zt_sync
