/*
 * Keeps the table of actions that need a staff permission and the decisions taken about them. A
 * lookup by action name yields a row, whose inverted and enforceWhenMissing flags have the same
 * meaning as the parameters of permissionGateStep and hasEligibleEmployee. Those two read neither
 * the table nor a session, so their results depend on their arguments alone. The use case at the
 * end fetches employees by role name through the repository and takes no part in the other
 * decisions.
 */
#include "rodi/domain/usecases/permissions/permission_rules.h"

#include <set>

#include "rodi/domain/usecases/use_case_support.h"
#include "zt_data_source/repository/user_repository.h"

namespace rodi {

// The action name identifies a row, the key does not: "Void order" and "Refund order" share
// ENABLE_REFUND_ORDER, and three refund rows share DISABLE_REFUND_EXCEPT_CREDIT. The inverted flag
// is set by hand and not derived from the key's prefix, as SHOW_PREVIOUS_DAY_SALES_SUMMARY_ONLY
// shows.
const std::vector<GuardedAction>& guardedActions() {
    // Built on the first call and kept until the program ends, so references and row pointers
    // handed out stay valid. A row that leaves out the last text gets a null noEmployeeMessage, so
    // a reader has to test it.
    static const std::vector<GuardedAction> rows{
        {"Stock In", "ENABLE_STOCK_IN", false, true,
         "Please authenticate with an authorised employee to use Stock In."},
        {"Stock Transfer", "ENABLE_STOCK_TRANSFER", false, true,
         "Please authenticate with an authorised employee to use Stock Transfer."},
        {"Stock Out", "ENABLE_STOCK_OUT", false, true,
         "Please authenticate with an authorised employee to use Stock Out."},
        {"Stock Validation", "ENABLE_STOCK_VALIDATION", false, true,
         "Please authenticate with an authorised employee to use Stock Validation."},
        {"Void order", "ENABLE_REFUND_ORDER", false, true,
         "Please authenticate with an authorised employee to void this order."},
        {"Refund order", "ENABLE_REFUND_ORDER", false, true,
         "Please authenticate with an authorised employee to refund this order."},
        {"Empty table", "ENABLE_EMPTY_TABLE", false, true,
         "Please authenticate with an authorised employee to empty a table."},
        {"Change price", "ALLOW_VARIABLE_PRICING", false, true,
         "Please authenticate with an authorised employee to change the price of this item."},
        {"No Charge", "ENABLE_NO_CHARGE", false, true,
         "Please authenticate with an authorised employee to settle with No Charge."},
        {"Sales Summary", "VIEW_SALES_SUMMARY", false, true,
         "Please authenticate with an authorised employee to view the Sales Summary report."},
        {"Product Wise Sales", "HIDE_PRODUCT_SALES_SUMMARY", true, false,
         "Please authenticate with an authorised employee to view the Product Sales report."},
        {"Stock Level", "VIEW_STOCK_LEVEL", false, true,
         "Please authenticate with an authorised employee to view the Stock Level report."},
        {"Stock Movement", "VIEW_STOCK_MOVEMENT", false, true,
         "Please authenticate with an authorised employee to view the Stock Movement report."},
        {"Hold order", "DISABLE_HOLD_ORDER", true, false,
         "Please authenticate with an authorised employee to hold this order."},
        {"Delete held order", "DISABLE_DELETE_HOLD_ORDER", true, false,
         "Please authenticate with an authorised employee to delete this held order."},
        {"Void KOT items", "DISABLE_KOT_DELETE", true, false,
         "Please authenticate with an authorised employee to void KOT-printed items."},
        {"Expense Management", "DISABLE_EXPENSE_MANAGEMENT", true, false,
         "Please authenticate with an authorised employee to open Expense Management."},
        {"Refund mode", "DISABLE_REFUND_EXCEPT_CREDIT", true, false,
         "This store is restricted to Credit Note refunds. Please authenticate with an authorised employee to "
         "continue with a different refund mode."},
        {"Refund in cash", "DISABLE_REFUND_EXCEPT_CREDIT", true, false,
         "This store is restricted to Credit Note refunds. Please authenticate with an authorised employee to "
         "continue with a cash settlement."},
        {"Refund to Nector Wallet", "DISABLE_REFUND_EXCEPT_CREDIT", true, false,
         "This store is restricted to Credit Note refunds. Please authenticate with an authorised employee to "
         "continue with a Nector Wallet settlement."},
        {"Earlier sales summary", "SHOW_PREVIOUS_DAY_SALES_SUMMARY_ONLY", true, false,
         "This account is restricted to the previous day's sales summary. Please authenticate with an authorised "
         "employee to continue."},
        {"Master Logout", "DISABLE_MASTER_LOGOUT", true, false,
         "Master Logout is restricted for this account. Please authenticate with an authorised employee to continue.",
         "No employee is authorised to perform Master Logout."},
    };
    return rows;
}

const GuardedAction* guardedAction(const QString& action) {
    for (const GuardedAction& row : guardedActions()) {
        // The match is exact, including case and spaces: "void order" does not find "Void order".
        // The pointer leads into the static table, so the caller must not delete it.
        if (action == QLatin1String(row.action)) return &row;
    }
    return nullptr;
}

PermissionGateStep permissionGateStep(bool signedIn, bool held, bool inverted, bool enforceWhenMissing) {
    // Comes before the sign-in test so that an unenforced direct key passes even with nobody
    // signed in.
    if (!inverted && !enforceWhenMissing) return PermissionGateStep::pass;
    // Without this step an inverted key would pass with nobody signed in, since held = false gives
    // allowed = !false = true.
    if (!signedIn) return PermissionGateStep::askAnother;
    // Holding DISABLE_MASTER_LOGOUT gives allowed = false and asks another employee; holding
    // ENABLE_STOCK_IN gives true and passes.
    const bool allowed = inverted ? !held : held;
    return allowed ? PermissionGateStep::pass : PermissionGateStep::askAnother;
}

bool hasEligibleEmployee(const std::vector<zt_core::UserInfo>& all, const std::vector<zt_core::UserInfo>& holders,
                         bool inverted) {
    // For a direct key the full employee list is not consulted, so it may be empty here.
    if (!inverted) return !holders.empty();
    std::set<qint64> held;
    for (const auto& h : holders) held.insert(h.userId);
    for (const auto& e : all) {
        // One employee outside the set settles it. With employees 1, 2, 3 and holders 1, 3,
        // employee 2 gives true; with holders 1, 2, 3, or with no employees, the loop ends and the
        // answer is false.
        if (!held.count(e.userId)) return true;
    }
    return false;
}

QCoro::Task<zt_core::Resource<std::vector<zt_core::UserInfo>>> GetEmployeesByRoleUseCase::call() {
    return resourceOf<std::vector<zt_core::UserInfo>>(users_, [](zt_data_source::UserRepository& r) {
        // The filtering is left to the repository; nothing is sorted or dropped here.
        return r.getEmployeesByRoleNames({QStringLiteral("Admin"), QStringLiteral("Manager")});
    });
}

}  // namespace rodi
