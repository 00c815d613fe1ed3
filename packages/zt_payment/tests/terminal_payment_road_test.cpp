#include <gtest/gtest.h>

#include "payment_test_doubles.h"
#include "terminal_fixture.h"
#include "zt_core/models/customer/accounts_information_response.h"
#include "zt_core/models/order/answers/payment_config_response.h"
#include "zt_core/models/sale/payments_dto.h"
#include "zt_data_source/repository/payment_repository.h"
#include "zt_data_source/tests/order_test_fixture.h"
#include "zt_database/daos/pending_payment_dao.h"
#include "zt_network/data/network/api_service.h"
#include "zt_network/data/pinelabs_network/pine_labs_api_provider.h"
#include "zt_payment/presentation/blocs/payment/payment_bloc.h"
#include "zt_testing/log_capture.h"

using namespace zt_payment;
using namespace zt_payment::testing;
using zt_core::Json;
using Key = ExternalTerminalProviderKey;
using Op = ExternalTerminalOperation;

namespace {

struct Service {
    Key key;
    const char* statusPath;
};

const Service kServices[] = {
    {Key::networkDevice, "v1/merchant/*/networkGetTransactionStatus"},
    {Key::pineLabs, "terminal/API/CloudBasedIntegration/V1/GetCloudBasedTxnStatus"},
    {Key::razorpay, "v1/merchant/*/checkRazorpayPaymentStatus"},
    {Key::paytm, "v1/paytm/*/checkPaytmPaymentStatus"},
    {Key::worldline, "v1/merchant/*/worldlineStatusCheckTransaction"},
};

// The payment state holder of the payment page with the program's own
// factory, adapters, repositories and clients, against the simulator's
// terminals and a real database file.
class TerminalPaymentRoadTest : public TerminalFixture {
protected:
    void SetUp() override {
        TerminalFixture::SetUp();
        payments = lookUp<zt_data_source::PaymentAndAccountRepository>();
        std::vector<zt_core::AccountsInformationDTO> accounts;
        std::vector<zt_core::PaymentsDTO> modes;
        for (const auto& [id, key, name] : {std::tuple{41, "PAYMENT_CARD", "Card"}, std::tuple{47, "PAYMENT_UPI", "UPI"}}) {
            accounts.push_back(zt_core::AccountsInformationDTO::fromJson(
                {{"accountID", id}, {"accountName", std::string(name) + " Account"}, {"accountType", key}}));
            modes.push_back(zt_core::PaymentsDTO::fromJson(
                {{"accountID", id}, {"key", key}, {"printName", name}, {"paymentsUIDisplayText", name}}));
        }
        await(payments->insertAccountsFromNetwork(accounts));
        await(payments->insertPaymentsFromNetwork(modes));
        card = zt_core::Payment{41, QStringLiteral("Card"), QStringLiteral("PAYMENT_CARD"), QStringLiteral("Card"), false};
        useShortReceiveLimit();
    }

    // The clients as the program builds them. A status poll gives up on its
    // answer long before the simulator sends one it holds, so a held status
    // is a receive time-out within the test; only the status polls are cut,
    // every other request keeps its own limit.
    void useShortReceiveLimit() {
        auto api = lookUp<zt_network::ApiService>();
        auto pine = std::dynamic_pointer_cast<zt_network::PineLabsApiProvider>(lookUp<zt_network::PineLabsService>());
        ASSERT_TRUE(pine);
        for (const Service& service : kServices) {
            const QString pathEnd = QString::fromLatin1(service.statusPath).section(u'/', -1);
            api->client().addInterceptor(zt_data_source::testing::lostAnswerLimit(pathEnd));
            pine->httpClient().addInterceptor(zt_data_source::testing::lostAnswerLimit(pathEnd));
        }
        locator().registerSingleton<zt_network::ApiService>(api);
        locator().registerSingleton<zt_network::PineLabsService>(pine);
    }

    // Each poll of this status path is answered long after the client's
    // limit, until the faults are cleared; its route runs at once.
    void holdStatusAnswers(const char* statusPath) {
        office->addFault(QStringLiteral("POST %1=delay:%2")
                             .arg(QLatin1String(statusPath))
                             .arg(zt_data_source::testing::kLostAnswerHoldMs));
    }
    std::size_t statusPolls(const char* statusPath) const {
        return office->requests("POST", QString::fromLatin1(statusPath)).size();
    }

    PaymentBlocServices services() {
        PaymentBlocServices s = PaymentBlocServices::fromLocator();
        s.session = session;
        s.delay = delay;
        return s;
    }

    // One holder, as one payment page: each event adds its loading state and
    // its outcome.
    struct Page {
        explicit Page(PaymentBlocServices services) : bloc(std::move(services)) {
            QObject::connect(&bloc, &zt_core::StateNotifier::stateChanged, &bloc,
                             [this] { states.push_back(bloc.state()); });
        }
        template <typename Event>
        const PaymentState& send(const Event& event) {
            const std::size_t before = states.size();
            bloc.add(event);
            EXPECT_TRUE(zt_testing::spinUntil([&] { return states.size() >= before + 2; }, 8000));
            QCoreApplication::processEvents();
            static const PaymentState none = PaymentInitial{};
            return states.size() >= before + 2 ? states.back() : none;
        }
        PaymentBloc bloc;
        std::vector<PaymentState> states;
    };

    ExternalTerminalProviderType attempt(Key key) {
        auto d = terminal(key);
        if (key == Key::pineLabs) d.supportedOperations = {Op::status, Op::voidPayment};
        d.orderID = QStringLiteral("17658792%1").arg(++orders, 5, 10, QChar('0'));
        return d;
    }

    CardPaymentEvent sale(const ExternalTerminalProviderType& d, double amount = 250) {
        CardPaymentEvent e;
        e.paymentMode = card;
        e.orderId = d.orderID;
        e.acceptModel = zt_core::AcceptPaymentModel::ofAmount(amount);
        e.provider = d;
        return e;
    }
    PaymentStatusEvent poll(const ExternalTerminalProviderType& d, const QString& reference, double amount = 250) {
        PaymentStatusEvent e;
        e.paymentMode = card;
        e.acceptModel = zt_core::AcceptPaymentModel::ofAmount(amount);
        e.referenceId = reference;
        e.provider = d;
        return e;
    }
    CancelPaymentEvent cancel(const ExternalTerminalProviderType& d, const QString& reference) {
        CancelPaymentEvent e;
        e.paymentMode = card;
        e.acceptModel = zt_core::AcceptPaymentModel::ofAmount(250);
        e.referenceId = reference;
        e.provider = d;
        return e;
    }
    VoidCardPaymentEvent refund(const ExternalTerminalProviderType& d, const zt_core::OrderPayment& line) {
        VoidCardPaymentEvent e;
        e.paymentMode = card;
        e.acceptModel = zt_core::AcceptPaymentModel::ofAmount(250);
        e.transactionId = line.referenceId;
        e.transactionNumber = line.transactionID;
        e.provider = d;
        return e;
    }

    void script(const char* outcome, int pendingPolls = 1) {
        office->state().terminalScripts.push_back({QString::fromLatin1(outcome), pendingPolls});
    }

    std::shared_ptr<zt_data_source::PaymentAndAccountRepository> payments;
    zt_core::Payment card;
    std::shared_ptr<StaticSession> session = std::make_shared<StaticSession>();
    std::shared_ptr<RecordedDelay> delay = std::make_shared<RecordedDelay>();
    int orders = 0;
};

QString name(Key key) { return zt_core::enumValueName(key); }

}  // namespace

// Started, polled once while the card is read, paid, then refunded; the
// refund of Paytm, Worldline and Pine Labs is itself a payment to poll.
TEST_F(TerminalPaymentRoadTest, EachTerminalTakesACardPaymentAndRefundsIt) {
    preferences->putBool(QStringLiteral("enable_payment_recovery"), true);
    auto pending = lookUp<zt_database::PendingPaymentDao>();
    for (const Service& service : kServices) {
        SCOPED_TRACE(name(service.key).toStdString());
        Page page(services());
        const auto d = attempt(service.key);
        script("approved", 1);
        const auto started = std::get_if<PaymentCheckStatus>(&page.send(sale(d)));
        ASSERT_TRUE(started);
        EXPECT_EQ(started->amount, 250);
        const QString reference = started->referenceId;
        EXPECT_EQ(await(pending->getAllPendingPayments()).size(), 1u);
        EXPECT_TRUE(std::holds_alternative<PaymentCheckStatus>(page.send(poll(d, reference))));
        const auto paid = std::get_if<PaymentSuccess>(&page.send(poll(d, reference)));
        ASSERT_TRUE(paid);
        EXPECT_EQ(paid->orderPayment.amount, 250);
        // Paid: its recovery row goes, whatever reference the answer names.
        EXPECT_TRUE(zt_testing::spinUntil([&] { return await(pending->getAllPendingPayments()).empty(); }, 3000));

        const PaymentState& refunded = page.send(refund(d, paid->orderPayment));
        if (service.key == Key::networkDevice || service.key == Key::razorpay) {
            EXPECT_TRUE(std::holds_alternative<PaymentSuccess>(refunded)) << refunded.index();
        } else {
            EXPECT_TRUE(std::holds_alternative<PaymentCheckStatus>(refunded)) << refunded.index();
        }
    }
    EXPECT_EQ(office->state().terminalPayments.at("network:NET-1").status, QString("voided"));
    for (const auto& [key, payment] : office->state().terminalPayments) {
        if (!key.startsWith("pinelabs:")) {
            EXPECT_EQ(payment.status, QString("voided")) << key.toStdString();
        }
    }
}

// A decline ends the attempt as each service says: cancelled where the
// service reports a decline as such, an error for Worldline, and cancelled
// in the terminal's words for Pine Labs, whose cloud says a decline in the
// shape of an upload still open (its own code): read as open, the page
// polled it for ever. Its recovery row goes with it: nothing was taken.
TEST_F(TerminalPaymentRoadTest, ADeclinedOrFailedCardEndsTheAttemptAsEachServiceSaysSo) {
    preferences->putBool(QStringLiteral("enable_payment_recovery"), true);
    auto pending = lookUp<zt_database::PendingPaymentDao>();
    for (const char* outcome : {"declined", "failed"}) {
        for (const Service& service : kServices) {
            SCOPED_TRACE(name(service.key).toStdString() + " " + outcome);
            Page page(services());
            const auto d = attempt(service.key);
            script(outcome, 0);
            const auto started = std::get_if<PaymentCheckStatus>(&page.send(sale(d)));
            ASSERT_TRUE(started);
            const QString reference = started->referenceId;
            if (service.key == Key::pineLabs) {
                EXPECT_TRUE(await(pending->getPendingPaymentByReferenceId(reference)).has_value());
            }
            const PaymentState& ended = page.send(poll(d, reference));
            const bool networkFailure = service.key == Key::networkDevice && QLatin1String(outcome) == "failed";
            if (service.key == Key::pineLabs) {
                ASSERT_TRUE(std::holds_alternative<PaymentCancelled>(ended)) << ended.index();
                EXPECT_EQ(std::get<PaymentCancelled>(ended).message,
                          QLatin1String(outcome) == "declined" ? QString("TXN DECLINED") : QString("TXN FAILED"));
                EXPECT_TRUE(std::get<PaymentCancelled>(ended).declined);
                EXPECT_TRUE(zt_testing::spinUntil(
                    [&] { return !await(pending->getPendingPaymentByReferenceId(reference)).has_value(); }, 3000));
            } else if (service.key == Key::worldline || networkFailure) {
                ASSERT_TRUE(std::holds_alternative<PaymentError>(ended)) << ended.index();
                EXPECT_FALSE(std::get<PaymentError>(ended).message.isEmpty());
            } else {
                ASSERT_TRUE(std::holds_alternative<PaymentCancelled>(ended)) << ended.index();
                EXPECT_FALSE(std::get<PaymentCancelled>(ended).message.isEmpty());
            }
        }
    }
}

// A poll answered after the client stopped waiting is an error on the page,
// never an end of the attempt; the next poll finds the payment.
TEST_F(TerminalPaymentRoadTest, APollThatTimesOutLeavesThePaymentOpen) {
    for (const Service& service : kServices) {
        SCOPED_TRACE(name(service.key).toStdString());
        Page page(services());
        const auto d = attempt(service.key);
        script("approved", 1);
        const auto started = std::get_if<PaymentCheckStatus>(&page.send(sale(d)));
        ASSERT_TRUE(started);
        const QString reference = started->referenceId;
        const std::size_t pollsBefore = statusPolls(service.statusPath);
        holdStatusAnswers(service.statusPath);
        const PaymentState& late = page.send(poll(d, reference));
        ASSERT_TRUE(std::holds_alternative<PaymentError>(late)) << late.index();
        office->clearFaults();
        // The route ran at once; only its answer was held.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return statusPolls(service.statusPath) > pollsBefore; }));
        EXPECT_TRUE(std::holds_alternative<PaymentSuccess>(page.send(poll(d, reference))));
    }
}

// A cancel while the card is awaited; Pine Labs has none to send.
TEST_F(TerminalPaymentRoadTest, ACancelWhileTheCardIsAwaitedEndsThePayment) {
    for (const Service& service : kServices) {
        SCOPED_TRACE(name(service.key).toStdString());
        Page page(services());
        const auto d = attempt(service.key);
        script("never");
        const auto started = std::get_if<PaymentCheckStatus>(&page.send(sale(d)));
        ASSERT_TRUE(started);
        const QString reference = started->referenceId;
        const PaymentState& cancelled = page.send(cancel(d, reference));
        if (service.key == Key::pineLabs) {
            ASSERT_TRUE(std::holds_alternative<PaymentError>(cancelled));
            EXPECT_EQ(std::get<PaymentError>(cancelled).message, QString("Pine Labs cancel is not supported"));
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<PaymentCancelled>(cancelled)) << cancelled.index();
        const PaymentState& after = page.send(poll(d, reference));
        if (service.key == Key::worldline) {
            EXPECT_TRUE(std::holds_alternative<PaymentError>(after)) << after.index();
        } else {
            EXPECT_TRUE(std::holds_alternative<PaymentCancelled>(after)) << after.index();
        }
    }
}

// The program stops while a card payment's poll is unanswered; meanwhile the
// terminal approves. At the next start the billing screen's holder finds the
// row and asks the terminal again. Paytm and Razorpay rows cannot be asked
// after a restart: they stay for the cashier.
TEST_F(TerminalPaymentRoadTest, AnApprovalDuringAStopIsFoundAtTheNextStart) {
    preferences->putBool(QStringLiteral("enable_payment_recovery"), true);
    const auto& demo = office->state().data;
    const struct {
        Key key;
        const char* aggregator;
        const char* statusPath;
        const char* message;
    } cases[] = {
        {Key::networkDevice, "NETWORK_CLOUD", "v1/merchant/*/networkGetTransactionStatus", "Payment completed successfully."},
        {Key::pineLabs, "PINELABS-CLOUD", "terminal/API/CloudBasedIntegration/V1/GetCloudBasedTxnStatus",
         "Payment completed successfully."},
        {Key::worldline, "WORLDLINE_CLOUD", "v1/merchant/*/worldlineStatusCheckTransaction",
         "Payment completed successfully."},
        {Key::paytm, "PAYTM_CLOUD", "v1/paytm/*/checkPaytmPaymentStatus", "Unsupported payment configuration."},
        {Key::razorpay, "RAZORPAY_CLOUD", "v1/merchant/*/checkRazorpayPaymentStatus", "Unsupported payment configuration."},
    };
    auto pending = lookUp<zt_database::PendingPaymentDao>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aggregator);
        for (const auto& row : await(pending->getAllPendingPayments())) await(pending->deletePendingPayment(row.id));
        await(payments->insertPaymentConfigs({zt_core::PaymentConfigDTO::fromJson(
            {{"ID", 1}, {"storeID", 11}, {"paymentMode", "PAYMENT_CARD"}, {"paymentAggregator", c.aggregator},
             {"aggregatorID", demo.pineLabsMerchantId().toStdString()},
             {"aggregatorID2", demo.pineLabsStorePosCode().toStdString()},
             {"aggregatorID3", demo.pineLabsSecurityToken().toStdString()},
             {"aggregatorID4", demo.pineLabsImei().toStdString()}, {"aggregatorID5", "SALE"},
             {"aggregatorProvider", "X"}, {"isActive", true}})}));
        const auto d = attempt(c.key);
        QString reference;
        std::size_t pollsBefore = 0;
        {
            Page billing(services());
            script("approved", 1);
            const auto started = std::get_if<PaymentCheckStatus>(&billing.send(sale(d)));
            ASSERT_TRUE(started);
            reference = started->referenceId;
            pollsBefore = statusPolls(c.statusPath);
            holdStatusAnswers(c.statusPath);
            ASSERT_TRUE(std::holds_alternative<PaymentError>(billing.send(poll(d, reference))));
        }
        // The stop: holder and clients gone. The poll that timed out still
        // reached the terminal and spent its last pending poll.
        office->clearFaults();
        ASSERT_TRUE(zt_testing::spinUntil([&] { return statusPolls(c.statusPath) > pollsBefore; }));
        useShortReceiveLimit();

        Page next(services());
        next.bloc.add(CheckPendingPaymentsEvent{{recoveryPaymentMode(), std::nullopt}});
        ASSERT_TRUE(zt_testing::spinUntil([&] { return !next.states.empty(); }));
        const auto found = std::get<PendingPaymentFoundState>(next.states.back());
        EXPECT_EQ(found.record.externalTxnReferenceId, reference);
        EXPECT_EQ(found.record.orderId, d.orderID);
        next.bloc.add(PollPendingPaymentStatusEvent{{recoveryPaymentMode(), std::nullopt}, found.record});
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            const auto* s = std::get_if<PendingPaymentFoundState>(&next.states.back());
            return s && !s->isLoading;
        }, 8000));
        const auto& settled = std::get<PendingPaymentFoundState>(next.states.back());
        EXPECT_EQ(settled.message, QString(c.message));
        EXPECT_EQ(settled.isSuccess, QLatin1String(c.message) == "Payment completed successfully.");
        EXPECT_EQ(await(pending->getAllPendingPayments()).size(), 1u);
    }
}
