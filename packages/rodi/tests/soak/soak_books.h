#pragma once

// The soak's reconciliation: what the till took, step by step, against what
// the back office booked and what the outbox still keeps. Amounts are in
// minor units, tenders by their wire name ("PAYMENT_CASH").

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "soak_accounts_books.h"
#include "zt_core/json/json.h"

namespace rodi_soak {

// A payment the till took (a sale) or gave back (a refund).
struct Taken {
    enum class Kind { sale, refund };
    int step = 0;
    Kind kind = Kind::sale;
    std::string key;      // the sale's order id, or the refunded order's id
    // A refund's own id ("refundOrderID") as the till last named it; empty
    // when the till was killed before it said. Two refunds of one sale share
    // their key and differ here.
    std::string refundId;
    std::string heldId;   // a sale billed from a held order: that order's id
    std::map<std::string, std::int64_t> tenders;
    // Withdrawn at the counter (the failure dialog's Cancel gave the money
    // back): nothing may be booked or kept for it.
    bool withdrawn = false;
    // The card part given back on the terminal when the sale was withdrawn.
    bool cardGivenBack = false;
    // What the document moves out of stock (a refund: back in), by product
    // id, in thousandths of the unit sold.
    std::map<std::int64_t, std::int64_t> lines;
    std::int64_t total() const;
};

// An outbox task as the till's file holds it.
struct KeptTask {
    std::string taskType;
    std::string key;
    bool synced = false;
    std::string lastError;
    zt_core::Json payload;
};

// A payment the store's card terminal was asked for, as its log holds it:
// the amount in minor units and where its life ended ("success" is charged).
struct TerminalCharge {
    std::string reference;
    std::int64_t amount = 0;
    std::string status;
};

// A refund paid out, and what it came to: its booking on the back office
// and its pending task, each matched once (by the refund's id, else by its
// order and amount: an id the till renumbered after the payout, the back
// office having refused it as another order's, or never heard of, since it
// was killed first).
struct RefundMatch {
    const Taken* taken = nullptr;
    const zt_core::Json* booked = nullptr;
    const KeptTask* kept = nullptr;
};

struct Books {
    std::uint32_t seed = 0;
    std::vector<Taken> taken;
    std::map<std::string, zt_core::Json> bookedOrders;  // by order id, as posted
    // Each order's booked refunds: "refundOrderID" and "voidAmount" as posted.
    std::map<std::string, std::vector<zt_core::Json>> bookedRefunds;
    std::vector<KeptTask> tasks;
    std::vector<std::string> stillHeld;  // the held orders' ids left in the file
    std::vector<TerminalCharge> terminalCharges;  // in the order the terminal got them
    std::vector<AccountTaken> accountsTaken;
    AccountsBooked accountsBooked;
    // The back office's stock ledger: what each booked document moved of a
    // product, in thousandths of its unit (a sale's out, negative).
    struct StockMoved {
        std::string document;  // "sale <orderID>" or "refund <orderID>"
        std::int64_t productId = 0;
        std::int64_t quantity = 0;
    };
    std::vector<StockMoved> stockMoves;
    bool stockLedgerRead = false;  // books written by hand may leave the ledger out
    // The back office's credit notes of the note holders, by id, with their
    // balance in minor units, and the voucher codes its check holds.
    std::map<std::int64_t, std::int64_t> noteBalances;
    std::vector<std::string> heldVouchers;
    bool redemptionsRead = false;
    // The voucher codes the walk typed, at their steps: a code the back
    // office still holds is spent by a booked or kept sale, never held for
    // nothing (its sale withdrawn, its till killed).
    struct VoucherTried {
        int step = 0;
        std::string code;
    };
    std::vector<VoucherTried> vouchersTried;

    // Every disagreement, one line each, naming the seed, the step and the two records.
    std::vector<std::string> violations() const;
    // Part of the above: the terminal's charges against the card parts
    // taken, and each booked or kept document's stock against its lines.
    std::vector<std::string> cardViolations() const;
    std::vector<std::string> stockViolations() const;
    // soak_accounts_books.cpp: each settlement and top-up booked once or kept.
    std::vector<std::string> accountViolations() const;
    // soak_books_stock_ledger.cpp: the back office's stock ledger against
    // the lines of each document the till took.
    std::vector<std::string> ledgerViolations() const;
    // soak_books_redemptions.cpp: each credit note and gift voucher spent by
    // one booked or kept sale at most, a note within its balance, a voucher
    // as the back office's check held it.
    std::vector<std::string> redemptionViolations() const;
    // soak_redemption_lives_books.cpp: each voucher the walk tried that the
    // back office still holds, spent by a booked or kept sale.
    std::vector<std::string> heldVoucherViolations() const;
    // soak_books_refunds.cpp: each refund paid out with its booking and its
    // kept task; and per refunded order, the bookings and pending tasks no
    // refund paid out accounts for (one refund booked or queued twice).
    struct RefundLedger {
        std::vector<RefundMatch> matches;  // in the order the refunds were paid out
        std::map<std::string, std::vector<const zt_core::Json*>> extraBooked;
        std::map<std::string, std::vector<const KeptTask*>> extraKept;
    };
    RefundLedger refundLedger() const;
    // The id a refund of `order` never heard by the walk (its till killed
    // before it said) was written under in the till's file, where one tells.
    std::map<std::size_t, std::string> unheardRefundIds(const std::string& order, const std::vector<std::size_t>& indices,
                                                        const std::vector<RefundMatch>& matches) const;
    std::vector<std::string> refundViolations() const;
    // One line: payments taken, bookings reconciled, tasks kept.
    std::string summary() const;
};

// Every pending task that carries this document (a sale by its key, a
// refund by its order's id): more than one would post it twice.
std::vector<const KeptTask*> pendingTasks(const std::vector<KeptTask>& tasks, const std::string& key, bool refund);
// One violation: the seed, the step and the two records that disagree.
std::string violationText(std::uint32_t seed, int step, const std::string& what, const std::string& till,
                          const std::string& office);

}  // namespace rodi_soak
