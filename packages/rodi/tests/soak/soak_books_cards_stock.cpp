#include <cmath>

#include "soak_books.h"

namespace rodi_soak {

namespace {

constexpr const char* kCard = "PAYMENT_CARD";

using Lines = std::map<std::int64_t, std::int64_t>;

std::string linesText(const Lines& lines) {
    std::string text;
    for (const auto& [product, quantity] : lines) {
        text += (text.empty() ? "" : " ") + std::to_string(product) + "x" + std::to_string(quantity);
    }
    return text.empty() ? "no lines" : text;
}

// A document's lines as the back office reads them: each product's
// quantity under `quantityKey`, summed over the list, in thousandths.
Lines documentLines(const zt_core::Json& document, const char* listKey, const char* quantityKey) {
    Lines lines;
    const auto list = document.find(listKey);
    if (list == document.end() || !list->is_array()) return lines;
    for (const auto& line : *list) {
        if (!line.is_object()) continue;
        const auto quantity = static_cast<std::int64_t>(std::llround(line.value(quantityKey, 0.0) * 1000.0));
        if (quantity != 0) lines[line.value("productID", std::int64_t(0))] += quantity;
    }
    return lines;
}

}  // namespace

// A card part the till took (or gave back in a refund) is one approved
// upload on the terminal; a withdrawn sale whose card was given back is two
// (the charge, then its void: the terminal takes both as the same upload). Matched by amount,
// since the terminal knows no order: a charge left over is money taken on
// the terminal that no booking says, one missing a card part never charged.
std::vector<std::string> Books::cardViolations() const {
    std::vector<std::string> found;
    std::map<std::int64_t, int> expected, charged;
    std::map<std::int64_t, std::string> whose;
    for (const Taken& t : taken) {
        const auto card = t.tenders.find(kCard);
        if (card == t.tenders.end() || card->second == 0) continue;
        expected[card->second] += t.withdrawn && t.cardGivenBack ? 2 : 1;
        whose[card->second] += (whose[card->second].empty() ? "step " : ", step ") + std::to_string(t.step) +
                               (t.kind == Taken::Kind::refund ? " refund of " : " ") + t.key +
                               (t.withdrawn ? (t.cardGivenBack ? " withdrawn, card given back" : " withdrawn") : "");
    }
    std::map<std::int64_t, std::string> logged;
    for (const TerminalCharge& c : terminalCharges) {
        logged[c.amount] += (logged[c.amount].empty() ? "" : ", ") + c.reference + " " + c.status;
        if (c.status == "success") ++charged[c.amount];
    }
    for (const auto& [amount, times] : charged) {
        const int wanted = expected.count(amount) ? expected.at(amount) : 0;
        if (times > wanted) {
            found.push_back(violationText(seed, 0, "a card was charged on the terminal that no booking of the till says",
                                          "card " + std::to_string(amount) + " taken " + std::to_string(wanted) +
                                              " times (" + (whose.count(amount) ? whose.at(amount) : "none") + ")",
                                          "terminal charged it " + std::to_string(times) + " times (" + logged[amount] + ")"));
        }
    }
    for (const auto& [amount, wanted] : expected) {
        const int times = charged.count(amount) ? charged.at(amount) : 0;
        if (times < wanted) {
            found.push_back(violationText(seed, 0, "a card part the till took or gave back has no approved upload on the terminal",
                                          "card " + std::to_string(amount) + " (" + whose[amount] + ")",
                                          "terminal charged it " + std::to_string(times) + " times" +
                                              (logged.count(amount) ? " (" + logged[amount] + ")" : "")));
        }
    }
    return found;
}

// Stock moves once per booked document: each sale or refund that is booked
// (or kept to be booked) moves exactly the lines the till sold or took back
// in it, no line twice and none lost.
std::vector<std::string> Books::stockViolations() const {
    std::vector<std::string> found;
    const auto compare = [&](const Taken& t, const Lines& moved, const std::string& where) {
        if (moved == t.lines) return;
        const bool refund = t.kind == Taken::Kind::refund;
        found.push_back(violationText(seed, t.step,
                                      refund ? "the stock a refund moves back differs from the lines given back"
                                             : "the stock a sale moves differs from the lines sold",
                                      (refund ? "refund of " : "sale ") + t.key + ": " + linesText(t.lines),
                                      where + ": " + linesText(moved)));
    };
    for (const Taken& t : taken) {
        if (t.withdrawn || t.kind == Taken::Kind::refund) continue;
        if (const auto booked = bookedOrders.find(t.key); booked != bookedOrders.end()) {
            compare(t, documentLines(booked->second, "productsList", "quantity"), "booked");
        } else if (const auto kept = pendingTasks(tasks, t.key, false); !kept.empty()) {
            compare(t, documentLines(kept.front()->payload, "productsList", "quantity"), "kept");
        }
    }
    // Each refund against its own booking or task: two partial refunds of
    // one sale each move their own lines.
    for (const RefundMatch& m : refundLedger().matches) {
        if (m.booked) {
            compare(*m.taken, documentLines(*m.booked, "refundsList", "voidQuantity"), "booked");
        } else if (m.kept) {
            const zt_core::Json& payload = m.kept->payload;
            compare(*m.taken,
                    documentLines(payload.contains("request") ? payload["request"] : payload, "refundsList", "voidQuantity"),
                    "kept");
        }
    }
    return found;
}

}  // namespace rodi_soak
