#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

namespace zt_database {
class SyncOutboxDao;
}

namespace zt_sync {

// Tells the master logout how many outbox tasks have not reached the back
// office yet (all types, due or not).
class LogoutGuard {
public:
    explicit LogoutGuard(std::shared_ptr<zt_database::SyncOutboxDao> dao) : dao_(std::move(dao)) {}
    QCoro::Task<int> getPendingCount();

private:
    std::shared_ptr<zt_database::SyncOutboxDao> dao_;
};

}  // namespace zt_sync
