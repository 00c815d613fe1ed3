/*
 * Drives the payment bloc through its events and checks the states it emits, the payment lines it
 * builds and the rows it leaves in the pending-payment table. The fixture stores a known set of
 * modes and accounts, then hands each bloc a set of services in which the session, the delay and,
 * when a test asks for it, the strategy are doubles. Tests attach a recorder, add an event and
 * spin the event loop until the expected states have arrived. Later tests cover recovery after an
 * interruption, from the saved row to the final answer of the terminal, and the last one covers
 * the cubit that lists the payment modes.
 */
#include <gtest/gtest.h>

#include <deque>

#include "zt_core/models/customer/accounts_information_response.h"
#include "zt_core/models/order/answers/payment_config_response.h"
#include "zt_core/models/sale/payments_dto.h"
#include "zt_data_source/repository/payment_repository.h"
#include "zt_data_source/tests/repository_fixture.h"
#include "zt_database/daos/pending_payment_dao.h"
#include "zt_logging/console/developer_console.h"
#include "zt_payment/domain/factory/payment_factory.h"
#include "zt_payment/domain/payment_result.h"
#include "zt_payment/presentation/blocs/payment/payment_bloc.h"
#include "zt_payment/presentation/cubits/payment_lookup_cubits.h"
#include "payment_test_doubles.h"

using namespace zt_payment;
using zt_core::Json;
using zt_core::Transaction;
using zt_core::Txn;
using zt_testing::await;
using namespace zt_payment::testing;

namespace {

// The simulator, a real database file, the repositories; the store's modes
// and their accounts stored as the downloads leave them.
class PaymentBlocTest : public zt_data_source::testing::RepositoryFixture {
protected:
    // The base set-up has to run first, because the lookups after it take their objects from what
    // the base has prepared.
    void SetUp() override {
        RepositoryFixture::SetUp();
        payments = lookUp<zt_data_source::PaymentAndAccountRepository>();
        dao = lookUp<zt_database::PendingPaymentDao>();
        Json accounts = Json::array();
        Json modes = Json::array();
        // One row feeds an account, a mode and an entry of modesByKey. The account number joins
        // the three, so an expected accountId of 47 in a test means the UPI row.
        const struct {
            int account;
            const char* key;
            const char* name;
        } stored[] = {{40, "PAYMENT_CASH", "Cash"},       {41, "PAYMENT_CARD", "Card"},
                      {42, "PAYMENT_VOUCHER", "Voucher"}, {43, "PAYMENT_WALLET", "Wallet"},
                      {44, "PAYMENT_LOYALTY", "Loyalty"}, {45, "PAYMENT_CREDIT_NOTE", "Credit Note"},
                      {46, "PAYMENT_CHEQUE", "Cheque"},   {47, "PAYMENT_UPI", "UPI"},
                      {48, "PAYMENT_SEND_TO_POS", "Send to POS"}};
        std::vector<zt_core::AccountsInformationDTO> accountRows;
        std::vector<zt_core::PaymentsDTO> modeRows;
        for (const auto& s : stored) {
            accountRows.push_back(zt_core::AccountsInformationDTO::fromJson(
                {{"accountID", s.account}, {"accountName", std::string(s.name) + " Account"}, {"accountType", s.key}}));
            modeRows.push_back(zt_core::PaymentsDTO::fromJson(
                {{"accountID", s.account}, {"key", s.key}, {"printName", s.name}, {"paymentsUIDisplayText", s.name}}));
            // The id of the mode is the account number, which is how a tender finds its account; a
            // test that overwrites it with an unknown number cuts that link.
            modesByKey[QString::fromLatin1(s.key)] =
                zt_core::Payment{s.account, QString::fromLatin1(s.name), QString::fromLatin1(s.key),
                                 QString::fromLatin1(s.name), false};
        }
        await(payments->insertAccountsFromNetwork(accountRows));
        await(payments->insertPaymentsFromNetwork(modeRows));
        // From here on every console line is kept in the fixture, so a test can check what the
        // diagnostics contain.
        zt_logging::setDebugConsoleSink([this](const QString& line) { console << line; });
    }
    void TearDown() override {
        // Cleared before the base tear-down, because the sink captures this fixture and must not
        // be called once it is gone.
        zt_logging::setDebugConsoleSink({});
        RepositoryFixture::TearDown();
    }

    // Starts from the registered services and swaps in the doubles. The value of scripted is read
    // at the time of the call, so a test must set it before it builds its bloc; left null, the
    // factory's own strategies run.
    PaymentBlocServices services() {
        PaymentBlocServices s = PaymentBlocServices::fromLocator();
        s.session = session;
        s.delay = delay;
        if (scripted) {
            // The lambda keeps its own share, so a later case can put a new strategy into the
            // member without changing a bloc already built.
            auto strategy = scripted;
            s.createStrategy = [strategy](PaymentType, const std::optional<PaymentProviderType>&) { return strategy; };
        }
        return s;
    }

    // Every state the holder emits, in order.
    struct Recorder {
        // Attach before the first event is added: a signal sent earlier is not delivered again,
        // and the loading state would be missed.
        explicit Recorder(PaymentBloc& bloc) {
            QObject::connect(&bloc, &zt_core::StateNotifier::stateChanged, &bloc,
                             [this, &bloc] { states.push_back(bloc.state()); });
        }
        std::vector<PaymentState> states;
    };

    // Uses a new bloc for each call, so the states returned belong to this event alone. If fewer
    // than expected arrive within 3000 ms it returns those it has, which is why callers check the
    // size before they index. The default of 2 stands for loading and one outcome.
    template <typename Event>
    std::vector<PaymentState> run(const Event& event, std::size_t expected = 2) {
        PaymentBloc bloc(services());
        Recorder recorder(bloc);
        bloc.add(event);
        zt_testing::spinUntil([&] { return recorder.states.size() >= expected; }, 3000);
        QCoreApplication::processEvents();  // anything emitted after the outcome shows too
        return recorder.states;
    }

    // Fills in just the mode and the amount; provider, references and the like are left for the
    // test to set. An unknown key throws from at() instead of giving an empty mode.
    template <typename Event>
    Event tender(const char* key, double amount) {
        Event event;
        event.paymentMode = modesByKey.at(QString::fromLatin1(key));
        event.acceptModel = zt_core::AcceptPaymentModel::ofAmount(amount);
        return event;
    }

    // Saving and finding interrupted payments depends on this preference, so it is set before any
    // event that should leave or look for a row.
    void enableRecovery() { preferences->putBool(QStringLiteral("enable_payment_recovery"), true); }

    std::shared_ptr<zt_data_source::PaymentAndAccountRepository> payments;
    std::shared_ptr<zt_database::PendingPaymentDao> dao;
    std::map<QString, zt_core::Payment> modesByKey;
    // Null by default. Once set, it answers for every payment type and provider, so the test no
    // longer shows which strategy the factory would have picked.
    std::shared_ptr<ScriptedStrategy> scripted;
    std::shared_ptr<StaticSession> session = std::make_shared<StaticSession>();
    // Records each wait that is asked for, which lets a test count the pauses between status
    // checks and compare their length.
    std::shared_ptr<RecordedDelay> delay = std::make_shared<RecordedDelay>();
    QStringList console;
};

// Needs at least one state, as back() on an empty vector is undefined. When the last state is of
// another type std::get throws, which fails the test.
template <typename S>
const S& last(const std::vector<PaymentState>& states) {
    return std::get<S>(states.back());
}

// Supports starting a payment and asking for its status, and sets no further options.
ExternalTerminalProviderType blocTerminal() {
    return ExternalTerminalProviderType(ExternalTerminalPaymentMode::card, ExternalTerminalProviderKey::networkDevice,
                                        {ExternalTerminalOperation::initiate, ExternalTerminalOperation::status});
}

}  // namespace

// One holder takes a split sale; the page's result is built from the
// success states.
TEST_F(PaymentBlocTest, ASplitSaleRunsEveryCounterTenderToAFinishedLine) {
    // No strategy is scripted here, so the six tenders run through the real ones, one after
    // another on the same bloc.
    PaymentBloc bloc(services());
    Recorder recorder(bloc);
    auto cash = tender<CashPaymentEvent>("PAYMENT_CASH", 30.25);
    auto voucher = tender<VoucherPaymentEvent>("PAYMENT_VOUCHER", 10);
    voucher.voucherCode = QStringLiteral("VC-10");
    auto wallet = tender<WalletPaymentEvent>("PAYMENT_WALLET", 5);
    zt_core::AcceptPaymentModel::Details walletDetails;
    walletDetails.walletType = QStringLiteral("Paytm");
    wallet.acceptModel = zt_core::AcceptPaymentModel(5, 0, 5, walletDetails);
    auto loyalty = tender<LoyaltyPaymentEvent>("PAYMENT_LOYALTY", 4);
    zt_core::AcceptPaymentModel::Details loyaltyDetails;
    // Comes back as the text "9" in the referenceId of the fourth line, so the number is turned
    // into text on the way.
    loyaltyDetails.loyaltyId = 9;
    loyaltyDetails.loyaltyName = QStringLiteral("Gold");
    loyaltyDetails.loyaltyPoints = 120;
    loyalty.acceptModel = zt_core::AcceptPaymentModel(4, 0, 4, loyaltyDetails);
    auto creditNote = tender<CreditNotePaymentEvent>("PAYMENT_CREDIT_NOTE", 6);
    // The opposite conversion: the text "77" is expected as the number 77 in creditNoteID.
    creditNote.creditNoteReferenceId = QStringLiteral("77");
    auto cheque = tender<ChequePaymentEvent>("PAYMENT_CHEQUE", 44.75);
    zt_core::AcceptPaymentModel::Details chequeDetails;
    chequeDetails.bankName = QStringLiteral("HDFC");
    chequeDetails.chequeNumber = QStringLiteral("000123");
    cheque.acceptModel = zt_core::AcceptPaymentModel(44.75, 0, 44.75, chequeDetails);

    const std::vector<PaymentEvent> events{cash, voucher, wallet, loyalty, creditNote, cheque};
    ZTPaymentSuccess result;
    // Each tender must succeed before the next is added. Five of them give loading and success and
    // the voucher gives success alone, so the recorder ends with 5 * 2 + 1 = 11 states.
    for (const auto& event : events) {
        // Without this count, the success of the previous tender would satisfy the wait at once
        // and be read as the new one.
        const std::size_t before = recorder.states.size();
        bloc.add(event);
        ASSERT_TRUE(zt_testing::spinUntil(
            [&] { return recorder.states.size() > before && std::holds_alternative<PaymentSuccess>(recorder.states.back()); }));
        result.payments.push_back(std::get<PaymentSuccess>(recorder.states.back()).orderPayment);
    }
    // The voucher alone emits no loading state.
    EXPECT_EQ(recorder.states.size(), 11u);
    ASSERT_EQ(result.payments.size(), 6u);
    // 30.25 + 10 + 5 + 4 + 6 + 44.75 = 100.
    EXPECT_DOUBLE_EQ(result.amount(), 100);
    EXPECT_EQ(result.payments[0].paymentName, QString("Cash"));
    EXPECT_EQ(result.payments[0].accountId, 40);
    EXPECT_EQ(result.payments[1].transactionID, QString("VC-10"));
    EXPECT_EQ(result.payments[2].cardType, QString("Paytm"));
    EXPECT_EQ(result.payments[3].referenceId, QString("9"));
    EXPECT_EQ(result.payments[4].creditNoteID, 77);
    EXPECT_EQ(result.payments[5].accountName, QString("Cheque Account"));
}

TEST_F(PaymentBlocTest, LoadingComesFirstExceptForVoucherAndCreditSale) {
    auto voucher = tender<VoucherPaymentEvent>("PAYMENT_VOUCHER", 10);
    voucher.voucherCode = QStringLiteral("V");
    // Waits for one state only; a wait for two would run into the full time limit. A loading
    // state, if there were one, would come first and break the check of the size or of the type.
    const auto quiet = run(voucher, 1);
    ASSERT_EQ(quiet.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<PaymentSuccess>(quiet[0]));
    // The fixture stores no mode for credit sales, so the cash mode lends its account.
    const auto credit = run(tender<CreditSalesPaymentEvent>("PAYMENT_CASH", 10), 1);
    ASSERT_EQ(credit.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<PaymentSuccess>(credit[0]));

    // The contrast to the two flows above: the fallback tender, under the same cash mode, does
    // emit loading.
    const auto cash = run(tender<FallbackPaymentEvent>("PAYMENT_CASH", 10));
    ASSERT_EQ(cash.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<PaymentLoading>(cash[0]));
    EXPECT_TRUE(std::holds_alternative<PaymentSuccess>(cash[1]));
}

// Every flow but the voucher and the credit sale: loading, then one outcome.
TEST_F(PaymentBlocTest, EveryOtherFlowEmitsLoadingThenOneOutcome) {
    scripted = std::make_shared<ScriptedStrategy>();
    // Queued once for the whole table, so the loop relies on the double to go on giving the same
    // answer to each flow that asks it.
    scripted->answers.push_back(blocOutcome(Txn{Transaction::cash(QStringLiteral("1"))}));
    // Takes the event by value and wraps it in the variant, so one lambda serves every event type
    // that has a provider field.
    auto withProvider = [&](auto event) {
        event.provider = blocTerminal();
        return PaymentEvent{event};
    };
    // Refunds made at the counter name the transaction they reverse and need no provider.
    auto counterVoid = [&](auto event) {
        event.transactionId = QStringLiteral("T-1");
        return PaymentEvent{event};
    };
    auto status = tender<PaymentStatusEvent>("PAYMENT_CARD", 5);
    status.provider = blocTerminal();
    auto cancel = tender<CancelPaymentEvent>("PAYMENT_CARD", 5);
    cancel.provider = blocTerminal();
    // Cancelling on the cloud takes the cloud provider type and not the external terminal used by
    // the other flows, so withProvider does not fit.
    auto cloudCancel = tender<CancelCloudPaymentEvent>("PAYMENT_SEND_TO_POS", 5);
    cloudCancel.provider = CloudPaymentProviderType{};
    // The name in each pair is printed when its flow fails, since all of them share the same
    // assertions.
    const std::vector<std::pair<const char*, PaymentEvent>> flows{
        {"cash", tender<CashPaymentEvent>("PAYMENT_CASH", 5)},
        {"card", withProvider(tender<CardPaymentEvent>("PAYMENT_CARD", 5))},
        {"status", status},
        {"upi", withProvider(tender<UpiPaymentEvent>("PAYMENT_UPI", 5))},
        {"alipay", withProvider(tender<AlipayPaymentEvent>("PAYMENT_CARD", 5))},
        {"npci", withProvider(tender<NpciPaymentEvent>("PAYMENT_CARD", 5))},
        {"credit note", tender<CreditNotePaymentEvent>("PAYMENT_CREDIT_NOTE", 5)},
        {"upi refund", withProvider(tender<VoidUpiPaymentEvent>("PAYMENT_UPI", 5))},
        {"card refund", withProvider(tender<VoidCardPaymentEvent>("PAYMENT_CARD", 5))},
        {"cash refund", counterVoid(tender<VoidCashPaymentEvent>("PAYMENT_CASH", 5))},
        {"voucher refund", counterVoid(tender<VoidVoucherPaymentEvent>("PAYMENT_VOUCHER", 5))},
        {"no-charge refund", counterVoid(tender<VoidNoChargePaymentEvent>("PAYMENT_CASH", 5))},
        {"zomato", tender<ZomatoPaymentEvent>("PAYMENT_CASH", 5)},
        {"swiggy refund", counterVoid(tender<VoidSwiggyPaymentEvent>("PAYMENT_CASH", 5))},
        {"cheque", tender<ChequePaymentEvent>("PAYMENT_CHEQUE", 5)},
        {"wallet", tender<WalletPaymentEvent>("PAYMENT_WALLET", 5)},
        {"nector refund", counterVoid(tender<VoidNectorPaymentEvent>("PAYMENT_WALLET", 5))},
        {"loyalty", tender<LoyaltyPaymentEvent>("PAYMENT_LOYALTY", 5)},
        {"no charge", tender<NoChargePaymentEvent>("PAYMENT_CASH", 5)},
        {"bank transfer", withProvider(tender<BankTransferEvent>("PAYMENT_CASH", 5))},
        {"cancel", cancel},
        {"ussd", withProvider(tender<UssdPaymentEvent>("PAYMENT_CASH", 5))},
        {"cloud", withProvider(tender<CloudPaymentEvent>("PAYMENT_SEND_TO_POS", 5))},
        {"cloud cancel", cloudCancel},
        {"typed-in bank transfer", withProvider(tender<DefaultBankTransferEvent>("PAYMENT_CASH", 5))},
        {"fallback", tender<FallbackPaymentEvent>("PAYMENT_CASH", 5)},
    };
    for (const auto& [name, event] : flows) {
        const auto states = run(event, 2);
        // An assertion that stops the test, because the two lines after it index the vector.
        ASSERT_EQ(states.size(), 2u) << name;
        EXPECT_TRUE(std::holds_alternative<PaymentLoading>(states[0])) << name;
        EXPECT_TRUE(std::holds_alternative<PaymentSuccess>(states[1])) << name;
    }
}

TEST_F(PaymentBlocTest, AModeWithoutAnAccountFailsBeforeTheStrategyRuns) {
    scripted = std::make_shared<ScriptedStrategy>();
    auto event = tender<CashPaymentEvent>("PAYMENT_CASH", 10);
    // The stored accounts are 40 to 48, so 999 belongs to none of them and the lookup of the
    // account fails.
    event.paymentMode.id = 999;
    const auto states = run(event);
    ASSERT_EQ(states.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<PaymentLoading>(states[0]));
    EXPECT_FALSE(last<PaymentError>(states).message.isEmpty());
    // Zero calls show that the account is looked up before the strategy is used, so no money is
    // asked for that could not be booked.
    EXPECT_EQ(scripted->calls, 0);
}

TEST_F(PaymentBlocTest, TerminalOutcomesBecomeTheirStates) {
    const struct {
        const char* name;
        Txn outcome;
        // A position in the variant, not a type, so adding or moving an alternative of
        // PaymentState shifts the expected numbers. Codes 415 and -11 both lead to index 3, while
        // 416 stays an ordinary failure at index 2.
        std::size_t index;  // of the expected state in PaymentState
        QString message;
    } cases[] = {
        {"expired", zt_core::TransactionError{415, "Request expired"}, 3, "Request expired"},
        {"expired on the rail", zt_core::TransactionError{-11, "Gone"}, 3, "Gone"},
        {"another failure", zt_core::TransactionError{416, "Declined"}, 2, "Declined"},
        {"cancelled", zt_core::TransactionCancelled{"R-1", "Cancelled by customer", false}, 4, "Cancelled by customer"},
        {"still running", zt_core::TransactionInitiated{"R-1", "Waiting", 0}, 5, "Waiting"},
    };
    // Each case gets a new strategy, so an answer from the case before cannot leak into it.
    for (const auto& c : cases) {
        scripted = std::make_shared<ScriptedStrategy>();
        scripted->answers.push_back(blocOutcome(c.outcome));
        auto status = tender<PaymentStatusEvent>("PAYMENT_CARD", 25);
        status.referenceId = QStringLiteral("R-1");
        status.provider = blocTerminal();
        const auto states = run(status);
        ASSERT_EQ(states.size(), 2u) << c.name;
        EXPECT_EQ(states[1].index(), c.index) << c.name;
        std::visit(
            [&](const auto& s) {
                // Compiles the comparison only for alternatives that have a message; for the
                // others the index check before it is all that is tested.
                if constexpr (requires { s.message; }) {
                    EXPECT_EQ(s.message, c.message) << c.name;
                }
            },
            states[1]);
    }
    // Nothing to report: the screen stays loading.
    scripted = std::make_shared<ScriptedStrategy>();
    // The strategy has no answers this time, so it reports nothing and no outcome state follows.
    auto status = tender<PaymentStatusEvent>("PAYMENT_CARD", 25);
    status.provider = blocTerminal();
    PaymentBloc bloc(services());
    Recorder recorder(bloc);
    bloc.add(status);
    // There is no second state to wait for, so the test waits for the call to the strategy and
    // then runs the pending events, in which an unwanted state would show up.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return scripted->calls == 1; }));
    QCoreApplication::processEvents();
    ASSERT_EQ(recorder.states.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<PaymentLoading>(bloc.state()));
}

TEST_F(PaymentBlocTest, AChequeRefundIsAWalletLineUnderTheChequeMode) {
    auto refund = tender<VoidChequePaymentEvent>("PAYMENT_CHEQUE", 20);
    refund.transactionId = QStringLiteral("CHQ-1");
    // Runs the real strategy, since nothing is scripted.
    const auto states = run(refund);
    const auto& line = last<PaymentSuccess>(states).orderPayment;
    EXPECT_EQ(line.paymentType, QString("PAYMENT_CHEQUE"));
    // 46 is the cheque account: the line keeps the mode of the event, not that of the wallet whose
    // refund it follows.
    EXPECT_EQ(line.accountId, 46);
    EXPECT_DOUBLE_EQ(line.amount, 20);
    EXPECT_TRUE(line.cardType.isEmpty());  // the wallet's refund names no wallet type
}

TEST_F(PaymentBlocTest, ACloudApprovalIsBookedUnderTheTenderTheTerminalTook) {
    // In the first case the terminal reports UPI, so the line moves from the event's mode, account
    // 48, to the UPI mode, account 47. In the second the reported key matches no stored mode, and
    // the event's own mode stays.
    const struct {
        const char* name;
        const char* taken;
        const char* mode;
        qint64 account;
    } cases[] = {
        {"the terminal took UPI", "PAYMENT_UPI", "UPI", 47},
        {"no mode has the key", "PAYMENT_NOWHERE", "Send to POS", 48},
    };
    for (const auto& c : cases) {
        scripted = std::make_shared<ScriptedStrategy>();
        scripted->answers.push_back(
            blocOutcome(Txn{Transaction::cloudPayment(QString::fromLatin1(c.taken), "CL-1", "TN-1")}));
        auto check = tender<CheckStatusCloudPaymentEvent>("PAYMENT_SEND_TO_POS", 12);
        check.referenceId = QStringLiteral("CL-1");
        check.provider = CloudPaymentProviderType{"1", "DS-1", "3"};
        const auto states = run(check);
        const auto& success = last<PaymentSuccess>(states);
        EXPECT_EQ(success.orderPayment.paymentName, QString::fromLatin1(c.mode)) << c.name;
        EXPECT_EQ(success.orderPayment.accountId, c.account) << c.name;
        // The mode carried by the state has to change together with the line, or the page would
        // show one tender and book another.
        EXPECT_EQ(success.paymentMode.name, QString::fromLatin1(c.mode)) << c.name;
    }
}

TEST_F(PaymentBlocTest, ANectorPaymentWithTheLoyaltyFlagIsPaidInCoins) {
    // Both values of the flag are run, so the test also proves that cardType stays empty without
    // it.
    for (bool coins : {true, false}) {
        auto event = tender<NectorPaymentEvent>("PAYMENT_WALLET", 8);
        event.loyalty = coins;
        const auto states = run(event);
        EXPECT_EQ(last<PaymentSuccess>(states).orderPayment.cardType, coins ? QString("coins") : QString());
    }
}

// ---- interrupted terminal payments ----

TEST_F(PaymentBlocTest, WithoutThePreferenceNothingIsSavedOrLookedFor) {
    scripted = std::make_shared<ScriptedStrategy>();
    // The terminal has started the payment but not finished it, which is the outcome that leaves a
    // row when recovery is on.
    scripted->answers.push_back(blocOutcome(zt_core::TransactionInitiated{"REF-1", "Started", 0}));
    auto card = tender<CardPaymentEvent>("PAYMENT_CARD", 25);
    card.provider = blocTerminal();
    card.orderId = QStringLiteral("ORD-1");
    const auto states = run(card);
    EXPECT_EQ(last<PaymentCheckStatus>(states).referenceId, QString("REF-1"));
    // The payment has a reference and an order id, so the missing preference is the only thing
    // that keeps the row from being written.
    EXPECT_TRUE(await(dao->getAllPendingPayments()).empty());

    // Stored directly through the dao, so that there is something to find; the empty list of
    // states then shows that the check did not report it.
    await(dao->insertPendingPayment(
        zt_database::PendingPaymentEntityCompanion::insert("REF-0", "card", "ExternalTerminalProviderType", 5, "O")));
    PaymentBloc bloc(services());
    Recorder recorder(bloc);
    bloc.add(CheckPendingPaymentsEvent{{recoveryPaymentMode(), std::nullopt}});
    QCoreApplication::processEvents();
    EXPECT_TRUE(recorder.states.empty());
}

TEST_F(PaymentBlocTest, AStartedTerminalPaymentIsKeptUntilItIsSettled) {
    // Must come before the card payment is run, since the row is written while that event is
    // handled.
    enableRecovery();
    scripted = std::make_shared<ScriptedStrategy>();
    scripted->answers.push_back(blocOutcome(zt_core::TransactionInitiated{"REF-1", "Started", 0}));
    // An older attempt of the same order is replaced.
    await(dao->insertPendingPayment(
        zt_database::PendingPaymentEntityCompanion::insert("REF-OLD", "card", "ExternalTerminalProviderType", 25, "ORD-1")));
    auto card = tender<CardPaymentEvent>("PAYMENT_CARD", 25);
    card.provider = blocTerminal();
    card.orderId = QStringLiteral("ORD-1");
    // The states are not looked at here; what counts is the row the run leaves behind.
    run(card);
    auto rows = await(dao->getAllPendingPayments());
    // REF-OLD carried the same order id, ORD-1, so two rows here would mean that the older attempt
    // was kept.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].externalTxnReferenceId, QString("REF-1"));
    EXPECT_EQ(rows[0].paymentType, QString("card"));
    EXPECT_EQ(rows[0].paymentProvider, QString("ExternalTerminalProviderType"));
    EXPECT_DOUBLE_EQ(rows[0].amount, 25);
    EXPECT_EQ(rows[0].orderId, QString("ORD-1"));
    // An interrupted payment has no request stored with it, which is what tells it apart from a
    // queued revert in the same table.
    EXPECT_FALSE(rows[0].requestPayload);

    // A new holder (the billing screen after a restart) finds it.
    {
        // This bloc has seen none of the earlier events, so what it reports can only come from the
        // database.
        PaymentBloc bloc(services());
        Recorder recorder(bloc);
        bloc.add(CheckPendingPaymentsEvent{{recoveryPaymentMode(), std::nullopt}});
        ASSERT_TRUE(zt_testing::spinUntil([&] { return !recorder.states.empty(); }));
        const auto& found = std::get<PendingPaymentFoundState>(recorder.states.back());
        EXPECT_EQ(found.record.externalTxnReferenceId, QString("REF-1"));
        // The row has been found but not yet verified, so the state is still loading and claims no
        // success.
        EXPECT_TRUE(found.isLoading);
        EXPECT_FALSE(found.isSuccess);
        EXPECT_EQ(found.message, QString("Checking last order payment status..."));
    }

    // Paid and cancelled outcomes each remove the row of their reference.
    const struct {
        const char* name;
        Txn outcome;
    } settled[] = {
        {"paid", Txn{Transaction::card("RRN", "REF-1", 1)}},
        {"cancelled", Txn{zt_core::TransactionCancelled{"REF-1", "Cancelled", false}}},
    };
    for (const auto& s : settled) {
        // The first case uses the row left by the started payment. That case removes it, so the
        // second finds the table empty and stores an equal row again.
        if (await(dao->getAllPendingPayments()).empty()) {
            await(dao->insertPendingPayment(zt_database::PendingPaymentEntityCompanion::insert(
                "REF-1", "card", "ExternalTerminalProviderType", 25, "ORD-1")));
        }
        scripted = std::make_shared<ScriptedStrategy>();
        scripted->answers.push_back(blocOutcome(s.outcome));
        auto status = tender<PaymentStatusEvent>("PAYMENT_CARD", 25);
        status.referenceId = QStringLiteral("REF-1");
        status.provider = blocTerminal();
        run(status);
        // Waits for the table to empty instead of reading it once, because the row may be removed
        // after the outcome state that ended the run.
        EXPECT_TRUE(zt_testing::spinUntil([&] { return await(dao->getAllPendingPayments()).empty(); })) << s.name;
    }
}

// A queued loyalty revert stored after an interrupted card payment must not
// hide it: the revert carries its request, the card payment does not.
TEST_F(PaymentBlocTest, TheCheckReportsTheLastInterruptedPaymentNotALaterRevert) {
    // Stores three rows in the order REF-A, REF-B, REV-1 and expects REF-B: it is later than
    // REF-A, and REV-1 is passed over because it has a request payload.
    enableRecovery();
    await(dao->insertPendingPayment(
        zt_database::PendingPaymentEntityCompanion::insert("REF-A", "card", "ExternalTerminalProviderType", 5, "O-1")));
    await(dao->insertPendingPayment(
        zt_database::PendingPaymentEntityCompanion::insert("REF-B", "upi", "ExternalTerminalProviderType", 6, "O-2")));
    // The last argument is the request payload, which the two rows before it leave out.
    await(dao->insertPendingPayment(zt_database::PendingPaymentEntityCompanion::insert(
        "REV-1", "nector", "", 7, "O-3", QStringLiteral(R"({"mobile":"9999999999"})"))));
    PaymentBloc bloc(services());
    Recorder recorder(bloc);
    bloc.add(CheckPendingPaymentsEvent{{recoveryPaymentMode(), std::nullopt}});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !recorder.states.empty(); }));
    EXPECT_EQ(std::get<PendingPaymentFoundState>(recorder.states.back()).record.externalTxnReferenceId, QString("REF-B"));
}

TEST_F(PaymentBlocTest, AnInterruptedPaymentIsVerifiedOnItsTerminal) {
    // Every case gets the same aggregator ids and only the mode and aggregator differ, so the
    // checks show which id ends up in which option for each provider.
    const auto config = [](int id, const char* mode, const char* aggregator) {
        return zt_core::PaymentConfigDTO::fromJson(
            {{"ID", id}, {"storeID", 11}, {"paymentMode", mode}, {"paymentAggregator", aggregator},
             {"aggregatorID", "MID-29610"}, {"aggregatorID2", "POS-1221258"}, {"aggregatorID3", "token-secret"},
             {"aggregatorID4", "IMEI-1"}, {"aggregatorID5", "SALE-UPI"}, {"aggregatorProvider", "X"}, {"isActive", true}});
    };
    struct Case {
        const char* name;
        const char* paymentType;
        const char* aggregator;
        // Holds the expectations that apply to one provider only; what is common to all is checked
        // in the loop.
        std::function<void(const ExternalTerminalProviderType&)> check;
        // Set only in the last case. The loop clears the ids in the shared session and does not
        // put them back, so a case that needs them has to stand before it.
        bool signedOut = false;
    };
    const Case cases[] = {
        {"Pine Labs", "card", "PINELABS-CLOUD",
         [](const ExternalTerminalProviderType& d) {
             EXPECT_EQ(d.providerKey, ExternalTerminalProviderKey::pineLabs);
             EXPECT_EQ(d.merchantID, QString("MID-29610"));
             EXPECT_EQ(d.merchantStorePosCode, QString("POS-1221258"));
             EXPECT_EQ(d.securityToken, QString("token-secret"));
             EXPECT_EQ(d.imei, QString("IMEI-1"));
         }},
        {"network device", "upi", "NETWORK_CLOUD",
         [](const ExternalTerminalProviderType& d) {
             EXPECT_EQ(d.providerKey, ExternalTerminalProviderKey::networkDevice);
             EXPECT_EQ(d.paymentMode, ExternalTerminalPaymentMode::upi);
             EXPECT_EQ(d.orderID, QString("ORD-7"));
             EXPECT_EQ(d.transactionType, QString("SALE-UPI"));
             EXPECT_EQ(d.storeId, 11);
             EXPECT_EQ(d.deviceId, 7);
             EXPECT_EQ(d.chainId, 3);
         }},
        {"Worldline", "card", "WORLDLINE_CLOUD",
         [](const ExternalTerminalProviderType& d) {
             EXPECT_EQ(d.providerKey, ExternalTerminalProviderKey::worldline);
             EXPECT_EQ(d.transactionType, QString("PAYMENT_CARD"));
         }},
        {"network device without session ids", "card", "NETWORK_CLOUD",
         [](const ExternalTerminalProviderType& d) {
             EXPECT_EQ(d.storeId, -1);
             EXPECT_EQ(d.deviceId, -1);
             EXPECT_EQ(d.chainId, -1);
         },
         true},
    };
    await(payments->insertPaymentConfigs({config(1, "PAYMENT_CARD", "PINELABS-CLOUD")}));
    for (const auto& c : cases) {
        // Reuses ID 1 for every case and relies on the new configuration taking the place of the
        // old. Two of them for PAYMENT_CARD would leave the lookup to return whichever comes
        // first.
        await(payments->insertPaymentConfigs({config(1, c.paymentType == std::string("upi") ? "PAYMENT_UPI" : "PAYMENT_CARD",
                                                     c.aggregator)}));
        if (c.signedOut) {
            session->store.reset();
            session->device.reset();
            session->chain.reset();
        }
        // Captured by reference in the factory lambda, so it is declared before the bloc and
        // outlives it.
        std::optional<ExternalTerminalProviderType> seen;
        std::optional<PaymentType> seenType;
        scripted = std::make_shared<ScriptedStrategy>();
        scripted->answers.push_back(blocOutcome(Txn{Transaction::card("RRN", "REF-7", 1)}));
        PaymentBlocServices s = services();
        auto strategy = scripted;
        // Replaces the fixture's scripted factory for this bloc. It notes the payment type and the
        // descriptor the bloc asks for, then hands back the scripted strategy, so the descriptor
        // can be checked without a terminal.
        s.createStrategy = [&seen, &seenType, strategy](PaymentType type, const std::optional<PaymentProviderType>& p) {
            seenType = type;
            // Expects a provider to be present and to be an external terminal; std::get throws for
            // any other kind.
            seen = std::get<ExternalTerminalProviderType>(*p);
            return strategy;
        };
        PaymentBloc bloc(s);
        Recorder recorder(bloc);
        // Built in memory and passed along with the event, so this test does not depend on the row
        // being in the table.
        zt_database::PendingPaymentEntityData record;
        record.externalTxnReferenceId = QStringLiteral("REF-7");
        record.paymentType = QString::fromLatin1(c.paymentType);
        record.amount = 25;
        record.orderId = QStringLiteral("ORD-7");
        bloc.add(PollPendingPaymentStatusEvent{{recoveryPaymentMode(), std::nullopt}, record});
        // The first state shows the check under way and the last one its result, so one state is
        // not enough.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return recorder.states.size() >= 2; })) << c.name;
        const auto& done = std::get<PendingPaymentFoundState>(recorder.states.back());
        EXPECT_EQ(done.message, QString("Payment completed successfully.")) << c.name;
        EXPECT_EQ(done.isSuccess, true) << c.name;
        // Must hold before seen is read below, as reading an empty optional through -> is
        // undefined.
        ASSERT_TRUE(seen) << c.name;
        // A recovery check asks for the status operation alone, so the descriptor does not offer
        // to start a second payment.
        EXPECT_EQ(seen->supportedOperations, std::set<ExternalTerminalOperation>{ExternalTerminalOperation::status});
        EXPECT_EQ(seenType, QString(c.paymentType) == "upi" ? PaymentType::upi : PaymentType::card) << c.name;
        c.check(*seen);
    }
    // The diagnostics never carry the aggregator ids.
    for (const QString& line : console) {
        for (const char* secret : {"MID-29610", "POS-1221258", "token-secret", "IMEI-1", "SALE-UPI"}) {
            EXPECT_FALSE(line.contains(QLatin1String(secret))) << line.toStdString();
        }
    }
    // Shows that the diagnostics were in fact captured; on an empty console the loop above would
    // pass without checking anything.
    EXPECT_TRUE(console.contains("PAYMENT RECOVERY: Config option - mode: PAYMENT_CARD, aggregator: WORLDLINE_CLOUD, active: true"));
}

TEST_F(PaymentBlocTest, TheVerificationEndsWithTheTerminalsAnswer) {
    // Only the card mode has an aggregator that recovery can ask. The other two modes do have
    // configurations, but their aggregators give no descriptor.
    await(payments->insertPaymentConfigs({zt_core::PaymentConfigDTO::fromJson(
                                              {{"ID", 1}, {"storeID", 11}, {"paymentMode", "PAYMENT_CARD"},
                                               {"paymentAggregator", "NETWORK_CLOUD"}, {"isActive", true}}),
                                          zt_core::PaymentConfigDTO::fromJson(
                                              {{"ID", 2}, {"storeID", 11}, {"paymentMode", "PAYMENT_UPI"},
                                               {"paymentAggregator", "PAYTM_CLOUD"}, {"isActive", true}}),
                                          zt_core::PaymentConfigDTO::fromJson(
                                              {{"ID", 3}, {"storeID", 11}, {"paymentMode", "PAYMENT_NPCI"},
                                               {"paymentAggregator", "RAZORPAY_CLOUD"}, {"isActive", true}})}));
    const TxnResource open = blocOutcome(zt_core::TransactionInitiated{"REF", "in progress", 0});
    // checks counts the calls to the strategy and waits the pauses between them, so a case fixes
    // how long the verification goes on as well as how it ends.
    struct Case {
        const char* name;
        const char* paymentType;
        std::vector<TxnResource> answers;
        const char* deviceId;
        int checks;
        int waits;
        std::optional<bool> success;
        QString message;
    };
    // A pause follows each unfinished answer, the fifth included: five open answers make 5 checks
    // and 5 waits, while open, open, paid makes 3 checks and 2 waits. The cases with 0 checks stop
    // before the strategy, as no terminal can be worked out from their configuration.
    const Case cases[] = {
        {"still in progress", "card", {open}, "7", 5, 5, false,
         "Payment verification timed out. Please verify on terminal."},
        {"paid on the third check", "card",
         {open, open, blocOutcome(Txn{Transaction::card("RRN", "REF", 1)})}, "7", 3, 2, true,
         "Payment completed successfully."},
        {"cancelled without a message", "card", {blocOutcome(zt_core::TransactionCancelled{"REF", "", false})}, "7", 1,
         0, false, "Payment was cancelled on terminal."},
        {"the service cannot be reached", "card", {TxnResource(zt_core::Error<Txn>{"Connection refused", -1})}, "7",
         1, 0, false, "Connection refused"},
        {"an aggregator without a status check", "upi", {open}, "7", 0, 0, false, "Unsupported payment configuration."},
        {"a Razorpay terminal", "npci", {open}, "7", 0, 0, false, "Unsupported payment configuration."},
        {"no configuration of the mode", "nector", {open}, "7", 0, 0, false, "Unsupported payment configuration."},
    };
    for (const auto& c : cases) {
        scripted = std::make_shared<ScriptedStrategy>();
        scripted->answers.assign(c.answers.begin(), c.answers.end());
        // The recorder of waits is shared by all the cases, so the count has to start again from
        // none for each.
        delay->waits.clear();
        // The device id has to be a number for the card cases, because the descriptor for this
        // aggregator parses it.
        session->device = QString::fromLatin1(c.deviceId);
        PaymentBloc bloc(services());
        Recorder recorder(bloc);
        zt_database::PendingPaymentEntityData record;
        record.externalTxnReferenceId = QStringLiteral("REF");
        record.paymentType = QString::fromLatin1(c.paymentType);
        record.amount = 10;
        bloc.add(PollPendingPaymentStatusEvent{{recoveryPaymentMode(), std::nullopt}, record});
        ASSERT_TRUE(zt_testing::spinUntil([&] { return recorder.states.size() >= 2; })) << c.name;
        const auto& done = std::get<PendingPaymentFoundState>(recorder.states.back());
        EXPECT_EQ(done.message, c.message) << c.name;
        EXPECT_EQ(done.isSuccess, c.success) << c.name;
        EXPECT_FALSE(done.isLoading) << c.name;
        EXPECT_EQ(scripted->calls, c.checks) << c.name;
        EXPECT_EQ(delay->waits.size(), std::size_t(c.waits)) << c.name;
        for (auto w : delay->waits) EXPECT_EQ(w, std::chrono::milliseconds(3000)) << c.name;
    }
    // A device id that is not a number fails the verification.
    scripted = std::make_shared<ScriptedStrategy>();
    // The text "12a" does not parse, so the descriptor raises, and the bloc has to turn that into
    // a failed state instead of letting it escape.
    session->device = QStringLiteral("12a");
    PaymentBloc bloc(services());
    Recorder recorder(bloc);
    zt_database::PendingPaymentEntityData record;
    // The card type leads to the one configuration here whose descriptor needs the device id; with
    // the others the id would not be read at all.
    record.paymentType = QStringLiteral("card");
    bloc.add(PollPendingPaymentStatusEvent{{recoveryPaymentMode(), std::nullopt}, record});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return recorder.states.size() >= 2; }));
    const auto& failed = std::get<PendingPaymentFoundState>(recorder.states.back());
    EXPECT_TRUE(failed.message.startsWith("Verification failed: ")) << failed.message.toStdString();
    // The failure comes before any strategy is called, so the terminal is not asked.
    EXPECT_EQ(scripted->calls, 0);
}

// A terminal tender reaches its terminal through the adapter of its key: the
// network device accepts it and the page is told to poll.
TEST_F(PaymentBlocTest, ATerminalTenderStartsOnItsTerminalAndAsksThePageToPoll) {
    // No strategy is scripted, so the request takes the whole way through the factory and the
    // adapter to the simulated server.
    auto card = tender<CardPaymentEvent>("PAYMENT_CARD", 25);
    card.provider = blocTerminal();
    const auto states = run(card);
    ASSERT_EQ(states.size(), 2u);
    const auto& poll = last<PaymentCheckStatus>(states);
    EXPECT_TRUE(poll.referenceId.startsWith("NET-")) << poll.referenceId.toStdString();
    // The amount travels with the state, so the page has it at hand when it starts to poll.
    EXPECT_EQ(poll.amount, 25);
    // Exactly one request: starting the payment must not also send it again.
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/networkGenericSalesTransaction")).size(), 1u);
}

TEST_F(PaymentBlocTest, ThePaymentViewListsTheModesThatHaveAnAccount) {
    GetPaymentsCubit cubit(std::make_shared<GetPaymentTypes>(payments));
    // Keeps the index of each state: 1 for loading and 2 for the result, in the order of the
    // variant's alternatives.
    std::vector<std::size_t> seen;
    QObject::connect(&cubit, &zt_core::StateNotifier::stateChanged, &cubit, [&] { seen.push_back(cubit.state().index()); });
    // The last key has no stored mode, so it should simply be missing from the result and not turn
    // the load into an error.
    cubit.getPayments({"PAYMENT_CASH", "PAYMENT_CHEQUE", "PAYMENT_NOWHERE"});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return seen.size() >= 2; }));
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 2}));
    QStringList keys;
    for (const auto& mode : std::get<GetPaymentsResult>(cubit.state()).payments) keys << mode.key;
    // Sorted before the comparison, so the test does not depend on the order in which the modes
    // are read.
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"PAYMENT_CASH", "PAYMENT_CHEQUE"}));
}
