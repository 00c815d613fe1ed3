#include "soak_books.h"

namespace rodi_soak {

namespace {

using Lines = std::map<std::int64_t, std::int64_t>;

std::string ledgerLinesText(const Lines& lines) {
    std::string text;
    for (const auto& [product, quantity] : lines) {
        text += (text.empty() ? "" : " ") + std::to_string(product) + "x" + std::to_string(quantity);
    }
    return text.empty() ? "nothing" : text;
}

}  // namespace

// Stock moves once per booked document on the back office's own ledger: a
// booked sale takes out exactly the lines the till sold, a booked refund puts
// back exactly the lines it gave back (a document booked twice moves twice,
// and shows); a document kept, withdrawn or never taken moves nothing.
std::vector<std::string> Books::ledgerViolations() const {
    std::vector<std::string> found;
    if (!stockLedgerRead) return found;
    std::map<std::string, Lines> moved;
    for (const StockMoved& m : stockMoves) {
        Lines& lines = moved[m.document];
        lines[m.productId] += m.quantity;
        if (lines[m.productId] == 0) lines.erase(m.productId);
    }
    // The back office's ledger names a refund by its order: every booked
    // refund of one sale moves under one document, their lines summed.
    std::map<std::string, std::vector<const Taken*>> expected;
    for (const Taken& t : taken) {
        if (t.withdrawn || t.key.empty() || t.kind == Taken::Kind::refund || !bookedOrders.count(t.key)) continue;
        expected["sale " + t.key] = {&t};
    }
    for (const RefundMatch& m : refundLedger().matches) {
        if (m.booked && !m.taken->key.empty()) expected["refund " + m.taken->key].push_back(m.taken);
    }
    for (const auto& [document, documents] : expected) {
        Lines wanted;
        for (const Taken* t : documents) {
            for (const auto& [product, quantity] : t->lines) {
                wanted[product] += t->kind == Taken::Kind::refund ? quantity : -quantity;
                if (wanted[product] == 0) wanted.erase(product);
            }
        }
        const auto shown = moved.find(document);
        const Lines none;
        const Lines& got = shown == moved.end() ? none : shown->second;
        if (got != wanted) {
            found.push_back(violationText(seed, documents.back()->step,
                                          "the back office's stock moved otherwise than the document's lines",
                                          document + ": " + ledgerLinesText(wanted), "stock ledger: " + ledgerLinesText(got)));
        }
    }
    for (const auto& [document, lines] : moved) {
        if (!expected.count(document) && !lines.empty()) {
            found.push_back(violationText(seed, 0, "the back office's stock moved for a document the till booked none of",
                                          document + ": not booked", "stock ledger: " + ledgerLinesText(lines)));
        }
    }
    return found;
}

}  // namespace rodi_soak
