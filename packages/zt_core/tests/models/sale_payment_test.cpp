/*
 * Checks how payments are named, built, written and read back: the two enums with their wire keys,
 * the transaction constructors, the order payment made from an account, a mode and a transaction,
 * the mode list, the payment request and the configuration text. The enum tables run both ways,
 * from value to key and from key to value. An order payment draws on all three of its inputs, so
 * its test follows each one into the JSON. Round trips compare whole objects with their equality
 * operator, and lookup misses end in an unknown value instead of an error.
 */
#include <gtest/gtest.h>

#include "zt_core/json/map_parse.h"
#include "zt_core/models/sale/order_payment.h"
#include "zt_core/models/sale/payment_configurations.h"
#include "zt_core/models/sale/payment_keys.h"
#include "zt_core/models/sale/payment_request.h"
#include "zt_core/models/sale/payment_types.h"
#include "zt_core/models/sale/payments_dto.h"
#include "zt_core/models/sale/transaction.h"

using namespace zt_core;

TEST(SalePaymentKeys, EveryTenderAgainstItsWireKey) {
    struct Case {
        PaymentKeys value;
        const char* key;
        const char* text;
    };
    // Some keys do not follow from the enum name: aaniPay has no PAYMENT_ prefix, and
    // nectorLoyalty is spelled differently in its key. They are matched as texts, so tidying the
    // spelling would break reading and writing.
    const Case cases[] = {
        {PaymentKeys::cash, "PAYMENT_CASH", "PaymentKeys.cash"},
        {PaymentKeys::card, "PAYMENT_CARD", "PaymentKeys.card"},
        {PaymentKeys::wallet, "PAYMENT_WALLET", "PaymentKeys.wallet"},
        {PaymentKeys::credit, "PAYMENT_CREDIT", "PaymentKeys.credit"},
        {PaymentKeys::cheque, "PAYMENT_CHEQUE", "PaymentKeys.cheque"},
        {PaymentKeys::upi, "PAYMENT_UPI", "PaymentKeys.upi"},
        {PaymentKeys::creditNote, "PAYMENT_CREDIT_NOTE", "PaymentKeys.creditNote"},
        {PaymentKeys::bharatQr, "PAYMENT_BHARATQR", "PaymentKeys.bharatQr"},
        {PaymentKeys::bankXFER, "PAYMENT_BANK_XFER", "PaymentKeys.bankXFER"},
        {PaymentKeys::ztWallet, "PAYMENT_ZT_WALLET", "PaymentKeys.ztWallet"},
        {PaymentKeys::tds, "PAYMENT_TDS", "PaymentKeys.tds"},
        {PaymentKeys::voucher, "PAYMENT_VOUCHER", "PaymentKeys.voucher"},
        {PaymentKeys::loyalty, "PAYMENT_LOYALTY", "PaymentKeys.loyalty"},
        {PaymentKeys::noCharge, "PAYMENT_NO_CHARGE", "PaymentKeys.noCharge"},
        {PaymentKeys::bankUSSD, "PAYMENT_VODEVEVAZAZA", "PaymentKeys.bankUSSD"},
        {PaymentKeys::payWithDuro, "PAYMENT_DURO", "PaymentKeys.payWithDuro"},
        {PaymentKeys::sendToPOS, "PAYMENT_SEND_TO_POS", "PaymentKeys.sendToPOS"},
        {PaymentKeys::scanToPay, "PAYMENT_SCAN_PAY", "PaymentKeys.scanToPay"},
        {PaymentKeys::aliPay, "PAYMENT_ALIPAY", "PaymentKeys.aliPay"},
        {PaymentKeys::aaniPay, "AANI_PAY", "PaymentKeys.aaniPay"},
        {PaymentKeys::wechatPay, "PAYMENT_WECHAT", "PaymentKeys.wechatPay"},
        {PaymentKeys::npci, "PAYMENT_NPCI", "PaymentKeys.npci"},
        {PaymentKeys::unknown, "PAYMENT_UNKNOWN", "PaymentKeys.unknown"},
        {PaymentKeys::zomato, "PAYMENT_ZOMATO", "PaymentKeys.zomato"},
        {PaymentKeys::swiggy, "PAYMENT_SWIGGY", "PaymentKeys.swiggy"},
        {PaymentKeys::nector, "PAYMENT_NECTOR", "PaymentKeys.nector"},
        {PaymentKeys::nectorLoyalty, "PAYMENT_NECTOR_LOYALITY", "PaymentKeys.nectorLoyalty"},
    };
    // Going back from key to value also proves the keys distinct: if two rows shared one, the
    // lookup could return only one of the values and the other row would fail.
    for (const Case& c : cases) {
        EXPECT_EQ(paymentKey(c.value), c.key);
        EXPECT_EQ(toString(c.value), c.text);
        EXPECT_EQ(paymentKeysFromKey(QString(c.key)), c.value) << c.key;
    }
}

TEST(SalePaymentTypes, EveryTypeAgainstItsWireKey) {
    struct Case {
        PaymentTypes value;
        const char* key;
        const char* name;
    };
    // Close to the table above but not interchangeable with it: pocket and gPay exist only here,
    // aaniPay is written as PAYMENT_AANIPAY instead of AANI_PAY, and the last value is spelled
    // nectorLoyality.
    const Case cases[] = {
        {PaymentTypes::cash, "PAYMENT_CASH", "cash"},
        {PaymentTypes::card, "PAYMENT_CARD", "card"},
        {PaymentTypes::voucher, "PAYMENT_VOUCHER", "voucher"},
        {PaymentTypes::cheque, "PAYMENT_CHEQUE", "cheque"},
        {PaymentTypes::noCharge, "PAYMENT_NO_CHARGE", "noCharge"},
        {PaymentTypes::wallet, "PAYMENT_WALLET", "wallet"},
        {PaymentTypes::credit, "PAYMENT_CREDIT", "credit"},
        {PaymentTypes::upi, "PAYMENT_UPI", "upi"},
        {PaymentTypes::loyalty, "PAYMENT_LOYALTY", "loyalty"},
        {PaymentTypes::creditNote, "PAYMENT_CREDIT_NOTE", "creditNote"},
        {PaymentTypes::pocket, "PAYMENT_POCKET", "pocket"},
        {PaymentTypes::bharatQr, "PAYMENT_BHARATQR", "bharatQr"},
        {PaymentTypes::bankXFER, "PAYMENT_BANK_XFER", "bankXFER"},
        {PaymentTypes::ztWallet, "PAYMENT_ZT_WALLET", "ztWallet"},
        {PaymentTypes::tds, "PAYMENT_TDS", "tds"},
        {PaymentTypes::gPay, "PAYMENT_GPAY", "gPay"},
        {PaymentTypes::bankUSSD, "PAYMENT_VODEVEVAZAZA", "bankUSSD"},
        {PaymentTypes::payWithDuro, "PAYMENT_DURO", "payWithDuro"},
        {PaymentTypes::sendToPOS, "PAYMENT_SEND_TO_POS", "sendToPOS"},
        {PaymentTypes::scanToPay, "PAYMENT_SCAN_PAY", "scanToPay"},
        {PaymentTypes::npci, "PAYMENT_NPCI", "npci"},
        {PaymentTypes::aliPay, "PAYMENT_ALIPAY", "aliPay"},
        {PaymentTypes::aaniPay, "PAYMENT_AANIPAY", "aaniPay"},
        {PaymentTypes::wechatPay, "PAYMENT_WECHAT", "wechatPay"},
        {PaymentTypes::unknown, "PAYMENT_UNKNOWN", "unknown"},
        {PaymentTypes::zomato, "PAYMENT_ZOMATO", "zomato"},
        {PaymentTypes::swiggy, "PAYMENT_SWIGGY", "swiggy"},
        {PaymentTypes::nector, "PAYMENT_NECTOR", "nector"},
        {PaymentTypes::nectorLoyality, "PAYMENT_NECTOR_LOYALITY", "nectorLoyality"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(paymentTypeKey(c.value), c.key);
        // The text form is the enum's name, a dot and the bare value name, for example
        // "PaymentTypes.cash". It is not the wire key, so neither can stand in for the other.
        EXPECT_EQ(toString(c.value), QStringLiteral("PaymentTypes.") + c.name);
        EXPECT_EQ(paymentTypesFromKey(QString(c.key)), c.value) << c.key;
    }
}

TEST(SalePaymentKeys, LookupAliasesAndMisses) {
    struct Case {
        std::optional<QString> key;
        PaymentKeys asKey;
        PaymentTypes asType;
    };
    // Aliases work for reading only: "NPCI" is understood, but npci is written as PAYMENT_NPCI. Of
    // the three Aani texts the types accept all, while the keys accept just AANI_PAY, so a key
    // written from PaymentTypes::aaniPay reads as unknown on the other side. Matching is
    // case-sensitive, as "payment_cash" shows, and an empty or absent key also gives unknown.
    const Case cases[] = {
        {"AANI_PAY", PaymentKeys::aaniPay, PaymentTypes::aaniPay},
        {"PAYMENT_AANIPAY", PaymentKeys::unknown, PaymentTypes::aaniPay},
        {"NETWORK_PAYMENT_AANI_PAY", PaymentKeys::unknown, PaymentTypes::aaniPay},
        {"NPCI", PaymentKeys::npci, PaymentTypes::npci},
        {"NETWORK_PAYMENT_NPCI", PaymentKeys::npci, PaymentTypes::npci},
        {"payment_cash", PaymentKeys::unknown, PaymentTypes::unknown},
        {"PAYMENT_POCKET", PaymentKeys::unknown, PaymentTypes::pocket},
        {"PAYMENT_GPAY", PaymentKeys::unknown, PaymentTypes::gPay},
        {"", PaymentKeys::unknown, PaymentTypes::unknown},
        {std::nullopt, PaymentKeys::unknown, PaymentTypes::unknown},
    };
    for (const Case& c : cases) {
        // The fallback text is only for the failure message; it lets an absent key be told from an
        // empty one.
        EXPECT_EQ(paymentKeysFromKey(c.key), c.asKey) << c.key.value_or("<none>").toStdString();
        EXPECT_EQ(paymentTypesFromKey(c.key), c.asType) << c.key.value_or("<none>").toStdString();
    }
}

TEST(SaleTransaction, NamedConstructionsFillTheirFields) {
    // The single argument becomes the unique reference, and the entry counts as manual. The plain
    // reference stays an empty text.
    const Transaction cash = Transaction::cash("1700000000000");
    EXPECT_TRUE(cash.manualEntry);
    EXPECT_EQ(cash.uniqueReferenceID, "1700000000000");
    EXPECT_EQ(cash.referenceId, "");

    // Card type and last digits are optional arguments; left out, they read as empty texts. The
    // third argument is the status, and a card entry is not manual.
    const Transaction card = Transaction::card("RRN1", "REF1", 1);
    EXPECT_FALSE(card.manualEntry);
    EXPECT_EQ(card.cardType, "");
    EXPECT_EQ(card.lastDigits, "");
    EXPECT_EQ(card.status, 1);

    // One number fills two fields: 42 is kept as the credit note's id and also as the text "42" in
    // the transaction number.
    const Transaction note = Transaction::creditNote(42, "u");
    EXPECT_EQ(note.transactionNumber, "42");
    EXPECT_EQ(note.creditNoteID, 42);

    // The caller passes no status here, so the 1 is set by the constructor function itself.
    EXPECT_EQ(Transaction::cloudPayment("1234", "R", "T").status, 1);
    // The two bank transfer forms differ in the manual flag, so choosing the wrong one changes how
    // the entry is marked even with equal references.
    EXPECT_FALSE(Transaction::bankTransfer("R", "T").manualEntry);
    EXPECT_TRUE(Transaction::defaultBankTransfer("1", "R", "T").manualEntry);
    EXPECT_EQ(Transaction::wallet("u").cardType, "");
    EXPECT_EQ(Transaction::wallet("u", QString("PAYTM")).cardType, "PAYTM");
    EXPECT_EQ(Transaction::voucher("V-9", "u").transactionNumber, "V-9");
    EXPECT_EQ(Transaction::noCharge("u").referenceId, "");
    // A missing first argument leaves the card type empty instead of failing. The cheque number is
    // kept as text, so the leading zeros of 000123 survive.
    const Transaction cheque = Transaction::cheque(std::nullopt, "2026-12-15", "000123", "u");
    EXPECT_EQ(cheque.cardType, "");
    EXPECT_EQ(cheque.transactionNumber, "000123");

    // The result type holds either a transaction or an error, and std::get throws if it holds the
    // other kind. Expiry is decided by the code, 415 or -11, and not by the message: -11 counts
    // with an empty one, while a default error does not count.
    const Txn expired = TransactionError{415, "expired"};
    EXPECT_TRUE(std::get<TransactionError>(expired).isExpired());
    EXPECT_TRUE((TransactionError{-11, ""}).isExpired());
    EXPECT_FALSE(TransactionError{}.isExpired());
}

TEST(SaleOrderPayment, CreateWritesTheThirtyTwoKeysInOrderAndReadsBack) {
    // Account and mode both carry id 12, so the accountId checked below does not tell which of the
    // two it was taken from. Their names differ on purpose: "Card" in the output can only be the
    // mode's.
    const Account account{12, "Card receipts", "BANK"};
    const Payment mode{12, "Card", "PAYMENT_CARD", "CARD", true};
    const Transaction t = Transaction::card("RRN9", "REF9", 1, QString("VISA"), QString("4242"), QString("TXN9"));
    OrderPayment p = OrderPayment::create(account, mode, t, 250.5);
    const Json j = p.toJson();
    std::vector<std::string> keys;
    // Iteration follows the order in which toJson inserted the keys, so the comparison below fails
    // on a moved key as well as on a missing or extra one.
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    const std::vector<std::string> expected{
        "accountName",   "accountType",   "amount",       "accountId",         "referenceId",
        "uniqueReferenceID", "manualEntry", "cardType",   "tenderAmount",      "changeAmount",
        "tenderAmountCurrency", "changeAmountCurrency", "shortAmount", "creditNoteID", "loyaltyName",
        "transactionID", "acquiringBankCode", "approvalCode", "lastFourDigits", "paymentType",
        "paymentName",   "paymentSubID",  "cardHolderName", "expDate",         "partyName",
        "batchNo",       "roc",           "pinVerified",  "signatureRequired", "bankRRN",
        "posDate",       "paymentTerminal"};
    EXPECT_EQ(keys, expected);
    // What a card payment does not know is written as null and not left out, which keeps the set
    // of keys the same for a sparse payment.
    for (const char* key : {"tenderAmount", "changeAmount", "tenderAmountCurrency", "changeAmountCurrency",
                            "acquiringBankCode", "approvalCode", "batchNo", "roc", "loyaltyName"}) {
        EXPECT_TRUE(j[key].is_null()) << key;
    }
    // Dumping shows the JSON type too: an id stored as text would come out with quotes and fail
    // against a bare 12.
    EXPECT_EQ(j["amount"].dump(), "250.5");
    EXPECT_EQ(j["accountId"].dump(), "12");
    EXPECT_EQ(j["transactionID"], "TXN9");
    EXPECT_EQ(j["lastFourDigits"], "4242");
    EXPECT_EQ(j["paymentType"], "PAYMENT_CARD");
    EXPECT_EQ(j["paymentName"], "Card");
    EXPECT_EQ(j["paymentSubID"].dump(), "0");
    EXPECT_EQ(j["pinVerified"], false);

    // Fields that create left at their defaults get values first, or the round trip could lose
    // them unnoticed. The short amount of 0.0 matters most: a present zero must not come back as
    // absent.
    p.paymentSubID = 2;
    p.posDate = "2026-12-15";
    p.shortAmount = 0.0;
    p.creditNoteID = 5;
    // Goes through text, not just through the JSON object, so number formatting and parsing are
    // covered as well.
    EXPECT_EQ(OrderPayment::fromJson(Json::parse(p.toJson().dump())), p);
}

TEST(SaleOrderPayment, LoyaltyNameOnlyUnderTheLoyaltyMode) {
    const Transaction t = Transaction::loyalty("Club", "R", "T", "u");
    const Account account{1, "Loyalty", "EXPENSE"};
    // The mode's key decides, not the way the transaction was made. The same loyalty transaction
    // yields "Club" under PAYMENT_LOYALTY and no name under PAYMENT_NECTOR_LOYALITY, although both
    // are loyalty modes by name.
    EXPECT_EQ(OrderPayment::create(account, Payment{1, "Points", "PAYMENT_LOYALTY", "", false}, t, 10).loyaltyName,
              "Club");
    EXPECT_FALSE(OrderPayment::create(account, Payment{1, "Points", "PAYMENT_NECTOR_LOYALITY", "", false}, t, 10)
                     .loyaltyName.has_value());
}

TEST(SalePaymentsDto, ReadsTolerantlyAndRequiresTheList) {
    // The account id arrives as the text "12" and is read as the number 12. Fields the entry lacks
    // get defaults: -1 for isRoundingEnabled and an empty print name.
    const PaymentsResponse r = PaymentsResponse::fromJson(
        Json{{"payments", Json::array({Json{{"accountID", "12"}, {"key", "PAYMENT_CASH"}}})}});
    // Stops the test on a wrong size, because the lines below index the first entry.
    ASSERT_EQ(r.payments.size(), 1u);
    EXPECT_EQ(r.payments[0].accountID, 12);
    EXPECT_EQ(r.payments[0].isRoundingEnabled, -1);
    EXPECT_EQ(r.payments[0].printName, "");
    EXPECT_EQ(PaymentsResponse::fromJson(r.toJson()), r);
    // An empty list is a valid answer with no modes, but a missing list is an error, so a
    // malformed answer cannot pass for a store without payment modes.
    EXPECT_TRUE(PaymentsResponse::fromJson(Json{{"payments", Json::array()}}).payments.empty());
    EXPECT_THROW(PaymentsResponse::fromJson(Json::object()), JsonReadError);
}

TEST(SalePaymentRequest, KindsCopyAndText) {
    PaymentRequest r;
    r.paymentIds = {"PAYMENT_CASH", "PAYMENT_CARD"};
    r.amountDetail = AmountDetail::amount(150);
    r.customerName = "Asha";
    // The kind is read from this text alone. "payment" matches none of the three special kinds, so
    // all three questions answer no.
    r.transactionType = "payment";
    r.paymentSplits = std::vector<PaymentSplit>{{"PAYMENT_CARD", "R1", "T1"}};
    r.orderStoreId = 4;
    EXPECT_FALSE(r.isRefundRequest());
    EXPECT_FALSE(r.isAddBalanceRequest());
    EXPECT_FALSE(r.isCreditSettlementRequest());
    EXPECT_EQ(r.copyWith(), r);

    // The arguments are positional, name first and then phone. What is not given is carried over,
    // including the splits and the amount detail.
    const PaymentRequest renamed = r.copyWith(QString("Ravi"), QString("98450"));
    EXPECT_EQ(renamed.customerName, "Ravi");
    EXPECT_EQ(renamed.customerPhone, "98450");
    EXPECT_EQ(renamed.paymentSplits, r.paymentSplits);
    EXPECT_EQ(renamed.amountDetail, r.amountDetail);

    struct Kind {
        const char* type;
        bool refund, topUp, settlement;
    };
    // One type text per flag, with the other two expected to be false, so the kinds must not
    // overlap.
    for (const Kind& k : {Kind{"voidPayment", true, false, false}, Kind{"addBalance", false, true, false},
                          Kind{"creditSettlement", false, false, true}}) {
        // Works on a copy, because the text check further down still needs r with its type
        // "payment".
        PaymentRequest other = r;
        other.transactionType = k.type;
        EXPECT_EQ(other.isRefundRequest(), k.refund);
        EXPECT_EQ(other.isAddBalanceRequest(), k.topUp);
        EXPECT_EQ(other.isCreditSettlementRequest(), k.settlement);
    }

    const QString text = r.toString();
    // The check stops right before the amount detail's own text and the next one resumes at
    // customerPhone, so the wording between them can change without failing here.
    EXPECT_TRUE(text.startsWith("PaymentRequest{paymentIds: [PAYMENT_CASH, PAYMENT_CARD], amountDetail: "));
    // Absent values print as null. The order of the fields is fixed by this one long piece, and
    // validatePan shows its default, false.
    EXPECT_TRUE(text.contains(", customerPhone: null, customerName: Asha, panNumber: null, validatePan: false, "
                              "transactionType: payment, transactionId: null, referenceID: null, "
                              "orderCreationTimeLocal: null, orderStoreId: 4}"));
}

TEST(SalePaymentConfigurations, TextFormLeavesOutTheAggregatorIds) {
    PaymentConfigurations c;
    c.id = 3;
    c.storeID = 8;
    c.paymentMode = "PAYMENT_CARD";
    c.paymentAggregator = "PINELABS";
    // The three ids get real values so that their absence from the text below comes from toString
    // and not from empty fields.
    c.aggregatorID = "merchant-778";
    c.aggregatorID2 = "token-s3cr3t";
    c.aggregatorID3 = "imei-1";
    c.aggregatorProvider = "PLUTUS";
    c.isActive = true;
    // Equality over the whole text, not a search within it, is what makes any added field fail
    // here.
    EXPECT_EQ(c.toString(), "PaymentConfigurations{id: 3, storeID: 8, paymentMode: PAYMENT_CARD, "
                            "paymentAggregator: PINELABS, aggregatorProvider: PLUTUS, isActive: true}");
}
