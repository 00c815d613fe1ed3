#pragma once

// Sales orders in every state the order detail has to show, kept as the back
// office keeps what the terminal posts (lines, payments, plans), with the
// fulfilments, invoices and returns that followed: one order per case
// (--demo-sales-orders N, which adds plain orders of the month up to N). A return awaiting approval is approved by
// `approveReturn`, as the back office's approver would.

#include <QString>
#include <QStringList>

namespace backoffice_sim {

struct SimState;

// The ids of the seeded orders, one per case, in this order.
namespace demo_sales_orders {
inline constexpr const char* kPlain = "SO-DEMO-PLAIN";          // partly fulfilled, paid in part, 1500 on credit
inline constexpr const char* kReturned = "SO-DEMO-RETURNED";    // fully returned
inline constexpr const char* kPlans = "SO-DEMO-PLANS";          // three delivery plans, one on no line
inline constexpr const char* kPending = "SO-DEMO-PENDING";      // a return awaiting approval
inline constexpr const char* kApproved = "SO-DEMO-APPROVED";    // an approved return to process
inline constexpr const char* kInvoiced = "SO-DEMO-INVOICED";    // invoiced, one fulfilment
inline constexpr const char* kSources = "SO-DEMO-SOURCES";      // units unfulfilled and two fulfilments
inline constexpr const char* kZero = "SO-DEMO-ZERO";            // every line ordered 0
inline constexpr const char* kBundles = "SO-DEMO-BUNDLES";      // a named and an unnamed bundle, fulfilled
}  // namespace demo_sales_orders

// The cases above, then plain orders ("SO-MONTH-00001", ...) of the store,
// of this month so far by the simulator's clock, until `upTo` orders are
// kept in all (none when the cases reach it already). Returns the cases' ids.
QStringList seedDemoSalesOrders(SimState& state, int upTo = 0);

// Approves the return kept under this refund order id while it awaits
// approval; false when there is none such.
bool approveReturn(SimState& state, const QString& refundOrderId, const QString& approver = QStringLiteral("Manager"));

}  // namespace backoffice_sim
