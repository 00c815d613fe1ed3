/*
 * Counts the work a logout would leave behind and words the warning shown before it. Queued outbox
 * tasks and open terminal payments are read through the service locator; each count is an optional
 * in which nullopt means the counting failed, which still warns, while zero stays silent. The
 * warningFor() overloads turn the counts into text, or into nullopt when there is nothing to say.
 */
#include "zt_sync/outbox/logout_guard.h"

#include <algorithm>

#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_database/daos/pending_payment_dao.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_logging/engine/log_engine.h"

namespace zt_sync {

QCoro::Task<int> LogoutGuard::getPendingCount() {
    // The copy sits in the coroutine frame, so nothing after the suspension goes through this
    // object.
    const auto dao = dao_;
    auto counting = dao->getPendingCount();
    co_return co_await std::move(counting);
}

// The lookup stands inside the try as well, so a guard that cannot be resolved and a query that
// fails end alike: logged, then nullopt.
QCoro::Task<std::optional<int>> LogoutGuard::countOfLocator() {
    try {
        const auto guard = zt_core::CoreDependencyInjection::inject<LogoutGuard>();
        auto counting = guard->getPendingCount();
        const int count = co_await std::move(counting);
        co_return count;
    } catch (const std::exception& e) {
        zt_logging::LogEngine::instance().warning(QStringLiteral("The outbox could not be counted"),
                                                  QStringLiteral("MasterLogout"), zt_logging::LogContext::object(),
                                                  QString::fromUtf8(e.what()));
    }
    co_return std::nullopt;
}

std::optional<QString> LogoutGuard::warningFor(std::optional<int> pending) {
    if (!pending) {
        return QStringLiteral("Offline work could not be counted and may not have been synced yet. Do you still want "
                              "to log out?");
    }
    if (*pending <= 0) return std::nullopt;
    // The queued work's sentence is the one every till of the chain shows,
    // word for word, whatever the count (one task too).
    return QStringLiteral("You have %1 pending offline orders that haven't been synced yet. Logging out will prevent "
                          "them from syncing until you log back in. Do you still want to log out?")
        .arg(*pending);
}

// Zero covers both an unregistered DAO and a table with no matching row; a std::exception while
// reading gives nullopt.
QCoro::Task<std::optional<int>> LogoutGuard::openPaymentsOfLocator() {
    // A build without the payment recovery keeps no such rows.
    if (!zt_core::CoreDependencyInjection::isRegistered<zt_database::PendingPaymentDao>()) co_return 0;
    try {
        const auto rows = zt_core::CoreDependencyInjection::inject<zt_database::PendingPaymentDao>();
        auto reading = rows->getAllPendingPayments();
        const auto open = co_await std::move(reading);
        // A row with a request is a loyalty revert queued, not a terminal's money.
        co_return static_cast<int>(std::count_if(open.begin(), open.end(),
                                                 [](const auto& row) { return !row.requestPayload.has_value(); }));
    } catch (const std::exception& e) {
        zt_logging::LogEngine::instance().warning(QStringLiteral("The open payments could not be counted"),
                                                  QStringLiteral("MasterLogout"), zt_logging::LogContext::object(),
                                                  QString::fromUtf8(e.what()));
    }
    co_return std::nullopt;
}

// wiping is the subject of the sentence that names the consequence, so it has to be a capitalised
// phrase that fits before "deletes", such as "Logging out". It goes unused when the count is
// unknown.
std::optional<QString> LogoutGuard::openPaymentsLine(std::optional<int> openPayments, const QString& wiping) {
    if (openPayments && *openPayments <= 0) return std::nullopt;
    if (!openPayments) {
        return QStringLiteral("Open card or UPI payments on this till could not be counted and may not be settled yet.");
    }
    if (*openPayments == 1) {
        return QStringLiteral("1 card or UPI payment on this till is not settled yet (a payment or a refund the "
                              "terminal has not ended). %1 deletes its record, so that money can no longer be matched "
                              "to its sale.")
            .arg(wiping);
    }
    // Each arg() fills the lowest-numbered marker left, so the count must go in before the phrase.
    return QStringLiteral("%1 card or UPI payments on this till are not settled yet (a payment or a refund the terminal "
                          "has not ended). %2 deletes their records, so that money can no longer be matched to its sale.")
        .arg(*openPayments)
        .arg(wiping);
}

// Puts payments ahead of queued tasks and asks the question once. With 0 tasks and 2 payments the
// question is appended here; with 3 tasks and 2 payments it already ends the tasks' sentence; with
// 3 tasks and 0 payments that sentence is returned unchanged.
std::optional<QString> LogoutGuard::warningFor(std::optional<int> pending, std::optional<int> openPayments) {
    std::optional<QString> tasks = warningFor(pending);
    const std::optional<QString> payments = openPaymentsLine(openPayments, QStringLiteral("Logging out"));
    if (!payments) return tasks;
    if (!tasks) return *payments + QStringLiteral(" Do you still want to log out?");
    return *payments + QLatin1Char(' ') + *tasks;
}

}  // namespace zt_sync
