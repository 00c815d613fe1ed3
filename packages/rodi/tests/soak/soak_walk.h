#pragma once

// The soak's driver: a terminal signed in through the real sign-in, day,
// shift and counter on the simulator's defaults, walked step by step over
// the real pages by clicks and keys while the simulator answers the step's
// post with the drawn fault; then the network back, the outbox flushed and
// the books reconciled. A step the till's pages do not offer now is skipped
// and says so on its outcome line; the step lines are the plan's alone.

#include <chrono>
#include <functional>
#include <set>

#include "../e2e/retail_road_fixture.h"
#include "rodi/app/ui/orders/refund/refund_item_selection_page.h"
#include "soak_books.h"
#include "soak_plan.h"
#include "zt_widgets/tests/widgets_fixture.h"

namespace rodi_soak {

struct Report {
    std::vector<std::string> steps;     // the plan's lines, as walked
    std::vector<std::string> outcomes;  // what each step came to
    int faults = 0, skipped = 0, kills = 0;
    Books books;
    std::vector<std::string> violations;
    std::string text() const;
};

// soak_partial_refunds.cpp: a one-line refund step that gives back one more
// line of a sale refunded in part, when the step's pick says so.
bool refundsAgainInPart(const Step& step);

class SoakWalkTest : public RetailRoadTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Signs in, walks `steps` steps of the seed's plan (or, when `until` is
    // given, as many as fit before it), flushes and reconciles.
    Report walk(std::uint32_t seed, int steps, std::optional<std::chrono::steady_clock::time_point> until = {});
    // The same over steps given by hand (a planted fault's exact road).
    Report walkSteps(std::uint32_t seed, const std::vector<Step>& steps);
    // The walk with kills (soak_lives): signed in here, then each life of the
    // till a process of its own on the same files, SIGKILLed where the seed
    // draws it; the books and the simulator stay in this process.
    Report walkLives(std::uint32_t seed, int steps, std::optional<std::chrono::steady_clock::time_point> until = {});

    // What a walk in a till process of its own asks of the back office's
    // side, which stays in the parent (soak_lives): in this process, the
    // simulator itself.
    virtual void armFault(const Step& step, const char* route);
    virtual void clearFaults() { office->clearFaults(); }
    // The terminal told how the card it is about to get ends: approved at the
    // first or the second status check, as the step's pick says.
    virtual void scriptTerminal(const Step& step);
    // The booked sales of this walk that no refund has taken yet.
    virtual std::vector<std::string> refundCandidates();
    // soak_partial_refunds.cpp: the booked sales refunded in part with a
    // line still to give back.
    virtual std::vector<std::string> partlyRefunded();
    // The first line of the refund page that a tap on its Refund chooses
    // something of (a line given back already may still be listed).
    void chooseALineLeft(rodi::RefundItemSelectionPage* page);
    virtual void recordTaken(const Taken& taken) { report_.books.taken.push_back(taken); }
    // The step's money is taken and its post leaves now (a sale's key is not
    // known yet): where a drawn kill under the post lands.
    virtual void posting(const Step&, const Taken&) {}
    // A life killed under its step's post (soak_lives), the post out:
    // `killNow` SIGKILLs it (once); here at once.
    virtual void killingUnderPost(int /*step*/, const Taken& /*taken*/, const std::function<void()>& killNow) { killNow(); }

    // After each step of a walk, and once its till's outbox is flushed
    // before the books are read: where another terminal acts (soak_terminals).
    virtual void afterStep(const Step&) {}
    virtual void beforeBooks() {}
    // A refund's lines chosen, its Refund not yet tapped: where another
    // terminal refunds the same sale at the same time.
    virtual void choosingRefund(const Step&, const QString& /*orderId*/) {}

    // A till that refunds another's sales finds them by the history's
    // search: the sale's number typed, its suggestion taken by the keys.
    virtual bool searchesForOrders() const { return false; }
    bool openOrderBySearch(const QString& orderId);
    // soak_terminals.cpp: a second machine's first start, as a new one does
    // it: the merchant's sign-in, the store of that tile and its first sync;
    // the business day is the first till's, open already, and whatever the
    // home still asks of the shift is answered as Admin; then billing's tile
    // and the counter of that tile, until `atWork` (the page it works from).
    bool signInAnotherMachine(int storeTile, const char* counterTile, const std::function<bool()>& atWork);

    // Signed in, the day, shift and counter open, the till at its first page.
    virtual void begin();
    // soak_tables: a step of the restaurant's tables, walked where the walk has them.
    virtual std::string tableStep(const Step&) { return "skipped: this till runs no tables"; }
    bool tables_ = false;
    // The program's one client gives up waiting for an answer after the soak's limit.
    void limitReceives();
    std::string runStep(const Step& step);
    std::string sell(const Step& step, const QString& heldId = {});
    std::string hold(const Step& step);
    std::string billHeldBack(const Step& step);
    std::string refund(const Step& step);
    bool addLines(const Step& step);
    std::string pay(const Step& step, rodi::PaymentPage* payment, const QString& heldId);
    std::string resolveFailure(const Step& step, const std::map<std::string, std::int64_t>& tenders,
                               const QString& heldId);
    void armFaultHere(PostFault fault, const char* route);
    // Back at the page a step begins from (billing; a restaurant's floor).
    virtual bool backToBilling();
    bool billingInFront();
    // The shown button of that name clicked; false when none shows within the window.
    bool press(const char* name, int windowMs = 5000);
    // The outbox flushed as the next start does it; the till's kept tasks and
    // held orders read into the books.
    void flushAndReadTill();
    Report finish();
    std::vector<zt_core::Product> plainProducts() const;
    bool tapTile(const QString& title);
    rodi::PaymentPage* shownPayment() const;

    // soak_tenders.cpp: the card on the store's terminal, alone or before
    // the cash of a split; fills `tenders` with what was taken. Empty when
    // the card went through, else why the step is skipped.
    std::string takeCard(const Step& step, rodi::PaymentPage* payment, std::map<std::string, std::int64_t>& tenders);
    // A whole refund of a sale that took a card: its card part back on the
    // terminal, then its cash part; empty when both went, else why skipped.
    std::string giveBackToCard(const Step& step, rodi::PaymentPage* payment,
                               const std::map<std::string, std::int64_t>& givenBack);
    // The card tile, `part` typed (0: what the sheet offers), the terminal
    // started and polled until it answered; then the rest in cash, confirmed.
    std::string cardOnTerminal(const Step& step, rodi::PaymentPage* payment, std::int64_t part);
    std::string restInCash(const Step& step, rodi::PaymentPage* payment);
    // The terminal's next status check (or its void's), when one waits.
    void stepTerminal();
    // The terminal's log since the walk began: each upload, its amount and end.
    std::vector<TerminalCharge> terminalCharges() const;
    // What the sale being paid moves out of stock, read from its cart.
    std::map<std::int64_t, std::int64_t> cartLines() const;
    std::shared_ptr<zt_widgets::testing::ManualUiTimers> terminalTimers_;
    qint64 firstTerminalReference_ = 0;
    std::map<std::int64_t, std::int64_t> saleLines_;

    // soak_accounts.cpp: the customers' accounts, walked when the plan draws
    // them (`accounts_`). Before a sale on credit, a demo customer chosen by
    // its phone in the cart's customer field; empty when chosen (or none was
    // wanted), else why the step is skipped.
    std::string pickCustomer(const Step& step);
    // The Credit Sale or UPI tile, its whole amount accepted; or a credit
    // note of the customer not yet redeemed, the rest in cash.
    std::string takeOnAccount(const Step& step, rodi::PaymentPage* payment, std::map<std::string, std::int64_t>& tenders);
    std::string takeCreditNote(const Step& step, rodi::PaymentPage* payment, std::map<std::string, std::int64_t>& tenders);
    // soak_redemptions.cpp: a gift voucher's code typed on its page, held
    // by the back office's check, the rest in cash; empty when taken, else
    // why the step is skipped. The codes come from a small pool, so a later
    // step may try a code a sale has redeemed.
    std::string takeVoucher(const Step& step, rodi::PaymentPage* payment, std::map<std::string, std::int64_t>& tenders);
    // A tender that paid the whole: its confirmation tapped when one shows.
    void confirmIfAsked(rodi::PaymentPage* payment);
    // What the back office holds of the walk's credit notes and vouchers.
    void readRedemptions();
    // A booked credit sale's due settled in cash from the On Credit page.
    std::string settleCredit(const Step& step);
    // A demo customer's balance topped up in cash from its detail.
    std::string topUpBalance(const Step& step);
    // An aggregator's order arrived on the simulator, accepted from its
    // banner, its food ready and, once a rider is assigned, dispatched and so
    // billed from the Online Orders page.
    std::string billOnlineOrder(const Step& step);
    // The drawer's entry of that title, its section opened first; a cart
    // left by an earlier step discarded on the way.
    bool openDrawerEntry(const char* title);
    // The back office's settlements, top-ups and stock ledger read into the books.
    void readOfficeLedgers();
    // What an account step asks of the back office's side, which a life of
    // the till (soak_lives) asks its walk's process for: the booked credit
    // sales not settled yet and their customers; a settlement or top-up
    // taken; one whose post leaves now (where a drawn kill under it lands);
    // an aggregator's order arrived once the till listens (its id empty
    // when it never did) and its body.
    struct CreditDue {
        std::string orderId;
        std::int64_t customerId = 0;
    };
    virtual std::vector<CreditDue> creditDue();
    virtual void recordAccount(const AccountTaken& taken);
    virtual void postingAccount(const Step&, const AccountTaken&) {}
    virtual std::pair<QString, zt_core::Json> arriveOnlineOrder();
    std::size_t handshakesBefore_ = 0;
    bool accounts_ = false;
    // soak_redemption_lives.cpp: a life of the till pays by a gift voucher
    // or a credit note too (`redemptions_`: the plan draws them). What such a
    // sale needs of the walk's side, which a life asks its walk's process
    // for: the voucher's code (recorded in the books as tried), the credit
    // notes the walk has redeemed so far, and a note redeemed now.
    virtual QString voucherCode(const Step& step);
    virtual std::set<QString> notesRedeemed() { return redeemedNotes_; }
    virtual void redeemNote(const QString& noteId) { redeemedNotes_.insert(noteId); }
    // The walk's process answering a life's question of these; false when
    // the message is none of theirs.
    bool answerRedemption(const zt_core::Json& message, const std::function<void(const zt_core::Json&)>& answer);
    bool redemptions_ = false;
    // What a sale took, by tender: a life asks the walk's process, which
    // holds every life's payments (a sale of an earlier life is refunded).
    virtual std::map<std::string, std::int64_t> soldTenders(const std::string& orderId);
    // A refund of a sale paid in part by a voucher or a credit note
    // (`redeemedBy`, its wire name): its cash part in cash, the rest by that
    // tender's tile; fills `givenBack`. Empty when both went, else why skipped.
    std::string giveBackRedeemed(rodi::PaymentPage* payment, const char* redeemedBy,
                                 std::map<std::string, std::int64_t>& givenBack);
    std::set<std::string> settled_;
    std::set<QString> redeemedNotes_;

    std::uint32_t seed_ = 0;
    rodi::BillingPage* billing_ = nullptr;
    Report report_;
    std::set<std::string> refunded_;
    // Sales whose till was killed under their post: the till never heard
    // their answer, so its order history cannot offer them for a refund.
    std::set<std::string> killedUnderPost_;
};

}  // namespace rodi_soak
