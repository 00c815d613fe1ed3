/*
 * Runs a table of queued-task and open-payment counts through LogoutGuard::warningFor and compares
 * each result with the exact text expected, or with no warning at all. Both counts are passed in
 * as arguments, so the test sets up no database or engine.
 */
#include <optional>

#include <gtest/gtest.h>

#include "zt_sync/outbox/logout_guard.h"

namespace {

// The queued work's sentence stays word for word whatever the count, one
// task too; the open card payments' own line reads in the singular for one.
TEST(LogoutWarning, TheQueuedWorkKeepsItsSentenceAndOneOpenPaymentReadsInTheSingular) {
    const struct {
        const char* what;
        std::optional<int> pending;
        // When both counts are above zero, the payments' text leads and the queued work's follows
        // after one space: pending 1 with 3 open gives "3 card or UPI payments ..." and then "You
        // have 1 pending ...".
        std::optional<int> openPayments;
        // Empty means no warning; an optional holding an empty string would not compare equal to
        // it.
        std::optional<QString> warning;
    } cases[] = {
        {"nothing queued", 0, 0, std::nullopt},
        {"a negative count is nothing", -1, 0, std::nullopt},
        {"one task", 1, 0,
         QStringLiteral("You have 1 pending offline orders that haven't been synced yet. Logging out will prevent "
                        "them from syncing until you log back in. Do you still want to log out?")},
        {"two tasks", 2, 0,
         QStringLiteral("You have 2 pending offline orders that haven't been synced yet. Logging out will prevent them "
                        "from syncing until you log back in. Do you still want to log out?")},
        {"one open card payment only", 0, 1,
         QStringLiteral("1 card or UPI payment on this till is not settled yet (a payment or a refund the terminal has "
                        "not ended). Logging out deletes its record, so that money can no longer be matched to its "
                        "sale. Do you still want to log out?")},
        {"three open card payments and one task", 1, 3,
         QStringLiteral("3 card or UPI payments on this till are not settled yet (a payment or a refund the terminal "
                        "has not ended). Logging out deletes their records, so that money can no longer be matched to "
                        "its sale. You have 1 pending offline orders that haven't been synced yet. Logging out will "
                        "prevent them from syncing until you log back in. Do you still want to log out?")},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the label tells
    // which row failed.
    for (const auto& c : cases) {
        EXPECT_EQ(zt_sync::LogoutGuard::warningFor(c.pending, c.openPayments), c.warning) << c.what;
    }
}

}  // namespace
