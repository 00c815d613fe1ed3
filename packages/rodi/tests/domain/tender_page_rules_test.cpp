/*
 * Fixes the rules for money and codes on the credit note, voucher, wallet and promotion pages,
 * calling them directly without an event loop or a server. The credit note cases first settle what
 * a note is worth and then cap that at the amount due. The others cover button labels, what an
 * amount field accepts, which promotion value applies and the exact JSON text of a redemption
 * request.
 */
#include <gtest/gtest.h>

#include "rodi/domain/tender_pages/credit_note_cubits.h"
#include "rodi/domain/tender_pages/nector_cubits.h"
#include "rodi/domain/tender_pages/voucher_cubits.h"

using namespace rodi;

TEST(TenderPageRules, ACodedNoteNeverPaysMoreThanIsDue) {
    struct Case {
        double note, due, expected;
    } cases[] = {{500, 320.5, 320.5}, {120, 300, 120}, {75, 75, 75}};
    for (const Case& c : cases) {
        // creditNoteBalance is left unset here, so the note is worth its full amount and the
        // smaller of that and the due is paid: 500 against 320.5 pays 320.5.
        CreditNoteList note;
        note.amount = c.note;
        EXPECT_DOUBLE_EQ(CreditNoteRules::codedAmount(note, c.due), c.expected) << c.note << " / " << c.due;
    }
    std::vector<CreditNoteList> notes(2);
    notes[0].id = QStringLiteral("11");
    notes[1].id = QStringLiteral("12");
    notes[1].amount = 40;
    // The pointer is dereferenced on the next line, so a miss has to stop the test here. An
    // unknown id gives a null pointer, which callers must check for.
    ASSERT_NE(CreditNoteRules::find(notes, QStringLiteral("12")), nullptr);
    EXPECT_DOUBLE_EQ(CreditNoteRules::find(notes, QStringLiteral("12"))->amount, 40);
    EXPECT_EQ(CreditNoteRules::find(notes, QStringLiteral("13")), nullptr);
}

TEST(TenderPageRules, ANotePaysWhatIsLeftOfItWhenItsBalanceIsGiven) {
    struct Case {
        double amount;
        // Unset and 0 mean different things: without a balance the whole amount counts, while a
        // balance of 0 is a spent note that pays nothing.
        std::optional<double> balance;
        // redeemable ignores the due and coded is capped by it: with 118 left and 100 due they are
        // 118 and 100.
        double due, redeemable, coded;
    } cases[] = {
        {236, 118, 1000, 118, 118},        // part redeemed: what is left, even with more due
        {236, 118, 100, 118, 100},         // ... and with a code no more than is due
        {236, 236, 1000, 236, 236},        // never redeemed
        {236, std::nullopt, 1000, 236, 236},  // no balance given: the amount
        {236, 0, 1000, 0, 0},              // spent whole
        {236, -1, 1000, 236, 236},         // no balance a note can have: the amount
        {100, 150, 1000, 100, 100},        // a balance above the amount pays the amount
        {99.99, 49.995, 1000, 49.995, 49.995},
    };
    for (const Case& c : cases) {
        CreditNoteList note;
        note.amount = c.amount;
        note.creditNoteBalance = c.balance;
        const std::string label = std::to_string(c.amount) + " / " + (c.balance ? std::to_string(*c.balance) : "none");
        EXPECT_DOUBLE_EQ(CreditNoteRules::redeemable(note), c.redeemable) << label;
        EXPECT_DOUBLE_EQ(CreditNoteRules::codedAmount(note, c.due), c.coded) << label << " due " << c.due;
    }
}

TEST(TenderPageRules, TheVoucherButtonWritesThePlainRealAmount) {
    // A whole amount still gets one decimal, and 99.75 keeps both of its digits instead of being
    // rounded to one.
    EXPECT_EQ(VoucherRules::acceptLabel(QStringLiteral("Accept"), 150), QStringLiteral("Accept 150.0"));
    EXPECT_EQ(VoucherRules::acceptLabel(QStringLiteral("Accept"), 99.75), QStringLiteral("Accept 99.75"));
    EXPECT_EQ(VoucherRules::acceptLabel(QStringLiteral("Accept"), 0), QStringLiteral("Accept 0.0"));
}

TEST(TenderPageRules, TheWalletFieldRefusesOnlyNumbersAboveItsMaximum) {
    // The maximum itself is allowed, so "80" and "80.00" pass and "80.01" does not. Text that is
    // no number passes as well, so this formatter does not guarantee that the field holds an
    // amount. "1e3" is read as 1000 and refused.
    const MaxAmountInputFormatter formatter(80);
    const auto old = zt_core::TextEditingValue::collapsed(QStringLiteral("8"), 1);
    struct Case {
        const char* typed;
        bool kept;
    } cases[] = {{"80", true}, {"80.00", true}, {"80.01", false}, {"800", false}, {"", true},
                 {"  ", true}, {"abc", true},   {" 79 ", true},   {"1e3", false}};
    for (const Case& c : cases) {
        const auto typed = zt_core::TextEditingValue::collapsed(QString::fromLatin1(c.typed), 2);
        // A refusal gives back the old value untouched; the number is not cut down to 80.
        EXPECT_EQ(formatter.formatEditUpdate(old, typed), c.kept ? typed : old) << c.typed;
    }
}

TEST(TenderPageRules, PromotionValuesOffersAndTheRedemptionRequest) {
    zt_core::NectorLoyaltyPreview preview;
    preview.deltaRedeemable = 25;  // the reply's first promotion, listed or not
    preview.promotions = {{QStringLiteral("Small"), QString(), 30}, {QStringLiteral("Large"), QString(), 60}};
    // The list has the indexes 0 and 1; 2 and -1 lie outside it and fall back to deltaRedeemable,
    // here 25.
    struct Case {
        int index;
        double value;
    } cases[] = {{0, 30}, {1, 60}, {2, 25}, {-1, 25}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(NectorRules::promotionValue(preview, c.index), c.value) << c.index;
    // With no promotions even index 0 is out of range, so the fallback applies again.
    preview.promotions.clear();
    EXPECT_DOUBLE_EQ(NectorRules::promotionValue(preview, 0), 25);

    EXPECT_EQ(NectorRules::offerText(QStringLiteral("Get {currency_symbol}10 off for 100 {coin_name}"), QStringLiteral("₹")),
              QStringLiteral("Get ₹10 off for 100 coins"));
    // Surrounding spaces do not count: this text is seven characters long but holds five digits,
    // one short of the six that pass below.
    EXPECT_FALSE(NectorRules::isCompleteCode(QStringLiteral(" 12345 ")));
    EXPECT_TRUE(NectorRules::isCompleteCode(QStringLiteral("123456")));
    // Unlike the voucher label, a whole number of coins is written without a decimal.
    EXPECT_EQ(NectorRules::coins(120), QStringLiteral("120"));
    EXPECT_EQ(NectorRules::coins(12.5), QStringLiteral("12.5"));

    // The flag decides whether wallet_type is in the request at all; with false the key is left
    // out, not sent empty. The amount is a real number, so 90 is written as 90.0, and the text
    // comparison also fixes the order of the keys.
    EXPECT_EQ(NectorRedeemCubit::redemptionRequest(true, QStringLiteral("98"), QStringLiteral("111111"),
                                                   QStringLiteral("ORD"), 90)
                  .toJson()
                  .dump(),
              R"({"mobile":"98","wallet_type":"coins","amount":90.0,"action":"perform","otp":"111111","reference_order_id":"ORD"})");
    EXPECT_EQ(NectorRedeemCubit::redemptionRequest(false, QStringLiteral("98"), QStringLiteral("111111"),
                                                   QStringLiteral("ORD"), 40.5)
                  .toJson()
                  .dump(),
              R"({"mobile":"98","amount":40.5,"action":"perform","otp":"111111","reference_order_id":"ORD"})");
}
