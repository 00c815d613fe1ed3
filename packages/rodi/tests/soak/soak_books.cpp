/*
 * Reconciles what the till took with what the back office booked and what the outbox still keeps,
 * and words each disagreement as text naming both records. The main check walks the payments once,
 * collecting order ids, tender totals and held orders billed, then compares those collections with
 * the booked orders in later passes. Because the later passes depend on that walk, their order
 * matters. Amounts are compared as whole minor units, and pending tasks are passed around as
 * pointers into the caller's vector.
 */
#include "soak_books.h"

#include <cmath>
#include <set>

namespace rodi_soak {

namespace {

// Rounds instead of truncating, because a decimal amount is often not exact in binary: 0.29 *
// 100.0 comes out just under 29, and a plain cast would give 28.
std::int64_t cents(double amount) { return static_cast<std::int64_t>(std::llround(amount * 100.0)); }

std::string taskText(const KeptTask& task) {
    return "task " + task.taskType + " " + task.key + (task.synced ? " sent" : " kept") +
           (task.lastError.empty() ? "" : " (" + task.lastError + ")");
}

std::string takenText(const Taken& t) {
    std::string text = std::string(t.kind == Taken::Kind::sale ? "sale " : "refund of ") + t.key + " total " +
                       std::to_string(t.total());
    for (const auto& [tender, amount] : t.tenders) text += " " + tender + "=" + std::to_string(amount);
    if (!t.heldId.empty()) text += " from held " + t.heldId;
    if (t.withdrawn) text += " withdrawn";
    return text;
}

// The first pending task that carries this document, or null.
const KeptTask* pendingTask(const std::vector<KeptTask>& tasks, const std::string& key, bool refund) {
    const auto found = pendingTasks(tasks, key, refund);
    return found.empty() ? nullptr : found.front();
}

std::string tasksText(const std::vector<const KeptTask*>& tasks) {
    std::string text;
    for (const KeptTask* task : tasks) text += (text.empty() ? "" : "; ") + taskText(*task);
    return text;
}

}  // namespace

// The pointers returned point into `tasks`, so they hold only while that vector is alive and not
// resized. They keep its order, which makes the front one the earliest listed.
std::vector<const KeptTask*> pendingTasks(const std::vector<KeptTask>& tasks, const std::string& key, bool refund) {
    std::vector<const KeptTask*> found;
    for (const KeptTask& task : tasks) {
        if (task.synced) continue;
        if (!refund && task.key == key) found.push_back(&task);
        // A refund is matched by the order id inside its payload, not by the task's key. The
        // fields may sit under "request" or at the top level, so both shapes are read.
        if (refund && task.taskType == "refund_order") {
            const auto& request = task.payload.contains("request") ? task.payload["request"] : task.payload;
            if (request.is_object() && request.value("orderID", std::string()) == key) found.push_back(&task);
        }
    }
    return found;
}

std::string violationText(std::uint32_t seed, int step, const std::string& what, const std::string& till,
                          const std::string& office) {
    return "seed " + std::to_string(seed) + " step " + std::to_string(step) + ": " + what + "\n  till:        " + till +
           "\n  back office: " + office;
}

std::int64_t Taken::total() const {
    std::int64_t sum = 0;
    for (const auto& [tender, amount] : tenders) sum += amount;
    return sum;
}

std::vector<std::string> Books::violations() const {
    std::vector<std::string> found;
    const auto add = [&](int step, const std::string& what, const std::string& till, const std::string& office) {
        found.push_back(violationText(seed, step, what, till, office));
    };
    std::map<std::string, std::int64_t> tillTenders, officeTenders;
    std::set<std::string> sales;
    std::map<std::string, int> billedFromHeld;
    std::map<std::string, const Taken*> firstUnderKey;
    // Sales only: refunds pass through this loop without effect.
    for (const Taken& t : taken) {
        if (t.kind == Taken::Kind::sale && !t.withdrawn && !t.key.empty()) {
            // One order id, one payment: a second sale under it (a till
            // started again that drew the id of a sale it had taken) books
            // one of the two at most.
            const auto [first, isFirst] = firstUnderKey.emplace(t.key, &t);
            if (!isFirst) add(t.step, "two payments were taken under one order id", takenText(*first->second), takenText(t));
        }
        if (t.kind == Taken::Kind::sale) {
            // Recorded before the withdrawn check, so that a withdrawn sale that was booked is
            // reported once here and not again below as an order without a payment.
            sales.insert(t.key);
            const auto booked = bookedOrders.find(t.key);
            const KeptTask* task = pendingTask(tasks, t.key, false);
            if (t.withdrawn) {
                if (booked != bookedOrders.end()) add(t.step, "a withdrawn sale was booked", takenText(t), booked->second.dump());
                if (task) add(t.step, "a withdrawn sale is still queued", takenText(t), taskText(*task));
                continue;
            }
            // Reached only by sales that stand. A held order billed, withdrawn and billed again
            // therefore counts once.
            if (!t.heldId.empty()) ++billedFromHeld[t.heldId];
            if (const auto all = pendingTasks(tasks, t.key, false); all.size() > 1) {
                add(t.step, "a payment taken is queued twice", takenText(t), tasksText(all));
            }
            // A sale not booked yet is fine while a task keeps it. It skips the tender totals,
            // since the back office has no amount to set against it.
            if (booked == bookedOrders.end()) {
                if (!task) add(t.step, "a payment taken was neither booked nor kept", takenText(t), "no order, no task");
                continue;
            }
            if (task) add(t.step, "a booked sale is still queued to be sent again", takenText(t), taskText(*task));
            for (const auto& [tender, amount] : t.tenders) tillTenders[tender] += amount;
            std::int64_t bookedTotal = 0;
            if (booked->second.contains("paymentList") && booked->second["paymentList"].is_array()) {
                for (const auto& p : booked->second["paymentList"]) {
                    bookedTotal += cents(p.value("amount", 0.0));
                }
            }
            // Compares sums only: 500 cash and 750 card match bookings of 5.00 and 7.50, but also
            // 12.50 booked on one tender. The totals per tender further down catch that second
            // case.
            if (bookedTotal != t.total()) {
                add(t.step, "the booked payments differ from the payments taken", takenText(t),
                    booked->second["paymentList"].dump());
            }
        }
        // A refund's books are its own: soak_books_refunds.cpp.
    }
    for (const auto& [id, body] : bookedOrders) {
        // Step 0 marks a finding that belongs to no single payment, here and in the checks on
        // totals and held orders below.
        if (!sales.count(id)) add(0, "an order was booked that the till took no payment for", "no payment", body.dump());
        if (sales.count(id) && body.contains("paymentList") && body["paymentList"].is_array()) {
            bool withdrawn = false;
            // Withdrawn sales added nothing to the till's totals, so their bookings are left out
            // of the office's too. Otherwise one fault would also show up as a tender difference.
            for (const Taken& t : taken) withdrawn = withdrawn || (t.key == id && t.withdrawn);
            if (withdrawn) continue;
            for (const auto& p : body["paymentList"]) {
                officeTenders[p.value("paymentType", std::string())] += cents(p.value("amount", 0.0));
            }
        }
    }
    for (const auto& [tender, amount] : tillTenders) {
        // Indexing adds a zero entry for a tender the office never booked. The next loop doesn't
        // report it again, as it skips tenders the till has.
        if (officeTenders[tender] != amount) {
            add(0, "the tender's total differs", tender + " " + std::to_string(amount),
                tender + " " + std::to_string(officeTenders[tender]));
        }
    }
    for (const auto& [tender, amount] : officeTenders) {
        if (!tillTenders.count(tender) && amount != 0) {
            add(0, "a tender was booked that the till never took", tender + " 0", tender + " " + std::to_string(amount));
        }
    }
    for (const auto& [held, times] : billedFromHeld) {
        if (times > 1) add(0, "a held order was billed twice", held, std::to_string(times) + " sales");
        for (const std::string& still : stillHeld) {
            if (still == held) add(0, "a held order was billed and is still held", held, "held in the file");
        }
    }
    // The member functions must share one signature for this list to compile, and their order here
    // is the order of their findings in the result.
    for (auto more : {&Books::refundViolations, &Books::cardViolations, &Books::stockViolations, &Books::accountViolations,
                      &Books::ledgerViolations, &Books::redemptionViolations, &Books::heldVoucherViolations}) {
        for (std::string& v : (this->*more)()) found.push_back(std::move(v));
    }
    return found;
}

std::string Books::summary() const {
    int payments = 0, booked = 0, kept = 0;
    for (const Taken& t : taken) {
        // Refunds are counted from the ledger below instead, because two refunds of one sale share
        // a key and a lookup by key could not tell them apart.
        if (t.withdrawn || t.kind == Taken::Kind::refund) continue;
        ++payments;
        // Booked wins over kept, so a payment found in both places counts once. One found in
        // neither raises only the first number: 5 payments, 3 booked and 1 kept leave 1
        // unaccounted for.
        if (bookedOrders.count(t.key) != 0) ++booked;
        else if (pendingTask(tasks, t.key, false)) ++kept;
    }
    for (const RefundMatch& m : refundLedger().matches) {
        ++payments;
        if (m.booked) ++booked;
        else if (m.kept) ++kept;
    }
    std::string text = "payments " + std::to_string(payments) + ", bookings reconciled " + std::to_string(booked) +
                       ", kept tasks " + std::to_string(kept);
    if (!accountsTaken.empty()) text += ", settlements and top-ups " + std::to_string(accountsTaken.size());
    return text;
}

}  // namespace rodi_soak
