// The books' vouchers left held: a code the walk typed that the back
// office's check still holds is spent by a booked sale or by a sale the
// outbox still keeps; one held for a sale withdrawn, or for one whose till
// was killed and never posted it, is a voucher the customer cannot use again.

#include <set>

#include "soak_books.h"

namespace rodi_soak {

namespace {

// Every voucher code a sale's payments name, wherever its order sits.
void collectCodes(const zt_core::Json& order, std::set<std::string>& codes, int depth = 0) {
    if (!order.is_object() || depth > 2) return;
    if (const auto list = order.find("paymentList"); list != order.end() && list->is_array()) {
        for (const auto& p : *list) {
            if (p.is_object() && p.value("paymentType", std::string()) == "PAYMENT_VOUCHER") {
                codes.insert(p.value("transactionID", std::string()));
            }
        }
    }
    for (const auto& [key, inner] : order.items()) {
        if (inner.is_object()) collectCodes(inner, codes, depth + 1);
    }
}

}  // namespace

std::vector<std::string> Books::heldVoucherViolations() const {
    std::vector<std::string> found;
    if (!redemptionsRead) return found;
    std::set<std::string> booked, kept;
    for (const auto& [id, order] : bookedOrders) collectCodes(order, booked);
    for (const KeptTask& task : tasks) {
        if (!task.synced) collectCodes(task.payload, kept);
    }
    const std::set<std::string> held(heldVouchers.begin(), heldVouchers.end());
    std::set<std::string> said;
    for (const VoucherTried& tried : vouchersTried) {
        if (!held.count(tried.code) || booked.count(tried.code) || kept.count(tried.code) || !said.insert(tried.code).second) {
            continue;
        }
        found.push_back(violationText(seed, tried.step, "a voucher is held with no sale booked or kept for it",
                                      "voucher " + tried.code + " typed", "held by the back office's check, no booking, no task"));
    }
    return found;
}

}  // namespace rodi_soak
