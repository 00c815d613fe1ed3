/*
 * Checks the decisions behind a payment page as plain function calls, with no page, terminal or
 * server taking part. Small builders make modes, tenders and sale or refund requests in currency
 * units, while remainders, caps and limits are compared as whole hundredths. The tests cover a tap
 * and its refusals, the amount of a tender, the event or provider chosen for it and the completed
 * sale, then refunds with their caps, ids and settlement choices, and the checks on typed input.
 * No test depends on another, but inside a test one context is often changed step by step, so the
 * order of its checks matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <variant>

#include "rodi/domain/payment/accept_rules.h"
#include "rodi/domain/payment/mode_rules.h"
#include "rodi/domain/payment/payment_page_rules.h"
#include "rodi/domain/payment/provider_rules.h"
#include "rodi/domain/payment/refund_rules.h"
#include "zt_core/utils/minor_units.h"

using namespace rodi::payment;
using zt_core::AcceptPaymentModel;
using zt_core::PaymentKeys;

namespace {

// Each mode gets the same id 1, so the rules under test have to tell modes apart by their key.
// Store modes, which arrive with display names, pass the name explicitly.
zt_core::Payment mode(const char* key, const char* name = "", bool integrated = false) {
    zt_core::Payment p;
    p.id = 1;
    p.key = QString::fromLatin1(key);
    p.name = QString::fromLatin1(name);
    p.printName = p.name;
    p.isSystemIntegrated = integrated;
    return p;
}

// Builds a payment already chosen on the page. The amount goes into both the accept model and the
// order payment, so rules that read either one see the same figure, and the key doubles as the
// mode's name.
zt_payment::SelectedPaymentRef tender(const char* key, double amount, AcceptPaymentModel::Details details = {},
                                      double changeBack = 0) {
    auto chosen = std::make_shared<zt_core::SelectedPayment>();
    chosen->payment = mode(key, key);
    chosen->acceptModel = AcceptPaymentModel(amount, changeBack, amount, details);
    chosen->orderPayment.amount = amount;
    chosen->orderPayment.paymentType = QString::fromLatin1(key);
    return chosen;
}

// Leaves the transaction type at its default, which the rules treat as an ordinary sale; tests for
// other kinds set it themselves.
zt_core::PaymentRequest sale(double total) {
    zt_core::PaymentRequest request;
    request.amountDetail = zt_core::AmountDetail::amount(total);
    return request;
}

// Turns a sale into a refund by its "voidPayment" type. Each split names a mode and how much of
// the original order was paid with it, and the refund caps are computed from these. TXN-9 is the
// order-wide id used when a split has none of its own.
zt_core::PaymentRequest refund(double total, std::vector<std::pair<const char*, double>> splits) {
    zt_core::PaymentRequest request = sale(total);
    request.transactionType = QStringLiteral("voidPayment");
    request.transactionId = QStringLiteral("TXN-9");
    std::vector<zt_core::PaymentSplit> list;
    for (const auto& [key, amount] : splits) {
        zt_core::PaymentSplit split;
        split.paymentId = QString::fromLatin1(key);
        split.amount = amount;
        list.push_back(split);
    }
    // The optional is set even when no splits were given, so refund(100, {}) has an empty list and
    // not a missing one.
    request.paymentSplits = list;
    return request;
}

// Marks a credit note that is given out as the refund, which the caps charge against other modes.
// A plain PAYMENT_CREDIT_NOTE tender without the flag carries no such mark.
AcceptPaymentModel::Details issuedNote() {
    AcceptPaymentModel::Details details;
    details.isIssueCreditNote = true;
    return details;
}

}  // namespace

TEST(PaymentMoney, CentsAddUpWhereDoublesDoNot) {
    ASSERT_NE(58.07 + 180.48, 238.55);  // why the page counts in hundredths
    const auto request = sale(238.55);
    const Tenders tenders{tender("PAYMENT_CASH", 58.07), tender("PAYMENT_CARD", 180.48)};
    // Each tender is turned into hundredths before adding: 5807 + 18048 = 23855, exactly the
    // total, so nothing remains and the sale is complete.
    EXPECT_EQ(collectedMinor(tenders), 23855);
    EXPECT_EQ(remainingMinor(request, tenders), 0);
    EXPECT_TRUE(isComplete(remainingMinor(request, tenders), tenders.size()));
    // One hundredth short is reported as 1 and not rounded away.
    EXPECT_EQ(remainingMinor(request, {tender("PAYMENT_CASH", 238.54)}), 1);
}

// A tap can break several rules at once, and tapRefusal returns the first one in its fixed order.
// Some cases therefore break two rules on purpose to show which message wins.
TEST(PaymentTapGuards, RefusalsInTheirOrder) {
    struct Case {
        const char* name;
        TapContext tap;
        const char* refusal;  // nullptr: passes
    };
    // The starting point passes: a sale of 100.00 with a customer and a cap of 100.00. Each case
    // then spoils just what it tests.
    auto base = [](const char* key) {
        TapContext tap;
        tap.mode = mode(key);
        tap.customerSelected = true;
        tap.totalMinor = 10000;
        tap.refundCapMinor = 10000;
        return tap;
    };
    std::vector<Case> cases;
    {
        TapContext t = base("PAYMENT_LOYALTY");
        t.isRefund = true;
        t.collectedKeys = {QStringLiteral("PAYMENT_NECTOR")};
        cases.push_back({"loyalty in a refund comes first",
                         t, "Loyalty points cannot be refunded. Please select another payment method."});
    }
    {
        // Nector and a credit sale exclude each other whichever was collected first, so this case
        // and the next check both directions.
        TapContext t = base("PAYMENT_NECTOR_LOYALITY");
        t.collectedKeys = {QStringLiteral("PAYMENT_CREDIT")};
        cases.push_back({"nector after credit sale", t, "Nector cannot be used together with a Credit Sales payment"});
    }
    {
        TapContext t = base("PAYMENT_CREDIT");
        t.collectedKeys = {QStringLiteral("PAYMENT_NECTOR")};
        cases.push_back({"credit sale after nector", t, "Nector cannot be used together with a Credit Sales payment"});
    }
    {
        // PAYMENT_CREDIT_NOTE begins with PAYMENT_CREDIT but is a different mode, so the exclusion
        // has to compare whole keys and not prefixes.
        TapContext t = base("PAYMENT_CREDIT_NOTE");
        t.collectedKeys = {QStringLiteral("PAYMENT_NECTOR")};
        cases.push_back({"nector with credit note is fine", t, nullptr});
    }
    {
        // The mandatory customer is missing here too, yet the card message is expected: the manual
        // card check comes before the customer check.
        TapContext t = base("PAYMENT_CARD");
        t.networkFlavour = true;
        t.customerSelected = false;
        t.mandateCustomer = true;
        cases.push_back({"manual card off, no configuration", t, "Manual Card Payment is disabled in settings."});
        t.firstCardAggregator = QStringLiteral("PAYTM_CLOUD");
        cases.push_back({"manual card off, another aggregator", t, "Manual Card Payment is disabled in settings."});
        // With one of these aggregators the card is taken by a terminal and no longer counts as
        // manual, so the next broken rule, the missing customer, comes to light.
        for (const char* aggregator : {"PINELABS-CLOUD", "NETWORK_CLOUD", "WORLDLINE_CLOUD"}) {
            t.firstCardAggregator = QString::fromLatin1(aggregator);
            cases.push_back({"a cloud terminal takes the card, then the customer", t,
                             "Customer information is mandatory. Please add customer to proceed."});
        }
        // The cases hold copies of the context, so changing it here leaves those already added as
        // they were.
        t.networkFlavour = false;
        t.firstCardAggregator.reset();
        t.customerSelected = true;
        cases.push_back({"outside the network flavour the card is never refused", t, nullptr});
    }
    {
        // The mandatory flag is not set here: a credit note needs a customer by itself, while cash
        // in the same context passes.
        TapContext t = base("PAYMENT_CREDIT_NOTE");
        t.customerSelected = false;
        cases.push_back({"a credit note needs a customer", t, "Please add customer to proceed."});
        t.mode = mode("PAYMENT_CASH");
        cases.push_back({"cash does not", t, nullptr});
    }
    {
        TapContext t = base("PAYMENT_CASH");
        t.billingUserRequired = true;
        cases.push_back({"billing user missing", t, "Please select billing user to proceed"});
        t.billingUserChosen = true;
        cases.push_back({"billing user chosen", t, nullptr});
    }
    {
        TapContext t = base("PAYMENT_CASH");
        t.isRefund = true;
        // A cap of 0 means that nothing is left to pay back, which stops a refund in cash.
        t.refundCapMinor = 0;
        cases.push_back({"refund without balance", t, "No refundable payment balance available"});
        // No charge is the exception: with a total of 0 there is nothing to pay back, so the empty
        // cap does not matter.
        t.mode = mode("PAYMENT_NO_CHARGE");
        t.totalMinor = 0;
        cases.push_back({"a zero refund to no charge passes with cap 0", t, nullptr});
    }
    for (const auto& c : cases) {
        const auto refusal = tapRefusal(c.tap);
        if (c.refusal)
            EXPECT_EQ(refusal.value_or(QStringLiteral("<none>")), QString::fromLatin1(c.refusal)) << c.name;
        else
            EXPECT_FALSE(refusal) << c.name << ": " << refusal.value_or(QString()).toStdString();
    }
}

// After the refusals a tap may still need a confirmation gate, or may settle without the amount
// sheet. A cash refund needs a gate; a refund to a credit note needs none and settles at the tap,
// as long as the cap is above 0.
TEST(PaymentTapGates, GatesAndTheCreditNoteSettledAtTap) {
    TapContext t;
    t.mode = mode("PAYMENT_CASH");
    t.isRefund = true;
    t.customerSelected = true;
    t.totalMinor = t.refundCapMinor = 5000;
    EXPECT_EQ(tapGates(t), std::vector<TapGate>{TapGate::refundExceptCredit});
    EXPECT_FALSE(settlesAtTap(t));
    t.mode = mode("PAYMENT_CREDIT_NOTE");
    EXPECT_TRUE(tapGates(t).empty());
    EXPECT_TRUE(settlesAtTap(t));
    t.refundCapMinor = 0;
    // With nothing left to refund, the credit note must not settle by itself either.
    EXPECT_FALSE(settlesAtTap(t));
    t.mode = mode("PAYMENT_NO_CHARGE");
    // Back to a sale, where no charge has a gate of its own.
    t.isRefund = false;
    EXPECT_EQ(tapGates(t), std::vector<TapGate>{TapGate::noCharge});
}

// The limit depends on the mode and must be exceeded, not just reached: cash needs a PAN from
// 5000001 hundredths, that is above 50,000.00, while card needs it above 200,000.00. UPI at
// exactly 200,000.00 passes without one. If either the validation or the India flag is off, even
// 300,000.00 in cash asks for nothing.
TEST(PaymentPan, TotalsAndModes) {
    struct Case {
        bool validate, india;
        PaymentKeys mode;
        qint64 total;
        bool required;
    };
    const Case cases[] = {
        {true, true, PaymentKeys::cash, 5000001, true},    {true, true, PaymentKeys::card, 5000001, false},
        {true, true, PaymentKeys::cash, 5000000, false},   {true, true, PaymentKeys::card, 20000001, true},
        {true, true, PaymentKeys::upi, 20000000, false},   {false, true, PaymentKeys::cash, 30000000, false},
        {true, false, PaymentKeys::cash, 30000000, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isPanRequired(c.validate, c.india, c.mode, c.total), c.required)
            << zt_core::toString(c.mode).toStdString() << " " << c.total;
    // This minimum is inclusive: 2300 hundredths are the 23 named in the message, and 2299 are too
    // few.
    EXPECT_FALSE(meetsRailMinimum(2299));
    EXPECT_TRUE(meetsRailMinimum(2300));
    EXPECT_STREQ(railMinimumMessage(), "Minimum Amount should be 23");
}

TEST(PaymentTenderResults, CreditNoteAndVoucherCutToWhatIsLeft) {
    // 100 due, 80 paid: a note of 50 pays 20, not 50.
    EXPECT_DOUBLE_EQ(creditNoteTenderAmount(50, 2000), 20);
    // The first argument is in currency units and the second in hundredths, so 15 against 2000
    // means 15.00 with 20.00 left; the note is smaller and is used up whole.
    EXPECT_DOUBLE_EQ(creditNoteTenderAmount(15, 2000), 15);
    // Vouchers follow the same rule: 150 against 100.00 due counts as 100 and the rest of the
    // voucher is not turned into change.
    EXPECT_DOUBLE_EQ(voucherTenderAmount(150, 10000), 100);
    EXPECT_DOUBLE_EQ(voucherTenderAmount(40, 10000), 40);
    // The tender is cut to 20, but the model keeps the full 100 as the original payable and gives
    // no change.
    const auto model = proceedModel(20, 100, {});
    EXPECT_DOUBLE_EQ(model.originalPayable(), 100);
    EXPECT_DOUBLE_EQ(model.changeBack(), 0);
}

// Each key maps to one alternative of the event variant. An unknown key still sends the fallback
// event, while the last three keys in the table send nothing.
TEST(PaymentEvents, OneEventPerSaleMode) {
    struct Case {
        const char* key;
        std::size_t index;  // of the PaymentEvent variant; npos: nothing sent
    };
    using E = zt_payment::PaymentEvent;
    // Takes the index from a real event, so the table does not depend on the order of the
    // variant's alternatives.
    auto idx = [](E e) { return e.index(); };
    const std::size_t none = std::string::npos;
    const Case cases[] = {
        {"PAYMENT_CASH", idx(zt_payment::CashPaymentEvent{})},
        {"PAYMENT_CARD", idx(zt_payment::CardPaymentEvent{})},
        {"PAYMENT_WALLET", idx(zt_payment::WalletPaymentEvent{})},
        {"PAYMENT_CREDIT", idx(zt_payment::CreditSalesPaymentEvent{})},
        {"PAYMENT_CHEQUE", idx(zt_payment::ChequePaymentEvent{})},
        {"PAYMENT_UPI", idx(zt_payment::UpiPaymentEvent{})},
        {"PAYMENT_CREDIT_NOTE", idx(zt_payment::CreditNotePaymentEvent{})},
        {"PAYMENT_BANK_XFER", idx(zt_payment::DefaultBankTransferEvent{})},
        {"PAYMENT_VOUCHER", idx(zt_payment::VoucherPaymentEvent{})},
        {"PAYMENT_NO_CHARGE", idx(zt_payment::NoChargePaymentEvent{})},
        {"AANI_PAY", idx(zt_payment::AaniPayPaymentEvent{})},
        {"PAYMENT_NPCI", idx(zt_payment::NpciPaymentEvent{})},
        {"PAYMENT_SOMETHING", idx(zt_payment::FallbackPaymentEvent{})},
        {"PAYMENT_NECTOR_LOYALITY", idx(zt_payment::NectorPaymentEvent{})},
        {"PAYMENT_DURO", none},
        {"PAYMENT_SEND_TO_POS", none},
        {"PAYMENT_VODEVEVAZAZA", none},
    };
    for (const auto& c : cases) {
        // Each mode gets the same filled input, reference id included; which of the fields matter
        // is left to the event built from it.
        SaleEventInput in;
        in.mode = mode(c.key);
        in.model = AcceptPaymentModel::ofAmount(10);
        in.orderId = QStringLiteral("ORD-1");
        in.referenceId = QStringLiteral("CN-4");
        const auto event = saleEventFor(in);
        EXPECT_EQ(event ? event->index() : none, c.index) << c.key;
    }
    SaleEventInput card;
    card.mode = mode("PAYMENT_CARD");
    card.orderId = QStringLiteral("ORD-1");
    // std::get throws if another event was chosen, so this checks the kind as well as the order id
    // that must travel with the card payment.
    const auto sent = std::get<zt_payment::CardPaymentEvent>(*saleEventFor(card));
    EXPECT_EQ(sent.orderId.value_or(QString()), QStringLiteral("ORD-1"));
    SaleEventInput note = card;
    note.mode = mode("PAYMENT_CREDIT_NOTE");
    note.referenceId = QStringLiteral("CN-4");
    EXPECT_EQ(std::get<zt_payment::CreditNotePaymentEvent>(*saleEventFor(note)).creditNoteReferenceId,
              QStringLiteral("CN-4"));
    SaleEventInput nector = card;
    nector.mode = mode("PAYMENT_NECTOR_LOYALITY");
    // The plain and the loyalty form of Nector share one event type, so this flag is what tells
    // the receiver which one was used.
    EXPECT_TRUE(std::get<zt_payment::NectorPaymentEvent>(*saleEventFor(nector)).loyalty);
}

// Complete and closing at once are two questions. A payment is complete when nothing is left and
// at least one tender exists; it closes at once only when a lone tender other than Nector covers
// it.
TEST(PaymentCompletion, CloseWaitAndHandBack) {
    const auto request = sale(100);
    // 150 were handed over for 100, so the tender counts 100 and carries 50 as change; the change
    // does not hold up the closing.
    const Tenders lone{tender("PAYMENT_CASH", 100, {}, 50)};
    EXPECT_TRUE(closesAtOnce(remainingMinor(request, lone), lone));
    // 120 against 100 makes the remainder zero or less, which has to count as covered too.
    const Tenders over{tender("PAYMENT_CASH", 120)};
    EXPECT_TRUE(closesAtOnce(remainingMinor(request, over), over));
    const Tenders nector{tender("PAYMENT_NECTOR", 100)};
    EXPECT_FALSE(closesAtOnce(remainingMinor(request, nector), nector));
    EXPECT_TRUE(isComplete(remainingMinor(request, nector), nector.size()));
    // 40 + 60 cover the total, but with two tenders the page waits instead of closing by itself.
    const Tenders two{tender("PAYMENT_CASH", 40), tender("PAYMENT_CARD", 60)};
    EXPECT_FALSE(closesAtOnce(remainingMinor(request, two), two));
    EXPECT_TRUE(isComplete(remainingMinor(request, two), two.size()));
    const Tenders partial{tender("PAYMENT_CASH", 99.99)};
    EXPECT_FALSE(isComplete(remainingMinor(request, partial), partial.size()));
    // A total of 0 is not finished by itself: without a tender there is nothing to hand back, so
    // somebody still has to choose a mode.
    EXPECT_FALSE(isComplete(0, 0));

    // The result has room for one loyalty account. The last tender with a valid id wins, giving 9
    // with 25 points and not a sum of 10 + 25, and the id -1 of the third tender counts as none.
    AcceptPaymentModel::Details first, second, ignored;
    first.loyaltyId = 7;
    first.loyaltyPoints = 10;
    second.loyaltyId = 9;
    second.loyaltyPoints = 25;
    ignored.loyaltyId = -1;
    ignored.loyaltyPoints = 99;
    const Tenders paid{tender("PAYMENT_CASH", 58.07, first, 1.93), tender("PAYMENT_LOYALTY", 80, second),
                       tender("PAYMENT_CARD", 100.48, ignored)};
    zt_core::UserInfo user;
    user.userId = 4;
    user.userName = QStringLiteral("Anna");
    const auto success = buildSuccess(paid, user, QStringLiteral("Gift"));
    ASSERT_EQ(success.payments.size(), 3u);
    // Sub ids number the tenders from 1 in the order they were taken, so the third gets 3.
    EXPECT_EQ(success.payments[0].paymentSubID, 1);
    EXPECT_EQ(success.payments[2].paymentSubID, 3);
    EXPECT_EQ(success.payments[1].paymentType, QStringLiteral("PAYMENT_LOYALTY"));
    EXPECT_DOUBLE_EQ(success.changeBack, 1.93);
    EXPECT_EQ(success.loyaltyId, 9);
    EXPECT_EQ(success.loyaltyPoints, 25);
    EXPECT_EQ(success.billingUser.userName, QStringLiteral("Anna"));
    EXPECT_EQ(success.remark.value_or(QString()), QStringLiteral("Gift"));
    // 58.07 + 80 + 100.48 is compared in hundredths, since the sum of the doubles need not equal
    // 238.55 exactly.
    EXPECT_EQ(zt_core::toMinorUnits(success.amount()), 23855);
}

TEST(PaymentModes, OfferedEnabledLabelsShortcuts) {
    const std::vector<zt_core::Payment> store{mode("PAYMENT_CASH", "Cash"), mode("PAYMENT_NECTOR", "Nector"),
                                              mode("PAYMENT_UPI", "UPI", true)};
    // Joins the keys into one text, so a single comparison checks both which modes are offered and
    // their order.
    auto keys = [](const std::vector<zt_core::Payment>& modes) {
        QStringList list;
        for (const auto& m : modes) list << m.key;
        return list.join(QLatin1Char(','));
    };
    auto request = sale(100);
    // The store has no credit note mode, so the built-in one is added at the end of the list for
    // an unrestricted sale.
    EXPECT_EQ(keys(paymentModesForBill(store, request)),
              QStringLiteral("PAYMENT_CASH,PAYMENT_NECTOR,PAYMENT_UPI,PAYMENT_CREDIT_NOTE"));
    EXPECT_EQ(paymentModesForBill(store, request).back(), builtInCreditNotePayment());
    EXPECT_EQ(builtInCreditNotePayment().id, 13);
    // A request that names payment ids no longer gets the built-in credit note, though in this
    // call the store's own modes all stay in the list.
    request.paymentIds = {QStringLiteral("PAYMENT_CASH")};
    EXPECT_EQ(keys(paymentModesForBill(store, request)), QStringLiteral("PAYMENT_CASH,PAYMENT_NECTOR,PAYMENT_UPI"));
    // Settling a credit drops Nector and does not add the credit note.
    auto settle = sale(100);
    settle.transactionType = QStringLiteral("creditSettlement");
    EXPECT_EQ(keys(paymentModesForBill(store, settle)), QStringLiteral("PAYMENT_CASH,PAYMENT_UPI"));
    // The built-in credit note is not added for a refund, so a store without modes offers nothing
    // at all.
    EXPECT_TRUE(paymentModesForBill({}, refund(100, {})).empty());

    // A system-integrated mode needs a configuration to be enabled. The same mode entered by hand
    // does not, as the second check shows.
    EnabledContext saleContext;
    EXPECT_FALSE(isPaymentEnabled(mode("PAYMENT_UPI", "UPI", true), saleContext));
    EXPECT_TRUE(isPaymentEnabled(mode("PAYMENT_UPI", "UPI", false), saleContext));
    saleContext.hasConfiguration = true;
    EXPECT_TRUE(isPaymentEnabled(mode("PAYMENT_UPI", "UPI", true), saleContext));
    // A refund of 100.00 with a cap of 0 disables cash. Once the total is 0 as well, no charge
    // becomes available, the same exception as at the tap.
    EnabledContext refundContext{true, 10000, 0, false};
    EXPECT_FALSE(isPaymentEnabled(mode("PAYMENT_CASH"), refundContext));
    refundContext.totalMinor = 0;
    EXPECT_TRUE(isPaymentEnabled(mode("PAYMENT_NO_CHARGE"), refundContext));

    // Here the second argument is just the key, so the mode's own name is used, trimmed; a blank
    // name leaves the key. In the last case the argument is a real label and wins over the name
    // "Till".
    EXPECT_EQ(paymentLabel(mode("PAYMENT_X", "  "), QStringLiteral("PAYMENT_X")), QStringLiteral("PAYMENT_X"));
    EXPECT_EQ(paymentLabel(mode("PAYMENT_X", " Gift "), QStringLiteral("PAYMENT_X")), QStringLiteral("Gift"));
    EXPECT_EQ(paymentLabel(mode("PAYMENT_CASH", "Till"), QStringLiteral("Cash")), QStringLiteral("Cash"));

    // A shortcut finds a mode only if the store has it, so pay_card finds nothing here, and
    // split_payment names an action and not a mode.
    EXPECT_EQ(modeForShortcut(store, QStringLiteral("pay_cash"))->name, QStringLiteral("Cash"));
    EXPECT_FALSE(modeForShortcut(store, QStringLiteral("pay_card")));
    EXPECT_FALSE(modeForShortcut(store, QStringLiteral("split_payment")));
    EXPECT_EQ(shortcutIdForKey(QStringLiteral("PAYMENT_UPI")).value_or(QString()), QStringLiteral("pay_upi"));
}

// Provider choice looks at the typed card details first, then at the configuration matching the
// mode, and then at the defaults without any configuration. The result holds either a provider or
// an error text.
TEST(PaymentProviders, DecisionTable) {
    ProviderSession session;
    session.storeId = 11;
    session.deviceId = QStringLiteral("42");
    session.chainId = 3;
    // A fixed time makes the order id that is built from it predictable: it must come back as the
    // text "1700000000000".
    session.nowMillis = 1700000000000;
    // Each aggregator field gets a different value, so a provider that took its token or merchant
    // id from the wrong field would fail the comparison.
    auto config = [](const char* modeKey, const char* aggregator, bool active = true) {
        zt_core::PaymentConfigurations c;
        c.paymentMode = QString::fromLatin1(modeKey);
        c.paymentAggregator = QString::fromLatin1(aggregator);
        c.aggregatorID = QStringLiteral("MID-1");
        c.aggregatorID2 = QStringLiteral("POS-2");
        c.aggregatorID3 = QStringLiteral("TOKEN-3");
        c.aggregatorID4 = QStringLiteral("IMEI-4");
        c.aggregatorID5 = QStringLiteral("SALE");
        c.isActive = active;
        return c;
    };
    const std::vector<zt_core::PaymentConfigurations> pine{config("PAYMENT_CARD", "PINELABS-CLOUD")};
    // Details typed from a card slip mean that the card was already charged elsewhere. The default
    // card provider must then be used although a terminal is configured.
    AcceptPaymentModel::Details typed;
    typed.transactionNumber = QStringLiteral("T-1");
    typed.lastFourDigit = QStringLiteral("4242");
    typed.cardType = QStringLiteral("VISA");
    const auto byHand = providerFor(pine, AcceptPaymentModel(10, 0, 10, typed), PaymentKeys::card, session);
    ASSERT_TRUE(byHand.provider);
    EXPECT_TRUE(std::holds_alternative<zt_payment::CardDefaultProvider>(*byHand.provider));

    // The same configuration without typed details goes to the terminal.
    const auto onTerminal = providerFor(pine, AcceptPaymentModel::ofAmount(10), PaymentKeys::card, session);
    ASSERT_TRUE(isExternalTerminal(onTerminal.provider));
    // The reference points into onTerminal, so that choice has to stay alive while pl is used.
    const auto& pl = std::get<zt_payment::ExternalTerminalProviderType>(*onTerminal.provider);
    using Op = zt_payment::ExternalTerminalOperation;
    EXPECT_EQ(pl.providerKey, zt_payment::ExternalTerminalProviderKey::pineLabs);
    EXPECT_EQ(pl.paymentMode, zt_payment::ExternalTerminalPaymentMode::card);
    EXPECT_EQ(pl.supportedOperations, (std::set<Op>{Op::initiate, Op::status, Op::voidPayment}));
    EXPECT_EQ(pl.securityToken.value_or(QString()), QStringLiteral("TOKEN-3"));
    EXPECT_EQ(pl.merchantID.value_or(QString()), QStringLiteral("MID-1"));
    // The text form leaves the security token out, so printing a provider does not print the token
    // with it.
    EXPECT_FALSE(pl.toString().contains(QStringLiteral("TOKEN-3")));
    EXPECT_TRUE(supportsExternalPendingFlow(false, PaymentKeys::card, onTerminal));
    // With the first argument true the pending flow is off for the very same provider.
    EXPECT_FALSE(supportsExternalPendingFlow(true, PaymentKeys::card, onTerminal));

    const auto network = providerFor({config("PAYMENT_CARD", "NETWORK_CLOUD")}, AcceptPaymentModel::ofAmount(10),
                                     PaymentKeys::card, session);
    const auto& nd = std::get<zt_payment::ExternalTerminalProviderType>(*network.provider);
    EXPECT_EQ(nd.providerKey, zt_payment::ExternalTerminalProviderKey::networkDevice);
    EXPECT_EQ(nd.storeId, 11);
    // The session holds the device id as text; the provider needs it as the number 42.
    EXPECT_EQ(nd.deviceId, 42);
    EXPECT_EQ(nd.transactionType.value_or(QString()), QStringLiteral("SALE"));
    EXPECT_EQ(nd.orderID.value_or(QString()), QStringLiteral("1700000000000"));

    // The first entry matches the mode but is inactive, so the second serves. Its key "payment_upi
    // " differs in case and has a trailing space, which the comparison has to overlook.
    const auto upi = providerFor({config("PAYMENT_UPI", "WORLDLINE_CLOUD", false), config("payment_upi ", "PAYTM_CLOUD")},
                                 AcceptPaymentModel::ofAmount(10), PaymentKeys::upi, session);
    const auto& paytm = std::get<zt_payment::ExternalTerminalProviderType>(*upi.provider);
    EXPECT_EQ(paytm.providerKey, zt_payment::ExternalTerminalProviderKey::paytm);
    // This provider gets the third aggregator id through its metadata map and not through a field
    // of its own.
    EXPECT_EQ(paytm.metadata.value(QStringLiteral("aggregatorId3")), QStringLiteral("TOKEN-3"));

    // NPCI goes to an external provider even without a configuration. Using "x" as the stand-by
    // value makes a transaction type that is not set differ from one that is set but empty.
    const auto npci = providerFor({}, AcceptPaymentModel::ofAmount(10), PaymentKeys::npci, session);
    const auto& np = std::get<zt_payment::ExternalTerminalProviderType>(*npci.provider);
    EXPECT_EQ(np.transactionType.value_or(QStringLiteral("x")), QString());
    EXPECT_EQ(np.supportedOperations, (std::set<Op>{Op::initiate, Op::status, Op::cancel, Op::voidPayment}));

    // Cash cannot be taken on a terminal, so a configuration that claims it gives an error and no
    // provider, instead of slipping through to the default cash handling.
    const auto wrong = providerFor({config("PAYMENT_CASH", "RAZORPAY_CLOUD")}, AcceptPaymentModel::ofAmount(10),
                                   PaymentKeys::cash, session);
    EXPECT_FALSE(wrong.provider);
    EXPECT_EQ(wrong.error, QStringLiteral("External terminal flow is not supported for PaymentKeys.cash"));

    struct Fallback {
        PaymentKeys key;
        bool isDefault;
        std::size_t index;
    };
    using P = zt_payment::PaymentProviderType;
    // Without configurations the mode alone decides. Bank transfer is the one key listed twice:
    // the last argument of providerFor switches it between the default and the remote provider.
    const Fallback fallbacks[] = {
        {PaymentKeys::card, false, P(zt_payment::CardDefaultProvider{}).index()},
        {PaymentKeys::bankXFER, true, P(zt_payment::BankTransferDefaultProvider{}).index()},
        {PaymentKeys::bankXFER, false, P(zt_payment::TavoroProviderType{}).index()},
        {PaymentKeys::bankUSSD, false, P(zt_payment::TavoroProviderType{}).index()},
        {PaymentKeys::scanToPay, false, P(zt_payment::CloudPaymentProviderType{}).index()},
        {PaymentKeys::upi, false, P(zt_payment::UpiDefaultProvider{}).index()},
        {PaymentKeys::cash, false, P(zt_payment::ZTDefaultProvider{}).index()},
    };
    for (const auto& f : fallbacks) {
        const auto choice = providerFor({}, AcceptPaymentModel::ofAmount(10), f.key, session, f.isDefault);
        ASSERT_TRUE(choice.provider) << zt_core::toString(f.key).toStdString();
        EXPECT_EQ(choice.provider->index(), f.index) << zt_core::toString(f.key).toStdString();
    }
}

// What a terminal can do depends on both its provider and the mode: one provider can void a UPI
// payment while another can merely start it and ask for its status. Callers should ask this table
// before offering a void.
TEST(PaymentProviders, ConfigurationsAndTheTerminalFlow) {
    using Op = zt_payment::ExternalTerminalOperation;
    using K = zt_payment::ExternalTerminalProviderKey;
    using M = zt_payment::ExternalTerminalPaymentMode;
    EXPECT_EQ(externalTerminalOperations(K::worldline, M::upi), (std::set<Op>{Op::initiate, Op::status, Op::voidPayment}));
    EXPECT_EQ(externalTerminalOperations(K::razorpay, M::alipay), (std::set<Op>{Op::initiate}));
    EXPECT_EQ(externalTerminalOperations(K::pineLabs, M::upi), (std::set<Op>{Op::initiate, Op::status}));
    EXPECT_FALSE(externalTerminalPaymentMode(PaymentKeys::cash));
    // A status query has fewer kinds than there are modes, so scan to pay is asked for as a card
    // payment.
    EXPECT_EQ(statusPaymentType(PaymentKeys::scanToPay), zt_payment::PaymentType::card);
    EXPECT_EQ(statusPaymentType(PaymentKeys::bankXFER), zt_payment::PaymentType::bankXfer);
    // These modes may be served by a terminal, so their provider cannot be chosen before the
    // configurations are loaded. Cash does not depend on them and need not wait.
    for (PaymentKeys key : {PaymentKeys::card, PaymentKeys::upi, PaymentKeys::aliPay, PaymentKeys::aaniPay,
                            PaymentKeys::wechatPay, PaymentKeys::npci})
        EXPECT_TRUE(waitsForConfigurations(key)) << zt_core::toString(key).toStdString();
    EXPECT_FALSE(waitsForConfigurations(PaymentKeys::cash));
    EXPECT_TRUE(isRemoteProvider(zt_payment::TavoroProviderType{}));
    EXPECT_FALSE(isRemoteProvider(zt_payment::CardDefaultProvider{}));
    // The first entry relies on isActive being false by default; the ids 1 and 2 tell which one
    // came through.
    zt_core::PaymentConfigurations inactive, active;
    inactive.paymentMode = active.paymentMode = QStringLiteral("PAYMENT_UPI");
    inactive.id = 1;
    active.id = 2;
    active.isActive = true;
    const auto serving = configsForPaymentType({inactive, active}, PaymentKeys::upi);
    ASSERT_EQ(serving.size(), 1u);
    EXPECT_EQ(serving.front().id, 2);
    // Active entries push out inactive ones, but if there is no active entry the inactive one is
    // still returned instead of an empty list.
    EXPECT_EQ(configsForPaymentType({inactive}, PaymentKeys::upi).size(), 1u);
}

TEST(PaymentRefunds, CapsAndSettleableTotals) {
    // The order was paid 60 in cash and 40 by card. Each cap is what its split still holds after
    // the tenders already chosen.
    const auto order = refund(100, {{"PAYMENT_CASH", 60}, {"PAYMENT_CARD", 40}});
    struct Case {
        const char* name;
        zt_core::PaymentRequest request;
        Tenders chosen;
        qint64 cashCap, cardCap, settleable;
    };
    AcceptPaymentModel::Details note = issuedNote();
    // The caps are traced in hundredths. After 30 in cash, 6000 - 3000 = 3000 are left for cash
    // while the card keeps its 4000. An issued note of 50 is charged to cash first, leaving 6000 -
    // 5000 = 1000. Three thirds, 3333 + 3333 + 3334, use up 10000 with no remainder.
    const Case cases[] = {
        {"nothing chosen", order, {}, 6000, 4000, 10000},
        {"after 30 cash", order, {tender("PAYMENT_CASH", 30)}, 3000, 4000, 7000},
        {"issued note of 50 takes from cash first", order, {tender("PAYMENT_CREDIT_NOTE", 50, note)}, 1000, 4000, 5000},
        {"thirds leave nothing", refund(100, {{"PAYMENT_CASH", 100}}),
         {tender("PAYMENT_CASH", 33.33), tender("PAYMENT_CASH", 33.33), tender("PAYMENT_CASH", 33.34)}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(refundCap(c.request, c.chosen, PaymentKeys::cash), c.cashCap) << c.name;
        EXPECT_EQ(refundCap(c.request, c.chosen, PaymentKeys::card), c.cardCap) << c.name;
        EXPECT_EQ(settleableRefundTotal(c.request, c.chosen), c.settleable) << c.name;
    }
    // The loyalty share cannot be settled through another mode, so 50 of the 100 can be settled.
    // Loyalty still reports its own cap of 50, so the sum of the caps may exceed the settleable
    // total.
    const auto loyal = refund(100, {{"PAYMENT_NECTOR_LOYALITY", 50}, {"PAYMENT_CASH", 50}});
    EXPECT_EQ(settleableRefundTotal(loyal, {}), 5000);
    EXPECT_EQ(refundCap(loyal, {}, PaymentKeys::cash), 5000);
    EXPECT_EQ(refundCap(loyal, {}, PaymentKeys::nectorLoyalty), 5000);

    const auto credit = refund(100, {{"PAYMENT_CREDIT", 70}, {"PAYMENT_CASH", 30}});
    // The note of 50 takes the 30 in cash and stops at zero. The other 20 are not taken from the
    // credit part, which keeps its 7000.
    const auto left = remainingRefundByMode(credit, {tender("PAYMENT_CREDIT_NOTE", 50, note)});
    EXPECT_EQ(left.at(PaymentKeys::credit), 7000);
    EXPECT_EQ(left.at(PaymentKeys::cash), 0);

    // The arguments are the cap and the total. A cap of 1 is enough for cash, while no charge
    // passes only when the total is 0.
    EXPECT_TRUE(mayRefundThrough(1, 100, PaymentKeys::cash));
    EXPECT_FALSE(mayRefundThrough(0, 100, PaymentKeys::noCharge));
    EXPECT_TRUE(mayRefundThrough(0, 0, PaymentKeys::noCharge));
}

TEST(PaymentRefunds, VoidIdsAndEvents) {
    auto order = refund(100, {{"PAYMENT_CASH", 60}, {"PAYMENT_CARD", 40}});
    (*order.paymentSplits)[1].referenceId = QStringLiteral("RRN-1");
    (*order.paymentSplits)[1].transactionNumber = QStringLiteral("TN-1");
    order.transactionNumber = QStringLiteral("ORDER-TN");
    // The ids of the matching split come first, so the card is voided with its own reference.
    EXPECT_EQ(voidIdsFor(order, QStringLiteral("PAYMENT_CARD")).voidId, QStringLiteral("RRN-1"));
    EXPECT_EQ(voidIdsFor(order, QStringLiteral("PAYMENT_CARD")).transactionNumber, QStringLiteral("TN-1"));
    // The cash split has no ids, so the order's transaction id and number are used instead.
    EXPECT_EQ(voidIdsFor(order, QStringLiteral("PAYMENT_CASH")).voidId, QStringLiteral("TXN-9"));
    EXPECT_EQ(voidIdsFor(order, QStringLiteral("PAYMENT_CASH")).transactionNumber, QStringLiteral("ORDER-TN"));
    // Once the order has a reference of its own, it is preferred over TXN-9 for a mode that has no
    // split here.
    order.referenceID = QStringLiteral("ORDER-REF");
    EXPECT_EQ(voidIdsFor(order, QStringLiteral("PAYMENT_UPI")).voidId, QStringLiteral("ORDER-REF"));

    using E = zt_payment::PaymentEvent;
    const std::size_t none = std::string::npos;
    // Void events mirror the sale events, except that bank transfer reuses its ordinary event and
    // that some modes, in the last two rows, have no void event.
    const std::pair<const char*, std::size_t> cases[] = {
        {"PAYMENT_CASH", E(zt_payment::VoidCashPaymentEvent{}).index()},
        {"PAYMENT_CARD", E(zt_payment::VoidCardPaymentEvent{}).index()},
        {"PAYMENT_CREDIT_NOTE", E(zt_payment::VoidCreditNotePaymentEvent{}).index()},
        {"PAYMENT_BANK_XFER", E(zt_payment::BankTransferEvent{}).index()},
        {"PAYMENT_NECTOR", E(zt_payment::VoidNectorPaymentEvent{}).index()},
        {"PAYMENT_WECHAT", E(zt_payment::VoidWechatPayPaymentEvent{}).index()},
        {"PAYMENT_VODEVEVAZAZA", none},
        {"PAYMENT_TDS", none},
    };
    for (const auto& [key, index] : cases) {
        VoidEventInput in;
        in.mode = mode(key);
        in.voidId = QStringLiteral("TXN-9");
        const auto event = voidEventFor(in);
        EXPECT_EQ(event ? event->index() : none, index) << key;
    }
    VoidEventInput card;
    card.mode = mode("PAYMENT_CARD");
    card.voidId = QStringLiteral("RRN-1");
    card.transactionNumber = QStringLiteral("TN-1");
    // The void id becomes the event's transaction id, and the transaction number travels beside
    // it; mixing them up would name the wrong payment to the terminal.
    const auto sent = std::get<zt_payment::VoidCardPaymentEvent>(*voidEventFor(card));
    EXPECT_EQ(sent.transactionId, QStringLiteral("RRN-1"));
    EXPECT_EQ(sent.transactionNumber.value_or(QString()), QStringLiteral("TN-1"));
}

// Three ways to settle a refund are offered under different conditions. The context is changed
// step by step and never reset, so a flag switched on stays on for the checks after it.
TEST(PaymentRefunds, SettlementFlags) {
    // The current day is handed in, so the result does not depend on the day the test runs.
    const QDate today(2026, 12, 17);
    auto order = refund(100, {{"PAYMENT_CASH", 100}});
    order.orderStoreId = 5;
    order.orderCreationTimeLocal = QStringLiteral("2026-12-17 09:30:00");
    SettlementContext context;
    context.signedInStoreId = 5;
    context.cashRefundSettlement = true;
    context.today = today;
    EXPECT_TRUE(showCashSettlement(order, context));
    EXPECT_TRUE(showIssueCreditNote(order, context));
    EXPECT_FALSE(showNectorWalletSettlement(order, context));

    // Both cash and the credit note are refused for an order from another store. The cross-store
    // flag then allows the note for it.
    auto other = order;
    other.orderStoreId = 6;
    EXPECT_FALSE(showCashSettlement(other, context));
    EXPECT_FALSE(showIssueCreditNote(other, context));
    context.crossStoreCreditNote = true;
    EXPECT_TRUE(showIssueCreditNote(other, context));

    auto yesterday = order;
    // One second before midnight is enough: the rule compares calendar days and not the hours
    // passed.
    yesterday.orderCreationTimeLocal = QStringLiteral("2026-12-16 23:59:59");
    EXPECT_FALSE(showIssueCreditNote(yesterday, context));
    // A time that cannot be read counts as not today, so the note is refused.
    yesterday.orderCreationTimeLocal = QStringLiteral("garbled");
    EXPECT_FALSE(showIssueCreditNote(yesterday, context));
    context.previousDateCreditNote = true;
    // The order still has the unreadable time, so this shows that the date no longer matters once
    // earlier days are allowed.
    EXPECT_TRUE(showIssueCreditNote(yesterday, context));

    // With Nector enabled the credit note disappears even for the order of the same day and store.
    // The wallet settlement takes its place, but only once a wallet was found and only in the
    // order's own store.
    context.nectorEnabled = true;
    EXPECT_FALSE(showIssueCreditNote(order, context));
    context.nectorWalletFound = true;
    EXPECT_TRUE(showNectorWalletSettlement(order, context));
    EXPECT_FALSE(showNectorWalletSettlement(other, context));
}

TEST(PaymentAcceptSheet, AmountRules) {
    const auto cash = mode("PAYMENT_CASH", "Cash");
    const auto card = mode("PAYMENT_CARD", "Card");
    auto opened = AcceptPaymentModel::ofAmount(100);
    // The typed text is trimmed and read as 150 against a payable of 100, which gives 50 in
    // change.
    auto typed = editedModel(opened, QStringLiteral(" 150 "), 100, false);
    EXPECT_DOUBLE_EQ(typed.changeBack(), 50);
    // Cash may exceed what is due: the tender is cut to 100 and the 50 stay as change. A card
    // gives no change, so the same 150 is refused further down.
    const auto cashTaken = acceptAmount(typed, cash, 100, maxAllowedMinor(cash.key, 100, {}, {}));
    ASSERT_TRUE(std::holds_alternative<AcceptPaymentModel>(cashTaken));
    EXPECT_DOUBLE_EQ(std::get<AcceptPaymentModel>(cashTaken).amount(), 100);
    EXPECT_DOUBLE_EQ(std::get<AcceptPaymentModel>(cashTaken).changeBack(), 50);
    const auto cardTaken = acceptAmount(typed, card, 100, maxAllowedMinor(card.key, 100, {}, {}));
    EXPECT_EQ(std::get<QString>(cardTaken), QStringLiteral("Amount should be less than or equal to "));

    const auto noCharge = mode("PAYMENT_NO_CHARGE", "No Charge");
    // An amount of 0 is accepted only for no charge, and only when nothing is due; with 10 due the
    // same entry is refused.
    EXPECT_TRUE(std::holds_alternative<AcceptPaymentModel>(
        acceptAmount(AcceptPaymentModel::ofAmount(0), noCharge, 0, 0)));
    EXPECT_EQ(std::get<QString>(acceptAmount(AcceptPaymentModel::ofAmount(0), noCharge, 10, 1000)),
              QStringLiteral("Amount should be greater than 0"));
    // An empty field is read as 0 and refused like a typed zero.
    EXPECT_EQ(std::get<QString>(acceptAmount(editedModel(opened, QString(), 100, false), cash, 100, 10000)),
              QStringLiteral("Amount should be greater than 0"));

    // Refunds: card capped at 40 refuses 45; cash may go to the settleable total.
    const qint64 cardMax = maxAllowedMinor(card.key, 40, 40, 100);
    // This check runs on text that may still be half typed, so "4" passes on its way to a longer
    // number, "45" exceeds the 40 allowed, and an empty field passes so that it can be cleared.
    EXPECT_TRUE(acceptsRefundText(QStringLiteral("4"), cardMax));
    EXPECT_FALSE(acceptsRefundText(QStringLiteral("45"), cardMax));
    EXPECT_TRUE(acceptsRefundText(QStringLiteral(""), cardMax));
    // Cash has a cap of 20 of its own, but it may stand in for other modes up to the settleable
    // 70, which gives 7000 hundredths.
    const qint64 cashMax = maxAllowedMinor(cash.key, 20, 20, 70);
    EXPECT_EQ(cashMax, 7000);
    const auto seventy = editedModel(AcceptPaymentModel::ofAmount(20), QStringLiteral("70"), 20, true);
    EXPECT_DOUBLE_EQ(seventy.changeBack(), 0);  // a refund hands back no change
    EXPECT_DOUBLE_EQ(std::get<AcceptPaymentModel>(acceptAmount(seventy, cash, 20, cashMax)).amount(), 70);
    // Unreadable text becomes 0 and does not fail, so the check for an amount above zero also
    // catches it.
    EXPECT_DOUBLE_EQ(readAmount(QStringLiteral("abc")), 0);
}

// Missing details are reported one at a time, in the order of the fields. The input is filled in
// step by step, so each check shows the next missing one.
TEST(PaymentAcceptSheet, CardDetailsInTheVerifyingFlavours) {
    CardDetailsInput in;
    in.verifyingFlavour = true;
    in.siblingFlavour = true;
    EXPECT_EQ(cardDetailsRefusal(QStringLiteral("PAYMENT_CARD"), in).value_or(QString()),
              QStringLiteral("Enter Transaction Number"));
    in.transactionNumber = QStringLiteral("T1");
    EXPECT_EQ(cardDetailsRefusal(QStringLiteral("PAYMENT_CARD"), in).value_or(QString()),
              QStringLiteral("Select POS Device"));
    // The two flavours ask for different things after the transaction number: the sibling flavour
    // wants a POS device, the other one the last four digits and the card type.
    in.siblingFlavour = false;
    EXPECT_EQ(cardDetailsRefusal(QStringLiteral("PAYMENT_CARD"), in).value_or(QString()),
              QStringLiteral("Enter Last 4 Digits"));
    in.lastFourDigits = QStringLiteral("4242");
    // "Card Type" is the text of the unselected choice, so it has to count as empty although it is
    // not blank.
    in.cardType = QStringLiteral("Card Type");
    EXPECT_EQ(cardDetailsRefusal(QStringLiteral("PAYMENT_CARD"), in).value_or(QString()),
              QStringLiteral("Select Card Type"));
    in.verifyingFlavour = false;
    EXPECT_FALSE(cardDetailsRefusal(QStringLiteral("PAYMENT_CARD"), in));
    in.verifyingFlavour = true;
    // A terminal that handles the pending flow supplies the details itself, so nothing has to be
    // typed. A card approved by hand brings the check back, as the next step shows.
    in.supportsExternalPendingFlow = true;
    EXPECT_FALSE(cardDetailsRefusal(QStringLiteral("PAYMENT_CARD"), in));
    in.manualCardApproved = true;
    EXPECT_TRUE(cardDetailsRefusal(QStringLiteral("PAYMENT_CARD"), in));
    EXPECT_FALSE(cardDetailsRefusal(QStringLiteral("PAYMENT_CASH"), in));
}

// The query is trimmed and put in lower case once by billingUserQuery, and matchingBillingUsers
// expects it in that form.
TEST(PaymentBillingUsers, TrimmedLowerCaseFilter) {
    auto user = [](qint64 id, const char* name) {
        zt_core::UserInfo u;
        u.userId = id;
        u.userName = QString::fromLatin1(name);
        return u;
    };
    const std::vector<zt_core::UserInfo> users{user(1, "Joanne"), user(2, "Bob"), user(3, "Anna")};
    const QString query = billingUserQuery(QStringLiteral("  ANN  "));
    EXPECT_EQ(query, QStringLiteral("ann"));
    // The query matches anywhere in the name, so "ann" finds Joanne as well as Anna, and the users
    // stay in their original order.
    const auto found = matchingBillingUsers(users, query);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].userName, QStringLiteral("Joanne"));
    EXPECT_EQ(found[1].userName, QStringLiteral("Anna"));
    // A query of blanks becomes empty after trimming and filters nothing out.
    EXPECT_EQ(matchingBillingUsers(users, billingUserQuery(QStringLiteral("   "))).size(), 3u);
    // The message quotes the text as it was typed, blanks included, and not the trimmed query.
    // When there are no users to search, the query is not mentioned at all.
    EXPECT_EQ(billingUsersEmptyMessage(true, QStringLiteral(" zz ")), QStringLiteral("No users match \" zz \""));
    EXPECT_EQ(billingUsersEmptyMessage(false, QStringLiteral("x")), QStringLiteral("No billing users available"));
}
