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
    for (const Taken& t : taken) {
        if (t.withdrawn) continue;
        const bool refund = t.kind == Taken::Kind::refund;
        const auto compare = [&](const Lines& moved, const std::string& where) {
            if (moved == t.lines) return;
            found.push_back(violationText(seed, t.step,
                                          refund ? "the stock a refund moves back differs from the lines given back"
                                                 : "the stock a sale moves differs from the lines sold",
                                          (refund ? "refund of " : "sale ") + t.key + ": " + linesText(t.lines),
                                          where + ": " + linesText(moved)));
        };
        if (!refund) {
            if (const auto booked = bookedOrders.find(t.key); booked != bookedOrders.end()) {
                compare(documentLines(booked->second, "productsList", "quantity"), "booked");
            } else if (const auto kept = pendingTasks(tasks, t.key, false); !kept.empty()) {
                compare(documentLines(kept.front()->payload, "productsList", "quantity"), "kept");
            }
            continue;
        }
        const auto booked = bookedRefunds.find(t.key);
        if (booked != bookedRefunds.end() && booked->second.size() == 1) {
            compare(documentLines(booked->second.front(), "refundsList", "voidQuantity"), "booked");
        } else if (const auto kept = pendingTasks(tasks, t.key, true); !kept.empty() &&
                   (booked == bookedRefunds.end() || booked->second.empty())) {
            const zt_core::Json& payload = kept.front()->payload;
            compare(documentLines(payload.contains("request") ? payload["request"] : payload, "refundsList", "voidQuantity"),
                    "kept");
        }
    }
    return found;
}

}  // namespace rodi_soak
