#include <cmath>
#include <map>
#include <set>

#include "soak_books.h"

namespace rodi_soak {

namespace {

std::int64_t refundCents(double amount) { return static_cast<std::int64_t>(std::llround(std::abs(amount) * 100.0)); }

const zt_core::Json& refundRequestOf(const KeptTask& task) {
    return task.payload.contains("request") ? task.payload["request"] : task.payload;
}

// The id a booked refund or a kept task carries.
std::string bookedRefundId(const zt_core::Json& body) { return body.value("refundOrderID", std::string()); }

std::string keptRefundId(const KeptTask& task) {
    const zt_core::Json& request = refundRequestOf(task);
    const std::string named = request.is_object() ? request.value("refundOrderID", std::string()) : std::string();
    return named.empty() ? task.key : named;
}

// A kept task's amount, when its payload says one.
std::optional<std::int64_t> keptRefundAmount(const KeptTask& task) {
    const zt_core::Json& request = refundRequestOf(task);
    if (!request.is_object() || !request.contains("voidAmount") || !request["voidAmount"].is_number()) return std::nullopt;
    return refundCents(request["voidAmount"].get<double>());
}

std::string refundTakenText(const Taken& t) {
    std::string text = "refund " + (t.refundId.empty() ? std::string("(id unheard)") : t.refundId) + " of " + t.key +
                       " total " + std::to_string(t.total());
    for (const auto& [tender, amount] : t.tenders) text += " " + tender + "=" + std::to_string(amount);
    return text;
}

std::string keptRefundText(const KeptTask& task) {
    return "task " + task.taskType + " " + task.key + (task.synced ? " sent" : " kept") +
           (task.lastError.empty() ? "" : " (" + task.lastError + ")");
}

}  // namespace

// A refund whose till was killed before it said its id: the till's own file
// still names it, on the task it wrote before the post (sent or not). Where
// one such refund of an order meets one task id that no other refund of the
// order was paid out under, that is its id, so a second booking of the same
// sum is not taken for it. Otherwise (two unheard, or the task gone) it is
// matched by amount as before.
std::map<std::size_t, std::string> Books::unheardRefundIds(const std::string& order, const std::vector<std::size_t>& indices,
                                                           const std::vector<RefundMatch>& matches) const {
    std::vector<std::size_t> unheard;
    std::set<std::string> named;
    for (std::size_t index : indices) {
        const std::string& id = matches[index].taken->refundId;
        if (id.empty()) unheard.push_back(index);
        else named.insert(id);
    }
    if (unheard.size() != 1) return {};
    std::set<std::string> left;
    for (const KeptTask& task : tasks) {
        if (task.taskType != "refund_order") continue;
        const zt_core::Json& request = refundRequestOf(task);
        if (!request.is_object() || request.value("orderID", std::string()) != order) continue;
        if (const std::string id = keptRefundId(task); !id.empty() && !named.count(id)) left.insert(id);
    }
    if (left.size() != 1) return {};
    return {{unheard.front(), *left.begin()}};
}

// Refunds are matched within their order: by id first, so two partial
// refunds of one sale are two documents; then, for a refund whose id the
// books cannot follow (renumbered by the till after its payout, its id
// refused as another order's, or its life killed before the id came back),
// by amount, then by whatever of its order is left, so a booking that
// differs still meets its refund and says so.
Books::RefundLedger Books::refundLedger() const {
    RefundLedger ledger;
    std::map<std::string, std::vector<std::size_t>> byOrder;
    for (const Taken& t : taken) {
        if (t.kind != Taken::Kind::refund || t.withdrawn) continue;
        byOrder[t.key].push_back(ledger.matches.size());
        ledger.matches.push_back({&t, nullptr, nullptr});
    }
    for (const auto& [order, indices] : byOrder) {
        std::vector<const zt_core::Json*> booked;
        if (const auto found = bookedRefunds.find(order); found != bookedRefunds.end()) {
            for (const zt_core::Json& body : found->second) booked.push_back(&body);
        }
        std::vector<const KeptTask*> kept = pendingTasks(tasks, order, true);
        std::set<std::size_t> bookedUsed, keptUsed;
        const auto takeBooked = [&](RefundMatch& m, const auto& fits) {
            for (std::size_t i = 0; i < booked.size() && !m.booked; ++i) {
                if (!bookedUsed.count(i) && fits(*booked[i])) {
                    bookedUsed.insert(i);
                    m.booked = booked[i];
                }
            }
        };
        const auto takeKept = [&](RefundMatch& m, const auto& fits) {
            for (std::size_t i = 0; i < kept.size() && !m.kept; ++i) {
                if (!keptUsed.count(i) && fits(*kept[i])) {
                    keptUsed.insert(i);
                    m.kept = kept[i];
                }
            }
        };
        const std::map<std::size_t, std::string> unheard = unheardRefundIds(order, indices, ledger.matches);
        const auto idOf = [&](std::size_t index) -> const std::string& {
            const auto found = unheard.find(index);
            return found == unheard.end() ? ledger.matches[index].taken->refundId : found->second;
        };
        for (std::size_t index : indices) {
            RefundMatch& m = ledger.matches[index];
            const std::string& id = idOf(index);
            if (id.empty()) continue;
            takeBooked(m, [&](const zt_core::Json& body) { return bookedRefundId(body) == id; });
            takeKept(m, [&](const KeptTask& task) { return keptRefundId(task) == id; });
        }
        // A booking or task under an id that another refund of this order
        // was paid out under belongs to that one, never to a stray.
        std::set<std::string> named;
        for (std::size_t index : indices) {
            if (!idOf(index).empty()) named.insert(idOf(index));
        }
        const auto stray = [&](const std::string& id) { return id.empty() || !named.count(id); };
        // A refund whose id the till was heard to send moves to another id
        // only when the back office refused that one as another order's:
        // otherwise a stray is this order's refund booked or kept twice,
        // and taking it for a lost refund of the same sum would hide both.
        const std::string& thisOrder = order;
        const auto bookedElsewhere = [&](const std::string& id) {
            for (const auto& [other, bodies] : bookedRefunds) {
                if (other == thisOrder) continue;
                for (const zt_core::Json& body : bodies) {
                    if (bookedRefundId(body) == id) return true;
                }
            }
            return false;
        };
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t index : indices) {
                RefundMatch& m = ledger.matches[index];
                if (m.booked || m.kept) continue;
                if (!idOf(index).empty() && !bookedElsewhere(idOf(index))) continue;
                const std::int64_t amount = m.taken->total();
                takeBooked(m, [&](const zt_core::Json& body) {
                    return stray(bookedRefundId(body)) &&
                           (pass == 1 || refundCents(body.value("voidAmount", 0.0)) == amount);
                });
                if (m.booked) continue;
                takeKept(m, [&](const KeptTask& task) {
                    const auto says = keptRefundAmount(task);
                    return stray(keptRefundId(task)) && (pass == 1 || !says || *says == amount);
                });
            }
        }
        for (std::size_t i = 0; i < booked.size(); ++i) {
            if (!bookedUsed.count(i)) ledger.extraBooked[order].push_back(booked[i]);
        }
        for (std::size_t i = 0; i < kept.size(); ++i) {
            if (!keptUsed.count(i)) ledger.extraKept[order].push_back(kept[i]);
        }
    }
    return ledger;
}

// Each refund paid out is booked once or kept once, for the money given
// back; a booking or a pending task of a refunded order that no payout
// accounts for is one refund posted twice.
std::vector<std::string> Books::refundViolations() const {
    std::vector<std::string> found;
    const auto add = [&](int step, const std::string& what, const std::string& till, const std::string& office) {
        found.push_back(violationText(seed, step, what, till, office));
    };
    const RefundLedger ledger = refundLedger();
    std::map<std::string, const Taken*> lastOfOrder;
    for (const RefundMatch& m : ledger.matches) {
        const Taken& t = *m.taken;
        lastOfOrder[t.key] = &t;
        if (!m.booked && !m.kept) {
            add(t.step, "a refund paid out was neither booked nor kept", refundTakenText(t), "no refund, no task");
            continue;
        }
        if (m.booked && m.kept) add(t.step, "a booked refund is still queued", refundTakenText(t), keptRefundText(*m.kept));
        if (m.booked && refundCents(m.booked->value("voidAmount", 0.0)) != t.total()) {
            add(t.step, "the refund booked differs from the money given back", refundTakenText(t), m.booked->dump());
        }
    }
    for (const auto& [order, extra] : ledger.extraBooked) {
        const Taken& t = *lastOfOrder.at(order);
        std::string bodies;
        for (const zt_core::Json* body : extra) bodies += (bodies.empty() ? "" : "; ") + body->dump();
        add(t.step, "a refund was booked twice", refundTakenText(t),
            std::to_string(extra.size()) + " refunds booked beyond the ones paid out: " + bodies);
    }
    // A sale the till gave nothing back of has no refund to book or keep.
    for (const auto& [order, bodies] : bookedRefunds) {
        if (lastOfOrder.count(order) || bodies.empty()) continue;
        std::string listed;
        for (const zt_core::Json& body : bodies) listed += (listed.empty() ? "" : "; ") + body.dump();
        add(0, "a refund was booked that the till paid out nothing for", "no refund of " + order, listed);
    }
    for (const KeptTask& task : tasks) {
        if (task.synced || task.taskType != "refund_order") continue;
        const zt_core::Json& request = refundRequestOf(task);
        const std::string order = request.is_object() ? request.value("orderID", std::string()) : std::string();
        if (lastOfOrder.count(order)) continue;
        add(0, "a refund is queued that the till paid out nothing for", "no refund of " + order, keptRefundText(task));
    }
    for (const auto& [order, extra] : ledger.extraKept) {
        const Taken& t = *lastOfOrder.at(order);
        std::string kept;
        for (const KeptTask* task : extra) kept += (kept.empty() ? "" : "; ") + keptRefundText(*task);
        add(t.step, "a refund paid out is queued twice", refundTakenText(t), kept);
    }
    return found;
}

}  // namespace rodi_soak
