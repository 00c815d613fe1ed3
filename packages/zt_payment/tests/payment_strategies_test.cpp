/*
 * Exercises the path from a payment type, with or without a provider descriptor, through
 * PaymentFactory::create to a strategy, and then what that strategy answers to pay, status, cancel
 * and void requests. Strategies sit above providers, so some tests wrap a counting provider and
 * read its call count to learn whether a request got past the strategy. Answers arrive as a
 * TxnResource, holding either a result or an error. A refusal may be an error resource or a thrown
 * exception, and the tests pin down which one applies. The last tests look at the loyalty discount
 * and the terminal descriptor without taking a payment.
 */
#include <gtest/gtest.h>

#include "zt_core/utils/number_text.h"
#include "zt_payment/domain/factory/payment_factory.h"
#include "zt_payment/domain/strategy/implements/default_providers.h"
#include "zt_payment/domain/strategy/terminals/external_terminal_payment_provider.h"
#include "zt_payment/domain/strategy/implements/external_strategies.h"
#include "zt_payment/domain/strategy/implements/internal_strategies.h"
#include "zt_testing/test_support.h"

using namespace zt_payment;
using zt_core::Transaction;
using zt_core::Txn;
using zt_testing::await;

namespace {

// A provider that counts what it was asked and answers paid.
class CountingProvider : public PaymentProvider {
public:
    // Shared by pay and voidPayment, so a count of 0 proves that neither was reached.
    int calls = 0;
    // True by default, so when a strategy still skips the provider, the decision was the
    // strategy's own.
    bool canVoid = true;
    QCoro::Task<Txn> pay(double) override {
        ++calls;
        co_return Txn{Transaction::cash(QStringLiteral("1"))};
    }
    QCoro::Task<Txn> voidPayment(QString, std::optional<QString>, double) override {
        ++calls;
        co_return Txn{Transaction::cash(QStringLiteral("2"))};
    }
    bool supportsRemoteVoid() const override { return canVoid; }
};

// Builds a Pine Labs card descriptor in which only the supported operations vary. The credential
// test searches the descriptor's text for these four literals, so a value changed here must change
// there too, or that search passes without proving anything.
ExternalTerminalProviderType strategiesTerminal(std::set<ExternalTerminalOperation> ops) {
    ExternalTerminalProviderType::Options options;
    options.securityToken = QStringLiteral("token-secret");
    options.merchantID = QStringLiteral("29610");
    options.imei = QStringLiteral("IMEI-9");
    options.merchantStorePosCode = QStringLiteral("1221258");
    return ExternalTerminalProviderType(ExternalTerminalPaymentMode::card, ExternalTerminalProviderKey::pineLabs,
                                        std::move(ops), options);
}

// Unwraps two variants, and either std::get throws std::bad_variant_access when the answer is an
// error or an outcome other than a payment. The reference points into the argument, so after a
// temporary such as await(...) the caller must copy the Transaction within the same expression, as
// the tests do.
const Transaction& paidOf(const TxnResource& r) {
    return std::get<Transaction>(std::get<zt_core::Result<Txn>>(r).data);
}

}  // namespace

TEST(PaymentFactoryTest, CashAndFallbackNeedNoDescriptorAndProviderTypesAreChecked) {
    for (PaymentType type : {PaymentType::cash, PaymentType::fallback}) {
        const auto strategy = PaymentFactory::create(type);
        EXPECT_NE(dynamic_cast<CashPayment*>(strategy.get()), nullptr) << toString(type).toStdString();
    }
    const struct {
        const char* name;
        PaymentType type;
        PaymentProviderType descriptor;
    } refused[] = {
        {"sibling rail on the cloud terminal", PaymentType::sendToPOS, TavoroProviderType{"T-1", "11"}},
        {"cloud terminal for a card", PaymentType::card, CloudPaymentProviderType{"1", "DS-1", "3"}},
        {"sibling rail for a UPI tender", PaymentType::upi, TavoroProviderType{"T-1", "11"}},
    };
    // Each descriptor here is a real one of the wrong kind for its tender. A create that returns
    // normally reaches ADD_FAILURE, which records the failure without leaving the loop, so the
    // remaining rows still run.
    for (const auto& c : refused) {
        try {
            PaymentFactory::create(c.type, c.descriptor);
            ADD_FAILURE() << c.name << ": must raise";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "Payment type not supported") << c.name;
        }
    }
    EXPECT_ANY_THROW(PaymentFactory::create(PaymentType::card));  // a terminal tender needs its descriptor
    // The factory's result is a temporary that lives until the end of the full expression, long
    // enough for the cast and the null comparison.
    EXPECT_NE(dynamic_cast<NpciPayment*>(PaymentFactory::create(PaymentType::npci, UpiDefaultProvider{}).get()), nullptr);
}

// Runs tenders created without a descriptor through pay, status, cancel and void. Bad or absent
// metas must come back as error resources, whereas an operation that a tender lacks may be an
// error resource or an exception, depending on the tender.
TEST(PaymentStrategiesTest, CounterTendersAnswerAsTheirTendersDo) {
    // Worth 40, loyalty id 7, 120 points used and 30 left. The points payment below must turn this
    // into transaction number "120.0" and reference "7".
    LoyaltyPaymentMeta loyalty{40, QString(), QString(), 7, QStringLiteral("Gold"), 120, 30};
    // An empty error marks a row that must succeed, and its code is then not compared.
    struct Case {
        const char* name;
        PaymentType type;
        std::optional<PaymentMeta> meta;
        std::optional<QString> error;
        int code;
    };
    // The message is the same for each refusal but the code is not: wallet, loyalty and Nector
    // give 403, while voucher and credit note give -1. Callers that branch on the code depend on
    // this difference.
    const Case cases[] = {
        {"wallet given a voucher meta", PaymentType::wallet, PaymentMeta{VoucherPaymentMeta{10, "V"}},
         QStringLiteral("Invalid payment meta"), 403},
        {"voucher given a wallet meta", PaymentType::voucher, PaymentMeta{WalletPaymentMeta{}},
         QStringLiteral("Invalid payment meta"), -1},
        {"credit note without a meta", PaymentType::creditNote, std::nullopt, QStringLiteral("Invalid payment meta"), -1},
        // An id the page did not make a number of is refused, not raised.
        {"credit note with an unreadable id", PaymentType::creditNote, PaymentMeta{CreditNotePaymentMeta{"CN-4"}},
         QStringLiteral("Invalid payment meta"), -1},
        {"loyalty given a Nector meta", PaymentType::loyalty, PaymentMeta{NectorPaymentMeta{}},
         QStringLiteral("Invalid payment meta"), 403},
        {"Nector without a meta", PaymentType::nector, std::nullopt, QStringLiteral("Invalid payment meta"), 403},
        {"cash", PaymentType::cash, std::nullopt, std::nullopt, 0},
        {"loyalty of 120 points", PaymentType::loyalty, PaymentMeta{loyalty}, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        const TxnResource r = await(PaymentFactory::create(c.type)->pay(40, c.meta));
        if (c.error) {
            const auto* failed = std::get_if<zt_core::Error<Txn>>(&r);
            // A fatal assertion, because the next lines dereference the pointer, which is null
            // when the payment was accepted.
            ASSERT_NE(failed, nullptr) << c.name;
            EXPECT_EQ(failed->message, *c.error) << c.name;
            EXPECT_EQ(failed->code, c.code) << c.name;
        } else {
            EXPECT_FALSE(paidOf(r).uniqueReferenceID.isEmpty()) << c.name;
        }
    }
    const Transaction points = paidOf(await(PaymentFactory::create(PaymentType::loyalty)->pay(40, PaymentMeta{loyalty})));
    // The transaction number carries the points, not the 40 paid, and is written as a decimal: 120
    // becomes "120.0".
    EXPECT_EQ(points.transactionNumber, QString("120.0"));
    EXPECT_EQ(points.referenceId, QString("7"));
    EXPECT_EQ(points.loyaltyName, QString("Gold"));
    const Transaction note = paidOf(
        await(PaymentFactory::create(PaymentType::creditNote)->pay(5, PaymentMeta{CreditNotePaymentMeta{"42"}})));
    // The id arrives as the text "42" and is stored as a number, which is why "CN-4" is refused in
    // the table above.
    EXPECT_EQ(note.creditNoteID, 42);

    // These tenders answer a status request with an error resource, while cash below throws for
    // the same request. Code that handles any tender has to cope with both.
    for (PaymentType type : {PaymentType::zomato, PaymentType::swiggy, PaymentType::noCharge}) {
        const TxnResource r = await(PaymentFactory::create(type)->checkStatus(QStringLiteral("R"), 1));
        ASSERT_TRUE(std::holds_alternative<zt_core::Error<Txn>>(r)) << toString(type).toStdString();
        EXPECT_EQ(std::get<zt_core::Error<Txn>>(r).message, QString("Check status not allowed"));
    }
    EXPECT_THROW(await(PaymentFactory::create(PaymentType::cash)->checkStatus(QStringLiteral("R"), 1)),
                 UnimplementedOperationError);
    EXPECT_THROW(await(PaymentFactory::create(PaymentType::wallet)->cancelPayment(QStringLiteral("R"))),
                 UnimplementedOperationError);
    // The void of a delivery tender yields a payment line marked as manual, with the first
    // argument kept as its reference and the second as its transaction number.
    const Transaction refund =
        paidOf(await(PaymentFactory::create(PaymentType::zomato)->voidPayment("Z-1", QStringLiteral("N-1"), 5)));
    EXPECT_TRUE(refund.manualEntry);
    EXPECT_EQ(refund.referenceId, QString("Z-1"));
    EXPECT_EQ(refund.transactionNumber, QString("N-1"));
}

TEST(PaymentStrategiesTest, RefundsOnTerminalsGoToTheTerminalOnlyWhenItCanVoid) {
    // UPI: a local line, whatever the provider could do.
    auto upiProvider = std::make_shared<CountingProvider>();
    // The provider is held by a shared_ptr, so its counter can still be read after this temporary
    // strategy is gone.
    const Transaction upi = paidOf(await(UpiPayments(upiProvider).voidPayment("T-1", std::nullopt, 10)));
    EXPECT_EQ(upiProvider->calls, 0);
    EXPECT_TRUE(upi.referenceId.isEmpty());

    // Card on a terminal whose descriptor lacks voidPayment: no adapter call,
    // a local card line carrying the transaction id.
    const auto card = PaymentFactory::create(
        PaymentType::card, strategiesTerminal({ExternalTerminalOperation::status, ExternalTerminalOperation::initiate}));
    const Transaction local = paidOf(await(card->voidPayment("TXN-9", std::nullopt, 10)));
    EXPECT_EQ(local.referenceId, QString("TXN-9"));
    EXPECT_EQ(local.status, 1);
    EXPECT_TRUE(local.bankRRN.isEmpty());
    EXPECT_TRUE(local.cardType.isEmpty());

    auto cardProvider = std::make_shared<CountingProvider>();
    await(CardPayment(cardProvider).voidPayment("TXN-9", std::nullopt, 10));
    // Counterpart of the UPI case: the same kind of provider, also able to void, is asked exactly
    // once when the tender is a card.
    EXPECT_EQ(cardProvider->calls, 1);

    // A terminal that cannot void is asked nothing; one that can is asked:
    // here the Pine Labs adapter refuses without a signed-in user, and its
    // refusal becomes an error resource.
    const auto voidable = PaymentFactory::create(
        PaymentType::card, strategiesTerminal({ExternalTerminalOperation::status, ExternalTerminalOperation::voidPayment}));
    const TxnResource noAdapter = await(voidable->voidPayment("TXN-9", QStringLiteral("recovery_flow"), 10));
    // Checked first, since std::get on the error would throw if the void had unexpectedly
    // succeeded.
    ASSERT_TRUE(std::holds_alternative<zt_core::Error<Txn>>(noAdapter));
    EXPECT_EQ(std::get<zt_core::Error<Txn>>(noAdapter).message,
              QString("No signed-in user name for the Pine Labs terminal"));

    // A UPI terminal without cancel refuses at once.
    const auto upiTerminal = PaymentFactory::create(PaymentType::upi, strategiesTerminal({ExternalTerminalOperation::status}));
    const TxnResource cancel = await(upiTerminal->cancelPayment("R-1"));
    EXPECT_EQ(std::get<zt_core::Error<Txn>>(cancel).message, QString("Cancel is not supported for this payment provider"));
}

TEST(PaymentStrategiesTest, DefaultProvidersRecordWhatTheCashierTypedIn) {
    // A provider answers with a bare Txn, not a TxnResource, so one std::get is enough and paidOf
    // does not fit. A default-constructed provider leaves the typed-in fields empty and still
    // pays.
    const Transaction bank = std::get<Transaction>(await(DefaultBankTransferPayment(BankTransferDefaultProvider{}).pay(10)));
    EXPECT_TRUE(bank.transactionNumber.isEmpty());
    EXPECT_TRUE(bank.lastDigits.isEmpty());
    const Transaction card = std::get<Transaction>(
        await(DefaultCardPayment(CardDefaultProvider{"TN-1", "Visa", "4242"}).pay(10)));
    EXPECT_EQ(card.cardType, QString("Visa"));
    EXPECT_EQ(card.lastDigits, QString("4242"));
    EXPECT_EQ(card.transactionNumber, QString("TN-1"));
}

TEST(PaymentStrategiesTest, TheLoyaltyDiscountRedeemsThePointsOnEveryProduct) {
    const LoyaltyPaymentMeta meta{10, QStringLiteral("DISCOUNT"), QStringLiteral("PERCENTAGE"), 12,
                                  QStringLiteral("Gold"), 120, 30};
    EXPECT_FALSE(meta.isPayment());
    const auto discount = meta.buildDiscount();
    // The discount id is the negated loyalty id: 12 becomes "-12".
    EXPECT_EQ(discount->id, QString("-12"));
    EXPECT_EQ(discount->kind, zt_core::DiscountKind::order);
    EXPECT_EQ(discount->applyMode, zt_core::DiscountApplyMode::manual);
    EXPECT_EQ(discount->priority, 1);
    EXPECT_TRUE(discount->allowMerge);
    EXPECT_FALSE(discount->removeOtherDiscount);
    EXPECT_EQ(discount->scope.baseIds, QStringList{"ALL"});
    EXPECT_EQ(discount->value.type, zt_core::DiscountValueType::percentage);
    EXPECT_DOUBLE_EQ(discount->value.value, 10);
    EXPECT_EQ(discount->loyaltyPointsUsed, 120);
    EXPECT_EQ(discount->loyaltyPointsBalance, 30);
    // Changes two fields independently: type decides isPayment, and discountType decides between
    // percentage and amount. buildDiscount still yields a discount when the type is "PAYMENT".
    LoyaltyPaymentMeta flat = meta;
    flat.discountType = QStringLiteral("FLAT");
    flat.type = QStringLiteral("PAYMENT");
    EXPECT_TRUE(flat.isPayment());
    EXPECT_EQ(flat.buildDiscount()->value.type, zt_core::DiscountValueType::amount);
}

TEST(PaymentStrategiesTest, TheTerminalDescriptorNeverShowsItsCredentials) {
    const auto descriptor = strategiesTerminal({ExternalTerminalOperation::status});
    const QString text = descriptor.toString();
    for (const char* secret : {"token-secret", "29610", "IMEI-9", "1221258"}) {
        EXPECT_FALSE(text.contains(QLatin1String(secret))) << secret;
    }
    // Shows that the text has content; an empty string would also pass the search for secrets
    // above.
    EXPECT_TRUE(text.contains(QLatin1String("ExternalTerminalProviderKey.pineLabs")));
    EXPECT_TRUE(descriptor.supportsOperation(ExternalTerminalOperation::status));
    // Cancel support follows from the operation set, which holds only status here.
    EXPECT_FALSE(ExternalTerminalPaymentProvider(descriptor).supportsRemoteCancel());
    EXPECT_EQ(providerTypeName(PaymentProviderType{descriptor}), QString("ExternalTerminalProviderType"));
}
