// The books' credit notes and gift vouchers: a note or a voucher pays for
// one sale, booked or kept, whatever the walk's faults did to its post; a
// note never pays more than the balance the back office gave it, and a
// voucher only as the back office's check held it.

#include <algorithm>
#include <cmath>
#include <set>

#include "soak_books.h"

namespace rodi_soak {

namespace {

std::int64_t spentMinor(double amount) { return static_cast<std::int64_t>(std::llround(amount * 100.0)); }

// The sale's tenders as a kept task carries them: on the order itself, or
// on the one object the task wraps it in.
const zt_core::Json* paymentsOf(const zt_core::Json& order) {
    if (!order.is_object()) return nullptr;
    if (const auto found = order.find("paymentList"); found != order.end() && found->is_array()) return &*found;
    for (const auto& [key, inner] : order.items()) {
        if (!inner.is_object()) continue;
        if (const auto found = inner.find("paymentList"); found != inner.end() && found->is_array()) return &*found;
    }
    return nullptr;
}

struct Spent {
    int step = 0;
    std::string sale;
    std::int64_t amount = 0;
};

std::string spentText(const std::vector<Spent>& spent) {
    std::string text;
    for (const Spent& s : spent) text += (text.empty() ? "" : "; ") + s.sale + " " + std::to_string(s.amount);
    return text;
}

}  // namespace

std::vector<std::string> Books::redemptionViolations() const {
    std::vector<std::string> found;
    // Each sale the till took once, read from its booking, else its kept task.
    std::map<std::string, std::vector<Spent>> notes, vouchers;
    std::set<std::string> read;
    for (const Taken& t : taken) {
        if (t.kind != Taken::Kind::sale || t.withdrawn || t.key.empty() || !read.insert(t.key).second) continue;
        const zt_core::Json* payments = nullptr;
        if (const auto booked = bookedOrders.find(t.key); booked != bookedOrders.end()) {
            payments = paymentsOf(booked->second);
        } else if (const auto kept = pendingTasks(tasks, t.key, false); !kept.empty()) {
            payments = paymentsOf(kept.front()->payload);
        }
        if (!payments) continue;
        for (const auto& p : *payments) {
            const std::string type = p.value("paymentType", std::string());
            const Spent spent{t.step, t.key, spentMinor(p.value("amount", 0.0))};
            if (type == "PAYMENT_CREDIT_NOTE") {
                const auto id = p.find("creditNoteID");
                notes[id != p.end() && id->is_number_integer() ? std::to_string(id->get<std::int64_t>()) : "none"].push_back(spent);
            } else if (type == "PAYMENT_VOUCHER") {
                vouchers[p.value("transactionID", std::string())].push_back(spent);
            }
        }
    }
    for (const auto& [id, spent] : notes) {
        if (spent.size() > 1) {
            found.push_back(violationText(seed, spent.back().step, "a credit note paid for two sales", "credit note " + id,
                                          spentText(spent)));
        }
        if (!redemptionsRead) continue;
        const auto balance = id == "none" ? noteBalances.end() : noteBalances.find(std::stoll(id));
        if (balance == noteBalances.end()) {
            found.push_back(violationText(seed, spent.front().step, "a sale was paid by a credit note the back office does not hold",
                                          "credit note " + id, spentText(spent)));
            continue;
        }
        std::int64_t sum = 0;
        for (const Spent& s : spent) sum += s.amount;
        if (sum > balance->second) {
            found.push_back(violationText(seed, spent.front().step, "a credit note paid more than its balance",
                                          "credit note " + id + " balance " + std::to_string(balance->second),
                                          spentText(spent)));
        }
    }
    for (const auto& [code, spent] : vouchers) {
        if (spent.size() > 1) {
            found.push_back(violationText(seed, spent.back().step, "a voucher paid for two sales", "voucher " + code,
                                          spentText(spent)));
        }
        if (redemptionsRead && std::find(heldVouchers.begin(), heldVouchers.end(), code) == heldVouchers.end()) {
            found.push_back(violationText(seed, spent.front().step, "a sale was paid by a voucher the back office does not hold",
                                          "voucher " + (code.empty() ? std::string("with no code") : code), spentText(spent)));
        }
    }
    return found;
}

}  // namespace rodi_soak
