#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTimer>
#include <qcoro/qcorotimer.h>

#include "rail_pages_fixture.h"
#include "rodi/app/ui/payment/accept_payment.h"
#include "rodi/app/ui/payment/external_payment_page.h"
#include "rodi/app/ui/payment/payment_page.h"
#include "rodi/app/ui/payment/payment_status_dialog.h"
#include "rodi/app/ui/payment/payment_view.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "zt_core/models/customer/accounts_information_response.h"
#include "zt_core/models/order/answers/payment_config_response.h"
#include "zt_core/models/sale/payments_dto.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/pending_payment_dao.h"
#include "zt_database/database/db_helper.h"
#include "zt_core/network/http_interceptor.h"
#include "zt_network/data/network/api_service.h"

using namespace rodi;
using namespace rodi::testing;
using zt_testing::await;
using Op = zt_payment::ExternalTerminalOperation;

namespace {

zt_payment::ExternalTerminalProviderType networkDevice(std::set<Op> operations = {Op::initiate, Op::status, Op::cancel,
                                                                                  Op::voidPayment}) {
    zt_payment::ExternalTerminalProviderType::Options o;
    o.storeId = 11;
    o.deviceId = 7;
    o.chainId = 3;
    o.orderID = QStringLiteral("1765879200001");
    o.transactionType = QStringLiteral("SALE");
    return zt_payment::ExternalTerminalProviderType(zt_payment::ExternalTerminalPaymentMode::card,
                                                    zt_payment::ExternalTerminalProviderKey::networkDevice,
                                                    std::move(operations), o);
}

// Every call of the back office's client gives up after `ms` of silence: a
// late answer shows within the test, not after the minute of the program.
class ReceiveLimit : public zt_core::HttpInterceptor {
public:
    explicit ReceiveLimit(int ms) : ms_(ms) {}
    QCoro::Task<zt_core::RequestOutcome> onRequest(zt_core::HttpRequest request) override {
        request.timeouts.receive = std::chrono::milliseconds(ms_);
        co_return std::move(request);
    }

private:
    int ms_;
};

class ExternalPaymentPageTest : public RailPagesFixture {
protected:
    void SetUp() override {
        RailPagesFixture::SetUp();
        storeModes({{40, "PAYMENT_CASH", "Cash"}, {41, "PAYMENT_CARD", "Card"}});
        card = mode("PAYMENT_CARD", 41, "Card");
    }

    // The opener's save: a pending order in the file, its id answered.
    SavePendingOrder savePendingOrder(std::optional<QString> id = QStringLiteral("ORD-PENDING-1")) {
        return [this, id](zt_payment::PaymentCheckStatus status, zt_core::Payment) -> QCoro::Task<std::optional<QString>> {
            ++saves;
            savedFor << status.referenceId;
            if (!id) co_return std::nullopt;
            zt_database::Orders row;
            row.orderID = *id;
            row.tableID = -1;
            row.orderType = QStringLiteral("TAKE_AWAY");
            row.orderStatus = QStringLiteral("ORDER_RUNNING");
            row.paymentStatus = QStringLiteral("PENDING");
            row.totalAmount = status.amount;
            row.numReceiptPrints = 0;
            auto dao = lookUp<zt_database::OrderDao>();
            co_await dao->insert(row);
            co_return id;
        };
    }

    ExternalPaymentPage* open(ExternalPaymentArgs args, zt_payment::PaymentBlocServices services) {
        args.onSuccess = [this](const zt_core::OrderPayment& paid, const zt_core::Payment&, const zt_core::AcceptPaymentModel&) {
            paidAmounts.push_back(paid.amount);
            pageGoneAtSuccess = find<ExternalPaymentPage>(QStringLiteral("externalPaymentPage")) == nullptr ||
                                !find<ExternalPaymentPage>(QStringLiteral("externalPaymentPage"))->isVisible();
        };
        args.onClose = [this] { ++closes; };
        following.emplace(ExternalPaymentPage::navigate(root, std::move(args), std::move(services)));
        settle();
        return find<ExternalPaymentPage>(QStringLiteral("externalPaymentPage"));
    }
    ExternalPaymentArgs cardArgs(zt_payment::PaymentProviderType provider = networkDevice()) {
        ExternalPaymentArgs args;
        args.amount = 250;
        args.payment = card;
        args.paymentProvider = provider;
        args.orderId = QStringLiteral("ORD-1");
        return args;
    }
    static zt_payment::PaymentCheckStatus started(const char* reference, zt_payment::PaymentProviderType provider) {
        zt_payment::PaymentCheckStatus s;
        s.message = QStringLiteral("Waiting for the card");
        s.referenceId = QString::fromLatin1(reference);
        s.amount = 250;
        s.provider = std::move(provider);
        return s;
    }
    bool pageOpen() const {
        auto* page = find<ExternalPaymentPage>(QStringLiteral("externalPaymentPage"));
        return page && page->isVisible();
    }
    std::vector<zt_database::PendingPaymentEntityData> pendingRows() {
        return await(lookUp<zt_database::PendingPaymentDao>()->getAllPendingPayments());
    }

    zt_core::Payment card;
    int saves = 0;
    int closes = 0;
    QStringList savedFor;
    std::vector<double> paidAmounts;
    bool pageGoneAtSuccess = false;
    std::optional<QCoro::Task<void>> following;
    // The payment page as an opener awaits it.
    QCoro::Task<void> pay(zt_core::PaymentRequest request, PaymentPage::NavigateArgs args,
                          cart::SelectedCustomerCubit* customer, PaymentPageServices services) {
        result = co_await PaymentPage::navigate(root, request, args, customer, services);
        finished = true;
    }
    std::optional<QCoro::Task<void>> paying;
    QVariant result;
    bool finished = false;
};

}  // namespace

// The road of a terminal sale: the card tender on the simulator's network
// device, the pending order saved by the opener and its recovery row linked,
// polls every 3 s while the terminal answers pending twice, then the paid
// tender closing the payment page with it.
TEST_F(ExternalPaymentPageTest, ACardOnTheNetworkDeviceSavesThePendingOrderAndPaysThroughThePaymentPage) {
    preferences->putBool(QStringLiteral("enable_payment_recovery"), true);
    await(lookUp<zt_data_source::PaymentAndAccountRepository>()->insertPaymentConfigs({zt_core::PaymentConfigDTO::fromJson(
        {{"ID", 1}, {"storeID", 11}, {"paymentMode", "PAYMENT_CARD"}, {"paymentAggregator", "NETWORK_CLOUD"},
         {"aggregatorID", "MID-1"}, {"aggregatorID2", "POS-1"}, {"aggregatorID3", "token"}, {"aggregatorID4", "IMEI-1"},
         {"aggregatorID5", "SALE"}, {"aggregatorProvider", "X"}, {"isActive", true}})}));
    office->state().terminalScripts.push_back({QStringLiteral("approved"), 2});

    PaymentPageServices services = pageServices(1765879200001, blocServices());
    cart::SelectedCustomerCubit customer;
    zt_core::PaymentRequest request;
    request.amountDetail = zt_core::AmountDetail::amount(250);
    PaymentPage::NavigateArgs args;
    args.orderId = QStringLiteral("ORD-PENDING-1");
    args.onSavePendingOrder = savePendingOrder();
    paying.emplace(pay(request, args, &customer, services));
    auto* payment = find<PaymentPage>(QStringLiteral("paymentPage"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return payment->paymentView() && payment->paymentView()->isLoaded() &&
                                                   !payment->paymentConfigs().empty(); }, 5000));
    settle();
    payment->handlePaymentTap(card);
    settle();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return payment->embeddedSheet() != nullptr; }));
    QTest::mouseClick(payment->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return pageOpen(); }, 3000))
        << snacks.join('|').toStdString() << " " << (find<QWidget>(QStringLiteral("externalPaymentPage")) != nullptr);
    EXPECT_EQ(payment->openExternalPending()->key, QString("PAYMENT_CARD"));
    auto* page = find<ExternalPaymentPage>(QStringLiteral("externalPaymentPage"));
    EXPECT_FALSE(page->isAuthorizationView());
    EXPECT_EQ(text("externalTitle"), QString("Card Payment"));
    EXPECT_EQ(text("externalInstructions"), QString("Start the card payment on your connected payment device."));
    shoot("external_terminal_initiate.png");

    click("externalAccept");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->isAuthorizationView(); }, 5000)) << snacks.join('|').toStdString();
    EXPECT_EQ(saves, 1);
    // The pending order is in the file and the recovery row names it.
    ASSERT_TRUE(await(lookUp<zt_database::OrderDao>()->getActiveOrderByOrderId(QStringLiteral("ORD-PENDING-1"))));
    auto rows = pendingRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().orderId, std::optional<QString>(QStringLiteral("ORD-PENDING-1")));
    EXPECT_EQ(rows.front().externalTxnReferenceId, savedFor.front());
    EXPECT_TRUE(devLog.filter("PAYMENT RECOVERY: DB update completed. Rows updated: 1").size() == 1) << devLog.join('\n').toStdString();
    EXPECT_TRUE(text("externalReference").startsWith("Transaction ID: "));
    ASSERT_NE(find<QPushButton>(QStringLiteral("externalCancel")), nullptr);  // the network device cancels
    shoot("external_terminal_authorization.png");

    const char* statusPath = "v1/merchant/3/networkGetTransactionStatus";
    const auto checksSent = [&] { return office->requests("POST", QString::fromLatin1(statusPath)).size(); };
    advance(2999);
    EXPECT_EQ(checksSent(), 0u);
    for (std::size_t poll = 1; poll <= 3 && !finished; ++poll) {
        advance(poll == 1 ? 1 : 3000);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return checksSent() >= poll; }, 3000)) << poll;
        ASSERT_TRUE(zt_testing::spinUntil([&] { return finished || !page->isCheckInFlight(); }, 3000));
    }
    ASSERT_TRUE(zt_testing::spinUntil([&] { return finished; }, 5000)) << snacks.join('|').toStdString();
    EXPECT_EQ(checksSent(), 3u);
    ASSERT_TRUE(result.canConvert<zt_payment::ZTPaymentSuccess>());
    const auto success = result.value<zt_payment::ZTPaymentSuccess>();
    ASSERT_EQ(success.payments.size(), 1u);
    EXPECT_DOUBLE_EQ(success.payments.front().amount, 250);
    EXPECT_EQ(success.payments.front().paymentType, QString("PAYMENT_CARD"));
    EXPECT_EQ(saves, 1);  // the pending answers of the polls save nothing again
    EXPECT_TRUE(zt_testing::spinUntil([&] { return pendingRows().empty(); }, 3000));
}

// A restart before the final order is posted: the file still holds the row,
// linked to the pending order, for the recovery at the next start.
TEST_F(ExternalPaymentPageTest, ReopenedBeforeTheOrderIsPostedTheFileHoldsTheLinkedRecoveryRow) {
    preferences->putBool(QStringLiteral("enable_payment_recovery"), true);
    office->state().terminalScripts.push_back({QStringLiteral("never"), 0});
    auto args = cardArgs();
    args.onSavePendingOrder = savePendingOrder(QStringLiteral("ORD-PENDING-2"));
    auto* page = open(args, blocServices());
    ASSERT_NE(page, nullptr);
    click("externalAccept");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->isAuthorizationView(); }, 5000));
    // The window goes as the program would at a crash: no cancel, no poll.
    delete navigator;
    navigator = nullptr;
    settle();
    zt_database::DbHelper::instance().init();
    const auto rows = pendingRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().orderId, std::optional<QString>(QStringLiteral("ORD-PENDING-2")));
    EXPECT_EQ(rows.front().paymentType, QString("card"));
    EXPECT_EQ(rows.front().paymentProvider, QString("ExternalTerminalProviderType"));
    navigator = new zt_core::Navigator;  // for the tear-down
}

// The page's own rules, on the real state holder with a scripted terminal.
TEST_F(ExternalPaymentPageTest, AResumedPaymentPollsAfterThreeSecondsAndNeverSaves) {
    auto terminal = std::make_shared<zt_payment::testing::ScriptedStrategy>();
    terminal->answers = {outcome(initiated("REF-7"))};
    auto args = cardArgs();
    args.onSavePendingOrder = savePendingOrder();
    args.initialCheckStatus = started("REF-7", networkDevice());
    auto* page = open(args, scriptedServices(terminal));
    ASSERT_TRUE(page->isAuthorizationView());
    EXPECT_EQ(text("externalReference"), QString("Transaction ID: REF-7"));
    advance(2999);
    EXPECT_EQ(terminal->calls, 0);
    advance(1);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return terminal->calls == 1; }, 2000));
    settle();
    advance(3000);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return terminal->calls == 2; }, 2000));
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(terminal->referencesAsked.front(), QString("REF-7"));
}

TEST_F(ExternalPaymentPageTest, TheSaveRunsOnceAndWithoutItTheFirstAnswerShowsTheAuthorisation) {
    for (const bool withSave : {false, true}) {
        SCOPED_TRACE(withSave);
        saves = 0;
        auto terminal = std::make_shared<zt_payment::testing::ScriptedStrategy>();
        terminal->answers = {outcome(initiated("REF-8"))};  // the start and every poll: still waiting
        auto args = cardArgs();
        if (withSave) args.onSavePendingOrder = savePendingOrder(QStringLiteral("ORD-%1").arg(closes + paidAmounts.size() + 10));
        auto* page = open(args, scriptedServices(terminal));
        click("externalAccept");
        ASSERT_TRUE(zt_testing::spinUntil([&] { return page->isAuthorizationView(); }, 3000));
        EXPECT_EQ(saves, withSave ? 1 : 0);
        advance(3000);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return terminal->calls == 2; }, 2000));
        settle();
        EXPECT_EQ(saves, withSave ? 1 : 0);  // a second waiting answer saves nothing again
        // Leave it: a cancel the terminal accepts closes the page.
        terminal->answers = {outcome(zt_core::TransactionCancelled{QStringLiteral("REF-8"), QStringLiteral("Cancelled"), true})};
        click("externalCancel");
        ASSERT_TRUE(zt_testing::spinUntil([&] { return !pageOpen(); }, 3000));
    }
    EXPECT_EQ(closes, 2);
}

TEST_F(ExternalPaymentPageTest, AnExpiryKeepsPollingAndARefusedCancelStopsThePolls) {
    auto terminal = std::make_shared<zt_payment::testing::ScriptedStrategy>();
    auto args = cardArgs();
    args.initialCheckStatus = started("REF-9", networkDevice());
    auto* page = open(args, scriptedServices(terminal));
    terminal->answers = {failure("The payment request expired", 415)};
    advance(3000);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !page->errorText().isEmpty(); }, 2000));
    EXPECT_EQ(page->errorText(), QString("The payment request expired"));
    EXPECT_EQ(text("externalError"), QString("The payment request expired"));
    EXPECT_TRUE(snacked(QStringLiteral("The payment request expired")));
    EXPECT_TRUE(page->isPolling());
    advance(3000);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return terminal->calls == 2; }, 2000));
    EXPECT_TRUE(pageOpen());

    terminal->answers = {failure("The terminal refused the cancel")};
    click("externalCancel");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return terminal->calls == 3; }, 2000));
    settle();
    EXPECT_EQ(page->errorText(), QString("The terminal refused the cancel"));
    advance(9000);
    EXPECT_EQ(terminal->calls, 3);  // no automatic check after the refusal
    EXPECT_FALSE(page->isPolling());
    click("externalCheckStatus");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return terminal->calls == 4; }, 2000));
}

TEST_F(ExternalPaymentPageTest, BackClosesBeforeAStartAndAsksDuringAPaymentEvenWithoutACancel) {
    auto terminal = std::make_shared<zt_payment::testing::ScriptedStrategy>();
    open(cardArgs(), scriptedServices(terminal));
    QTest::keyClick(find<QWidget>(QStringLiteral("externalPaymentPage")), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(pageOpen());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(find<QWidget>(QStringLiteral("cancelPaymentDialog")), nullptr);

    // Pine Labs lists no cancel: no Cancel button, yet back asks and sends one.
    auto pine = networkDevice({Op::initiate, Op::status, Op::voidPayment});
    pine.providerKey = zt_payment::ExternalTerminalProviderKey::pineLabs;
    auto args = cardArgs(pine);
    args.initialCheckStatus = started("REF-10", pine);
    auto* page = open(args, scriptedServices(terminal));
    ASSERT_TRUE(page->isAuthorizationView());
    EXPECT_EQ(find<QPushButton>(QStringLiteral("externalCancel")), nullptr);
    shoot("external_terminal_pine_labs.png");
    click("externalBack");
    ASSERT_NE(find<QWidget>(QStringLiteral("cancelPaymentDialog")), nullptr);
    EXPECT_EQ(text("cancelPaymentTitle"), QString("Cancel payment?"));
    EXPECT_EQ(text("cancelPaymentText"), QString("This payment is in progress. Do you want to cancel the payment and go back?"));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("cancelPaymentYes"))->text(), QString("Yes, Cancel"));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("cancelPaymentNo"))->text(), QString("No, Wait"));
    click("cancelPaymentNo");
    EXPECT_EQ(terminal->calls, 0);
    EXPECT_TRUE(pageOpen());
    terminal->answers = {outcome(zt_core::TransactionCancelled{QStringLiteral("REF-10"), QStringLiteral("Payment cancelled"), true})};
    QTest::keyClick(page, Qt::Key_Escape);
    settle();
    click("cancelPaymentYes");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !pageOpen(); }, 3000));
    EXPECT_EQ(terminal->calls, 1);
    EXPECT_EQ(closes, 2);
    EXPECT_TRUE(snacked(QStringLiteral("Payment cancelled")));
}

TEST_F(ExternalPaymentPageTest, APaidTenderLeavesTheScreenBeforeItIsHandedOver) {
    auto terminal = std::make_shared<zt_payment::testing::ScriptedStrategy>();
    terminal->answers = {outcome(zt_core::Transaction::card(QStringLiteral("412345678901"), QStringLiteral("REF-11"), 1))};
    auto args = cardArgs();
    args.initialCheckStatus = started("REF-11", networkDevice());
    open(args, scriptedServices(terminal));
    advance(3000);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !paidAmounts.empty(); }, 3000));
    EXPECT_DOUBLE_EQ(paidAmounts.front(), 250);
    EXPECT_TRUE(pageGoneAtSuccess);
    EXPECT_EQ(closes, 0);
}

// The save failed: the payment keeps running on the terminal, so the page
// stays with it, cancelling where the terminal can, else polling on.
TEST_F(ExternalPaymentPageTest, AFailedPendingSaveStaysWithThePaymentAndCancelsWhereTheTerminalCan) {
    for (const bool cancels : {true, false}) {
        SCOPED_TRACE(cancels);
        snacks.clear();
        auto terminal = std::make_shared<zt_payment::testing::ScriptedStrategy>();
        terminal->answers = {outcome(initiated("REF-12"))};
        auto provider = cancels ? networkDevice() : networkDevice({Op::initiate, Op::status, Op::voidPayment});
        auto args = cardArgs(provider);
        args.onSavePendingOrder = savePendingOrder(std::nullopt);
        auto* page = open(args, scriptedServices(terminal));
        click("externalAccept");
        ASSERT_TRUE(zt_testing::spinUntil([&] { return snacked(QStringLiteral("Failed to create pending order.")); }, 3000));
        settle();
        if (cancels) {
            // The start, then the cancel.
            ASSERT_TRUE(zt_testing::spinUntil([&] { return terminal->calls == 2; }, 2000));
            EXPECT_FALSE(page->isPolling());
            terminal->answers = {outcome(zt_core::TransactionCancelled{QStringLiteral("REF-12"), QStringLiteral("Cancelled"), true})};
            click("externalCheckStatus");  // the cancel's answer came back as waiting; ask again
            ASSERT_TRUE(zt_testing::spinUntil([&] { return !pageOpen(); }, 3000));
        } else {
            EXPECT_TRUE(pageOpen());
            EXPECT_TRUE(page->isAuthorizationView());
            terminal->answers = {outcome(zt_core::Transaction::card(QStringLiteral("4123"), QStringLiteral("REF-12"), 1))};
            advance(3000);
            ASSERT_TRUE(zt_testing::spinUntil([&] { return !paidAmounts.empty(); }, 3000));
        }
    }
    EXPECT_EQ(saves, 2);
}

TEST_F(ExternalPaymentPageTest, TheStatusDialogOffersCancelOnlyWhereTheTerminalCanAndNamesTheVoid) {
    auto bloc = new zt_payment::PaymentBloc(blocServices(), root);
    for (const bool cancels : {false, true}) {
        PaymentStatusDialog::Args args;
        args.message = QStringLiteral("TXN UPLOADED");
        args.bloc = bloc;
        int refreshes = 0;
        args.onRefresh = [&refreshes] { ++refreshes; };
        args.payment = card;
        args.paymentCheckStatus =
            started("REF-13", cancels ? networkDevice() : networkDevice({Op::initiate, Op::status, Op::voidPayment}));
        auto dialog = PaymentStatusDialog::open(root, args);
        settle();
        EXPECT_EQ(text("paymentStatusTitle"), QString("Payment Status"));
        EXPECT_EQ(text("paymentStatusMessage"), QString("TXN UPLOADED"));
        EXPECT_EQ(find<QPushButton>(QStringLiteral("paymentStatusCancel")) != nullptr, cancels);
        if (cancels) shoot("payment_status_dialog.png");
        click("paymentStatusRefresh");
        EXPECT_EQ(refreshes, 1);
        EXPECT_EQ(find<QWidget>(QStringLiteral("paymentStatusDialog")), nullptr);
        for (const bool isVoid : {false, true}) {
            args.isVoid = isVoid;
            EXPECT_EQ(PaymentStatusDialog::cancelEvent(args).transactionType,
                      std::optional<QString>(isVoid ? QStringLiteral("Void") : QStringLiteral("Sale")));
            EXPECT_EQ(PaymentStatusDialog::cancelEvent(args).referenceId, QString("REF-13"));
        }
    }
}

// A terminal payment followed on the payment page itself (the automatic
// card of the quick pay): its status opens the dialog, Refresh asks again
// and a new answer opens a fresh one, a cancel closes the dialog only.
TEST_F(ExternalPaymentPageTest, ThePaymentPageShowsTheStatusDialogAndClosesItOnACancel) {
    await(lookUp<zt_data_source::PaymentAndAccountRepository>()->insertPaymentConfigs({zt_core::PaymentConfigDTO::fromJson(
        {{"ID", 1}, {"storeID", 11}, {"paymentMode", "PAYMENT_CARD"}, {"paymentAggregator", "NETWORK_CLOUD"},
         {"aggregatorID5", "SALE"}, {"isActive", true}})}));
    auto terminal = std::make_shared<zt_payment::testing::ScriptedStrategy>();
    terminal->answers = {outcome(initiated("REF-20", "TXN UPLOADED"))};
    PaymentPageServices services = pageServices(1765879200001, scriptedServices(terminal));
    cart::SelectedCustomerCubit customer;
    zt_core::PaymentRequest request;
    request.amountDetail = zt_core::AmountDetail::amount(100);
    PaymentPage::NavigateArgs args;
    args.autoPayment = card;
    args.autoAcceptModel = zt_core::AcceptPaymentModel::ofAmount(100);
    paying.emplace(pay(request, args, &customer, services));
    auto* payment = find<PaymentPage>(QStringLiteral("paymentPage"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return find<QWidget>(QStringLiteral("paymentStatusDialog")); }, 5000));
    EXPECT_EQ(text("paymentStatusMessage"), QString("TXN UPLOADED"));
    ASSERT_NE(find<QPushButton>(QStringLiteral("paymentStatusCancel")), nullptr);
    terminal->answers = {outcome(initiated("REF-20", "TXN STILL OPEN"))};
    click("paymentStatusRefresh");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return text("paymentStatusMessage") == QStringLiteral("TXN STILL OPEN"); }, 5000));
    EXPECT_EQ(terminal->calls, 2);
    EXPECT_EQ(terminal->referencesAsked.back(), QString("REF-20"));
    terminal->answers = {outcome(zt_core::TransactionCancelled{QStringLiteral("REF-20"), QStringLiteral("Payment cancelled"), true})};
    click("paymentStatusCancel");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return find<QWidget>(QStringLiteral("paymentStatusDialog")) == nullptr; }, 5000));
    settle();
    EXPECT_EQ(find<PaymentPage>(QStringLiteral("paymentPage")), payment);  // the page stays
    EXPECT_FALSE(finished);
    EXPECT_EQ(payment->lastMessage(), QString("Payment cancelled"));
}

// One Accept starts one charge: a second tap in the same turn, and a tap
// while the first start's pending order is still being saved (the start
// view still shows then, for as long as the file takes), send nothing more
// to the terminal. Each start there is a charge the customer's card takes.
TEST_F(ExternalPaymentPageTest, ADoubleTapOnAcceptOrATapWhileThePendingOrderIsSavedChargesOnce) {
    preferences->putBool(QStringLiteral("enable_payment_recovery"), true);
    office->state().terminalScripts.push_back({QStringLiteral("never"), 0});
    const auto starts = [&] { return office->requests("POST", QStringLiteral("v1/merchant/3/networkGenericSalesTransaction")).size(); };
    // The opener's save, held until the test lets the gate's timer fire.
    QTimer gate;
    gate.setSingleShot(true);
    gate.start(600000);
    const SavePendingOrder saveDone = savePendingOrder(QStringLiteral("ORD-PENDING-3"));
    auto args = cardArgs();
    args.onSavePendingOrder = [&](zt_payment::PaymentCheckStatus status, zt_core::Payment payment) -> QCoro::Task<std::optional<QString>> {
        co_await gate;
        co_return co_await saveDone(std::move(status), std::move(payment));
    };
    auto* page = open(args, blocServices());
    ASSERT_NE(page, nullptr);
    auto* accept = find<QPushButton>(QStringLiteral("externalAccept"));
    ASSERT_NE(accept, nullptr);
    QTest::mouseClick(accept, Qt::LeftButton);
    QTest::mouseClick(accept, Qt::LeftButton);
    // The terminal has the first start; its pending order is being saved.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return starts() >= 1u; }, 5000));
    settle();
    ASSERT_FALSE(page->isAuthorizationView());
    if (accept->isVisible() && accept->isEnabled()) QTest::mouseClick(accept, Qt::LeftButton);
    settle();
    gate.start(0);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->isAuthorizationView(); }, 5000)) << snacks.join('|').toStdString();
    settle();
    EXPECT_EQ(starts(), 1u) << "the card was started on the terminal more than once";
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(pendingRows().size(), 1u);
}

// A start the terminal's service refused took nothing from the card: the
// cashier's next Accept starts it again, once.
TEST_F(ExternalPaymentPageTest, AStartTheServiceRefusedCanBeAcceptedAgain) {
    office->state().terminalScripts.push_back({QStringLiteral("never"), 0});
    const QString route = QStringLiteral("v1/merchant/3/networkGenericSalesTransaction");
    const auto starts = [&] { return office->requests("POST", route).size(); };
    office->addFault(backoffice_sim::Fault::parse(QStringLiteral("POST v1/merchant/*/networkGenericSalesTransaction=status:503"))
                         ->forNext(1));
    auto* page = open(cardArgs(), blocServices());
    ASSERT_NE(page, nullptr);
    click("externalAccept");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return starts() == 1u && !snacks.isEmpty(); }, 5000));
    settle();
    ASSERT_FALSE(page->isAuthorizationView());
    click("externalAccept");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->isAuthorizationView(); }, 5000)) << snacks.join('|').toStdString();
    EXPECT_EQ(starts(), 2u);
}

// While the first start is on its way to the terminal the card may already be
// charged: Escape, the back arrow or a tap on the page's back cannot drop the
// page then, or the terminal's transaction would have no page to follow it
// and the cashier would take the sale again in another tender.
TEST_F(ExternalPaymentPageTest, BackAndEscapeWhileTheStartIsOnItsWayKeepThePageWithThePayment) {
    office->state().terminalScripts.push_back({QStringLiteral("never"), 0});
    const QString route = QStringLiteral("v1/merchant/3/networkGenericSalesTransaction");
    const auto starts = [&] { return office->requests("POST", route).size(); };
    office->addFault(backoffice_sim::Fault::parse(QStringLiteral("POST v1/merchant/*/networkGenericSalesTransaction=delay:1500"))
                         ->forNext(1));
    QPointer<ExternalPaymentPage> page = open(cardArgs(), blocServices());
    ASSERT_NE(page, nullptr);
    QPointer<QPushButton> back = find<QPushButton>(QStringLiteral("externalBack"));
    ASSERT_NE(back, nullptr);
    click("externalAccept");
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : page.data(), Qt::Key_Escape);
    settle();
    if (page) QTest::keyClick(page, Qt::Key_Escape);
    settle();
    if (back && back->isVisible()) QTest::mouseClick(back, Qt::LeftButton);
    settle();
    EXPECT_TRUE(pageOpen()) << "the page went while its start was out";
    EXPECT_EQ(closes, 0);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page && page->isAuthorizationView(); }, 5000))
        << snacks.join('|').toStdString();
    EXPECT_EQ(starts(), 1u);
    EXPECT_TRUE(pageOpen());
}

// The start reached the terminal, which took it (the customer's card may be
// charged), but its answer came after the client's receive limit: the till
// never learned the terminal's reference and the service offers no look-up
// by order. A second Accept would charge the card again, so it first asks;
// Escape or "Check terminal" starts nothing; "Start again" starts once more.
// A start the service refused outright asks nothing (the test above).
TEST_F(ExternalPaymentPageTest, AStartUnansweredPastTheReceiveLimitAsksBeforeStartingTheCardAgain) {
    office->state().terminalScripts.push_back({QStringLiteral("never"), 0});
    office->state().terminalScripts.push_back({QStringLiteral("never"), 0});
    const QString route = QStringLiteral("v1/merchant/3/networkGenericSalesTransaction");
    const auto starts = [&] { return office->requests("POST", route).size(); };
    // The same client for every call from now on, the limit on it.
    auto api = lookUp<zt_network::ApiService>();
    api->client().addInterceptor(std::make_shared<ReceiveLimit>(800));
    zt_core::CoreDependencyInjection::registerSingleton<zt_network::ApiService>(api);
    office->addFault(
        backoffice_sim::Fault::parse(QStringLiteral("POST v1/merchant/*/networkGenericSalesTransaction=commit-timeout:1600"))
            ->forNext(1));
    auto* page = open(cardArgs(), blocServices());
    ASSERT_NE(page, nullptr);
    click("externalAccept");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return starts() == 1u && !snacks.isEmpty(); }, 8000));
    settle();
    ASSERT_FALSE(page->isAuthorizationView());
    EXPECT_EQ(office->state().terminalPayments.size(), 1u) << "the terminal took the first start";
    const auto asked = [&] {
        auto* dialog = find<QWidget>(QStringLiteral("startAgainDialog"));
        return dialog && dialog->isVisible() ? dialog : nullptr;
    };
    // Each way of saying no, by mouse and by keyboard: nothing is started.
    const struct {
        const char* how;
        bool byKey;
    } refusals[] = {{"Check terminal", false}, {"Escape", true}};
    for (const auto& no : refusals) {
        SCOPED_TRACE(no.how);
        click("externalAccept");
        ASSERT_TRUE(zt_testing::spinUntil([&] { return asked() != nullptr; }, 3000)) << snacks.join('|').toStdString();
        const QString told = text("startAgainText");
        EXPECT_TRUE(told.contains(QStringLiteral("did not answer"))) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("may already be charged"))) << told.toStdString();
        if (no.byKey) {
            QTest::keyClick(asked(), Qt::Key_Escape);
        } else {
            click("startAgainNo");
        }
        ASSERT_TRUE(zt_testing::spinUntil([&] { return asked() == nullptr; }, 3000));
        settle();
        EXPECT_EQ(starts(), 1u) << "started again without the cashier's word";
        EXPECT_FALSE(page->isAuthorizationView());
        EXPECT_TRUE(pageOpen());
    }
    // Back leaves the page (nothing is followed on it), and the Card tile
    // opens it again for the same sale: it asks before its first start too.
    click("externalBack");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !pageOpen(); }, 3000));
    page = open(cardArgs(), blocServices());
    ASSERT_NE(page, nullptr);
    click("externalAccept");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return asked() != nullptr; }, 3000));
    EXPECT_EQ(starts(), 1u);
    shoot("external_payment_start_again_1280.png");
    click("startAgainYes");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->isAuthorizationView(); }, 5000)) << snacks.join('|').toStdString();
    EXPECT_EQ(starts(), 2u);
}

// Every way the start's answer can be lost once the start went out leaves the
// till not knowing whether the card was charged: the answer dropped after the
// terminal took it (the connection reset), a proxy's 502 or 504, the network
// gone mid-wait, an answer past the receive limit. Each asks before a second
// start, and none is sent again behind the cashier's back. A start refused
// outright (a 503, the test above) starts again at once.
TEST_F(ExternalPaymentPageTest, EveryStartWhoseAnswerWasLostAsksBeforeTheCardIsStartedAgain) {
    const QString route = QStringLiteral("v1/merchant/3/networkGenericSalesTransaction");
    const auto starts = [&] { return office->requests("POST", route).size(); };
    auto api = lookUp<zt_network::ApiService>();
    api->client().addInterceptor(std::make_shared<ReceiveLimit>(800));
    zt_core::CoreDependencyInjection::registerSingleton<zt_network::ApiService>(api);
    const auto asked = [&] {
        auto* dialog = find<QWidget>(QStringLiteral("startAgainDialog"));
        return dialog && dialog->isVisible() ? dialog : nullptr;
    };
    const struct {
        const char* fault;
        bool terminalTookIt;
    } cases[] = {
        {"commit-drop", true},
        {"commit-timeout:1600", true},
        {"status:502", false},
        {"status:504", false},
        {"stall:300", false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        office->state().terminalScripts.push_back({QStringLiteral("never"), 0});
        office->state().terminalScripts.push_back({QStringLiteral("never"), 0});
        const std::size_t startsBefore = starts();
        const std::size_t takenBefore = office->state().terminalPayments.size();
        snacks.clear();
        office->addFault(backoffice_sim::Fault::parse(
                             QStringLiteral("POST v1/merchant/*/networkGenericSalesTransaction=") + QLatin1String(c.fault))
                             ->forNext(1));
        ExternalPaymentArgs args = cardArgs();
        args.orderId = QStringLiteral("ORD-LOST-%1").arg(++n);
        auto* page = open(args, blocServices());
        ASSERT_NE(page, nullptr);
        click("externalAccept");
        ASSERT_TRUE(zt_testing::spinUntil([&] { return !snacks.isEmpty() || page->isAuthorizationView(); }, 8000));
        settle();
        ASSERT_FALSE(page->isAuthorizationView())
            << "starts sent " << starts() - startsBefore << ", taken by the terminal "
            << office->state().terminalPayments.size() - takenBefore;
        EXPECT_EQ(starts(), startsBefore + 1) << "the start was sent again by itself";
        EXPECT_EQ(office->state().terminalPayments.size(), takenBefore + (c.terminalTookIt ? 1u : 0u));
        EXPECT_TRUE(snacks.join('|').contains(QStringLiteral("may already be charged"))) << snacks.join('|').toStdString();
        click("externalAccept");
        ASSERT_TRUE(zt_testing::spinUntil([&] { return asked() != nullptr; }, 3000)) << snacks.join('|').toStdString();
        QTest::keyClick(asked(), Qt::Key_Escape);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return asked() == nullptr; }, 3000));
        settle();
        EXPECT_EQ(starts(), startsBefore + 1) << "started again without the cashier's word";
        click("externalBack");
        ASSERT_TRUE(zt_testing::spinUntil([&] { return !pageOpen(); }, 3000));
        following.reset();
    }
}
