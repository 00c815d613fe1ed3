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

    // The card or UPI payments still open on the till (a start the terminal
    // has not settled, a refund it has not ended): their recovery rows are
    // all that ties that money to its sale, and a sale whose refund is open
    // is no unsent task. None when they cannot be counted (logged).
    static QCoro::Task<std::optional<int>> openPaymentsOfLocator();
    // The warning for unsent tasks and open payments; none when neither is
    // there. Open payments that cannot be counted are warned of too.
    static std::optional<QString> warningFor(std::optional<int> pending, std::optional<int> openPayments);
    // The open payments' sentence of a wipe's warning, `wiping` saying what
    // wipes ("Logging out"); none for none.
    static std::optional<QString> openPaymentsLine(std::optional<int> openPayments, const QString& wiping);

private:
    std::shared_ptr<zt_database::SyncOutboxDao> dao_;
};

}  // namespace zt_sync
