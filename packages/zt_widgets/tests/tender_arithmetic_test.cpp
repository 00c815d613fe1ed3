/*
 * Checks the arithmetic behind the payment tender list: which modes are offered, what amount a
 * tile shows, and which refund settlements appear. The tests fill a TenderListInput and pass it to
 * free functions, so no widget is built. Refund cases start from cashAndCreditRefund() and change
 * a few fields, with taken() and share() supplying payments made and the shares of the original
 * order. Expected amounts follow from the remaining amount, those shares and what has been taken
 * so far.
 */
#include <gtest/gtest.h>

#include "zt_widgets/payment/tender_arithmetic.h"

using namespace zt_widgets;
using namespace zt_widgets::tenders;
using zt_core::AcceptPaymentModel;
using zt_core::Payment;
using zt_core::PaymentSplit;
using zt_core::SelectedPayment;

namespace {

// The name fills both the second and the fourth field of Payment, so the two cannot be told apart
// in these tests.
Payment tenderMode(qint64 id, const char* name, const char* key) {
    return Payment{id, QString::fromLatin1(name), QString::fromLatin1(key), QString::fromLatin1(name), false};
}

const Payment kCash = tenderMode(40, "Cash", "PAYMENT_CASH");
const Payment kCard = tenderMode(41, "Card", "PAYMENT_CARD");
const Payment kCredit = tenderMode(42, "Credit", "PAYMENT_CREDIT");
const Payment kNote = tenderMode(43, "Credit Note", "PAYMENT_CREDIT_NOTE");
const Payment kNector = tenderMode(44, "Nector", "PAYMENT_NECTOR");
const Payment kStoreNoCharge = tenderMode(90, "Complimentary", "PAYMENT_NO_CHARGE");

PaymentSplit share(const char* key, double amount) {
    PaymentSplit s;
    s.paymentId = QString::fromLatin1(key);
    s.amount = amount;
    return s;
}

// issueCreditNote marks the payment as a credit note being issued, which the refund arithmetic
// sets against other tenders' shares.
SelectedPayment taken(const Payment& mode, double amount, bool issueCreditNote = false) {
    AcceptPaymentModel::Details details;
    details.isIssueCreditNote = issueCreditNote;
    return SelectedPayment{mode, AcceptPaymentModel(amount, 0, amount, details), {}};
}

// A refund of an order paid 600 in cash and 400 on credit.
TenderListInput cashAndCreditRefund(double remaining, std::vector<SelectedPayment> selected = {}) {
    TenderListInput in;
    // The total stays 1000 whatever remaining is, so a case that changes the shares must pass a
    // remaining amount that fits them.
    in.totalAmount = 1000;
    in.remainingAmount = remaining;
    in.isRefund = true;
    in.paymentModes = {kCash, kCard, kCredit, kNote};
    in.refundSplits = {share("PAYMENT_CASH", 600), share("PAYMENT_CREDIT", 400)};
    in.selectedPayments = std::move(selected);
    // All three settlements are switched on here, so a case that expects one hidden must get that
    // from its amounts, modes or payment state.
    in.showCashSettlement = true;
    in.showIssueCreditNote = true;
    in.showNectorWalletSettlement = true;
    in.nectorPayment = kNector;
    return in;
}

// Keeps the order of the modes, so comparing ids also checks the order in which they are offered.
std::vector<qint64> ids(const std::vector<Payment>& modes) {
    std::vector<qint64> out;
    for (const auto& m : modes) out.push_back(m.id);
    return out;
}

}  // namespace

TEST(TenderList, AZeroBillOffersOnlyNoCharge) {
    TenderListInput in;
    in.paymentModes = {kCash, kCard};
    // In the residue row, 1000.0 - 999.9 - 0.1 gives about 2e-14 in binary, not 0. A plain test
    // for more than zero would offer cash and card there, while 0.01 must still count as money to
    // pay.
    const struct {
        const char* name;
        double remaining;
        std::vector<Payment> modes;
        std::vector<qint64> visible;
    } cases[] = {
        {"something to pay", 250, {kCash, kCard}, {40, 41}},
        {"zero bill, the store's own No Charge", 0, {kCash, kStoreNoCharge, kCard}, {90}},
        {"zero bill, the fixed No Charge", 0, {kCash, kCard}, {11}},
        {"overpaid", -20, {kCash}, {11}},
        // A binary residue of the tenders taken is no money left to pay.
        {"residue", 1000.0 - 999.9 - 0.1, {kCash, kCard}, {11}},
        {"one paisa left", 0.01, {kCash}, {40}},
    };
    for (const auto& c : cases) {
        in.remainingAmount = c.remaining;
        in.paymentModes = c.modes;
        EXPECT_EQ(ids(visiblePaymentModes(in)), c.visible) << c.name;
    }
    EXPECT_EQ(noChargePayment(), (Payment{11, "No Charge", "PAYMENT_NO_CHARGE", "No Charge", false}));
    EXPECT_EQ(cashPayment().id, 2);
    EXPECT_EQ(creditNotePayment().id, 13);

    // No Charge is faded in a split; in full it follows the page.
    in.isPaymentEnabled = [](const Payment& p) { return p.id != 41; };
    in.payType = PayType::split;
    EXPECT_FALSE(isTileEnabled(in, noChargePayment()));
    EXPECT_TRUE(isTileEnabled(in, kCash));
    EXPECT_FALSE(isTileEnabled(in, kCard));
    in.payType = PayType::full;
    EXPECT_TRUE(isTileEnabled(in, noChargePayment()));
    // Without a callback no mode is refused, so card is enabled again.
    in.isPaymentEnabled = nullptr;
    EXPECT_TRUE(isTileEnabled(in, kCard));
}

TEST(TenderList, RefundAmountsFollowWhatIsTaken) {
    // An empty optional means the tile shows no amount. The tiles and the settlement amounts are
    // separate results: with a credit note only, neither tile has a figure, yet 400 is expected
    // for both issue and cash.
    struct Case {
        const char* name;
        TenderListInput in;
        std::optional<double> cashTile, creditTile;
        double issue, cash;
        bool showIssue, showCash, showNector;
    };
    // The loyalty share comes on top of cash and credit, hence 600 + 400 + 150 = 1150. It can go
    // into a credit note, 1150 - 400 = 750, but not into cash, which stays at 600.
    TenderListInput loyalty = cashAndCreditRefund(1150);
    loyalty.refundSplits.push_back(share("PAYMENT_NECTOR_LOYALITY", 150));
    TenderListInput loyaltyOnly = cashAndCreditRefund(150);
    loyaltyOnly.refundSplits = {share("PAYMENT_NECTOR_LOYALITY", 150)};
    TenderListInput creditOnly = cashAndCreditRefund(400);
    creditOnly.refundSplits = {share("PAYMENT_CREDIT", 400)};
    TenderListInput noteOnly = cashAndCreditRefund(400);
    noteOnly.refundSplits = {share("PAYMENT_CREDIT_NOTE", 400)};
    TenderListInput creditAndNote = cashAndCreditRefund(700);
    creditAndNote.refundSplits = {share("PAYMENT_CREDIT", 400), share("PAYMENT_CREDIT_NOTE", 300)};
    TenderListInput complete = cashAndCreditRefund(0, {taken(kCash, 600), taken(kCredit, 400)});
    complete.isPaymentComplete = true;
    // Cash is fully returned and 400 of credit is open, so the remainder beyond credit is about
    // 1e-12. It would print as 0.00, so the settlements must be hidden.
    TenderListInput residue = cashAndCreditRefund(400.0 + 1e-12, {taken(kCash, 600)});
    TenderListInput onlyNoCharge = cashAndCreditRefund(1000);
    // The amounts stay at 600 here; it is the list of modes that hides the settlements.
    onlyNoCharge.paymentModes = {kStoreNoCharge};
    TenderListInput withoutNector = cashAndCreditRefund(1000);
    withoutNector.nectorPayment.reset();

    // The issue amounts equal what remains less the credit share, for example 800 - 400 = 400
    // after 200 cash was taken. An issued note of 300 lowers the cash tile in the same way as cash
    // would, 600 - 300 = 300, and leaves credit at 400.
    const Case cases[] = {
        {"nothing taken", cashAndCreditRefund(1000), 600, 400, 600, 600, true, true, true},
        {"200 cash taken", cashAndCreditRefund(800, {taken(kCash, 200)}), 400, 400, 400, 400, true, true, true},
        {"a credit note of 300 issued", cashAndCreditRefund(700, {taken(kNote, 300, true)}), 300, 400, 300, 300, true,
         true, true},
        {"150 of Nector loyalty", loyalty, 600, 400, 750, 600, true, true, true},
        {"only Nector loyalty: cash and wallet gone", loyaltyOnly, std::nullopt, std::nullopt, 150, 0, true, false,
         false},
        {"credit only", creditOnly, std::nullopt, 400, 0, 0, false, false, false},
        {"credit note only", noteOnly, std::nullopt, std::nullopt, 400, 400, false, false, false},
        {"credit and credit note", creditAndNote, std::nullopt, 400, 300, 300, false, false, false},
        {"complete", complete, std::nullopt, std::nullopt, 0, 0, false, false, false},
        {"a residue after the cash: 0.00 shows nothing", residue, std::nullopt, 400, 0, 0, false, false, false},
        {"only No Charge", onlyNoCharge, 600, 400, 600, 600, false, false, false},
        {"no Nector tender loaded", withoutNector, 600, 400, 600, 600, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(paymentAmountLabel(c.in, "PAYMENT_CASH"), c.cashTile);
        EXPECT_EQ(paymentAmountLabel(c.in, "PAYMENT_CREDIT"), c.creditTile);
        // EXPECT_DOUBLE_EQ tolerates a few units in the last place, so the residue row passes when
        // the function returns 0, not when it returns 1e-12.
        EXPECT_DOUBLE_EQ(issueCreditNoteAmount(c.in), c.issue);
        EXPECT_DOUBLE_EQ(cashSettlementAmount(c.in), c.cash);
        EXPECT_EQ(showIssueCreditNote(c.in), c.showIssue);
        EXPECT_EQ(showCashSettlement(c.in), c.showCash);
        EXPECT_EQ(showNectorWalletSettlement(c.in), c.showNector);
    }
}

TEST(TenderList, OpenRefundAmountsPerTender) {
    // Outside a refund the tile shows the share as paid.
    TenderListInput sale = cashAndCreditRefund(1000);
    sale.isRefund = false;
    EXPECT_EQ(paymentAmountLabel(sale, "PAYMENT_CASH"), 600);
    EXPECT_FALSE(showIssueCreditNote(sale));
    // With no shares there is nothing to show, which is an empty label and not an amount of 0.
    sale.refundSplits.clear();
    EXPECT_EQ(paymentAmountLabel(sale, "PAYMENT_CASH"), std::nullopt);

    // A tender taken without a share opens an entry of 0; an issued credit
    // note eats into the payable tenders in the order paid, never credit.
    TenderListInput in = cashAndCreditRefund(1000, {taken(kCard, 50), taken(kNote, 700, true)});
    // Credit stands first on purpose for the check: the note has to pass over it and start with
    // cash.
    in.refundSplits = {share("PAYMENT_CREDIT", 400), share("PAYMENT_CASH", 600), share("PAYMENT_CARD", 300),
                       share("PAYMENT_NOT_A_KEY", 99)};
    const auto open = remainingRefundAmountsByMode(in);
    // The 700 note uses up the whole cash share of 600, and the 100 left over goes on to card.
    EXPECT_DOUBLE_EQ(open.at(zt_core::PaymentKeys::cash), 0);
    EXPECT_DOUBLE_EQ(open.at(zt_core::PaymentKeys::card), 150);  // 300 - 50, then 100 of the note
    EXPECT_DOUBLE_EQ(open.at(zt_core::PaymentKeys::credit), 400);
    // A share whose key is not recognised is dropped, so its 99 neither opens an entry nor absorbs
    // part of the note.
    EXPECT_EQ(open.count(zt_core::PaymentKeys::unknown), 0u);
    // The keys keep the order of the shares, and cash stays listed although nothing of it is open
    // any more.
    EXPECT_EQ(refundPaymentKeys(in),
              (std::vector<zt_core::PaymentKeys>{zt_core::PaymentKeys::credit, zt_core::PaymentKeys::cash,
                                                 zt_core::PaymentKeys::card}));

    // The faded-tender note is a refund's only.
    in.isPaymentEnabled = [](const Payment& p) { return p.id != kCash.id; };
    // Cash is among the offered modes and the callback refuses it, which is enough to bring up the
    // note.
    EXPECT_TRUE(showDisabledTenderNote(in));
    in.isRefund = false;
    EXPECT_FALSE(showDisabledTenderNote(in));
}

TEST(TenderList, IconsByKey) {
    // An unknown key falls back to the universal currency icon. PAYMENT_NECTOR expects the same
    // path, so its row would also pass through that fallback.
    const struct {
        const char* key;
        const char* path;
    } cases[] = {
        {"PAYMENT_CASH", "assets/svg/cash_icon.svg"},      {"PAYMENT_TDS", "assets/svg/cash_icon.svg"},
        {"PAYMENT_CARD", "assets/svg/card_icon.svg"},      {"PAYMENT_VOUCHER", "assets/svg/wallet_icon.svg"},
        {"PAYMENT_CREDIT", "assets/svg/credit_sale_icon.svg"}, {"PAYMENT_NO_CHARGE", "assets/svg/credit_note_icon.svg"},
        {"PAYMENT_SCAN_PAY", "assets/tavoro/send_to_pos.svg"}, {"AANI_PAY", "assets/svg/alipay.svg"},
        {"PAYMENT_NECTOR", "assets/svg/universal_currency.svg"}, {"whatever", "assets/svg/universal_currency.svg"},
    };
    for (const auto& c : cases) EXPECT_EQ(icon(c.key), QString::fromLatin1(c.path)) << c.key;
    // The key is given twice to show that the later entry wins. A key missing from the configured
    // map still gets its built-in icon, as cash does below.
    const auto configured = toMap({{"PAYMENT_CARD", "assets/svg/a.svg"}, {"PAYMENT_CARD", "assets/svg/b.svg"}});
    EXPECT_EQ(icon("PAYMENT_CARD", configured), QString("assets/svg/b.svg"));
    EXPECT_EQ(icon("PAYMENT_CASH", configured), QString("assets/svg/cash_icon.svg"));
    // Surrounding spaces and letter case do not matter when the currency text is matched.
    EXPECT_TRUE(usesDirhamIcon(" aed "));
    EXPECT_TRUE(usesDirhamIcon("Dhs"));
    EXPECT_FALSE(usesDirhamIcon("INR"));
}
